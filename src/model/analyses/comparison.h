#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/result.h"
#include "core/calcfile.h"
#include "core/foodlookup.h"
#include "core/nutrients.h"
#include "core/recalculate.h"
#include "core/workspace.h"

namespace velmora {

// One side of a comparison: the daily average over the counted days, or one day's totals, with
// the per cent of that side's own norm and its energy distribution.
struct ComparedCalculation {
    std::string name; // the file as the user named it, or the open calculation's text
    std::string normText;
    int countedDays = 0;
    std::optional<int> day; // 0-based; none for the daily average
    NutrientVector norm{};
    NutrientVector values{};
    NutrientVector percentOfNorm{};
    EnergyShares energyShares{};
};

struct ComparedNutrient {
    int slot = 0;
    std::string label;
    float a = 0;
    float b = 0;
    float difference = 0;            // b - a
    std::optional<float> percentOfA; // the difference in per cent of a; none where a is 0
    float percentOfNormA = 0;
    float percentOfNormB = 0;
};

struct Comparison {
    ComparedCalculation a;
    ComparedCalculation b;
    std::vector<ComparedNutrient> nutrients; // the selected nutrients, in slot order
};

// A day holds something to compare when it is within the period and its energy counts it as a
// day, as the period average counts days (more than 10 kJ).
bool DayIsCounted(const CalculationTotals& totals, int day);

// The figures of one side from the totals of its calculation: the period average (`day` none) or
// the totals of that day, exactly as the totals show them.
ComparedCalculation ComparedFigures(std::string name, std::string normText, const NutrientVector& norm,
                                    const CalculationTotals& totals, std::optional<int> day);

// A row per selected nutrient, in slot order.
Comparison CompareFigures(ComparedCalculation a, ComparedCalculation b, const NutrientSelection& selection,
                          const NutrientText& text);

// The biggest changes first: by the size of the change in per cent of a; a nutrient that a lacks
// and b has counts as the biggest change, and one that neither has as none. Equal changes keep
// slot order.
void SortByDifference(std::vector<ComparedNutrient>& nutrients);

// A calculation file read for a comparison, apart from the user's open calculation.
struct CalculationForComparison {
    DietCalculation calculation;
    NutrientVector norm{};
    std::string normText;
    std::unique_ptr<CalculationTotals> totals;
    std::vector<UnknownFood> unknownFoods;
};

// The norm in force, taken where a file has no norm of its own.
struct NormInForce {
    NutrientVector values{};
    std::string text;
};

// Reads a ".diet" file of either format and its ".norm" companion (the norm in force where there
// is none, as loading the file would leave it), and totals it. Only reads: no file is written. A
// file that is missing, no text, or ends inside its rows gives an error naming it.
Status ReadCalculationForComparison(const std::filesystem::path& file, FoodLookup& foods,
                                    const NormInForce& inForce, int alcoholFactor,
                                    CalculationForComparison& into);

// True when the two names lead to the same file.
bool SameCalculationFile(const std::filesystem::path& a, const std::filesystem::path& b);

} // namespace velmora
