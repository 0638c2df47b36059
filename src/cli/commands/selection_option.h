#pragma once

#include <CLI/CLI.hpp>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "core/nutrients.h"
#include "selection/nutrientselection.h"

namespace velmora {

// The --selection option of the commands that list nutrients: a selection file, all, or default.
inline void DeclareSelectionOption(CLI::App& command, std::string& value)
{
    command
        .add_option(
            "--selection", value,
            "näringsämnena som skrivs: en urvalsfil (.nvval), all, default (standard: programmets urval)")
        ->type_name("FIL|all|default");
}

// The selection the option names, `inForce` without it; none when its file cannot be read (the
// message is then on `err`).
inline std::optional<NutrientSelection> SelectionOf(const std::string& value,
                                                    const NutrientSelection& inForce, std::ostream& err)
{
    if (value.empty()) return inForce;
    if (value == "all") return NutrientSelection();
    if (value == "default") return DefaultNutrientSelection();
    std::error_code error;
    if (!std::filesystem::is_regular_file(value, error)) {
        err << "Kan inte läsa urvalsfilen " << value << '\n';
        return std::nullopt;
    }
    return ReadSelectionFile(value);
}

} // namespace velmora
