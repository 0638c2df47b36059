#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace velmora {

// The command line's own messages, headings and labels come from the language tables, window
// "velmora-cli", the text's key as object and property "text". Help texts are not among them.
inline constexpr std::string_view kCliTextsWindow = "velmora-cli";

// The language of the texts of this run (a LanguageCode); any other code means Swedish.
void SetCliLanguage(int languageCode);
int CliLanguage();

// The text of `key` in the language in force, Swedish where that table lacks it, and the key
// itself when no table has it (so that a missing key shows in every output that uses it).
const std::string& CliText(std::string_view key);
// The same with %1, %2 ... %9 replaced by the arguments in order.
std::string CliText(std::string_view key, std::initializer_list<std::string_view> args);
// The same in a given language rather than the one in force.
std::string CliTextIn(int languageCode, std::string_view key, std::initializer_list<std::string_view> args);
// The values an option takes, as a list ending in "or": "a, b or c".
std::string OneOf(std::initializer_list<std::string_view> values);

// The text padded with spaces to a width in characters (UTF-8).
std::string PadRight(std::string_view text, std::size_t width);
std::string PadLeft(std::string_view text, std::size_t width);

}  // namespace velmora
