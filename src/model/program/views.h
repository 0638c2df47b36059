#pragma once

#include <string>

#include "base/subscriptions.h"

namespace velmora {

// The views Recalculate refreshes, in the order it refreshes them. Views that show no totals (the
// norm windows and the settings window follow the state they edit) come last.
enum class View {
    MealGrid,      // with the day box and the meal buttons
    RowFigures,    // "Näringen i siffror"
    PerKg,
    Per100g,
    ResultCharts,  // chart title, bar and pie charts, price box
    Activities,
    FatBars,
    TimeOfDay,
    FoodGroups,
    Caption,
    Salt,
    Insulin,
    GramTotals,
    NormWindows,
    SettingsWindow,
};

// What the model tells the windows. A window keeps the Subscription it gets as a member.
struct ViewEvents {
    // The end of every Recalculate.
    Subscribers<View> refresh;
    // AddFood filled this row: the grid selects its grams column and takes the focus.
    Event<int> focusRow;
    // The first food of a run was added.
    Event<> firstFoodHint;
    // CurrentDay changed from the first day to the second (the diabetes logs keep one table per
    // day and follow the day box).
    Event<int, int> dayChanged;
    // The main window's caption changed outside Recalculate (a save).
    Event<const std::string&> captionChanged;
    // The interface language changed.
    Event<> languageChanged;
    // A new calculation was started: views of other windows that belong to it (recipe editor, info
    // text, logs) empty themselves.
    Event<> calculationCleared;
    // A recipe register was saved to or deleted from and its index rebuilt: the food list was
    // emptied, and register windows reread their tables.
    Event<> recipeRegistersChanged;
    // LoadRecipe filled CurrentRecipe: the recipe editor shows its fields.
    Event<> currentRecipeChanged;
};

}  // namespace velmora
