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

// The folders the shipped defaults are looked for in, in order: $VELMORA_SHIPPED_DATA alone when it
// is set; else share/velmora beside the folder of `executable` (an installed program: bin/ and
// share/ side by side); else, for a program run from a build tree (the nearest folder above it that
// holds CMakeCache.txt), the build tree's share/velmora, which the build links to the source data/.
std::vector<std::filesystem::path> ShippedDataCandidates(const std::filesystem::path& executable);

// The first of the candidates for the running program that is a folder; empty when none is.
std::filesystem::path ShippedDataFolder();

// The message for a program whose shipped data is nowhere: it names every folder looked in.
std::string ShippedDataMissingMessage(const std::vector<std::filesystem::path>& candidates);

// Creates the data folder when needed and adds what it lacks from the shipped data: tables.sqlite
// built from the table sources, and the small text files. Nothing that exists is overwritten. An empty
// `shipped` (ShippedDataFolder() found none) fails with the folders that were looked in.
// `created` receives the names of what was added.
Status SeedDataFolder(const std::filesystem::path& folder, const std::filesystem::path& shipped,
                      const std::vector<const TableDef*>& tables, std::vector<std::string>& created);

// The file of that name in the folder, whatever the letter case of the name on disk (a folder
// copied from a system that wrote "NVNAMN.TXT" keeps working); folder/name when there is none.
std::filesystem::path FindSmallFile(const std::filesystem::path& folder, std::string_view name);

inline constexpr const char* kTablesFile = "tables.sqlite";

}  // namespace velmora
