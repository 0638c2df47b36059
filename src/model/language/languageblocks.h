#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

struct LanguageTexts;

// LanguageCode: 1 svenska, 2 engelska, 3 danska, 4 norska.
inline constexpr int kLanguageSwedish = 1;
inline constexpr int kLanguageEnglish = 2;
inline constexpr int kLanguageDanish = 3;
inline constexpr int kLanguageNorwegian = 4;

// "svenska", "engelska", "danska", "norska"; empty for any other code.
std::string_view LanguageName(int languageCode);
// The short code of a language's table and of the command line: "sv", "en", "da", "no".
std::string_view LanguageTableCode(int languageCode);
// The language code of a short code; nothing for any other text.
std::optional<int> LanguageFromTableCode(std::string_view code);

// One line of a language table: which text of which window (or of LanguageTexts) it sets.
struct BlockEntry {
    std::string window;    // the window's object name, or "LanguageTexts"
    std::string object;    // the control's object name, the window's own name, or the text's key
    std::string property;  // text, title, tooltip, placeholder, item:N, header:N, vheader:N, tab:N
    std::string text;
};

inline constexpr std::string_view kLanguageTextsWindow = "LanguageTexts";

// A table's lines: "#" starts a comment; other lines are window, object, property and text with a
// tab between them, and "\n", "\t" and "\\" in the text stand for a line break, a tab and "\".
// Blank lines and lines with fewer than four fields are skipped.
std::vector<BlockEntry> ParseLanguageTable(std::string_view text);

// The translation block of a language as built into the program; empty for an unknown code.
const std::vector<BlockEntry>& LanguageBlock(int languageCode);

// Sets every LanguageTexts entry a block names. Returns the keys it did not know.
std::vector<std::string> ApplyLanguageBlock(LanguageTexts& texts, const std::vector<BlockEntry>& block);

// The language switch's part in the model: the Swedish block first, so that nothing is left from
// the language before, then the chosen one; and the language code. Unknown codes change nothing.
void SwitchLanguageTexts(LanguageTexts& texts, int languageCode);

// A caption of the main window from the language file: the control it goes to and its text.
struct MainWindowCaption {
    int number = 0;
    std::string object;
    std::string text;
};

// The main window's captions in one language from the lines of sprak.skv: the first line is a
// heading; each other line is number;description;Swedish;English;Danish;Norwegian. A line whose
// number is not a whole number, a number without a control, or an empty text for the language
// gives nothing; the captions come in line order, so a later line for the same control wins.
std::vector<MainWindowCaption> LanguageFileCaptions(const std::vector<std::string>& lines, int languageCode);

// The control a text number of sprak.skv captions; empty for numbers without one.
std::string_view LanguageFileTarget(int number);

}  // namespace velmora
