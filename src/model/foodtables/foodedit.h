#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"
#include "core/foodtables.h"
#include "core/nutrients.h"

namespace velmora {

// The one-food editor: name, unit, grams per unit, group, waste and the 72 nutrient values of a food
// of any food table, one row each.
inline constexpr int kFoodEditRows = 77;
using FoodEditTexts = std::array<std::string, kFoodEditRows>;

struct FoodEdit {
    std::string code;
    FoodSource source = FoodSource::Nalvex100;
    std::string name;        // the window's caption
    FoodEditTexts shown{};   // as read from the table
    FoodEditTexts values{};  // as edited; rows equal to the shown text are left alone
};

FoodEditTexts FoodEditLabels(const NutrientText& text);

// The field position of a row, and the row of a field position (-1 when the field has none).
int FoodEditFieldPosition(int row);
int FoodEditRowOfField(int position);

// Looks the code up in the national, manufacturers', own and product tables in that order. A
// missing nutrient value shows as an empty text.
std::optional<FoodEdit> ReadFoodEdit(FoodTables& tables, std::string_view code, const NutrientText& text);
// The same from one table only.
std::optional<FoodEdit> ReadFoodEdit(FoodTables& tables, FoodSource source, std::string_view code,
                                     const NutrientText& text);

// Sets one row by its table field name (as the command line names it); false for a field the
// editor has no row for.
bool SetFoodEditField(FoodEdit& edit, std::string_view fieldName, std::string_view value);

// Writes the changed rows into the food's own table. An emptied nutrient stays missing; a text
// that is no number refuses the whole write. When the grams per unit (or the unit) were the same as
// those of the first extra unit, the extra unit follows, as the standard weights keep them. On
// success the edit is read anew. The error names the reason: the food gone, or the cell refused.
Status WriteFoodEdit(FoodTables& tables, FoodEdit& edit, const NutrientText& text);

}  // namespace velmora
