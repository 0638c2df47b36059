/*
 * Adds a "weights" command whose one subcommand, "copy", copies the standard weights of one food
 * code onto another in the national table and saves the result. Declare binds the parsed arguments
 * to m_from, m_to and m_json. CheckValues rejects a call that does not name the subcommand. Run
 * then reads both grids, copies, saves, records the edit and prints either the saved-weights text
 * or a JSON object.
 */
#include <CLI/CLI.hpp>

#include "cli/clitexts.h"
#include "cli/commands/commands.h"
#include "cli/json.h"
#include "foodtables/nationaledits.h"
#include "foodtables/standardweights.h"
#include "program/programstate.h"

namespace velmora {
namespace {

class WeightsCommand : public Command {
public:
    std::string_view Name() const override { return "weights"; }
    std::string_view Summary() const override { return "kopiera standardvikter mellan livsmedel"; }
    std::string_view Description() const override
    {
        return "copy FRÅN TILL skriver enheterna, gram per enhet och avfallet hos livsmedlet FRÅN in i "
               "livsmedlet TILL i den nationella tabellen, som Kopiera vikter och Spara i fönstret "
               "Standardvikter gör. Namnet på TILL ändras inte.";
    }
    CommandNeeds Needs() const override { return CommandNeeds::Session; }

    void Declare(CLI::App& command) override
    {
        // Zero subcommands is accepted at parse time so that CheckValues can report the missing
        // "copy" with its own message instead of a parser error.
        command.require_subcommand(0, 1);
        m_copy = command.add_subcommand("copy", "kopiera vikterna från ett livsmedel till ett annat");
        m_copy->set_help_flag("-h,--help", "visa den här hjälpen");
        // Options that "copy" does not declare are passed up to the parent parser, so global
        // options may follow the subcommand.
        m_copy->fallthrough();
        m_copy->add_option("FRÅN", m_from, "koden vikterna hämtas från")->required()->type_name("");
        m_copy->add_option("TILL", m_to, "koden vikterna skrivs till")->required()->type_name("");
        m_copy->add_flag("--json", m_json, "skriv TILL:s vikter efter kopieringen som JSON");
    }

    std::optional<std::string> CheckValues() const override
    {
        if (!m_copy->parsed()) return CliText("needsCommand", {"weights", "copy"});
        return std::nullopt;
    }

    int Run(CommandContext& context) override
    {
        Table& national = context.state->foodTables[FoodSource::Nalvex100];
        std::optional<WeightGrid> from = ReadStandardWeights(national, m_from);
        std::optional<WeightGrid> to = ReadStandardWeights(national, m_to);
        // Both codes are looked up before anything is written, so an unknown code on either side
        // leaves the table untouched. If both are unknown, only FRÅN is reported.
        for (const auto& [grid, code] : {std::pair{&from, &m_from}, std::pair{&to, &m_to}}) {
            if (!*grid) {
                context.err << CliText("foodCodeNotFound", {*code}) << '\n';
                return 1;
            }
        }
        CopyWeights(*from, *to);
        // The edit is recorded only after the save succeeds, so a failed save returns 1 without
        // marking TILL as edited.
        if (Status status = SaveStandardWeights(national, *to); !status) {
            context.err << status.message << '\n';
            return 1;
        }
        RememberNationalEdit(context.dataFolder, m_to);
        if (!m_json) {
            context.out << SavedWeightsText(*to) << '\n';
            return 0;
        }
        JsonWriter json;
        json.BeginObject();
        // The JSON reads row 0 of the grid as code and name, and rows 1 to 9 as label and value
        // pairs, so it always contains nine weight entries.
        json.Key("code").String((*to)[0][0]);
        json.Key("name").String((*to)[0][1]);
        json.Key("weights").BeginArray();
        for (int row = 1; row <= 9; ++row) {
            json.BeginObject();
            json.Key("label").String((*to)[static_cast<std::size_t>(row)][0]);
            json.Key("value").String((*to)[static_cast<std::size_t>(row)][1]);
            json.EndObject();
        }
        json.EndArray();
        json.EndObject();
        context.out << json.Text() << '\n';
        return 0;
    }

private:
    // Set by Declare and dereferenced by CheckValues, so Declare must run before any check.
    CLI::App* m_copy = nullptr;
    std::string m_from;
    std::string m_to;
    bool m_json = false;
};

}  // namespace

std::unique_ptr<Command> MakeWeightsCommand()
{
    return std::make_unique<WeightsCommand>();
}

}  // namespace velmora
