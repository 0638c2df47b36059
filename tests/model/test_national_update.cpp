/*
 * Checks the import of a national food-agency workbook into the program's food tables. A fixture
 * builds a small national table and an older edition table. Each test writes an export workbook,
 * runs ImportNationalFile and reads the results back through FindFood and ReadFoodRecord. It then
 * checks the NationalImportReport counters, the text that DescribeImport makes from them, the
 * stored edition text and a full-text snapshot of both tables. Those snapshots prove that dry
 * runs, fatal inputs and failures halfway through leave the database exactly as it was. A second
 * fixture repeats the import with a shared real export when that file is present.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "core/foodtables.h"
#include "base/text.h"
#include "fixture.h"
#include "foodtables/national_update.h"
#include "foodtables/nationaledits.h"
#include "platform/statement.h"
#include "xlsxbuilder.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

using testing::ExportRows;
using testing::FixtureData;
using testing::Rows;

// Column heading of the table field that holds nutrient slot s, so fixture headers line up with
// the field names the import looks for.
std::string Field(int s) { return std::string(NutrientFieldName(s)); }

// Every record of the two national tables as text, NULL shown apart from "", for before/after checks.
std::string Snapshot(Database& db)
{
    std::string dump;
    for (const char* table : {"nalvex100", "nalvex2005"}) {
        Statement select(db, std::string("SELECT * FROM ") + table + " ORDER BY Kod");
        EXPECT_TRUE(select.Prepared()) << select.Error();
        dump += table;
        dump += '\n';
        while (select.Step()) {
            for (int c = 0; c < select.ColumnCount(); ++c) {
                dump += select.TextOr(c, "<null>");
                dump += '\t';
            }
            dump += '\n';
        }
    }
    return dump;
}

// Reads slot s from a loaded record by mapping the slot number to its index in the nutrient array.
float Nutrient(const FoodRecord& food, int s) { return food.nutrients[static_cast<std::size_t>(SlotIndex(s))]; }

// A table with what the import must carry over or leave alone: a food the user has given units,
// price, wholesaler, note and link (1), one the new edition drops (2), a placeholder (3), a Norwegian
// food whose code the export uses for something else (488) and a Danish one (9100).
class NationalUpdateTest : public ::testing::Test {
protected:
    // The header mixes identity, unit, price and note fields with four nutrient columns, and food
    // 1 fills them all. Afterwards a test can tell which values came from the export and which the
    // import must keep.
    void SetUp() override
    {
        m_data.Table("nalvex100",
                     "Kod\tLivsmedel\tPortionsstorlek\tEnhet\tGrupp1\tkgpris\tGrossist\tGrossartnr\textrastring\twww\t"
                     "port1\tenhet1\tAvfall _%_\t" +
                         Field(slot::kJ) + "\t" + Field(slot::protein) + "\t" + Field(slot::fat) + "\t" +
                         Field(slot::extra2) +
                         "\n"
                         "1\tKnäckebröd\t12\tskiva\tBröd\t45.90\tMartin\tA-77\tegen\thttp://ex.se\t520\tpaket\t5\t1406\t9\t1.7\t4\n"
                         "2\tUtgången mat\t50\tst\tÖvrigt\t\t\t\t\t\t\t\t\t300\t\t\t\n"
                         "3\tRESERV\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\n"
                         "488\tBrunost/NO\t10\tskive\tMeieri/No\t\t\t\t\t\t\t\t\t1923\t10\t29\t\n"
                         "9100\tRugbrød/DK\t45\tskive\tBrød/DK\t\t\t\t\t\t\t\t\t923\t6\t3\t\n");
        // The older edition already holds code 2. When food 2 is dropped from the national table,
        // its record must replace this one, so this table still has 2 records afterwards.
        m_data.Table("nalvex2005", "Kod\tLivsmedel\t" + Field(slot::kJ) + "\n2\tÄldre post\t111\n9001\tMjölk gammal\t250\n");
        m_state = m_data.Start();
        ASSERT_TRUE(m_state);
    }

    // Writes the rows as a workbook under the fixture's work folder and returns its path, ready to
    // pass to Import.
    fs::path Workbook(const Rows& rows, const std::string& name = "export.xlsx")
    {
        const fs::path file = m_data.Work() / name;
        testing::WriteWorkbook(file, rows);
        return file;
    }
    // Each call overwrites m_report, so later checks see only the latest import's counts.
    Status Import(const fs::path& file, bool dryRun = false)
    {
        return ImportNationalFile(m_state->database, m_state->dataFolder, file, dryRun, m_report);
    }
    // Looks the code up in the tables in the given order and reads the record from whichever table
    // matched. The optional out-parameter tells the test which table that was.
    std::optional<FoodRecord> Find(const std::string& code, std::span<const FoodSource> order, FoodSource* where = nullptr)
    {
        const auto source = FindFood(m_state->foodTables, code, order);
        if (!source) return std::nullopt;
        if (where) *where = *source;
        return ReadFoodRecord(m_state->foodTables[*source]);
    }
    Table& National() { return m_state->foodTables[FoodSource::Nalvex100]; }

    FixtureData m_data;
    std::unique_ptr<ProgramState> m_state;
    NationalImportReport m_report;
};

// A minimal export layout: name, code, group, two energies, fat, vitamin K (checked as slot
// extra2) and waste. It has no protein column, so protein must end up missing.
const std::vector<std::string> kHeadings = {
    "Livsmedelsnamn", "Livsmedelsnummer", "Gruppering",     "Energi (kJ)",
    "Energi (kcal)",  "Fett, totalt (g)", "Vitamin K (µg)", "Avfall (skal etc.) (%)"};
// Row 1 updates food 1 and row 1234 is new. Row 488 collides with the Norwegian food of that code.
// "218,5" uses a decimal comma and must read as 218.5.
const Rows kFoods = {
    {"Nöt talg", "1", "Fett, olja", "2746", "656", "71", "", "0"},
    {"Äpple m. skal", "1234", "Frukt", "218,5", "52", "0.2", "2.2", "8"},
    {"Gudbrandsdalsost", "488", "Ost", "1900", "450", "29", "1", "0"},
};

// Each case first renames food 1 and records edits for codes 1 and 77, then imports. It checks
// where code 1 lands in the report, the name food 1 ends up with and which edits stay remembered.
TEST_F(NationalUpdateTest, EditedFoodsAreNamedOrKept)
{
    struct Case {
        bool dryRun;
        bool keepEdits;
        const char* name;  // of food 1 afterwards
        std::vector<std::string> overwritten, kept, stillEdited;
    };
    // A dry run lists code 1 as overwritten but changes nothing, so both edits remain. keepEdits
    // lists it as kept and keeps the user's name. A real overwrite removes code 1 from the edits,
    // while 77, absent from the export, stays.
    const Case cases[] = {
        {true, false, "Mitt knäckebröd", {"1"}, {}, {"1", "77"}},
        {false, true, "Mitt knäckebröd", {}, {"1"}, {"1", "77"}},
        {false, false, "Nöt talg", {"1"}, {}, {"77"}},  // overwritten: no longer an edit
    };
    const fs::path workbook = Workbook(ExportRows(kHeadings, kFoods));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        National().SetIndex("");
        ASSERT_TRUE(National().FindKey("1"));
        National().Edit();
        National().SetFieldText("Livsmedel", "Mitt knäckebröd");
        ASSERT_TRUE(National().Post());
        ASSERT_TRUE(RememberNationalEdit(m_state->dataFolder, "1"));
        ASSERT_TRUE(RememberNationalEdit(m_state->dataFolder, "77"));  // a food the export lacks
        // This call passes keepEdits explicitly, unlike the fixture's Import helper.
        ASSERT_TRUE(ImportNationalFile(m_state->database, m_state->dataFolder, workbook, c.dryRun, c.keepEdits, m_report));
        EXPECT_EQ(m_report.overwrittenEdits, c.overwritten);
        EXPECT_EQ(m_report.keptEdits, c.kept);
        ASSERT_TRUE(National().FindKey("1"));
        EXPECT_EQ(National().FieldText("Livsmedel"), c.name);
        const std::set<std::string> edits = ReadNationalEdits(m_state->dataFolder);
        EXPECT_EQ(std::vector<std::string>(edits.begin(), edits.end()), c.stillEdited);
        const auto lines = DescribeImport(m_report);
        // In every case the report text has a line about the user's edits that names code 1.
        const bool named = std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find("Dina ändringar") != std::string::npos && line.find(": 1") != std::string::npos;
        });
        EXPECT_TRUE(named);
    }
}

TEST_F(NationalUpdateTest, MergesTheEditionAndKeepsWhatTheUserAdded)
{
    // Expected counts: 1234 is added, 1 is updated, 2 moves to the previous edition and the
    // export's 488 is reported as held by the Norwegian food.
    ASSERT_TRUE(Import(Workbook(ExportRows(kHeadings, kFoods))));
    EXPECT_EQ(m_report.edition, "2022-05-24");
    EXPECT_EQ(m_report.added, 1);
    EXPECT_EQ(m_report.updated, 1);
    EXPECT_EQ(m_report.droppedToPrevious, 1);
    EXPECT_EQ(m_report.codesHeldByNordicFoods, std::vector<std::string>{"488"});
    EXPECT_TRUE(m_report.repeatedCodes.empty());
    // The edition read from the export is stored in the data folder as the full descriptive text.
    EXPECT_EQ(NationalEditionInUse(m_state->dataFolder), "Livsmedelsverkets livsmedelsdatabas version 2022-05-24");

    // Updated: the export's values, the user's units, price, wholesaler, note and link.
    auto tallow = Find("1", kAddOrder);
    ASSERT_TRUE(tallow);
    EXPECT_EQ(tallow->name, "Nöt talg");
    EXPECT_EQ(National().FieldText("Grupp1"), "Fett, olja");
    EXPECT_EQ(tallow->unit, "skiva");
    EXPECT_EQ(tallow->unitWeight, 12.0f);
    EXPECT_FLOAT_EQ(tallow->pricePerKg, 45.9f);
    EXPECT_EQ(tallow->extraUnits[0].name, "paket");
    EXPECT_EQ(tallow->extraUnits[0].weight, 520.0f);
    EXPECT_EQ(tallow->note, "egen");
    EXPECT_EQ(tallow->www, "http://ex.se");
    EXPECT_EQ(National().FieldText("Grossist"), "Martin");
    EXPECT_EQ(National().FieldText("Grossartnr"), "A-77");
    // The export's waste of 0 replaces the old 5 %, while unit, price, extra unit, note, link and
    // wholesaler survive from the old record.
    EXPECT_EQ(tallow->wastePercent, 0.0f);
    EXPECT_EQ(Nutrient(*tallow, slot::kJ), 2746.0f);
    EXPECT_EQ(Nutrient(*tallow, slot::kcal), 656.0f);
    EXPECT_EQ(Nutrient(*tallow, slot::fat), 71.0f);
    // Old values do not outlive the edition: no column and an empty cell both mean missing.
    EXPECT_EQ(Nutrient(*tallow, slot::protein), kMissingValue);
    EXPECT_EQ(Nutrient(*tallow, slot::extra2), kMissingValue);

    // Added: the standard portion.
    auto apple = Find("1234", kAddOrder);
    ASSERT_TRUE(apple);
    EXPECT_EQ(apple->unit, "port");
    EXPECT_EQ(apple->unitWeight, 100.0f);
    EXPECT_EQ(apple->wastePercent, 8.0f);
    EXPECT_FLOAT_EQ(Nutrient(*apple, slot::kJ), 218.5f);
    EXPECT_FLOAT_EQ(Nutrient(*apple, slot::extra2), 2.2f);
    EXPECT_EQ(Nutrient(*apple, slot::protein), kMissingValue);

    // Dropped: gone from the national table, found with the load order in the previous edition,
    // whose older record of the same code it replaced.
    EXPECT_FALSE(Find("2", kAddOrder));
    FoodSource where{};
    auto dropped = Find("2", kLoadOrder, &where);
    ASSERT_TRUE(dropped);
    EXPECT_EQ(where, FoodSource::Nalvex2005);
    EXPECT_EQ(dropped->name, "Utgången mat");
    EXPECT_EQ(dropped->unit, "st");
    EXPECT_EQ(Nutrient(*dropped, slot::kJ), 300.0f);
    // Still 2: the dropped food 2 took the place of the older code-2 record instead of adding a
    // third.
    EXPECT_EQ(m_state->foodTables[FoodSource::Nalvex2005].RecordCount(), 2);
    EXPECT_TRUE(Find("9001", kLoadOrder));

    // Kept as they were: the placeholder (not copied) and the Norwegian and Danish foods.
    auto placeholder = Find("3", kLoadOrder, &where);
    ASSERT_TRUE(placeholder);
    EXPECT_EQ(where, FoodSource::Nalvex100);
    EXPECT_EQ(placeholder->name, "RESERV");
    auto norwegian = Find("488", kAddOrder);
    ASSERT_TRUE(norwegian);
    EXPECT_EQ(norwegian->name, "Brunost/NO");
    EXPECT_EQ(Nutrient(*norwegian, slot::kJ), 1923.0f);
    EXPECT_EQ(norwegian->unit, "skive");
    auto danish = Find("9100", kAddOrder);
    ASSERT_TRUE(danish);
    EXPECT_EQ(danish->name, "Rugbrød/DK");
    // The national table holds 1, 3, 488, 9100 and the new 1234.
    EXPECT_EQ(National().RecordCount(), 5);
}

TEST_F(NationalUpdateTest, EachColumnLandsInItsFieldWhateverTheOrder)
{
    // Imported one after the other into the same table: a later order must not shift any value.
    const std::vector<std::vector<std::size_t>> orders = {
        {0, 1, 2, 3, 4, 5, 6, 7},
        {7, 6, 5, 4, 3, 2, 1, 0},
        {3, 4, 1, 7, 0, 5, 2, 6},
    };
    for (const auto& order : orders) {
        SCOPED_TRACE(::testing::Message() << "order starting with column " << order.front());
        const auto pick = [&](const std::vector<std::string>& row) {
            std::vector<std::string> out;
            for (std::size_t column : order) out.push_back(row[column]);
            return out;
        };
        Rows foods;
        for (const auto& food : kFoods) foods.push_back(pick(food));
        ASSERT_TRUE(Import(Workbook(ExportRows(pick(kHeadings), foods))));

        auto apple = Find("1234", kAddOrder);
        ASSERT_TRUE(apple);
        EXPECT_EQ(apple->name, "Äpple m. skal");
        EXPECT_EQ(National().FieldText("Grupp1"), "Frukt");
        EXPECT_EQ(apple->wastePercent, 8.0f);
        EXPECT_FLOAT_EQ(Nutrient(*apple, slot::kJ), 218.5f);
        EXPECT_FLOAT_EQ(Nutrient(*apple, slot::kcal), 52.0f);
        EXPECT_FLOAT_EQ(Nutrient(*apple, slot::fat), 0.2f);
        EXPECT_FLOAT_EQ(Nutrient(*apple, slot::extra2), 2.2f);
    }
    // Only the last import is reported. By then 1234 was added by the first pass, so 1 and 1234
    // both count as updated: 0 added, 2 updated.
    EXPECT_EQ(m_report.added, 0);
    EXPECT_EQ(m_report.updated, 2);
}

TEST_F(NationalUpdateTest, TextWhereANumberBelongsIsMissingAndCounted)
{
    // The name is 103 characters long, with a two-byte "ö" at position 100.
    const std::string longName = std::string(99, 'a') + "öxyz";
    // "spår" and "<0,1" are the two non-number cells. The empty vitamin K and waste cells count as
    // missing but not as non-numbers.
    ASSERT_TRUE(Import(Workbook(ExportRows(kHeadings, {{longName, "1234", "Frukt", "spår", "52", "<0,1", "", ""}}))));
    EXPECT_EQ(m_report.nonNumberCells, 2);
    const std::vector<std::string> lines = DescribeImport(m_report);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Celler som inte var tal (lästa som uppgift saknas): 2"),
              lines.end());

    auto food = Find("1234", kAddOrder);
    ASSERT_TRUE(food);
    EXPECT_EQ(Nutrient(*food, slot::kJ), kMissingValue);
    EXPECT_EQ(Nutrient(*food, slot::fat), kMissingValue);
    EXPECT_EQ(Nutrient(*food, slot::kcal), 52.0f);
    EXPECT_TRUE(National().FieldIsEmpty(SlotFieldPosition(slot::kJ)));  // empty, not 0
    EXPECT_TRUE(National().FieldIsEmpty(National().FieldPosition("Avfall _%_")));
    // The name is cut by characters to the field's capacity, never inside the "ö".
    EXPECT_EQ(National().FieldText("Livsmedel"), std::string(99, 'a') + "ö");
}

// Every bad input must fail with its own reason plus the word "oförändrad", and must leave both
// tables and the stored edition text as they were.
TEST_F(NationalUpdateTest, FatalInputsChangeNothing)
{
    const std::string before = Snapshot(m_state->database);
    std::vector<std::string> noCode = kHeadings;
    noCode[1] = "Kommentar";
    struct Case {
        const char* label;
        std::function<void(const fs::path&)> write;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"missing code heading", [&](const fs::path& f) { testing::WriteWorkbook(f, ExportRows(noCode, kFoods)); },
         "\"Livsmedelsnummer\" saknas i rubrikraden"},
        {"no heading row",
         [](const fs::path& f) { testing::WriteWorkbook(f, {{"Livsmedelsverkets livsmedelsdatabas"}, {"Ost", "7"}}); },
         "\"Livsmedelsnamn\" hittades inte"},
        {"no foods", [](const fs::path& f) { testing::WriteWorkbook(f, ExportRows(kHeadings, {})); }, "inga livsmedel"},
        {"not a workbook", [](const fs::path& f) { testing::WriteBytes(f, "Livsmedelsnamn;Livsmedelsnummer\n"); },
         "inte en Excel-arbetsbok"},
        {"truncated",
         [](const fs::path& f) {
             testing::WriteWorkbook(f, ExportRows(kHeadings, kFoods));
             const std::string bytes = testing::ReadBytes(f);
             // Keeping the first two thirds of a valid workbook's bytes gives a file that starts
             // like a workbook but cannot be read in full.
             testing::WriteBytes(f, bytes.substr(0, bytes.size() * 2 / 3));
         },
         "skadad eller ofullständig"},
        {"missing file", [](const fs::path&) {}, "finns inte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const fs::path file = m_data.Work() / (std::string(c.label) + ".xlsx");
        c.write(file);
        const Status status = Import(file);
        EXPECT_FALSE(status.ok);
        EXPECT_NE(status.message.find(c.expected), std::string::npos) << status.message;
        EXPECT_NE(status.message.find("oförändrad"), std::string::npos) << status.message;
        EXPECT_EQ(Snapshot(m_state->database), before);
        EXPECT_EQ(NationalEditionInUse(m_state->dataFolder), kStarterEditionText);
    }
}

TEST_F(NationalUpdateTest, AFailureHalfwayRollsBackEverything)
{
    // By the time the new food is stored, food 2 has moved to nalvex2005 and food 1 is updated.
    ASSERT_TRUE(m_state->database.Exec("CREATE TRIGGER refuse BEFORE INSERT ON nalvex100 WHEN NEW.Kod = '1234' "
                                       "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    const std::string before = Snapshot(m_state->database);
    const Status status = Import(Workbook(ExportRows(kHeadings, kFoods)));
    EXPECT_FALSE(status.ok);
    EXPECT_NE(status.message.find("disk full"), std::string::npos) << status.message;
    // The snapshot matches, so the move of food 2 and the update of food 1 were undone with the
    // failed insert. The import therefore runs as one transaction.
    EXPECT_EQ(Snapshot(m_state->database), before);
    EXPECT_EQ(NationalEditionInUse(m_state->dataFolder), kStarterEditionText);
    // The edition file is written only after a successful import.
    EXPECT_FALSE(fs::exists(m_state->dataFolder / kNationalEditionFile));
    // The connection is usable again: nothing is left of the failed transaction.
    ASSERT_TRUE(m_state->database.Exec("DROP TRIGGER refuse"));
    // A fresh import right after the failure succeeds, which a transaction still left open would
    // block.
    EXPECT_TRUE(Import(Workbook(ExportRows(kHeadings, kFoods))));
}

TEST_F(NationalUpdateTest, DryRunReportsTheSameAndChangesNothing)
{
    const fs::path file = Workbook(ExportRows(kHeadings, kFoods));
    const std::string before = Snapshot(m_state->database);
    ASSERT_TRUE(Import(file, true));
    // Copy of the dry run's report, taken before the real import overwrites m_report.
    const NationalImportReport dry = m_report;
    EXPECT_EQ(Snapshot(m_state->database), before);
    EXPECT_EQ(NationalEditionInUse(m_state->dataFolder), kStarterEditionText);
    EXPECT_EQ(DescribeImport(dry).back(), "Provkörning: inget ändrades.");

    ASSERT_TRUE(Import(file));
    EXPECT_NE(Snapshot(m_state->database), before);
    std::vector<std::string> real = DescribeImport(m_report);
    real.push_back("Provkörning: inget ändrades.");
    // The dry run's description must equal the real one plus one closing line, so a dry run counts
    // exactly what the real import would do.
    EXPECT_EQ(DescribeImport(dry), real);
}

TEST_F(NationalUpdateTest, RepeatedCodeKeepsTheFirstRow)
{
    // Two rows with code 1234: the first is stored, the second is skipped and named once in
    // repeatedCodes.
    ASSERT_TRUE(Import(Workbook(ExportRows(kHeadings, {kFoods[1], {"Päron", "1234", "Frukt", "200", "48", "0.1", "", ""}}))));
    EXPECT_EQ(m_report.repeatedCodes, std::vector<std::string>{"1234"});
    EXPECT_EQ(m_report.added, 1);
    auto apple = Find("1234", kAddOrder);
    ASSERT_TRUE(apple);
    EXPECT_EQ(apple->name, "Äpple m. skal");
}

// ---- the real export ----------------------------------------------------------------------------

const fs::path kRealExport =
    fs::path(TestSharedDataDir()) / "national-food-agency" / "LivsmedelsDB_2022-05-24.xlsx";

// Runs against the real export, which must lie in the shared test data folder. Code 1 is in the
// export, 9501 is a Norwegian food and 99999 is a code the export drops.
class RealExportUpdateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test is skipped, not failed, when the shared export is absent.
        if (!fs::exists(kRealExport)) GTEST_SKIP() << "no " << kRealExport;
        m_data.Table("nalvex100", "Kod\tLivsmedel\tPortionsstorlek\tEnhet\t" + Field(slot::kJ) +
                                      "\n"
                                      "1\tTalg gammal\t25\tmsk\t2700\n"
                                      "9501\tBrunost/NO\t10\tskive\t1923\n"
                                      "99999\tUtgången mat\t40\tst\t500\n");
        m_state = m_data.Start();
        ASSERT_TRUE(m_state);
    }
    // Times the import with a steady clock only when the caller asks for the duration.
    Status Import(double* seconds = nullptr)
    {
        const auto start = std::chrono::steady_clock::now();
        Status status = ImportNationalFile(m_state->database, m_state->dataFolder, kRealExport, false, m_report);
        if (seconds) *seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return status;
    }

    FixtureData m_data;
    std::unique_ptr<ProgramState> m_state;
    NationalImportReport m_report;
};

TEST_F(RealExportUpdateTest, ImportsTheEditionAndASecondTimeChangesNothing)
{
    double seconds = 0;
    const Status status = Import(&seconds);
    ASSERT_TRUE(status) << status.message;
    RecordProperty("import_seconds", std::to_string(seconds));
    EXPECT_LT(seconds, 5.0);  // about a quarter of a second expected; catches runaway costs
    // The export holds 2333 foods. Only code 1 existed before, so the rest are added.
    EXPECT_EQ(m_report.added + m_report.updated, 2333);
    EXPECT_EQ(m_report.updated, 1);
    EXPECT_EQ(m_report.droppedToPrevious, 1);
    EXPECT_EQ(m_report.nonNumberCells, 0);
    FoodTables& tables = m_state->foodTables;
    // The 2333 export foods plus the Norwegian 9501, which stays. 99999 has moved to the older
    // edition.
    EXPECT_EQ(tables[FoodSource::Nalvex100].RecordCount(), 2333 + 1);

    ASSERT_EQ(FindFood(tables, "1", kAddOrder), FoodSource::Nalvex100);
    FoodRecord tallow = ReadFoodRecord(tables[FoodSource::Nalvex100]);
    EXPECT_EQ(tallow.name, "Nöt talg");
    EXPECT_EQ(Nutrient(tallow, slot::kJ), 2746.0f);
    EXPECT_EQ(Nutrient(tallow, slot::kcal), 656.0f);
    EXPECT_EQ(Nutrient(tallow, slot::fat), 71.0f);
    EXPECT_EQ(Nutrient(tallow, slot::protein), 7.0f);
    EXPECT_EQ(Nutrient(tallow, slot::extra2), kMissingValue);  // its vitamin K cell is empty
    // The user's old unit and weight survive the update while the nutrients come from the export.
    EXPECT_EQ(tallow.unit, "msk");
    EXPECT_EQ(tallow.unitWeight, 25.0f);

    ASSERT_EQ(FindFood(tables, "9501", kAddOrder), FoodSource::Nalvex100);
    EXPECT_EQ(ReadFoodRecord(tables[FoodSource::Nalvex100]).name, "Brunost/NO");
    EXPECT_EQ(FindFood(tables, "99999", kAddOrder), std::nullopt);
    ASSERT_EQ(FindFood(tables, "99999", kLoadOrder), FoodSource::Nalvex2005);
    FoodRecord dropped = ReadFoodRecord(tables[FoodSource::Nalvex2005]);
    EXPECT_EQ(dropped.name, "Utgången mat");
    EXPECT_EQ(Nutrient(dropped, slot::kJ), 500.0f);

    // The user changes a unit weight; a second import keeps it and changes nothing else.
    const std::string afterFirst = Snapshot(m_state->database);
    Table& national = tables[FoodSource::Nalvex100];
    const int unitWeight = national.FieldPosition("Portionsstorlek");
    const auto setUnitWeight = [&](double grams) {
        ASSERT_TRUE(national.FindKey("1"));
        national.Edit();
        national.SetFieldFloat(unitWeight, grams);
        ASSERT_TRUE(national.Post());
    };
    setUnitWeight(33);
    ASSERT_TRUE(Import());
    EXPECT_EQ(m_report.added, 0);
    // On the second run every export food already exists, so all 2333 count as updated and none is
    // dropped.
    EXPECT_EQ(m_report.updated, 2333);
    EXPECT_EQ(m_report.droppedToPrevious, 0);
    ASSERT_TRUE(national.FindKey("1"));
    // The 33 g set by hand survives the re-import.
    EXPECT_EQ(national.FieldFloat(unitWeight), 33.0);
    setUnitWeight(25);
    // With the weight set back to 25 g, the tables match the first import exactly, so re-importing
    // the same edition rewrote nothing else.
    EXPECT_EQ(Snapshot(m_state->database), afterFirst);
}

}  // namespace
}  // namespace velmora
