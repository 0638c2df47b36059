/*
 * Connects the composition windows to the run's state. Each Refresh function passes
 * state.calculation, *state.totals (which must be set) and the current day, meal, row and texts to
 * a builder, together with the window's own choices. None of them changes the state.
 * WriteMealPer100gFile is the only function here that writes a file, and it reuses RefreshPer100g
 * so that the file matches the window.
 */
#include "program/composition_ops.h"

#include <string_view>
#include <unordered_map>

#include "core/prompts.h"
#include "platform/textfile.h"
#include "program/chart_ops.h"

namespace velmora {

GramTotalChart RefreshGramTotal(const ProgramState& state, int slot, bool allDays)
{
    return BuildGramTotal(state.calculation, *state.totals, state.nutrientText, slot, allDays, state.CurrentDay);
}

FoodGroupTotals RefreshFoodGroups(const ProgramState& state)
{
    // Maps each food code to its group from the national index. The map holds views into the index
    // entries, so it is only valid while picker.national is unchanged. When a code occurs twice,
    // emplace keeps the first group.
    std::unordered_map<std::string_view, std::string_view> groups;
    groups.reserve(state.picker.national.Count());
    for (const FoodIndexEntry& entry : state.picker.national) groups.emplace(entry.code, entry.group);
    const FoodGroupLookup groupOf = [&groups](std::string_view code) {
        auto found = groups.find(code);
        // A code the index lacks gives an empty group name.
        return found == groups.end() ? std::string() : std::string(found->second);
    };
    return ComputeFoodGroups(state.calculation, state.CurrentDay, state.totals->countedDays, groupOf);
}

MealPer100g RefreshPer100g(const ProgramState& state, std::string_view correctedWeight)
{
    return BuildMealPer100g(state.calculation, *state.totals, state.nutrientText, state.nutrientSelection,
                            state.CurrentDay, state.CurrentMeal, correctedWeight);
}

std::optional<std::vector<PerKgRow>> RefreshPerKg(const ProgramState& state, std::string_view bodyWeight)
{
    const PerKgInput input{state.calculation,
                           *state.totals,
                           state.nutrientText,
                           state.nutrientSelection,
                           state.CurrentDay,
                           state.CurrentMeal,
                           state.CurrentRow,
                           state.MealName(state.CurrentMeal),
                           DayBoxText(state, state.CurrentDay)};
    return BuildPerKg(input, bodyWeight);
}

SaltView RefreshSalt(const ProgramState& state)
{
    return BuildSalt(state.calculation, *state.totals, state.ChartMode, state.CurrentDay, state.texts);
}

FatComposition RefreshFatComposition(const ProgramState& state)
{
    return BuildFatComposition(*state.totals, state.ChartMode, state.CurrentDay, state.CurrentMeal, state.texts);
}

EnergyCircle RefreshEnergyCircle(const ProgramState& state)
{
    return BuildEnergyCircle(state.calculation.Row(state.CurrentDay, state.CurrentMeal, state.CurrentRow),
                             state.energyFactors.alcohol, state.texts);
}

bool WriteMealPer100gFile(const ProgramState& state, Prompts& prompts, std::string_view correctedWeight)
{
    // Cancelling the heading returns false without writing anything or showing a message.
    const std::optional<std::string> heading = prompts.input(kMealPer100gHeadingTitle, "", "");
    if (!heading) return false;
    const MealPer100g view = RefreshPer100g(state, correctedWeight);
    const std::filesystem::path path = state.dataFolder / kMealPer100gFileName;
    // The file is always written to the same name in the data folder, replacing any earlier copy.
    const Status written = WriteTextLines(
        path, MealPer100gFileLines(*heading, state.calculation, state.CurrentDay, state.CurrentMeal, view, correctedWeight));
    if (!written) {
        prompts.inform("Kan ej skriva filen " + path.string());
        return false;
    }
    prompts.inform(MealPer100gWrittenText(path.string()));
    return true;
}

}  // namespace velmora
