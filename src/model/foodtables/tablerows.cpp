/*
 * Reads and writes table rows by SQL, with rows paged in the order of an index and addressed by
 * rowid. ListRows orders by the index field and then by rowid, and RowOfId counts the rows before
 * a row in that same order, so its result is that row's offset for ListRows. Text from the grid
 * passes CheckFieldText before SetFieldFromText or StoreRow writes it, so numbers, empty text and
 * the key field are treated alike on both paths.
 */
#include "foodtables/tablerows.h"

#include <cmath>

#include "base/numbers.h"
#include "base/text.h"
#include "platform/statement.h"

namespace velmora {
namespace {

// Index names compare without case. An unknown name falls back to the first index, and a table
// without indexes gives null, which OrderKey turns into rowid order.
const IndexDef* FindIndex(const TableDef& def, std::string_view indexName)
{
    for (const IndexDef& index : def.indexes) {
        if (EqualsIgnoreCase(index.name, indexName)) return &index;
    }
    return def.indexes.empty() ? nullptr : &def.indexes.front();
}

std::string OrderKey(const TableDef& def, std::string_view indexName)
{
    const IndexDef* index = FindIndex(def, indexName);
    return index ? QuoteIdentifier(index->field) : std::string("rowid");
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Blank text, after trimming spaces and tabs, gives nullopt with valid still true. Text that is no
// finite number gives nullopt with valid false. Parsing goes through a float, so digits beyond
// float precision are lost before the widening to double.
std::optional<double> ReadNumber(std::string_view text, bool& valid)
{
    valid = true;
    text = Trimmed(text);
    if (text.empty()) return std::nullopt;
    float value = 0;
    if (!TryParseDecimal(text, value) || !std::isfinite(value)) {
        valid = false;
        return std::nullopt;
    }
    return static_cast<double>(value);
}

}  // namespace

int KeyFieldPosition(const TableDef& def)
{
    // The key field is the field of the first index; -1 when the table has none.
    return def.indexes.empty() ? -1 : def.FieldPosition(def.indexes.front().field);
}

int CountRows(Database& db, const TableDef& def)
{
    Statement count(db, "SELECT COUNT(*) FROM " + QuoteIdentifier(def.name));
    // 0 when the count query yields no row.
    return count.Step() ? static_cast<int>(count.Int(0)) : 0;
}

std::vector<TableRow> ListRows(Database& db, const TableDef& def, std::string_view indexName, int offset, int count)
{
    std::vector<TableRow> rows;
    // A non-positive count or a negative offset returns no rows without running a query.
    if (count <= 0 || offset < 0) return rows;
    std::string columns = "rowid";
    for (const FieldDef& field : def.fields) columns += ", " + QuoteIdentifier(field.name);
    Statement select(db, "SELECT " + columns + " FROM " + QuoteIdentifier(def.name) + " ORDER BY " +
                             OrderKey(def, indexName) + ", rowid LIMIT ?1 OFFSET ?2");
    select.Integer(1, count).Integer(2, offset);
    rows.reserve(static_cast<std::size_t>(count));
    while (select.Step()) {
        TableRow& row = rows.emplace_back();
        row.id = select.Int(0);
        row.fields.resize(def.fields.size());
        for (std::size_t i = 0; i < def.fields.size(); ++i) {
            // Column 0 is rowid, so field i is read from column i + 1.
            const int column = static_cast<int>(i) + 1;
            // A NULL leaves the field an empty string. A float value is narrowed to float and
            // formatted by FloatText, and any other value is taken as text.
            if (select.IsNull(column)) continue;
            if (select.IsFloat(column)) row.fields[i] = FloatText(static_cast<float>(select.Double(column)));
            else row.fields[i] = std::string(select.TextView(column));
        }
    }
    return rows;
}

Status CheckFieldText(const TableDef& def, int position, std::string_view text)
{
    if (position < 0 || position >= static_cast<int>(def.fields.size())) {
        return Status::Error("Tabellen " + def.name + " saknar fältet.");
    }
    const FieldDef& field = def.fields[static_cast<std::size_t>(position)];
    if (field.type == FieldType::Text) {
        // Only the key field refuses text that is empty after trimming; other text fields accept
        // anything.
        if (position == KeyFieldPosition(def) && Trimmed(text).empty()) return Status::Error("Koden får inte vara tom.");
        return Status::Ok();
    }
    bool valid = true;
    // Empty number text counts as valid and later means an empty field.
    ReadNumber(text, valid);
    if (!valid) return Status::Error("\"" + std::string(text) + "\" är inget tal. " + field.name + " ändrades inte.");
    return Status::Ok();
}

Status SetFieldFromText(Table& table, int position, std::string_view text)
{
    const TableDef& def = table.Def();
    if (Status status = CheckFieldText(def, position, text); !status) return status;
    if (def.fields[static_cast<std::size_t>(position)].type == FieldType::Text) {
        table.SetFieldText(position, text);
        return Status::Ok();
    }
    bool valid = true;
    std::optional<double> number = ReadNumber(text, valid);
    // Empty text clears the field. An integer field gets the value cut toward zero by the cast,
    // e.g. 2.7 gives 2 and -2.7 gives -2.
    if (!number) table.SetFieldEmpty(position);
    else if (def.fields[static_cast<std::size_t>(position)].type == FieldType::Integer) table.SetFieldInt(position, static_cast<long long>(*number));
    else table.SetFieldFloat(position, *number);
    return Status::Ok();
}

Status StoreRow(Database& db, const TableDef& def, long long id, int position, std::string_view text)
{
    if (Status status = CheckFieldText(def, position, text); !status) return status;
    const FieldDef& field = def.fields[static_cast<std::size_t>(position)];
    Statement update(db, "UPDATE " + QuoteIdentifier(def.name) + " SET " + QuoteIdentifier(field.name) +
                             " = ?1 WHERE rowid = ?2");
    if (field.type == FieldType::Text) {
        // Text longer than the field's capacity is cut to it before it is bound.
        update.Text(1, CutToCapacity(text, static_cast<std::size_t>(field.capacity)));
    } else {
        bool valid = true;
        std::optional<double> number = ReadNumber(text, valid);
        // Integer fields get the value truncated toward zero, the same result SetFieldFromText
        // gets by its cast.
        if (number && field.type == FieldType::Integer) number = std::trunc(*number);
        update.Number(1, number);
    }
    update.Integer(2, id);
    if (!update.Run()) {
        // A UNIQUE constraint failure is reported as a code already in the table, quoting the text
        // given; any other failure carries the database's message.
        if (update.Error().find("UNIQUE") != std::string::npos) {
            return Status::Error("Koden " + std::string(text) + " finns redan i tabellen.");
        }
        return Status::Error("Kan inte spara i tabellen " + def.name + ": " + update.Error());
    }
    // changes() tells whether the UPDATE reached a row; 0 means no row has that rowid any more.
    Statement changed(db, "SELECT changes()");
    if (!changed.Step() || changed.Int(0) == 0) return Status::Error("Raden finns inte längre i tabellen.");
    return Status::Ok();
}

Status DeleteRow(Database& db, const TableDef& def, long long id)
{
    Statement remove(db, "DELETE FROM " + QuoteIdentifier(def.name) + " WHERE rowid = ?1");
    remove.Integer(1, id);
    if (!remove.Run()) return Status::Error("Kan inte ta bort raden: " + remove.Error());
    Statement changed(db, "SELECT changes()");
    if (!changed.Step() || changed.Int(0) == 0) return Status::Error("Raden finns inte längre i tabellen.");
    return Status::Ok();
}

int RowOfNearest(Database& db, const TableDef& def, std::string_view indexName, std::string_view key)
{
    const int total = CountRows(db, def);
    // An empty table has no nearest row.
    if (total == 0) return -1;
    std::string order = OrderKey(def, indexName);
    // Counts the rows whose index field sorts below the key, which is the offset of the first row
    // not before it. Keys a, b, d with key c give 2, the row of d. Key z gives 3, equal to the
    // total, so the last row, 2, is returned.
    Statement before(db, "SELECT COUNT(*) FROM " + QuoteIdentifier(def.name) + " WHERE " + order + " < ?1");
    before.Text(1, key);
    const int row = before.Step() ? static_cast<int>(before.Int(0)) : 0;
    return row < total ? row : total - 1;
}

int RowOfId(Database& db, const TableDef& def, std::string_view indexName, long long id)
{
    std::string order = OrderKey(def, indexName);
    std::string table = QuoteIdentifier(def.name);
    // The subquery picks the target row's key and rowid, and the row-value comparison counts the
    // rows that sort before that pair in ListRows' order, giving the row's offset.
    Statement position(db, "SELECT COUNT(*) FROM " + table + " AS o, (SELECT " + order + " AS k, rowid AS r FROM " + table +
                               " WHERE rowid = ?1) AS t WHERE (o." + order + ", o.rowid) < (t.k, t.r)");
    position.Integer(1, id);
    // Existence is checked separately because the count query yields 0, not no row, when the rowid
    // is absent.
    Statement exists(db, "SELECT 1 FROM " + table + " WHERE rowid = ?1");
    exists.Integer(1, id);
    if (!exists.Step()) return -1;
    return position.Step() ? static_cast<int>(position.Int(0)) : -1;
}

}  // namespace velmora
