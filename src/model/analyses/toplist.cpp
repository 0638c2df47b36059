/*
 * Builds the nutrient top list and its printout. BuildTopList reads one food table's name,
 * nutrient and portion fields, keeps the foods that hold the nutrient, formats each as a line and
 * orders the lines by value. kSources gives each source number its table and captions, and says
 * whether values scale to a portion and whether names are filtered by language. The entry and slot
 * functions map the nutrient list's entries to slots, leaving out water and ash. TopListFileLines,
 * ParseTopListLineCount and WriteTopListFile turn a built list into the file after asking how many
 * lines to write.
 */
#include "analyses/toplist.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "base/numbers.h"
#include "base/safetext.h"
#include "base/text.h"
#include "core/foodtables.h"
#include "core/nutrients.h"
#include "core/prompts.h"
#include "platform/tablestore.h"
#include "platform/textfile.h"

namespace velmora {
namespace {

// How one source of the radio group is read: which table, whether values become per portion, and
// whether national name marks are filtered.
struct SourceInfo {
    std::string_view item;
    std::string_view heading;
    FoodSource table;
    bool perPortion;
    bool languageFilter;
};

// Indexed by source number; the first two entries read the same table, and the second scales each
// value to the portion.
constexpr std::array<SourceInfo, kTopListSourceCount> kSources{{
    {"Livsmedelsverket per 100g", "Livsmedelsverket per 100 gram", FoodSource::Nalvex100, false, true},
    {"Livsmedelsverket per port", "Livsmedelsverket per portion", FoodSource::Nalvex100, true, true},
    {"Egna livsmedel per 100g", "Egna livsmedel per 100 gram", FoodSource::Egna, false, false},
    {"Fabrikanter per 100g", "Fabrikant livsmedel per 100 gram", FoodSource::Fabrikant, false, false},
    {"DABAS per 100g", "DABAS livsmedel per 100 gram", FoodSource::Dabas, false, false},
}};

constexpr int kWaterSlot = 17;
constexpr int kAshSlot = 18;

// Guards every index into kSources.
bool ValidSource(int source)
{
    return source >= 0 && source < kTopListSourceCount;
}

// A list line before sorting, with the integer it sorts by and the offset where its unit-and-name
// part starts.
struct Line {
    std::string text;
    TopListFood food;
    long long hundredths;  // the value as shown: lines are ordered by it
    std::size_t restStart;  // where the text after the number begins
};

bool LanguagePasses(std::string_view name, const TopListLanguages& languages)
{
    // Most names carry no suffix at all: spare them the case folding.
    if (name.find('/') == std::string_view::npos) return languages.swedish;
    const std::string upper = UpperCase(name);
    // A name counts as Norwegian or Danish when its upper-cased text holds "/NO" or "/DK"; a name
    // with a slash but neither mark is treated as Swedish.
    const bool norwegian = ContainsText(upper, "/NO");
    const bool danish = ContainsText(upper, "/DK");
    // A food passes only when each language it is marked with is wanted, and an unmarked food
    // needs Swedish.
    if (norwegian && !languages.norwegian) return false;
    if (danish && !languages.danish) return false;
    if (!norwegian && !danish && !languages.swedish) return false;
    return true;
}

}  // namespace

std::string_view TopListSourceItem(int source)
{
    // A source number out of range gives an empty view.
    return ValidSource(source) ? kSources[static_cast<std::size_t>(source)].item : std::string_view();
}

std::string_view TopListSourceHeading(int source)
{
    return ValidSource(source) ? kSources[static_cast<std::size_t>(source)].heading : std::string_view();
}

int TopListEntrySlot(int entry)
{
    // Entries 0 and 1 map straight onto the first two nutrient slots; each later entry maps two
    // slots further on, the opposite of the two that TopListSlotEntry subtracts.
    if (entry < 0 || entry >= kTopListEntryCount) return -1;
    return entry < 2 ? entry + kFirstNutrientSlot : entry + kFirstNutrientSlot + 2;
}

int TopListSlotEntry(int slot)
{
    // Slots before water count up from the first nutrient slot, and slots after ash subtract two
    // more, so entry numbers have no gaps.
    if (!IsNutrientSlot(slot) || slot == kWaterSlot || slot == kAshSlot) return -1;
    return slot < kWaterSlot ? slot - kFirstNutrientSlot : slot - kFirstNutrientSlot - 2;
}

Status BuildTopList(FoodTables& tables, int source, int slot, const NutrientText& texts,
                    const TopListLanguages& languages, TopList& list)
{
    // Cleared first, so a refused request or a closed table leaves an empty list.
    list.lines.clear();
    list.foods.clear();
    if (!ValidSource(source)) return Status::Error("Okänd livsmedelstabell.");
    if (TopListSlotEntry(slot) < 0) return Status::Error("Okänt näringsämne.");
    const SourceInfo& info = kSources[static_cast<std::size_t>(source)];
    list.source = source;
    list.slot = slot;
    list.heading = std::string(info.heading);

    Table& table = tables[info.table];
    // A table that is not open yields an empty list and no error.
    if (!table.IsOpen()) return Status::Ok();
    const int nameField = table.FieldPosition("Livsmedel");
    const int portionField = table.FieldPosition("Portionsstorlek");
    const std::string unit = texts[slot].unit;

    std::vector<Line> lines;
    // The nutrient's field is read at position slot - 1, together with the name and portion
    // fields. The lambda runs once per row, and returning true skips to the next row; rows named
    // "RESERV" are passed over.
    Status status = table.ReadFieldTexts({nameField, slot - 1, portionField}, [&](const std::vector<std::string>& f) {
        const std::string& name = f[0];
        if (name == "RESERV") return true;
        if (info.languageFilter && !LanguagePasses(name, languages)) return true;
        const float value = ParseDecimal(f[1]);
        // Also drops the missing values (empty fields and -1).
        if (value <= 0.011f) return true;
        float portion = ParseDecimal(f[2]);
        // Portions under half a gram count as none, so a per-portion source drops such a food at
        // the next check.
        if (portion < 0.5f) portion = 0;
        if (info.perPortion && portion <= 0.1f) return true;

        // A per-portion value scales from 100 g: 20 mg per 100 g with a 150 g portion shows 30 mg.
        const float shown = info.perPortion ? value * portion / 100 : value;
        Line line;
        line.food = {name, shown, portion};
        // The number is right-aligned in ten columns with two decimals; restStart marks where the
        // unit and name begin for the tie-break.
        line.text = FormatFixed(shown, 10, 2);
        line.restStart = line.text.size();
        line.text += " " + unit + " " + name;
        if (info.perPortion) line.text += " (" + FormatFixed(portion, 0, 0) + " g)";
        const double scaled = std::round(static_cast<double>(shown) * 100.0);
        // Values beyond what long long holds take its maximum instead of overflowing the
        // conversion. Rounding to hundredths makes foods that show the same number tie.
        line.hundredths = scaled < 9.0e18 ? static_cast<long long>(scaled) : std::numeric_limits<long long>::max();
        lines.push_back(std::move(line));
        return true;
    });

    // Largest value first; equal values in descending order of the rest of the line, case folded.
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
        if (a.hundredths != b.hundredths) return a.hundredths > b.hundredths;
        // Ties compare only the unit-and-name text after the number, the greater per
        // CompareNameTexts first.
        return CompareNameTexts(std::string_view(a.text).substr(a.restStart),
                                std::string_view(b.text).substr(b.restStart)) > 0;
    });
    list.lines.reserve(lines.size());
    list.foods.reserve(lines.size());
    for (Line& line : lines) {
        list.lines.push_back(std::move(line.text));
        list.foods.push_back(std::move(line.food));
    }
    // The read's status is returned after whatever lines it gave have been sorted and stored.
    return status;
}

