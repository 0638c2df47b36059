#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace CLI {
class App;
}

namespace velmora {

struct ProgramState;
class CliPrompts;

// What a command needs before it runs. Only a command that creates the data folder may be given one
// that does not exist yet.
enum class CommandNeeds {
    CreatesDataFolder, // the folder may be missing: the command makes it
    DataFolder,        // an existing data folder
    Session,           // an existing data folder, opened as the desktop program opens it
};

struct CommandContext {
    std::ostream& out;
    std::ostream& err;
    std::filesystem::path dataFolder;
    ProgramState* state = nullptr; // set for commands that need a session
    CliPrompts& prompts;
    bool errIsTerminal = false; // the error stream is the process's own, on a terminal
};

// One command of velmora-cli: its name, help texts and options, and what it does. The options are
// bound to members of the command, so one object serves one run.
class Command {
public:
    virtual ~Command() = default;

    virtual std::string_view Name() const = 0;
    // One line for the list of commands, and the longer text of `velmora-cli COMMAND --help`.
    virtual std::string_view Summary() const = 0;
    virtual std::string_view Description() const { return Summary(); }
    virtual CommandNeeds Needs() const = 0;

    // Declares the command's own arguments and options on its subcommand.
    virtual void Declare(CLI::App& command) = 0;
    // Checks the parsed values before anything is opened; a message means bad usage.
    virtual std::optional<std::string> CheckValues() const { return std::nullopt; }
    // Returns the exit status: 0 done, 1 the operation failed (the message is on the error stream).
    virtual int Run(CommandContext& context) = 0;
};

}  // namespace velmora
