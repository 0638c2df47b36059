#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "platform/tablestore.h"

namespace velmora {

// One record of a table as a grid shows it: every field as text, an empty field as nullopt. The id
// stays the record's own while its fields, the key included, are edited.
struct TableRow {
    long long id = 0;
    std::vector<std::optional<std::string>> fields;
};

int CountRows(Database& db, const TableDef& def);

// `count` records from row `offset` on, in the order of the index ("" the primary index).
std::vector<TableRow> ListRows(Database& db, const TableDef& def, std::string_view indexName, int offset, int count);

// The text a field is stored from: text fields cut to their capacity; number fields read with the
// program's decimal rules, where an empty text is an empty (missing) value and anything that is no
// number is refused with a message and nothing is written. An empty code is refused, and so is a
// code another record has.
Status CheckFieldText(const TableDef& def, int position, std::string_view text);
// The same rules for the record a table cursor is editing or appending.
Status SetFieldFromText(Table& table, int position, std::string_view text);
Status StoreRow(Database& db, const TableDef& def, long long id, int position, std::string_view text);

Status DeleteRow(Database& db, const TableDef& def, long long id);

// The row number of the first record whose key of that index equals or follows the text; the last
// row when every key sorts before it, -1 for an empty table.
int RowOfNearest(Database& db, const TableDef& def, std::string_view indexName, std::string_view key);
// The row number of the record, -1 when it is gone.
int RowOfId(Database& db, const TableDef& def, std::string_view indexName, long long id);

// A record's own key field (the code of a food table).
int KeyFieldPosition(const TableDef& def);

}  // namespace velmora
