/*
 * Fills the fixed text grid of the figures window for one row of the meal grid. The first grid row
 * is a heading with the food, meal, day and column titles. Each selected nutrient then gets a row
 * with the food row's amount, the meal and day totals, the norm, and the day total as a per cent
 * of the norm.
 */
#include "figures/rowfigures.h"

#include <algorithm>

#include "base/numbers.h"

namespace velmora {
namespace {

constexpr float kNormEpsilon = 0.000001f;

std::size_t U(int i) { return static_cast<std::size_t>(i); }

}  // namespace

RowFigureGrid BuildRowFigures(const RowFiguresInput& in)
{
    RowFigureGrid grid;  // every cell an empty string
    // Out-of-range day, meal and row are clamped rather than refused, so the lookup below always
    // names an existing row; rows start at 1.
    const int day = std::clamp(in.day, 0, kDays - 1);
    const int meal = std::clamp(in.meal, 0, kMeals - 1);
    const int rowIndex = std::clamp(in.row, 1, kLastRow);
    const MealRow& row = in.calculation.Row(day, meal, rowIndex);

    grid[0][1] = row.name + "  " + FloatText(row.grams) + " gram";
    grid[0][2] = in.mealName;
    grid[0][3] = in.dayText;
    grid[0][4] = in.rdiHeading;
    grid[0][5] = in.percentHeading;

    const NutrientVector& mealTotals = in.totals.mealTotals[U(day)][U(meal)];
    const NutrientVector& dayTotals = in.totals.dayTotals[U(day)];
    int r = 1;
    // The loop stops at the grid's last row, so at most kRowFigureRows - 1 nutrients appear.
    for (int slot = kFirstNutrientSlot; slot <= kLastNutrientSlot && r < kRowFigureRows; ++slot) {
        if (!in.selection.IsSelected(slot)) continue;
        const std::size_t i = U(SlotIndex(slot));
        const int decimals = in.text[slot].decimals;
        auto& cells = grid[U(r++)];
        cells[0] = in.text[slot].label;
        // A text row or an empty row holds no food; a missing value (-1) is no amount either.
        const float amount = row.IsUsed() && !row.IsTextRow() ? row.nutrients[i] * row.grams / 100.0f : 0.0f;
        // The amount is scaled from per 100 g to the row's grams: 20 per 100 g in a 50 g row gives
        // 10.
        cells[1] = amount < 0 ? "-" : FormatFixed(amount, 0, decimals);
        cells[2] = FormatFixed(mealTotals[i], 6, decimals);
        cells[3] = FormatFixed(dayTotals[i], 6, decimals);
        const float norm = in.norm[i];
        // A norm below kNormEpsilon counts as none, which also keeps the per cent from dividing by
        // zero.
        if (norm < kNormEpsilon) {
            cells[4] = "-";
            cells[5] = "-%";
        } else {
            cells[4] = FormatFixed(norm, 0, decimals);
            // A day total of 50 against a norm of 200 shows "25%".
            cells[5] = FormatFixed(dayTotals[i] * 100.0f / norm, 0, 0) + "%";
        }
    }
    return grid;
}

}  // namespace velmora
