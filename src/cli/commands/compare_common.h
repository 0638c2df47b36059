#pragma once

#include <CLI/CLI.hpp>

#include <optional>
#include <ostream>
#include <string>

#include "base/numbers.h"
#include "cli/command.h"
#include "cli/commands/selection_option.h"
#include "program/compare_ops.h"

namespace velmora {

// The arguments that `compare` and `print-compare` share: the two files, a day of each, the
// nutrient selection; and the comparison made from them.
class CompareArguments {
public:
    void Declare(CLI::App& command)
    {
        command.add_option("A", m_fileA, "beräkningen före (.diet)")->required()->type_name("");
        command.add_option("B", m_fileB, "beräkningen efter (.diet)")->required()->type_name("");
        const std::string days = "1.." + std::to_string(kDays);
        command.add_option("--day-a", m_dayA, "jämför dag " + days + " av A i stället för medel per dag")
            ->type_name("D");
        command.add_option("--day-b", m_dayB, "jämför dag " + days + " av B i stället för medel per dag")
            ->type_name("D");
        AddSelectionOption(command, m_selection, "näringsämnena som jämförs");
    }

    std::optional<std::string> CheckValues() const
    {
        for (const auto& [name, text] : {std::pair{"--day-a", &m_dayA}, std::pair{"--day-b", &m_dayB}}) {
            if (!text->empty() && !DayOf(*text))
                return std::string(name) + " tar en dag 1.." + std::to_string(kDays);
        }
        return std::nullopt;
    }

    const std::string& FileA() const { return m_fileA; }
    const std::string& FileB() const { return m_fileB; }

    // The comparison, or none with the message on the error stream. Notices of foods no table holds
    // go to the error stream too.
    std::optional<Comparison> Compare(CommandContext& context) const
    {
        ProgramState& state = *context.state;
        const std::optional<NutrientSelection> selection =
            ChosenSelection(m_selection, state.nutrientSelection, context.err);
        if (!selection) return std::nullopt;
        CompareSide a{std::filesystem::path(m_fileA), m_dayA.empty() ? std::nullopt : DayOf(m_dayA)};
        CompareSide b{std::filesystem::path(m_fileB), m_dayB.empty() ? std::nullopt : DayOf(m_dayB)};
        CompareOutcome outcome = CompareCalculations(state, a, b, *selection);
        for (const std::string& notice : outcome.notices)
            context.err << notice << '\n';
        if (!outcome.comparison) context.err << outcome.message << '\n';
        return std::move(outcome.comparison);
    }

private:
    // The 0-based day of a 1-based day text.
    static std::optional<int> DayOf(const std::string& text)
    {
        float d = 0;
        if (!TryParseDecimal(text, d) || d < 1 || d > kDays || d != static_cast<float>(static_cast<int>(d)))
            return std::nullopt;
        return static_cast<int>(d) - 1;
    }

    std::string m_fileA;
    std::string m_fileB;
    std::string m_dayA;
    std::string m_dayB;
    std::string m_selection;
};

} // namespace velmora
