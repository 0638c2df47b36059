#pragma once

#include "program/programstate.h"
#include "reports/printreport.h"

namespace velmora {

// The print command's report of the calculation in the program state, for these choices: the
// current meal and day, the totals of the last Recalculate, the calculation's file name (without
// its folder), the owner name and today's date.
Report BuildPrintReport(const ProgramState& state, const PrintChoices& choices);

}  // namespace velmora
