/*
 * Sorts a register's headers for browsing by title, first group or second group, and maps stored
 * order names to RecipeOrder.
 */
#include "recipes/recipeorder.h"

#include <algorithm>

#include "base/text.h"

namespace velmora {

void SortRecipeHeaders(std::vector<RecipeHeader>& headers, RecipeOrder order)
{
    auto field = [order](const RecipeHeader& h) -> const std::string& {
        // Group orders break ties by title, then by bytes; title order compares the title twice,
        // which changes nothing.
        return order == RecipeOrder::Group1 ? h.group1 : order == RecipeOrder::Group2 ? h.group2 : h.title;
    };
    std::stable_sort(headers.begin(), headers.end(), [&](const RecipeHeader& a, const RecipeHeader& b) {
        const int byField = CompareNameTexts(field(a), field(b));
        if (byField != 0) return byField < 0;
        const int byTitle = CompareNameTexts(a.title, b.title);
        return byTitle != 0 ? byTitle < 0 : a.title < b.title;
    });
}

std::optional<RecipeOrder> RecipeOrderNamed(std::string_view name)
{
    if (name == "title") return RecipeOrder::Title;
    if (name == "group1") return RecipeOrder::Group1;
    if (name == "group2") return RecipeOrder::Group2;
    return std::nullopt;
}

} // namespace velmora
