/*
 * Turns decimal text into an int only when the value is whole and lies inside the given bounds.
 * For example, in 1..9 "3.0" gives 3, while "3.5" and "10" give nothing.
 */
#pragma once

#include <optional>
#include <string>

#include "base/numbers.h"

namespace velmora::cli {

// A whole number first..last, or nothing.
inline std::optional<int> WholeNumberIn(const std::string& text, int first, int last)
{
    float value = 0;
    if (!TryParseDecimal(text, value) || value < static_cast<float>(first) || value > static_cast<float>(last) ||
        value != static_cast<float>(static_cast<int>(value))) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

}  // namespace velmora::cli
