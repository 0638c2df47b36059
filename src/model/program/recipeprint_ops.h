#pragma once

#include <optional>
#include <string>

#include "core/prompts.h"
#include "program/programstate.h"
#include "program/recipe_ops.h"
#include "reports/recipeprint.h"

namespace velmora {

// The printout of the current meal under the editor's recipe header (title, base portions, working
// method, extra information), for `portionsText` portions. Uses the totals of the last Recalculate.
RecipePrintInput RecipePrintInputFromMeal(const ProgramState& state, const std::string& portionsText);

// The printout of a stored recipe, as it prints once loaded into a meal.
RecipePrintInput RecipePrintInputFromRecipe(const ProgramState& state, const RecipeContents& contents,
                                            const std::string& portionsText);

// The editor's "Skriv ut": asks how many portions to make (the last answer offered again) and
// builds the report of the current meal. nullopt when the question is cancelled.
std::optional<Report> AskRecipeReport(ProgramState& state, Prompts& prompts);

}  // namespace velmora
