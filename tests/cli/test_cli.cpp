/*
 * Runs velmora-cli commands in process, each test on a fresh FixtureData folder whose tables are
 * written before "init" runs on it. The tests cover four things: init seeding the folder without
 * overwriting, find printing a record as JSON or a not-found message, failures on a bad folder or
 * a corrupt database, and import-national taking a built workbook through a dry run, a real run
 * and a cut-off copy. Throughout, exit code 0 means success, 1 a failure on the data and 2 a usage
 * error.
 */
#include <gtest/gtest.h>

#include "clirun.h"
#include "fixture.h"
#include "xlsxbuilder.h"

namespace velmora {
namespace {

using testing::Cli;
using testing::CliRun;
using testing::FixtureData;

TEST(CliInit, SeedsOnceAndNeverOverwrites)
{
    FixtureData data;
    const std::string folder = data.DataFolder().string();
    // The first init names both files it created in its output.
    CliRun first = Cli({"--data-dir", folder, "init"});
    EXPECT_EQ(first.code, 0) << first.err;
    EXPECT_NE(first.out.find("tables.sqlite"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("nvnamn.txt"), std::string::npos) << first.out;

    // A user's edit to nvnamn.txt must survive a second init, which reports "finns redan" instead.
    testing::WriteFile(data.DataFolder() / "nvnamn.txt", "* mine\r\n");
    CliRun second = Cli({"--data-dir", folder, "init"});
    EXPECT_EQ(second.code, 0);
    EXPECT_NE(second.out.find("finns redan"), std::string::npos) << second.out;
    EXPECT_EQ(testing::ReadFile(data.DataFolder() / "nvnamn.txt"), "* mine\r\n");
}

TEST(CliFind, PrintsTheRecordOrSaysItIsMissing)
{
    FixtureData data;
    // The table is tab-separated with a header row. Food 1 has a portion of 120 per st and 380 kJ,
    // and there are no other nutrient columns.
    data.Table("nalvex100", "Kod\tLivsmedel\tPortionsstorlek\tEnhet\tEnergi _kJ_ _kJ_\n1\tBanan\t120\tst\t380\n");
    data.Table("nalvex2005", "Kod\tLivsmedel\n900\tGammal\n");
    const std::string folder = data.DataFolder().string();
    ASSERT_EQ(Cli({"--data-dir", folder, "init"}).code, 0);

    CliRun found = Cli({"--data-dir", folder, "find", "1"});
    EXPECT_EQ(found.code, 0) << found.err;
    EXPECT_NE(found.out.find("\"table\":\"nalvex100\""), std::string::npos) << found.out;
    // Energy, 380, comes first, and the next nutrient, which the table lacks, is written as -1.
    EXPECT_NE(found.out.find("\"nutrients\":[380,-1,"), std::string::npos) << found.out;

    // Food 900 is only in nalvex2005. The default order finds it, while --order add gives code 1
    // and prints the not-found message on standard output.
    EXPECT_EQ(Cli({"--data-dir", folder, "find", "900"}).code, 0);
    CliRun notAdded = Cli({"--data-dir", folder, "find", "900", "--order", "add"});
    EXPECT_EQ(notAdded.code, 1);
    EXPECT_EQ(notAdded.out, "Livsmedel med nr 900 finns ej.\n");
    // An order name the command does not know is a usage error.
    EXPECT_EQ(Cli({"--data-dir", folder, "find", "1", "--order", "sideways"}).code, 2);
}

TEST(CliErrors, BadFoldersAndFilesGiveAClearMessage)
{
    FixtureData data;
    testing::WriteFile(data.Work() / "afile", "x");
    // A regular file given as the data folder fails, and the error names its path.
    CliRun notFolder = Cli({"--data-dir", (data.Work() / "afile").string(), "find", "1"});
    EXPECT_EQ(notFolder.code, 1);
    EXPECT_NE(notFolder.err.find("afile"), std::string::npos);

    std::filesystem::create_directories(data.DataFolder());
    // A tables.sqlite that is not a database fails the same way and names that file.
    testing::WriteFile(data.DataFolder() / "tables.sqlite", "garbage garbage garbage");
    CliRun corrupt = Cli({"--data-dir", data.DataFolder().string(), "find", "1"});
    EXPECT_EQ(corrupt.code, 1);
    EXPECT_NE(corrupt.err.find("tables.sqlite"), std::string::npos) << corrupt.err;

    // No command at all, or an unknown one, is a usage error.
    EXPECT_EQ(Cli({}).code, 2);
    EXPECT_EQ(Cli({"fly"}).code, 2);
}

TEST(CliImportNational, ImportsReportsAndLeavesTheTableAloneOnBadFiles)
{
    FixtureData data;
    data.Table("nalvex100", "Kod\tLivsmedel\tPortionsstorlek\tEnhet\tEnergi _kJ_ _kJ_\n1\tBanan\t120\tst\t380\n");
    const std::string folder = data.DataFolder().string();
    ASSERT_EQ(Cli({"--data-dir", folder, "init"}).code, 0);
    const std::filesystem::path workbook = data.Work() / "export.xlsx";
    // Banana, code 1, already exists and gets updated, and kiwi, code 7, is new. The kiwi's "spår"
    // energy cell is not a number, and "Okänd (g)" is a column the import does not read.
    testing::WriteWorkbook(workbook, testing::ExportRows({"Livsmedelsnamn", "Livsmedelsnummer", "Energi (kJ)", "Okänd (g)"},
                                                         {{"Banan", "1", "370", "1"}, {"Kiwi", "7", "spår", "2"}}));

    // Before any import, the about text shows the national table's starting values.
    CliRun before = Cli({"--data-dir", folder, "about"});
    EXPECT_EQ(before.code, 0);
    EXPECT_EQ(before.out, std::string("Velmora ") + VELMORA_VERSION +
                              "\nNationell livsmedelstabell: Startvärden för den nationella livsmedelstabellen "
                              "(ungefärliga värden)\n");

    // A dry run reports the counts but stores nothing, so food 7 is still not found afterwards.
    CliRun dry = Cli({"--data-dir", folder, "import-national", workbook.string(), "--dry-run"});
    EXPECT_EQ(dry.code, 0) << dry.err;
    EXPECT_NE(dry.out.find("Nya livsmedel: 1\n"), std::string::npos) << dry.out;
    EXPECT_NE(dry.out.find("Provkörning: inget ändrades."), std::string::npos) << dry.out;
    EXPECT_EQ(Cli({"--data-dir", folder, "find", "7"}).code, 1);

    CliRun run = Cli({"--data-dir", folder, "import-national", workbook.string()});
    EXPECT_EQ(run.code, 0) << run.err;
    // Traced from the workbook: the kiwi is new, the banana is updated, nothing moves to
    // nalvex2005, one column goes unread and one cell is not a number.
    EXPECT_EQ(run.out,
              "Livsmedelsverkets livsmedelsdatabas version 2022-05-24\n"
              "Nya livsmedel: 1\n"
              "Uppdaterade livsmedel: 1\n"
              "Flyttade till tidigare utgåvan (nalvex2005): 0\n"
              "Kolumner som inte lästes in: Okänd (g)\n"
              "Celler som inte var tal (lästa som uppgift saknas): 1\n");
    // After the import, about shows the imported database's version line.
    EXPECT_NE(Cli({"--data-dir", folder, "about"}).out.find("Livsmedelsverkets livsmedelsdatabas version 2022-05-24"),
              std::string::npos);
    CliRun banana = Cli({"--data-dir", folder, "find", "1"});
    // The workbook has no portion column, and the banana keeps its portion weight of 120 while its
    // energy becomes the workbook's 370.
    EXPECT_NE(banana.out.find("\"unitWeight\":120"), std::string::npos) << banana.out;
    EXPECT_NE(banana.out.find("\"nutrients\":[370,-1,"), std::string::npos) << banana.out;
    // The kiwi's "spår" cell is stored as -1.
    EXPECT_NE(Cli({"--data-dir", folder, "find", "7"}).out.find("\"nutrients\":[-1,"), std::string::npos);

    // A cut-off copy fails without touching what the good import stored.
    const std::string bytes = testing::ReadBytes(workbook);
    const std::filesystem::path truncated = data.Work() / "truncated.xlsx";
    // The first half of the workbook's bytes make a file that cannot be read to the end.
    testing::WriteBytes(truncated, bytes.substr(0, bytes.size() / 2));
    CliRun bad = Cli({"--data-dir", folder, "import-national", truncated.string()});
    EXPECT_EQ(bad.code, 1);
    EXPECT_NE(bad.err.find("truncated.xlsx"), std::string::npos) << bad.err;
    EXPECT_NE(bad.err.find("oförändrad"), std::string::npos) << bad.err;
    // The banana record prints exactly as it did after the good import.
    EXPECT_EQ(Cli({"--data-dir", folder, "find", "1"}).out, banana.out);

    // import-national without a workbook path is a usage error.
    EXPECT_EQ(Cli({"--data-dir", folder, "import-national"}).code, 2);
}

}  // namespace
}  // namespace velmora
