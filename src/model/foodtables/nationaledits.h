#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace velmora {

// The national foods the user has edited, by code, one a line in the data folder, so that the next
// import of the national table can name the edits it overwrites or keep them.
inline constexpr const char* kNationalEditsFile = "andrade_livsmedel.txt";

std::set<std::string> ReadNationalEdits(const std::filesystem::path& dataFolder);
Status RememberNationalEdit(const std::filesystem::path& dataFolder, std::string_view code);
Status ForgetNationalEdits(const std::filesystem::path& dataFolder, const std::vector<std::string>& codes);

}  // namespace velmora
