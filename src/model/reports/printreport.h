#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/nutrients.h"
#include "core/recalculate.h"
#include "core/workspace.h"
#include "reports/reportlines.h"

namespace velmora {

// What the print window offers.
enum class PrintScope { OneMeal, OneDay, AllDays };
enum class PrintDetail { Foods, MealSums, DaySums, PeriodSum };

struct PrintChoices {
    PrintScope scope = PrintScope::OneMeal;
    PrintDetail detail = PrintDetail::Foods;
    bool bars = true;         // "Stapeldiagram"
    bool fat = true;          // "Skriv fettsammansättning"
    bool compressed = false;  // "Komprimerad utskrift"
    bool info = false;        // "Info om denna beräkning"
    bool pies = false;        // "Cirkeldiagram"
    std::string title;        // "Utskriftsrubrik"
};

// Everything a report is built from, read only.
struct PrintInput {
    const DietCalculation& calculation;
    const CalculationTotals& totals;
    const NutrientText& nutrientText;
    const NutrientSelection& selection;
    const NutrientVector& norm;
    const std::array<float, kMeals>& mealShares;
    const std::array<std::string, kMeals>& mealNames;  // the short names printed in headings
    int currentDay = 0;
    int currentMeal = 0;
    std::string fileName{};
    std::string ownerName{};
    std::vector<std::string> infoText{};
    std::string date{};
};

// A meal is printed when any of its rows is in use, whatever its energy (water and supplements
// count); a day is printed when any of its meals is.
bool MealIsPrinted(const DietCalculation& calculation, int day, int meal);
bool DayIsPrinted(const DietCalculation& calculation, int day);

// The whole report of the print command for these choices. The report has no length limit: a
// long period only takes longer to print.
Report BuildPrintReport(const PrintInput& input, const PrintChoices& choices);

}  // namespace velmora
