/*
 * Keeps the command line's texts per language and the language in force. CliText tries that
 * language, then Swedish, then returns the key itself. The argument form fills %1..%9 into the
 * result, and CliTextIn switches the language only around one lookup.
 */
#include "cli/clitexts.h"

#include <array>
#include <map>
#include <vector>

#include "base/text.h"
#include "language/languageblocks.h"

namespace velmora {
namespace {

using TextMap = std::map<std::string, std::string, std::less<>>;

// Shared by every lookup; SetCliLanguage keeps it a code that has a language name, falling back to
// Swedish.
int g_language = kLanguageSwedish;

// The command line's texts of one language, by key.
const TextMap& Texts(int languageCode)
{
    // Built once, on first use, from the language blocks. Only velmora-cli entries with property
    // "text" are kept, by object key, each stored at its language code minus one.
    static const std::array<TextMap, 4> tables = [] {
        std::array<TextMap, 4> all;
        for (int language = kLanguageSwedish; language <= kLanguageNorwegian; ++language) {
            for (const BlockEntry& entry : LanguageBlock(language)) {
                if (entry.window == kCliTextsWindow && entry.property == "text")
                    all[static_cast<std::size_t>(language - 1)][entry.object] = entry.text;
            }
        }
        return all;
    }();
    return tables[static_cast<std::size_t>(languageCode - 1)];
}

}  // namespace

void SetCliLanguage(int languageCode)
{
    g_language = LanguageName(languageCode).empty() ? kLanguageSwedish : languageCode;
}

int CliLanguage() { return g_language; }

const std::string& CliText(std::string_view key)
{
    for (int language : {g_language, kLanguageSwedish}) {
        const TextMap& texts = Texts(language);
        if (auto found = texts.find(key); found != texts.end()) return found->second;
    }
    // Unknown keys are a programming error; they are kept so that the output names them.
    static std::map<std::string, std::string, std::less<>> unknown;
    // Kept in a static map so that the returned reference outlives the call; a repeated unknown
    // key reuses its entry.
    return unknown.try_emplace(std::string(key), std::string(key)).first->second;
}

std::string CliTextIn(int languageCode, std::string_view key, std::initializer_list<std::string_view> args)
{
    const int inForce = g_language;
    SetCliLanguage(languageCode);
    std::string text = CliText(key, args);
    g_language = inForce;
    return text;
}

std::string CliText(std::string_view key, std::initializer_list<std::string_view> args)
{
    const std::string& text = CliText(key);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Example: "day %1 of %2" with {"3", "7"} gives "day 3 of 7". A %N beyond the arguments,
        // or %0, is copied as written, and inserted arguments are not scanned again.
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const std::size_t index = static_cast<std::size_t>(text[i + 1] - '1');
            if (index < args.size()) {
                out += *(args.begin() + index);
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::string OneOf(std::initializer_list<std::string_view> values)
{
    std::string text;
    std::size_t i = 0;
    for (std::string_view value : values) {
        if (i > 0) text += i + 1 == values.size() ? CliText("listOr") : std::string(", ");
        text += value;
        ++i;
    }
    return text;
}

// Width counts characters, not bytes: "åb" padded to 4 gets two spaces, and text already at or
// over the width comes back unchanged.
std::string PadRight(std::string_view text, std::size_t width)
{
    const std::size_t have = CharacterCount(text);
    return std::string(text) + std::string(have < width ? width - have : 0, ' ');
}

std::string PadLeft(std::string_view text, std::size_t width)
{
    const std::size_t have = CharacterCount(text);
    return std::string(have < width ? width - have : 0, ' ') + std::string(text);
}

}  // namespace velmora
