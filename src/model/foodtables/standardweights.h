#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"
#include "platform/tablestore.h"

namespace velmora {

// A standard-weights grid of the national table: [row][column]. Row 0 holds code and name, rows 1
// to 9 a label and a value (units, grams per unit, waste); rows 10 and 11 are spare.
inline constexpr int kWeightGridRows = 12;
using WeightGrid = std::array<std::array<std::string, 2>, kWeightGridRows>;

// The labels in column 0 and nothing else.
WeightGrid EmptyWeightGrid();

// The food's units and weights; nullopt when the code is not in the national table.
std::optional<WeightGrid> ReadStandardWeights(Table& national, std::string_view code);

// "Flytta hela": every cell. "Kopiera vikter": the values of rows 1 on, the target's code, name and
// labels stay.
void CopyWholeWeightGrid(const WeightGrid& from, WeightGrid& to);
void CopyWeights(const WeightGrid& from, WeightGrid& to);

// Writes the grid into the national food of its code: the first unit and its grams go into the
// food's unit and unit weight as well, so the two stay the same pair. A gram or waste text that is
// no number refuses the whole write; an empty one is stored empty. "Kan inte spara." when the code
// is not in the table.
Status SaveStandardWeights(Table& national, const WeightGrid& grid);
// The confirmation after a save: code, name, "sparad".
std::string SavedWeightsText(const WeightGrid& grid);

}  // namespace velmora
