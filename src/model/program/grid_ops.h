#pragma once

#include "core/prompts.h"
#include "mealgrid/mealgrid_ops.h"

namespace velmora {

struct ProgramState;

// The selected cell; rows are 1..199, columns 0..4.
void SelectGridCell(ProgramState& state, int row, int column);
// Commits the text of the current cell (state.CurrentRow, state.grid.CurrentColumn) and
// recalculates. Enter takes an undo snapshot first in the amount and grams columns and then moves the
// selection to the time column. `typed` tells that the user opened the cell and typed in it: that
// commits even a text equal to what the cell shows (a retyped "1,5" over 153 g gives 150 g). Without
// it such a text changes nothing, so that moving through the grid never rounds an amount to its
// shown decimal or spreads a time again. An amount refused by AcceptAmount changes nothing either.
void CommitGridCell(ProgramState& state, Prompts& prompts, std::string_view text, CommitKey key,
                    bool typed = false);
// "+" and "-": a tenth of the unit weight (of 100 g when the unit weight is below 0.5 g). "-" asks to
// delete the row when the step would leave nothing.
void IncreaseGrams(ProgramState& state, Prompts& prompts);
void DecreaseGrams(ProgramState& state, Prompts& prompts);
// "Ta bort rad": the rows below CurrentRow move up one place.
void DeleteGridRow(ProgramState& state);
std::vector<std::string> UnitListLines(const ProgramState& state, int row);
// A click on line `index` (-1 = below the lines) of the unit list of CurrentRow. A chosen unit
// becomes the row's unit with one unit's grams, and the amount column is selected.
UnitChoice ChooseUnit(ProgramState& state, int index, std::string_view line);
// "Ångra": the workspace and the undo snapshot change places.
void Undo(ProgramState& state);
// "Kopiera denna måltid", "Klistra in måltid", "Kopiera dag", "Klistra in dag".
void CopyMeal(ProgramState& state, Prompts& prompts);
void PasteMeal(ProgramState& state, Prompts& prompts);
void CopyDay(ProgramState& state, Prompts& prompts);
void PasteDay(ProgramState& state, Prompts& prompts);
// "Byt alla": every row of the calculation with the food of CurrentRow gets the chosen food instead,
// keeping its grams. The calculation goes through the file "bytalla.diet" in the data folder so that
// loading brings in the new food's name, units and values.
void ReplaceEverywhere(ProgramState& state, Prompts& prompts, const std::optional<FoodListEntry>& chosen);
// A meal button pressed while its meal is current (the snack button for any snack).
bool IsCurrentMealButton(const ProgramState& state, int meal);
void ChooseMeal(ProgramState& state, int meal);
// The day box: days outside 0..20 are ignored.
void ChooseDay(ProgramState& state, int day);
// The 21 items of the day box: "DAG" + number for a day with energy, "dag" + number otherwise.
std::array<std::string, kDays> DayBoxTexts(const ProgramState& state);
// The first meal button reads "Hela dagen" in whole-day mode and the short breakfast name otherwise;
// the other buttons keep their captions.
std::string FirstMealButtonCaption(const ProgramState& state);
// A meal's button is bold when row 1 of that meal of the current day holds a food.
bool MealButtonBold(const ProgramState& state, int meal);

}  // namespace velmora
