#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "core/prompts.h"
#include "base/result.h"
#include "norms/sex.h"

namespace velmora {

// The Harris-Benedict window: the value column of its grid (age, weight, height, activity factor)
// as typed, and its two choices.
struct HarrisInputs {
    std::array<std::string, 4> cells{};
    Sex sex = Sex::Woman;
    int unit = 1; // RadioGroup2: 0 "kJ", 1 "kcal"
};

// Basal metabolic rate times the activity factor in the chosen unit; none for input outside the
// equations' range (and for a result that is not a positive, finite figure).
std::optional<float> HarrisEnergyNeed(const HarrisInputs& inputs);
// The figure as shown in Edit2: no decimals, or "- - -".
std::string HarrisFigureText(std::optional<float> need);
// "BMI 22.0", or "- - -".
std::string HarrisBmiText(const HarrisInputs& inputs);



} // namespace velmora
