/*
 * Rebuilds the own-foods index from its table, then shows the user either the build's error
 * message or a notice that the foods are ready.
 */
#include "program/tables_ops.h"

#include "core/prompts.h"
#include "program/foodlist_ops.h"
#include "program/programstate.h"

namespace velmora {

void OwnFoodsReady(ProgramState& state, Prompts& prompts)
{
    if (Status status = FillFoodIndex(state.foodTables[FoodSource::Egna], state.picker.ownFoods, false); !status) {
        prompts.inform(status.message);
        return;
    }
    prompts.inform("Egna livsmedel sorterade och klara för användning");
}

}  // namespace velmora
