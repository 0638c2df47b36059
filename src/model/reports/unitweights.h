#pragma once

#include <filesystem>

#include "core/prompts.h"
#include "platform/tablestore.h"

namespace velmora {

// The unit-weight list of the national table ("Skapa viktfil"): asks for S, N or D, then writes the
// Swedish, Norwegian or Danish foods with their portion size and four units to svenskvikt.txt,
// norskvikt.txt or danskvikt.txt in `folder`, and the codes whose portion size or unit differs from
// the first unit to differensfil.txt. Both files are replaced; the counts are shown at the end.
void WriteUnitWeightList(Table& national, Prompts& prompts, const std::filesystem::path& folder);

}  // namespace velmora
