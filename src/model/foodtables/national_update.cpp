/*
 * Replaces the national food table with a parsed export from the national food agency, all inside
 * one database transaction. The existing codes are read first. Export foods with a repeated code,
 * or with a code held by a Norwegian or Danish food, are skipped. Codes the export no longer has
 * are copied to the previous edition's table and removed, and the remaining foods are updated in
 * place or inserted. ImportNationalFile also reads the workbook and the user's edits and writes
 * the edition file in step with the commit. The outcome is counted in a NationalImportReport,
 * which DescribeImport turns into lines for the user.
 */
#include "foodtables/national_update.h"

#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "core/foodtables.h"
#include "base/text.h"
#include "platform/datafolder.h"
#include "platform/statement.h"
#include "platform/textfile.h"
#include "foodtables/nationaledits.h"

namespace velmora {
namespace {

// Appended to the import's failure messages, since each of them comes before any change or ends in
// a rollback.
constexpr std::string_view kUnchanged = " Livsmedelstabellen är oförändrad.";

std::string Quote(std::string_view identifier) { return QuoteIdentifier(identifier); }

Status Failure(std::string_view what, std::string_view error)
{
    return Status::Error("Livsmedelstabellen kunde inte läsas in (" + std::string(what) + "): " + std::string(error) +
                         "." + std::string(kUnchanged));
}

struct ExistingFood {
    bool nordic = false;       // kept as it is: the export never has these
    bool placeholder = false;  // a "RESERV" record holding a code free
};

bool IsNordicName(std::string_view name)
{
    return name.find("/NO") != std::string_view::npos || name.find("/DK") != std::string_view::npos;
}

// Leading spaces are skipped, so "  RESERV" counts, as does any name that starts with RESERV after
// them.
bool IsPlaceholderName(std::string_view name)
{
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    return StartsWith(name, "RESERV");
}

// Expects a field the definition has; the result is how much text that field may hold.
int Capacity(const TableDef& def, std::string_view field)
{
    return def.fields[static_cast<std::size_t>(def.FieldPosition(field))].capacity;
}

// The fields the export owns, in the order BindExported binds them.
std::vector<std::string> ExportedFields(const TableDef& def)
{
    // This order numbers the SQL parameters ?1 to ?n in ApplyExport and must match BindExported's
    // binding order, or values land in the wrong columns.
    std::vector<std::string> fields{"Livsmedel", "Grupp1", "Avfall _%_"};
    for (int s = kFirstNutrientSlot; s <= kLastNutrientSlot; ++s)
        fields.push_back(def.fields[static_cast<std::size_t>(SlotFieldPosition(s))].name);
    return fields;
}

// Binds the exported fields from parameter `first` on; returns the next free parameter.
int BindExported(Statement& stmt, int first, const ImportedFood& food, const TableDef& def)
{
    int p = first;
    // Name and group are cut here to what their fields hold.
    stmt.Text(p++, CutToCapacity(food.name, static_cast<std::size_t>(Capacity(def, "Livsmedel"))));
    stmt.Text(p++, CutToCapacity(food.group, static_cast<std::size_t>(Capacity(def, "Grupp1"))));
    stmt.Number(p++, food.wastePercent);
    // Binds every entry of the vector, which lines up with ExportedFields when the vector holds
    // one value per slot from kFirstNutrientSlot on.
    for (float value : food.nutrients) {
        // The missing mark is stored as an empty field: the tables hold no negative amounts.
        stmt.Number(p++, value < 0.0f ? std::nullopt : std::optional<float>(value));
    }
    return p;
}

// The user's edits of national foods and what to do with them.
struct EditedFoods {
    std::set<std::string> codes;
    // keep decides whether an edited food stays as the user has it (true) or is overwritten by the
    // export.
    bool keep = false;
};

// The whole replacement; the caller owns the transaction.
Status ApplyExport(Database& db, const NationalExport& exported, NationalImportReport& report,
                   const EditedFoods& edited = {})
{
    const TableDef& national = FoodTableDef(FoodSource::Nalvex100);
    const TableDef& previous = FoodTableDef(FoodSource::Nalvex2005);
    // The national table must exist; the previous edition's table is created on demand so the move
    // below has a place to go.
    if (!db.HasTable(national.name)) return Failure(national.name, "tabellen saknas");
    if (!db.HasTable(previous.name)) {
        if (Status status = db.CreateTable(previous); !status) return Failure(previous.name, status.message);
    }
    const std::string nationalName = Quote(national.name);
    const std::string previousName = Quote(previous.name);

    std::unordered_map<std::string, ExistingFood> existing;
    {
        Statement select(db, "SELECT \"Kod\", \"Livsmedel\" FROM " + nationalName);
        if (!select.Prepared()) return Failure(national.name, select.Error());
        while (select.Step()) {
            if (select.IsNull(0)) continue;  // a record without code is nobody's; leave it alone
            const std::string_view nameText = select.TextView(1);
            // A later record with the same code replaces the earlier entry in the map.
            existing[std::string(select.TextView(0))] = ExistingFood{IsNordicName(nameText), IsPlaceholderName(nameText)};
        }
        // An error text after the walk means the read stopped early; the import then fails instead
        // of treating the unread foods as dropped.
        if (!select.Error().empty()) return Failure(national.name, select.Error());
    }

    // The foods to store, each code once; codes are cut as the field would cut them, so that two
    // long codes that become one are caught here and not by the unique index.
    const auto codeCapacity = static_cast<std::size_t>(Capacity(national, "Kod"));
    std::vector<std::pair<const ImportedFood*, std::string>> foods;
    std::unordered_set<std::string> exportCodes;
    for (const ImportedFood& food : exported.foods) {
        std::string code = CutToCapacity(food.code, codeCapacity);
        // The first row with a code wins; later rows with that code are reported, not stored.
        if (!exportCodes.insert(code).second) {
            report.repeatedCodes.push_back(code);
            continue;
        }
        // An export food cannot replace a Norwegian or Danish food, so that code is reported and
        // skipped.
        if (auto it = existing.find(code); it != existing.end() && it->second.nordic) {
            report.codesHeldByNordicFoods.push_back(code);
            continue;
        }
        foods.emplace_back(&food, std::move(code));
    }

    // Dropped codes go to the previous edition first, so that old calculations still find them.
    std::string previousColumns;
    // Only columns both tables share are copied, so a field the previous edition lacks does not
    // break the INSERT.
    for (const FieldDef& field : previous.fields) {
        if (national.FieldPosition(field.name) < 0) continue;
        if (!previousColumns.empty()) previousColumns += ", ";
        previousColumns += Quote(field.name);
    }
    // The three statements are prepared once and rerun for each code through ?1.
    Statement clearPrevious(db, "DELETE FROM " + previousName + " WHERE \"Kod\" = ?1");
    Statement copyToPrevious(db, "INSERT INTO " + previousName + " (" + previousColumns + ") SELECT " +
                                     previousColumns + " FROM " + nationalName + " WHERE \"Kod\" = ?1");
    Statement remove(db, "DELETE FROM " + nationalName + " WHERE \"Kod\" = ?1");
    for (const Statement* stmt : {&clearPrevious, &copyToPrevious, &remove})
        if (!stmt->Prepared()) return Failure(previous.name, stmt->Error());
    // For each dropped code, the earlier copy in the previous table is deleted first so the INSERT
    // adds no second record with that code, then the national record is copied and removed. Nordic
    // foods, placeholders and codes the export still has are left in place.
    for (const auto& [code, food] : existing) {
        if (food.nordic || food.placeholder || exportCodes.contains(code)) continue;
        if (!clearPrevious.Text(1, code).Run()) return Failure(previous.name, clearPrevious.Error());
        if (!copyToPrevious.Text(1, code).Run()) return Failure(previous.name, copyToPrevious.Error());
        if (!remove.Text(1, code).Run()) return Failure(national.name, remove.Error());
        ++report.droppedToPrevious;
    }

    const std::vector<std::string> fields = ExportedFields(national);
    std::string sets, names, marks;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) sets += ", ", names += ", ", marks += ", ";
        sets += Quote(fields[i]) + " = ?" + std::to_string(i + 1);
        names += Quote(fields[i]);
        marks += "?" + std::to_string(i + 1);
    }
    const auto n = static_cast<int>(fields.size());
    // An update sets only what the export owns: everything the user keeps on a food stays.
    Statement update(db, "UPDATE " + nationalName + " SET " + sets + " WHERE \"Kod\" = ?" + std::to_string(n + 1));
    // New foods get unit 'port' and portion size 100; the code goes into parameter n + 1, right
    // after the exported fields.
    Statement insert(db, "INSERT INTO " + nationalName + " (" + names + ", \"Kod\", \"Enhet\", \"Portionsstorlek\") VALUES (" +
                             marks + ", ?" + std::to_string(n + 1) + ", 'port', 100)");
    if (!update.Prepared()) return Failure(national.name, update.Error());
    if (!insert.Prepared()) return Failure(national.name, insert.Error());

