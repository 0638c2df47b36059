/*
 * Gathers the run's calculation, last totals, nutrient texts, selection, active norm, meal shares
 * and short meal names, adds day, meal, owner and today's date, and hands them to the report
 * builder.
 */
#include "program/report_ops.h"

#include <filesystem>

#include "platform/clock.h"

namespace velmora {

Report BuildPrintReport(const ProgramState& state, const PrintChoices& choices)
{
    // state.totals is dereferenced, so it must hold the totals of a Recalculate before printing.
    PrintInput input{state.calculation,     *state.totals,          state.nutrientText,
                     state.nutrientSelection, state.norm.activeNorm, state.MealShares,
                     state.texts.mealShortNames};
    input.currentDay = state.CurrentDay;
    input.currentMeal = state.CurrentMeal;
    // The report header gets only the file name; the folder part of the path is dropped.
    input.fileName = state.calculationFile.filename().string();
    input.ownerName = state.OwnerName;
    input.infoText = state.infoText;
    input.date = TodayText();
    return BuildPrintReport(input, choices);
}

}  // namespace velmora
