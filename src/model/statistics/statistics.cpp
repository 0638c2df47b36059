/*
 * Builds a statistics table from a list of diet calculation files: one line per food row with meal
 * and day sums, day totals, each file's period average with energy shares, or a list of the foods
 * that supply one nutrient or weight. Each file is read together with its ".dnamn" day names,
 * which are found whatever their letter case, then totalled and handed to a Collector that turns
 * it into lines. For every kind but sources a file's lines need nothing from the other files, so
 * ParallelRun lets worker threads read ahead while the calling thread takes their outcomes
 * strictly in file order. Sources accumulate over the files and are listed richest first in
 * Collector::Finish, or after each file when perFile is set. A table is written as
 * semicolon-separated lines with quoted fields, passed through AppendWindows1252 and ended by
 * CRLF; ListRegistrations returns the ".diet" files in natural order.
 */
#include "statistics/statistics.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "base/numbers.h"
#include "base/safetext.h"
#include "base/text.h"
#include "core/calcfile.h"
#include "core/calcfilereader.h"
#include "core/recalculate.h"
#include "platform/textfile.h"

namespace velmora {
namespace {

// Meals and days whose energy total is not above this get no sum line; the tests are written so
// that a NaN energy also gives none.
constexpr float kEnergyThreshold = 0.1f;
constexpr std::size_t I(int slot) { return static_cast<std::size_t>(SlotIndex(slot)); }

// The cast keeps bytes above 127 in a signed char from reaching isdigit as negative values, which
// would be undefined.
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

std::string WithComma(std::string text)
{
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

// The value a figure shows, read back from its text with a point.
double ShownValue(const std::string& pointText)
{
    std::string_view text = pointText;
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// A cell without a number is a text: AppendFileLine passes it through SpreadsheetSafeText.
StatisticsCell Text(std::string text) { return {std::move(text), std::nullopt}; }

// A row's amount of a nutrient, in the totals' own arithmetic, so that the rows of a meal add up
// to its sum as the totals give it (a missing value stays negative).
float RowAmount(const MealRow& row, int slot) { return 0.01f * row.grams * row.nutrients[I(slot)]; }

// A figure with the decimals of its slot and a decimal comma, rounded as FormatFixed rounds (halves
// away from zero); written by hand because a detail file holds millions of them.
StatisticsCell Value(float value, int decimals)
{
    // Clamped so that kScale is never indexed outside its seven entries.
    decimals = std::clamp(decimals, 0, 6);
    static constexpr double kScale[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    // Negative values (missing ones) and NaN print as zero. Example: 12.345f with 2 decimals is
    // 12.3450002… as a double, scaled 1234.50002…, rounded 1235, shown as "12,35".
    const double scaled = std::round((value >= 0.0f ? static_cast<double>(value) : 0.0) * kScale[decimals]);
    // From 1e15 up (infinity too), the figure goes through FormatFixed, so the cast to unsigned
    // long long below cannot overflow.
    if (!(scaled < 1e15)) {
        const std::string point = FormatFixed(value, 0, decimals);
        return {WithComma(point), ShownValue(point)};
    }
    auto units = static_cast<unsigned long long>(scaled);
    char digits[32];
    int n = 0;
    // Digits are collected lowest first, and the loop goes on until there is one digit more than
    // the decimals. Example: scaled 5 with 2 decimals collects 5, 0, 0 and prints "0,05".
    do {
        digits[n++] = static_cast<char>('0' + units % 10);
        units /= 10;
    } while (units > 0 || n <= decimals);
    std::string text;
    text.reserve(static_cast<std::size_t>(n) + 1);
    for (int i = n - 1; i >= 0; --i) {
        text += digits[i];
        // The comma follows the digit at position `decimals`, which leaves exactly `decimals`
        // digits after it.
        if (i == decimals && decimals > 0) text += ',';
    }
    // The number is the rounded figure the text shows, not the float, so sorting and checks see
    // what is printed.
    return {std::move(text), scaled / kScale[decimals]};
}

StatisticsCell Share(float share)
{
    // Shares below 0.0001, negative ones and NaN all show as "0,0"; others get one decimal.
    if (!(share >= 0.0001f)) return {"0,0", 0.0};
    const std::string point = FormatFixed(share, 0, 1);
    return {WithComma(point), ShownValue(point)};
}

// The cell holds the figure the text shows: the float's own double carries noise (12.30000019...).
StatisticsCell Grams(float grams)
{
    const std::string point = FloatText(grams);
    return {WithComma(point), ShownValue(point)};
}

StatisticsCell SourceAmount(double amount, int decimals)
{
    // SourceAmountText keeps the point, and its FormatFixed text may start with blanks, which
    // ShownValue skips.
    std::string text = SourceAmountText(amount, decimals);
    const double shown = ShownValue(text);
    return {std::move(text), shown};
}

// The companion files of a folder's registrations, found whatever the letter case of their names:
// each folder is listed once, not once a file. Several threads may ask: the listing is theirs in
// turn, the look at the disk for the exact name is not.
class CompanionFinder {
public:
    // The exact name is tried first without the lock. Otherwise the folder is listed once under
    // the lock and kept by upper-cased file name; later files of that folder find their companion
    // in the map. An empty path means no companion.
    std::filesystem::path Find(const std::filesystem::path& file, std::string_view extension)
    {
        const std::filesystem::path exact = CompanionPath(file, extension);
        std::error_code error;
        if (std::filesystem::is_regular_file(exact, error)) return exact;
        const std::filesystem::path folder = file.parent_path();
        const std::string wanted = UpperCase(exact.filename().string());
        std::lock_guard<std::mutex> held(m_lock);
        auto [names, added] = m_folders.try_emplace(folder.string());
        if (added) {
            // An empty parent path means the current folder. A listing error ends the listing
            // quietly and the folder stays cached with what was found; of two names that differ
            // only in case, the first one listed is kept.
            for (std::filesystem::directory_iterator it(folder.empty() ? "." : folder, error), end;
                 !error && it != end; it.increment(error)) {
                if (it->is_regular_file(error))
                    names->second.emplace(UpperCase(it->path().filename().string()), it->path());
            }
        }
        auto found = names->second.find(wanted);
        return found == names->second.end() ? std::filesystem::path() : found->second;
    }

private:
    std::mutex m_lock;
    std::unordered_map<std::string, std::unordered_map<std::string, std::filesystem::path>> m_folders;
};

// What one run gathers between files.
class Collector {
public:
    explicit Collector(const StatisticsOptions& options) : m_options(options)
    {
        // m_slots holds the selected nutrient slots in ascending slot order: the value columns of
        // every kind but sources.
        for (int s = kFirstNutrientSlot; s <= kLastNutrientSlot; ++s) {
            if (options.selection.IsSelected(s)) m_slots.push_back(s);
        }
        // By weight the amounts are grams and get no decimals; otherwise they get the decimals of
        // the source nutrient.
        m_sourceDecimals = options.sourceSlot == kSourcesByWeight ? 0 : options.text[options.sourceSlot].decimals;
        // Every kind but sources ends each line with an extra separator.
        m_table.trailingSeparator = options.kind != StatisticsKind::Sources;
    }

    bool NeedsTotals() const { return m_options.kind != StatisticsKind::Sources; }

    // The lines of one file of the kinds that have them apart from the others' (all but the
    // sources), without the heading: they can be made beside other files'.
    bool LinesApart() const { return m_options.kind != StatisticsKind::Sources; }
    // Reads only m_options and m_slots, so worker threads can call it on the shared Collector at
    // the same time. For sources it leaves `lines` empty.
    void FileLines(const std::string& identity, const DietCalculation& calculation, const CalculationTotals& totals,
                   std::vector<StatisticsLine>& lines) const
    {
        lines.clear();
        switch (m_options.kind) {
        case StatisticsKind::Detail: AddDetail(identity, calculation, totals, lines); break;
        case StatisticsKind::DayTotals: AddDays(identity, calculation, totals, lines); break;
        case StatisticsKind::Averages: AddAverages(identity, totals, lines); break;
        case StatisticsKind::Sources: break;
        }
    }

    // The totals are there for every kind that NeedsTotals; lines, when given, are the file's
    // FileLines.
    void Add(const std::string& identity, const DietCalculation* calculation, const CalculationTotals* totals,
             std::vector<StatisticsLine>* lines = nullptr)
    {
        // Heading writes only while no file has been taken, so the first file's call produces the
        // single heading line. Lines made here are used only when the caller passes none.
        if (LinesApart()) {
            if (m_options.kind == StatisticsKind::Detail) Heading({"Identitet", "Dag", "Måltid", "kod", "livsmedel", "gram"});
            else Heading({"Identitet", "DAG"});
            std::vector<StatisticsLine> own;
            if (!lines) {
                FileLines(identity, *calculation, *totals, own);
                lines = &own;
            }
            for (StatisticsLine& line : *lines) m_table.lines.push_back(std::move(line));
        } else {
            AddSources(identity, *calculation);
        }
        // m_files counts the files taken; Heading, the source headings and the "Summa" line depend
        // on it.
        ++m_files;
    }

    // When sources are gathered over all files, the heading and the single list come only now; per
    // file they were written in AddSources. The table is moved out, so the Collector gives one
    // result.
    StatisticsTable Finish()
    {
        if (m_options.kind == StatisticsKind::Sources && !m_options.perFile) {
            const bool weight = m_options.sourceSlot == kSourcesByWeight;
            if (weight) {
                m_table.lines.push_back({Text("gram"), Text("gram"), Text("Kod"), Text("livsmedel")});
            } else {
                m_table.lines.push_back({Text(""), Text(""),
                                         Text(m_options.date + " Mapp " + m_options.folder + " Summa " +
                                              std::to_string(m_files) + " registreringar")});
                m_table.lines.push_back({Text(Label(m_options.sourceSlot)), Text("gram"), Text("Kod"),
                                         Text("Livsmedel")});
            }
            ListSources(std::nullopt);
        }
        return std::move(m_table);
    }

private:
    // Grams and amounts are summed as doubles over every row and file that share one code and
    // name.
    struct Source {
        std::string name;
        std::string code;
        double grams = 0;
        double amount = 0;
    };

    const std::string& Label(int slot) const { return m_options.text[slot].label; }

    void AddValues(StatisticsLine& line, const NutrientVector& values) const
    {
        for (int s : m_slots) line.push_back(Value(values[I(s)], m_options.text[s].decimals));
    }

    // For averages the twelve extra labels match the twelve cells AddAverages puts after the
    // values: two omega sums, nine shares and the ratio.
    void Heading(std::initializer_list<const char*> fields)
    {
        if (m_files > 0) return;
        StatisticsLine line;
        for (const char* field : fields) line.push_back(Text(field));
        for (int s : m_slots) line.push_back(Text(Label(s)));
        if (m_options.kind == StatisticsKind::Averages) {
            for (const char* field : {"OMEGA3 g", "OMEGA6 g", "PROT%", "FETT%", "KOLH%", "SFA%", "MUFA%", "PUFA%",
                                      "ALKO%", "N3%", "N6%", "N6/N3"}) {
                line.push_back(Text(field));
            }
        }
        m_table.lines.push_back(std::move(line));
    }

    void AddDetail(const std::string& identity, const DietCalculation& calculation, const CalculationTotals& totals,
                   std::vector<StatisticsLine>& lines) const
    {
        // With mealSumsOnly the food rows and the day sums are both left out, leaving only the
        // meal sums.
        const bool rows = !m_options.mealSumsOnly;
        for (int d = 0; d < kDays; ++d) {
            const std::string& day = calculation.dayNames[static_cast<std::size_t>(d)];
            for (int m = 0; m < kMeals; ++m) {
                // In a whole-day calculation meal 0 is named by wholeDayName.
                const std::string& meal = calculation.wholeDay && m == 0
                                              ? m_options.wholeDayName
                                              : m_options.mealNames[static_cast<std::size_t>(m)];
                if (rows) {
                    // Rows count from 1 to the meal's last used row; unused rows in between are
                    // skipped.
                    for (int r = 1, last = calculation.LastUsedRow(d, m); r <= last; ++r) {
                        const MealRow& row = calculation.Row(d, m, r);
                        if (!row.IsUsed()) continue;
                        StatisticsLine line{Text(identity), Text(day), Text(meal), Text(row.code), Text(row.name),
                                            Grams(row.grams)};
                        for (int s : m_slots) {
                            // RowAmount uses the same arithmetic as the totals, so a meal's rows
                            // add up to its sum line; missing (negative) amounts print as 0.
                            line.push_back(Value(RowAmount(row, s), m_options.text[s].decimals));
                        }
                        lines.push_back(std::move(line));
                    }
                }
                const NutrientVector& mealTotals = totals.mealTotals[d][m];
                if (mealTotals[I(slot::kJ)] > kEnergyThreshold) {
                    StatisticsLine line{Text(identity), Text(day), Text(meal), Text("Maltidsumma"), Text(""), Text("")};
                    AddValues(line, mealTotals);
                    lines.push_back(std::move(line));
                }
            }
            if (rows && totals.dayTotals[d][I(slot::kJ)] > kEnergyThreshold) {
                StatisticsLine line{Text(identity), Text(day), Text("Dagsumma"), Text(""), Text(""), Text("")};
                AddValues(line, totals.dayTotals[d]);
                lines.push_back(std::move(line));
            }
        }
    }

    void AddDays(const std::string& identity, const DietCalculation& calculation, const CalculationTotals& totals,
                 std::vector<StatisticsLine>& lines) const
    {
        for (int d = 0; d < kDays; ++d) {
            // Days whose energy is not above the threshold are left out, so a file can give fewer
            // lines than kDays.
            if (!(totals.dayTotals[d][I(slot::kJ)] > kEnergyThreshold)) continue;
            StatisticsLine line{Text(identity), Text(calculation.dayNames[static_cast<std::size_t>(d)])};
            AddValues(line, totals.dayTotals[d]);
            lines.push_back(std::move(line));
        }
    }

    void AddAverages(const std::string& identity, const CalculationTotals& totals,
                     std::vector<StatisticsLine>& lines) const
    {
        const NutrientVector& average = totals.periodAverage;
        StatisticsLine line{Text(identity), Text("")};
        AddValues(line, average);
        // Omega-3 adds four fatty acids and omega-6 two, and each sum takes the decimals of its
        // first acid.
        const float omega3 = average[I(slot::fa18_3)] + average[I(slot::fa20_5)] + average[I(slot::fa22_5)] +
                             average[I(slot::fa22_6)];
        const float omega6 = average[I(slot::fa18_2)] + average[I(slot::fa20_4)];
        line.push_back(Value(omega3, m_options.text[slot::fa18_3].decimals));
        line.push_back(Value(omega6, m_options.text[slot::fa18_2].decimals));
        const EnergyShares& shares = totals.averageEnergyShares;
        // Protein, fat, carbohydrate, saturated, mono-, polyunsaturated, alcohol, omega-3, omega-6.
        for (std::size_t k : {0u, 1u, 2u, 5u, 6u, 7u, 3u, 8u, 9u}) line.push_back(Share(shares[k]));
        // The ratio is 0 when omega-3 is not above 0.01. Example: omega-3 2.0 and omega-6 10.0
        // give "5,00".
        line.push_back(Value(omega3 > 0.01f ? omega6 / omega3 : 0.0f, 2));
        lines.push_back(std::move(line));
    }

    void AddSources(const std::string& identity, const DietCalculation& calculation)
    {
        const bool weight = m_options.sourceSlot == kSourcesByWeight;
        // Per file, each file's sources start from nothing; otherwise they accumulate over the
        // whole run.
        if (m_options.perFile) {
            m_sources.clear();
            m_sourceIndex.clear();
        }
        // Every row in use counts, also in meals without energy: water and supplements are sources too.
        for (int d = 0; d < kDays; ++d) {
            for (int m = 0; m < kMeals; ++m) {
                for (int r = 1, last = calculation.LastUsedRow(d, m); r <= last; ++r) {
                    const MealRow& row = calculation.Row(d, m, r);
                    if (!row.IsUsed()) continue;
                    const float g = row.grams;
                    float amount = g;
                    if (!weight) {
                        amount = RowAmount(row, m_options.sourceSlot);
                        // Amounts below 0.00001, negative missing values among them, count as 0
                        // while the row's grams still count.
                        if (amount < 0.00001f) amount = 0.0f;
                    }
                    // Two foods of one name are two sources.
                    auto [found, added] =
                        m_sourceIndex.try_emplace(row.code + '\x1f' + row.name, m_sources.size());
                    if (added) m_sources.push_back({row.name, row.code, 0, 0});
                    Source& source = m_sources[found->second];
                    source.grams += g;
                    source.amount += amount;
                }
            }
        }
        if (!m_options.perFile) return;
        // By weight each file gets its own heading line. By nutrient only the first file gets the
        // date, folder and heading, and later files get a spacer line.
        if (weight) {
            m_table.lines.push_back({Text("filnr"), Text("gram"), Text("gram"), Text("Kod"), Text("Livsmedel")});
        } else if (m_files == 0) {
            m_table.lines.push_back({Text(""), Text(""), Text(m_options.date + " Mapp " + m_options.folder)});
            m_table.lines.push_back({Text("fil"), Text(Label(m_options.sourceSlot)), Text("gram"), Text("Kod"),
                                     Text("Livsmedel")});
        } else {
            m_table.lines.push_back({Text(" "), Text(" "), Text(" "), Text("")});
        }
        ListSources(identity);
    }

    // The sources of more than 0.1 g, the richest first; equal amounts in descending text order.
    void ListSources(const std::optional<std::string>& identity)
    {
        struct Listed {
            double shown;
            std::string key;
            StatisticsLine line;
        };
        // The list is sorted on the amount the text shows, so equal-looking figures tie; ties go
        // by the line's texts joined with ';', in descending order.
        std::vector<Listed> listed;
        for (const Source& source : m_sources) {
            // Sources of 0.1 g or less (summed grams) are left out, whatever their nutrient
            // amount.
            if (!(source.grams > 0.1)) continue;
            StatisticsLine line;
            if (identity) line.push_back(Text(*identity));
            line.push_back(SourceAmount(source.amount, m_sourceDecimals));
            line.push_back(SourceAmount(source.grams, 0));
            line.push_back(Text(source.code));
            line.push_back(Text(source.name));
            // The amount cell comes after the identity column when there is one; by weight it
            // holds the grams, so the list is ordered by weight.
            const double shown = *line[identity ? 1 : 0].number;
            std::string key;
            for (const StatisticsCell& cell : line) key += cell.text + ';';
            listed.push_back({shown, std::move(key), std::move(line)});
        }
        std::sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) {
            if (a.shown != b.shown) return a.shown > b.shown;
            return a.key > b.key;
        });
        for (Listed& entry : listed) m_table.lines.push_back(std::move(entry.line));
    }

    const StatisticsOptions& m_options;
    std::vector<int> m_slots;
    int m_sourceDecimals = 0;
    std::size_t m_files = 0;
    StatisticsTable m_table;
    std::vector<Source> m_sources;
    std::unordered_map<std::string, std::size_t> m_sourceIndex;
};

}  // namespace

std::string StatisticsValueText(float value, int decimals) { return Value(value, decimals).text; }
std::string EnergyShareText(float share) { return Share(share).text; }
// Unlike Value and Share, this keeps the decimal point.
std::string SourceAmountText(double amount, int decimals) { return FormatFixed(amount, 8, decimals); }

namespace {

// A field is quoted only when it holds ';', '"', CR or LF, and inner quotes are doubled: a"b
// becomes "a""b".
void AppendQuotedField(std::string& out, std::string_view field)
{
    const bool plain = std::none_of(field.begin(), field.end(),
                                    [](char c) { return c == ';' || c == '"' || c == '\r' || c == '\n'; });
    if (plain) {
        out += field;
        return;
    }
    out += '"';
    for (char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

// A file has thousands of lines of some seventy figures: each line is written into one string.
void AppendFileLine(std::string& out, const StatisticsTable& table, const StatisticsLine& cells)
{
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) out += ';';
        // A figure is written as the number it is, a negative one too; only texts are guarded.
        if (cells[i].number) AppendQuotedField(out, cells[i].text);
        else AppendQuotedField(out, SpreadsheetSafeText(cells[i].text));
    }
    if (table.trailingSeparator) out += ';';
}

} // namespace

// One text field as the file would write it: guarded, then quoted where needed.
std::string StatisticsFieldText(std::string_view field)
{
    std::string text;
    AppendQuotedField(text, SpreadsheetSafeText(field));
    return text;
}

// These lines have no line ends and no byte conversion; WriteStatisticsFile adds both.
std::vector<std::string> StatisticsFileLines(const StatisticsTable& table)
{
    std::vector<std::string> lines;
    lines.reserve(table.lines.size());
    for (const StatisticsLine& cells : table.lines) {
        std::string line;
        AppendFileLine(line, table, cells);
        lines.push_back(std::move(line));
    }
    return lines;
}

// The whole file is built in memory, and `lossy` goes to AppendWindows1252 for each line, before
// SaveFileAtomic writes it.
Status WriteStatisticsFile(const std::filesystem::path& path, const StatisticsTable& table, bool* lossy)
{
    std::string bytes, line;
    for (const StatisticsLine& cells : table.lines) {
        line.clear();
        AppendFileLine(line, table, cells);
        AppendWindows1252(bytes, line, lossy);
        bytes += "\r\n";
    }
    return SaveFileAtomic(path, bytes);
}

// Compares runs of digits and runs of other characters in turn. Two digit runs compare by value
// without leading zeros: first by length, then by text, so "day9" < "day10". Other runs compare
// upper-cased through CompareNameTexts.
int CompareNatural(std::string_view a, std::string_view b)
{
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const bool digits = IsDigit(a[i]);
        std::size_t ie = i;
        while (ie < a.size() && IsDigit(a[ie]) == digits) ++ie;
        std::size_t je = j;
        while (je < b.size() && IsDigit(b[je]) == IsDigit(b[j])) ++je;
        std::string_view ca = a.substr(i, ie - i);
        std::string_view cb = b.substr(j, je - j);
        if (digits && IsDigit(b[j])) {
            std::string_view na = ca.substr(std::min(ca.find_first_not_of('0'), ca.size()));
            std::string_view nb = cb.substr(std::min(cb.find_first_not_of('0'), cb.size()));
            if (na.size() != nb.size()) return na.size() < nb.size() ? -1 : 1;
            if (int c = na.compare(nb); c != 0) return c < 0 ? -1 : 1;
        } else if (int c = CompareNameTexts(UpperCase(ca), UpperCase(cb)); c != 0) {
            return c < 0 ? -1 : 1;
        }
        i = ie;
        j = je;
    }
    // When one name runs out first, the one with runs left is greater.
    if (i < a.size() || j < b.size()) return i < a.size() ? 1 : -1;
    // Names equal run by run still get an order: "a01" and "a1" compare equal above and are
    // decided here by bytes, so "a01" < "a1".
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

std::vector<std::filesystem::path> ListRegistrations(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // Regular files whose extension is ".diet" in any letter case; a listing error ends the list
    // with what was found so far.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        if (EqualsIgnoreCase(it->path().extension().string(), ".diet")) files.push_back(it->path());
    }
    // Each name taken out once, not once a comparison.
    std::vector<std::pair<std::string, std::filesystem::path>> named;
    named.reserve(files.size());
    // Each file name is taken once here, not once per comparison.
    for (std::filesystem::path& file : files) named.emplace_back(file.filename().string(), std::move(file));
    std::sort(named.begin(), named.end(),
              [](const auto& a, const auto& b) { return CompareNatural(a.first, b.first) < 0; });
    for (std::size_t i = 0; i < files.size(); ++i) files[i] = std::move(named[i].second);
    return files;
}

namespace {

// What is made of one file apart from the others: read, totalled and, for most kinds, its lines.
struct ReadFile {
    CalculationFile file;
    // Made only for kinds that need totals, so it is null for sources.
    std::unique_ptr<CalculationTotals> totals;
    // The file's text lines, cleared and reused from one file to the next.
    std::vector<std::string> lines;
    // True only when the lines were read without error and the calculation reads as complete.
    bool readWhole = false;
    // Filled only when the lines are made apart from the other files'.
    std::vector<StatisticsLine> statisticsLines;
};

// One FileReader serves every worker: its food lookup and companion finder are shared, while each
// worker reads into a ReadFile of its own.
class FileReader {
public:
    FileReader(FoodLookup& foods, const StatisticsOptions& options, const Collector& collector)
        : m_foods(foods), m_collector(collector)
    {
        m_totalsOptions.alcoholFactor = options.alcoholFactor;
        m_totalsOptions.selectedNutrients = options.selection.SelectedCount();
    }

