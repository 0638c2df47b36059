#include "program/report_ops.h"

#include <filesystem>

#include "platform/clock.h"

namespace velmora {

Report BuildPrintReport(const ProgramState& state, const PrintChoices& choices)
{
    // The caption text is the path, then the save date after three blanks.
    std::string path = state.calculation.fileText;
    if (const auto end = path.find("   "); end != std::string::npos) path.resize(end);
    PrintInput input{state.calculation,     *state.totals,          state.nutrientText,
                     state.nutrientSelection, state.norm.activeNorm, state.MealShares,
                     state.texts.mealShortNames};
    input.currentDay = state.CurrentDay;
    input.currentMeal = state.CurrentMeal;
    input.fileName = std::filesystem::path(path).filename().string();
    input.ownerName = state.OwnerName;
    input.infoText = state.infoText;
    input.date = TodayText();
    return BuildPrintReport(input, choices);
}

}  // namespace velmora
