#pragma once

#include <memory>
#include <vector>

#include "cli/command.h"

namespace velmora {

// Every command of velmora-cli, in the order `velmora-cli --help` lists them.
std::vector<std::unique_ptr<Command>> MakeCommands();

}  // namespace velmora
