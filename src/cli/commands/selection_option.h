#pragma once

#include <CLI/CLI.hpp>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "cli/clitexts.h"
#include "core/nutrients.h"
#include "selection/nutrientselection.h"

namespace velmora {

// "--selection FIL|all|default": the nutrients a command counts; without it the program's own.
inline void AddSelectionOption(CLI::App& command, std::string& choice, const std::string& what)
{
    command
        .add_option("--selection", choice,
                    what + ": en urvalsfil (.nvval), all, default (standard: programmets urval)")
        ->type_name("FIL|all|default");
}

// The selection chosen; nullopt (the message written to err) when the file cannot be read.
inline std::optional<NutrientSelection> ChosenSelection(const std::string& choice,
                                                        const NutrientSelection& program, std::ostream& err)
{
    if (choice.empty()) return program;
    if (choice == "all") return NutrientSelection();
    if (choice == "default") return DefaultNutrientSelection();
    std::error_code error;
    if (!std::filesystem::is_regular_file(choice, error)) {
        err << CliText("cannotReadSelection", {choice}) << '\n';
        return std::nullopt;
    }
    return ReadSelectionFile(choice);
}

} // namespace velmora
