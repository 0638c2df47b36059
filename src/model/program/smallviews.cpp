/*
 * Builds the figures window's cells from one input: the run's calculation, last totals, nutrient
 * texts, selection and active norm, the current day, meal and row, the meal name, day box text and
 * RDI texts.
 */
#include "program/smallviews.h"

#include "program/chart_ops.h"

namespace velmora {

RowFigureGrid BuildRowFigures(const ProgramState& state)
{
    // state.totals is dereferenced, so a Recalculate must have set it.
    const RowFiguresInput input{state.calculation,
                                *state.totals,
                                state.nutrientText,
                                state.nutrientSelection,
                                state.norm.activeNorm,
                                state.CurrentDay,
                                state.CurrentMeal,
                                state.CurrentRow,
                                state.MealName(state.CurrentMeal),
                                DayBoxText(state, state.CurrentDay),
                                state.texts.rdi,
                                state.texts.percentOfRdi};
    return BuildRowFigures(input);
}

}  // namespace velmora
