/*
 * Implements the figures command on top of CalculationCommand, which declares the file, day, meal
 * and row positions through its Declare helpers. Show takes the grid from BuildRowFigures. Its
 * first row is the heading, and the body ends at the first later row whose first cell is empty.
 * Output is tab-separated lines, or a JSON object with the position, the heading cells and the
 * body rows. Day and meal are held from zero in the state and shown from one, while the row number
 * is written as stored.
 */
#include <CLI/CLI.hpp>

#include "cli/commands/calculation_command.h"
#include "cli/commands/commands.h"
#include "program/programstate.h"
#include "program/smallviews.h"

namespace velmora {
namespace {

class FiguresCommand : public CalculationCommand {
public:
    std::string_view Name() const override { return "figures"; }
    std::string_view Summary() const override { return "näringen i siffror för en rad"; }
    std::string_view Description() const override
    {
        return "Hämtar beräkningen FIL.diet och skriver det som fönstret Näringen i siffror visar för raden: "
               "radens mängd, måltidens och dagens summa, rekommenderat intag och dagens procent av det, per "
               "valt näringsämne. Cellerna skiljs med tabbar.";
    }
    void Declare(CLI::App& command) override
    {
        DeclareFile(command);
        DeclareDay(command, PositionUse::Required, "dagen 1.." + std::to_string(kDays));
        DeclareMeal(command, PositionUse::Required, "måltiden 1.." + std::to_string(kMeals));
        DeclareRow(command, PositionUse::Required, "raden 1.." + std::to_string(kLastRow));
        DeclareJson(command, "skriv cellerna som JSON");
    }

    int Show(ProgramState& state, CommandContext& context) override
    {
        const RowFigureGrid grid = BuildRowFigures(state);
        if (m_json) {
            JsonWriter json = BeginJson();
            // CurrentDay and CurrentMeal count from zero, so 0 is written as 1. CurrentRow is
            // written unchanged.
            json.Key("day").Integer(state.CurrentDay + 1);
            json.Key("meal").Integer(state.CurrentMeal + 1);
            json.Key("row").Integer(state.CurrentRow);
            json.Key("heading").BeginArray();
            for (const std::string& cell : grid[0]) json.String(cell);
            json.EndArray();
            json.Key("rows").BeginArray();
            // Starts at 1 because row 0 is the heading. The first row with an empty first cell
            // ends the loop, so no row after such a gap is written.
            for (std::size_t r = 1; r < grid.size() && !grid[r][0].empty(); ++r) {
                json.BeginArray();
                for (const std::string& cell : grid[r]) json.String(cell);
                json.EndArray();
            }
            json.EndArray();
            json.EndObject();
            return PrintJson(context, json);
        }
        // Row 0 is printed whatever its first cell holds. Later rows stop at the first empty first
        // cell, the same rule as the JSON branch.
        for (std::size_t r = 0; r < grid.size() && (r == 0 || !grid[r][0].empty()); ++r) {
            // The tab goes before every cell except the first, so lines carry no trailing tab.
            for (std::size_t c = 0; c < grid[r].size(); ++c) context.out << (c ? "\t" : "") << grid[r][c];
            context.out << '\n';
        }
        return 0;
    }
};

}  // namespace

std::unique_ptr<Command> MakeFiguresCommand()
{
    return std::make_unique<FiguresCommand>();
}

}  // namespace velmora
