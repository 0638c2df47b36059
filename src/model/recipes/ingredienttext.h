#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// One entry of a recipe's ingredient text: code "!" grams "/" unit weight "@" unit name ";".
// A code holding ":" is the text of a text row; "0" is the terminator.
struct IngredientEntry {
    std::string code;
    float grams = 0;      // for the whole recipe (all base portions)
    bool hasUnit = false; // the amount part held a "/"
    float unitWeight = 0;
    std::string unitName;

    bool IsTextRow() const { return code.find(':') != std::string::npos; }
    bool operator==(const IngredientEntry&) const = default;
};

inline constexpr std::string_view kIngredientTerminator = "0!0/0@port;";

// The entries up to the terminator (an entry whose code is "0"), or to the end of the text when the
// terminator is missing. Numbers read as ParseDecimal reads them; a non-finite or unreadable number
// is 0. Nothing in the text can make the reader fail.
std::vector<IngredientEntry> ParseIngredientText(std::string_view text);

// The stored form of the entries followed by the terminator. Grams and unit weights of 1 or more are
// written as whole numbers (halves away from zero); smaller ones keep two decimals, so that a
// pinch of salt or a unit lighter than a gram survives the round trip.
std::string WriteIngredientText(const std::vector<IngredientEntry>& entries);

// The number as the writer writes it.
std::string IngredientNumberText(float value);

// Why an entry cannot be stored: a code (or text row) holding "!", ";", "/" or "@", or a unit name
// holding ";" would be read back as other entries. nullopt when it can be stored.
std::optional<std::string> IngredientStorageProblem(const IngredientEntry& entry);

// The characters a code, a text row or a recipe title cannot hold.
inline constexpr std::string_view kIngredientSeparators = "!;/@";

} // namespace velmora
