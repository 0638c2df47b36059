#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "core/foodtables.h"
#include "core/nutrients.h"

namespace velmora {

// The registration sheet of a diet survey: one row per food eaten by one person on one day in one
// meal. Columns 0..139 as the ".skv" file has them; column 0 is the row number and not stored.
inline constexpr int kRegistrationColumns = 140;
// Rows the sheet always offers; it grows past them as far as the survey needs.
inline constexpr int kRegistrationMinRows = 4999;
// The amount block (columns 8..67) and the per-100-g block (68..127) hold this many nutrients.
inline constexpr int kRegistrationMaxNutrients = 60;

namespace regcol {
inline constexpr int id = 1;
inline constexpr int day = 2;
inline constexpr int dayId = 3;
inline constexpr int meal = 4;
inline constexpr int grams = 5;
inline constexpr int name = 6;
inline constexpr int code = 7;
inline constexpr int firstAmount = 8;
inline constexpr int firstPer100 = 68;
inline constexpr int unit = 130; // 130..139: unit, its grams, then four extra units with theirs
} // namespace regcol

// Columns whose cells are numbers: written with a decimal comma, read back with a point.
bool IsRegistrationNumberColumn(int column);

// One registration row, columns 1..139, packed into one text (cells separated by NUL, trailing
// empty cells dropped): a survey of 50,000 rows stays a few tens of megabytes.
class RegistrationRow {
public:
    std::string_view Cell(int column) const;
    // Line breaks and NUL become blanks: a cell is one line of the file.
    void SetCell(int column, std::string_view text);
    bool IsEmpty() const { return m_text.empty(); }
    // Cells 0..139 at once (column 0 empty), for walks over every cell.
    void Cells(std::array<std::string_view, kRegistrationColumns>& cells) const;
    // Built by the file reader from cells 1..139 in order.
    static RegistrationRow FromPacked(std::string packed);
    bool operator==(const RegistrationRow& other) const = default;

private:
    std::string m_text;
};

class RegistrationSheet {
public:
    // The nutrient of each amount column, in column order: the i-th (0-based) has its amount in
    // column 8 + i and its value per 100 g in column 68 + i.
    std::vector<int> nutrients;

    // Rows count from 1. Rows past the last row in use read as empty.
    int RowCount() const { return std::max(kRegistrationMinRows, UsedRows() + 1); }
    int UsedRows() const { return static_cast<int>(m_rows.size()); }
    std::string_view Cell(int row, int column) const;
    void SetCell(int row, int column, std::string_view text);
    const RegistrationRow& Row(int row) const;
    void SetRow(int row, RegistrationRow content);
    // A row whose food name (column 6) is empty is free.
    int FirstFreeRow() const;
    // An empty row at `row`; those from it move down one place. Nothing is lost.
    void InsertRow(int row);
    // Removes `row`; those below move up one place.
    void DeleteRow(int row);
    void Clear();
    // Appends after the last row in use (the reader fills a sheet this way).
    void AppendRow(RegistrationRow row);
    // Rows whose food name is not empty: what a save writes.
    int NamedRows() const;

    int AmountColumn(std::size_t index) const { return regcol::firstAmount + static_cast<int>(index); }
    int Per100Column(std::size_t index) const { return regcol::firstPer100 + static_cast<int>(index); }
    // The heading texts of columns 0..139 for these nutrient labels.
    std::vector<std::string> Heading(const NutrientText& text) const;

    bool operator==(const RegistrationSheet& other) const = default;

private:
    void TrimEnd();
    std::vector<RegistrationRow> m_rows;
};

// The selected slots in slot order, at most kRegistrationMaxNutrients of them.
std::vector<int> RegistrationSlots(const NutrientSelection& selection);

// Fills a row's food columns (grams "100", name, code, per-100-g and amount values for 100 g,
// units) from a food record; the columns 1..4 are left as they are.
void FillRegistrationFood(RegistrationSheet& sheet, int row, const FoodRecord& food, std::string_view code);
// Columns 8.. of a row from its grams and values per 100 g, with each nutrient's decimals.
void RecomputeRegistrationAmounts(RegistrationSheet& sheet, int row, const NutrientText& text);
// The units and values of a row emptied (its food is not in any table).
void ClearRegistrationFood(RegistrationSheet& sheet, int row);

// The weights list of a row: the food name, then each extra unit's weight ("60  g/dl"), with
// tablespoon and teaspoon weights for a decilitre.
std::vector<std::string> RegistrationWeights(const RegistrationSheet& sheet, int row);

// ---- the ".skv" file ----

enum class RegistrationRead {
    Full,       // every column, the nutrient columns mapped by their heading labels
    FirstEight, // columns 0..7 only (a recompute fills the rest from the food tables)
};

// Reads a registration file into `sheet` (its rows and its nutrient columns). A file that cannot be
// read correctly (a line with fewer fields than the heading row, a heading that is no nutrient,
// columns that do not fit) is refused with a message naming the line and the cause; `sheet` is
// then left as it was.
Status ReadRegistrationFile(const std::filesystem::path& path, const NutrientText& text,
                            RegistrationRead mode, RegistrationSheet& sheet);
// The file's bytes: the heading row and every row whose food name is not empty; `rows` gets the
// number of registration rows written.
std::string RegistrationFileBytes(const RegistrationSheet& sheet, const NutrientText& text,
                                  bool* lossy = nullptr, int* rows = nullptr);
// Writes atomically: a failed write leaves the old file as it was.
Status WriteRegistrationFile(const std::filesystem::path& path, const RegistrationSheet& sheet,
                             const NutrientText& text, bool* lossy = nullptr, int* rows = nullptr);

// ---- the summary ----

enum class SummaryKind { MealSum, DaySum, Average };

struct SummaryRow {
    SummaryKind kind = SummaryKind::MealSum;
    std::string id;
    std::string day;  // empty for an average
    std::string meal; // empty unless a meal
    int rows = 0;     // registration rows of the group
    int days = 0;     // an average's divisor
    std::vector<float> values;
};

struct RegistrationSummary {
    std::vector<int> nutrients; // the value columns' nutrients, in order
    std::vector<SummaryRow> rows;
};

// Meal sums, day sums and each person's average per day over the runs of consecutive rows, from
// row 1 down to the first row whose ID is empty or "slut". The value columns are the sheet's
// nutrients that the selection holds.
RegistrationSummary SummarizeRegistrationSheet(const RegistrationSheet& sheet,
                                               const NutrientSelection& selection);

// The texts of a summary row's columns 1..74 as the summary grid shows them (values with two
// decimals and a point).
std::array<std::string, 75> SummaryRowTexts(const SummaryRow& row);
// The summary's heading texts, columns 0..74.
std::array<std::string, 75> SummaryHeading(const RegistrationSummary& summary, const NutrientText& text);
std::string SummaryExportBytes(const RegistrationSummary& summary, bool* lossy = nullptr);
Status WriteSummaryExport(const std::filesystem::path& path, const RegistrationSummary& summary,
                          bool* lossy = nullptr);

// Whether two names are one file (the same file, or the same path when letter case is ignored).
bool SameRegistrationFile(const std::filesystem::path& a, const std::filesystem::path& b);

} // namespace velmora
