#include <CLI/CLI.hpp>

#include "cli/cliprompts.h"
#include "cli/commands/commands.h"
#include "cli/json.h"
#include "base/numbers.h"
#include "program/programstate.h"
#include "program/recalculate.h"
#include "program/smallviews.h"

namespace velmora {
namespace {

// A whole number first..last, or nothing.
std::optional<int> WholeNumber(const std::string& text, int first, int last)
{
    float value = 0;
    if (!TryParseDecimal(text, value) || value < static_cast<float>(first) || value > static_cast<float>(last) ||
        value != static_cast<float>(static_cast<int>(value))) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

class FiguresCommand : public Command {
public:
    std::string_view Name() const override { return "figures"; }
    std::string_view Summary() const override { return "näringen i siffror för en rad"; }
    std::string_view Description() const override
    {
        return "Hämtar beräkningen FIL.diet och skriver det som fönstret Näringen i siffror visar för raden: "
               "radens mängd, måltidens och dagens summa, rekommenderat intag och dagens procent av det, per "
               "valt näringsämne. Cellerna skiljs med tabbar.";
    }
    CommandNeeds Needs() const override { return CommandNeeds::Session; }

    void Declare(CLI::App& command) override
    {
        command.add_option("FIL", m_file, "beräkningen (.diet)")->required()->type_name("");
        command.add_option("--day", m_day, "dagen 1.." + std::to_string(kDays))->required()->type_name("D");
        command.add_option("--meal", m_meal, "måltiden 1.." + std::to_string(kMeals))->required()->type_name("M");
        command.add_option("--row", m_row, "raden 1.." + std::to_string(kLastRow))->required()->type_name("R");
        command.add_flag("--json", m_json, "skriv cellerna som JSON");
    }

    std::optional<std::string> CheckValues() const override
    {
        if (!WholeNumber(m_day, 1, kDays)) return "--day tar en dag 1.." + std::to_string(kDays);
        if (!WholeNumber(m_meal, 1, kMeals)) return "--meal tar en måltid 1.." + std::to_string(kMeals);
        if (!WholeNumber(m_row, 1, kLastRow)) return "--row tar en rad 1.." + std::to_string(kLastRow);
        return std::nullopt;
    }

    int Run(CommandContext& context) override
    {
        ProgramState& state = *context.state;
        if (!LoadCalculationFile(state, context.prompts, m_file)) return 1;
        state.CurrentDay = *WholeNumber(m_day, 1, kDays) - 1;
        state.CurrentMeal = *WholeNumber(m_meal, 1, kMeals) - 1;
        state.CurrentRow = *WholeNumber(m_row, 1, kLastRow);
        Recalculate(state);
        const RowFigureGrid grid = BuildRowFigures(state);
        if (m_json) {
            JsonWriter json;
            json.BeginObject();
            json.Key("file").String(m_file);
            json.Key("day").Integer(state.CurrentDay + 1);
            json.Key("meal").Integer(state.CurrentMeal + 1);
            json.Key("row").Integer(state.CurrentRow);
            json.Key("heading").BeginArray();
            for (const std::string& cell : grid[0]) json.String(cell);
            json.EndArray();
            json.Key("rows").BeginArray();
            for (std::size_t r = 1; r < grid.size() && !grid[r][0].empty(); ++r) {
                json.BeginArray();
                for (const std::string& cell : grid[r]) json.String(cell);
                json.EndArray();
            }
            json.EndArray();
            json.EndObject();
            context.out << json.Text() << '\n';
            return 0;
        }
        for (std::size_t r = 0; r < grid.size() && (r == 0 || !grid[r][0].empty()); ++r) {
            for (std::size_t c = 0; c < grid[r].size(); ++c) context.out << (c ? "\t" : "") << grid[r][c];
            context.out << '\n';
        }
        return 0;
    }

private:
    std::string m_file;
    std::string m_day, m_meal, m_row;
    bool m_json = false;
};

}  // namespace

std::unique_ptr<Command> MakeFiguresCommand()
{
    return std::make_unique<FiguresCommand>();
}

}  // namespace velmora
