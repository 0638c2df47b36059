#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/prompts.h"
#include "program/programstate.h"
#include "recipes/ingredienttext.h"
#include "recipes/recipestore.h"

namespace velmora {

// Refills both recipe indexes and the food list's recipe entries from the two registers.
Status RebuildRecipeIndexes(ProgramState& state);

// Loads the named recipe into the current meal (in cookbook mode into day 1, meal 1 of a fresh
// calculation). Ingredients go into the meal's empty rows only, from the first one down, and
// never beyond row 199; what does not fit and ingredients whose food no table holds any longer
// are named in a message. Returns true when the recipe was found and loaded.
bool LoadRecipe(ProgramState& state, Prompts& prompts, const RecipeRef& recipe);

// The same for a food-list key text or a bare index code ("receptallm3").
bool LoadRecipeFromKey(ProgramState& state, Prompts& prompts, std::string_view keyOrCode);

// The ingredient preview of the register windows: one line per food, grams right-aligned in 7
// characters, "g    " and the food's name; each code once, from the first table that has it in the
// order a load looks in.
std::vector<std::string> IngredientPreview(ProgramState& state, std::string_view ingredientText);

// The ingredient entries of the current meal, as a save stores them.
std::vector<IngredientEntry> CurrentMealIngredients(const ProgramState& state);

// Saves the current meal with CurrentRecipe's header in a register, with the questions and messages
// of the recipe editor. Returns true when the recipe was stored.
bool SaveRecipe(ProgramState& state, Prompts& prompts, RecipeRegister reg);

// The editor's delete: the recipe named in CurrentRecipe, in the register of the last loaded
// recipe. Declined: the user said No (or there is nothing to delete) and nothing changed; otherwise
// the header is cleared whether or not a record was found.
enum class RecipeDeletion { Declined, Deleted, NotDeleted };
RecipeDeletion DeleteRecipe(ProgramState& state, Prompts& prompts);
RecipeDeletion DeleteRecipe(ProgramState& state, Prompts& prompts, RecipeRegister reg,
                            std::string_view title);

// "Lägg upp recept i artikelregistret": the current meal becomes an own food per 100 g of the
// finished dish, stored in the first reserve record of the own-foods table. Returns its code.
std::optional<std::string> MealToOwnFood(ProgramState& state, Prompts& prompts);

// "Dividera ner ett recept": divides every amount of the current meal by a portion count.
bool DivideMeal(ProgramState& state, Prompts& prompts);

// "Hämta ett recept till denna måltid": asks for a ".recept" meal file and appends its rows.
bool AppendMealFile(ProgramState& state, Prompts& prompts);
// Appends the rows of a meal file to the current meal's empty rows. A truncated file, a record
// holding a number that is no number, or a full meal ends the read with what was read and a message.
// Returns the number of rows added; nullopt when the file cannot be opened.
std::optional<int> ReadMealFileIntoMeal(ProgramState& state, Prompts& prompts,
                                        const std::filesystem::path& path);

// What a stored recipe holds, for listings: each ingredient with its food, and the nutrients of the
// whole recipe and of one base portion (-1 where no ingredient has a value).
struct RecipeIngredientLine {
    std::string code;
    std::string name; // the food's name; the text of a text row; empty when no table has the code
    float grams = 0;
    std::string unit;
    bool found = false;
    float unitWeight = 0; // the weight of one unit, as a load puts it into the meal
};
struct RecipeContents {
    RecipeRecord record;
    float basePortions = 1;
    std::vector<RecipeIngredientLine> ingredients;
    NutrientVector whole{};
    NutrientVector perPortion{};
};
std::optional<RecipeContents> ReadRecipeContents(ProgramState& state, const RecipeRef& recipe);

} // namespace velmora
