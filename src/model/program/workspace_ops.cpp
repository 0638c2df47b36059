#include "program/workspace_ops.h"

#include "program/calculationfile.h"
#include "program/recalculate.h"
#include "program/recipe_ops.h"
#include "program/registration_ops.h"
#include "base/text.h"

namespace velmora {

void TakeUndoSnapshot(ProgramState& state)
{
    if (!state.UndoSnapshot) state.UndoSnapshot = std::make_unique<KeptRows>();
    KeepRows(state.calculation, *state.UndoSnapshot);
}

bool NewCalculation(ProgramState& state, Prompts& prompts)
{
    if (state.CalculationDirty) {
        Answer answer = prompts.ask(state.texts.saveBeforeNew, Buttons::YesNoCancel);
        if (answer == Answer::Cancel) {
            state.newCalculationCancelled = true;
            return false;
        }
        // A save that did not happen (dialog cancelled, write failed) stops here too: going on
        // would throw away the changes the user just asked to keep.
        if (answer == Answer::Yes && !SaveCalculation(state, prompts)) {
            state.newCalculationCancelled = true;
            return false;
        }
    }
    state.newCalculationCancelled = false;
    state.calculation.fileText.clear();
    state.calculationFile.clear();
    state.CalculationDirty = false;
    state.CurrentDay = 0;
    state.CurrentMeal = 0;
    state.CurrentRow = 1;
    state.calculation.ClearRows();
    if (!state.StartupInProgress) {
        state.infoText.clear();
        state.diabetes.glucose.Clear();
        state.diabetes.insulin.Clear();
        state.calculation.ResetDayNames();
        // A new calculation has no recipe yet: the editor's whole header starts empty, so that no
        // group or portion count of the last recipe is saved unseen under a new title.
        state.recipes.CurrentRecipe = {};
        state.calculation.dayNamesEdited = false;
        state.views.calculationCleared.Notify();
    }
    state.mainCaption = state.norm.text;
    return true;
}

void AddFood(ProgramState& state, Prompts& prompts, const std::optional<FoodListEntry>& chosen, int row, bool insert)
{
    TakeUndoSnapshot(state);
    if (!chosen) return;
    if (state.firstFoodHintPending) {
        state.firstFoodHintPending = false;
        state.views.firstFoodHint.Notify();
    }
    RememberChosenFood(state.picker, state.CurrentMeal, *chosen);
    // While the registration window is shown a food goes to its sheet, and the meal is left
    // exactly as it was: no flag, no rows moved for an insert.
    RegistrationState* registration = ShownRegistration(state);
    if (registration && !IsRecipeCode(TextBetweenBraces(chosen->key))) {
        const std::string code = TextBetweenBraces(chosen->key);
        auto source = FindFood(state.foodTables, code, kAddOrder);
        if (!source) {
            prompts.inform("Livsmedel med nr " + code + " finns ej.");
            return;
        }
        AddRegistrationRow(state, *registration, prompts, ReadFoodRecord(state.foodTables[*source]), code);
        return;
    }
    state.CalculationDirty = true;
    // A recipe goes into the meal's empty rows; nothing moves for it, even when it was dropped.
    if (IsRecipeCode(TextBetweenBraces(chosen->key))) {
        LoadRecipeFromKey(state, prompts, chosen->key);
        return;
    }

    const int day = state.CurrentDay;
    const int meal = state.CurrentMeal;
    int target = row >= 1 && row <= kLastRow ? row : state.calculation.FirstEmptyRow(day, meal);
    state.CurrentRow = target;
    if (insert && target <= kLastRow - 1) {
        for (int r = kLastRow - 1; r >= target; --r) {
            state.calculation.Row(day, meal, r + 1) = state.calculation.Row(day, meal, r);
        }
    }

    const std::string code = TextBetweenBraces(chosen->key);
    auto source = FindFood(state.foodTables, code, kAddOrder);
    if (!source) {
        prompts.inform("Livsmedel med nr " + code + " finns ej.");
        return;
    }
    FoodRecord food = ReadFoodRecord(state.foodTables[*source]);
    if (*source == FoodSource::Fabrikant) {
        if (food.unit == "tablett") prompts.inform("Skriv 100 gram för en tablett, 200 gram för två osv.");
        if (food.unit == "dagsdos") prompts.inform("100 i gramkolumnen motsvarar en dagsdos, 50 en halvdagsdos osv.");
    }
    MealRow& target_row = state.calculation.Row(day, meal, target);
    target_row.Clear();
    FillRowFromFood(target_row, food);
    if (target > 1 && !state.calculation.Row(day, meal, target - 1).timeText.empty()) {
        const MealRow& above = state.calculation.Row(day, meal, target - 1);
        target_row.timeText = above.timeText;
        target_row.timeSlot = above.timeSlot;
    } else {
        target_row.timeText.clear();
        target_row.timeSlot = 96;
    }
    Recalculate(state);
    state.views.focusRow.Notify(target);
    if (target_row.unit == "Tablett") prompts.inform("100 gram motsvarar en tablett");
}

}  // namespace velmora
