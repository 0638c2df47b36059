/*
 * Moves recipes between the recipe registers and the meal grid. It loads a stored recipe or a
 * .recept file into the free rows of the current day and meal, saves the meal's rows as a recipe,
 * deletes recipes, divides a meal's weights and turns a meal into an own food on a reserve record.
 * Ingredient codes are resolved through the food tables in kRecipeLoadOrder, and a code that no
 * table holds is reported rather than loaded. Saving and deleting end in RecipeRegistersChanged,
 * which rebuilds both recipe indexes and the picker lists. Writes to the meal end in Recalculate,
 * with any undo snapshot taken before the rows change.
 */
#include "program/recipe_ops.h"

#include <array>
#include <cmath>
#include <fstream>

#include "base/numbers.h"
#include "base/text.h"
#include "program/recalculate.h"
#include "program/workspace_ops.h"
#include "recipes/portions.h"

namespace velmora {
namespace {

// Where a recipe's ingredients are looked up: the national table first, the old one last.
constexpr std::array kRecipeLoadOrder{FoodSource::Nalvex100, FoodSource::Fabrikant, FoodSource::Egna,
                                      FoodSource::Dabas, FoodSource::Nalvex2005};

// The picker's shown list is cleared and both indexes are rebuilt before the views are notified,
// so subscribers read the new recipe lists.
void RecipeRegistersChanged(ProgramState& state)
{
    state.picker.shown.clear();
    RebuildRecipeIndexes(state);
    state.views.recipeRegistersChanged.Notify();
}

// Fills a picker list with one entry per header, coded as the register prefix followed by the
// header's position, so the third recipe gets the prefix plus "2". Filling stops at the first
// entry the index refuses, and the recipes after it stay out of the list.
void FillRecipeFoodIndex(FoodIndex& index, RecipeRegister reg, const RecipeIndex& recipes)
{
    index.Clear();
    index.EnsureCapacity(recipes.headers.size());
    index.Reserve();
    for (std::size_t i = 0; i < recipes.headers.size(); ++i) {
        const RecipeHeader& header = recipes.headers[i];
        if (!index.Add(std::string(RecipeCodePrefix(reg)) + std::to_string(i), header.title, {},
                       header.portions))
            break;
        index.SetKey(i, RecipeKeyText(reg, i, header));
    }
}

// The empty rows of a meal from its first empty row down.
std::vector<int> EmptyRows(const DietCalculation& calculation, int day, int meal)
{
    std::vector<int> rows;
    // Rows are collected in ascending order from 1 to kLastRow, gaps included, so loaded rows fill
    // holes in the meal from the top down.
    for (int r = 1; r <= kLastRow; ++r) {
        if (calculation.Row(day, meal, r).IsEmpty()) rows.push_back(r);
    }
    return rows;
}

// Joins codes with ", ": {"A","B"} gives "A, B", and an empty list gives an empty string.
std::string JoinCodes(const std::vector<std::string>& codes)
{
    std::string text;
    for (const std::string& code : codes)
        text += (text.empty() ? "" : ", ") + code;
    return text;
}

// An empty name, or "RESERV" in any letter case, marks an own-food record as free to be taken
// over.
bool IsReserveName(std::string_view name)
{
    return name.empty() || EqualsIgnoreCase(name, "RESERV");
}

// Walks the own-food table with no index, in stored order. When it returns true, the cursor is
// left on the first free record. A closed table counts as having none.
bool FindReserveRecord(Table& egna)
{
    if (!egna.IsOpen()) return false;
    egna.SetIndex("");
    for (egna.First(); !egna.Eof(); egna.Next()) {
        if (IsReserveName(egna.FieldText("Livsmedel"))) return true;
    }
    return false;
}

// Every float of a row read from a .recept file is checked, extra unit weights and nutrients
// included, so a NaN or infinity never reaches the grid or the totals.
bool RowNumbersFinite(const MealRow& row)
{
    auto finite = [](float value) { return std::isfinite(value); };
    if (!finite(row.unitWeight) || !finite(row.grams) || !finite(row.pricePerKg) || !finite(row.wastePercent))
        return false;
    for (const ExtraUnit& extra : row.extraUnits) {
        if (!finite(extra.weight)) return false;
    }
    for (float value : row.nutrients) {
        if (!finite(value)) return false;
    }
    return true;
}

} // namespace

// Both registers are rebuilt even when the first one fails. A failing register ends with no
// headers, so its picker list is emptied too.
Status RebuildRecipeIndexes(ProgramState& state)
{
    Status result = Status::Ok();
    for (RecipeRegister reg : {RecipeRegister::Own, RecipeRegister::General}) {
        RecipeIndex& index = state.recipes.Index(reg);
        index.headers.clear();
        index.total = 0;
        Table table;
        Status status = OpenRecipeTable(state.database, reg, table);
        // Every recipe of a register is listed: a register larger than the usual capacity widens
        // the lists rather than hiding recipes from the food list and the lookups.
        if (status) status = ReadRecipeHeaders(table, SIZE_MAX, index.headers, index.total);
        // Only the first failure is returned; later ones are dropped.
        if (!status && result) result = status;
        FillRecipeFoodIndex(
            reg == RecipeRegister::Own ? state.picker.ownRecipes : state.picker.generalRecipes, reg, index);
    }
    return result;
}

// Accepts either a picker key or a code and resolves it against both registers before loading.
bool LoadRecipeFromKey(ProgramState& state, Prompts& prompts, std::string_view keyOrCode)
{
    auto recipe = RecipeRefFromKey(keyOrCode, state.recipes.own, state.recipes.general);
    if (!recipe) {
        prompts.inform("Hittar inte receptet");
        return false;
    }
    return LoadRecipe(state, prompts, *recipe);
}

// Returns true once the recipe has been placed, even when some ingredients were missing or did not
// fit; these are reported afterwards. Returns false when the user stops the load or the recipe
// cannot be found.
bool LoadRecipe(ProgramState& state, Prompts& prompts, const RecipeRef& recipe)
{
    RecipeState& recipes = state.recipes;
    // In cookbook mode the calculation is replaced by a new one that holds only the recipe. Any
    // answer but No to the save question, Cancel included, stops the load.
    if (recipes.CookbookMode) {
        if (recipes.RecipeChanged &&
            prompts.ask("Save recipe before loading?", Buttons::YesNoCancel) != Answer::No) {
            return false;
        }
        // The dirty flag is lowered around a silent NewCalculation and raised again, so the new
        // calculation holding the recipe counts as unsaved.
        state.CalculationDirty = false;
        SilentPrompts quiet;
        NewCalculation(state, quiet);
        state.CalculationDirty = true;
        recipes.RecipeChanged = false;
    }
    // Set before the lookup, so a later DeleteRecipe without arguments targets this register.
    recipes.LastRecipeRegister = recipe.reg;

    Table table;
    RecipeRecord record;
    if (!OpenRecipeTable(state.database, recipe.reg, table) || !FindRecipe(table, recipe.title, record)) {
        prompts.inform("Hittar inte receptet");
        return false;
    }
    // The table is closed once the record is copied; everything after works on the copy.
    table.Close();

    CurrentRecipeFields& current = recipes.CurrentRecipe;
    current.method = record.method;
    current.title = record.title;
    current.group1 = record.group1;
    current.group2 = record.group2;
    current.portions = record.portions;
    current.extra1 = record.extra1;
    current.extra2 = record.extra2;
    const float basePortions = RecipeBasePortions(record.portions);

    float factor = 1.0f;
    // Only outside cookbook mode is the user offered one portion. A Yes sets the factor to the
    // base portion count, e.g. 4 for a recipe for four, and every loaded food weight goes through
    // LoadedGrams with it.
    if (!recipes.CookbookMode && AsksToDivideRecipe(basePortions)) {
        const Answer answer = prompts.ask(state.texts.recipeIsFor + record.portions +
                                              state.texts.divideToOnePortion,
                                          Buttons::YesNo);
        if (answer == Answer::Yes) factor = basePortions;
    }
    // The meal now holds one portion: a printout or a save of it counts one base portion, so that
    // it is neither divided again nor stored as one portion under the recipe's old count.
    if (factor != 1.0f) current.portions = "1";
    state.views.currentRecipeChanged.Notify();

    // Cookbook mode has just started a new calculation, so only normal mode takes an undo
    // snapshot.
    if (!recipes.CookbookMode) TakeUndoSnapshot(state);
    const int day = state.CurrentDay;
    const int meal = state.CurrentMeal;
    const std::vector<int> freeRows = EmptyRows(state.calculation, day, meal);
    std::size_t next = 0;
    // Hands out the free rows in order and returns null once they are used up. Markers, text rows
    // and foods all draw from the same supply.
    auto takeRow = [&]() -> MealRow* {
        if (next >= freeRows.size()) return nullptr;
        return &state.calculation.Row(day, meal, freeRows[next++]);
    };

    bool markers = false;
    if (!recipes.CookbookMode) {
        // 0 means the question has not been asked yet. The answer is kept as 1 (mark) or 2 (do not
        // mark), so the question comes once for this state.
        if (recipes.MarkRecipeBounds == 0) {
            recipes.MarkRecipeBounds = prompts.ask(state.texts.markRecipeInMeal,
                                                   Buttons::YesNo) == Answer::Yes
                                           ? 1
                                           : 2;
        }
        markers = recipes.MarkRecipeBounds == 1;
    }
    if (markers) {
        // The title is cut to 80 characters before the colon is added. With no free row left, the
        // marker is skipped silently.
        if (MealRow* row = takeRow()) MakeTextRow(*row, CutToCapacity(record.title, 80) + ":");
    }

    const std::vector<IngredientEntry> entries = ParseIngredientText(record.ingredients);
    std::vector<std::string> missing;
    int notPlaced = 0;
    for (const IngredientEntry& entry : entries) {
        // A text row carries its text in the code field and keeps its own unit, unit weight and
        // grams, unscaled by the factor.
        if (entry.IsTextRow()) {
            MealRow* row = takeRow();
            if (!row) {
                ++notPlaced;
                continue;
            }
            MakeTextRow(*row, entry.code);
            AssignShort(row->unit, entry.unitName, 16);
            row->unitWeight = entry.unitWeight;
            row->grams = entry.grams;
            continue;
        }
        // The food is resolved before a row is taken, so a missing food never uses up a row and is
        // never counted in notPlaced.
        auto source = FindFood(state.foodTables, entry.code, kRecipeLoadOrder);
        if (!source) {
            // The row it would have had stays free for the next ingredient.
            missing.push_back(entry.code);
            continue;
        }
        MealRow* row = takeRow();
        if (!row) {
            ++notPlaced;
            continue;
        }
        const FoodRecord food = ReadFoodRecord(state.foodTables[*source]);
        row->Clear();
        AssignShort(row->code, entry.code, 81);
        row->name = food.name;
        row->grams = LoadedGrams(entry.grams, factor);
        row->pricePerKg = food.pricePerKg;
        row->nutrients = food.nutrients;
        // A national-table food keeps the recipe's own unit only when the recipe named one.
        // Otherwise the unit and its weight come from the food record.
        if (*source == FoodSource::Nalvex100 && !entry.unitName.empty()) {
            AssignShort(row->unit, entry.unitName, 16);
            row->unitWeight = entry.unitWeight;
        } else {
            row->unit = food.unit;
            row->unitWeight = food.unitWeight;
        }
        // Only national-table foods bring their extra units.
        if (*source == FoodSource::Nalvex100) row->extraUnits = food.extraUnits;
    }
    if (markers) {
        if (MealRow* row = takeRow()) MakeTextRow(*row, "---:");
    }

    // Recalculate runs before the focus moves to the first row the recipe could take and before
    // the messages appear, so the grid is current while they show.
    state.CalculationDirty = true;
    Recalculate(state);
    if (!freeRows.empty()) state.views.focusRow.Notify(freeRows.front());
    // With markers off, 3 free rows and 5 found ingredients, the message reports 2 of 5 rows.
    // Marker rows are not counted in entries.size().
    if (notPlaced > 0) {
        prompts.inform("Måltiden är full: " + std::to_string(notPlaced) + " av receptets " +
                       std::to_string(entries.size()) + " rader fick inte plats.");
    }
    if (!missing.empty()) {
        prompts.inform("Dessa livsmedel i receptet finns inte längre i tabellerna och hämtades inte: " +
                       JoinCodes(missing));
    }
    return true;
}

std::vector<std::string> IngredientPreview(ProgramState& state, std::string_view ingredientText)
{
    std::vector<std::string> lines;
    for (const IngredientEntry& entry : ParseIngredientText(ingredientText)) {
        if (entry.code == "0" || entry.IsTextRow()) continue;
        auto source = FindFood(state.foodTables, entry.code, kRecipeLoadOrder);
        if (!source) continue;
        const std::string name = state.foodTables[*source].FieldText("Livsmedel");
        lines.push_back(FormatFixed(std::round(entry.grams), 7, 0) + "g    " + name);
    }
    return lines;
}

// Turns every non-empty row of the current meal, text rows included, into an ingredient entry in
// row order, ready for WriteIngredientText.
std::vector<IngredientEntry> CurrentMealIngredients(const ProgramState& state)
{
    std::vector<IngredientEntry> entries;
    for (int r = 0; r < kRowsPerMeal; ++r) {
        const MealRow& row = state.calculation.Row(state.CurrentDay, state.CurrentMeal, r);
        if (row.IsEmpty()) continue;
        entries.push_back({row.code, row.grams, true, row.unitWeight, row.unit});
    }
    return entries;
}

// Checks run in a fixed order before the table is touched: the general-register confirmation, the
// title, the portion count, then each ingredient. The first problem is shown and nothing is
// written. Returns true only after the record is written and the registers are rebuilt.
bool SaveRecipe(ProgramState& state, Prompts& prompts, RecipeRegister reg)
{
    const bool general = reg == RecipeRegister::General;
    // Only Yes proceeds; No and Cancel both stop the save.
    if (general && prompts.ask("Säkert du vill spara i ALLMÄNNA RECEPTREGISTRET?", Buttons::YesNoCancel) !=
                       Answer::Yes) {
        return false;
    }
    const CurrentRecipeFields& current = state.recipes.CurrentRecipe;
    // The title is cut to 100 characters before checking, so the title check, the lookup and the
    // stored record all use the same text.
    const std::string title = CutToCapacity(current.title, 100);
    if (auto problem = RecipeTitleProblem(title, state.texts.headingRequired)) {
        prompts.inform(*problem);
        return false;
    }
    if (!ParseBasePortionsField(current.portions)) {
        prompts.inform("Antalet portioner måste vara ett heltal.");
        return false;
    }
    const std::vector<IngredientEntry> entries = CurrentMealIngredients(state);
    for (const IngredientEntry& entry : entries) {
        if (auto problem = IngredientStorageProblem(entry)) {
            prompts.inform(*problem);
            return false;
        }
    }

    Table table;
    if (Status status = OpenRecipeTable(state.database, reg, table); !status) {
        prompts.inform(status.message);
        return false;
    }
    RecipeRecord existing;
    // A recipe with the same title is replaced only after a Yes. Whether it existed is passed on
    // to WriteRecipeRecord, together with whether the target is the own register.
    const bool exists = FindRecipe(table, title, existing);
    if (exists && prompts.ask(state.texts.replaceRecipe, Buttons::YesNo) !=
                      Answer::Yes) {
        return false;
    }
    RecipeRecord record{title,          current.group1,   current.group2, WriteIngredientText(entries),
                        current.method, current.portions, current.extra1, current.extra2};
    if (Status status = WriteRecipeRecord(table, record, exists, !general); !status) {
        prompts.inform(status.message);
        return false;
    }
    table.Close();
    RecipeRegistersChanged(state);
    prompts.inform(general ? title + " upplagd i allmänna receptregistret."
                           : title + state.texts.addedToOwnRegister);
    return true;
}

// Deletes the recipe last loaded, from the register it came from, under the title shown in the
// editor. If no recipe has been loaded, the user is told and nothing is asked.
RecipeDeletion DeleteRecipe(ProgramState& state, Prompts& prompts)
{
    if (!state.recipes.LastRecipeRegister) {
        prompts.inform("Hämta receptet från ett receptregister innan du tar bort det.");
        return RecipeDeletion::Declined;
    }
    return DeleteRecipe(state, prompts, *state.recipes.LastRecipeRegister, state.recipes.CurrentRecipe.title);
}

// Returns Declined when the user says no, Deleted after a successful delete, and NotDeleted when
// the recipe is not found or the delete fails.
RecipeDeletion DeleteRecipe(ProgramState& state, Prompts& prompts, RecipeRegister reg, std::string_view title)
{
    const std::string name(title);
    if (prompts.ask(state.texts.deleteQuestion + name, Buttons::YesNo) != Answer::Yes)
        return RecipeDeletion::Declined;
    Table table;
    RecipeRecord record;
    bool deleted = false;
    if (OpenRecipeTable(state.database, reg, table) && FindRecipe(table, name, record)) {
        if (Status status = table.Delete(); !status)
            prompts.inform(status.message);
        else
            deleted = true;
    } else {
        prompts.inform("Cannot find " + name);
    }
    // Once the question has been answered Yes, the editor header is cleared and the registers are
    // rebuilt whatever the outcome.
    table.Close();
    // The editor shows no half of the deleted recipe's header.
    state.recipes.CurrentRecipe = {};
    state.views.currentRecipeChanged.Notify();
    RecipeRegistersChanged(state);
    return deleted ? RecipeDeletion::Deleted : RecipeDeletion::NotDeleted;
}

// Stores the current meal as one own food on the first free reserve record and returns that
// record's code. Returns nullopt after any refusal or failure.
std::optional<std::string> MealToOwnFood(ProgramState& state, Prompts& prompts)
{
    Table& egna = state.foodTables[FoodSource::Egna];
    // The free record is checked before any question, so the user is never asked for a name that
    // cannot be stored.
    if (!FindReserveRecord(egna)) {
        prompts.inform(
            "Det finns ingen ledig RESERV-post bland de egna livsmedlen, så måltiden kan inte läggas upp "
            "som artikel.");
        return std::nullopt;
    }
    if (prompts.ask(state.texts.mealIntoTable,
                    Buttons::YesNoCancel) != Answer::Yes) {
        return std::nullopt;
    }
    auto name = prompts.input("", state.texts.newFoodName, "");
    if (!name) return std::nullopt;
    // A blank name or RESERV would leave the record looking free, and a later call could then
    // overwrite the new food.
    if (IsReserveName(*name) || name->find_first_not_of(' ') == std::string::npos) {
        prompts.inform("Den nya artikeln måste ha ett namn, och det får inte vara RESERV.");
        return std::nullopt;
    }

    const int day = state.CurrentDay;
    const int meal = state.CurrentMeal;
    float weight = 0;
    NutrientVector sums{};
    std::array<bool, kNutrientCount> present{};
    // The weight includes the grams of text rows, but nutrients come only from food rows. A
    // negative value counts as missing and is skipped, so each nutrient is summed over the rows
    // that have it.
    for (int r = 1; r <= kLastRow; ++r) {
        const MealRow& row = state.calculation.Row(day, meal, r);
        if (row.IsEmpty()) continue;
        weight += row.grams;
        if (row.IsTextRow()) continue;
        for (std::size_t i = 0; i < kNutrientCount; ++i) {
            if (row.nutrients[i] < 0) continue;
            present[i] = true;
            sums[i] += row.grams * row.nutrients[i] / 100.0f;
        }
    }
    // The suggested finished weight is the raw weight summed above; the user may type the weight
    // after cooking instead.
    auto typed = prompts.input(state.texts.per100Grams, state.texts.finishedRecipeWeight,
                               FormatFixed(weight, 0, 0));
    if (!typed) return std::nullopt;
    // f is the finished weight in hundreds of grams, so sums[i] / f gives the amount per 100 g: 20
    // g protein in a 500 g dish gives f = 5 and 4 g per 100 g. Weights below 0.1 g and text that
    // is not a number are refused.
    const float f = ParseDecimal(*typed) / 100.0f;
    if (!std::isfinite(f) || f < 0.001f) {
        prompts.inform("Felaktig vikt");
        return std::nullopt;
    }

    // The walk above may have moved the cursor: find the reserve record again.
    if (!FindReserveRecord(egna)) return std::nullopt;
    const std::string code = egna.FieldText("Kod");
    egna.Edit();
    egna.SetFieldText("Livsmedel", *name);
    // The typed weight becomes the portion size with the unit "port", so one portion is the whole
    // dish.
    egna.SetFieldText("Portionsstorlek", *typed);
    egna.SetFieldText("Enhet", "port");
    for (int slot = kFirstNutrientSlot; slot <= kLastNutrientSlot; ++slot) {
        const std::size_t i = static_cast<std::size_t>(SlotIndex(slot));
        // A nutrient that no row had is written as empty rather than zero.
        if (present[i])
            egna.SetFieldFloat(SlotFieldPosition(slot), sums[i] / f);
        else
            egna.SetFieldEmpty(SlotFieldPosition(slot));
    }
    if (Status status = egna.Post(); !status) {
        prompts.inform(status.message);
        return std::nullopt;
    }
    prompts.inform("\"" + *name + "\"" + state.texts.foodAddedRestart);
    return code;
}

// Divides the weight of every used row of the current meal by the typed portion count, so 4 turns
// 200 g into 50 g. The confirmation quotes the typed text before it is parsed, and a text that
// DivisorFromText rejects leaves the meal unchanged.
bool DivideMeal(ProgramState& state, Prompts& prompts)
{
    auto typed = prompts.input("Dela ner ett recept till 1 port",
                               state.texts.recipePortionsPrompt, "4");
    if (!typed) return false;
    if (prompts.ask("Alla vikter i den pågående måltiden kommer nu att divideras med " + *typed + " ?",
                    Buttons::YesNo) != Answer::Yes) {
        return false;
    }
    auto divisor = DivisorFromText(*typed);
    if (!divisor) {
        prompts.inform("Fel antal portioner");
        return false;
    }
    // The snapshot is taken only after the input has been accepted, so undo restores the weights
    // as they were before dividing.
    TakeUndoSnapshot(state);
    for (int r = 1; r <= kLastRow; ++r) {
        MealRow& row = state.calculation.Row(state.CurrentDay, state.CurrentMeal, r);
        if (row.IsUsed()) row.grams /= *divisor;
    }
    state.CalculationDirty = true;
    Recalculate(state);
    return true;
}

bool AppendMealFile(ProgramState& state, Prompts& prompts)
{
    auto chosen = prompts.openFile({"Hämta recept", "recept|*.recept", state.fileDialogStartFolder, false});
    if (!chosen) return false;
    std::filesystem::path path = *chosen;
    // The chosen name always gets the ".recept" extension. A file that does not exist returns
    // false without a message, and true means the file was opened, even if no row was added.
    path.replace_extension(".recept");
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return false;
    return ReadMealFileIntoMeal(state, prompts, path).has_value();
}

// Reads fixed-size row images: the first block is a header and is skipped, and each later block is
// one meal row, placed in the next free row. Reading stops at the end of the file, at a short
// block, at a non-finite number or when the meal is full. Rows read before the stop are kept and
// the reason is shown. Returns the number of rows added, or nullopt only when the file cannot be
// opened.
std::optional<int> ReadMealFileIntoMeal(ProgramState& state, Prompts& prompts,
                                        const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // The snapshot is taken before any row is written, so undo restores the meal even after a
    // partial read.
    TakeUndoSnapshot(state);
    const std::vector<int> freeRows = EmptyRows(state.calculation, state.CurrentDay, state.CurrentMeal);
    MealRowImage image{};
    in.read(reinterpret_cast<char*>(image.data()), static_cast<std::streamsize>(image.size()));
    const bool haveHeader = in.gcount() == static_cast<std::streamsize>(image.size());
    std::string problem = haveHeader ? "" : "Receptfilen är tom eller avkortad.";
    int added = 0;
    while (haveHeader) {
        in.read(reinterpret_cast<char*>(image.data()), static_cast<std::streamsize>(image.size()));
        const std::streamsize got = in.gcount();
        // Zero bytes means the file ended exactly at a block boundary, which is the normal end.
        if (got == 0) break;
        if (got != static_cast<std::streamsize>(image.size())) {
            problem = "Receptfilen är avkortad; raderna före det avkortade stället har hämtats.";
            break;
        }
        MealRow row = FromImage(image);
        if (!RowNumbersFinite(row)) {
            problem = "Receptfilen innehåller ett felaktigt tal; raderna före det har hämtats.";
            break;
        }
        if (static_cast<std::size_t>(added) >= freeRows.size()) {
            problem = "Måltiden är full; resten av receptfilen fick inte plats.";
            break;
        }
        state.calculation.Row(state.CurrentDay, state.CurrentMeal,
                              freeRows[static_cast<std::size_t>(added)]) = row;
        ++added;
    }
    // The flag is raised only when a row was added; a flag already raised stays raised.
    state.CalculationDirty = state.CalculationDirty || added > 0;
    // Recalculate runs even when nothing was added.
    Recalculate(state);
    if (!problem.empty()) prompts.inform(problem);
    return added;
}

// Builds a view of a stored recipe, with ingredient names, units and nutrient totals, without
// touching the meal. Returns nullopt when the register or the recipe cannot be found.
std::optional<RecipeContents> ReadRecipeContents(ProgramState& state, const RecipeRef& recipe)
{
    Table table;
    RecipeContents contents;
    if (!OpenRecipeTable(state.database, recipe.reg, table) ||
        !FindRecipe(table, recipe.title, contents.record)) {
        return std::nullopt;
    }
    contents.basePortions = RecipeBasePortions(contents.record.portions);
    std::array<bool, kNutrientCount> present{};
    for (const IngredientEntry& entry : ParseIngredientText(contents.record.ingredients)) {
        // A line starts as not found and without a name. A text row uses its code as the name, and
        // a code that no table holds keeps neither, adding nothing to the totals.
        RecipeIngredientLine line{entry.code, {}, entry.grams, entry.unitName, false, entry.unitWeight};
        if (entry.IsTextRow()) {
            line.name = entry.code;
        } else if (auto source = FindFood(state.foodTables, entry.code, kRecipeLoadOrder)) {
            const FoodRecord food = ReadFoodRecord(state.foodTables[*source]);
            line.name = food.name;
            line.found = true;
            // As in LoadRecipe, the recipe's own unit survives only for a national-table food
            // whose recipe line names one.
            if (line.unit.empty() || *source != FoodSource::Nalvex100) {
                line.unit = food.unit;
                line.unitWeight = food.unitWeight;
            }
            for (std::size_t i = 0; i < kNutrientCount; ++i) {
                if (food.nutrients[i] < 0) continue;
                present[i] = true;
                // The whole-recipe total adds the recipe grams times each per-100 g value,
                // unscaled by any portion factor.
                contents.whole[i] += entry.grams * food.nutrients[i] / 100.0f;
            }
        }
        contents.ingredients.push_back(std::move(line));
    }
    // A nutrient that no found food had becomes kMissingValue in both totals. Otherwise the
    // per-portion value is the whole divided by the base portions, so 20 g over 4 portions gives 5
    // g.
    for (std::size_t i = 0; i < kNutrientCount; ++i) {
        if (!present[i]) contents.whole[i] = kMissingValue;
        contents.perPortion[i] = present[i] ? contents.whole[i] / contents.basePortions : kMissingValue;
    }
    return contents;
}

} // namespace velmora