    for (const auto& [food, code] : foods) {
        const auto it = existing.find(code);
        // A real existing food is updated; a placeholder or an unknown code falls through to the
        // insert.
        if (it != existing.end() && !it->second.placeholder) {
            // With keep set, an edited food is left untouched and listed; otherwise it is
            // overwritten and listed so the user learns which edits were lost.
            if (edited.codes.contains(code)) {
                if (edited.keep) {
                    report.keptEdits.push_back(code);
                    continue;
                }
                report.overwrittenEdits.push_back(code);
            }
            // BindExported returns n + 1, the parameter the WHERE clause reads the code from.
            update.Text(BindExported(update, 1, *food, national), code);
            if (!update.Run()) return Failure("livsmedel " + code, update.Error());
            ++report.updated;
            continue;
        }
        // A placeholder whose code the edition now uses becomes a new food.
        if (it != existing.end() && !remove.Text(1, code).Run()) return Failure("livsmedel " + code, remove.Error());
        // After the placeholder's removal, the insert gives its code a full record with the
        // export's values and the default unit.
        insert.Text(BindExported(insert, 1, *food, national), code);
        if (!insert.Run()) return Failure("livsmedel " + code, insert.Error());
        ++report.added;
    }
    return Status::Ok();
}

Status Prepare(const NationalExport& exported, bool dryRun, NationalImportReport& report)
{
    // Resetting the report keeps counts from an earlier call from carrying over.
    report = NationalImportReport{};
    report.edition = exported.edition;
    report.dryRun = dryRun;
    report.ignoredHeadings = exported.ignoredHeadings;
    report.nonNumberCells = exported.nonNumberCells;
    // An export without foods would move the whole table to the previous edition.
    if (exported.foods.empty())
        return Status::Error("Filen innehåller inga livsmedel under rubrikraden." + std::string(kUnchanged));
    return Status::Ok();
}

