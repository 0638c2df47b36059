#pragma once

#include "platform/tablestore.h"

namespace velmora {

// The two recipe registers share one layout: "recept" (the user's own recipes) and "recept2" (the
// general register shipped with the program).
const TableDef& OwnRecipeTableDef();
const TableDef& GeneralRecipeTableDef();

} // namespace velmora
