#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "platform/tablestore.h"
#include "recipes/recipeindex.h"

namespace velmora {

// One record of a recipe register.
struct RecipeRecord {
    std::string title;       // Rubrik
    std::string group1;      // Grupp1
    std::string group2;      // Grupp2
    std::string ingredients; // kodgram
    std::string method;      // Beskrivning
    std::string portions;    // GrundPort as text, empty when the field is empty
    std::string extra1;      // Reserv1
    std::string extra2;      // Reserv2
};

const TableDef& RecipeTableDef(RecipeRegister reg);
Status OpenRecipeTable(Database& db, RecipeRegister reg, Table& table);

// The record with exactly this title (the whole title, cut to the field's 100 characters as it
// would be stored). The table's cursor is left on it when found.
bool FindRecipe(Table& table, std::string_view title, RecipeRecord& out);
RecipeRecord ReadRecipeRecord(const Table& table);

// The headers of every record in one walk, sorted by title; headers beyond `capacity` are counted
// in `total` but not kept.
Status ReadRecipeHeaders(const Table& table, std::size_t capacity, std::vector<RecipeHeader>& headers,
                         std::size_t& total);

// Stores the record over the current one (replace) or as a new one. The base portions must be a
// whole number or empty. Without `keepExtras` (the general register) the extra lines are not
// written: a new record has none and a replaced one keeps its own.
Status WriteRecipeRecord(Table& table, const RecipeRecord& record, bool replace, bool keepExtras);

} // namespace velmora