Status BeginImport(Database& db)
{
    // A Begin that fails ends the import before any change.
    if (Status status = db.Begin(); !status)
        return Status::Error("Tabellfilen kan inte ändras just nu (" + status.message + ")." + std::string(kUnchanged));
    return Status::Ok();
}

}  // namespace

Status ImportNationalTable(Database& db, const NationalExport& exported, bool dryRun, NationalImportReport& report)
{
    if (Status status = Prepare(exported, dryRun, report); !status) return status;
    if (Status status = BeginImport(db); !status) return status;
    // No edited codes are passed here, so edited foods are overwritten without being listed in the
    // report.
    Status status = ApplyExport(db, exported, report);
    // A dry run does the whole work inside the transaction and then rolls it back, so its report
    // shows what a real run would change.
    if (!status || dryRun) {
        db.Rollback();
        return status;
    }
    // A failed commit is rolled back and reported as a COMMIT failure.
    if (Status commit = db.Commit(); !commit) {
        db.Rollback();
        return Failure("COMMIT", commit.message);
    }
    return Status::Ok();
}

Status ImportNationalFile(Database& db, const std::filesystem::path& dataFolder, const std::filesystem::path& workbook,
                          bool dryRun, NationalImportReport& report)
{
    // Keeps edits off: edited national foods are overwritten and listed in the report.
    return ImportNationalFile(db, dataFolder, workbook, dryRun, false, report);
}

