/*
 * Number rules for recipe portions: stored base portions, the divide question, scaled grams, and
 * checks of typed portion texts.
 */
#include "recipes/portions.h"

#include <cmath>

#include "base/numbers.h"

namespace velmora {

float RecipeBasePortions(std::string_view grundPortText)
{
    const float portions = ParseDecimal(grundPortText);
    // Example: '0.005' or '0' falls below 0.01 and gives 1.
    return std::isfinite(portions) && portions >= 0.01f ? portions : 1.0f;
}

bool AsksToDivideRecipe(float basePortions)
{
    return basePortions > 1.99f;
}

float LoadedGrams(float storedGrams, float portionFactor)
{
    // Example: 400 g stored with F 4 gives 100 g; an F of 0 or less leaves 400.
    return portionFactor > 0.0f ? storedGrams / portionFactor : storedGrams;
}

std::optional<std::optional<long long>> ParseBasePortionsField(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (text.empty()) return std::optional<long long>{};
    // Six digits keep the value at most 999999, so the loop below cannot overflow.
    if (text.size() > 6) return std::nullopt;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return std::optional<long long>{value};
}

std::optional<float> DivisorFromText(std::string_view text)
{
    const float divisor = ParseDecimal(text);
    if (!std::isfinite(divisor) || divisor < 0.01f) return std::nullopt;
    return divisor;
}

} // namespace velmora