    std::unique_ptr<ReadFile> MakeSlot() const
    {
        auto slot = std::make_unique<ReadFile>();
        if (m_collector.NeedsTotals()) slot->totals = std::make_unique<CalculationTotals>();
        return slot;
    }

    // Runs beside the reading of other files.
    void Read(const std::filesystem::path& path, ReadFile& into, bool linesApart)
    {
        CalculationFile& file = into.file;
        // Reset first, then the default day names, so names from an earlier file's ".dnamn" do not
        // carry over.
        file.Reset();
        file.calculation.ResetDayNames();
        const std::filesystem::path dayNamesPath = m_companions.Find(path, ".dnamn");
        if (!dayNamesPath.empty()) {
            std::vector<std::string> names;
            ReadTextLines(dayNamesPath, names);
            // Extra lines in the day-name file are ignored; missing lines leave the default names.
            for (std::size_t d = 0; d < names.size() && d < file.calculation.dayNames.size(); ++d) {
                file.calculation.dayNames[d] = names[d];
            }
        }
        into.lines.clear();
        // The calculation is made even from a failed read; readWhole then tells TakeFile to ask
        // whether to go on.
        const Status read = ReadCalculationFileLines(path, into.lines);
        ReadCalculation(into.lines, m_foods, file);
        into.readWhole = read && file.complete;
        if (into.totals) ComputeTotals(file.calculation, kNoNorm, m_totalsOptions, *into.totals);
        // Lines are made apart only for kinds that need totals, so `into.totals` is set whenever
        // this runs.
        if (linesApart) m_collector.FileLines(path.filename().string(), file.calculation, *into.totals, into.statisticsLines);
    }

private:
    static constexpr NutrientVector kNoNorm{};
    FoodLookup& m_foods;
    const Collector& m_collector;
    TotalsOptions m_totalsOptions;
    CompanionFinder m_companions;
};

// Takes one read file into the result in the order of the files; false ends the run.
// What the calling thread needs of a file read on another: the calculation stays with the thread
// that read it.
struct FileOutcome {
    // Only what TakeFile needs crosses threads: the read flag, the unknown foods and the finished
    // lines.
    bool readWhole = false;
    std::vector<UnknownFood> unknownFoods;
    std::vector<StatisticsLine> lines;
};

bool TakeFile(const std::filesystem::path& path, std::size_t index, std::size_t count, bool readWhole,
              const std::vector<UnknownFood>& unknownFoods, const DietCalculation* calculation,
              const CalculationTotals* totals, std::vector<StatisticsLine>* lines, Collector& collector,
              const StatisticsCallbacks& callbacks, StatisticsResult& result)
{
    // A file not read whole stops the run unless goOnAfterFailure is given and returns true.
    if (!readWhole) {
        if (!callbacks.goOnAfterFailure || !callbacks.goOnAfterFailure(path)) {
            result.outcome = StatisticsOutcome::Stopped;
            return false;
        }
    }
    if (!unknownFoods.empty()) {
        const std::string message = UnknownFoodsMessage(unknownFoods);
        // Each line of the message becomes one warning prefixed by the file name; a trailing '\n'
        // adds no empty warning, because start then equals the size.
        for (std::size_t start = 0; start < message.size();) {
            const std::size_t end = std::min(message.find('\n', start), message.size());
            result.warnings.push_back(path.filename().string() + ": " + message.substr(start, end - start));
            start = end + 1;
        }
    }
    collector.Add(path.filename().string(), calculation, totals, lines);
    ++result.files;
    // Progress is reported after the file has been added; false cancels and keeps what was added
    // so far.
    if (callbacks.progress && !callbacks.progress(index + 1, count)) {
        result.outcome = StatisticsOutcome::Cancelled;
        return false;
    }
    return true;
}

unsigned ThreadsFor(const StatisticsOptions& options, const FoodLookup& foods, std::size_t files)
{
    // One thread unless the food lookup answers from many threads, there are at least two files
    // and the kind is not sources.
    if (!foods.AnswersFromManyThreads() || files < 2 || options.kind == StatisticsKind::Sources) return 1;
    unsigned threads = options.threads != 0 ? options.threads : std::thread::hardware_concurrency();
    // A threads setting of 0 means hardware_concurrency, which may itself be 0; the clamp keeps 1
    // to the number of files. Example: 3 files on 8 cores gives 3 threads.
    return static_cast<unsigned>(std::clamp<std::size_t>(threads, 1, files));
}

// Files read by worker threads, each into a calculation of its own, and taken on the calling thread
// in their order from a ring of outcomes; a worker runs at most the ring's length ahead of the files
// taken. Only the kinds whose lines are made apart run so, since only their lines need leave the
// worker.
class ParallelRun {
public:
    ParallelRun(const std::vector<std::filesystem::path>& files, FileReader& reader, unsigned threads)
        : m_files(files), m_reader(reader), m_outcomes(kRingPerThread * threads), m_ready(m_outcomes.size(), kNone)
    {
        m_workerCount = threads;
        // The workers start in the body, after every member, m_workerCount included, is set.
        for (unsigned i = 0; i < threads; ++i) m_workers.emplace_back([this] { Work(); });
    }
    ~ParallelRun()
    {
        {
            std::lock_guard<std::mutex> held(m_lock);
            // The stop flag is set under the lock so that no waiting worker misses it; a worker in
            // the middle of a batch first finishes reading it, then returns.
            m_stop = true;
        }
        m_changed.notify_all();
        for (std::thread& worker : m_workers) worker.join();
    }

