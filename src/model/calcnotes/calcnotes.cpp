/*
 * Small helpers around the calculation's day names, info text, day-colour list and comment texts.
 * Day names come back as "Dag n" wherever a cell is blank. The day-colour rows read per-day energy
 * from CalculationTotals to decide which days show a name. Comment texts are taken from "Mk "
 * lines of a text file read through ReadTextLines, and any failure gives empty texts.
 */
#include "calcnotes/calcnotes.h"

#include <algorithm>

#include "platform/textfile.h"

namespace velmora {
namespace {

std::size_t U(int i) { return static_cast<std::size_t>(i); }

bool IsBlank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
}

std::string DefaultDayName(int d) { return "Dag " + std::to_string(d + 1); }

}  // namespace

std::array<std::string, kDays> DayNamesFromCells(const std::array<std::string, kDays>& cells)
{
    std::array<std::string, kDays> names;
    // Days count from 1 in the name, so d = 0 gives "Dag 1". Only spaces and tabs count as blank.
    for (int d = 0; d < kDays; ++d) names[U(d)] = IsBlank(cells[U(d)]) ? DefaultDayName(d) : cells[U(d)];
    return names;
}

void ApplyDayNames(DietCalculation& calculation, const std::array<std::string, kDays>& cells)
{
    calculation.dayNames = DayNamesFromCells(cells);
    // The flag is set even when every typed name equals its default.
    calculation.dayNamesEdited = true;
}

bool DayNamesAreDefault(const DietCalculation& calculation)
{
    for (int d = 0; d < kDays; ++d) {
        if (calculation.dayNames[U(d)] != DefaultDayName(d)) return false;
    }
    return true;
}

bool InfoTextIsEmpty(const std::vector<std::string>& lines)
{
    return std::all_of(lines.begin(), lines.end(), IsBlank);
}

std::array<DayColourRow, kDayColourRows> DayColourRows(const DietCalculation& calculation,
                                                       const CalculationTotals& totals,
                                                       const std::string& heading)
{
    std::array<DayColourRow, kDayColourRows> rows{};
    rows[0].text = heading;
    for (int d = 0; d < kDays; ++d) {
        DayColourRow& row = rows[U(d + 1)];
        // Colours cycle through 1..9, so day 10 (d = 9) takes colour 1 again.
        row.colourIndex = d % 9 + 1;
        // A day with energy of 10 or less keeps its colour index but an empty, non-bold text.
        if (totals.dayTotals[U(d)][U(SlotIndex(slot::kJ))] <= 10) continue;
        row.text = calculation.dayNames[U(d)];
        if (calculation.dayIncluded[U(d)]) row.text += " *";
        // Bold follows any "*" in the text, and that includes the included mark added above.
        row.bold = row.text.find('*') != std::string::npos;
    }
    return rows;
}

CommentTexts ParseCommentTexts(const std::vector<std::string>& lines)
{
    CommentTexts texts;
    for (const std::string& line : lines) {
        // The trailing space in the prefix keeps "M1 " from catching "M12 x". A line with no
        // matching k, or with k above 32, is dropped.
        for (int k = 1; k <= kCommentTexts; ++k) {
            const std::string prefix = "M" + std::to_string(k) + " ";
            if (line.compare(0, prefix.size(), prefix) == 0) {
                texts[U(k - 1)].push_back(line.substr(prefix.size()));
                break;
            }
        }
    }
    return texts;
}

CommentTexts ReadCommentTexts(const std::filesystem::path& path)
{
    std::vector<std::string> lines;
    std::error_code error;
    if (!std::filesystem::exists(path, error) || !ReadTextLines(path, lines)) return {};
    return ParseCommentTexts(lines);
}

}  // namespace velmora
