/*
 * Edits the meal grid of the current day and meal: cell selection and commits, gram steps, row
 * deletion, unit choice, undo, meal and day copy and paste, replacing a food everywhere, and the
 * day and meal button state. Rows are reached through state.calculation using state.CurrentDay,
 * CurrentMeal and CurrentRow. Each function that changes rows sets CalculationDirty and ends with
 * Recalculate, so totals and views follow. Undo works with TakeUndoSnapshot: a snapshot taken
 * before a change is what Undo swaps back in. The meal and day clipboards live in state.grid, and
 * their filled flags guard the pastes.
 */
#include "program/grid_ops.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/numbers.h"
#include "base/text.h"
#include "core/prompts.h"
#include "program/calculationfile.h"
#include "program/programstate.h"
#include "program/recalculate.h"
#include "program/workspace_ops.h"

namespace velmora {
namespace {

// A unit weight at or below this counts as none, so the amount column then gives 0 g instead of
// multiplying by a meaningless weight.
constexpr float kShownMinimum = 0.01f;

// CurrentRow is clamped to 1..kLastRow, so a stale or unset row still addresses a real row rather
// than indexing outside the meal.
MealRow& CurrentGridRow(ProgramState& state)
{
    return state.calculation.Row(state.CurrentDay, state.CurrentMeal, std::clamp(state.CurrentRow, 1, kLastRow));
}

// With a unit weight of 150 g the step is 15 g. With a unit weight of 0.3 g it falls back to 100
// g, so the step is 10 g.
float GramsStep(const MealRow& row) { return (row.unitWeight >= 0.5f ? row.unitWeight : 100.0f) * 0.1f; }

}  // namespace

void SelectGridCell(ProgramState& state, int row, int column)
{
    // Clamping keeps a click outside the grid, for example on a header at row 0, on a valid cell.
    state.CurrentRow = std::clamp(row, 1, kLastRow);
    state.grid.CurrentColumn = std::clamp(column, 0, kGridColumns - 1);
}

void CommitGridCell(ProgramState& state, Prompts& prompts, std::string_view text, CommitKey key, bool typed)
{
    // The row and column are read from the state, not passed in, so the caller must have selected
    // the cell with SelectGridCell first.
    const int column = state.grid.CurrentColumn;
    const int r = std::clamp(state.CurrentRow, 1, kLastRow);
    Meal& meal = state.calculation.MealRows(state.CurrentDay, state.CurrentMeal);
    MealRow& row = meal[r];

    if (column == kColumnName || column == kColumnUnit) {
        prompts.inform("Du kan inte ändra i denna kolumn");
    } else if (typed || text != GridCellTexts(row)[static_cast<std::size_t>(column)]) {
        const bool amount = column == kColumnAmount || column == kColumnGrams;
        float grams = row.grams;
        if (column == kColumnAmount) {
            const float units = ParseDecimal(text);
            // Amount column: for example "2" with a unit weight of 45 g gives 90 g. A row without
            // a usable unit weight gives 0 g, which AcceptAmount then judges.
            grams = row.unitWeight > kShownMinimum ? units * row.unitWeight : 0.0f;
        } else if (column == kColumnGrams) {
            grams = ParseDecimal(text);
        }
        // AcceptAmount gets the grams, not the typed units, so the same limits hold in both amount
        // columns.
        if (amount && !AcceptAmount(prompts, grams)) {
            // The row keeps its amount and the refresh below shows it again.
            Recalculate(state);
            return;
        }
        // The snapshot is taken before row.grams changes, so Undo brings back the old amount.
        if (key == CommitKey::Enter && amount) TakeUndoSnapshot(state);
        if (amount) {
            row.grams = grams;
        } else {
            // Only the time column reaches here. The text is cut to 5 characters for display,
            // while the slot is parsed from the full text.
            std::string timeText = CutToCapacity(text, 5);
            const int slot = ParseTimeSlot(text);
            // The time is written to this row and every row below it, empty ones included, so
            // foods added later in the meal share that time.
            for (int later = r; later <= kLastRow; ++later) {
                meal[later].timeText = timeText;
                meal[later].timeSlot = slot;
            }
        }
        state.CalculationDirty = true;
    }
    // Enter always moves to the time column, whichever column was committed.
    if (key == CommitKey::Enter) state.grid.CurrentColumn = kColumnTime;
    Recalculate(state);
}

void IncreaseGrams(ProgramState& state, Prompts&)
{
    // Only the current row changes. No undo snapshot is taken for a step.
    MealRow& row = CurrentGridRow(state);
    // An empty row has nothing to weigh.
    if (row.IsEmpty()) return;
    row.grams += GramsStep(row);
    state.CalculationDirty = true;
    Recalculate(state);
}

void DecreaseGrams(ProgramState& state, Prompts& prompts)
{
    MealRow& row = CurrentGridRow(state);
    if (row.IsEmpty()) return;
    const float step = GramsStep(row);
    // With a 10 g step and 8 g left, the step would reach zero, so the user is asked instead. Yes
    // deletes the row; no leaves it unchanged.
    if (step >= row.grams) {
        if (prompts.ask("Vill du ta bort denna rad?", Buttons::YesNo) == Answer::Yes) DeleteGridRow(state);
        return;
    }
    row.grams -= step;
    state.CalculationDirty = true;
    Recalculate(state);
}

void DeleteGridRow(ProgramState& state)
{
    // The snapshot comes before the shift, so Undo restores the deleted row in place.
    TakeUndoSnapshot(state);
    Meal& meal = state.calculation.MealRows(state.CurrentDay, state.CurrentMeal);
    // For example, deleting row 3 moves row 4 to 3, row 5 to 4, and so on. The last row is then
    // cleared, so the meal keeps its fixed row count.
    for (int r = std::clamp(state.CurrentRow, 1, kLastRow); r < kLastRow; ++r) meal[r] = std::move(meal[r + 1]);
    meal[kLastRow].Clear();
    state.CalculationDirty = true;
    Recalculate(state);
}

std::vector<std::string> UnitListLines(const ProgramState& state, int row)
{
    // An out-of-range or empty row gives no lines, so there is no list to show.
    if (row < 1 || row > kLastRow) return {};
    const MealRow& mealRow = state.calculation.Row(state.CurrentDay, state.CurrentMeal, row);
    if (mealRow.IsEmpty()) return {};
    // The Danish flag selects the language of the unit lines.
    return UnitListLines(mealRow, state.texts.languageCode == kLanguageDanish);
}

UnitChoice ChooseUnit(ProgramState& state, int index, std::string_view line)
{
    // The first line (index 0) and clicks below the lines close the list without a change.
    if (index <= 0) return UnitChoice::HideList;
    const std::size_t slash = line.find('/');
    // The waste and edible-part lines are information; so is a note without a unit in it.
    if (ContainsText(line, "vfall") || ContainsText(line, "ätlig") || slash == std::string_view::npos) {
        return UnitChoice::KeepList;
    }
    MealRow& row = CurrentGridRow(state);
    if (row.IsEmpty()) return UnitChoice::HideList;
    // The weight is the number before the first space, and the unit is the text after the slash,
    // cut to 16 characters. For example, "85 g/portion" gives weight 85 and unit "portion".
    const float weight = ParseDecimal(line.substr(0, line.find(' ')));
    AssignShort(row.unit, line.substr(slash + 1), 16);
    row.unitWeight = weight;
    // Grams are set to exactly one unit, so the amount column then shows 1.
    row.grams = weight;
    state.CalculationDirty = true;
    state.grid.CurrentColumn = kColumnAmount;
    Recalculate(state);
    return UnitChoice::UnitChosen;
}

void Undo(ProgramState& state)
{
    // Before any snapshot the workspace changes places with an empty one.
    if (!state.UndoSnapshot) state.UndoSnapshot = std::make_unique<KeptRows>();
    // The workspace is kept before it is overwritten. Undo pressed twice therefore brings back the
    // state after the change.
    auto current = std::make_unique<KeptRows>();
    KeepRows(state.calculation, *current);
    PutRows(*state.UndoSnapshot, state.calculation);
    state.UndoSnapshot = std::move(current);
    state.CalculationDirty = true;
    Recalculate(state);
}

void CopyMeal(ProgramState& state, Prompts& prompts)
{
    MealClipboard& clipboard = state.grid.mealClipboard;
    // The clipboard keeps rows of the current meal only, and each copy replaces what it held.
    KeepMeal(state.calculation, state.CurrentDay, state.CurrentMeal, clipboard.rows);
    clipboard.filled = true;
    prompts.inform("Måltiden är nu lagrad och kan klistras in i en annan måltid.");
}

void PasteMeal(ProgramState& state, Prompts& prompts)
{
    const MealClipboard& clipboard = state.grid.mealClipboard;
    if (!clipboard.filled) {
        prompts.inform("Ingen måltid finns att kopiera");
        return;
    }
    TakeUndoSnapshot(state);
    // Pasting appends after the meal's existing foods. For example, with the first empty row at 5
    // and 3 kept rows, rows 5 to 7 are filled. Rows that would pass kLastRow are dropped.
    const int first = state.calculation.FirstEmptyRow(state.CurrentDay, state.CurrentMeal);
    // Only up to the clipboard's last food (all it keeps): an empty tail would wipe foods below a
    // gap in the meal.
    const int count = static_cast<int>(clipboard.rows.size());
    for (int k = 1; k <= count && first + k - 1 <= kLastRow; ++k)
        state.calculation.Row(state.CurrentDay, state.CurrentMeal, first + k - 1) = clipboard.rows[k - 1];
    state.CalculationDirty = true;
    Recalculate(state);
}

void CopyDay(ProgramState& state, Prompts& prompts)
{
    DayClipboard& clipboard = state.grid.dayClipboard;
    // All kMeals meals of the current day are kept, including empty ones.
    for (int m = 0; m < kMeals; ++m) KeepMeal(state.calculation, state.CurrentDay, m, clipboard.meals[m]);
    clipboard.filled = true;
    prompts.inform("Dagen är nu lagrad och kan klistras in i en annan dag.");
}

void PasteDay(ProgramState& state, Prompts& prompts)
{
    const DayClipboard& clipboard = state.grid.dayClipboard;
    if (!clipboard.filled) {
        prompts.inform("Ingen dag finns att klistra in");
        return;
    }
    const std::string question =
        "Hela dag " + std::to_string(state.CurrentDay + 1) + " kommer nu att ersättas, är det ok?";
    if (prompts.ask(question, Buttons::YesNo) != Answer::Yes) return;
    // Each meal of the current day is replaced by its kept rows.
    for (int m = 0; m < kMeals; ++m) PutMeal(clipboard.meals[m], state.calculation, state.CurrentDay, m);
    state.CalculationDirty = true;
    Recalculate(state);
}

void ReplaceEverywhere(ProgramState& state, Prompts& prompts, const std::optional<FoodListEntry>& chosen)
{
    const MealRow& current = CurrentGridRow(state);
    const std::string name = GridCellTexts(current)[kColumnName];
    // The new food's code is the text between braces in the chosen entry's key. Without a chosen
    // entry it is empty, which stops the replacement.
    const std::string newCode = chosen ? TextBetweenBraces(chosen->key) : std::string();
    if (name.empty() || newCode.empty()) {
        prompts.inform("Markera både vilken rad som ska bytas och vilket livsmedel som ska ersätta raden innan du "
                       "klickar på \"Byt alla\"");
        return;
    }
    if (prompts.ask("In a meal, mark the fooditem you want to change, i.e. Orange. Find the fooditem that is to "
                    "replace orange, i.e. apple and mark it. Done this?",
                    Buttons::YesNo) != Answer::Yes) {
        return;
    }
    if (prompts.ask("Want to change all \"" + name + "\"   to   \"" + chosen->display + "\"", Buttons::YesNo) !=
        Answer::Yes) {
        return;
    }

    // The old code is copied because `current` refers to a row that the loop itself rewrites.
    // Comparing against current.code would change the target midway.
    const std::string oldCode = current.code;
    for (int d = 0; d < kDays; ++d) {
        for (int m = 0; m < kMeals; ++m) {
            // Only rows up to each meal's last used row are scanned.
            for (int r = 1, last = state.calculation.LastUsedRow(d, m); r <= last; ++r) {
                if (state.calculation.Row(d, m, r).code == oldCode) state.calculation.Row(d, m, r).code = newCode;
            }
        }
    }

    // Saving and loading again looks every row up by its new code. The round trip is a means, not a
    // new calculation: the user stays where they were, under their own file name, and the other
    // windows, companions and recent files are not touched by it.
    const int day = state.CurrentDay, meal = state.CurrentMeal, row = state.CurrentRow;
    const std::string fileText = state.calculation.fileText;
    const std::filesystem::path calculationFile = state.calculationFile;
    const auto recentFiles = state.recentCalculationFiles;
    const auto infoText = state.infoText;
    const auto dayNames = state.calculation.dayNames;
    const bool dayNamesEdited = state.calculation.dayNamesEdited;
    const DiabetesData diabetes = state.diabetes;
    const CurrentRecipeFields recipe = state.recipes.CurrentRecipe;
    // The guard held in keepOtherWindows lasts to the end of the function, covering the save and
    // load below.
    auto keepOtherWindows = state.views.calculationCleared.Block();
    // List writing is switched off for the round trip and restored afterwards.
    const bool writeLists = std::exchange(state.writeListsOnChange, false);

    const std::filesystem::path path = state.dataFolder / "bytalla.diet";
    // presetFileName steers SaveCalculation to the fixed file. It is set again before
    // LoadCalculation so that the load reads the same file, and it is reset afterwards so that
    // later saves and loads are not tied to it.
    state.presetFileName = path;
    // The logs are put back below, entries without a clock time included.
    if (SaveCalculation(state, prompts, UntimedEntries::Drop)) {
        state.presetFileName = path;
        LoadCalculation(state, prompts);
    }
    state.presetFileName.reset();

    state.writeListsOnChange = writeLists;
    // Everything captured above is put back, so only the rows reflect the round trip.
    state.CurrentDay = day;
    state.CurrentMeal = meal;
    state.CurrentRow = row;
    state.calculation.fileText = fileText;
    state.calculationFile = calculationFile;
    state.recentCalculationFiles = recentFiles;
    state.infoText = infoText;
    state.calculation.dayNames = dayNames;
    state.calculation.dayNamesEdited = dayNamesEdited;
    state.diabetes = diabetes;
    state.recipes.CurrentRecipe = recipe;
    state.CalculationDirty = true;
    Recalculate(state);
}

bool IsCurrentMealButton(const ProgramState& state, int meal)
{
    // Button 3 stands for every snack meal, from 3 up to kMeals - 1.
    if (meal == 3) return state.CurrentMeal >= 3 && state.CurrentMeal < kMeals;
    return meal == state.CurrentMeal;
}

void ChooseMeal(ProgramState& state, int meal)
{
    if (meal < 0 || meal >= kMeals) return;
    state.CurrentMeal = meal;
    state.currentMealName = state.MealName(meal);
    Recalculate(state);
}

void ChooseDay(ProgramState& state, int day)
{
    if (day < 0 || day >= kDays) return;
    const int previous = state.CurrentDay;
    state.CurrentDay = day;
    // Listeners get the previous and the new day before the totals are recalculated.
    state.views.dayChanged.Notify(previous, day);
    Recalculate(state);
}

std::array<std::string, kDays> DayBoxTexts(const ProgramState& state)
{
    std::array<std::string, kDays> texts;
    for (int d = 0; d < kDays; ++d) {
        // A day counts as eaten when its kJ total is above 0.1.
        const bool eaten = state.totals->dayTotals[d][static_cast<std::size_t>(SlotIndex(slot::kJ))] > 0.1f;
        texts[static_cast<std::size_t>(d)] = (eaten ? "DAG" : "dag") + std::to_string(d + 1);
    }
    return texts;
}

std::string FirstMealButtonCaption(const ProgramState& state)
{
    // In whole-day mode the first button stands for the whole day instead of breakfast.
    return state.calculation.wholeDay ? state.texts.wholeDay : state.texts.mealShortNames[0];
}

bool MealButtonBold(const ProgramState& state, int meal)
{
    if (meal < 0 || meal >= kMeals) return false;
    // Only row 1 is checked, so a meal whose first row is empty is not bold even when later rows
    // hold foods.
    return state.calculation.Row(state.CurrentDay, meal, 1).IsUsed();
}

}  // namespace velmora
