/*
 * Implements the glucose command. For one day of a loaded calculation it lists the glucose
 * readings that CurrentGlucosePoints accepted, as tab-separated lines or JSON. Each point carries
 * a one-based entry number that points back into the day's glucose log, which is where the
 * clock-time text comes from. The JSON output also carries the numeric value, which the text
 * output replaces with the point's label.
 */
#include <CLI/CLI.hpp>

#include "base/numbers.h"
#include "cli/cliprompts.h"
#include "cli/commands/calculation_command.h"
#include "cli/commands/commands.h"
#include "cli/json.h"
#include "program/diabetes_ops.h"

namespace velmora {
namespace {

class GlucoseCommand : public CalculationCommand {
public:
    std::string_view Name() const override { return "glucose"; }
    std::string_view Summary() const override { return "dagens godtagna blodsockervärden"; }
    std::string_view Description() const override
    {
        return "Hämtar beräkningen FIL.diet och skriver de blodsockervärden för dagen som tidsdiagrammet "
               "ritar: klockslag, timmar efter midnatt och mmol/l. Ett värde godtas när klockslaget är en "
               "tid 0.00-23.59 mer än 0,1 timme efter det föregående godtagna.";
    }
    void Declare(CLI::App& command) override
    {
        DeclareFile(command);
        DeclareDay(command, PositionUse::Required, "dagen 1.." + std::to_string(kDays));
        DeclareJson(command);
    }

    int Show(ProgramState& state, CommandContext& context) override
    {
        // The points may be fewer than the log rows, so positions differ. Only point.entry links a
        // point to its row.
        const GlucosePoints points = CurrentGlucosePoints(state);
        const auto& log = CurrentDayLog(state, LogKind::Glucose);
        if (m_json) {
            JsonWriter json = BeginJson();
            json.Key("day").Integer(state.CurrentDay + 1);
            json.Key("readings").BeginArray();
            for (const GlucosePoint& point : points) {
                json.BeginObject();
                json.Key("entry").Integer(point.entry);
                // entry counts from one, so entry 3 reads log[2].
                json.Key("time").String(log[static_cast<std::size_t>(point.entry - 1)].time);
                json.Key("hours").Number(point.hours);
                json.Key("value").Number(point.value);
                json.Key("label").String(point.label);
                json.EndObject();
            }
            json.EndArray();
            json.EndObject();
            return PrintJson(context, json);
        }
        for (const GlucosePoint& point : points) {
            // Hours are printed with two decimals, and the label takes the place of the numeric
            // value.
            context.out << log[static_cast<std::size_t>(point.entry - 1)].time << '\t' << FormatFixed(point.hours, 0, 2)
                        << '\t' << point.label << '\n';
        }
        return 0;
    }
};

}  // namespace

std::unique_ptr<Command> MakeGlucoseCommand()
{
    return std::make_unique<GlucoseCommand>();
}

}  // namespace velmora
