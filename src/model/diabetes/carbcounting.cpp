/*
 * Derives one day's carbohydrate-counting figures from the computed totals. For each meal and for
 * the whole day, it turns the carbohydrate and a typed ratio into a dose. It also parses clock
 * times and glucose log entries, and spreads hourly factors over quarter hours. CarbCountingFor
 * reads the meal and day totals of ComputeTotals. SuggestedDose needs the quarter-hour factors
 * from UpdateHourlyFactors and totals computed with the wanted day as the current day.
 */
#include "diabetes/carbcounting.h"

#include <cmath>

#include "base/numbers.h"
#include "base/text.h"

namespace velmora {
namespace {

constexpr std::size_t I(int slot) { return static_cast<std::size_t>(SlotIndex(slot)); }

constexpr std::array<const char*, kMeals> kBarNames{"Frukost", "Lunch", "Middag", "Mm1", "Mm2",
                                                    "Mm3",     "Mm4",   "Mm5",    "Mm6"};

// A ratio that parses above 0.1 gives the dose carbohydrate / ratio, so 60 with "12" gives 5.
// Otherwise there is no dose, the dose text stays empty and the bar label is the bar name and a
// space. Carbohydrate below 0.1 shows as blank text.
CarbCountingRow CountingRow(std::string name, float carbohydrate, const std::string& ratio, const char* barName,
                            int missing)
{
    CarbCountingRow row;
    row.name = std::move(name);
    row.carbohydrate = carbohydrate;
    row.carbohydrateText = carbohydrate < 0.1f ? "" : FormatFixed(carbohydrate, 0, 0);
    row.ratio = ratio;
    const float r = ParseDecimal(ratio);
    if (r > 0.1f) {
        row.dose = carbohydrate / r;
        row.doseText = DoseText(*row.dose);
    }
    row.barLabel = std::string(barName) + " " + row.doseText;
    row.missingCarbohydrate = missing;
    return row;
}

}  // namespace

std::optional<float> ParseClockTime(std::string_view text)
{
    // Leading spaces are dropped; for text of only spaces the start is clamped to the end, giving
    // an empty string.
    std::string normalized(text.substr(std::min(text.find_first_not_of(' '), text.size())));
    // Only the first comma, or failing that the first colon, becomes the decimal point, so "7:30"
    // reads as 7.30, which is 7.5 h.
    if (auto comma = normalized.find(','); comma != std::string::npos) {
        normalized[comma] = '.';
    } else if (auto colon = normalized.find(':'); colon != std::string::npos) {
        normalized[colon] = '.';
    }
    float x = 0;
    // Rejects an empty string, text that is not a number, negatives, NaN, and 24 or above.
    if (normalized.empty() || !TryParseDecimal(normalized, x) || !(x >= 0.0f) || x >= 24.0f) return std::nullopt;
    const double hour = std::floor(static_cast<double>(x));
    // Single precision reads 7.3 as 7.3000002 and 7.6 as 7.5999999: the minutes are those typed,
    // to a thousandth, so 7.30 is 7.5 h exactly and 7.6 is 60 minutes, no clock time.
    const double minutes = std::round((static_cast<double>(x) - hour) * 100.0 * 1000.0) / 1000.0;
    if (minutes >= 60.0) return std::nullopt;
    return static_cast<float>(hour + minutes / 60.0);
}

std::string DiabetesTextProblem(std::string_view text)
{
    if (text.find('/') != std::string_view::npos) return "Tecknet / kan inte användas här.";
    return {};
}

// Each point keeps its entry's 1-based position. Entries with an empty value, or a time or value
// that will not parse, are skipped.
GlucosePoints ParseGlucoseLog(const std::array<LogEntry, kLogEntriesPerDay>& day)
{
    GlucosePoints points;
    std::optional<float> previous;
    for (std::size_t i = 0; i < day.size(); ++i) {
        const LogEntry& entry = day[i];
        if (entry.value.empty()) continue;
        const std::optional<float> time = ParseClockTime(entry.time);
        float value = 0;
        if (!time || !TryParseDecimal(entry.value, value)) continue;
        // Readings are typed in time order; one that is not later than the last one taken is a slip.
        if (previous && !(*time > *previous + 0.1f)) continue;
        previous = time;
        points.push_back({static_cast<int>(i) + 1, *time, value, CutToCapacity(FormatFixed(value, 0, 1), 12)});
    }
    return points;
}

// Formats to one decimal. A dose that rounds to zero, of either sign, gives empty text, so that
// row has no dose shown and does not by itself bring up the chart.
std::string DoseText(float dose)
{
    std::string text = FormatFixed(dose, 0, 1);
    return text == "0.0" || text == "-0.0" ? std::string() : text;
}

CarbCounting CarbCountingFor(const CalculationTotals& totals, int day, const MealCarbRatios& ratios,
                             const std::array<std::string, kMeals>& mealNames, const std::string& wholeDayName)
{
    CarbCounting counting;
    // A day out of range is clamped into 0..kDays-1.
    const std::size_t d = static_cast<std::size_t>(std::clamp(day, 0, kDays - 1));
    for (std::size_t m = 0; m < kMeals; ++m) {
        counting.rows[m] = CountingRow(mealNames[m], totals.mealTotals[d][m][I(slot::carbohydrate)], ratios[m],
                                       kBarNames[m], totals.mealMissing[d][m][I(slot::carbohydrate)]);
    }
    // The whole day takes the tenth row and the tenth ratio, after the nine meals.
    counting.rows[9] = CountingRow(wholeDayName, totals.dayTotals[d][I(slot::carbohydrate)], ratios[9], "Dagen",
                                   totals.dayMissing[d][I(slot::carbohydrate)]);
    // The chart is shown when any row has dose text.
    for (const CarbCountingRow& row : counting.rows) counting.chartShown = counting.chartShown || !row.doseText.empty();
    return counting;
}

QuarterHourFactors UpdateHourlyFactors(const HourlyCarbFactors& factors)
{
    QuarterHourFactors quarters{};
    // Quarter q uses hour q / 4, so quarter 37 uses hour 9; quarter 96, the "no time" slot, is
    // capped to hour 23.
    for (std::size_t q = 0; q < quarters.size(); ++q) quarters[q] = ParseDecimal(factors[std::min<std::size_t>(q / 4, 23)]);
    return quarters;
}

std::optional<float> SuggestedDose(const CalculationTotals& totals, const QuarterHourFactors& factors, int q)
{
    if (q < 0 || q >= kTimeSlots) return std::nullopt;
    const float c = totals.timeSlotTotals[static_cast<std::size_t>(q)][I(slot::carbohydrate)];
    const float f = factors[static_cast<std::size_t>(q)];
    // No suggestion is made when the carbohydrate is below 0.0001 or the factor below 0.001, NaN
    // included.
    if (!(c >= 0.0001f) || !(f >= 0.001f)) return std::nullopt;
    return c / f;
}

// Divides the numerator by the daily dose and rounds to three significant digits before formatting
// to one decimal. For example, 500 / 43 = 11.627…, which has 2 integer digits, so the scale is 10
// and the result is 11.6. A daily dose of 1 or less, or one that will not parse, gives nothing.
std::optional<std::string> FiveHundredRule(std::string_view numerator, std::string_view dailyDose)
{
    const double n = ParseDecimal(numerator);
    const double t = ParseDecimal(dailyDose);
    if (!(t > 1.0)) return std::nullopt;
    double factor = n / t;
    if (factor != 0.0) {
        const double digits = std::floor(std::log10(std::fabs(factor))) + 1.0;
        const double scale = std::pow(10.0, 3.0 - digits);
        factor = std::round(factor * scale) / scale;
    }
    return FormatFixed(factor, 0, 1);
}

// An hour out of range is ignored. With autofill, the text is also copied to every later hour of
// the day.
void AutofillFactors(HourlyCarbFactors& factors, int hour, const std::string& text, bool autofill)
{
    if (hour < 0 || hour >= static_cast<int>(factors.size())) return;
    factors[static_cast<std::size_t>(hour)] = text;
    if (!autofill) return;
    for (std::size_t h = static_cast<std::size_t>(hour) + 1; h < factors.size(); ++h) factors[h] = text;
}

}  // namespace velmora
