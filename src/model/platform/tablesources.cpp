/*
 * Turns tab-separated table sources into SQLite tables. ParseTableSource maps the header onto a
 * TableDef and checks numeric cells, and LoadTableSource binds each record into one reused INSERT.
 * LoadSourceFile chains reading, parsing and loading for one file. BuildTablesDatabase fills a
 * fresh database in a temporary file and renames it into place, while UpgradeTablesDatabase adds
 * missing tables to an open database inside one transaction.
 */
#include "platform/tablesources.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "base/numbers.h"
#include "base/text.h"
#include "platform/statement.h"

namespace velmora {
namespace {

// Every tab ends a cell, so n tabs give n+1 cells. For example, "a\t\tb" gives "a", "" and "b",
// and a line with no tab gives one cell.
std::vector<std::string_view> SplitTabs(std::string_view line)
{
    std::vector<std::string_view> cells;
    std::size_t start = 0;
    while (true) {
        std::size_t tab = line.find('\t', start);
        cells.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    return cells;
}

std::string Quote(std::string_view identifier) { return QuoteIdentifier(identifier); }

// A memo cell writes its line breaks, tabs and backslashes as \n, \t and \\, so that a record
// stays on one line of the source.
std::string UnescapeMemo(std::string_view cell)
{
    std::string text;
    text.reserve(cell.size());
    for (std::size_t i = 0; i < cell.size(); ++i) {
        if (cell[i] == '\\' && i + 1 < cell.size()) {
            const char next = cell[i + 1];
            if (next == 'n' || next == 't' || next == '\\') {
                text += next == 'n' ? '\n' : next == 't' ? '\t' : '\\';
                ++i;
                continue;
            }
        }
        text += cell[i];
    }
    return text;
}

}  // namespace

Status ParseTableSource(std::string_view text, const TableDef& def, TableSource& out)
{
    // out is cleared first, so records from an earlier call never mix with these.
    out = {};
    bool haveHeader = false;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // On a last line without a newline, start jumps to the end, which ends the loop.
        start = end == std::string_view::npos ? text.size() : end + 1;
        ++lineNumber;
        // Lines that end in CRLF lose the CR, so they parse like LF lines.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Skipped blank and comment lines still count in lineNumber, so reported line numbers
        // match the file.
        if (line.empty() || line.front() == '#') continue;

        std::vector<std::string_view> cells = SplitTabs(line);
        // The first line that is not skipped is the header. Each name is matched to a field
        // position without regard to letter case.
        if (!haveHeader) {
            for (std::string_view name : cells) {
                int position = def.FieldPosition(name);
                if (position < 0) {
                    return Status::Error("Okänt fält \"" + std::string(name) + "\" i tabellen " + def.name, lineNumber);
                }
                // A field named twice would bind two columns to one field, so the header is
                // refused.
                for (int seen : out.positions) {
                    if (seen == position) return Status::Error("Fältet \"" + std::string(name) + "\" står två gånger", lineNumber);
                }
                out.positions.push_back(position);
            }
            haveHeader = true;
            continue;
        }
        // The cell count must equal the header's. A stray trailing tab adds an empty cell and
        // fails here.
        if (cells.size() != out.positions.size()) {
            return Status::Error("Raden har " + std::to_string(cells.size()) + " fält, rubriken " +
                                     std::to_string(out.positions.size()),
                                 lineNumber);
        }
        std::vector<std::optional<std::string>> record(cells.size());
        for (std::size_t i = 0; i < cells.size(); ++i) {
            // An empty cell stays nullopt, which LoadTableSource binds as NULL.
            if (cells[i].empty()) continue;
            const FieldDef& field = def.fields[static_cast<std::size_t>(out.positions[i])];
            if (!IsTextField(field.type)) {
                float value = 0;
                std::string cell(cells[i]);
                // A comma is refused outright, so "1,5" is an error and is never read some other
                // way.
                if (cell.find(',') != std::string::npos || !TryParseDecimal(cell, value)) {
                    return Status::Error("Fältet " + field.name + " är inget tal: " + cell, lineNumber);
                }
                // The loader stores a whole-number field as a 64-bit integer; beyond that it has no value.
                if (field.type == FieldType::Integer && !(value > -9.2e18f && value < 9.2e18f)) {
                    // The test is written as a negated range so that a NaN, which fails both
                    // comparisons, is refused too.
                    return Status::Error("Fältet " + field.name + " är för stort: " + cell, lineNumber);
                }
            }
            // A numeric cell is kept as its source text. It is converted only when loaded.
            record[i] = std::string(cells[i]);
        }
        out.records.push_back(std::move(record));
    }
    if (!haveHeader) return Status::Error("Rubrikraden saknas i tabellen " + def.name);
    return Status::Ok();
}

Status LoadTableSource(Database& db, const TableDef& def, const TableSource& source)
{
    // Names and marks grow in step. For example, the header "namn\tkod" gives ("namn", "kod") and
    // (?, ?).
    std::string names, marks;
    for (int position : source.positions) {
        if (!names.empty()) names += ", ", marks += ", ";
        names += Quote(def.fields[static_cast<std::size_t>(position)].name);
        marks += "?";
    }
    if (source.positions.empty()) return Status::Ok();
    std::string sql = "INSERT INTO " + Quote(def.name) + " (" + names + ") VALUES (" + marks + ")";
    // One prepared INSERT serves every record, because Run rewinds it and clears its bindings each
    // time.
    Statement insert(db, sql);
    if (!insert.Prepared()) return Status::Error(def.name + ": " + insert.Error());
    int recordNumber = 0;
    for (const auto& record : source.records) {
        ++recordNumber;
        for (std::size_t i = 0; i < record.size(); ++i) {
            const FieldDef& field = def.fields[static_cast<std::size_t>(source.positions[i])];
            // SQLite parameters count from 1, while cells count from 0.
            int parameter = static_cast<int>(i) + 1;
            if (!record[i]) {
                insert.Null(parameter);
            } else if (field.type == FieldType::Real) {
                insert.Number(parameter, ParseDecimal(*record[i]));
            } else if (field.type == FieldType::Integer) {
                // The cast truncates toward zero, so "3.7" in an Integer field is stored as 3.
                insert.Integer(parameter, static_cast<long long>(ParseDecimal(*record[i])));
            } else if (field.type == FieldType::Memo) {
                insert.Text(parameter, UnescapeMemo(*record[i]));
            } else {
                // Only Text fields are cut to field.capacity. Memo text is stored whole after
                // unescaping.
                insert.Text(parameter, CutToCapacity(*record[i], static_cast<std::size_t>(field.capacity)));
            }
        }
        // The number counts records, not lines of the file, so comment and blank lines are not
        // included.
        if (!insert.Run()) return Status::Error(def.name + ", post " + std::to_string(recordNumber) + ": " + insert.Error());
    }
    return Status::Ok();
}

namespace {

Status LoadSourceFile(Database& db, const TableDef& def, const std::filesystem::path& sourcePath)
{
    // The file is read in binary mode, so the CR bytes reach the parser, which strips them itself.
    std::ifstream in(sourcePath, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    // eof alone is the normal end of reading. Any other failure means the file could not be read.
    if (!in.good() && !in.eof()) return Status::Error("Kan inte läsa tabellkällan " + sourcePath.string());
    TableSource source;
    if (Status status = ParseTableSource(buffer.str(), def, source); !status) {
        return Status::Error(sourcePath.string() + ", rad " + std::to_string(status.line) + ": " + status.message);
    }
    if (Status status = LoadTableSource(db, def, source); !status) {
        return Status::Error(sourcePath.string() + ": " + status.message);
    }
    return Status::Ok();
}

}  // namespace

Status UpgradeTablesDatabase(Database& db, const std::vector<const TableDef*>& defs, const std::filesystem::path& sourceDir)
{
    const int version = db.SchemaVersion();
    if (version < 0) return Status::Error("Ingen databas är öppen.");
    if (version >= kTablesSchemaVersion) return Status::Ok();
    if (Status status = db.Begin(); !status) return status;
    for (const TableDef* def : defs) {
        // An existing table is skipped whole, even when its source has changed, so only new tables
        // receive data.
        if (db.HasTable(def->name)) continue;
        Status status = db.CreateTable(*def);
        const std::filesystem::path sourcePath = sourceDir / (def->name + ".tsv");
        // A table without a source stays empty. Unlike BuildTablesDatabase, no table's source is
        // required here.
        if (status && std::filesystem::exists(sourcePath)) status = LoadSourceFile(db, *def, sourcePath);
        if (!status) {
            db.Rollback();
            return Status::Error(def->name + ": " + status.message);
        }
    }
    // The version is written in the same transaction, so a rollback also keeps the old version and
    // the upgrade is tried again on the next call.
    if (Status status = db.Exec("PRAGMA user_version = " + std::to_string(kTablesSchemaVersion)); !status) {
        db.Rollback();
        return status;
    }
    return db.Commit();
}

Status BuildTablesDatabase(const std::vector<const TableDef*>& defs, const std::filesystem::path& sourceDir,
                           const std::filesystem::path& dbPath)
{
    std::filesystem::path temporary = dbPath;
    // The process id in the name keeps two processes building the same file from sharing one
    // temporary file.
    temporary += ".building-" + std::to_string(::getpid());
    std::error_code ignored;
    // A leftover from an earlier run is removed, so the database starts from a new, empty file.
    std::filesystem::remove(temporary, ignored);

    // The lambda scopes db, so the connection is closed by Close or by the destructor before the
    // file is renamed or removed below.
    Status result = [&]() -> Status {
        Database db;
        if (Status status = db.Open(temporary, true); !status) return status;
        if (Status status = db.Begin(); !status) return status;
        for (const TableDef* def : defs) {
            if (Status status = db.CreateTable(*def); !status) return Status::Error(def->name + ": " + status.message);
            std::filesystem::path sourcePath = sourceDir / (def->name + ".tsv");
            if (!std::filesystem::exists(sourcePath)) {
                // Only the first table's source is required. A later table without one is created
                // empty.
                if (def == defs.front()) return Status::Error("Tabellkällan saknas: " + sourcePath.string());
                continue;
            }
            if (Status status = LoadSourceFile(db, *def, sourcePath); !status) return status;
        }
        if (Status status = db.Commit(); !status) return status;
        db.Close();
        return Status::Ok();
    }();

    if (!result) {
        std::filesystem::remove(temporary, ignored);
        return result;
    }
    // std::filesystem::rename replaces an existing dbPath in one step, so readers see the old file
    // or the complete new one.
    std::filesystem::rename(temporary, dbPath, ignored);
    if (ignored) {
        std::filesystem::remove(temporary, ignored);
        return Status::Error("Kan inte skapa " + dbPath.string());
    }
    return Status::Ok();
}

}  // namespace velmora
