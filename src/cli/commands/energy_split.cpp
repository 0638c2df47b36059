/*
 * Implements the energy-split command. It looks up one food by code, builds the energy circle from
 * its per-100 g figures, and prints either one percentage line per pie slice or a JSON object with
 * the four energy shares and the slices. It needs a session because the food tables, energy
 * factors and texts all come from the program state. Run must switch alcohol counting off before
 * BuildEnergyCircle reads the alcohol factor, or --no-alcohol would have no effect on the split.
 */
#include <CLI/CLI.hpp>

#include "cli/clitexts.h"
#include "cli/cliprompts.h"
#include "cli/commands/commands.h"
#include "cli/json.h"
#include "base/numbers.h"
#include "composition/composition.h"
#include "figures/per100g.h"
#include "program/programstate.h"

namespace velmora {
namespace {

class EnergySplitCommand : public Command {
public:
    std::string_view Name() const override { return "energy-split"; }
    std::string_view Summary() const override { return "energifördelningen för ett livsmedel"; }
    std::string_view Description() const override
    {
        return "Visar hur energin i livsmedlet med koden KOD fördelas på protein, fett, kolhydrater och "
               "alkohol, som fönstret Livsmedelscirkel gör: procent av energin och cirkelns delar.";
    }
    CommandNeeds Needs() const override { return CommandNeeds::Session; }

    void Declare(CLI::App& command) override
    {
        command.add_option("KOD", m_code, "livsmedlets kod")->required()->type_name("");
        command.add_flag("--no-alcohol", m_noAlcohol, "räkna inte alkoholens energi");
        command.add_flag("--json", m_json, "skriv fördelningen som JSON");
    }

    int Run(CommandContext& context) override
    {
        ProgramState& state = *context.state;
        // This changes the session's shared energy factors through the reference. It has to happen
        // before BuildEnergyCircle reads state.energyFactors.alcohol below.
        if (m_noAlcohol) state.energyFactors.SetCountAlcohol(false);
        const std::optional<FoodRecord> food = FindPer100gFood(state.foodTables, m_code);
        // An unknown code writes the not-found text to the error stream and exits with 1. Nothing
        // goes to standard output.
        if (!food) {
            context.err << Per100gNotFoundText(m_code) << '\n';
            return 1;
        }
        // BuildEnergyCircle works on a MealRow, so the found record is first copied into a fresh
        // row.
        MealRow row;
        FillRowFromFood(row, *food);
        const EnergyCircle circle = BuildEnergyCircle(row, state.energyFactors.alcohol, state.texts);
        if (m_json) {
            JsonWriter json;
            json.BeginObject();
            json.Key("code").String(m_code);
            json.Key("name").String(circle.title);
            // Reports the flag inverted: true unless --no-alcohol was given.
            json.Key("countAlcohol").Bool(!m_noAlcohol);
            json.Key("energyShares").BeginObject();
            json.Key("protein").Number(circle.split.protein);
            json.Key("fat").Number(circle.split.fat);
            json.Key("carbohydrate").Number(circle.split.carbohydrate);
            json.Key("alcohol").Number(circle.split.alcohol);
            json.EndObject();
            json.Key("pie").BeginArray();
            for (const Per100gSlice& slice : circle.pie) {
                json.BeginObject().Key("label").String(slice.label).Key("value").Number(slice.value).EndObject();
            }
            json.EndArray();
            json.EndObject();
            context.out << json.Text() << '\n';
            return 0;
        }
        context.out << circle.title << '\n';
        // A food without energy to split gives an empty pie. The message then follows the title in
        // place of slice lines.
        if (circle.pie.empty()) context.out << CliText("noEnergyToSplit") << '\n';
        for (const Per100gSlice& slice : circle.pie) {
            // One tab-separated line per slice, with the value printed without decimals and
            // followed by a percent sign.
            context.out << slice.label << '\t' << FormatFixed(slice.value, 0, 0) << " %\n";
        }
        return 0;
    }

private:
    // Bound to the required KOD positional in Declare. The flags below are bound there too.
    std::string m_code;
    bool m_noAlcohol = false;
    bool m_json = false;
};

}  // namespace

std::unique_ptr<Command> MakeEnergySplitCommand()
{
    return std::make_unique<EnergySplitCommand>();
}

}  // namespace velmora
