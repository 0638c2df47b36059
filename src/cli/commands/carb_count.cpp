#include <CLI/CLI.hpp>

#include "cli/cliprompts.h"
#include "cli/commands/commands.h"
#include "cli/commands/diabetes_common.h"
#include "cli/json.h"
#include "program/diabetes_ops.h"
#include "program/recalculate.h"

namespace velmora {
namespace {

class CarbCountCommand : public Command {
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
        Recalculate(state);
        const CarbCounting counting = RefreshCarbCounting(state);
        if (m_json) {
            JsonWriter json;
            json.BeginObject();
            json.Key("file").String(m_file);
            json.Key("day").Integer(state.CurrentDay + 1);
            json.Key("meals").BeginArray();
            for (std::size_t i = 0; i < kMeals; ++i) WriteRow(json, counting.rows[i], static_cast<int>(i) + 1);
            json.EndArray();
            json.Key("wholeDay");
            WriteRow(json, counting.rows[9], 0);
            json.Key("chartShown").Bool(counting.chartShown);
            json.EndObject();
            context.out << json.Text() << '\n';
            return 0;
        }
        context.out << "Måltid\tKolh. g\tKolhydratkvot\tInsulindos\tSaknar kolh.\n";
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
        if (meal > 0) json.Key("meal").Integer(meal);
        json.Key("name").String(row.name);
        json.Key("carbohydrate").Number(row.carbohydrate);
        json.Key("carbohydrateText").String(row.carbohydrateText);
        json.Key("ratio").String(row.ratio);
        json.Key("dose");
        if (row.dose) json.Number(*row.dose);
        else json.Null();
        json.Key("doseText").String(row.doseText);
        json.Key("barLabel").String(row.barLabel);
        json.Key("missingCarbohydrate").Integer(row.missingCarbohydrate);
        json.EndObject();
    }

    std::string m_file;
    std::string m_day;
    bool m_json = false;
};

}  // namespace

std::unique_ptr<Command> MakeCarbCountCommand()
{
    return std::make_unique<CarbCountCommand>();
}

}  // namespace velmora
