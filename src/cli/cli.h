#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace velmora {

// The headless companion: every command the desktop program computes, on the same model.
// Returns the process exit code; output goes to the given streams so tests can run it in process.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Hands the parser of RunCli, with every command declared, to `visit`: the manual page and the shell
// completion are written from it, so that they list what the program accepts.
void VisitCommandLine(const std::function<void(const CLI::App&)>& visit);

}  // namespace velmora
