/*
 * Implements a command that writes the printout of one meal, one day or all days of a calculation
 * to a file in a chosen format. Declare binds the file, day and meal options and the string
 * options to fields, and binds the display flags straight into a PrintChoices value. Show,
 * overriding CalculationCommand, first refuses an output path that belongs to the calculation's
 * own files. It then turns the scope and detail words into enum values, builds the report from the
 * program state and writes it with WriteReportFile, whose result becomes the exit code.
 */
#include <CLI/CLI.hpp>

#include "cli/commands/calculation_command.h"
#include "cli/commands/commands.h"
#include "cli/commands/report_output.h"
#include "core/calcfileset.h"
#include "platform/outputcheck.h"
#include "program/programstate.h"
#include "program/report_ops.h"

namespace velmora {
namespace {

class PrintCommand : public CalculationCommand {
public:
    std::string_view Name() const override { return "print"; }
    std::string_view Summary() const override { return "skriv ut en beräkning till en fil"; }
    std::string_view Description() const override
    {
        return "Hämtar beräkningen FIL.diet och skriver utskriften av en måltid, en dag eller alla dagar till "
               "filen OUT i valt format (txt skriver utskriftens rader, med varje ny sidrubrik markerad).";
    }
    void Declare(CLI::App& command) override
    {
        DeclareFile(command);
        // IsMember limits --scope to these three words, so the chained conditional in Show only
        // ever sees one of them.
        command.add_option("--scope", m_scope, "vad som skrivs ut: meal (aktuell måltid), day (aktuell dag), all (alla dagar)")
            ->required()
            ->check(CLI::IsMember({"meal", "day", "all"}))
            ->type_name("meal|day|all");
        // With FirstByDefault, day and meal fall back to the first position when not given, as the
        // help text says (default 1).
        DeclareDay(command, PositionUse::FirstByDefault, "dagen 1.." + std::to_string(kDays) + " (förval 1)");
        DeclareMeal(command, PositionUse::FirstByDefault,
                    "måltiden 1.." + std::to_string(kMeals) + " (förval 1)");
        command
            .add_option("--detail", m_detail,
                        "detaljnivå: foods (alla livsmedel), meals (måltidssummor), days (dagsummor), period (periodsumma)")
            ->required()
            ->check(CLI::IsMember({"foods", "meals", "days", "period"}))
            ->type_name("foods|meals|days|period");
        command.add_flag("--bars", m_choices.bars, "stapeldiagram");
        command.add_flag("--fat", m_choices.fat, "skriv fettsammansättning");
        command.add_flag("--compressed", m_choices.compressed, "komprimerad utskrift");
        command.add_flag("--info", m_choices.info, "info om denna beräkning");
        command.add_flag("--pies", m_choices.pies, "cirkeldiagram");
        command.add_option("--title", m_choices.title, "utskriftsrubrik")->type_name("TEXT");
        // The accepted format names come from ReportFormatNames, so the check and WriteReportFile
        // draw on the same list.
        command.add_option("--format", m_format, "filtyp")
            ->required()
            ->check(CLI::IsMember(ReportFormatNames()))
            ->type_name("txt|pdf|rtf|xlsx|html");
        command.add_option("--out", m_out, "filen som skrivs")->required()->type_name("OUT");
    }

    std::optional<std::string> CheckValues() const override
    {
        // Only the day and meal position check applies here, because scope, detail and format are
        // already restricted by the parser.
        if (auto problem = CheckPosition()) return problem;
        return std::nullopt;
    }

    int Show(ProgramState& state, CommandContext& context) override
    {
        // The output path is compared with every file that makes up the calculation. On a clash
        // the message goes to the error stream and nothing is written.
        if (Status clash = CheckOutputIsNoInput(m_out, CalculationFiles(m_file)); !clash) {
            context.err << clash.message << '\n';
            return 1;
        }
        // Because --scope was checked by IsMember, any value other than "meal" or "day" can only
        // be "all".
        m_choices.scope = m_scope == "meal" ? PrintScope::OneMeal : m_scope == "day" ? PrintScope::OneDay : PrintScope::AllDays;
        // The same holds for --detail: "period" is the only value that reaches the final branch.
        m_choices.detail = m_detail == "foods"   ? PrintDetail::Foods
                           : m_detail == "meals" ? PrintDetail::MealSums
                           : m_detail == "days"  ? PrintDetail::DaySums
                                                 : PrintDetail::PeriodSum;
        const Report report = BuildPrintReport(state, m_choices);
        return WriteReportFile(report, m_format, m_out, context.err);
    }

private:
    // On the command line every option is off unless given.
    static PrintChoices NoOptions()
    {
        // This runs once, as the initializer of m_choices, before Declare binds the flags into
        // that same object. A flag therefore only switches its field on when it is given.
        PrintChoices choices;
        choices.bars = false;
        choices.fat = false;
        return choices;
    }

    std::string m_scope;
    std::string m_detail;
    std::string m_format;
    std::string m_out;
    // The flags and --title in Declare write directly into this object, and Show fills in scope
    // and detail just before building the report.
    PrintChoices m_choices = NoOptions();
};

}  // namespace

std::unique_ptr<Command> MakePrintCommand()
{
    return std::make_unique<PrintCommand>();
}

}  // namespace velmora
