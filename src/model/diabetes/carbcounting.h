#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/recalculate.h"
#include "diabetes/diabeteslogs.h"

namespace velmora {

// Capacity of a log text (clock time or value).
inline constexpr std::size_t kLogTextCapacity = 8;

// Hours since midnight of a typed clock time: "7.30", "7,30", "7:30" and "7.3" are 7.5 h, "7.05" is
// 7.0833 h. Only the clock times 0.00 .. 23.59 are times: anything else ("abc", "7.75", "25.00",
// "-1", an empty text) gives nothing.
std::optional<float> ParseClockTime(std::string_view text);

// Why a text cannot go into a log, ratio or factor cell: the calculation file separates its fields
// with "/", so such a text would corrupt the line it is saved on. Empty when the text is fine.
std::string DiabetesTextProblem(std::string_view text);

// One accepted blood-glucose reading of a day, for the day view's glucose line.
struct GlucosePoint {
    int entry = 0;       // 1-based row of the log it came from
    float hours = 0;
    float value = 0;     // mmol/l
    std::string label;   // the value with one decimal
};
using GlucosePoints = std::vector<GlucosePoint>;

// The readings of one day that the day view draws: in time order, each more than 0.1 h after the
// one before; a reading whose time or value is not a number is left out.
GlucosePoints ParseGlucoseLog(const std::array<LogEntry, kLogEntriesPerDay>& day);

// One row of the carbohydrate-counting grid (rows 1..9 the meals, row 10 the whole day).
struct CarbCountingRow {
    std::string name;            // column 0
    float carbohydrate = 0;      // grams
    std::string carbohydrateText;  // column 1: whole grams, empty below 0.1 g
    std::string ratio;           // column 2, as typed
    std::optional<float> dose;   // units of insulin, when the ratio is a number above 0.1
    std::string doseText;        // column 3: one decimal, empty for no dose and for "0.0"
    std::string barLabel;        // the short meal name (or "Dagen"), a blank and the dose text
    int missingCarbohydrate = 0; // foods of the meal (or day) without a carbohydrate value
};

struct CarbCounting {
    std::array<CarbCountingRow, 10> rows;
    bool chartShown = false;  // at least one dose text is not empty
};

// The carbohydrate-counting window's figures for one day of the totals.
CarbCounting CarbCountingFor(const CalculationTotals& totals, int day, const MealCarbRatios& ratios,
                             const std::array<std::string, kMeals>& mealNames, const std::string& wholeDayName);

// The text of a dose or other figure as the windows show it: one decimal, and "0.0" as nothing.
std::string DoseText(float dose);

// Carbohydrate factor of every quarter hour q = 0..96 (q / 4 hours): that of hour q / 4, and for
// q = 96 (rows without a clock time) that of hour 23.
using QuarterHourFactors = std::array<float, kTimeSlots>;
QuarterHourFactors UpdateHourlyFactors(const HourlyCarbFactors& factors);

// Units of insulin suggested for the carbohydrate eaten in quarter hour q of the current day:
// nothing below 0.0001 g carbohydrate or with a factor below 0.001.
std::optional<float> SuggestedDose(const CalculationTotals& totals, const QuarterHourFactors& factors, int q);

// The 500 rule: numerator / daily dose, rounded to three significant digits and shown with one
// decimal. Nothing when the daily dose is 1 or less.
std::optional<std::string> FiveHundredRule(std::string_view numerator, std::string_view dailyDose);

// Typing a factor into the row of `hour` with autofill ticked copies it to every later hour.
void AutofillFactors(HourlyCarbFactors& factors, int hour, const std::string& text, bool autofill);

}  // namespace velmora
