#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "recipes/recipeindex.h"

namespace velmora {

// The browsing orders of a register: its title index and its two group indexes.
enum class RecipeOrder { Title, Group1, Group2 };

// Sorts by the order's field in the program's name order, ties by title.
void SortRecipeHeaders(std::vector<RecipeHeader>& headers, RecipeOrder order);

// "title", "group1", "group2".
std::optional<RecipeOrder> RecipeOrderNamed(std::string_view name);

} // namespace velmora
