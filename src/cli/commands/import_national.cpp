/*
 * Implements import-national. It seeds the data folder with any missing shipped files, opens the
 * tables database in that folder and hands the workbook to ImportNationalFile. It then prints the
 * lines DescribeImport makes from the report. Each of the three steps stops the command on
 * failure, with the step's message on the error stream and exit code 1, so later steps run only
 * after earlier ones succeed.
 */
#include <CLI/CLI.hpp>

#include "cli/commands/commands.h"
#include "foodtables/national_update.h"
#include "platform/datafolder.h"
#include "program/session.h"

namespace velmora {
namespace {

// Needs only the tables file, not a whole session: an import must work before anything else does.
class ImportNationalCommand : public Command {
public:
    std::string_view Name() const override { return "import-national"; }
    std::string_view Summary() const override
    {
        return "läs in Livsmedelsverkets export som nationell tabell";
    }
    std::string_view Description() const override
    {
        return "Läser in Livsmedelsverkets export (FIL.xlsx) som den nationella livsmedelstabellen. "
               "Livsmedel som inte längre finns flyttas till den tidigare utgåvan (nalvex2005). "
               "En fil som inte kan läsas lämnar tabellen oförändrad.";
    }
    CommandNeeds Needs() const override { return CommandNeeds::DataFolder; }

    void Declare(CLI::App& command) override
    {
        command.add_option("FIL", m_workbook, "Livsmedelsverkets export, .xlsx")->required()->type_name("");
        command.add_flag("--dry-run", m_dryRun, "läs och redovisa men ändra ingenting");
        command.add_flag("--keep-edits", m_keepEdits,
                         "behåll livsmedel som du har ändrat som de är (annars listas de och skrivs över)");
    }

    int Run(CommandContext& context) override
    {
        const std::filesystem::path& folder = context.dataFolder;
        std::vector<std::string> created;
        // Seeding comes first so the tables file exists before Open. The list of created files is
        // filled but not reported by this command.
        if (Status status = SeedDataFolder(folder, ShippedDataFolder(), created); !status) {
            context.err << status.message << '\n';
            return 1;
        }
        Database db;
        if (Status status = db.Open(folder / kTablesFile); !status) {
            context.err << status.message << '\n';
            return 1;
        }
        NationalImportReport report;
        // Both flags are passed through unchanged. The report is printed only when the import
        // returns success, including on a dry run.
        if (Status status = ImportNationalFile(db, folder, m_workbook, m_dryRun, m_keepEdits, report); !status) {
            context.err << status.message << '\n';
            return 1;
        }
        for (const std::string& line : DescribeImport(report))
            context.out << line << '\n';
        return 0;
    }

private:
    // Path of the workbook, taken from the required FIL positional.
    std::string m_workbook;
    bool m_dryRun = false;
    bool m_keepEdits = false;
};

}  // namespace

std::unique_ptr<Command> MakeImportNationalCommand()
{
    return std::make_unique<ImportNationalCommand>();
}

}  // namespace velmora
