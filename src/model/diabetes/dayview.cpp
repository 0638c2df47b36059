/*
 * Maps the day view's nutrient list to slots and back, and builds the day view's figures. For one
 * day it gives each quarter hour's share of the chosen nutrient's day total, and, when the options
 * ask for them, suggested insulin doses drawn one quarter hour earlier. The food bars and shares
 * always come first; the insulin bars are added only when suggestDoses is set.
 */
#include "diabetes/dayview.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"

namespace velmora {

// Entries 0..2 are kJ and the two slots after it; entries 3..70 become slots 19..86.
int DayViewListSlot(int entry)
{
    if (entry < 0 || entry >= kDayViewEntries) return -1;
    return entry < 3 ? slot::kJ + entry : entry + 16;
}

// Inverse of DayViewListSlot: slot 19 gives entry 3, slot 86 gives entry 70.
int DayViewListEntry(int slot)
{
    if (!IsNutrientSlot(slot) || slot == slot::ash) return -1;
    return slot < slot::ash ? slot - slot::kJ : slot - 16;
}

DayViewFigures BuildDayView(const CalculationTotals& totals, int day, const DayViewOptions& options,
                            const QuarterHourFactors& factors, const NutrientText& texts, const std::string& dayBox,
                            const std::string& distributionText)
{
    DayViewFigures figures;
    // A slot outside the nutrients falls back to kcal, so the texts and totals are never indexed
    // with it.
    const int s = IsNutrientSlot(options.slot) ? options.slot : slot::kcal;
    const std::size_t index = static_cast<std::size_t>(SlotIndex(s));
    const NutrientTextEntry& text = texts[s];
    figures.label = text.label;
    figures.title = dayBox + distributionText + text.label;

    // The day is clamped to 0..kDays-1, so an out-of-range day reads the nearest day's total.
    const float dayTotal = totals.dayTotals[static_cast<std::size_t>(std::clamp(day, 0, kDays - 1))][index];
    for (int q = 0; q < kTimeSlots; ++q) {
        const float a = totals.timeSlotTotals[static_cast<std::size_t>(q)][index];
        // Negated so that NaN totals are skipped too; a skipped quarter hour keeps a zero share
        // and gets no bar. Example: 30 g in a quarter hour of a 200 g day gives share 15 and a
        // mark like "30 g = 15%", with the nutrient's unit and decimals.
        if (!(a >= 0.0001f) || !(dayTotal > 0.001f)) continue;
        const float share = a * 100.0f / dayTotal;
        figures.shares[static_cast<std::size_t>(q)] = share;
        figures.food.push_back({q, static_cast<float>(q) / 4.0f, share,
                                FormatFixed(a, 0, text.decimals) + " " + text.unit + " = " +
                                    FormatFixed(std::round(share), 0, 0) + "%"});
    }
    if (!options.suggestDoses) return figures;

    const int carbDecimals = texts[slot::carbohydrate].decimals;
    for (int q = 0; q < kTimeSlots; ++q) {
        const std::optional<float> dose = SuggestedDose(totals, factors, q);
        if (!dose) continue;
        // The dose goes one quarter hour before the food; food eaten in the first quarter hour of
        // the day gets its bar at midnight, where the axis begins.
        const float x = std::max(0.0f, static_cast<float>(q - 1) / 4.0f);
        // Bar height is the dose times the window's scale; the mark shows the unscaled dose with
        // the carbohydrate decimals.
        figures.insulin.push_back({q, x, *dose * options.insulinScale, FormatFixed(*dose, 0, carbDecimals) + " IE"});
    }
    return figures;
}

std::string GlucoseMark(const GlucosePoint& point)
{
    return point.label + " mmol";
}

}  // namespace velmora
