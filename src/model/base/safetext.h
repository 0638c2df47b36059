#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velmora {

// A text field of a file a spreadsheet may open: one that begins with "=", "+", "-", "@", a tab or a
// carriage return would be taken for a formula, so it gets a leading "'", which spreadsheets show as
// the text itself. A field that reads whole as a number ("-1,5", "+2") stays as it is.
std::string SpreadsheetSafeText(std::string_view field);
bool NeedsSpreadsheetGuard(std::string_view field);
// A field of one of our own files as it was before SpreadsheetSafeText guarded it, so that a text
// read back and saved again does not gather one "'" more with every round.
std::string_view SpreadsheetUnguardedText(std::string_view field);

// A spreadsheet cell holds at most this many characters; a longer text is cut to it and *cut is set.
inline constexpr std::size_t kSheetCellCharacters = 32'767;
std::string SheetCellText(std::string_view utf8, bool* cut);
inline constexpr const char* kSheetCutNotice = "Det som inte ryms i ett kalkylblad (text över 32 767 tecken "
                                               "i en cell, rader efter 1 048 576) kortades av.";

} // namespace velmora
