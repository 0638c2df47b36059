/*
 * Connects meal balancing to the open calculation. BalanceCalculationMeal passes a read-only view
 * of one meal to BalanceMeal. ApplyBalancedMeal writes the proposed grams back, but only after
 * checking that every row still matches what was balanced. KetogenicMealTargets turns the
 * calculator's per-meal figures into balance targets.
 */
#include "program/balance_ops.h"

#include "program/recalculate.h"
#include "program/workspace_ops.h"

namespace velmora {
namespace {

// Day and meal are 0-based and bounded by kDays and kMeals.
bool ValidPlace(int day, int meal)
{
    return day >= 0 && day < kDays && meal >= 0 && meal < kMeals;
}

} // namespace

Status BalanceCalculationMeal(const ProgramState& state, int day, int meal, const BalanceRequest& request,
                              BalanceResult& result)
{
    if (!ValidPlace(day, meal)) return Status::Error("Dagen eller måltiden finns inte.");
    return BalanceMeal(state.calculation.MealView(day, meal), request, state.nutrientText, result);
}

Status ApplyBalancedMeal(ProgramState& state, int day, int meal, const BalanceResult& result)
{
    if (!ValidPlace(day, meal)) return Status::Error("Dagen eller måltiden finns inte.");
    // Every row is checked before any write, so a refused apply takes no undo snapshot and changes
    // nothing.
    for (const BalanceRowResult& line : result.rows) {
        const MealRow& row = state.calculation.Row(day, meal, line.row);
        if (row.code != line.code || row.grams != line.grams) {
            return Status::Error("Måltiden har ändrats sedan beräkningen. Beräkna igen.");
        }
    }
    TakeUndoSnapshot(state);
    bool changed = false;
    for (const BalanceRowResult& line : result.rows) {
        // Locked rows and text rows keep their grams.
        if (line.locked || line.text) continue;
        MealRow& row = state.calculation.Row(day, meal, line.row);
        if (row.grams != line.newGrams) changed = true;
        row.grams = line.newGrams;
    }
    // The calculation is marked dirty only when some gram value actually differs, but the totals
    // are always recalculated.
    if (changed) state.CalculationDirty = true;
    Recalculate(state);
    return Status::Ok();
}

std::optional<std::vector<BalanceTarget>> KetogenicMealTargets(const ProgramState& state)
{
    if (!state.ketogenic.figures) return std::nullopt;
    const KetogenicFigures perMeal = state.ketogenic.figures->PerMeal();
    return std::vector<BalanceTarget>{
        {slot::kcal, perMeal.kcal, 1, 0},
        {slot::fat, perMeal.fat, 1, 0},
        {slot::protein, perMeal.protein, 1, 0},
        {slot::carbohydrate, perMeal.carbohydrate, 1, 0},
    };
}

} // namespace velmora
