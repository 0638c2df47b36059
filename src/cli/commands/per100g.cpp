/*
 * Implements a command that looks up one or two foods by code and shows each one per 100 g,
 * followed by its energy split, either as text lines or as a single JSON object. Declare binds the
 * positional codes and the flags to the member fields. Run reads the shared program state and may
 * switch off alcohol energy there. It then builds every pane before writing anything, and only
 * afterwards picks the text or JSON output. MakePer100gCommand returns a new instance of the
 * command.
 */
#include <CLI/CLI.hpp>

#include "cli/clitexts.h"
#include "cli/cliprompts.h"
#include "cli/commands/commands.h"
#include "cli/json.h"
#include "base/numbers.h"
#include "figures/per100g.h"
#include "program/programstate.h"

namespace velmora {
namespace {

std::string ShareText(const Per100gEnergySplit& split)
{
    // The four shares are formatted one by one and the resulting text is nested inside the
    // energyDistributionOf text, so the share wording and the surrounding sentence come from
    // separate text entries.
    const std::string shares =
        CliText("energyShares", {FormatFixed(split.protein, 0, 1), FormatFixed(split.fat, 0, 1),
                                 FormatFixed(split.carbohydrate, 0, 1), FormatFixed(split.alcohol, 0, 1)});
    return CliText("energyDistributionOf", {shares});
}

class Per100gCommand : public Command {
public:
    std::string_view Name() const override { return "per100g"; }
    std::string_view Summary() const override { return "visa ett eller två livsmedel per 100 g"; }
    std::string_view Description() const override
    {
        return "Visar livsmedlet med koden KOD per 100 g, som fönstret Näring per 100 g gör, med "
               "energifördelningen. Med KOD2 visas två livsmedel efter varandra för jämförelse.";
    }
    CommandNeeds Needs() const override { return CommandNeeds::Session; }

    void Declare(CLI::App& command) override
    {
        // expected(1, 2) together with required() accepts one or two codes and nothing else, which
        // is why the output has at most two panes.
        command.add_option("KOD", m_codes, "livsmedlets kod (ett eller två)")->required()->expected(1, 2)->type_name("");
        command.add_flag("--all", m_all, "visa alla näringsämnen, inte bara de valda");
        command.add_flag("--no-alcohol", m_noAlcohol, "räkna inte alkoholens energi");
        command.add_flag("--json", m_json, "skriv raderna och energifördelningen som JSON");
    }

    int Run(CommandContext& context) override
    {
        ProgramState& state = *context.state;
        // This changes the energy factors on the shared state before any pane is built, so the
        // alcohol factor passed to BuildPer100gPane already reflects --no-alcohol. Nothing here
        // sets it back.
        if (m_noAlcohol) state.energyFactors.SetCountAlcohol(false);
        std::vector<std::pair<std::string, Per100gPane>> panes;
        // All codes are resolved before any output is written. An unknown second code therefore
        // prints only the not-found message and returns 1, without showing the first food.
        for (const std::string& code : m_codes) {
            std::optional<FoodRecord> food = FindPer100gFood(state.foodTables, code);
            if (!food) {
                context.err << Per100gNotFoundText(code) << '\n';
                return 1;
            }
            panes.emplace_back(code, BuildPer100gPane(*food, state.nutrientText, state.nutrientSelection, m_all,
                                                      state.energyFactors.alcohol, state.texts));
        }
        if (m_json) {
            JsonWriter json;
            json.BeginObject().Key("foods").BeginArray();
            for (const auto& [code, pane] : panes) {
                json.BeginObject();
                json.Key("code").String(code);
                // The first line of a pane serves as the food's name, and the full line list
                // follows under "lines".
                json.Key("name").String(pane.lines.front());
                json.Key("lines").BeginArray();
                for (const std::string& line : pane.lines) json.String(line);
                json.EndArray();
                // The numeric shares go out unrounded here, while the text output rounds them
                // through ShareText.
                json.Key("energyShares").BeginObject();
                json.Key("protein").Number(pane.split.protein);
                json.Key("fat").Number(pane.split.fat);
                json.Key("carbohydrate").Number(pane.split.carbohydrate);
                json.Key("alcohol").Number(pane.split.alcohol);
                json.EndObject();
                json.Key("pie").BeginArray();
                for (const Per100gSlice& slice : pane.pie) {
                    json.BeginObject().Key("label").String(slice.label).Key("value").Number(slice.value).EndObject();
                }
                json.EndArray();
                json.EndObject();
            }
            json.EndArray().EndObject();
            context.out << json.Text() << '\n';
            return 0;
        }
        // In text mode, a blank line separates the second food from the first. A single food gets
        // no leading blank line.
        for (std::size_t i = 0; i < panes.size(); ++i) {
            if (i > 0) context.out << '\n';
            for (const std::string& line : panes[i].second.lines) context.out << line << '\n';
            context.out << ShareText(panes[i].second.split) << '\n';
        }
        return 0;
    }

private:
    std::vector<std::string> m_codes;
    bool m_all = false;
    bool m_noAlcohol = false;
    bool m_json = false;
};

}  // namespace

std::unique_ptr<Command> MakePer100gCommand()
{
    return std::make_unique<Per100gCommand>();
}

}  // namespace velmora
