/*
 * Implements a command that compares two calculations in the same way as compare and writes the
 * comparison printout to a file in a chosen format. CompareArguments declares and checks the two
 * input files and performs the comparison. Run first makes sure the output is neither input nor an
 * input's .norm companion. It then builds ComparisonReport with the user's title, the owner name
 * from the program state and today's date, and writes it.
 */
#include <CLI/CLI.hpp>

#include <system_error>

#include "cli/clitexts.h"
#include "cli/commands/commands.h"
#include "cli/commands/compare_common.h"
#include "cli/commands/report_output.h"
#include "platform/clock.h"
#include "program/programstate.h"
#include "reports/comparereport.h"

namespace velmora {
namespace {

class PrintCompareCommand : public Command {
public:
    std::string_view Name() const override { return "print-compare"; }
    std::string_view Summary() const override
    {
        return "skriv ut en jämförelse av två beräkningar till en fil";
    }
    std::string_view Description() const override
    {
        return "Jämför beräkningarna A.diet och B.diet som compare gör och skriver utskriften (tabellen, "
               "staplar "
               "i % av normen för A och B och de två energicirklarna) till filen OUT i valt format.";
    }
    CommandNeeds Needs() const override { return CommandNeeds::Session; }

    void Declare(CLI::App& command) override
    {
        m_arguments.Declare(command);
        command.add_option("--title", m_title, "utskriftsrubrik")->type_name("TEXT");
        command.add_option("--format", m_format, "filtyp")
            ->required()
            ->check(CLI::IsMember(ReportFormatNames()))
            ->type_name("txt|pdf|rtf|xlsx|html");
        command.add_option("--out", m_out, "filen som skrivs")->required()->type_name("OUT");
    }
    std::optional<std::string> CheckValues() const override { return m_arguments.CheckValues(); }

    int Run(CommandContext& context) override
    {
        // The printout must never take the place of a calculation it reads.
        for (const std::string& input : {m_arguments.FileA(), m_arguments.FileB()}) {
            // The empty extension checks the input path as given, and ".norm" checks the companion
            // with the same stem. For example, "a.diet" is also checked as "a.norm".
            for (const char* extension : {"", ".norm"}) {
                std::filesystem::path file = input;
                // The extension is only replaced when the string is non-empty, so the first pass
                // keeps the input path unchanged.
                if (*extension) file.replace_extension(extension);
                if (SameCalculationFile(file, m_out)) {
                    context.err << CliText("outIsInput", {file.string()}) << '\n';
                    // A clash exits with 2, which differs from the 1 returned when the comparison
                    // yields nothing.
                    return 2;
                }
            }
        }
        const std::optional<Comparison> comparison = m_arguments.Compare(context);
        // An empty comparison ends the command with 1 and adds no message here.
        if (!comparison) return 1;
        const ProgramState& state = *context.state;
        const Report report =
            ComparisonReport(*comparison, state.nutrientText, m_title, state.OwnerName, TodayText());
        return WriteReportFile(report, m_format, m_out, context.err);
    }

private:
    CompareArguments m_arguments;
    std::string m_title;
    std::string m_format;
    std::string m_out;
};

} // namespace

std::unique_ptr<Command> MakePrintCompareCommand()
{
    return std::make_unique<PrintCompareCommand>();
}

} // namespace velmora
