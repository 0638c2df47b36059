#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// The base portions P of a stored recipe: GrundPort read as a number, 1 when below 0.01 (zero or
// empty).
float RecipeBasePortions(std::string_view grundPortText);

// Loading outside the cookbook asks whether to divide down to one portion only when P exceeds 1.99.
bool AsksToDivideRecipe(float basePortions);

// The grams of one ingredient row loaded with portion factor F (1 keeps the stored amount).
float LoadedGrams(float storedGrams, float portionFactor);

// The base-portions text of the editor as the integer field stores it: empty stays empty (nullopt
// inside), a whole number of at most six digits is that number; anything else is refused (the
// outer nullopt).
std::optional<std::optional<long long>> ParseBasePortionsField(std::string_view text);

// The portion count typed for "Dividera ner ett recept": nullopt when it is below 0.01 or unreadable.
std::optional<float> DivisorFromText(std::string_view text);

} // namespace velmora