Status ImportNationalFile(Database& db, const std::filesystem::path& dataFolder, const std::filesystem::path& workbook,
                          bool dryRun, bool keepEdits, NationalImportReport& report)
{
    // Clearing the report at once means a failure while reading the workbook leaves no counts from
    // an earlier run.
    report = NationalImportReport{};
    NationalExport exported;
    {
        // The sheet lives only in this block and is released before the database work begins.
        XlsxSheet sheet;
        if (Status status = ReadFirstSheet(workbook, sheet); !status)
            return Status::Error(status.message + std::string(kUnchanged));
        if (Status status = ParseNationalExport(sheet, exported); !status)
            return Status::Error(workbook.string() + ": " + status.message + std::string(kUnchanged), status.line);
    }
    // The edits are read before the transaction; keepEdits decides in ApplyExport whether they
    // survive.
    const EditedFoods edited{ReadNationalEdits(dataFolder), keepEdits};
    if (Status status = Prepare(exported, dryRun, report); !status) return status;
    if (Status status = BeginImport(db); !status) return status;
    if (Status status = ApplyExport(db, exported, report, edited); !status || dryRun) {
        db.Rollback();
        return status;
    }
    // The edition file is written before the commit and put back if the commit fails, so that the
    // edition shown never belongs to a table the user does not have.
    const std::filesystem::path editionFile = FindSmallFile(dataFolder, kNationalEditionFile);
    std::vector<std::string> before;
    std::error_code ignored;
    // hadFile is true only when the old file exists and could be read, since only then can it be
    // written back.
    const bool hadFile = std::filesystem::exists(editionFile, ignored) && ReadTextLines(editionFile, before);
    // A failed write is rolled back, so the table and the edition file both stay as they were.
    if (Status status = WriteTextLines(editionFile, {NationalEditionLine(exported.edition)}); !status) {
        db.Rollback();
        return Status::Error(status.message + std::string(kUnchanged));
    }
    if (Status commit = db.Commit(); !commit) {
        db.Rollback();
        // Puts the earlier edition text back, or removes a file that did not exist before, so the
        // file matches the table the rollback kept.
        if (hadFile) WriteTextLines(editionFile, before);
        else std::filesystem::remove(editionFile, ignored);
        return Failure("COMMIT", commit.message);
    }
    // The overwritten foods now hold the agency's values; a failed write only lists them again next time.
    ForgetNationalEdits(dataFolder, report.overwrittenEdits);
    return Status::Ok();
}

std::string NationalEditionLine(std::string_view edition)
{
    // An export without a title row has no edition, and the line says the version is unknown.
    if (edition.empty()) return "Livsmedelsverkets livsmedelsdatabas (version okänd)";
    return "Livsmedelsverkets livsmedelsdatabas version " + std::string(edition);
}

std::string NationalEditionInUse(const std::filesystem::path& dataFolder)
{
    std::vector<std::string> lines;
    if (ReadTextLines(FindSmallFile(dataFolder, kNationalEditionFile), lines)) {
        // The first non-empty line is the edition; a missing or blank file falls back to
        // kStarterEditionText.
        for (const std::string& line : lines)
            if (!line.empty()) return line;
    }
    return std::string(kStarterEditionText);
}

std::vector<std::string> DescribeImport(const NationalImportReport& report)
{
    const auto joined = [](const std::vector<std::string>& items, std::string_view separator) {
        std::string text;
        for (const std::string& item : items) {
            if (!text.empty()) text += separator;
            text += item;
        }
        return text;
    };
    // The six fixed lines always appear; each list below adds a line only when it holds codes.
    std::vector<std::string> lines{
        NationalEditionLine(report.edition),
        "Nya livsmedel: " + std::to_string(report.added),
        "Uppdaterade livsmedel: " + std::to_string(report.updated),
        "Flyttade till tidigare utgåvan (nalvex2005): " + std::to_string(report.droppedToPrevious),
        "Kolumner som inte lästes in: " +
            (report.ignoredHeadings.empty() ? std::string("inga") : joined(report.ignoredHeadings, "; ")),
        "Celler som inte var tal (lästa som uppgift saknas): " + std::to_string(report.nonNumberCells),
    };
    if (!report.codesHeldByNordicFoods.empty())
        lines.push_back("Inte inlästa, numret hör till ett norskt eller danskt livsmedel: " +
                        joined(report.codesHeldByNordicFoods, ", "));
    if (!report.repeatedCodes.empty())
        lines.push_back("Inte inlästa, numret fanns redan på en tidigare rad: " + joined(report.repeatedCodes, ", "));
    // The wording follows dryRun, since a dry run overwrote nothing.
    if (!report.overwrittenEdits.empty())
        lines.push_back(std::string(report.dryRun ? "Dina ändringar skulle skrivas över" : "Dina ändringar skrevs över") +
                        " (behåll dem med --keep-edits): " + joined(report.overwrittenEdits, ", "));
    if (!report.keptEdits.empty())
        lines.push_back("Dina ändringar behölls: " + joined(report.keptEdits, ", "));
    // A dry run ends with a line saying nothing was changed, after all the counts it would have
    // produced.
    if (report.dryRun) lines.push_back("Provkörning: inget ändrades.");
    return lines;
}

}  // namespace velmora
