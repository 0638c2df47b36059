#pragma once

#include "figures/rowfigures.h"
#include "program/programstate.h"

namespace velmora {

// The figures window's cells for the selected row, meal and day of the run.
RowFigureGrid BuildRowFigures(const ProgramState& state);

}  // namespace velmora
