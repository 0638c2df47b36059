#pragma once

#include <array>
#include <string>
#include <vector>

namespace velmora {

inline constexpr int kLogEntriesPerDay = 20;

// One reading or dose as typed: clock time and value, at most 8 characters each.
struct LogEntry {
    std::string time;
    std::string value;
};

// Blood glucose readings or insulin doses, 20 entries for each of the 21 days.
struct DayLogs {
    std::array<std::array<LogEntry, kLogEntriesPerDay>, 21> days{};
    void Clear() { days = {}; }
};
using GlucoseLog = DayLogs;
using InsulinLog = DayLogs;

// Carbohydrate ratio per row of the counting grid (rows 1..9 the meals, row 10 the whole day).
using MealCarbRatios = std::array<std::string, 10>;
// Grams of carbohydrate per unit of insulin for each hour 0..23.
using HourlyCarbFactors = std::array<std::string, 24>;

struct DiabetesData {
    GlucoseLog glucose;
    InsulinLog insulin;
    MealCarbRatios mealRatios{};
    HourlyCarbFactors hourlyFactors{};
};

// The diabetes lines of a calculation file, in the order they are written: "*glukos/" and
// "*insulin/" day/time/value/ for each entry with a clock time, then "*kolhydratkvotmaltid/" and
// "*kolhkvot/" n/text/ for every row of the two grids, empty ones included.
std::vector<std::string> DiabetesLines(const DiabetesData& data);
// Takes such lines into `data`. An entry beyond the 20th of a day, a day outside 0..20 and a row
// outside its grid are ignored; each text is cut to its capacity. When the lines hold a ratio or
// factor line, the rows of both grids that none names are emptied; without any (files from before
// the ratios were kept) the grids stay as they are.
void ReadDiabetesLines(DiabetesData& data, const std::vector<std::string>& lines);

// The glucose readings and insulin doses that have a value but no clock time: the file cannot keep
// them. Days 0..20 that hold such entries, in order, and how many there are.
struct UntimedLogEntries {
    int count = 0;
    std::vector<int> days;
};
UntimedLogEntries FindUntimedLogEntries(const DiabetesData& data);
// The question saving asks about them: how many, on which days (counted from 1), and whether to
// save without them.
std::string UntimedLogEntriesQuestion(const UntimedLogEntries& untimed);

}  // namespace velmora
