#pragma once

#include <optional>
#include <vector>

#include "analyses/balancemeal.h"
#include "base/result.h"
#include "program/programstate.h"

namespace velmora {

// Balances meal `meal` of day `day` of the open calculation without changing it.
Status BalanceCalculationMeal(const ProgramState& state, int day, int meal, const BalanceRequest& request,
                              BalanceResult& result);

// "Använd": the proposed grams go into the meal as one change that "Ångra" takes back, and the totals
// follow. Refused, with nothing changed, when the meal's rows are no longer those the grams were
// computed for.
Status ApplyBalancedMeal(ProgramState& state, int day, int meal, const BalanceResult& result);

// The per-meal energy, fat, protein and carbohydrate of the ketogenic calculator, as targets; none
// before the calculator has figures.
std::optional<std::vector<BalanceTarget>> KetogenicMealTargets(const ProgramState& state);

} // namespace velmora
