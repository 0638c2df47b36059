/*
 * Runs the cookbook, where one recipe is edited as the current meal of an otherwise empty
 * calculation. OpenCookbook moves the user's calculation, undo snapshot and related texts into
 * cookbook.kept, and CloseCookbook moves them back, so the two calls must bracket a cookbook
 * session. Editing commands are wrapped in ChangingRecipe, which compares the meal's rows before
 * and after the edit to set RecipeChanged. MayDiscardRecipe checks that flag before any step that
 * would drop the recipe. The header fields live in cookbook.fields until HandFieldsToEditor copies
 * them into CurrentRecipe for saving or a report. The register list file is written from the own
 * recipe table.
 */
#include "program/cookbook_ops.h"

#include <algorithm>

#include "base/numbers.h"
#include "base/text.h"
#include "platform/clock.h"
#include "platform/textfile.h"
#include "program/foodlist_ops.h"
#include "program/grid_ops.h"
#include "program/recalculate.h"
#include "program/recipe_ops.h"
#include "program/recipeprint_ops.h"
#include "program/workspace_ops.h"
#include "recipes/recipestore.h"

namespace velmora {
namespace {

// Takes images of rows 1..kLastRow of the current meal. ChangingRecipe compares these images by
// value.
std::vector<MealRowImage> CurrentMealImages(const ProgramState& state)
{
    std::vector<MealRowImage> images;
    images.reserve(kRowsPerMeal);
    for (int r = 1; r <= kLastRow; ++r)
        images.push_back(ToImage(state.calculation.Row(state.CurrentDay, state.CurrentMeal, r)));
    return images;
}

// Runs an editing command and sets RecipeChanged when the recipe's rows came out different.
template <class Edit> void ChangingRecipe(ProgramState& state, Edit edit)
{
    const std::vector<MealRowImage> before = CurrentMealImages(state);
    // The edit may prompt or decline. Only an actual difference in the rows marks the recipe as
    // changed.
    edit();
    if (CurrentMealImages(state) != before) state.recipes.RecipeChanged = true;
}

// Only No goes on: Yes and Cancel leave everything as it is, so that the user can save first.
bool MayDiscardRecipe(ProgramState& state, Prompts& prompts)
{
    // The question is asked only when the recipe has changed. An unchanged recipe may always be
    // discarded.
    return !state.recipes.RecipeChanged ||
           prompts.ask(state.texts.saveRecipe, Buttons::YesNoCancel) == Answer::No;
}

// An empty calculation without the question about the one before: the cookbook never holds work
// that a new recipe would lose unasked.
void FreshCalculation(ProgramState& state)
{
    // CalculationDirty is cleared and NewCalculation gets silent prompts, so the cookbook's empty
    // calculation never raises the question about saving the one before.
    state.CalculationDirty = false;
    SilentPrompts quiet;
    NewCalculation(state, quiet);
}

void CopyRecipeToFields(const ProgramState& state, Cookbook& cookbook)
{
    const CurrentRecipeFields& current = state.recipes.CurrentRecipe;
    cookbook.fields = current;
    // The cookbook fields never carry extra2. HandFieldsToEditor puts the editor's own extra2
    // back.
    cookbook.fields.extra2.clear();
}

std::string Padded(std::string_view text, std::size_t width)
{
    // Cuts the text to the width and then pads it by character count, not bytes. For example,
    // "Soppa" at width 10 gets five spaces.
    std::string cut = CutToCapacity(text, width);
    const std::size_t count = CharacterCount(cut);
    if (count < width) cut.append(width - count, ' ');
    return cut;
}

} // namespace

void OpenCookbook(ProgramState& state, Cookbook& cookbook)
{
    // Only the first open keeps the user's calculation. Opening again without closing replaces the
    // recipe with a fresh calculation and leaves the kept one alone.
    if (!cookbook.kept) {
        auto kept = std::make_unique<KeptCalculation>();
        kept->calculation = std::move(state.calculation);
        kept->CurrentDay = state.CurrentDay;
        kept->CurrentMeal = state.CurrentMeal;
        kept->CurrentRow = state.CurrentRow;
        kept->CalculationDirty = state.CalculationDirty;
        kept->UndoSnapshot = std::move(state.UndoSnapshot);
        kept->infoText = state.infoText;
        kept->diabetes = state.diabetes;
        kept->saveDate = state.saveDate;
        kept->mainCaption = state.mainCaption;
        kept->currentMealName = state.currentMealName;
        kept->CurrentRecipe = state.recipes.CurrentRecipe;
        kept->LastRecipeRegister = state.recipes.LastRecipeRegister;
        cookbook.kept = std::move(kept);
        // The moved-from calculation is reset to a defined empty value before FreshCalculation
        // runs.
        state.calculation = DietCalculation();
    }
    FreshCalculation(state);
    state.recipes.CurrentRecipe = {};
    state.recipes.CookbookMode = true;
    state.recipes.RecipeChanged = false;
    cookbook.fields = {};
    Recalculate(state);
    RefreshGramTotals(state, cookbook);
}

bool CloseCookbook(ProgramState& state, Prompts& prompts, Cookbook& cookbook)
{
    // When the user answers Yes or Cancel, the cookbook stays open and nothing is restored.
    if (!MayDiscardRecipe(state, prompts)) return false;
    state.recipes.RecipeChanged = false;
    state.recipes.CookbookMode = false;
    cookbook.fields = {};
    // Without a kept calculation the user gets an empty one, so a close never leaves a recipe in
    // the workspace.
    if (cookbook.kept) {
        KeptCalculation& kept = *cookbook.kept;
        state.calculation = std::move(kept.calculation);
        state.CurrentDay = kept.CurrentDay;
        state.CurrentMeal = kept.CurrentMeal;
        state.CurrentRow = kept.CurrentRow;
        state.CalculationDirty = kept.CalculationDirty;
        state.UndoSnapshot = std::move(kept.UndoSnapshot);
        state.infoText = std::move(kept.infoText);
        state.diabetes = std::move(kept.diabetes);
        state.saveDate = std::move(kept.saveDate);
        state.mainCaption = std::move(kept.mainCaption);
        state.currentMealName = std::move(kept.currentMealName);
        state.recipes.CurrentRecipe = std::move(kept.CurrentRecipe);
        state.recipes.LastRecipeRegister = kept.LastRecipeRegister;
        cookbook.kept.reset();
    } else {
        FreshCalculation(state);
    }
    state.views.currentRecipeChanged.Notify();
    Recalculate(state);
    RefreshGramTotals(state, cookbook);
    return true;
}

MirroredGrid MirrorMealGrid(const ProgramState& state)
{
    MirroredGrid grid;
    for (int r = 1; r <= kLastRow; ++r)
        grid[static_cast<std::size_t>(r - 1)] =
            GridCellTexts(state.calculation.Row(state.CurrentDay, state.CurrentMeal, r));
    return grid;
}

GramTotals CookbookGramTotals(const ProgramState& state, std::string_view portionsText)
{
    float total = 0;
    // Sums the grams column text of the mirrored grid. For example, 250 and 150 grams with
    // portions "4" give "Gram tot/per port: 400 / 100" and a per-portion weight of "100". Portions
    // that are unreadable or not above 0.01 give the total alone and "-".
    for (const auto& cells : MirrorMealGrid(state))
        total += ParseDecimal(cells[kColumnGrams]);
    const float portions = ParseDecimal(portionsText);
    if (portions > 0.01f) {
        const std::string perPortion = FormatFixed(total / portions, 0, 0);
        return {"Gram tot/per port: " + FormatFixed(total, 0, 0) + " / " + perPortion, perPortion};
    }
    return {"Gram totalt: " + FormatFixed(total, 0, 0), "-"};
}

GramTotals RefreshGramTotals(const ProgramState& state, Cookbook& cookbook)
{
    GramTotals totals = CookbookGramTotals(state, cookbook.fields.portions);
    cookbook.WeightPerPortionText = totals.weightPerPortion;
    return totals;
}

NutrientViewGrid CookbookNutrientView(const ProgramState& state, std::string_view portionsText)
{
    NutrientViewGrid grid;
    float portions = ParseDecimal(portionsText);
    // Unreadable, zero or negative portions count as 1, so the divisions below never divide by
    // zero.
    if (portions < 0.001f) portions = 1;
    const int day = state.CurrentDay;
    const int meal = state.CurrentMeal;
    // The row is clamped to 1..kLastRow. An unused row or a text row shows 0 grams and 0 amounts.
    const MealRow& row = state.calculation.Row(day, meal, std::clamp(state.CurrentRow, 1, kLastRow));
    const bool food = row.IsUsed() && !row.IsTextRow();
    grid[0][1] = FormatFixed(food ? row.grams / portions : 0.0f, 0, 0) + " gram -  " + row.name;
    grid[0][2] = "Summa";
    const NutrientVector& mealTotals =
        state.totals->mealTotals[static_cast<std::size_t>(day)][static_cast<std::size_t>(meal)];
    std::size_t r = 1;
    // Selected nutrients fill one grid row each until the grid is full; any beyond that are not
    // shown.
    for (int slot = kFirstNutrientSlot; slot <= kLastNutrientSlot && r < grid.size(); ++slot) {
        if (!state.nutrientSelection.IsSelected(slot)) continue;
        const auto i = static_cast<std::size_t>(SlotIndex(slot));
        auto& cells = grid[r++];
        cells[0] = state.nutrientText[slot].label;
        // Nutrient values are per 100 g. For example, 8 per 100 g at 150 g gives 12, and 6 per
        // portion with 2 portions. A negative stored value is shown as "-".
        const float amount = food ? row.nutrients[i] * row.grams / 100.0f : 0.0f;
        cells[1] = food && row.nutrients[i] < 0 ? "-" : FormatFixed(amount / portions, 0, 2);
        cells[2] = FormatFixed(mealTotals[i] / portions, 0, 2);
    }
    return grid;
}

bool CookbookAddEntry(ProgramState& state, Prompts& prompts, Cookbook& cookbook, int index)
{
    const auto& shown = state.picker.shown;
    // An index outside the shown list adds nothing and returns false.
    if (index < 0 || index >= static_cast<int>(shown.size())) return false;
    const FoodListEntry entry = shown[static_cast<std::size_t>(index)];
    if (IsRecipeCode(TextBetweenBraces(entry.key))) {
        // A recipe entry loads that recipe, whose header the fields then show; a load the user
        // declined leaves the recipe and the fields as they were.
        auto recipe = RecipeRefFromKey(entry.key, state.recipes.own, state.recipes.general);
        if (!recipe) {
            prompts.inform("Hittar inte receptet");
            return false;
        }
        if (!LoadRecipe(state, prompts, *recipe)) return false;
        CopyRecipeToFields(state, cookbook);
    } else {
        bool added = false;
        ChangingRecipe(state, [&] { added = ChooseFoodListEntry(state, prompts, index); });
        if (!added) return false;
    }
    // After either kind of entry the recipe counts as changed, and the gram totals are refreshed.
    state.recipes.RecipeChanged = true;
    RefreshGramTotals(state, cookbook);
    return true;
}

void CookbookDropEntry(ProgramState& state, Prompts& prompts, const FoodListEntry& entry, int row)
{
    ChangingRecipe(state, [&] { AddFood(state, prompts, entry, row, true); });
}

int CookbookAddTextRow(ProgramState& state, std::string_view text)
{
    int row = 0;
    ChangingRecipe(state, [&] { row = AddTextRow(state, text); });
    return row;
}

void CookbookCommitCell(ProgramState& state, Prompts& prompts, std::string_view text, bool typed)
{
    ChangingRecipe(state, [&] { CommitGridCell(state, prompts, text, CommitKey::Enter, typed); });
}

void CookbookIncrease(ProgramState& state, Prompts& prompts)
{
    ChangingRecipe(state, [&] { IncreaseGrams(state, prompts); });
}

void CookbookDecrease(ProgramState& state, Prompts& prompts)
{
    ChangingRecipe(state, [&] { DecreaseGrams(state, prompts); });
}

void CookbookDeleteRow(ProgramState& state)
{
    ChangingRecipe(state, [&] { DeleteGridRow(state); });
}

UnitChoice CookbookChooseUnit(ProgramState& state, int index, std::string_view line)
{
    UnitChoice choice = UnitChoice::HideList;
    ChangingRecipe(state, [&] { choice = ChooseUnit(state, index, line); });
    return choice;
}

void CookbookHeaderEdited(ProgramState& state, Cookbook& cookbook, const CurrentRecipeFields& fields)
{
    CurrentRecipeFields edited = fields;
    edited.extra2.clear();
    if (edited.title == cookbook.fields.title && edited.portions == cookbook.fields.portions &&
        edited.group1 == cookbook.fields.group1 && edited.group2 == cookbook.fields.group2 &&
        edited.method == cookbook.fields.method && edited.extra1 == cookbook.fields.extra1) {
        return;
    }
    cookbook.fields = std::move(edited);
    state.recipes.RecipeChanged = true;
    RefreshGramTotals(state, cookbook);
}

bool InsertEmptyRow(ProgramState& state, Prompts& prompts)
{
    Meal& meal = state.calculation.MealRows(state.CurrentDay, state.CurrentMeal);
    // The insert shifts every row down by one, so it is refused once the last row is in use,
    // because that row's contents would be lost.
    if (meal[kLastRow].IsUsed()) {
        prompts.inform("Receptet är fullt: det har redan " + std::to_string(kLastRow) +
                       " rader, så ingen tom rad kan läggas in.");
        return false;
    }
    TakeUndoSnapshot(state);
    const int current = std::clamp(state.CurrentRow, 1, kLastRow);
    // Rows from the current row onward move down one place, starting at the bottom. With the
    // current row at 3, rows 3..kLastRow-1 move to 4..kLastRow and row 3 is cleared.
    for (int r = kLastRow - 1; r >= current; --r)
        meal[r + 1] = std::move(meal[r]);
    meal[current].Clear();
    state.CalculationDirty = true;
    state.recipes.RecipeChanged = true;
    Recalculate(state);
    return true;
}

bool NewRecipe(ProgramState& state, Prompts& prompts, Cookbook& cookbook)
{
    if (!MayDiscardRecipe(state, prompts)) return false;
    state.recipes.RecipeChanged = false;
    FreshCalculation(state);
    cookbook.fields = {};
    state.recipes.CurrentRecipe = {};
    state.views.currentRecipeChanged.Notify();
    Recalculate(state);
    RefreshGramTotals(state, cookbook);
    return true;
}

bool LoadRecipeIntoCookbook(ProgramState& state, Prompts& prompts, Cookbook& cookbook, std::string_view title)
{
    if (!MayDiscardRecipe(state, prompts)) return false;
    state.recipes.RecipeChanged = false;
    bool found = false;
    // Only titles in the own register can be loaded here. Any other title returns false without
    // loading.
    for (const RecipeHeader& header : state.recipes.own.headers) {
        if (header.title == title) found = true;
    }
    if (!found) return false;
    // MayDiscardRecipe has already settled whether the recipe may be dropped, so the calculation
    // is marked clean before LoadRecipe.
    state.CalculationDirty = false;
    if (!LoadRecipe(state, prompts, {RecipeRegister::Own, std::string(title)})) return false;
    CopyRecipeToFields(state, cookbook);
    // A freshly loaded recipe counts as unchanged, even though loading altered the rows.
    state.recipes.RecipeChanged = false;
    RefreshGramTotals(state, cookbook);
    return true;
}

void HandFieldsToEditor(ProgramState& state, const Cookbook& cookbook)
{
    CurrentRecipeFields& current = state.recipes.CurrentRecipe;
    // The editor's extra2 is kept because cookbook.fields never holds one.
    const std::string extra2 = current.extra2;
    current = cookbook.fields;
    current.extra2 = extra2;
    state.views.currentRecipeChanged.Notify();
}

bool SaveCookbookRecipe(ProgramState& state, Prompts& prompts, Cookbook& cookbook)
{
    HandFieldsToEditor(state, cookbook);
    if (!SaveRecipe(state, prompts, RecipeRegister::Own)) return false;
    state.recipes.LastRecipeRegister = RecipeRegister::Own;
    state.recipes.RecipeChanged = false;
    return true;
}

bool DeleteCookbookRecipe(ProgramState& state, Prompts& prompts, Cookbook& cookbook)
{
    const std::string title = state.recipes.CurrentRecipe.title;
    if (title.empty()) {
        prompts.inform("Hämta receptet från ett receptregister innan du tar bort det.");
        return false;
    }
    // Only a declined deletion keeps the recipe; any other result starts a new, empty recipe.
    if (DeleteRecipe(state, prompts, RecipeRegister::Own, title) == RecipeDeletion::Declined) return false;
    NewRecipe(state, prompts, cookbook);
    return true;
}

std::optional<Report> CookbookRecipeReport(ProgramState& state, Prompts& prompts, Cookbook& cookbook)
{
    HandFieldsToEditor(state, cookbook);
    RefreshGramTotals(state, cookbook);
    return AskRecipeReport(state, prompts);
}

std::vector<std::string> RecipeRegisterListLines(const std::vector<RecipeHeader>& headers,
                                                 std::string_view ownerName, std::string_view date)
{
    std::vector<std::string> lines;
    lines.reserve(headers.size() + 2);
    // The first line names the owner and today's date, followed by a blank line. Each header then
    // gets one line: the title padded to 50 characters and both groups padded to 10, separated by
    // three spaces.
    lines.push_back("Recept  " + std::string(ownerName) + "  " + std::string(date));
    lines.emplace_back();
    for (const RecipeHeader& header : headers)
        lines.push_back(Padded(header.title, 50) + "   " + Padded(header.group1, 10) + "   " +
                        Padded(header.group2, 10));
    return lines;
}

Status WriteRecipeRegisterList(ProgramState& state, const std::filesystem::path& path, RecipeOrder order,
                               int& count)
{
    // count stays 0 on every failure. It is set only after the file has been written.
    count = 0;
    Table table;
    if (Status status = OpenRecipeTable(state.database, RecipeRegister::Own, table); !status) return status;
    std::vector<RecipeHeader> headers;
    std::size_t total = 0;
    if (Status status = ReadRecipeHeaders(table, SIZE_MAX, headers, total); !status) return status;
    // The headers are sorted by the chosen order before the lines are built.
    SortRecipeHeaders(headers, order);
    if (Status status = WriteTextLines(path, RecipeRegisterListLines(headers, state.OwnerName, TodayText()));
        !status) {
        return status;
    }
    count = static_cast<int>(headers.size());
    return Status::Ok();
}

bool WriteRecipeRegisterListFile(ProgramState& state, Prompts& prompts, RecipeOrder order)
{
    int count = 0;
    if (Status status = WriteRecipeRegisterList(state, state.dataFolder / kRecipeListFileName, order, count);
        !status) {
        prompts.inform(status.message);
        return false;
    }
    // The message is the count followed by the language's recipes-printed text.
    prompts.inform(
        std::to_string(count) +
        state.texts.recipesPrinted);
    return true;
}

} // namespace velmora
