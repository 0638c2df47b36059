#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "core/recalculate.h"
#include "core/workspace.h"

namespace velmora {

// Day names typed in the day names window: an empty (or blank) cell gives back "Dag n".
std::array<std::string, kDays> DayNamesFromCells(const std::array<std::string, kDays>& cells);
// Takes the typed names and marks them edited, so that the save writes them.
void ApplyDayNames(DietCalculation& calculation, const std::array<std::string, kDays>& cells);
// True while every day is called "Dag n": such names need no companion file.
bool DayNamesAreDefault(const DietCalculation& calculation);

// An info text of only empty or blank lines holds nothing.
bool InfoTextIsEmpty(const std::vector<std::string>& lines);

// Row d (1..21) of the day-colour list: the day's name, " *" when the day counts in the period
// totals, or empty when nothing was eaten that day. Row 0 is the heading.
struct DayColourRow {
    std::string text;
    int colourIndex = 0;  // into the meal colours, 1..9
    bool bold = false;
};
inline constexpr int kDayColourRows = kDays + 1;
std::array<DayColourRow, kDayColourRows> DayColourRows(const DietCalculation& calculation,
                                                       const CalculationTotals& totals,
                                                       const std::string& heading);

// The 32 comment texts of "info.txt": lines "Mk text" go to comment k (1..32) in file order. A
// file that is missing or unreadable leaves them empty: nothing depends on them.
inline constexpr int kCommentTexts = 32;
using CommentTexts = std::array<std::vector<std::string>, kCommentTexts>;
CommentTexts ParseCommentTexts(const std::vector<std::string>& lines);
CommentTexts ReadCommentTexts(const std::filesystem::path& path);

}  // namespace velmora
