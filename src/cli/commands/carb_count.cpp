/*
 * Implements carb-count, a CalculationCommand that requires --day. After the base class loads and
 * recalculates the calculation at that day, Show asks RefreshCarbCounting for per-meal and
 * whole-day rows of carbohydrate, ratio and dose. It prints them as tab-separated text or as one
 * JSON line.
 */
#include <CLI/CLI.hpp>

#include "cli/clitexts.h"
#include "base/numbers.h"
#include "cli/cliprompts.h"
#include "cli/commands/calculation_command.h"
#include "cli/commands/commands.h"
#include "cli/json.h"
#include "program/diabetes_ops.h"

namespace velmora {
namespace {

class CarbCountCommand : public CalculationCommand {
public:
    std::string_view Name() const override { return "carb-count"; }
    std::string_view Summary() const override { return "insulindos enligt kolhydratmetoden för en dag"; }
    std::string_view Description() const override
    {
        return "Hämtar beräkningen FIL.diet och skriver för varje måltid av dagen och för hela dagen gram "
               "kolhydrater, kolhydratkvoten som den sparats i filen och insulindosen (gram / kvot), som "
               "fönstret Beräkning av Insulindos gör. Livsmedel som saknar kolhydratvärde räknas som 0 g "
               "och anges.";
    }
    void Declare(CLI::App& command) override
    {
        DeclareFile(command);
        DeclareDay(command, PositionUse::Required, "dagen 1.." + std::to_string(kDays));
        DeclareJson(command);
    }

    int Show(ProgramState& state, CommandContext& context) override
    {
        const CarbCounting counting = RefreshCarbCounting(state);
        if (m_json) {
            JsonWriter json = BeginJson();
            json.Key("day").Integer(state.CurrentDay + 1);
            json.Key("meals").BeginArray();
            // In JSON the first kMeals rows are the meals, numbered from 1, and rows[9] is written
            // separately as the whole day. Text output instead prints every row of counting.rows
            // in order.
            for (std::size_t i = 0; i < kMeals; ++i) WriteRow(json, counting.rows[i], static_cast<int>(i) + 1);
            json.EndArray();
            json.Key("wholeDay");
            // Passing meal 0 makes WriteRow leave out the meal key for the whole-day object.
            WriteRow(json, counting.rows[9], 0);
            json.Key("chartShown").Bool(counting.chartShown);
            json.EndObject();
            return PrintJson(context, json);
        }
        context.out << CliText("carbCountHeading") << '\n';
        for (const CarbCountingRow& row : counting.rows) {
            context.out << row.name << '\t' << row.carbohydrateText << '\t' << row.ratio << '\t' << row.doseText << '\t'
                        << row.missingCarbohydrate << '\n';
        }
        return 0;
    }

private:
    static void WriteRow(JsonWriter& json, const CarbCountingRow& row, int meal)
    {
        json.BeginObject();
        // Only meal numbers above 0 are written, so meal objects and the whole-day object differ
        // by this one key.
        if (meal > 0) json.Key("meal").Integer(meal);
        json.Key("name").String(row.name);
        json.Key("carbohydrate").Number(row.carbohydrate);
        json.Key("carbohydrateText").String(row.carbohydrateText);
        json.Key("ratio").String(row.ratio);
        json.Key("dose");
        // A row without a dose writes JSON null rather than a number; doseText is still written as
        // its own string.
        if (row.dose) json.Number(*row.dose);
        else json.Null();
        json.Key("doseText").String(row.doseText);
        json.Key("barLabel").String(row.barLabel);
        json.Key("missingCarbohydrate").Integer(row.missingCarbohydrate);
        json.EndObject();
    }
};

}  // namespace

std::unique_ptr<Command> MakeCarbCountCommand()
{
    return std::make_unique<CarbCountCommand>();
}

}  // namespace velmora
