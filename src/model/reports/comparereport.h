#pragma once

#include <string>
#include <vector>

#include "analyses/comparison.h"
#include "reports/reportlines.h"

namespace velmora {

// How a side is taken: "medel per dag av 7 räknade dagar" or "dag 3 (7 räknade dagar)".
std::string ComparedScopeText(const ComparedCalculation& side);

// The comparison as fixed-width lines: the two calculations with their norms, a heading, a line
// per nutrient (A, B, the difference, its per cent of A, each side's per cent of its norm) and the
// two energy distributions. The command line prints them; the report is built from them.
std::vector<std::string> ComparisonLines(const Comparison& comparison, const NutrientText& text);

// The printout: the table, then bars of the per cent of each side's norm, A above B for each
// nutrient, closed by the energy pies of A and B. The header names the title and the owner.
Report ComparisonReport(const Comparison& comparison, const NutrientText& text, const std::string& title,
                        const std::string& ownerName, const std::string& date);

} // namespace velmora
