/*
 * Implements init, which copies whatever is missing from the shipped data into the data folder. It
 * then reports either that nothing changed or each file that was created. It takes no options and
 * is the command whose needs allow the data folder to be created.
 */
#include <CLI/CLI.hpp>

#include "cli/clitexts.h"
#include "cli/commands/commands.h"
#include "platform/datafolder.h"
#include "program/session.h"

namespace velmora {
namespace {

class InitCommand : public Command {
public:
    std::string_view Name() const override { return "init"; }
    std::string_view Summary() const override { return "skapa och fyll datamappen"; }
    std::string_view Description() const override
    {
        return "Skapar datamappen och fyller den med det som saknas från programmets levererade data. "
               "Det som redan finns skrivs aldrig över.";
    }
    CommandNeeds Needs() const override { return CommandNeeds::CreatesDataFolder; }
    void Declare(CLI::App&) override {}

    int Run(CommandContext& context) override
    {
        const std::filesystem::path& folder = context.dataFolder;
        std::vector<std::string> created;
        if (Status status = SeedDataFolder(folder, ShippedDataFolder(), created); !status) {
            context.err << status.message << '\n';
            return 1;
        }
        // An empty list means nothing was missing, so the folder is reported as unchanged.
        // Otherwise each created name gets its own line after the folder line.
        if (created.empty()) {
            context.out << CliText("dataFolderUnchanged", {folder.string()}) << '\n';
        } else {
            context.out << CliText("dataFolderCreatedIn", {folder.string()}) << '\n';
            for (const auto& name : created)
                context.out << CliText("createdFile", {name}) << '\n';
        }
        return 0;
    }
};

}  // namespace

std::unique_ptr<Command> MakeInitCommand()
{
    return std::make_unique<InitCommand>();
}

}  // namespace velmora
