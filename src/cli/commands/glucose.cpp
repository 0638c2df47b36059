#include <CLI/CLI.hpp>

#include "cli/cliprompts.h"
#include "cli/commands/commands.h"
#include "cli/commands/diabetes_common.h"
#include "cli/json.h"
#include "program/diabetes_ops.h"

namespace velmora {
namespace {

class GlucoseCommand : public Command {
public:
    std::string_view Name() const override { return "glucose"; }
    std::string_view Summary() const override { return "dagens godtagna blodsockervärden"; }
    std::string_view Description() const override
    {
        return "Hämtar beräkningen FIL.diet och skriver de blodsockervärden för dagen som tidsdiagrammet "
               "ritar: klockslag, timmar efter midnatt och mmol/l. Ett värde godtas när klockslaget är en "
               "tid 0.00-23.59 mer än 0,1 timme efter det föregående godtagna.";
    }
    CommandNeeds Needs() const override { return CommandNeeds::Session; }

    void Declare(CLI::App& command) override
    {
        command.add_option("FIL", m_file, "beräkningen (.diet)")->required()->type_name("");
        command.add_option("--day", m_day, "dagen 1.." + std::to_string(kDays))->required()->type_name("D");
        command.add_flag("--json", m_json, "skriv resultatet som JSON");
    }

    std::optional<std::string> CheckValues() const override
    {
        if (!cli::WholeNumberIn(m_day, 1, kDays)) return "--day tar en dag 1.." + std::to_string(kDays);
        return std::nullopt;
    }

    int Run(CommandContext& context) override
    {
        ProgramState& state = *context.state;
        if (!LoadCalculationFile(state, context.prompts, m_file)) return 1;
        state.CurrentDay = *cli::WholeNumberIn(m_day, 1, kDays) - 1;
        const GlucosePoints points = CurrentGlucosePoints(state);
        const auto& log = CurrentDayLog(state, LogKind::Glucose);
        if (m_json) {
            JsonWriter json;
            json.BeginObject();
            json.Key("file").String(m_file);
            json.Key("day").Integer(state.CurrentDay + 1);
            json.Key("readings").BeginArray();
            for (const GlucosePoint& point : points) {
                json.BeginObject();
                json.Key("entry").Integer(point.entry);
                json.Key("time").String(log[static_cast<std::size_t>(point.entry - 1)].time);
                json.Key("hours").Number(point.hours);
                json.Key("value").Number(point.value);
                json.Key("label").String(point.label);
                json.EndObject();
            }
            json.EndArray();
            json.EndObject();
            context.out << json.Text() << '\n';
            return 0;
        }
        for (const GlucosePoint& point : points) {
            context.out << log[static_cast<std::size_t>(point.entry - 1)].time << '\t' << FormatFixed(point.hours, 0, 2)
                        << '\t' << point.label << '\n';
        }
        return 0;
    }

private:
    std::string m_file;
    std::string m_day;
    bool m_json = false;
};

}  // namespace

std::unique_ptr<Command> MakeGlucoseCommand()
{
    return std::make_unique<GlucoseCommand>();
}

}  // namespace velmora
