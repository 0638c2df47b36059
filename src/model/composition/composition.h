#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/nutrients.h"
#include "core/recalculate.h"
#include "core/workspace.h"
#include "figures/per100g.h"
#include "language/languagetexts.h"

namespace velmora {

// One bar of a ranked bar chart: its label and its value. Colours are the chart's business.
struct RankedBar {
    std::string label;
    float value = 0;
};

// Bars per page of a ranked chart `chartHeight` pixels high (28 pixels a bar), never leaving one
// bar alone on the last page and never fewer than one while there are bars.
int RankedBarsPerPage(int barCount, int chartHeight);

// ---- "Varifrån kommer näringen." ----

// Entry 0 is the weight, then every nutrient but water and ash in slot order.
inline constexpr int kGramTotalEntryCount = 71;
// 0 for the weight, else the nutrient's slot; -1 outside the list.
int GramTotalEntrySlot(int entry);
// The list entry of a slot (0 for 0 = the weight); -1 for water, ash and anything else.
int GramTotalSlotEntry(int slot);
std::vector<std::string> GramTotalEntries(const NutrientText& text);
// "Livsmedelsvikt" for the weight, else the nutrient's label.
std::string GramTotalCaption(const NutrientText& text, int slot);

inline constexpr std::size_t kGramTotalNames = 501;

struct GramTotalChart {
    std::string caption;
    std::string unit;
    std::vector<RankedBar> bars;  // largest first
};

// How much each food (by name) of the current day or of all days contributes of `slot` (0: the
// weight). Foods with the same name make one bar; a missing value counts as 0.
GramTotalChart BuildGramTotal(const DietCalculation& calculation, const CalculationTotals& totals,
                              const NutrientText& text, int slot, bool allDays, int currentDay);

// ---- "Antalet gram per livsmedelsgrupp." ----

// Foods of the national table count under their food group (Grupp1), every other food under
// "okänt". Text rows are not foods and count nowhere.
inline constexpr std::string_view kUnknownFoodGroup = "okänt";

// The national table's group of a food code; empty for a food from anywhere else.
using FoodGroupLookup = std::function<std::string(std::string_view code)>;

// Grams per group name.
using FoodGroupSums = std::map<std::string, float, std::less<>>;
FoodGroupSums DayFoodGroups(const DietCalculation& calculation, int day, const FoodGroupLookup& groupOf);

struct FoodGroupTotals {
    FoodGroupSums currentDay;
    FoodGroupSums average;
};
// The average is the sum over the included days divided by the days the other daily averages are
// divided by (included days with energy, `countedDays` of the totals), at least one: a week does
// not count as 21 days.
FoodGroupTotals ComputeFoodGroups(const DietCalculation& calculation, int currentDay, int countedDays,
                                  const FoodGroupLookup& groupOf);

struct FoodGroupBar : RankedBar {
    std::string group;
};
// One bar per group with food in it, the biggest first (equal ones by name), labelled with the
// group's name and grams.
std::vector<FoodGroupBar> DrawFoodGroups(const FoodGroupTotals& totals, bool average);

// ---- "Måltidens näring per 100 gram" ----

struct MealPer100gRow {
    std::string label;
    std::string value;  // empty while the weight is 0.1 or less
};

struct MealPer100g {
    std::string mealWeightText;  // EditGram: the grams of the meal, no decimals
    float weight = 0;            // what the values are per 100 g of
    std::vector<MealPer100gRow> rows;
};

MealPer100g BuildMealPer100g(const DietCalculation& calculation, const CalculationTotals& totals,
                             const NutrientText& text, const NutrientSelection& selection, int day, int meal,
                             std::string_view correctedWeight);

inline constexpr const char* kMealPer100gFileName = "per100gram.txt";
inline constexpr const char* kMealPer100gHeadingTitle = "Ange en utskriftsrubrik";

// The lines of "per100gram.txt": heading, the meal's rows, the weights and the values.
std::vector<std::string> MealPer100gFileLines(std::string_view heading, const DietCalculation& calculation, int day,
                                              int meal, const MealPer100g& view, std::string_view correctedWeight);
std::string MealPer100gWrittenText(const std::string& path);

// ---- "Näring per kg kroppsvikt" ----

inline constexpr int kPerKgColumns = 5;
using PerKgRow = std::array<std::string, kPerKgColumns>;

struct PerKgInput {
    const DietCalculation& calculation;
    const CalculationTotals& totals;
    const NutrientText& text;
    const NutrientSelection& selection;
    int day = 0;
    int meal = 0;
    int row = 1;
    std::string mealName;
    std::string dayText;
};

// Row 0 is the heading, then one row per nutrient shown. Nothing when the body weight is 0.1 or
// less (or not a number): the window keeps what it shows.
std::optional<std::vector<PerKgRow>> BuildPerKg(const PerKgInput& input, std::string_view bodyWeight);

// ---- "Salt (NaCl) i förhållande till behovet" ----

inline constexpr int kSaltScaleGrams = 20;

struct SaltView {
    float grams = 0;
    int bar = 0;  // whole grams, 0..20
    int missing = 0;
    std::array<std::string, 2> lines;
};

SaltView BuildSalt(const DietCalculation& calculation, const CalculationTotals& totals, int chartMode, int day,
                   const LanguageTexts& texts);

// ---- "Fettsammansättning energi %" ----

enum class FatChart { Bars, Pie, Omega };

struct FatSlice {
    std::string label;
    std::uint32_t colour = 0;  // 0xRRGGBB
    float value = 0;
};

struct FatComposition {
    std::vector<RankedBar> bars;   // saturated, monounsaturated, polyunsaturated
    std::vector<FatSlice> pie;     // the three and the rest of the fat
    std::vector<RankedBar> omega;  // omega-3, omega-6
    float ratio = 0;               // omega-6 / omega-3
    std::string ratioLabel;
};

// The scope follows the chart mode: 0 the meal, 1 the day, 2 the average day.
FatComposition BuildFatComposition(const CalculationTotals& totals, int chartMode, int day, int meal,
                                   const LanguageTexts& texts);

// ---- "Energifördelning" of one food ----

struct EnergyCircle {
    std::string title;
    Per100gEnergySplit split;
    std::vector<Per100gSlice> pie;  // empty when the food gives no energy to show
};

EnergyCircle BuildEnergyCircle(const MealRow& row, int alcoholFactor, const LanguageTexts& texts);

}  // namespace velmora
