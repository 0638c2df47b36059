/*
 * Implements the "save-as" command: it loads the calculation IN into the session state, then saves
 * it under the name UT. LoadCalculationFile and SaveCalculation both take the command's prompts,
 * and either one failing ends the run with 1. The save target is passed through
 * state.presetFileName, so the order of load, assignment and save matters.
 */
#include <CLI/CLI.hpp>

#include "cli/clitexts.h"
#include "cli/cliprompts.h"
#include "cli/commands/commands.h"
#include "program/calculationfile.h"

namespace velmora {
namespace {

class SaveAsCommand : public Command {
public:
    std::string_view Name() const override { return "save-as"; }
    std::string_view Summary() const override { return "hämta och spara en beräkning igen"; }
    std::string_view Description() const override
    {
        return "Hämtar beräkningen IN.diet och sparar den som UT.diet med sina följefiler, så som "
               "programmet sparar.";
    }
    CommandNeeds Needs() const override { return CommandNeeds::Session; }

    void Declare(CLI::App& command) override
    {
        command.add_option("IN", m_input, "beräkningen som hämtas (.diet)")->required()->type_name("");
        command.add_option("UT", m_output, "filen den sparas som (.diet)")->required()->type_name("");
    }

    int Run(CommandContext& context) override
    {
        ProgramState& state = *context.state;
        // The load must come first, because SaveCalculation writes what the state holds.
        if (!LoadCalculationFile(state, context.prompts, m_input)) return 1;
        // This is assigned after the load, so the save goes to UT whatever file name the load left
        // in the state.
        state.presetFileName = std::filesystem::path(m_output);
        if (!SaveCalculation(state, context.prompts)) return 1;
        // The message shows the name with .diet put in place of any extension: "out/day" becomes
        // "out/day.diet", and "x.txt" becomes "x.diet".
        context.out << CliText("saved", {std::filesystem::path(m_output).replace_extension(".diet").string()})
                    << '\n';
        return 0;
    }

private:
    std::string m_input;
    std::string m_output;
};

}  // namespace

std::unique_ptr<Command> MakeSaveAsCommand()
{
    return std::make_unique<SaveAsCommand>();
}

}  // namespace velmora
