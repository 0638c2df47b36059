#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "core/nutrients.h"
#include "core/workspace.h"

namespace velmora {

inline constexpr int kTimeSlots = 97;  // 96 quarter-hours and "no time"
inline constexpr int kEnergyShareCount = 10;

// Protein, fat, carbohydrate, alcohol, sucrose, saturated, monounsaturated, polyunsaturated,
// omega-3 and omega-6, per cent of energy.
using EnergyShares = std::array<float, kEnergyShareCount>;
using MissingCounts = std::array<std::int32_t, kNutrientCount>;

// Every figure Recalculate produces. Fixed-size, allocated once with the program state.
struct CalculationTotals {
    std::array<std::array<NutrientVector, kMeals>, kDays> mealTotals{};
    std::array<std::array<MissingCounts, kMeals>, kDays> mealMissing{};
    std::array<NutrientVector, kDays> dayTotals{};
    std::array<MissingCounts, kDays> dayMissing{};
    int countedDays = 0;
    std::array<NutrientVector, kMeals> mealKindTotals{};
    NutrientVector periodAverage{};
    MissingCounts periodMissing{};
    std::array<std::array<NutrientVector, kMeals>, kDays> mealPercent{};
    std::array<NutrientVector, kDays> dayPercent{};
    NutrientVector averagePercent{};
    std::array<std::array<EnergyShares, kMeals>, kDays> mealEnergyShares{};
    std::array<EnergyShares, kDays> dayEnergyShares{};
    EnergyShares averageEnergyShares{};
    std::array<std::array<float, kMeals>, kDays> mealPrice{};
    std::array<float, kDays> dayPrice{};
    float totalPrice = 0;
    std::array<NutrientVector, kTimeSlots> timeSlotTotals{};
    int selectedNutrients = 0;
    // Meals and days without foods, whose figures are all zero: written once when they become so.
    std::array<std::array<bool, kMeals>, kDays> mealBlank{};
    std::array<bool, kDays> dayBlank{};
};

// Energy distribution of one nutrient total; alcoholFactor is 2900 or 0.
EnergyShares ComputeEnergyShares(const NutrientVector& totals, int alcoholFactor);

// A row's share of the daily norm, per cent of each nutrient; a missing value counts as none. Made
// where a row's shares are shown, since only the rows on screen or printed need them.
NutrientVector RowPercent(const MealRow& row, const NutrientVector& norm);
float RowPercent(const MealRow& row, const NutrientVector& norm, std::size_t nutrient);

// What the totals depend on beside the rows and the norm.
struct TotalsOptions {
    int currentDay = 0;        // the day whose quarter-hour totals are made
    int alcoholFactor = 2900;  // 2900 or 0: "Räkna med Alkohol"
    int selectedNutrients = 0;
};

// Every total of a calculation against a norm, from scratch. The first form fills totals that
// exist (they are large: the interactive recalculation keeps one set for the run).
void ComputeTotals(const DietCalculation& calculation, const NutrientVector& norm, const TotalsOptions& options,
                   CalculationTotals& totals);
std::unique_ptr<CalculationTotals> ComputeTotals(const DietCalculation& calculation, const NutrientVector& norm,
                                                 const TotalsOptions& options);

}  // namespace velmora
