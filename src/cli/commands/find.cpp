/*
 * Implements the find command. It searches the food tables for one code in one of three search
 * orders and writes the first match as a JSON object. CheckValues limits --order to add, load or
 * old. Run maps add and old to their source lists and anything else to the load order. The search
 * only says which source held the code; the full record is then read from that table and written
 * field by field, with extra units as objects and nutrients as a numeric array.
 */
#include <CLI/CLI.hpp>

#include "cli/clitexts.h"
#include "cli/commands/commands.h"
#include "cli/json.h"
#include "core/foodtables.h"
#include "program/programstate.h"

namespace velmora {
namespace {

class FindCommand : public Command {
public:
    std::string_view Name() const override { return "find"; }
    std::string_view Summary() const override { return "visa ett livsmedel som JSON"; }
    std::string_view Description() const override
    {
        return "Söker livsmedlet med koden KOD i tabellerna i den ordning programmet gör och skriver "
               "det som JSON.";
    }
    CommandNeeds Needs() const override { return CommandNeeds::Session; }

    void Declare(CLI::App& command) override
    {
        command.add_option("KOD", m_code, "livsmedlets kod")->required()->type_name("");
        command
            .add_option("--order", m_order,
                        "sökordning: add som när ett livsmedel läggs till, load som när en beräkning "
                        "hämtas (standard), old som för en beräkning i gammalt format")
            ->type_name("add|load|old");
    }

    std::optional<std::string> CheckValues() const override
    {
        // The comparison is exact and case-sensitive, so a value such as LOAD is rejected.
        if (m_order != "add" && m_order != "load" && m_order != "old")
            return CliText("optionTakes", {"--order", OneOf({"add", "load", "old"})});
        return std::nullopt;
    }

    int Run(CommandContext& context) override
    {
        // The load order is both m_order's default and the fallback here.
        std::span<const FoodSource> sources = kLoadOrder;
        if (m_order == "add")
            sources = kAddOrder;
        else if (m_order == "old")
            sources = kOldFormatOrder;
        ProgramState& state = *context.state;
        // The result names the source that held the code. It is then used to pick the table to
        // read and the table name to report.
        auto source = FindFood(state.foodTables, m_code, sources);
        if (!source) {
            // A missing food is reported on standard output rather than the error stream, with
            // exit code 1.
            context.out << CliText("foodNotFound", {m_code}) << '\n';
            return 1;
        }
        FoodRecord food = ReadFoodRecord(state.foodTables[*source]);
        JsonWriter json;
        json.BeginObject();
        // This is the source's table name from FoodSourceTable, not the search order that was
        // used.
        json.Key("table").String(FoodSourceTable(*source));
        json.Key("code").String(food.code);
        json.Key("name").String(food.name);
        json.Key("unit").String(food.unit);
        json.Key("unitWeight").Number(food.unitWeight);
        json.Key("pricePerKg").Number(food.pricePerKg);
        json.Key("wastePercent").Number(food.wastePercent);
        json.Key("note").String(food.note);
        json.Key("extraUnits").BeginArray();
        for (const ExtraUnit& unit : food.extraUnits) {
            json.BeginObject().Key("name").String(unit.name).Key("weight").Number(unit.weight).EndObject();
        }
        json.EndArray();
        // All nutrient values go out as one numeric array, in the record's own order.
        json.Key("nutrients").Floats(food.nutrients);
        json.EndObject();
        context.out << json.Text() << '\n';
        return 0;
    }

private:
    std::string m_code;
    // Left as load unless --order is given.
    std::string m_order = "load";
};

}  // namespace

std::unique_ptr<Command> MakeFindCommand()
{
    return std::make_unique<FindCommand>();
}

}  // namespace velmora
