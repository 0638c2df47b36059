/*
 * Gives the program state its starting meal name and turns meal numbers into display names.
 */
#include "program/programstate.h"

#include <algorithm>

namespace velmora {

ProgramState::ProgramState() { currentMealName = texts.mealLongNames[0]; }

std::string ProgramState::MealName(int meal) const
{
    if (calculation.wholeDay && meal == 0) return texts.wholeDay;
    // Out-of-range numbers are clamped: -1 gives the first name, kMeals gives the last.
    return texts.mealLongNames[static_cast<std::size_t>(std::clamp(meal, 0, kMeals - 1))];
}

std::string ProgramState::MealShortName(int meal) const
{
    if (calculation.wholeDay && meal == 0) return texts.wholeDay;
    return texts.mealShortNames[static_cast<std::size_t>(std::clamp(meal, 0, kMeals - 1))];
}

}  // namespace velmora
