#pragma once

namespace velmora {

struct ProgramState;
struct Prompts;

// "Klar" of the own-foods window: the own-foods index is built anew from the table, in name order,
// and the food list shows the changes from its next search on.
void OwnFoodsReady(ProgramState& state, Prompts& prompts);

}  // namespace velmora
