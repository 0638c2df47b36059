#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/result.h"

namespace velmora {

// No calculation comes near this: 21 days of 9 meals of 199 rows are a few megabytes.
inline constexpr std::uintmax_t kMaxCalculationFileBytes = 32u << 20;

// Reads the lines of a ".diet" file as ReadCalculation takes them, line by line, keeping only the
// lines that can reach the calculation: the header, the rows of the 21 days (199 a meal), the
// diabetes lines (a bounded number) and, in an old file, its fixed number of lines. What comes after
// is skipped unread into memory. A file larger than kMaxCalculationFileBytes, one that is not text
// or one with an overlong line is refused as ReadTextLines refuses it; the lines read before an
// overlong line stay.
Status ReadCalculationFileLines(const std::filesystem::path& path, std::vector<std::string>& lines);
// The file is larger than any calculation can be; the message for the user when so.
std::optional<std::string> CalculationFileTooLarge(const std::filesystem::path& path);

} // namespace velmora