std::vector<std::string> TopListFileLines(const TopList& list, const NutrientText& texts, std::size_t count)
{
    std::vector<std::string> lines;
    // Room for three heading lines plus at most count food lines.
    lines.reserve(3 + std::min(count, list.lines.size()));
    lines.emplace_back();
    const std::string label = IsNutrientSlot(list.slot) ? texts[list.slot].label : std::string();
    lines.push_back(CutToCapacity("Näringsämne " + label, 24));
    lines.emplace_back();
    for (std::size_t i = 0; i < list.lines.size() && i < count; ++i) {
        std::string line = list.lines[i];
        // A spreadsheet that splits the file at blanks would take a food name such as "=cmd|..." for a
        // formula; the name gets the guard the statistics file gives its text fields.
        if (i < list.foods.size() && NeedsSpreadsheetGuard(list.foods[i].name)) {
            // valueEnd is the first blank after the padded number. The name is then searched as "
            // name" after it, and the quote goes right after that blank: "     12.50 mg =cmd"
            // becomes "     12.50 mg '=cmd".
            const std::size_t valueEnd = line.find(' ', line.find_first_not_of(' '));
            const std::size_t at = valueEnd == std::string::npos
                                       ? std::string::npos
                                       : line.find(' ' + list.foods[i].name, valueEnd);
            if (at != std::string::npos) line.insert(at + 1, "'");
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::optional<long long> ParseTopListLineCount(std::string_view text)
{
    // Stands for every line and is also the ceiling for any typed count.
    constexpr long long kEveryLine = 1'000'000'000LL;
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // Blanks around the number and one leading plus are accepted; a minus or any other character
    // gives nothing.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    // Example: "  +0120 " gives 120, and "12345678901" stops at 1'000'000'000.
    long long count = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        // A count beyond any list means all lines.
        count = std::min<long long>(count * 10 + (c - '0'), kEveryLine);
    }
    // A product database holds far more than 9999 foods.
    return count == kTopListAllLines ? kEveryLine : count;
}

bool WriteTopListFile(const TopList& list, const NutrientText& texts, const std::filesystem::path& folder,
                      Prompts& prompts)
{
    // Checked before prompting, so with no nutrient chosen the user is never asked.
    if (TopListSlotEntry(list.slot) < 0) return false;
    std::optional<std::string> answer = prompts.input("Hur många rader vill du skriva ut?", "9999=alla", "");
    if (!answer) return false;
    std::optional<long long> count = ParseTopListLineCount(*answer);
    if (!count) return false;
    const std::filesystem::path path = folder / kTopListFileName;
    // The parsed count is at most kEveryLine, so the cast keeps its value, and a count past the
    // list's end writes every line.
    if (!WriteTextLines(path, TopListFileLines(list, texts, static_cast<std::size_t>(*count)))) {
        prompts.inform("Kan ej skriva filen " + path.string());
        return false;
    }
    prompts.inform("Utskriften finns i filen Naringstoppen.txt på skrivbordet, du kan läsa den med t.ex. Word");
    return true;
}

}  // namespace velmora
