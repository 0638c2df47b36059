#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace velmora {

// The extensions of a calculation's files: the ".diet" file and every companion that shares its
// base name (info text, day names, norm, and the files of the norm windows).
inline constexpr std::string_view kCalculationExtensions[] = {
    ".diet", ".txt", ".dnamn", ".norm", ".akt", ".enorm", ".harris", ".pers", ".kropp", ".ketogen"};

// The ".diet" file and the companion paths beside it, whether they exist or not.
std::vector<std::filesystem::path> CalculationFiles(const std::filesystem::path& dietFile);

} // namespace velmora
