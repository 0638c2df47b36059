#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"

namespace velmora::testing {

struct CliRun {
    int code;
    std::string out, err;
};

// Runs velmora-cli in process with these arguments (without the program name).
inline CliRun Cli(const std::vector<std::string>& args)
{
    std::ostringstream out, err;
    int code = RunCli(args, out, err);
    return {code, out.str(), err.str()};
}

}  // namespace velmora::testing
