/*
 * Holds the diet registration sheet in memory and moves it to and from ";"-separated statistics
 * files. Each RegistrationRow stores its cells packed into one string with NUL separators,
 * trailing separators dropped. RegistrationSheet numbers rows from 1 and trims trailing empty rows
 * after edits. ReadRegistrationFile checks the heading, maps file columns to sheet columns
 * (nutrients by label) and builds a new sheet that replaces the caller's only on success;
 * RegistrationFileBytes writes the sheet back in Windows-1252. SummarizeRegistrationSheet walks
 * the rows in order to produce meal and day sums and per-person averages, which the summary export
 * formats.
 */
#include "statistics/registration.h"

#include <charconv>
#include <cmath>
#include <deque>
#include <fstream>
#include <limits>
#include <unordered_map>

#include "base/numbers.h"
#include "base/safetext.h"
#include "base/text.h"
#include "platform/textfile.h"
#include "statistics/statistics.h"

namespace velmora {
namespace {

// NUL separates packed cells. Text set through SetCell or FillRegistrationFood has NUL, CR and LF
// replaced by blanks, so it cannot split a cell.
constexpr char kSeparator = '\0';
// Columns 1 to 7 of both the sheet and the file must carry these headings in this order.
constexpr int kFixedHeadings = 7;
constexpr const char* kFixedHeading[kFixedHeadings] = {"ID",   "Dagnr",     "Dag Id", "Måltid",
                                                       "Gram", "Livsmedel", "Livskod"};
// Headings of the ten columns from regcol::unit on: the main unit and its weight, then four extra
// units, each followed by its weight.
constexpr const char* kUnitHeading[10] = {"Enhet", "gram",   "Enhet1", "gram1",  "Enhet2",
                                          "gram2", "Enhet3", "gram3",  "Enhet4", "gram4"};
// Index 0 of a summary row is unused, so 74 text columns are written.
constexpr int kSummaryColumns = 75;

std::string_view DropBlanks(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// Digits with at most one decimal point or comma, an optional sign and leading blanks: a figure as
// the program writes it. Unit texts like "3 st" are no figures.
bool IsPlainNumber(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    // After leading blanks and one optional sign, only digits and a single '.' or ',' are allowed,
    // so a trailing blank makes the text no plain number.
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    bool digit = false;
    bool point = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if ((c == '.' || c == ',') && !point) {
            point = true;
        } else {
            return false;
        }
    }
    // A lone sign or point has no digit and is rejected.
    return digit;
}

// ParseDecimal, without its allocation for the figures that make up nearly every cell.
float CellValue(std::string_view text)
{
    if (text.empty()) return 0.0f;
    // Other texts, and figures over 40 characters, go to ParseDecimal; the length limit keeps the
    // copy inside the 48-byte buffer.
    if (!IsPlainNumber(text) || text.size() > 40) return ParseDecimal(text);
    char buffer[48];
    std::size_t n = 0;
    for (char c : text) {
        // Blanks and a leading plus are dropped and a comma becomes a point, so " +1,5" is parsed
        // as "1.5".
        if (c == ' ') continue;
        if (c == '+' && n == 0) continue;
        buffer[n++] = c == ',' ? '.' : c;
    }
    float value = 0.0f;
    const auto [end, error] = std::from_chars(buffer, buffer + n, value);
    // If from_chars fails or stops before the end, for instance on a value out of float range,
    // ParseDecimal decides instead.
    if (error != std::errc() || end != buffer + n) return ParseDecimal(text);
    return value;
}

std::string NutrientValueText(float value)
{
    // Negative values give an empty cell.
    return value < 0.0f ? std::string() : FloatText(value);
}

std::string WeightText(float weight, const std::string& unit)
{
    // A zero weight is written as text only when a unit name is present.
    return weight == 0.0f && unit.empty() ? std::string() : FloatText(weight);
}

std::string PadRight(std::string text, std::size_t width)
{
    // Padding counts characters through CharacterCount rather than bytes.
    const std::size_t count = CharacterCount(text);
    if (count < width) text.append(width - count, ' ');
    return text;
}

// The fields of one ";" line: quoted fields (a quote inside doubled) as the statistics file writes
// them; anything else up to the next ";".
class FieldSplitter {
public:
    // The returned views point either into line or into m_unquoted, so they are valid only while
    // line lives and until the next Split. A deque keeps earlier unquoted strings in place as new
    // ones are appended.
    const std::vector<std::string_view>& Split(std::string_view line)
    {
        // Clearing both members ends the views handed out by the previous call.
        m_fields.clear();
        m_unquoted.clear();
        std::size_t i = 0;
        while (true) {
            if (i < line.size() && line[i] == '"') {
                std::string& text = m_unquoted.emplace_back();
                ++i;
                while (i < line.size()) {
                    if (line[i] == '"') {
                        // Inside quotes a doubled quote stands for one literal quote: "a""b"
                        // yields a"b.
                        if (i + 1 < line.size() && line[i + 1] == '"') {
                            text += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    text += line[i++];
                }
                // Anything between the closing quote and the separator belongs to the field.
                const std::size_t end = std::min(line.find(';', i), line.size());
                text.append(line.substr(i, end - i));
                m_fields.push_back(SpreadsheetUnguardedText(text));
                i = end;
            } else {
                const std::size_t end = std::min(line.find(';', i), line.size());
                m_fields.push_back(SpreadsheetUnguardedText(line.substr(i, end - i)));
                i = end;
            }
            // An empty line yields exactly one empty field.
            if (i >= line.size()) break;
            ++i; // the separator; a line ending in ";" has an empty last field
        }
        return m_fields;
    }

private:
    std::vector<std::string_view> m_fields;
    std::deque<std::string> m_unquoted;
};

std::string LineError(int line, const std::string& text)
{
    // The line number is the 1-based number in the file, counted after blank lines too.
    return "Rad " + std::to_string(line) + ": " + text;
}

std::string ColumnName(int column)
{
    // Field c of a file line is its (c+1)th field counted from 1, since field 0 holds the row
    // number.
    return "kolumn " + std::to_string(column + 1);
}

} // namespace

// Number columns are the gram column, every amount and per-100-g column, and the odd offsets after
// regcol::unit (unit+1, unit+3 and so on), which hold the unit weights.
bool IsRegistrationNumberColumn(int column)
{
    if (column == regcol::grams) return true;
    if (column >= regcol::firstAmount && column < regcol::firstPer100 + kRegistrationMaxNutrients)
        return true;
    return column > regcol::unit && column < kRegistrationColumns && (column - regcol::unit) % 2 == 1;
}

// ---- RegistrationRow ----

std::string_view RegistrationRow::Cell(int column) const
{
    // Columns count from 1: cell c is the text after the (c-1)th NUL. Columns past the last stored
    // separator read empty, because trailing separators were dropped.
    if (column < 1 || column >= kRegistrationColumns) return {};
    std::size_t start = 0;
    for (int c = 1; c < column; ++c) {
        const std::size_t next = m_text.find(kSeparator, start);
        if (next == std::string::npos) return {};
        start = next + 1;
    }
    const std::size_t end = std::min(m_text.find(kSeparator, start), m_text.size());
    return std::string_view(m_text).substr(start, end - start);
}

void RegistrationRow::Cells(std::array<std::string_view, kRegistrationColumns>& cells) const
{
    cells.fill({});
    const std::string_view text = m_text;
    std::size_t start = 0;
    // The loop stops at the last cell actually stored; the fill leaves every later cell empty.
    for (int c = 1; c < kRegistrationColumns && start <= text.size(); ++c) {
        const std::size_t end = std::min(text.find(kSeparator, start), text.size());
        cells[static_cast<std::size_t>(c)] = text.substr(start, end - start);
        if (end == text.size()) break;
        start = end + 1;
    }
}

void RegistrationRow::SetCell(int column, std::string_view text)
{
    if (column < 1 || column >= kRegistrationColumns) return;
    // These views point into m_text, which stays alive until the packed text is complete and the
    // row is replaced.
    std::array<std::string_view, kRegistrationColumns> cells;
    Cells(cells);
    std::string clean(text);
    for (char& c : clean) {
        if (c == '\0' || c == '\r' || c == '\n') c = ' ';
    }
    cells[static_cast<std::size_t>(column)] = clean;
    std::string packed;
    packed.reserve(m_text.size() + clean.size() + kRegistrationColumns);
    for (int c = 1; c < kRegistrationColumns; ++c) {
        if (c > 1) packed += kSeparator;
        packed.append(cells[static_cast<std::size_t>(c)]);
    }
    *this = FromPacked(std::move(packed));
}

RegistrationRow RegistrationRow::FromPacked(std::string packed)
{
    // Dropping trailing separators keeps the packed text only as long as its last non-empty cell,
    // so a row of empty cells packs to an empty string.
    while (!packed.empty() && packed.back() == kSeparator)
        packed.pop_back();
    RegistrationRow row;
    row.m_text = std::move(packed);
    // Each row gives back spare capacity, as a sheet may hold many rows.
    row.m_text.shrink_to_fit();
    return row;
}

// ---- RegistrationSheet ----

const RegistrationRow& RegistrationSheet::Row(int row) const
{
    // Rows out of range, including row 0, read as this shared empty row.
    static const RegistrationRow empty;
    if (row < 1 || row > UsedRows()) return empty;
    return m_rows[static_cast<std::size_t>(row - 1)];
}

std::string_view RegistrationSheet::Cell(int row, int column) const
{
    return Row(row).Cell(column);
}

void RegistrationSheet::SetCell(int row, int column, std::string_view text)
{
    if (row < 1 || column < 1 || column >= kRegistrationColumns) return;
    if (row > UsedRows()) {
        // Writing empty text beyond the used rows creates no rows.
        if (text.empty()) return;
        // The rows between the old end and the target row are created empty.
        m_rows.resize(static_cast<std::size_t>(row));
    }
    m_rows[static_cast<std::size_t>(row - 1)].SetCell(column, text);
    // Emptying the last row can shrink the sheet by several rows, since TrimEnd removes every
    // empty row at the end.
    TrimEnd();
}

void RegistrationSheet::SetRow(int row, RegistrationRow content)
{
    if (row < 1) return;
    if (row > UsedRows()) {
        if (content.IsEmpty()) return;
        m_rows.resize(static_cast<std::size_t>(row));
    }
    m_rows[static_cast<std::size_t>(row - 1)] = std::move(content);
    TrimEnd();
}

int RegistrationSheet::FirstFreeRow() const
{
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        // The first row without a food name counts as free, even inside the used range; if none,
        // the row after the last one.
        if (m_rows[i].Cell(regcol::name).empty()) return static_cast<int>(i) + 1;
    }
    return UsedRows() + 1;
}

void RegistrationSheet::InsertRow(int row)
{
    // Inserting works only within the used rows; the new empty row pushes the given row and all
    // below it down by one.
    if (row < 1 || row > UsedRows()) return;
    m_rows.insert(m_rows.begin() + (row - 1), RegistrationRow());
}

void RegistrationSheet::DeleteRow(int row)
{
    if (row < 1 || row > UsedRows()) return;
    m_rows.erase(m_rows.begin() + (row - 1));
    TrimEnd();
}

void RegistrationSheet::Clear()
{
    m_rows.clear();
}

// No TrimEnd here, so the reader can append empty rows that a later row follows.
void RegistrationSheet::AppendRow(RegistrationRow row)
{
    m_rows.push_back(std::move(row));
}

int RegistrationSheet::NamedRows() const
{
    int count = 0;
    for (const RegistrationRow& row : m_rows)
        count += row.Cell(regcol::name).empty() ? 0 : 1;
    return count;
}

void RegistrationSheet::TrimEnd()
{
    while (!m_rows.empty() && m_rows.back().IsEmpty())
        m_rows.pop_back();
}

std::vector<std::string> RegistrationSheet::Heading(const NutrientText& text) const
{
    // Index 0 stays empty; the file writes it as the first field, above the row numbers.
    std::vector<std::string> heading(kRegistrationColumns);
    for (int c = 0; c < kFixedHeadings; ++c)
        heading[static_cast<std::size_t>(c + 1)] = kFixedHeading[c];
    // At most kRegistrationMaxNutrients nutrients get headings, each twice: over its amount column
    // and over its per-100-g column.
    for (std::size_t i = 0; i < nutrients.size() && i < static_cast<std::size_t>(kRegistrationMaxNutrients);
         ++i) {
        heading[static_cast<std::size_t>(AmountColumn(i))] = text[nutrients[i]].label;
        heading[static_cast<std::size_t>(Per100Column(i))] = text[nutrients[i]].label;
    }
    for (int k = 0; k < 10; ++k)
        heading[static_cast<std::size_t>(regcol::unit + k)] = kUnitHeading[k];
    return heading;
}

std::vector<int> RegistrationSlots(const NutrientSelection& selection)
{
    std::vector<int> slots;
    for (int s = kFirstNutrientSlot; s <= kLastNutrientSlot; ++s) {
        // Slots are taken in slot order and capped at kRegistrationMaxNutrients; any further
        // selected slots are dropped.
        if (selection.IsSelected(s) && slots.size() < static_cast<std::size_t>(kRegistrationMaxNutrients))
            slots.push_back(s);
    }
    return slots;
}

void FillRegistrationFood(RegistrationSheet& sheet, int row, const FoodRecord& food, std::string_view code)
{
    // Works on a copy: the columns up to regcol::meal are kept and every other column is rebuilt
    // from the food.
    RegistrationRow content = sheet.Row(row);
    std::array<std::string_view, kRegistrationColumns> old;
    content.Cells(old);
    std::array<std::string, kRegistrationColumns> cells;
    for (int c = 1; c <= regcol::meal; ++c)
        cells[static_cast<std::size_t>(c)] = old[static_cast<std::size_t>(c)];
    // With 100 grams the amount and per-100-g columns start out equal.
    cells[regcol::grams] = "100";
    cells[regcol::name] = food.name;
    cells[regcol::code] = code;
    for (std::size_t i = 0; i < sheet.nutrients.size(); ++i) {
        const std::string value =
            NutrientValueText(food.nutrients[static_cast<std::size_t>(SlotIndex(sheet.nutrients[i]))]);
        cells[static_cast<std::size_t>(sheet.AmountColumn(i))] = value;
        cells[static_cast<std::size_t>(sheet.Per100Column(i))] = value;
    }
    cells[regcol::unit] = food.unit;
    cells[regcol::unit + 1] = WeightText(food.unitWeight, food.unit);
    // Extra unit k fills two columns: its name at unit+2+2k and its weight at unit+3+2k.
    for (std::size_t k = 0; k < food.extraUnits.size(); ++k) {
        const ExtraUnit& extra = food.extraUnits[k];
        cells[regcol::unit + 2 + 2 * k] = extra.name;
        cells[regcol::unit + 3 + 2 * k] = WeightText(extra.weight, extra.name);
    }
    std::string packed;
    for (int c = 1; c < kRegistrationColumns; ++c) {
        if (c > 1) packed += kSeparator;
        // Line breaks and NUL become blanks, so no cell can break the packing.
        for (char ch : cells[static_cast<std::size_t>(c)])
            packed += (ch == '\0' || ch == '\r' || ch == '\n') ? ' ' : ch;
    }
    sheet.SetRow(row, RegistrationRow::FromPacked(std::move(packed)));
}

void RecomputeRegistrationAmounts(RegistrationSheet& sheet, int row, const NutrientText& text)
{
    RegistrationRow content = sheet.Row(row);
    // An empty or unreadable gram cell gives 0, which makes every amount 0.
    const float grams = CellValue(content.Cell(regcol::grams));
    for (std::size_t i = 0; i < sheet.nutrients.size(); ++i) {
        const float per100 = CellValue(content.Cell(sheet.Per100Column(i)));
        // For example, 150 g and 12.4 per 100 g give 18.6, which is then formatted with the
        // nutrient's decimal count.
        const float amount = grams * per100 / 100.0f;
        content.SetCell(sheet.AmountColumn(i), FormatFixed(amount, 0, text[sheet.nutrients[i]].decimals));
    }
    // The whole row is written back in one step, after all its amounts are set.
    sheet.SetRow(row, std::move(content));
}

void ClearRegistrationFood(RegistrationSheet& sheet, int row)
{
    RegistrationRow content = sheet.Row(row);
    for (std::size_t i = 0; i < sheet.nutrients.size(); ++i) {
        content.SetCell(sheet.AmountColumn(i), "");
        content.SetCell(sheet.Per100Column(i), "");
    }
    // Every column from regcol::unit to the end is cleared; the cells before the amount columns
    // stay.
    for (int c = regcol::unit; c < kRegistrationColumns; ++c)
        content.SetCell(c, "");
    sheet.SetRow(row, std::move(content));
}

std::vector<std::string> RegistrationWeights(const RegistrationSheet& sheet, int row)
{
    std::vector<std::string> lines;
    lines.emplace_back(sheet.Cell(row, regcol::name));
    // Only the four extra units are listed; the main unit is skipped because k starts at 1.
    for (int k = 1; k <= 4; ++k) {
        const std::string unit(sheet.Cell(row, regcol::unit + 2 * k));
        if (unit.empty()) continue;
        const std::string weight(sheet.Cell(row, regcol::unit + 1 + 2 * k));
        lines.push_back(PadRight(weight, 3) + " g/" + unit);
        if (unit == "dl") {
            const double w = ParseDecimal(weight);
            // For the unit "dl", spoon weights are the gram weight divided by 6.6 and by 20,
            // rounded: 132 g/dl gives 20 g/msk and 7 g/tsk.
            lines.push_back(PadRight(std::to_string(std::lround(w / 6.6)), 3) + " g/msk");
            lines.push_back(PadRight(std::to_string(std::lround(w / 20.0)), 3) + " g/tsk");
        }
    }
    return lines;
}

// ---- the file ----

Status ReadRegistrationFile(const std::filesystem::path& path, const NutrientText& text,
                            RegistrationRead mode, RegistrationSheet& sheet)
{
    // Binary mode reads the bytes unchanged, so the encoding check and line splitting below see
    // them as stored.
    std::ifstream in(path, std::ios::binary);
    if (!in) return Status::Error("Kan ej läsa filen " + path.string());
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return Status::Error("Kan ej läsa filen " + path.string());
    // The bytes must pass IsWindows1252Text before any line is split.
    if (!IsWindows1252Text(bytes)) return Status::Error("Filen " + path.string() + " är ingen textfil.");
    std::vector<std::string> lines;
    TextReadOptions options;
    // No limit is set on line length, as rows with many nutrient columns can be long.
    options.maxLineBytes = std::numeric_limits<std::size_t>::max();
    SplitTextLines(bytes, lines, options);
    // The raw bytes are freed once the lines hold their copy.
    bytes.clear();
    bytes.shrink_to_fit();

    std::size_t first = 0;
    // Leading empty lines are skipped. The first non-empty line is the heading, and headingLine is
    // its 1-based number for messages.
    while (first < lines.size() && lines[first].empty())
        ++first;
    if (first == lines.size()) return Status::Error("Filen är tom: rubrikraden saknas.", 1);
    const int headingLine = static_cast<int>(first) + 1;

    FieldSplitter splitter;
    const std::vector<std::string_view>& headingFieldsRead = splitter.Split(lines[first]);
    const std::vector<std::string> heading(headingFieldsRead.begin(), headingFieldsRead.end());
    const int headingFields = static_cast<int>(heading.size());
    // At least regcol::code+1 fields are required: the row-number field plus the fixed columns up
    // to the code.
    if (headingFields < regcol::code + 1) {
        return Status::Error(LineError(headingLine, "rubrikraden har " + std::to_string(headingFields) +
                                                        " fält; en kostregistrering har minst 8."),
                             headingLine);
    }
    for (int c = 1; c <= kFixedHeadings; ++c) {
        const std::string_view label = DropBlanks(heading[static_cast<std::size_t>(c)]);
        if (!EqualsIgnoreCase(label, kFixedHeading[c - 1])) {
            return Status::Error(LineError(headingLine, ColumnName(c) + " har rubriken \"" +
                                                            std::string(label) + "\" och inte \"" +
                                                            kFixedHeading[c - 1] +
                                                            "\": filen är ingen kostregistrering."),
                                 headingLine);
        }
    }

    // Where each column of the file goes in the sheet: the same column, or none (-1) when its
    // heading is empty; the nutrient columns follow their labels.
    const int columns = mode == RegistrationRead::Full ? headingFields : regcol::code + 1;
    // Any mode other than Full maps only the columns up to regcol::code, and all of them to
    // themselves.
    std::vector<int> target(static_cast<std::size_t>(columns), -1);
    for (int c = 1; c <= regcol::code; ++c)
        target[static_cast<std::size_t>(c)] = c;
    std::vector<int> slots;
    if (mode == RegistrationRead::Full) {
        std::unordered_map<std::string, int> slotOfLabel;
        for (int s = kFirstNutrientSlot; s <= kLastNutrientSlot; ++s) {
            // Labels are matched upper-cased and without outer blanks. When two slots share a
            // label, emplace keeps the first, which is the lower slot.
            const std::string label = UpperCase(DropBlanks(text[s].label));
            if (!label.empty()) slotOfLabel.emplace(label, s);
        }
        struct NutrientColumn {
            int column;
            int slot;
            bool per100;
        };
        std::vector<NutrientColumn> nutrientColumns;
        // seen[0] tracks amount columns and seen[1] per-100-g columns, so each label may appear
        // once in each block.
        std::array<bool, kLastNutrientSlot + 1> seen[2]{};
        for (int c = regcol::firstAmount; c < headingFields; ++c) {
            const std::string_view label = DropBlanks(heading[static_cast<std::size_t>(c)]);
            if (label.empty()) continue;
            // A field in the unit block must carry the unit heading of its position.
            if (c >= regcol::unit && c < kRegistrationColumns) {
                if (!EqualsIgnoreCase(label, kUnitHeading[c - regcol::unit])) {
                    return Status::Error(LineError(headingLine, ColumnName(c) + " har rubriken \"" +
                                                                    std::string(label) + "\" och inte \"" +
                                                                    kUnitHeading[c - regcol::unit] + "\"."),
                                         headingLine);
                }
                target[static_cast<std::size_t>(c)] = c;
                continue;
            }
            const bool per100 = c >= regcol::firstPer100;
            // A labelled field past the per-100-g block finds no slot and is reported as unknown.
            auto found = c < regcol::firstPer100 + kRegistrationMaxNutrients
                             ? slotOfLabel.find(UpperCase(label))
                             : slotOfLabel.end();
            if (found == slotOfLabel.end()) {
                return Status::Error(LineError(headingLine, "okänd rubrik \"" + std::string(label) + "\" i " +
                                                                ColumnName(c) +
                                                                ": inget näringsämne i programmet har den."),
                                     headingLine);
            }
            bool& already = seen[per100 ? 1 : 0][static_cast<std::size_t>(found->second)];
            if (already) {
                return Status::Error(
                    LineError(headingLine, "rubriken \"" + std::string(label) + "\" står två gånger."),
                    headingLine);
            }
            already = true;
            nutrientColumns.push_back({c, found->second, per100});
        }
        // The sheet's nutrients: those of the amount columns in their order, then any that only the
        // per-100-g columns have.
        for (const NutrientColumn& column : nutrientColumns) {
            if (!column.per100) slots.push_back(column.slot);
        }
        for (const NutrientColumn& column : nutrientColumns) {
            if (column.per100 && std::find(slots.begin(), slots.end(), column.slot) == slots.end())
                slots.push_back(column.slot);
        }
        // A nutrient found only in per-100-g columns can push the count over the limit, so the
        // check comes after both passes.
        if (slots.size() > static_cast<std::size_t>(kRegistrationMaxNutrients)) {
            return Status::Error(LineError(headingLine, "fler än " +
                                                            std::to_string(kRegistrationMaxNutrients) +
                                                            " näringsämnen får inte plats."),
                                 headingLine);
        }
        for (const NutrientColumn& column : nutrientColumns) {
            // rank is the nutrient's index in slots. If the file orders its per-100-g columns
            // differently from its amount columns, each nutrient's two cells still land at the
            // same index.
            const auto rank =
                static_cast<int>(std::find(slots.begin(), slots.end(), column.slot) - slots.begin());
            target[static_cast<std::size_t>(column.column)] =
                (column.per100 ? regcol::firstPer100 : regcol::firstAmount) + rank;
        }
    }

    RegistrationSheet read;
    read.nutrients = std::move(slots);
    std::array<std::string_view, kRegistrationColumns> cells;
    std::array<std::string, kRegistrationColumns> converted;
    std::string packed;
    int pendingEmpty = 0; // empty rows are kept only where a row follows them
    for (std::size_t k = first + 1; k < lines.size(); ++k) {
        const std::string& line = lines[k];
        // Empty lines are dropped entirely and never become empty rows.
        if (line.empty()) continue;
        const int lineNumber = static_cast<int>(k) + 1;
        const std::vector<std::string_view>& fields = splitter.Split(line);
        const int count = static_cast<int>(fields.size());
        // Each line needs at least as many fields as the heading; extra fields are accepted only
        // when empty, such as those from a trailing ";;".
        if (count < headingFields) {
            return Status::Error(LineError(lineNumber, std::to_string(count) +
                                                           " fält, färre än rubrikradens " +
                                                           std::to_string(headingFields) + "."),
                                 lineNumber);
        }
        for (int c = headingFields; c < count; ++c) {
            if (!fields[static_cast<std::size_t>(c)].empty()) {
                return Status::Error(LineError(lineNumber, "fler fält än rubrikradens " +
                                                               std::to_string(headingFields) +
                                                               " (ett semikolon i en cell?)."),
                                     lineNumber);
            }
        }
        cells.fill({});
        // The loop starts at 1, so field 0, the row number in the file, is never read; the sheet
        // numbers its rows itself.
        for (int c = 1; c < columns; ++c) {
            const std::string_view field = fields[static_cast<std::size_t>(c)];
            const int to = target[static_cast<std::size_t>(c)];
            if (to < 0) {
                // In Full mode, a value under an empty heading means the columns are shifted and
                // fails the whole read.
                if (!field.empty() && mode == RegistrationRead::Full) {
                    return Status::Error(
                        LineError(lineNumber, "ett värde i " + ColumnName(c) +
                                                  ", som saknar rubrik: kolumnerna är förskjutna."),
                        lineNumber);
                }
                continue;
            }
            std::string_view cell = field;
            // In a number column, a plain figure with one comma and no point gets a point instead,
            // so "2,5" is stored as "2.5". converted keeps the new text per column, so the view
            // stays valid until the row is packed.
            if (IsRegistrationNumberColumn(to) && cell.find(',') != std::string_view::npos &&
                cell.find('.') == std::string_view::npos && IsPlainNumber(cell)) {
                std::string& number = converted[static_cast<std::size_t>(to)];
                number.assign(cell);
                number[number.find(',')] = '.';
                cell = number;
            }
            cells[static_cast<std::size_t>(to)] = cell;
        }
        packed.clear();
        for (int c = 1; c < kRegistrationColumns; ++c) {
            if (c > 1) packed += kSeparator;
            packed.append(cells[static_cast<std::size_t>(c)]);
        }
        // FromPacked drops trailing separators, so a line whose mapped cells are all empty makes
        // an empty row.
        RegistrationRow row = RegistrationRow::FromPacked(packed);
        if (row.IsEmpty()) {
            ++pendingEmpty;
            continue;
        }
        // Empty rows are kept only where a later non-empty row follows them; those at the end of
        // the file are dropped.
        for (; pendingEmpty > 0; --pendingEmpty)
            read.AppendRow(RegistrationRow());
        read.AppendRow(std::move(row));
    }
    // The caller's sheet changes only here, after the whole file has passed every check.
    sheet = std::move(read);
    return Status::Ok();
}

std::string RegistrationFileBytes(const RegistrationSheet& sheet, const NutrientText& text, bool* lossy,
                                  int* rows)
{
    std::string out;
    // Space is reserved for about 512 bytes per row plus the heading.
    out.reserve(static_cast<std::size_t>(sheet.UsedRows() + 1) * 512);
    const std::vector<std::string> heading = sheet.Heading(text);
    for (const std::string& cell : heading) {
        out += StatisticsFieldText(cell);
        out += ';';
    }
    // The extra ';' gives each line one more empty field; rows end the same way, so the field
    // counts of heading and rows match.
    out += ";\r\n";
    int written = 0;
    std::array<std::string_view, kRegistrationColumns> cells;
    for (int r = 1; r <= sheet.UsedRows(); ++r) {
        const RegistrationRow& row = sheet.Row(r);
        row.Cells(cells);
        // Rows without a food name are left out, but r still counts them, so the row numbers in
        // the file can have gaps.
        if (cells[regcol::name].empty()) continue;
        out += std::to_string(r);
        out += ';';
        for (int c = 1; c < kRegistrationColumns; ++c) {
            const std::string_view cell = cells[static_cast<std::size_t>(c)];
            if (cell.empty()) {
            } else if (IsRegistrationNumberColumn(c) && IsPlainNumber(cell)) {
                // Plain figures in number columns go through FormatDecimal; every other non-empty
                // cell goes through StatisticsFieldText.
                out += FormatDecimal(cell);
            } else {
                out += StatisticsFieldText(cell);
            }
            out += ';';
        }
        out += ";\r\n";
        ++written;
    }
    // rows may be null; it counts only the rows actually written. lossy is passed on to
    // EncodeWindows1252 as given.
    if (rows) *rows = written;
    return EncodeWindows1252(out, lossy);
}

Status WriteRegistrationFile(const std::filesystem::path& path, const RegistrationSheet& sheet,
                             const NutrientText& text, bool* lossy, int* rows)
{
    return SaveFileAtomic(path, RegistrationFileBytes(sheet, text, lossy, rows));
}

// ---- the summary ----

RegistrationSummary SummarizeRegistrationSheet(const RegistrationSheet& sheet,
                                               const NutrientSelection& selection)
{
    RegistrationSummary summary;
    std::vector<int> columns;
    for (std::size_t i = 0; i < sheet.nutrients.size(); ++i) {
        // Only nutrients that are both in the sheet and in the selection are summed, in sheet
        // order.
        if (!selection.IsSelected(sheet.nutrients[i])) continue;
        summary.nutrients.push_back(sheet.nutrients[i]);
        columns.push_back(sheet.AmountColumn(i));
    }
    // A sheet whose first row has no id gives no summary rows.
    if (sheet.Cell(1, regcol::id).empty()) return summary;

    const std::size_t n = columns.size();
    std::string currentId(sheet.Cell(1, regcol::id));
    std::string currentDay(sheet.Cell(1, regcol::day));
    std::string currentMeal(sheet.Cell(1, regcol::meal));
    // values holds the current row's figures; each group's sums either restart from them or add
    // them.
    std::vector<float> mealSums(n), daySums(n), personSums(n), values(n);
    int mealRows = 0, dayRows = 0, personRows = 0, dayCount = 0;
    auto emit = [&](SummaryKind kind, std::string id, std::string day, std::string meal, int rows, int days,
                    std::vector<float> sums) {
        summary.rows.push_back(
            {kind, std::move(id), std::move(day), std::move(meal), rows, days, std::move(sums)});
    };
    auto add = [](std::vector<float>& sums, const std::vector<float>& v) {
        for (std::size_t j = 0; j < sums.size(); ++j)
            sums[j] += v[j];
    };
    std::array<std::string_view, kRegistrationColumns> cells;
    // One row past the last one in use reads empty and closes the open groups.
    for (int r = 1; r <= sheet.UsedRows() + 1; ++r) {
        sheet.Row(r).Cells(cells);
        std::string_view id = cells[regcol::id];
        const std::string_view day = cells[regcol::day];
        const std::string_view meal = cells[regcol::meal];
        for (std::size_t j = 0; j < n; ++j)
            values[j] = CellValue(cells[static_cast<std::size_t>(columns[j])]);

        // The checks run in order meal, day, person, all against the old currentId, so a new
        // person closes its meal and day first. The first row equals the start values, so it emits
        // nothing.
        if (meal != currentMeal || id != currentId || day != currentDay) {
            emit(SummaryKind::MealSum, currentId, currentDay, currentMeal, mealRows, 0, mealSums);
            currentMeal = meal;
            mealSums = values;
            mealRows = 1;
        } else {
            add(mealSums, values);
            ++mealRows;
        }
        // A day closes when the id or the day changes; dayCount counts the days closed for the
        // current person.
        if (id != currentId || day != currentDay) {
            emit(SummaryKind::DaySum, currentId, currentDay, "", dayRows, 0, daySums);
            ++dayCount;
            currentDay = day;
            daySums = values;
            dayRows = 1;
        } else {
            add(daySums, values);
            ++dayRows;
        }
        // An empty id, including on the row past the end, becomes "slut" and closes the person.
        // The loop then stops, so rows after an empty-id row are not summed.
        if (id.empty()) id = "slut";
        if (id != currentId) {
            std::vector<float> average = personSums;
            for (float& v : average)
                v /= static_cast<float>(dayCount);
            emit(SummaryKind::Average, currentId, "", "", personRows, dayCount, std::move(average));
            currentId = id;
            dayCount = 0;
            if (id == "slut") break;
            personSums = values;
            personRows = 1;
        } else {
            add(personSums, values);
            ++personRows;
        }
    }
    return summary;
}

// Lays out a summary row in the sheet's column positions: id in column 1, the day or "Medelvärde"
// in column 2, the meal or "Dagsumma" in column 4, and the values from column 8 on, formatted with
// FormatFixed.
std::array<std::string, 75> SummaryRowTexts(const SummaryRow& row)
{
    std::array<std::string, kSummaryColumns> texts;
    texts[1] = row.id;
    switch (row.kind) {
    case SummaryKind::MealSum:
        texts[2] = row.day;
        texts[4] = row.meal;
        break;
    case SummaryKind::DaySum:
        texts[2] = row.day;
        texts[4] = "Dagsumma";
        break;
    case SummaryKind::Average:
        texts[2] = "Medelvärde";
        break;
    }
    for (std::size_t j = 0; j < row.values.size() && 8 + j < texts.size(); ++j)
        texts[8 + j] = FormatFixed(row.values[j], 0, 2);
    return texts;
}

// Uses the same layout as SummaryRowTexts: seven fixed headings in columns 1 to 7 and nutrient
// labels from column 8 on.
std::array<std::string, 75> SummaryHeading(const RegistrationSummary& summary, const NutrientText& text)
{
    std::array<std::string, kSummaryColumns> heading;
    const char* fixed[] = {"Id", "Dagnr", "Dag Id", "Måltid", "Gram", "Livsmedel", "Livskod"};
    for (std::size_t c = 0; c < 7; ++c)
        heading[c + 1] = fixed[c];
    for (std::size_t j = 0; j < summary.nutrients.size() && 8 + j < heading.size(); ++j)
        heading[8 + j] = text[summary.nutrients[j]].label;
    return heading;
}

std::string SummaryExportBytes(const RegistrationSummary& summary, bool* lossy)
{
    std::string out;
    for (const SummaryRow& row : summary.rows) {
        const std::array<std::string, kSummaryColumns> texts = SummaryRowTexts(row);
        for (std::size_t c = 1; c < texts.size(); ++c) {
            // Columns from 8 on hold figures and go through FormatDecimal, while the first seven
            // go through StatisticsFieldText; only the rows are written, without the heading.
            out += c >= 8 ? FormatDecimal(texts[c]) : StatisticsFieldText(texts[c]);
            out += ';';
        }
        out += ";\r\n";
    }
    return EncodeWindows1252(out, lossy);
}

Status WriteSummaryExport(const std::filesystem::path& path, const RegistrationSummary& summary, bool* lossy)
{
    return SaveFileAtomic(path, SummaryExportBytes(summary, lossy));
}

bool SameRegistrationFile(const std::filesystem::path& a, const std::filesystem::path& b)
{
    std::error_code error;
    // This test matches two existing paths that name the same file, links included. error is
    // shared, and any failure simply falls through to the comparison below.
    if (std::filesystem::exists(a, error) && std::filesystem::exists(b, error) &&
        std::filesystem::equivalent(a, b, error))
        return true;
    const std::filesystem::path ca =
        std::filesystem::weakly_canonical(std::filesystem::absolute(a, error), error);
    const std::filesystem::path cb =
        std::filesystem::weakly_canonical(std::filesystem::absolute(b, error), error);
    // Otherwise the absolute, weakly canonical paths are compared ignoring case, which also covers
    // files that do not exist yet.
    return EqualsIgnoreCase(ca.string(), cb.string());
}

} // namespace velmora
