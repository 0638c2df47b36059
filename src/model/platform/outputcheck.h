#pragma once

#include <filesystem>
#include <vector>

#include "base/result.h"

namespace velmora {

// An output that is one of the files being read, by whatever name (the same path, a link, a hard
// link), would replace the input with the output. Refused with a message naming both; Ok otherwise.
// Inputs that do not exist are skipped.
Status CheckOutputIsNoInput(const std::filesystem::path& output,
                            const std::vector<std::filesystem::path>& inputs);

} // namespace velmora
