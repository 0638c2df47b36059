/*
 * Turns a diet calculation and its precomputed totals into the data behind several views: ranked
 * gram-total bars, food-group sums, a meal per 100 g with its text file, per-kg-body-weight
 * tables, salt, fat composition and an energy circle. Each builder reads DietCalculation rows and
 * CalculationTotals and returns plain label and value structs, so the caller draws or writes them.
 * Nothing here changes the calculation. Labels use FormatFixed, and user-typed weights are read
 * with ParseDecimal.
 */
#include "composition/composition.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_map>

#include "base/numbers.h"
#include "base/safetext.h"
#include "base/text.h"
#include "mealgrid/mealgrid_ops.h"

namespace velmora {
namespace {

constexpr int kRankedBarPixels = 28;
constexpr std::size_t kBarNameLength = 25;

std::size_t I(int slot) { return static_cast<std::size_t>(SlotIndex(slot)); }

// A missing value (-1) adds nothing, as in the totals.
float Present(float value) { return value >= 0.0f ? value : 0.0f; }

bool MealHasEnergy(const CalculationTotals& totals, int day, int meal)
{
    // A meal counts as eaten only when its energy total is above 0.1.
    return totals.mealTotals[static_cast<std::size_t>(day)][static_cast<std::size_t>(meal)][I(slot::kJ)] > 0.1f;
}

}  // namespace

int RankedBarsPerPage(int barCount, int chartHeight)
{
    if (barCount <= 0) return 0;
    // Bars per page are the chart height over 28 pixels, rounded and capped at the bar count. A
    // height of 300 gives 300 / 28 ≈ 10.7, which rounds to 11.
    int perPage = std::min(static_cast<int>(std::lround(static_cast<double>(std::max(chartHeight, 0)) / kRankedBarPixels)),
                           barCount);
    for (int n = 1; n <= 4; ++n) {
        // When a last page would hold one lone bar, one bar fewer goes on each page. With 12 bars
        // and 11 per page, 12 = 1·11 + 1, so 10 per page gives pages of 10 and 2.
        if (barCount == n * perPage + 1) --perPage;
    }
    // A height of 0 gives 0 per page, which is raised to 1.
    return std::max(perPage, 1);
}

// ---- Gram totals ----

int GramTotalEntrySlot(int entry)
{
    // Entry 0 is the weight in slot 0. Entries 1 and 2 map to slots 15 and 16, and entries from 3
    // map to slot 19 onwards. Anything else gives -1.
    if (entry == 0) return 0;
    if (entry == 1 || entry == 2) return entry + 14;
    if (entry >= 3 && entry < kGramTotalEntryCount) return entry + 16;
    return -1;
}

int GramTotalSlotEntry(int slot)
{
    if (slot == 0) return 0;
    // This is the inverse of GramTotalEntrySlot; slots outside these ranges give -1.
    if (slot == slot::kJ || slot == slot::kcal) return slot - 14;
    if (slot >= slot::protein && slot <= kLastNutrientSlot) return slot - 16;
    return -1;
}

std::vector<std::string> GramTotalEntries(const NutrientText& text)
{
    // The weight always comes first, so list positions match GramTotalEntrySlot entries.
    std::vector<std::string> entries{"Vikt"};
    for (int entry = 1; entry < kGramTotalEntryCount; ++entry) entries.push_back(text[GramTotalEntrySlot(entry)].label);
    return entries;
}

std::string GramTotalCaption(const NutrientText& text, int slot)
{
    return IsNutrientSlot(slot) ? text[slot].label : std::string("Livsmedelsvikt");
}

GramTotalChart BuildGramTotal(const DietCalculation& calculation, const CalculationTotals& totals,
                              const NutrientText& text, int slot, bool allDays, int currentDay)
{
    // Any slot that is not a nutrient slot, 0 included, charts food weight.
    const bool weight = !IsNutrientSlot(slot);
    GramTotalChart chart;
    chart.caption = GramTotalCaption(text, slot);
    // The weight is in whole grams; a nutrient takes its own unit and decimals.
    chart.unit = weight ? std::string("g") : text[slot].unit;
    const int decimals = weight ? 0 : text[slot].decimals;

    struct Food {
        std::string_view name;
        float grams = 0;
        float amount = 0;
    };
    std::vector<Food> foods;
    std::unordered_map<std::string_view, std::size_t> byName;
    // A single day is clamped into range. With allDays every day counts, whether or not it is
    // marked included.
    const int firstDay = allDays ? 0 : std::clamp(currentDay, 0, kDays - 1);
    const int lastDay = allDays ? kDays - 1 : firstDay;
    for (int d = firstDay; d <= lastDay; ++d) {
        for (int m = 0; m < kMeals; ++m) {
            // A meal without energy adds nothing to a nutrient; under the weight every row counts,
            // so that water and other energy-free meals show.
            if (!weight && !MealHasEnergy(totals, d, m)) continue;
            for (int r = 1; r <= kLastRow; ++r) {
                const MealRow& row = calculation.Row(d, m, r);
                if (!row.IsUsed()) continue;
                // Nutrient values are per 100 g: 150 g of a food with 12 per 100 g adds 18. A
                // missing value adds 0.
                const float amount = weight ? row.grams : Present(row.nutrients[I(slot)]) * 0.01f * row.grams;
                // Foods merge by exact name across meals and days. The keys view the names held in
                // the calculation rows.
                auto it = byName.find(row.name);
                if (it != byName.end()) {
                    foods[it->second].grams += row.grams;
                    foods[it->second].amount += amount;
                } else if (foods.size() < kGramTotalNames) {
                    byName.emplace(row.name, foods.size());
                    foods.push_back({row.name, row.grams, amount});
                }
            }
        }
    }

    std::vector<const Food*> shown;
    for (const Food& food : foods) {
        // Amounts of 0.1 or less get no bar.
        if (food.amount > 0.1f) shown.push_back(&food);
    }
    // Largest amount first; equal amounts in descending name order.
    std::stable_sort(shown.begin(), shown.end(), [](const Food* a, const Food* b) {
        if (a->amount != b->amount) return a->amount > b->amount;
        return CompareNameTexts(a->name, b->name) > 0;
    });
    chart.bars.reserve(shown.size());
    for (const Food* food : shown) {
        std::string label = CutToCapacity(food->name, kBarNameLength);
        // A nutrient bar also shows the food's grams. With one decimal and unit "g", milk at 200 g
        // and 6.4 g reads "Mjölk (200g)    6.4g".
        if (!weight) label += " (" + FormatFixed(food->grams, 0, decimals) + "g) ";
        label += FormatFixed(food->amount, 6, decimals) + chart.unit;
        chart.bars.push_back({std::move(label), food->amount});
    }
    return chart;
}

// ---- Food groups ----

FoodGroupSums DayFoodGroups(const DietCalculation& calculation, int day, const FoodGroupLookup& groupOf)
{
    FoodGroupSums sums;
    for (int m = 0; m < kMeals; ++m) {
        for (int r = 1; r <= kLastRow; ++r) {
            const MealRow& row = calculation.Row(day, m, r);
            // Unused and text rows add no weight. With no lookup, or with an empty group, the row
            // goes to kUnknownFoodGroup.
            if (!row.IsUsed() || row.IsTextRow()) continue;
            std::string group = groupOf ? groupOf(row.code) : std::string();
            if (group.empty()) group = kUnknownFoodGroup;
            sums[group] += row.grams;
        }
    }
    return sums;
}

FoodGroupTotals ComputeFoodGroups(const DietCalculation& calculation, int currentDay, int countedDays,
                                  const FoodGroupLookup& groupOf)
{
    FoodGroupTotals totals;
    for (int d = 0; d < kDays; ++d) {
        const bool isIncluded = calculation.dayIncluded[static_cast<std::size_t>(d)];
        // Only included days and the current day are summed. The current day is kept even when it
        // is not included, but then it stays out of the average.
        if (!isIncluded && d != currentDay) continue;
        const FoodGroupSums day = DayFoodGroups(calculation, d, groupOf);
        if (d == currentDay) totals.currentDay = day;
        if (!isIncluded) continue;
        for (const auto& [group, grams] : day) totals.average[group] += grams;
    }
    // The divisor is the caller's countedDays, raised to 1 when zero or less, not the number of
    // days summed here.
    for (auto& [group, sum] : totals.average) sum /= static_cast<float>(std::max(countedDays, 1));
    return totals;
}

std::vector<FoodGroupBar> DrawFoodGroups(const FoodGroupTotals& totals, bool average)
{
    const FoodGroupSums& sums = average ? totals.average : totals.currentDay;
    std::vector<FoodGroupBar> bars;
    for (const auto& [group, grams] : sums) {
        bars.push_back({{group + " " + FormatFixed(grams, 0, 0) + " g", grams}, group});
    }
    // The map gives the names in order, so a stable sort leaves equal bars by name.
    std::stable_sort(bars.begin(), bars.end(),
                     [](const FoodGroupBar& a, const FoodGroupBar& b) { return a.value > b.value; });
    return bars;
}

// ---- Meal per 100 g ----

MealPer100g BuildMealPer100g(const DietCalculation& calculation, const CalculationTotals& totals,
                             const NutrientText& text, const NutrientSelection& selection, int day, int meal,
                             std::string_view correctedWeight)
{
    MealPer100g view;
    float mealWeight = 0;
    for (int r = 1; r <= kLastRow; ++r) {
        const MealRow& row = calculation.Row(day, meal, r);
        if (row.IsUsed()) mealWeight += row.grams;
    }
    view.mealWeightText = FormatFixed(mealWeight, 0, 0);
    // Without a corrected weight, the meal weight goes through its whole-gram text, so 249.6 g
    // becomes 250. The values are then divided by the same weight the view shows. An unreadable
    // corrected weight reads as 0.
    view.weight = correctedWeight.empty() ? ParseDecimal(view.mealWeightText) : ParseDecimal(correctedWeight);
    const NutrientVector& mealTotal = totals.mealTotals[static_cast<std::size_t>(day)][static_cast<std::size_t>(meal)];
    for (int slot = kFirstNutrientSlot; slot <= kLastNutrientSlot; ++slot) {
        if (!selection.IsSelected(slot)) continue;
        MealPer100gRow row{text[slot].label, {}};
        // A weight of 0.1 or less leaves the value blank. Otherwise 30 g protein in a 250 g meal
        // gives 12.
        if (view.weight > 0.1f) row.value = FormatFixed(mealTotal[I(slot)] * 100.0f / view.weight, 6, text[slot].decimals);
        view.rows.push_back(std::move(row));
    }
    return view;
}

std::vector<std::string> MealPer100gFileLines(std::string_view heading, const DietCalculation& calculation, int day,
                                              int meal, const MealPer100g& view, std::string_view correctedWeight)
{
    std::vector<std::string> lines{std::string(heading), ""};
    for (int r = 1; r <= kLastRow; ++r) {
        const std::array<std::string, kGridColumns> cells = GridCellTexts(calculation.Row(day, meal, r));
        // Listing stops at the first row with an empty name; rows after it are not written.
        if (cells[kColumnName].empty()) break;
        // The file is tab-separated: a spreadsheet must not take a food name for a formula.
        lines.push_back(cells[kColumnGrams] + " g\t" + SpreadsheetSafeText(cells[kColumnName]));
    }
    lines.emplace_back();
    lines.push_back("Totalvikt: " + view.mealWeightText + "g");
    if (!correctedWeight.empty()) lines.push_back("Korrigerad vikt: " + std::string(correctedWeight) + "g");
    lines.emplace_back();
    lines.emplace_back("Näring per 100 gram");
    lines.emplace_back();
    for (const MealPer100gRow& row : view.rows) {
        // Rows stop at the first empty label.
        if (row.label.empty()) break;
        lines.push_back(row.label + "\t" + row.value);
    }
    return lines;
}

std::string MealPer100gWrittenText(const std::string& path)
{
    return "Utskriften finns i filen " + path + ". Filen kan läsas av t.ex. Anteckningar eller Word.";
}

// ---- Per kg body weight ----

std::optional<std::vector<PerKgRow>> BuildPerKg(const PerKgInput& input, std::string_view bodyWeight)
{
    const float weight = ParseDecimal(bodyWeight);
    // Written as !(weight > 0.1), the test also rejects NaN. An unreadable text parses as 0 and
    // gives no table.
    if (!(weight > 0.1f)) return std::nullopt;
    // Only the row is clamped; day and meal index the totals as given, so the caller must keep
    // them in range.
    const MealRow& row = input.calculation.Row(input.day, input.meal, std::clamp(input.row, 1, kLastRow));
    const std::size_t day = static_cast<std::size_t>(input.day);
    const NutrientVector& meal = input.totals.mealTotals[day][static_cast<std::size_t>(input.meal)];
    const NutrientVector& dayTotal = input.totals.dayTotals[day];
    const NutrientVector& average = input.totals.periodAverage;

    std::vector<PerKgRow> rows;
    // The first row holds the column heads: an empty label, the food name, the meal name, the day
    // text and "Alla dagar".
    rows.push_back({"", row.name, input.mealName, input.dayText, "Alla dagar"});
    for (int slot = kFirstNutrientSlot; slot <= kLastNutrientSlot; ++slot) {
        if (!input.selection.IsSelected(slot)) continue;
        const int decimals = input.text[slot].decimals;
        // The value per 100 g times grams / 100, over body weight. A missing value (-1) makes this
        // negative, and it shows as "-".
        const float own = row.nutrients[I(slot)] * row.grams / 100.0f / weight;
        rows.push_back({input.text[slot].label, own < 0.0f ? std::string("-") : FormatFixed(own, 0, decimals),
                        FormatFixed(meal[I(slot)] / weight, 6, decimals),
                        FormatFixed(dayTotal[I(slot)] / weight, 6, decimals),
                        FormatFixed(average[I(slot)] / weight, 6, decimals)});
    }
    return rows;
}

// ---- Salt ----

SaltView BuildSalt(const DietCalculation& calculation, const CalculationTotals& totals, int chartMode, int day,
                   const LanguageTexts& texts)
{
    // Sodium in mg times 0.0025 gives salt in grams, so 2000 mg of sodium is 5.0 g of salt.
    constexpr float kSaltPerSodiumMg = 0.0025f;
    const std::size_t sodium = I(slot::sodium);
    SaltView view;
    std::string label;
    // Mode 2 shows the period average, with the missing counts summed over included days. Any
    // other mode uses the given day.
    if (chartMode == 2) {
        view.grams = totals.periodAverage[sodium] * kSaltPerSodiumMg;
        label = texts.saltDayAverage;
        for (int d = 0; d < kDays; ++d) {
            if (calculation.dayIncluded[static_cast<std::size_t>(d)]) view.missing += totals.dayMissing[static_cast<std::size_t>(d)][sodium];
        }
    } else {
        view.grams = totals.dayTotals[static_cast<std::size_t>(day)][sodium] * kSaltPerSodiumMg;
        label = texts.saltThisDay;
        view.missing = totals.dayMissing[static_cast<std::size_t>(day)][sodium];
    }
    // The bar is the grams rounded and held to 0..kSaltScaleGrams, so 14.6 g on a smaller scale
    // fills the whole bar.
    view.bar = static_cast<int>(std::clamp(std::lround(view.grams), 0L, static_cast<long>(kSaltScaleGrams)));
    view.lines[0] = texts.saltAdvice;
    view.lines[1] = label + FormatFixed(view.grams, 0, 1) + " gram.";
    if (view.missing >= 1) {
        view.lines[1] += "    " + std::to_string(view.missing) + texts.saltMissing;
    }
    return view;
}

// ---- Fat composition ----

FatComposition BuildFatComposition(const CalculationTotals& totals, int chartMode, int day, int meal,
                                   const LanguageTexts& texts)
{
    // Day and meal are clamped, and mode 2 takes the period, mode 1 the day, and any other mode
    // the meal.
    const std::size_t d = static_cast<std::size_t>(std::clamp(day, 0, kDays - 1));
    const std::size_t m = static_cast<std::size_t>(std::clamp(meal, 0, kMeals - 1));
    const NutrientVector& grams = chartMode == 2 ? totals.periodAverage
                                : chartMode == 1 ? totals.dayTotals[d]
                                                 : totals.mealTotals[d][m];
    const EnergyShares& shares = chartMode == 2 ? totals.averageEnergyShares
                               : chartMode == 1 ? totals.dayEnergyShares[d]
                                                : totals.mealEnergyShares[d][m];
    // These are positions in EnergyShares, apart from the slot numbers used to index grams.
    enum { kFat = 1, kSaturated = 5, kMono = 6, kPoly = 7, kOmega3 = 8, kOmega6 = 9 };
    auto label = [](const std::string& name, float value) { return name + FormatFixed(value, 8, 1) + "g"; };

    FatComposition fat;
    fat.bars = {{label(texts.fatSaturated, grams[I(slot::saturated)]), shares[kSaturated]},
                {label(texts.fatMonounsaturated, grams[I(slot::monounsaturated)]), shares[kMono]},
                {label(texts.fatPolyunsaturated, grams[I(slot::polyunsaturated)]), shares[kPoly]}};
    // The rest of the fat share is floored at 0, so the "other" slice is never negative.
    const float rest = shares[kFat] - shares[kSaturated] - shares[kMono] - shares[kPoly];
    fat.pie = {{texts.fatSaturated, 0xFF0000, shares[kSaturated]},
               {texts.fatMonounsaturated, 0x00FF00, shares[kMono]},
               {texts.fatPolyunsaturated, 0xFFFF00, shares[kPoly]},
               {texts.fatOther, 0xFFFFFF, rest > 0.0f ? rest : 0.0f}};
    // Omega-3 adds four fatty-acid slots and omega-6 adds two.
    const float omega3 = grams[I(slot::fa18_3)] + grams[I(slot::fa20_5)] + grams[I(slot::fa22_5)] + grams[I(slot::fa22_6)];
    const float omega6 = grams[I(slot::fa18_2)] + grams[I(slot::fa20_4)];
    fat.omega = {{label("Omega3", omega3), shares[kOmega3]}, {label("Omega6", omega6), shares[kOmega6]}};
    // The ratio is taken only above 0.01 g of omega-3, else 0. For example, 6 g over 1.5 g gives
    // 4.0.
    fat.ratio = omega3 > 0.01f ? omega6 / omega3 : 0.0f;
    fat.ratioLabel = FormatFixed(fat.ratio, 8, 1);
    return fat;
}

// ---- Energy circle ----

EnergyCircle BuildEnergyCircle(const MealRow& row, int alcoholFactor, const LanguageTexts& texts)
{
    EnergyCircle circle;
    // An empty row gives a circle with no title and no pie.
    if (row.IsEmpty()) return circle;
    circle.title = row.name;
    circle.split = Per100gSplit(row.nutrients, alcoholFactor);
    circle.pie = Per100gPie(circle.split, texts);
    return circle;
}

}  // namespace velmora
