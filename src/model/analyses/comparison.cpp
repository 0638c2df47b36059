/*
 * Compares two diet calculations. ReadCalculationForComparison loads a calculation file with its
 * norm and totals it. ComparedFigures takes one side's figures from those totals, either one day
 * or the period average. CompareFigures pairs the two sides nutrient by nutrient for the selected
 * slots, and SortByDifference orders those rows by the size of the relative change. DayIsCounted
 * and SameCalculationFile answer the checks a caller makes before choosing a day or a second file.
 */
#include "analyses/comparison.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "platform/textfile.h"

namespace velmora {
namespace {

// The test is strictly greater, so a day of exactly 10 kJ does not count.
constexpr float kCountedDayEnergy = 10.0f; // kJ a day must exceed to count

// Turns a nutrient slot into the index used by NutrientVector and the day total arrays, via
// SlotIndex.
std::size_t I(int slot)
{
    return static_cast<std::size_t>(SlotIndex(slot));
}

// How big a change is for sorting: infinite where a lacks what b has.
float ChangeSize(const ComparedNutrient& n)
{
    // With a percentage, the size is its absolute value, so a 30 % drop and a 30 % rise tie.
    if (n.percentOfA) return std::fabs(*n.percentOfA);
    // No percentage means a is 0: any b other than 0 then gives infinity, which sorts ahead of
    // every finite change, and a b of 0 gives 0.
    return n.b != 0.0f ? INFINITY : 0.0f;
}

} // namespace

bool DayIsCounted(const CalculationTotals& totals, int day)
{
    // The day is range-checked before dayTotals is indexed, so a negative or too large day gives
    // false.
    return day >= 0 && day < kDays &&
           totals.dayTotals[static_cast<std::size_t>(day)][I(slot::kJ)] > kCountedDayEnergy;
}

ComparedCalculation ComparedFigures(std::string name, std::string normText, const NutrientVector& norm,
                                    const CalculationTotals& totals, std::optional<int> day)
{
    ComparedCalculation side;
    side.name = std::move(name);
    side.normText = std::move(normText);
    side.norm = norm;
    side.countedDays = totals.countedDays;
    side.day = day;
    // A day outside 0..kDays-1 takes the period average, while side.day still holds the number
    // passed in.
    if (day && *day >= 0 && *day < kDays) {
        const auto d = static_cast<std::size_t>(*day);
        side.values = totals.dayTotals[d];
        side.percentOfNorm = totals.dayPercent[d];
        side.energyShares = totals.dayEnergyShares[d];
    } else {
        side.values = totals.periodAverage;
        side.percentOfNorm = totals.averagePercent;
        side.energyShares = totals.averageEnergyShares;
    }
    return side;
}

Comparison CompareFigures(ComparedCalculation a, ComparedCalculation b, const NutrientSelection& selection,
                          const NutrientText& text)
{
    Comparison comparison;
    // Walks every nutrient slot in order, so rows come out in slot order and unselected slots
    // leave no row.
    for (int slot = kFirstNutrientSlot; slot <= kLastNutrientSlot; ++slot) {
        if (!selection.IsSelected(slot)) continue;
        ComparedNutrient n;
        n.slot = slot;
        n.label = text[slot].label;
        n.a = a.values[I(slot)];
        n.b = b.values[I(slot)];
        n.difference = n.b - n.a;
        // Example: a 4 and b 5 gives difference 1 and percentOfA 25; a 0 and b 5 gives difference
        // 5 and no percentage.
        if (n.a != 0.0f) n.percentOfA = 100.0f * n.difference / n.a;
        n.percentOfNormA = a.percentOfNorm[I(slot)];
        n.percentOfNormB = b.percentOfNorm[I(slot)];
        comparison.nutrients.push_back(std::move(n));
    }
    // The sides are moved in only after the loop, because the loop still reads their value and
    // norm arrays.
    comparison.a = std::move(a);
    comparison.b = std::move(b);
    return comparison;
}

void SortByDifference(std::vector<ComparedNutrient>& nutrients)
{
    // stable_sort keeps slot order among equal sizes, including among the infinite changes and
    // among the zero ones.
    std::stable_sort(
        nutrients.begin(), nutrients.end(),
        [](const ComparedNutrient& x, const ComparedNutrient& y) { return ChangeSize(x) > ChangeSize(y); });
}

Status ReadCalculationForComparison(const std::filesystem::path& file, FoodLookup& foods,
                                    const NormInForce& inForce, int alcoholFactor,
                                    CalculationForComparison& into)
{
    // Every failure to find, read or fully parse the file gives this one message naming the file.
    const Status cannotOpen = Status::Error("Kan ej öppna beräkningen " + file.string());
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return cannotOpen;
    std::vector<std::string> lines;
    TextReadOptions options;
    options.textOnly = true;
    const Status read = ReadTextLines(file, lines, options);
    if (!read) return cannotOpen;
    CalculationFile calculation = ReadCalculation(lines, foods);
    if (!calculation.complete) return cannotOpen;

    // Starts from the norm in force; the companion file replaces it only when ReadNormFile gives
    // it a text line.
    into.norm = inForce.values;
    into.normText = inForce.text;
    const std::filesystem::path normPath = CompanionPath(file, ".norm");
    if (std::filesystem::exists(normPath, error)) {
        std::vector<std::string> normLines;
        ReadTextLines(normPath, normLines);
        // As loading takes it: the values only come with the norm's text line.
        NormFile norm = ReadNormFile(normLines);
        if (norm.text) {
            into.normText = *norm.text;
            // The file's values are copied over the norm starting at its first element.
            std::copy(norm.values.begin(), norm.values.end(), into.norm.begin());
        }
    }
    into.calculation = std::move(calculation.calculation);
    into.unknownFoods = std::move(calculation.unknownFoods);
    TotalsOptions totalsOptions;
    totalsOptions.alcoholFactor = alcoholFactor;
    // Totals use this file's own norm, so per cent of norm on this side is measured against that
    // norm.
    into.totals = ComputeTotals(into.calculation, into.norm, totalsOptions);
    return Status::Ok();
}

bool SameCalculationFile(const std::filesystem::path& a, const std::filesystem::path& b)
{
    std::error_code error;
    // Errors from equivalent are ignored and fall through to comparing the paths by name.
    if (std::filesystem::equivalent(a, b, error)) return true;
    // Each path is made absolute, resolved as far as it exists and normalised, so "dir/../b.diet"
    // and "b.diet" in the same folder compare equal even before the file exists.
    const auto normal = [](const std::filesystem::path& path) {
        std::error_code ignored;
        return std::filesystem::weakly_canonical(std::filesystem::absolute(path, ignored), ignored)
            .lexically_normal();
    };
    return normal(a) == normal(b);
}

} // namespace velmora
