#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "platform/tablestore.h"

namespace velmora {

// --data-dir, else $VELMORA_HOME, else $XDG_DATA_HOME/velmora, else ~/.local/share/velmora.
std::filesystem::path ResolveDataFolder(const std::optional<std::filesystem::path>& option);

// The shipped defaults: $VELMORA_SHIPPED_DATA, else the data/ folder the program was built from.
std::filesystem::path ShippedDataFolder();

// Creates the data folder when needed and adds what it lacks from the shipped data: tables.sqlite
// built from the table sources, and the small text files. Nothing that exists is overwritten.
// `created` receives the names of what was added.
Status SeedDataFolder(const std::filesystem::path& folder, const std::filesystem::path& shipped,
                      const std::vector<const TableDef*>& tables, std::vector<std::string>& created);

// The file of that name in the folder, whatever the letter case of the name on disk (a folder
// copied from a system that wrote "NVNAMN.TXT" keeps working); folder/name when there is none.
std::filesystem::path FindSmallFile(const std::filesystem::path& folder, std::string_view name);

inline constexpr const char* kTablesFile = "tables.sqlite";

}  // namespace velmora
