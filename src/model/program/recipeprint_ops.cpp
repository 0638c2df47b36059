/*
 * Builds the input of the recipe printout, either from the current meal's rows under the editor's
 * recipe header or from a stored recipe's contents. Both paths fill the header text, date, energy
 * and macronutrient totals and energy shares through CommonInput. Each then adds one print row per
 * ingredient and finishes with SetWeightPerPortion, which must run after the rows are in place
 * because it sums their grams. AskRecipeReport asks for the portion count, keeps the answer in the
 * recipe state to offer it next time, and turns the meal's input into a report.
 */
#include "program/recipeprint_ops.h"

#include <algorithm>

#include "base/numbers.h"
#include "core/recalculate.h"
#include "platform/clock.h"

namespace velmora {
namespace {

// Splits the method text at each newline and drops a trailing carriage return, so "Mix\r\nBake"
// gives "Mix" and "Bake". An empty text gives no lines, while a text ending in a newline gives a
// last empty line.
std::vector<std::string> MethodLines(const std::string& method)
{
    std::vector<std::string> lines;
    if (method.empty()) return lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = method.find('\n', start);
        std::string line = method.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// -1, which RecipeContents uses for a nutrient no ingredient has a value for, prints as 0. So does
// NaN, since the comparison is false for it.
float Known(float value)
{
    return value > 0 ? value : 0;
}

// The header fields and the figures every printout shares. The weight of a portion is the unscaled
// total over the base portions, "-" without a base portion count.
RecipePrintInput CommonInput(const ProgramState& state, const CurrentRecipeFields& header,
                             const std::string& portionsText, const NutrientVector& totals,
                             const EnergyShares& shares)
{
    RecipePrintInput input;
    input.title = header.title;
    input.ownerName = state.OwnerName;
    input.date = TodayText();
    input.basePortionsText = header.portions;
    input.portionsText = portionsText;
    input.method = MethodLines(header.method);
    input.extraInfo = header.extra1;
    input.kJ = Known(totals[SlotIndex(slot::kJ)]);
    input.kcal = Known(totals[SlotIndex(slot::kcal)]);
    input.protein = Known(totals[SlotIndex(slot::protein)]);
    input.fat = Known(totals[SlotIndex(slot::fat)]);
    input.carbohydrate = Known(totals[SlotIndex(slot::carbohydrate)]);
    // The shares are read in the order protein, fat, carbohydrate at indexes 0, 1 and 2.
    input.proteinShare = shares[0];
    input.fatShare = shares[1];
    input.carbohydrateShare = shares[2];
    input.danish = state.texts.languageCode == kLanguageDanish;
    input.texts = state.texts;
    return input;
}

// Sums the grams of the rows as stored, not scaled to the portions asked for, and divides by the
// base portion count. For example, 300 g and 150 g over a base of "4" give 112.5, printed with no
// decimals. A count of 0.01 or less, including text that parses to 0, prints "-".
void SetWeightPerPortion(RecipePrintInput& input)
{
    float total = 0;
    for (const RecipePrintRow& row : input.rows) total += row.grams;
    const float portions = ParseDecimal(input.basePortionsText);
    input.weightPerPortionText = portions > 0.01f ? FormatFixed(total / portions, 0, 0) : "-";
}

// The unit count is grams over unit weight: 150 g at 50 g per unit prints 3 units. A NaN unit
// weight also takes the first branch.
RecipePrintRow Row(const std::string& name, float grams, float unitWeight, const std::string& unit)
{
    // Without a unit weight there is no count of units to print.
    if (!(unitWeight > 0)) return {name, 0, {}, grams};
    return {name, grams / unitWeight, unit, grams};
}

}  // namespace

RecipePrintInput RecipePrintInputFromMeal(const ProgramState& state, const std::string& portionsText)
{
    const auto day = static_cast<std::size_t>(state.CurrentDay);
    const auto meal = static_cast<std::size_t>(state.CurrentMeal);
    RecipePrintInput input = CommonInput(state, state.recipes.CurrentRecipe, portionsText,
                                         state.totals->mealTotals[day][meal],
                                         state.totals->mealEnergyShares[day][meal]);
    // Row 0 is not printed; rows 1 to kRowsPerMeal - 1 are, skipping empty ones, and a row without
    // a name prints its code.
    for (int r = 1; r < kRowsPerMeal; ++r) {
        const MealRow& row = state.calculation.Row(state.CurrentDay, state.CurrentMeal, r);
        if (row.IsEmpty()) continue;
        input.rows.push_back(Row(row.name.empty() ? row.code : row.name, row.grams, row.unitWeight, row.unit));
    }
    SetWeightPerPortion(input);
    return input;
}

RecipePrintInput RecipePrintInputFromRecipe(const ProgramState& state, const RecipeContents& contents,
                                            const std::string& portionsText)
{
    const RecipeRecord& record = contents.record;
    // A stored recipe has no editor header, so one is built from the record's fields.
    const CurrentRecipeFields header{record.title, record.group1, record.group2, record.portions,
                                     record.method, record.extra1, record.extra2};
    // A nutrient no ingredient has a value for counts as none, as it does in a meal's totals.
    NutrientVector whole = contents.whole;
    for (float& value : whole) value = Known(value);
    RecipePrintInput input = CommonInput(state, header, portionsText, whole,
                                         ComputeEnergyShares(whole, state.energyFactors.alcohol));
    for (const RecipeIngredientLine& line : contents.ingredients) {
        input.rows.push_back(Row(line.name.empty() ? line.code : line.name, line.grams, line.unitWeight, line.unit));
    }
    SetWeightPerPortion(input);
    return input;
}

std::optional<Report> AskRecipeReport(ProgramState& state, Prompts& prompts)
{
    const std::string& base = state.recipes.CurrentRecipe.portions;
    auto answer = prompts.input(state.texts.portionsToMake, state.texts.basicRecipeIs + base + " portioner.",
                                state.recipes.PrintPortionsText);
    // A cancelled question leaves PrintPortionsText as it was.
    if (!answer) return std::nullopt;
    state.recipes.PrintPortionsText = *answer;
    return RecipeReport(RecipePrintInputFromMeal(state, *answer));
}

}  // namespace velmora
