#pragma once

#include "core/recalculate.h"
#include "program/programstate.h"

namespace velmora {

// Recomputes the meal shares and every total from scratch, then the caption, then refreshes the
// views.
void Recalculate(ProgramState& state);

}  // namespace velmora
