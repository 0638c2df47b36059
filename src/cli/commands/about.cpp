/*
 * Implements the about command, which takes no arguments. It prints the program version from
 * VELMORA_VERSION and the national table edition in use in the data folder, then exits with 0.
 */
#include <CLI/CLI.hpp>

#include "cli/clitexts.h"
#include "cli/commands/commands.h"
#include "foodtables/national_update.h"

namespace velmora {
namespace {

class AboutCommand : public Command {
public:
    std::string_view Name() const override { return "about"; }
    std::string_view Summary() const override
    {
        return "visa programversion och den nationella tabellens utgåva";
    }
    // DataFolder makes RunCli refuse a missing folder before Run reads the edition from it.
    CommandNeeds Needs() const override { return CommandNeeds::DataFolder; }
    void Declare(CLI::App&) override {}

    int Run(CommandContext& context) override
    {
        context.out << "Velmora " << VELMORA_VERSION << '\n';
        context.out << CliText("nationalTable", {NationalEditionInUse(context.dataFolder)}) << '\n';
        return 0;
    }
};

}  // namespace

std::unique_ptr<Command> MakeAboutCommand()
{
    return std::make_unique<AboutCommand>();
}

}  // namespace velmora
