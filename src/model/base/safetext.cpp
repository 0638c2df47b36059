/*
 * Keeps text fields written to files a spreadsheet may open from being read as formulas.
 * NeedsSpreadsheetGuard decides from the first character alone, SpreadsheetSafeText adds the
 * quote, and SpreadsheetUnguardedText removes it only when the rest would itself need it, so a
 * save and reload give back the same text. SheetCellText cuts by characters, not bytes.
 */
#include "base/safetext.h"

#include "base/text.h"

namespace velmora {
namespace {

bool IsDigitChar(char c)
{
    return c >= '0' && c <= '9';
}

// A sign, digits with at most one decimal point or comma, and at least one digit.
bool IsPlainNumber(std::string_view text)
{
    // Only one sign is dropped, so "+-1" fails on its second sign.
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    bool digits = false;
    bool separator = false;
    for (char c : text) {
        if (IsDigitChar(c)) {
            digits = true;
        } else if ((c == ',' || c == '.') && !separator) {
            separator = true;
        } else {
            return false;
        }
    }
    return digits;
}

} // namespace

bool NeedsSpreadsheetGuard(std::string_view field)
{
    if (field.empty()) return false;
    switch (field.front()) {
    case '=':
    case '@':
    case '\t':
    case '\r':
        return true;
    case '+':
    case '-':
        // "-1,5" passes as a number and stays unguarded; "-x" or a lone "+" with no digit gets the
        // quote.
        return !IsPlainNumber(field);
    default:
        return false;
    }
}

std::string SpreadsheetSafeText(std::string_view field)
{
    if (!NeedsSpreadsheetGuard(field)) return std::string(field);
    std::string guarded = "'";
    guarded += field;
    return guarded;
}

std::string SheetCellText(std::string_view utf8, bool* cut)
{
    // The byte size is checked first because a text never has more characters than bytes, so short
    // texts skip the count.
    if (utf8.size() <= kSheetCellCharacters || CharacterCount(utf8) <= kSheetCellCharacters)
        return std::string(utf8);
    if (cut) *cut = true;
    return CutToCapacity(utf8, kSheetCellCharacters);
}

std::string_view SpreadsheetUnguardedText(std::string_view field)
{
    // A typed "'abc" keeps its quote because "abc" needs no guard; only "'=x" loses it.
    if (field.size() >= 2 && field.front() == '\'' && NeedsSpreadsheetGuard(field.substr(1))) return field.substr(1);
    return field;
}

} // namespace velmora
