/*
 * Reads and writes a recipe's ingredient text, a run of code!grams/unitweight@unitname; entries
 * closed by a terminator entry. The parser splits on ';', then '!', '/' and '@'; the writer joins
 * entries in the same shape. IngredientStorageProblem is the check to run before writing, since a
 * separator inside a field would be read back as other entries.
 */
#include "recipes/ingredienttext.h"

#include <cmath>

#include "base/numbers.h"

namespace velmora {
namespace {

float ReadNumber(std::string_view text)
{
    const float value = ParseDecimal(text);
    // A non-finite result becomes 0, so no entry carries a non-finite amount.
    return std::isfinite(value) ? value : 0.0f;
}

} // namespace

std::vector<IngredientEntry> ParseIngredientText(std::string_view text)
{
    std::vector<IngredientEntry> entries;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view entryText = text.substr(start, end - start);
        // When no ';' was found this steps past the end and stops the loop, so a trailing ';' adds
        // no empty entry.
        start = end + 1;

        IngredientEntry entry;
        const std::size_t bang = entryText.find('!');
        entry.code = std::string(entryText.substr(0, bang));
        // The terminator entry itself is not returned, and anything after it is ignored.
        if (entry.code == "0") break;
        const std::string_view amount =
            bang == std::string_view::npos ? std::string_view{} : entryText.substr(bang + 1);
        const std::size_t slash = amount.find('/');
        // Without '/', the whole amount is grams and hasUnit stays false; without '!', the amount
        // is empty.
        entry.grams = ReadNumber(amount.substr(0, slash));
        if (slash != std::string_view::npos) {
            entry.hasUnit = true;
            const std::string_view unitPart = amount.substr(slash + 1);
            const std::size_t at = unitPart.find('@');
            entry.unitWeight = ReadNumber(unitPart.substr(0, at));
            if (at != std::string_view::npos) entry.unitName = std::string(unitPart.substr(at + 1));
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::string IngredientNumberText(float value)
{
    if (!std::isfinite(value)) return "0";
    // Example: 2.5 rounds to 3 and -2.5 to -3, since std::round rounds halves away from zero.
    if (std::fabs(value) >= 1.0f || value == 0.0f) {
        const double rounded = std::round(static_cast<double>(value));
        return FormatFixed(rounded, 0, 0);
    }
    std::string text = FormatFixed(value, 0, 2);
    // 0.50 is written 0.5; a value that rounds to 0.00 stays "0".
    while (text.find('.') != std::string::npos && (text.back() == '0' || text.back() == '.'))
        text.pop_back();
    // Example: -0.004 formats as -0.00, the loop strips it to '-', and this returns '0'.
    return text.empty() || text == "-" ? "0" : text;
}

std::string WriteIngredientText(const std::vector<IngredientEntry>& entries)
{
    std::string text;
    for (const IngredientEntry& entry : entries) {
        text += entry.code;
        text += '!';
        text += IngredientNumberText(entry.grams);
        text += '/';
        // Every entry is written with '/' and '@', so reading it back sets hasUnit.
        text += IngredientNumberText(entry.unitWeight);
        text += '@';
        text += entry.unitName;
        text += ';';
    }
    text += kIngredientTerminator;
    return text;
}

std::optional<std::string> IngredientStorageProblem(const IngredientEntry& entry)
{
    if (entry.code.find_first_of(kIngredientSeparators) != std::string::npos) {
        return "\"" + entry.code + "\" innehåller något av tecknen ! ; / @ och kan inte sparas i ett recept.";
    }
    // A code of '0' would be read back as the terminator, cutting off every entry after it.
    if (entry.code.empty() || entry.code == "0") return "En rad utan kod kan inte sparas i ett recept.";
    if (entry.unitName.find(';') != std::string::npos) {
        return "Enheten \"" + entry.unitName + "\" innehåller tecknet ; och kan inte sparas i ett recept.";
    }
    return std::nullopt;
}

} // namespace velmora
