#pragma once

namespace velmora {

// Registers the companion files of the norm windows: ".enorm", ".kropp", ".pers", ".harris" and
// ".akt". Safe to call more than once.
void RegisterNormCompanions();

}  // namespace velmora
