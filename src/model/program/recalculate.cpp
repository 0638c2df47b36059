/*
 * Rebuilds the derived results in a fixed order: meal shares from the settings cells, totals
 * against the active norm, the main caption, then the views. The caption reads the shares and
 * current meal set in the first step.
 */
#include "program/recalculate.h"

#include "base/numbers.h"

namespace velmora {

void Recalculate(ProgramState& state)
{
    // 1. Meal shares.
    if (state.calculation.wholeDay) {
        state.MealShares.fill(0.0f);
        state.MealShares[0] = 1.0f;
        state.CurrentMeal = 0;
    } else {
        for (int m = 0; m < kMeals; ++m) {
            // Typed percentages become fractions: "30" gives 0.30.
            state.MealShares[static_cast<std::size_t>(m)] = ParseDecimal(state.settings.mealShareCells[static_cast<std::size_t>(m)]) / 100.0f;
        }
    }
    state.currentMealName = state.MealName(state.CurrentMeal);

    TotalsOptions options;
    options.currentDay = state.CurrentDay;
    options.alcoholFactor = state.energyFactors.alcohol;
    options.selectedNutrients = state.nutrientSelection.SelectedCount();
    ComputeTotals(state.calculation, state.norm.activeNorm, options, *state.totals);

    // The caption of the main window.
    const float mealKcal = state.norm.activeNorm[static_cast<std::size_t>(SlotIndex(slot::kcal))] *
                           state.MealShares[static_cast<std::size_t>(state.CurrentMeal)];
    // With a 2000 kcal norm and a meal share of 0.30, the caption shows 600 kcal.
    state.mainCaption = state.calculation.fileText + "   " + state.norm.text + "         " + FormatFixed(mealKcal, 0, 0) +
                        " kcal/" + state.currentMealName;

    // 13, 14. Views.
    state.views.refresh.Notify();
}

}  // namespace velmora
