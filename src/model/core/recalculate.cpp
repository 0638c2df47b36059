/*
 * Computes every nutrient, price, percentage and energy-share figure of a diet calculation against
 * a daily norm, from scratch on each call. ComputeTotals takes the figures in a fixed order: meal
 * sums and missing counts from the rows, then day figures from the meal totals, then the period
 * average and meal-kind totals from the day totals. Each total gets its per cent of the norm
 * through PercentOf and its energy shares through ComputeEnergyShares only once it is complete.
 * The mealBlank and dayBlank flags in the totals carry over between calls, so a meal or day that
 * stays empty is zeroed only once. RowPercent stands apart and is worked out per row when asked
 * for.
 */
#include "core/recalculate.h"

#include <cmath>

#include "base/numbers.h"

namespace velmora {
namespace {

// A norm at or below this counts as absent, and its per cent is reported as 0 instead of dividing
// by a value near zero.
constexpr float kNormThreshold = 0.001f;
// How many rows ahead the summing loop prefetches; rows fewer than this before the meal's last
// used row get no prefetch.
constexpr int kAhead = 3;
// Turns a nutrient slot into its NutrientVector index through SlotIndex, typed for array access.
constexpr std::size_t I(int slot) { return static_cast<std::size_t>(SlotIndex(slot)); }

// Writes each total as a per cent of its norm: a total of 30 against a norm of 60 gives 50. The
// norm and the output must have at least totals.size() entries.
void PercentOf(const NutrientVector& totals, const NutrientVector& norm, NutrientVector& percent)
{
    // Divides by 1 where the norm is too small, so that the loop has no branch and vectorises.
    for (std::size_t j = 0; j < totals.size(); ++j) {
        const bool counted = norm[j] > kNormThreshold;
        const float share = 100.0f * totals[j] / (counted ? norm[j] : 1.0f);
        percent[j] = counted ? share : 0.0f;
    }
}

// Adds `add` into `sum` entry by entry; `add` must be at least as long as `sum`.
void AddInto(NutrientVector& sum, const NutrientVector& add)
{
    for (std::size_t j = 0; j < sum.size(); ++j) sum[j] += add[j];
}

}  // namespace

// Nutrient values are per 100 g, so grams × value / norm is already a per cent. For example, 150 g
// at 4 per 100 g against a norm of 60 gives 150 × 4 / 60 = 10. A negative, unknown value counts as
// 0.
float RowPercent(const MealRow& row, const NutrientVector& norm, std::size_t j)
{
    const float v = row.nutrients[j] >= 0.0f ? row.nutrients[j] : 0.0f;
    return norm[j] > kNormThreshold ? row.grams * v / norm[j] : 0.0f;
}

// Calls the single-nutrient form once for each nutrient.
NutrientVector RowPercent(const MealRow& row, const NutrientVector& norm)
{
    NutrientVector percent;
    for (std::size_t j = 0; j < kNutrientCount; ++j) percent[j] = RowPercent(row, norm, j);
    return percent;
}

// The energy e weights the protein, fat, carbohydrate, fibre and alcohol totals by their factors,
// and each share is its weighted part of e times 100. Fibre counts within the carbohydrate share.
// Sucrose and the fatty-acid shares are parts of that same e, so they overlap the main shares, and
// the ten shares do not add up to 100. An alcohol factor of 0 removes alcohol from both e and its
// share.
EnergyShares ComputeEnergyShares(const NutrientVector& t, int alcoholFactor)
{
    EnergyShares shares{};
    const float a = static_cast<float>(alcoholFactor);
    const float e = 1700.0f * t[I(slot::protein)] + 3700.0f * t[I(slot::fat)] + 1700.0f * t[I(slot::carbohydrate)] +
                    800.0f * t[I(slot::fibre)] + a * t[I(slot::alcohol)];
    // Written as a negation so that a NaN energy also returns all-zero shares, as an energy at or
    // below 5 does.
    if (!(e > 5.0f)) return shares;
    shares[0] = 100.0f * 1700.0f * t[I(slot::protein)] / e;
    shares[1] = 100.0f * 3700.0f * t[I(slot::fat)] / e;
    shares[2] = 100.0f * (1700.0f * t[I(slot::carbohydrate)] + 800.0f * t[I(slot::fibre)]) / e;
    shares[3] = 100.0f * a * t[I(slot::alcohol)] / e;
    shares[4] = 100.0f * 1700.0f * t[I(slot::sucrose)] / e;
    shares[5] = 100.0f * 3700.0f * t[I(slot::saturated)] / e;
    shares[6] = 100.0f * 3700.0f * t[I(slot::monounsaturated)] / e;
    shares[7] = 100.0f * 3700.0f * t[I(slot::polyunsaturated)] / e;
    shares[8] = 100.0f * 3700.0f *
                (t[I(slot::fa18_3)] + t[I(slot::fa20_5)] + t[I(slot::fa22_5)] + t[I(slot::fa22_6)]) / e;
    shares[9] = 100.0f * 3700.0f * (t[I(slot::fa18_2)] + t[I(slot::fa20_4)]) / e;
    return shares;
}

// The blank flags are only meaningful if `t` is the same object on every call. A freshly made
// CalculationTotals has every flag false, so each empty meal and day is zeroed on the first call.
void ComputeTotals(const DietCalculation& calculation, const NutrientVector& norm, const TotalsOptions& options,
                   CalculationTotals& t)
{
    // Only the rows of this day feed the quarter-hour totals. A day outside 0..kDays-1 matches no
    // day, so those totals stay zero.
    const int currentDay = options.currentDay;
    const int alcohol = options.alcoholFactor;

    // 2. Selected nutrients.
    t.selectedNutrients = options.selectedNutrients;
    // 3..6. Prices and sums, in one pass over the used rows: the workspace is large, most of it
    // empty, and each row is touched once. A meal without foods has only zeros, which stay written
    // from the recalculation that found it empty.
    for (auto& v : t.timeSlotTotals) v.fill(0.0f);
    t.totalPrice = 0;
    for (int d = 0; d < kDays; ++d) {
        float dayPrice = 0;
        bool dayBlank = true;
        for (int m = 0; m < kMeals; ++m) {
            NutrientVector& total = t.mealTotals[d][m];
            MissingCounts& missing = t.mealMissing[d][m];
            // LastUsedRow may lower the calculation's cached bound, which is mutable, while the
            // calculation is read as const.
            const int last = calculation.LastUsedRow(d, m);
            if (last == 0) {
                // Zeros are written only when the meal turns empty; if it was already blank in the
                // last call, the figures in `t` are still zero.
                if (!t.mealBlank[d][m]) {
                    total.fill(0.0f);
                    missing.fill(0);
                    t.mealPercent[d][m].fill(0.0f);
                    t.mealEnergyShares[d][m] = EnergyShares{};
                    t.mealPrice[d][m] = 0;
                    t.mealBlank[d][m] = true;
                }
                continue;
            }
            t.mealBlank[d][m] = false;
            dayBlank = false;
            // `t` still holds the previous call's figures, so the sums restart from zero.
            total.fill(0.0f);
            missing.fill(0);
            const Meal& meal = calculation.MealView(d, m);
            float price = 0;
            // Rows start at 1 because row 0 never holds a food.
            for (int r = 1; r <= last; ++r) {
                const MealRow& row = meal[r];
                // The rows of a loaded calculation are no longer in the cache: ask for the next
                // rows' values while this one is summed.
                if (r + kAhead <= last) {
                    const MealRow& ahead = meal[r + kAhead];
                    // The prefetch covers the row from its start to just past its nutrient vector,
                    // in 64-byte steps. That span is the block of fields the totals read, which
                    // MealRow places first.
                    const char* end = reinterpret_cast<const char*>(&ahead.nutrients + 1);
                    for (const char* at = reinterpret_cast<const char*>(&ahead); at < end; at += 64)
                        __builtin_prefetch(at);
                }
                // An empty row, code "0", inside the used range adds no price, nutrients or
                // missing count.
                if (row.code.size() == 1 && row.code[0] == '0') continue;
                const float grams = row.grams;
                // The price is per kilogram: 250 g at 40 per kg adds 10.
                price += grams * 0.001f * row.pricePerKg;
                // Values are per 100 g, so 250 g scales each value by 2.5.
                const float hundredth = 0.01f * grams;
                for (std::size_t j = 0; j < kNutrientCount; ++j) {
                    const float v = row.nutrients[j];
                    // A negative value means unknown: it raises the missing count and adds
                    // nothing, so two unknown rows leave a missing count of 2 and the total covers
                    // only the known ones.
                    const bool known = v >= 0.0f;
                    missing[j] += known ? 0 : 1;
                    total[j] += hundredth * (known ? v : 0.0f);
                }
                if (d == currentDay) {
                    NutrientVector& slotTotal =
                        t.timeSlotTotals[static_cast<std::size_t>(row.timeSlot >= 0 && row.timeSlot <= 96 ? row.timeSlot : 96)];
                    for (std::size_t j = 0; j < kNutrientCount; ++j) {
                        const float v = row.nutrients[j];
                        slotTotal[j] += hundredth * (v >= 0.0f ? v : 0.0f);
                    }
                }
            }
            t.mealPrice[d][m] = price;
            dayPrice += price;
            // 11. Percentages. 12. Energy shares.
            PercentOf(total, norm, t.mealPercent[d][m]);
            t.mealEnergyShares[d][m] = ComputeEnergyShares(total, alcohol);
        }
        t.dayPrice[d] = dayPrice;
        t.totalPrice += dayPrice;

        // 7. The day: a day without foods has only zeros, as its meals.
        NutrientVector& dayTotal = t.dayTotals[d];
        MissingCounts& dayMissing = t.dayMissing[d];
        if (dayBlank) {
            if (!t.dayBlank[d]) {
                dayTotal.fill(0.0f);
                dayMissing.fill(0);
                t.dayPercent[d].fill(0.0f);
                t.dayEnergyShares[d] = EnergyShares{};
                t.dayBlank[d] = true;
            }
            continue;
        }
        t.dayBlank[d] = false;
        dayTotal.fill(0.0f);
        dayMissing.fill(0);
        // The day totals are summed from the meal totals, not from the rows again, so they always
        // equal the sum of the day's non-blank meals.
        for (int m = 0; m < kMeals; ++m) {
            if (t.mealBlank[d][m]) continue;
            AddInto(dayTotal, t.mealTotals[d][m]);
            for (std::size_t j = 0; j < kNutrientCount; ++j) dayMissing[j] += t.mealMissing[d][m][j];
        }
        PercentOf(dayTotal, norm, t.dayPercent[d]);
        t.dayEnergyShares[d] = ComputeEnergyShares(dayTotal, alcohol);
    }

    // 8..10. Counted days, meal kinds, period. Days without foods add nothing and are not counted.
    t.countedDays = 0;
    t.periodAverage.fill(0.0f);
    t.periodMissing.fill(0);
    for (auto& v : t.mealKindTotals) v.fill(0.0f);
    for (int d = 0; d < kDays; ++d) {
        // A blank or excluded day adds nothing to the period or to the meal-kind totals.
        if (t.dayBlank[d] || !calculation.dayIncluded[static_cast<std::size_t>(d)]) continue;
        const NutrientVector& dayTotal = t.dayTotals[d];
        // Only a day above 10 kJ counts in the divisor, though any non-blank included day adds to
        // the sum. For example, included days of 8000, 9000 and 5 kJ are summed and divided by 2.
        if (dayTotal[I(slot::kJ)] > 10.0f) ++t.countedDays;
        for (int m = 0; m < kMeals; ++m) {
            if (!t.mealBlank[d][m]) AddInto(t.mealKindTotals[m], t.mealTotals[d][m]);
        }
        AddInto(t.periodAverage, dayTotal);
        for (std::size_t j = 0; j < kNutrientCount; ++j) t.periodMissing[j] += t.dayMissing[d][j];
    }
    // With no counted day the average is zeroed, which also drops anything that low-energy days
    // added.
    if (t.countedDays >= 1) {
        for (float& v : t.periodAverage) v /= static_cast<float>(t.countedDays);
    } else {
        t.periodAverage.fill(0.0f);
    }
    PercentOf(t.periodAverage, norm, t.averagePercent);
    // The kJ check on the average comes before ComputeEnergyShares' own check on the energy it
    // computes; either one yields zero shares.
    t.averageEnergyShares = t.periodAverage[I(slot::kJ)] > 5.0f ? ComputeEnergyShares(t.periodAverage, alcohol)
                                                                 : EnergyShares{};
}

// Returns a new heap object, since CalculationTotals is large. Its blank flags start false, so
// every empty meal and day is written once.
std::unique_ptr<CalculationTotals> ComputeTotals(const DietCalculation& calculation, const NutrientVector& norm,
                                                 const TotalsOptions& options)
{
    auto totals = std::make_unique<CalculationTotals>();
    ComputeTotals(calculation, norm, options, *totals);
    return totals;
}

}  // namespace velmora
