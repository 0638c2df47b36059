#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "platform/tablestore.h"

namespace velmora {

// A shipped table source: UTF-8 text, "#" comment lines, one header line of tab-separated field
// names (any subset of the table's fields, any order), then one record per line. An empty cell is an
// empty field. A memo cell writes a line break as \n, a tab as \t and a backslash as \\.
struct TableSource {
    std::vector<int> positions;  // field position of each column
    std::vector<std::vector<std::optional<std::string>>> records;
};

Status ParseTableSource(std::string_view text, const TableDef& def, TableSource& out);

// Builds tables.sqlite with these tables from the sources in sourceDir (a missing source gives an
// empty table, except for the first table, which must be there). The database appears complete or
// not at all.
Status BuildTablesDatabase(const std::vector<const TableDef*>& defs, const std::filesystem::path& sourceDir,
                           const std::filesystem::path& dbPath);

// Brings a database of an older schema version up to kTablesSchemaVersion: the tables of defs that it
// lacks are created and filled from their sources in sourceDir; nothing else is touched. All or
// nothing.
Status UpgradeTablesDatabase(Database& db, const std::vector<const TableDef*>& defs, const std::filesystem::path& sourceDir);

// Fills one open table from a source text (used by the builder and by tests).
Status LoadTableSource(Database& db, const TableDef& def, const TableSource& source);

}  // namespace velmora
