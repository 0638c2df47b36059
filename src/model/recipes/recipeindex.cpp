/*
 * Names, keys and ordering for the two recipe registers. Food-list entries carry a key text
 * 'Title{prefixN}portions@': RecipeKeyText builds it, and RecipeRefFromKey turns that key or a
 * bare code back into a register and title, looking a bare code up by its position in the
 * register's sorted index.
 */
#include "recipes/recipeindex.h"

#include <algorithm>
#include <charconv>

#include "base/text.h"
#include "recipes/ingredienttext.h"

namespace velmora {

std::string_view RecipeTableName(RecipeRegister reg)
{
    return reg == RecipeRegister::Own ? "recept" : "recept2";
}
std::string_view RecipeCodePrefix(RecipeRegister reg)
{
    return reg == RecipeRegister::Own ? "receptegna" : "receptallm";
}
std::string_view RecipeRegisterWord(RecipeRegister reg)
{
    return reg == RecipeRegister::Own ? "egna" : "allm";
}

void SortRecipeHeaders(std::vector<RecipeHeader>& headers)
{
    std::stable_sort(headers.begin(), headers.end(), [](const RecipeHeader& a, const RecipeHeader& b) {
        const int order = CompareNameTexts(a.title, b.title);
        // Titles equal in name order are ordered by bytes.
        return order != 0 ? order < 0 : a.title < b.title;
    });
}

bool IsRecipeCode(std::string_view code)
{
    // Both code prefixes contain 'recept', so a code of either register passes.
    return code.find("recept") != std::string_view::npos;
}

std::optional<RecipeRef> RecipeRefFromKey(std::string_view keyOrCode, const RecipeIndex& own,
                                          const RecipeIndex& general)
{
    const bool isKey = keyOrCode.find('{') != std::string_view::npos;
    const std::string code = isKey ? TextBetweenBraces(keyOrCode) : std::string(keyOrCode);
    for (RecipeRegister reg : {RecipeRegister::Own, RecipeRegister::General}) {
        const std::string_view prefix = RecipeCodePrefix(reg);
        const std::size_t at = code.find(prefix);
        if (at == std::string::npos) continue;
        // Example: 'Soppa{receptegna12}4@' gives Own and 'Soppa'; the number is not looked up.
        if (isKey) return RecipeRef{reg, std::string(keyOrCode.substr(0, keyOrCode.find('{')))};
        const std::string_view digits = std::string_view(code).substr(at + prefix.size());
        std::size_t position = 0;
        // The whole rest must be digits: 'receptegna12x' or a bare 'receptegna' gives an empty
        // title.
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), position);
        const RecipeIndex& index = reg == RecipeRegister::Own ? own : general;
        // A code beyond the list's own count names nothing: the title stays empty and is not found.
        if (error != std::errc() || end != digits.data() + digits.size() ||
            position >= index.headers.size()) {
            return RecipeRef{reg, {}};
        }
        return RecipeRef{reg, index.headers[position].title};
    }
    return std::nullopt;
}

std::string RecipeKeyText(RecipeRegister reg, std::size_t position, const RecipeHeader& header)
{
    // Example: Own, position 3, title 'Soppa', portions '4' gives 'Soppa{receptegna3}4@'.
    return header.title + "{" + std::string(RecipeCodePrefix(reg)) + std::to_string(position) + "}" +
           CutToCapacity(header.portions, 8) + "@";
}

std::optional<std::string> RecipeTitleProblem(std::string_view title, std::string_view emptyTitleMessage)
{
    if (title.empty()) return std::string(emptyTitleMessage);
    // Braces are refused because RecipeRefFromKey takes the title as the text before the first
    // '{'.
    if (title.find_first_of(kIngredientSeparators) != std::string_view::npos ||
        title.find_first_of("{}") != std::string_view::npos) {
        return "Rubriken får inte innehålla något av tecknen ! ; / @ { }";
    }
    return std::nullopt;
}

} // namespace velmora
