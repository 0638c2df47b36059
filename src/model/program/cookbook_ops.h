#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/prompts.h"
#include "program/programstate.h"
#include "recipes/recipeorder.h"
#include "reports/reportlines.h"

namespace velmora {

// The main window's calculation while the cookbook works on a fresh one of its own.
struct KeptCalculation {
    DietCalculation calculation;
    int CurrentDay = 0;
    int CurrentMeal = 0;
    int CurrentRow = 1;
    bool CalculationDirty = false;
    std::unique_ptr<KeptRows> UndoSnapshot;
    std::vector<std::string> infoText;
    DiabetesData diabetes;
    std::string saveDate;
    std::string mainCaption;
    std::string currentMealName;
    CurrentRecipeFields CurrentRecipe;
    std::optional<RecipeRegister> LastRecipeRegister;
};

// The cookbook's own part of a run. CookbookMode and RecipeChanged live with the recipe state.
struct Cookbook {
    // EditRubrik, EditPort, EditGrupp1, EditGrupp2, MemoIngred and EditExtra1 (extra2 is not a field
    // of the cookbook: the editor keeps its own).
    CurrentRecipeFields fields;
    bool KeepMainWindowDisabled = true;
    std::string WeightPerPortionText = "-";
    std::unique_ptr<KeptCalculation> kept;
};

// "Kokbok": the main window's calculation, with its file name and unsaved state, is kept aside and
// the cookbook composes in day 1, meal 1 of a fresh calculation.
void OpenCookbook(ProgramState& state, Cookbook& cookbook);
// Closing: a changed recipe is asked about ("Spara receptet "); only No goes on. The main window's
// calculation comes back as it was. False when the cookbook stays open.
bool CloseCookbook(ProgramState& state, Prompts& prompts, Cookbook& cookbook);

// Every cell of the current meal as the main grid shows it, rows 1..199.
using MirroredGrid = std::array<std::array<std::string, kGridColumns>, kLastRow>;
MirroredGrid MirrorMealGrid(const ProgramState& state);

// The gram totals under the grid: the label and the weight of one portion ("-" without portions).
struct GramTotals {
    std::string label;
    std::string weightPerPortion;
};
GramTotals CookbookGramTotals(const ProgramState& state, std::string_view portionsText);
// Computes them and keeps the weight per portion for the printout.
GramTotals RefreshGramTotals(const ProgramState& state, Cookbook& cookbook);

// The per-portion nutrient view: 100 rows of 3 cells, row 0 the heading.
inline constexpr int kNutrientViewRows = 100;
using NutrientViewGrid = std::array<std::array<std::string, 3>, kNutrientViewRows>;
NutrientViewGrid CookbookNutrientView(const ProgramState& state, std::string_view portionsText);

// The editing commands of the cookbook, each the main window's operation on the current meal; every
// one that changes the recipe sets RecipeChanged.
bool CookbookAddEntry(ProgramState& state, Prompts& prompts, Cookbook& cookbook, int index);
void CookbookDropEntry(ProgramState& state, Prompts& prompts, const FoodListEntry& entry, int row);
int CookbookAddTextRow(ProgramState& state, std::string_view text);
void CookbookCommitCell(ProgramState& state, Prompts& prompts, std::string_view text, bool typed);
void CookbookIncrease(ProgramState& state, Prompts& prompts);
void CookbookDecrease(ProgramState& state, Prompts& prompts);
void CookbookDeleteRow(ProgramState& state);
UnitChoice CookbookChooseUnit(ProgramState& state, int index, std::string_view line);
// The header fields or the working method were edited.
void CookbookHeaderEdited(ProgramState& state, Cookbook& cookbook, const CurrentRecipeFields& fields);

// "Tom rad": the rows from the current row down move one row down and the current row becomes
// empty. A recipe whose last row is in use is full: nothing moves and a message says so.
bool InsertEmptyRow(ProgramState& state, Prompts& prompts);

// "Nytt recept": a changed recipe is asked about first; only No goes on. The recipe, all header
// fields and the editor's header start empty.
bool NewRecipe(ProgramState& state, Prompts& prompts, Cookbook& cookbook);
// A double click on a recipe of the own register: asked about as above, then loaded at full
// quantity into day 1, meal 1 and its header copied into the fields.
bool LoadRecipeIntoCookbook(ProgramState& state, Prompts& prompts, Cookbook& cookbook,
                            std::string_view title);
// The fields go to the editor's header; the editor's second extra line stays.
void HandFieldsToEditor(ProgramState& state, const Cookbook& cookbook);
// "Spara i egna recept": RecipeChanged is cleared only when the recipe was stored.
bool SaveCookbookRecipe(ProgramState& state, Prompts& prompts, Cookbook& cookbook);
// "Ta bort detta recept": the recipe last loaded or saved, then a new recipe.
bool DeleteCookbookRecipe(ProgramState& state, Prompts& prompts, Cookbook& cookbook);
// The printout of the composed recipe: the fields go to the editor and the portions are asked for.
std::optional<Report> CookbookRecipeReport(ProgramState& state, Prompts& prompts, Cookbook& cookbook);

// The register list file ("receptutskrift.txt"): a heading line, an empty line, then each recipe's
// title, group 1 and group 2 cut or padded to 50, 10 and 10 characters.
std::vector<std::string> RecipeRegisterListLines(const std::vector<RecipeHeader>& headers,
                                                 std::string_view ownerName, std::string_view date);
// Writes the list of the own register in the given order (Windows-1252, CR LF), replacing the file;
// `count` receives the number of recipes written.
Status WriteRecipeRegisterList(ProgramState& state, const std::filesystem::path& path, RecipeOrder order,
                               int& count);
// The cookbook's "Skriv receptregister": the list in the data folder, then the message.
bool WriteRecipeRegisterListFile(ProgramState& state, Prompts& prompts, RecipeOrder order);
inline constexpr const char* kRecipeListFileName = "receptutskrift.txt";

} // namespace velmora
