#pragma once

#include <array>
#include <string>

#include "core/nutrients.h"
#include "core/recalculate.h"
#include "core/workspace.h"

namespace velmora {

inline constexpr int kRowFigureRows = 100;
inline constexpr int kRowFigureColumns = 6;
using RowFigureGrid = std::array<std::array<std::string, kRowFigureColumns>, kRowFigureRows>;

// What the figures window shows: the selected row of the meal grid, its meal and its day.
struct RowFiguresInput {
    const DietCalculation& calculation;
    const CalculationTotals& totals;
    const NutrientText& text;
    const NutrientSelection& selection;
    const NutrientVector& norm;
    int day = 0;
    int meal = 0;
    int row = 1;
    std::string mealName;
    std::string dayText;  // the day box text
    std::string rdiHeading;
    std::string percentHeading;
};

// Row 0 is the heading; then one row per selected nutrient in slot order; the rest stay empty.
RowFigureGrid BuildRowFigures(const RowFiguresInput& input);

}  // namespace velmora
