/*
 * Implements compare, which reads two calculations through CompareArguments, gets a Comparison
 * from it, and prints either the text lines from ComparisonLines or one JSON line.
 * CompareArguments declares and checks the shared options and reports its own failures on the
 * error stream, so this command only chooses the output form.
 */
#include <CLI/CLI.hpp>

#include "cli/commands/commands.h"
#include "cli/commands/compare_common.h"
#include "cli/json.h"
#include "program/programstate.h"
#include "reports/comparereport.h"

namespace velmora {
namespace {

// Each side object holds the file name, the counted days and the energy shares as a float array.
void WriteSide(JsonWriter& json, const ComparedCalculation& side)
{
    json.BeginObject();
    json.Key("file").String(side.name);
    json.Key("countedDays").Integer(side.countedDays);
    json.Key("energyShares").Floats(side.energyShares);
    json.EndObject();
}

// The document scripts read: fields are only ever added, never renamed or removed.
std::string ComparisonJson(const Comparison& comparison)
{
    JsonWriter json;
    json.BeginObject();
    json.Key("a");
    WriteSide(json, comparison.a);
    json.Key("b");
    WriteSide(json, comparison.b);
    json.Key("nutrients").BeginArray();
    for (const ComparedNutrient& n : comparison.nutrients) {
        json.BeginObject();
        json.Key("slot").Integer(n.slot);
        json.Key("label").String(n.label);
        json.Key("a").Number(n.a);
        json.Key("b").Number(n.b);
        json.Key("difference").Number(n.difference);
        json.Key("percentOfA");
        // percentOfA may have no value. The key is then still written, with null, so every
        // nutrient object carries the same keys.
        if (n.percentOfA)
            json.Number(*n.percentOfA);
        else
            json.Null();
        json.Key("percentOfNormA").Number(n.percentOfNormA);
        json.Key("percentOfNormB").Number(n.percentOfNormB);
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    return json.Text();
}

class CompareCommand : public Command {
public:
    std::string_view Name() const override { return "compare"; }
    std::string_view Summary() const override { return "jämför två beräkningar"; }
    std::string_view Description() const override
    {
        return "Läser beräkningarna A.diet och B.diet, var och en med sin egen norm (.norm, annars den norm "
               "som "
               "gäller), och skriver för varje valt näringsämne medel per dag i A och B, skillnaden B - A, "
               "skillnaden i % av A och % av vardera normen, samt energifördelningen. Med --day-a och "
               "--day-b "
               "jämförs en dag i stället för medel per dag. Ingen fil ändras.";
    }
    CommandNeeds Needs() const override { return CommandNeeds::Session; }

    void Declare(CLI::App& command) override
    {
        m_arguments.Declare(command);
        command.add_flag("--json", m_json, "skriv jämförelsen som JSON");
    }
    std::optional<std::string> CheckValues() const override { return m_arguments.CheckValues(); }

    int Run(CommandContext& context) override
    {
        // On failure Compare has already written its messages to the error stream, so only the
        // exit status remains to return.
        const std::optional<Comparison> comparison = m_arguments.Compare(context);
        if (!comparison) return 1;
        if (m_json) {
            context.out << ComparisonJson(*comparison) << '\n';
        } else {
            // ComparisonLines also receives the session's nutrientText, which the JSON form does
            // not use.
            for (const std::string& line : ComparisonLines(*comparison, context.state->nutrientText))
                context.out << line << '\n';
        }
        return 0;
    }

private:
    CompareArguments m_arguments;
    bool m_json = false;
};

} // namespace

std::unique_ptr<Command> MakeCompareCommand()
{
    return std::make_unique<CompareCommand>();
}

} // namespace velmora
