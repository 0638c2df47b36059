/*
 * Tests the CLI commands that change food tables: food set, food copy-to-own and weights copy. The
 * constructor writes a national table (nalvex100) with two foods, an own table (egna) with one
 * food and a password file, then runs init so that a data folder exists. Run puts --data-dir in
 * front of every command, and Field reads a value back through a fresh session, so every check
 * sees only what reached disk. Within one test the commands run in order against the same folder.
 */
#include <gtest/gtest.h>

#include "clirun.h"
#include "core/nutrients.h"
#include "fixture.h"
#include "foodtables/foodedit.h"
#include "program/session.h"

namespace velmora {
namespace {

using testing::Cli;
using testing::CliRun;
using testing::FixtureData;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class CliTables : public ::testing::Test {
protected:
    CliTables()
    {
        // Banan fills both unit pairs (120 g per st, 150 g per dl) while Äpple fills only the
        // first; weights copy relies on that difference. The protein column uses the program's own
        // field name.
        const std::string header = "Kod\tLivsmedel\tPortionsstorlek\tEnhet\tport1\tenhet1\tenhet2\tport2\t" +
                                   std::string(NutrientFieldName(slot::protein)) + "\n";
        m_data.Table("nalvex100", header +
                                      "1\tBanan\t120\tst\t120\tst\tdl\t150\t1.2\n"
                                      "2\tÄpple\t150\tst\t150\tst\t\t\t0.3\n");
        // The own table's highest code is egna07, so copy-to-own hands out egna08 and then egna09.
        m_data.Table("egna", header + "egna07\tEgen gröt\t250\tport\t\t\t\t\t4\n");
        // Stored in upper case with a CRLF ending, yet unlocking with "hemlis" succeeds, so the
        // comparison ignores case and the line ending.
        m_data.File("losenord.txt", "HEMLIS\r\n");
        m_folder = m_data.DataFolder().string();
        // init must succeed, or every later command stops on the missing data folder.
        EXPECT_EQ(Cli({"--data-dir", m_folder, "init"}).code, 0);
    }
    CliRun Run(std::vector<std::string> args)
    {
        args.insert(args.begin(), {"--data-dir", m_folder});
        return Cli(args);
    }
    // A field as the next session reads it.
    std::string Field(FoodSource source, const std::string& code, const std::string& field)
    {
        // A new ProgramState on each call, so the value comes from disk and not from what the CLI
        // run held.
        ProgramState state;
        EXPECT_TRUE(StartSession(state, m_data.DataFolder()));
        Table& table = state.foodTables[source];
        // "(finns ej)" for an unknown code and "(tom)" for an empty field let one string
        // comparison tell missing, empty and a value apart.
        if (!table.FindKey(code)) return "(finns ej)";
        return table.FieldIsEmpty(table.FieldPosition(field)) ? "(tom)" : table.FieldText(field);
    }

    FixtureData m_data;
    std::string m_folder;
};

TEST_F(CliTables, FoodSetHonoursTheLocks)
{
    const std::string protein = std::string(NutrientFieldName(slot::protein));
    // Own rows need --unlock with the right password and national rows need --yes. A wrong
    // password, a non-number, an unknown code and a code absent from the chosen table fail with 1.
    // The enhet2 field, an unknown --table and a --field without "=" are refused as bad usage with
    // 2.
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string errPart;
    } cases[] = {
        {{"egna07", "--field", protein + "=5"}, 1, "--unlock"},
        {{"egna07", "--field", protein + "=5", "--unlock", "plogbar"}, 1, "Wrong password!"},
        {{"egna07", "--field", protein + "=5", "--unlock", "hemlis"}, 0, ""},
        {{"1", "--field", protein + "=2"}, 1, "--yes"},
        {{"1", "--field", protein + "=2", "--yes"}, 0, ""},
        {{"1", "--field", protein + "=x", "--yes"}, 1, "är inget tal"},
        {{"1", "--field", "enhet2=kopp", "--yes"}, 2, "enhet2"},
        {{"99", "--field", protein + "=2", "--yes"}, 1, "Livsmedel med nr 99 finns ej."},
        {{"1", "--table", "own", "--field", protein + "=2", "--yes"}, 1, "finns ej"},
        {{"1", "--table", "kitchen", "--field", protein + "=2"}, 2, "--table"},
        {{"1", "--field", "protein"}, 2, "NAMN=VÄRDE"},
    };
    // The successful cases leave 5 in egna07 and 2 in food 1. Failing cases that come later, such
    // as "=x", must not change those values, which the two checks after the loop confirm.
    for (const Case& c : cases) {
        std::vector<std::string> args{"food", "set"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        CliRun run = Run(args);
        EXPECT_EQ(run.code, c.code) << ::testing::PrintToString(c.args) << run.err;
        if (!c.errPart.empty()) {
            EXPECT_TRUE(Contains(run.err, c.errPart)) << run.err;
        }
    }
    EXPECT_EQ(Field(FoodSource::Egna, "egna07", protein), "5");
    EXPECT_EQ(Field(FoodSource::Nalvex100, "1", protein), "2");
}

// An empty value after "=" empties the field, and setting Portionsstorlek to 130 also moves port1
// to 130. In JSON the nalvex100 table is called "national".
TEST_F(CliTables, FoodSetEmptiesAndKeepsThePairInStep)
{
    const std::string protein = std::string(NutrientFieldName(slot::protein));
    CliRun run = Run({"food", "set", "1", "--field", protein + "=", "--field", "Portionsstorlek=130", "--yes", "--json"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(Contains(run.out, "\"table\":\"national\"")) << run.out;
    EXPECT_TRUE(Contains(run.out, "\"Portionsstorlek\":\"130\"")) << run.out;
    EXPECT_EQ(Field(FoodSource::Nalvex100, "1", protein), "(tom)");
    EXPECT_EQ(Field(FoodSource::Nalvex100, "1", "port1"), "130");
}

// The stored copy carries the source code as a suffix, "Banan (slv1)", while the text output names
// it plainly. An unknown code exits 1.
TEST_F(CliTables, CopyToOwnUsesTheNextFreeCode)
{
    CliRun run = Run({"food", "copy-to-own", "1"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, "Banan  kopierat till slutet av egnatabellen\negna08\n");
    run = Run({"food", "copy-to-own", "2", "--json"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, "{\"code\":\"2\",\"ownCode\":\"egna09\",\"name\":\"Äpple (slv2)\"}\n");
    EXPECT_EQ(Field(FoodSource::Egna, "egna08", "Livsmedel"), "Banan (slv1)");

    run = Run({"food", "copy-to-own", "99"});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err, "Livsmedel med nr 99 finns ej.\n");
}

TEST_F(CliTables, WeightsCopyWritesTheSourceWeightsIntoTheTarget)
{
    // Copies food 1's weights onto food 2: Portionsstorlek 120, port1 120 and enhet2 dl come
    // across, and the name stays Äpple. An unknown target exits 1, and a missing target or
    // subcommand exits 2.
    CliRun run = Run({"weights", "copy", "1", "2"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, "2   Äpple  sparad\n");
    EXPECT_EQ(Field(FoodSource::Nalvex100, "2", "Portionsstorlek"), "120");
    EXPECT_EQ(Field(FoodSource::Nalvex100, "2", "port1"), "120");
    EXPECT_EQ(Field(FoodSource::Nalvex100, "2", "enhet2"), "dl");
    EXPECT_EQ(Field(FoodSource::Nalvex100, "2", "Livsmedel"), "Äpple");

    run = Run({"weights", "copy", "1", "99"});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err, "Hittar inte livsmedlet 99\n");
    EXPECT_EQ(Run({"weights", "copy", "1"}).code, 2);
    EXPECT_EQ(Run({"weights"}).code, 2);
}

}  // namespace
}  // namespace velmora
