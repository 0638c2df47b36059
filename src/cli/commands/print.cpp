#include <CLI/CLI.hpp>

#include "base/numbers.h"
#include "cli/cliprompts.h"
#include "cli/commands/commands.h"
#include "cli/commands/report_output.h"
#include "core/calcfileset.h"
#include "platform/outputcheck.h"
#include "program/programstate.h"
#include "program/recalculate.h"
#include "program/report_ops.h"

namespace velmora {
namespace {

class PrintCommand : public Command {
public:
    std::string_view Name() const override { return "print"; }
    std::string_view Summary() const override { return "skriv ut en beräkning till en fil"; }
    std::string_view Description() const override
    {
        return "Hämtar beräkningen FIL.diet och skriver utskriften av en måltid, en dag eller alla dagar till "
               "filen OUT i valt format (txt skriver utskriftens rader, med varje ny sidrubrik markerad).";
    }
    CommandNeeds Needs() const override { return CommandNeeds::Session; }

    void Declare(CLI::App& command) override
    {
        command.add_option("FIL", m_file, "beräkningen (.diet)")->required()->type_name("");
        command.add_option("--scope", m_scope, "vad som skrivs ut: meal (aktuell måltid), day (aktuell dag), all (alla dagar)")
            ->required()
            ->check(CLI::IsMember({"meal", "day", "all"}))
            ->type_name("meal|day|all");
        command.add_option("--day", m_day, "dagen 1.." + std::to_string(kDays) + " (förval 1)")->type_name("D");
        command.add_option("--meal", m_meal, "måltiden 1.." + std::to_string(kMeals) + " (förval 1)")->type_name("M");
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
        command.add_option("--format", m_format, "filtyp")
            ->required()
            ->check(CLI::IsMember(ReportFormatNames()))
            ->type_name("txt|pdf|rtf|xlsx|html");
        command.add_option("--out", m_out, "filen som skrivs")->required()->type_name("OUT");
    }

    std::optional<std::string> CheckValues() const override
    {
        if (!WholeIn(m_day, kDays)) return "--day tar en dag 1.." + std::to_string(kDays);
        if (!WholeIn(m_meal, kMeals)) return "--meal tar en måltid 1.." + std::to_string(kMeals);
        return std::nullopt;
    }

    int Run(CommandContext& context) override
    {
        ProgramState& state = *context.state;
        if (Status clash = CheckOutputIsNoInput(m_out, CalculationFiles(m_file)); !clash) {
            context.err << clash.message << '\n';
            return 1;
        }
        if (!LoadCalculationFile(state, context.prompts, m_file)) return 1;
        state.CurrentDay = Whole(m_day) - 1;
        state.CurrentMeal = Whole(m_meal) - 1;
        Recalculate(state);
        m_choices.scope = m_scope == "meal" ? PrintScope::OneMeal : m_scope == "day" ? PrintScope::OneDay : PrintScope::AllDays;
        m_choices.detail = m_detail == "foods"   ? PrintDetail::Foods
                           : m_detail == "meals" ? PrintDetail::MealSums
                           : m_detail == "days"  ? PrintDetail::DaySums
                                                 : PrintDetail::PeriodSum;
        const Report report = BuildPrintReport(state, m_choices);
        return WriteReportFile(report, m_format, m_out, context.err);
    }

private:
    static int Whole(const std::string& text)
    {
        float value = 0;
        TryParseDecimal(text, value);
        return static_cast<int>(value);
    }
    static bool WholeIn(const std::string& text, int last)
    {
        float value = 0;
        return TryParseDecimal(text, value) && value >= 1 && value <= static_cast<float>(last) &&
               value == static_cast<float>(static_cast<int>(value));
    }

    // On the command line every option is off unless given.
    static PrintChoices NoOptions()
    {
        PrintChoices choices;
        choices.bars = false;
        choices.fat = false;
        return choices;
    }

    std::string m_file;
    std::string m_scope;
    std::string m_detail;
    std::string m_day = "1";
    std::string m_meal = "1";
    std::string m_format;
    std::string m_out;
    PrintChoices m_choices = NoOptions();
};

}  // namespace

std::unique_ptr<Command> MakePrintCommand()
{
    return std::make_unique<PrintCommand>();
}

}  // namespace velmora
