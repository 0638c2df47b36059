#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "core/foodlookup.h"
#include "language/languagetexts.h"
#include "core/nutrients.h"
#include "core/workspace.h"

namespace velmora {

// The four kinds of "Typ av statistik", in the order of its items.
enum class StatisticsKind { Detail = 0, DayTotals = 1, Averages = 2, Sources = 3 };

// The sources statistics count grams instead of a nutrient.
inline constexpr int kSourcesByWeight = 0;

struct StatisticsOptions {
    StatisticsKind kind = StatisticsKind::DayTotals;
    bool mealSumsOnly = false;  // Detail: "Enbart måltidssummor?" answered Yes
    bool perFile = false;       // Sources: one list per registration ("Enbart sammanställning?" No)
    int sourceSlot = slot::protein;  // Sources: a nutrient slot, or kSourcesByWeight
    NutrientSelection selection;     // the nutrients written by the other kinds
    NutrientText text;               // labels and display decimals
    std::array<std::string, kMeals> mealNames{};
    std::string wholeDayName = LanguageTexts().wholeDay;  // the one meal of a whole-day calculation
    int alcoholFactor = 2900;
    std::string date;    // the sources headings' date
    std::string folder;  // the sources headings' folder
    unsigned threads = 0;  // files read at once; 0: as many as the machine has cores
};

// One field of the statistics file: its text, and for a figure the value a spreadsheet cell takes.
struct StatisticsCell {
    std::string text;
    std::optional<double> number;
};
using StatisticsLine = std::vector<StatisticsCell>;

struct StatisticsTable {
    std::vector<StatisticsLine> lines;
    bool trailingSeparator = true;  // every line of the first three kinds ends with ";"
};

// The ";" file: fields holding ";", a quote or a line break are quoted as spreadsheets expect
// (the whole field in quotes, a quote inside doubled), lines end in CR LF, Windows-1252. A text field
// that a spreadsheet would take for a formula gets a leading "'" first (SpreadsheetSafeText).
std::string StatisticsFieldText(std::string_view field);
std::vector<std::string> StatisticsFileLines(const StatisticsTable& table);
// Replaces the file whole or leaves it as it was; *lossy tells that a character could not be stored.
Status WriteStatisticsFile(const std::filesystem::path& path, const StatisticsTable& table, bool* lossy = nullptr);
// The same table as a workbook, figures as numeric cells, texts as text cells. *cut tells that texts,
// rows or columns beyond the sheet's limits were cut off.
Status WriteStatisticsWorkbook(const std::filesystem::path& path, const StatisticsTable& table,
                               bool* cut = nullptr);

// Name order with numbers compared by value: "subject2" before "subject10".
int CompareNatural(std::string_view a, std::string_view b);
// The registrations of a folder: its ".diet" files, whatever the letter case of the extension, in
// natural name order.
std::vector<std::filesystem::path> ListRegistrations(const std::filesystem::path& folder);

// Number texts of the statistics file.
std::string StatisticsValueText(float value, int decimals);  // decimal comma; a missing value is 0
std::string EnergyShareText(float share);                    // one decimal, decimal comma
std::string SourceAmountText(double amount, int decimals);   // 8 wide, decimal point

enum class StatisticsOutcome {
    Done,
    Stopped,    // a file could not be read and the user chose not to go on
    Cancelled,  // the progress was cancelled
};

struct StatisticsCallbacks {
    // A file could not be read (wholly): true goes on with what was read of it.
    std::function<bool(const std::filesystem::path& file)> goOnAfterFailure;
    // Called before the first file and after each one; false cancels the run.
    std::function<bool(std::size_t done, std::size_t total)> progress;
};

struct StatisticsResult {
    StatisticsOutcome outcome = StatisticsOutcome::Done;
    StatisticsTable table;
    std::size_t files = 0;              // registrations taken in
    std::vector<std::string> warnings;  // foods no table holds, by file
};

// Reads each file with its day names into a calculation of its own, totals it and collects the
// lines of the chosen kind. Nothing of the program's own calculation is used or changed. The files
// are read and totalled on several threads when the lookup answers from memory; the lines, the
// questions and the progress come in the order of the files, on the calling thread.
StatisticsResult CollectStatistics(const std::vector<std::filesystem::path>& files, FoodLookup& foods,
                                   const StatisticsOptions& options, const StatisticsCallbacks& callbacks = {});

}  // namespace velmora
