#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "analyses/comparison.h"
#include "program/programstate.h"

namespace velmora {

// One side of a comparison: a calculation file, or (no file) the open calculation as it stands.
struct CompareSide {
    std::optional<std::filesystem::path> file;
    std::optional<int> day; // 0-based; none for the daily average over the counted days
};

struct CompareOutcome {
    std::optional<Comparison> comparison; // none when it could not be made
    std::string message;                  // why not
    std::vector<std::string> notices;     // foods of a file that no table holds
};

// "Jämför beräkningar": the figures of two calculations side by side, for every nutrient of
// `selection`. A file is read with its own norm (the norm in force where it has none) and the
// state's alcohol setting; the open calculation, its norm, totals and views are left as they are,
// and no file is written. Refused with a message: a file that cannot be read, a calculation
// without counted days, a day that holds nothing, the same file on both sides.
CompareOutcome CompareCalculations(ProgramState& state, const CompareSide& a, const CompareSide& b,
                                   const NutrientSelection& selection);

// The open calculation's name on a comparison: its file, or "Aktuell beräkning" before it has one.
std::string OpenCalculationName(const ProgramState& state);

} // namespace velmora