    // The outcome of file index, once it is read.
    FileOutcome& Wait(std::size_t index)
    {
        std::unique_lock<std::mutex> held(m_lock);
        // A slot counts as ready only when it is marked with this index, so the outcome of the
        // file one ring length earlier is not taken for it.
        m_changed.wait(held, [&] { return m_ready[index % m_outcomes.size()] == index; });
        // The reference stays valid until Taken(index) lets a worker reuse the slot, so the caller
        // must be done with it before then.
        return m_outcomes[index % m_outcomes.size()];
    }
    void Taken(std::size_t index)
    {
        {
            std::lock_guard<std::mutex> held(m_lock);
            // Lets workers fill slots up to index + 1 + ring length.
            m_taken = index + 1;
        }
        m_changed.notify_all();
    }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    // A worker takes a few files at a time and tells of them together, so that the threads wake
    // each other once a batch rather than once a file.
    static constexpr std::size_t kBatch = 16;
    // Two batches per thread: with this many slots, readers keep working while earlier batches are
    // still being taken.
    static constexpr std::size_t kRingPerThread = 2 * kBatch;

    void Work()
    {
        // A calculation takes a while to set up: each worker makes its own, on its own thread.
        std::unique_ptr<ReadFile> read = m_reader.MakeSlot();
        for (;;) {
            std::size_t first = 0, end = 0;
            {
                std::unique_lock<std::mutex> held(m_lock);
                if (m_stop || m_next >= m_files.size()) return;
                // Smaller batches towards the end, so that no worker is left reading alone.
                first = m_next;
                // Example with 4 workers: 1000 files left give 125, clamped to 16; 20 left give 2;
                // 5 left give 0, raised to 1.
                const std::size_t share = (m_files.size() - first) / (2 * m_workerCount);
                end = first + std::clamp<std::size_t>(share, 1, kBatch);
                // The batch is claimed before the wait, so batches are handed out in file order.
                m_next = end;
                // Waits until the whole batch fits in the ring, so no slot whose outcome the
                // caller has not taken is overwritten.
                m_changed.wait(held, [&] { return m_stop || end <= m_taken + m_outcomes.size(); });
                if (m_stop) return;
            }
            for (std::size_t index = first; index < end; ++index) {
                // Always makes the lines here: only kinds that make them apart run in parallel.
                m_reader.Read(m_files[index], *read, true);
                // Only this worker touches the outcome until it is marked ready.
                FileOutcome& outcome = m_outcomes[index % m_outcomes.size()];
                outcome.readWhole = read->readWhole;
                outcome.unknownFoods = std::move(read->file.unknownFoods);
                // Cleared after the move because a moved-from vector's content is unspecified.
                read->file.unknownFoods.clear();
                // Swapping gives the reader back the vector whose lines were already taken, so its
                // storage is reused.
                outcome.lines.swap(read->statisticsLines);
            }
            {
                std::lock_guard<std::mutex> held(m_lock);
                // The whole batch is marked ready under one lock and one notify.
                for (std::size_t index = first; index < end; ++index) m_ready[index % m_outcomes.size()] = index;
            }
            m_changed.notify_all();
        }
    }

