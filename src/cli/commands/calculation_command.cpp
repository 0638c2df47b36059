/*
 * Implements the shared parts of CalculationCommand. These are binding the file, position and
 * --json options, checking positions, and a Run that calls BeforeLoad, loads the file, moves the
 * state to the chosen day, meal and row, recalculates, and then hands over to the subclass's Show.
 * Position texts stay strings, parsed once in CheckPosition and again in Run.
 */
#include "cli/clitexts.h"
#include "cli/commands/calculation_command.h"

#include <CLI/CLI.hpp>

#include "base/numbers.h"
#include "cli/cliprompts.h"
#include "program/programstate.h"
#include "program/recalculate.h"

namespace velmora {

// Wholeness is tested through an int cast: 2.5 becomes 2, differs from 2.5 and is rejected, while
// 3 passes.
std::optional<int> WholeNumberIn(const std::string& text, int first, int last)
{
    float value = 0;
    if (!TryParseDecimal(text, value) || value < static_cast<float>(first) ||
        value > static_cast<float>(last) || value != static_cast<float>(static_cast<int>(value))) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

void CalculationCommand::DeclareFile(CLI::App& command)
{
    command.add_option("FIL", m_file, "beräkningen (.diet)")->required()->type_name("");
}

void CalculationCommand::DeclarePosition(CLI::App& command, Position& position, PositionUse use,
                                         const std::string& name, const std::string& help,
                                         const std::string& typeName)
{
    position.use = use;
    // FirstByDefault presets "1" before CLI11 binds the string, so an absent option reads as
    // position 1. Optional positions start empty.
    if (use == PositionUse::FirstByDefault) position.text = "1";
    CLI::Option* option = command.add_option(name, position.text, help)->type_name(typeName);
    if (use == PositionUse::Required) option->required();
}

void CalculationCommand::DeclareDay(CLI::App& command, PositionUse use, const std::string& help)
{
    DeclarePosition(command, m_day, use, "--day", help, "D");
}

void CalculationCommand::DeclareMeal(CLI::App& command, PositionUse use, const std::string& help)
{
    DeclarePosition(command, m_meal, use, "--meal", help, "M");
}

void CalculationCommand::DeclareRow(CLI::App& command, PositionUse use, const std::string& help)
{
    DeclarePosition(command, m_row, use, "--row", help, "R");
}

void CalculationCommand::DeclareJson(CLI::App& command, const std::string& help)
{
    command.add_flag("--json", m_json, help);
}

std::optional<std::string> CalculationCommand::CheckPosition() const
{
    // An optional position that was not given keeps the calculation's own.
    auto bad = [](const Position& position, int last) {
        if (position.use == PositionUse::Unused) return false;
        if (position.use == PositionUse::Optional && position.text.empty()) return false;
        return !WholeNumberIn(position.text, 1, last);
    };
    if (bad(m_day, kDays)) return CliText("dayRange", {std::to_string(kDays)});
    if (bad(m_meal, kMeals)) return CliText("mealRange", {std::to_string(kMeals)});
    if (bad(m_row, kLastRow)) return CliText("rowRange", {std::to_string(kLastRow)});
    return std::nullopt;
}

int CalculationCommand::Run(CommandContext& context)
{
    ProgramState& state = *context.state;
    BeforeLoad(state);
    if (!LoadCalculationFile(state, context.prompts, m_file)) return 1;
    // Day and meal become 0-based indexes while the row is stored as given, 1-based. A text that
    // does not parse leaves the loaded position untouched.
    if (auto day = WholeNumberIn(m_day.text, 1, kDays)) state.CurrentDay = *day - 1;
    if (auto meal = WholeNumberIn(m_meal.text, 1, kMeals)) state.CurrentMeal = *meal - 1;
    if (auto row = WholeNumberIn(m_row.text, 1, kLastRow)) state.CurrentRow = *row;
    // Recalculate runs after the position is set, so Show sees figures for the chosen day, meal
    // and row.
    Recalculate(state);
    return Show(state, context);
}

JsonWriter CalculationCommand::BeginJson() const
{
    JsonWriter json;
    json.BeginObject();
    // The file key comes first; the subclass adds its own keys and closes the object before
    // PrintJson.
    json.Key("file").String(m_file);
    return json;
}

int CalculationCommand::PrintJson(CommandContext& context, const JsonWriter& json)
{
    // Always returns 0, so Show can end with return PrintJson(context, json).
    context.out << json.Text() << '\n';
    return 0;
}

} // namespace velmora
