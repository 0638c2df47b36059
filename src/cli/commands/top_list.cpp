/*
 * Implements the "top-list" command, which lists the foods of one table ordered by one nutrient.
 * CheckValues validates the source name, the slot, the language list and the line limit; Run then
 * dereferences ParseLanguages without checking again. BuildTopList fills the list's text lines and
 * its food records, which stand in step by index. The output is either the first count lines as
 * plain text or a JSON object with the same lines and their food data.
 */
#include <CLI/CLI.hpp>

#include <array>
#include <sstream>

#include "cli/clitexts.h"
#include "analyses/toplist.h"
#include "cli/commands/commands.h"
#include "cli/json.h"
#include "program/programstate.h"

namespace velmora {
namespace {

constexpr std::array<std::string_view, kTopListSourceCount> kSourceNames{
    "national", "national-portion", "own", "manufacturers", "products"};

// Returns -1 for an unknown name, which CheckValues treats as invalid.
int SourceIndex(std::string_view name)
{
    for (std::size_t i = 0; i < kSourceNames.size(); ++i) {
        if (kSourceNames[i] == name) return static_cast<int>(i);
    }
    return -1;
}

// "sv,no,dk" in any order and combination; nothing when a part is unknown.
std::optional<TopListLanguages> ParseLanguages(const std::string& text)
{
    // All three languages start false and are switched on by name. Duplicates are harmless:
    // "sv,sv" selects Swedish only.
    TopListLanguages languages{false, false, false};
    std::stringstream parts(text);
    std::string part;
    bool any = false;
    // A trailing comma is accepted, as in "sv,", because getline then finds nothing more to read.
    // An empty part, as in ",sv" or "sv,,no", is unknown and rejects the whole list.
    while (std::getline(parts, part, ',')) {
        if (part == "sv")
            languages.swedish = true;
        else if (part == "no")
            languages.norwegian = true;
        else if (part == "dk")
            languages.danish = true;
        else
            return std::nullopt;
        any = true;
    }
    // An empty --languages text yields no parts and is rejected.
    if (!any) return std::nullopt;
    return languages;
}

class TopListCommand : public Command {
public:
    std::string_view Name() const override { return "top-list"; }
    std::string_view Summary() const override { return "visa topplistan för ett näringsämne"; }
    std::string_view Description() const override
    {
        return "Listar livsmedlen i en tabell som innehåller näringsämnet, rikast först, per 100 gram "
               "eller per portion, som fönstret Topplistan gör.";
    }
    CommandNeeds Needs() const override { return CommandNeeds::Session; }

    void Declare(CLI::App& command) override
    {
        command.add_option("--source", m_source, "livsmedelstabell")
            ->required()
            ->type_name("national|national-portion|own|manufacturers|products");
        command.add_option("--nutrient", m_slot, "näringsämnets plats 15-86 (utom 17 vatten och 18 aska)")
            ->required()
            ->type_name("PLATS");
        command
            .add_option("--languages", m_languages,
                        "vilka livsmedel ur Livsmedelsverkets tabell som tas med (standard sv)")
            ->type_name("sv,no,dk");
        m_linesOption = command.add_option("--lines", m_lines, "högst så många rader (standard alla)")->type_name("N");
        command.add_flag("--json", m_json, "skriv resultatet som JSON");
    }

    std::optional<std::string> CheckValues() const override
    {
        if (SourceIndex(m_source) < 0)
            return CliText("optionTakes", {"--source", OneOf({"national", "national-portion", "own", "manufacturers", "products"})});
        // TopListSlotEntry gives a negative value for slots the top list cannot rank.
        if (TopListSlotEntry(m_slot) < 0) return CliText("slotExcept17and18");
        if (!ParseLanguages(m_languages)) return CliText("languagesTakes");
        // Zero is allowed: it prints no lines, and in JSON it gives an empty "lines" array while
        // "total" stays the full count.
        if (LinesGiven() && m_lines < 0) return CliText("linesFromZero");
        return std::nullopt;
    }

    int Run(CommandContext& context) override
    {
        ProgramState& state = *context.state;
        TopList list;
        Status status = BuildTopList(state.foodTables, SourceIndex(m_source), m_slot, state.nutrientText,
                                     *ParseLanguages(m_languages), list);
        if (!status) {
            context.err << status.message << '\n';
            return 1;
        }
        std::size_t count = list.lines.size();
        // The limit only shortens the list; a limit larger than the list leaves count at the
        // list's size.
        if (LinesGiven()) count = std::min(count, static_cast<std::size_t>(m_lines));
        if (!m_json) {
            for (std::size_t i = 0; i < count; ++i) context.out << list.lines[i] << '\n';
            return 0;
        }
        const NutrientTextEntry& nutrient = state.nutrientText[m_slot];
        JsonWriter json;
        json.BeginObject();
        json.Key("source").String(m_source);
        json.Key("heading").String(list.heading);
        json.Key("slot").Integer(m_slot);
        json.Key("label").String(nutrient.label);
        json.Key("unit").String(nutrient.unit);
        // "perPortion" is true only for the national-portion source, the one table ranked per
        // portion rather than per 100 grams.
        json.Key("perPortion").Bool(SourceIndex(m_source) == static_cast<int>(TopListSource::NationalPortion));
        // "total" is the full list length, independent of --lines.
        json.Key("total").Integer(static_cast<long long>(list.lines.size()));
        json.Key("lines").BeginArray();
        for (std::size_t i = 0; i < count; ++i) {
            // foods is indexed with the same i as lines, so it must have at least as many entries
            // as the lines printed.
            const TopListFood& food = list.foods[i];
            json.BeginObject();
            json.Key("text").String(list.lines[i]);
            json.Key("name").String(food.name);
            json.Key("value").Number(food.value);
            json.Key("portion").Number(food.portion);
            json.EndObject();
        }
        json.EndArray();
        json.EndObject();
        context.out << json.Text() << '\n';
        return 0;
    }

private:
    std::string m_source;
    int m_slot = 0;
    std::string m_languages = "sv";
    // True only when --lines appeared on the command line.
    bool LinesGiven() const { return m_linesOption && m_linesOption->count() > 0; }

    long long m_lines = 0;
    CLI::Option* m_linesOption = nullptr;
    bool m_json = false;
};

}  // namespace

std::unique_ptr<Command> MakeTopListCommand()
{
    return std::make_unique<TopListCommand>();
}

}  // namespace velmora