    // The files vector must outlive the run.
    const std::vector<std::filesystem::path>& m_files;
    FileReader& m_reader;
    std::vector<FileOutcome> m_outcomes;
    std::vector<std::size_t> m_ready;
    std::mutex m_lock;
    std::condition_variable m_changed;
    // The next file index that no worker has claimed.
    std::size_t m_next = 0;
    // How many files the caller has taken, in order; it bounds how far workers may run ahead.
    std::size_t m_taken = 0;
    bool m_stop = false;
    std::size_t m_workerCount = 1;
    std::vector<std::thread> m_workers;
};

}  // namespace

StatisticsResult CollectStatistics(const std::vector<std::filesystem::path>& files, FoodLookup& foods,
                                   const StatisticsOptions& options, const StatisticsCallbacks& callbacks)
{
    StatisticsResult result;
    Collector collector(options);
    // Progress (0, n) comes before any reading, and false cancels with no file read.
    if (callbacks.progress && !callbacks.progress(0, files.size())) {
        result.outcome = StatisticsOutcome::Cancelled;
        return result;
    }
    FileReader reader(foods, options, collector);
    const bool linesApart = collector.LinesApart();
    const unsigned threads = ThreadsFor(options, foods, files.size());
    if (threads <= 1) {
        // One ReadFile is reused for every file; lines are passed only when they are made apart,
        // so sources go through AddSources.
        std::unique_ptr<ReadFile> read = reader.MakeSlot();
        for (std::size_t i = 0; i < files.size(); ++i) {
            reader.Read(files[i], *read, linesApart);
            if (!TakeFile(files[i], i, files.size(), read->readWhole, read->file.unknownFoods, &read->file.calculation,
                          read->totals.get(), linesApart ? &read->statisticsLines : nullptr, collector, callbacks,
                          result))
                return result;
        }
    } else {
        // The run's destructor stops and joins the workers on every way out of this block, early
        // returns included.
        ParallelRun run(files, reader, threads);
        for (std::size_t i = 0; i < files.size(); ++i) {
            FileOutcome& outcome = run.Wait(i);
            // No calculation or totals leave the worker, so the collector works only from the
            // outcome's lines.
            if (!TakeFile(files[i], i, files.size(), outcome.readWhole, outcome.unknownFoods, nullptr, nullptr,
                          &outcome.lines, collector, callbacks, result))
                return result;
            run.Taken(i);
        }
    }
    // An early return skips Finish, so result.table is then not filled.
    result.table = collector.Finish();
    return result;
}

}  // namespace velmora
