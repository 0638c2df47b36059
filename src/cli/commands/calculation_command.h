#pragma once

#include <optional>
#include <string>

#include "cli/command.h"
#include "cli/json.h"

namespace velmora {

// A whole number first..last, or nothing.
std::optional<int> WholeNumberIn(const std::string& text, int first, int last);

// How a command takes --day, --meal or --row.
enum class PositionUse {
    Unused,
    Required,
    FirstByDefault, // 1 unless given
    Optional,       // the calculation's own position unless given
};

// The shape of every command that reads one calculation: the file argument, the --day, --meal and
// --row choices with their checks, the loading with companions and the recalculation at the chosen
// position, and --json. A command adds only its own options and what it computes and prints.
class CalculationCommand : public Command {
public:
    CommandNeeds Needs() const final { return CommandNeeds::Session; }
    // The position checks; a command with checks of its own calls CheckPosition where its order wants.
    std::optional<std::string> CheckValues() const override { return CheckPosition(); }
    int Run(CommandContext& context) final;

protected:
    // Called from Declare, in the order the help lists them.
    void DeclareFile(CLI::App& command);
    void DeclareDay(CLI::App& command, PositionUse use, const std::string& help);
    void DeclareMeal(CLI::App& command, PositionUse use, const std::string& help);
    void DeclareRow(CLI::App& command, PositionUse use, const std::string& help);
    void DeclareJson(CLI::App& command, const std::string& help = "skriv resultatet som JSON");

    std::optional<std::string> CheckPosition() const;

    // Before the file is read, for options that change how it is read or counted.
    virtual void BeforeLoad(ProgramState&) {}
    // The calculation is loaded and recalculated at the chosen position: compute and print.
    // Returns the exit status.
    virtual int Show(ProgramState& state, CommandContext& context) = 0;

    bool DayGiven() const { return !m_day.text.empty(); }
    // Opens the document with the file it was read from.
    JsonWriter BeginJson() const;
    // Writes the finished document as one line.
    static int PrintJson(CommandContext& context, const JsonWriter& json);

    // The file argument and --json, as parsed.
    std::string m_file;
    bool m_json = false;

private:
    struct Position {
        PositionUse use = PositionUse::Unused;
        std::string text;
    };
    static void DeclarePosition(CLI::App& command, Position& position, PositionUse use,
                                const std::string& name, const std::string& help,
                                const std::string& typeName);

    Position m_day, m_meal, m_row;
};

} // namespace velmora
