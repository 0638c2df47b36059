#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "composition/composition.h"
#include "program/programstate.h"

namespace velmora {

struct Prompts;

// The figures of the composition windows from the run's calculation and totals. Each window keeps
// its own choices (nutrient, scope, weights) and passes them in.

// "Aktuell dag" (allDays false) or "Summa alla dagar"; slot 0 is the weight.
GramTotalChart RefreshGramTotal(const ProgramState& state, int slot, bool allDays);
// Grams per group, a food's group taken from the national table's index.
FoodGroupTotals RefreshFoodGroups(const ProgramState& state);
// The current meal per 100 g of its weight, or of the corrected weight when one is typed.
MealPer100g RefreshPer100g(const ProgramState& state, std::string_view correctedWeight);
// Nothing when the body weight is no number above 0.1.
std::optional<std::vector<PerKgRow>> RefreshPerKg(const ProgramState& state, std::string_view bodyWeight);
// The current day, or the average day while the charts show all days.
SaltView RefreshSalt(const ProgramState& state);
FatComposition RefreshFatComposition(const ProgramState& state);
// The food on the selected row of the current meal.
EnergyCircle RefreshEnergyCircle(const ProgramState& state);

// "Utskrift" of the per-100-g window: asks for a heading and writes "per100gram.txt" into the data
// folder. False when cancelled or the file could not be written (the user has been told).
bool WriteMealPer100gFile(const ProgramState& state, Prompts& prompts, std::string_view correctedWeight);

}  // namespace velmora
