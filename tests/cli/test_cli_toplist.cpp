/*
 * Tests the top-list command, which ranks one source's foods by one nutrient and prints value,
 * unit and name on each line. The constructor writes a vitamin C column (slot 28, labelled "C-vit
 * mg") into a four-food national table and a one-food own table, then runs init. Run prefixes
 * --data-dir and top-list to each call. The "/No" names show how --languages filters, and RESERV
 * appears in no expected output even though it holds the largest value.
 */
#include <gtest/gtest.h>

#include "clirun.h"
#include "core/nutrients.h"
#include "fixture.h"

namespace velmora {
namespace {

using testing::Cli;
using testing::CliRun;
using testing::FixtureData;

class CliTopList : public ::testing::Test {
protected:
    CliTopList()
    {
        const std::string header = "Kod\tLivsmedel\tPortionsstorlek\t" + std::string(NutrientFieldName(slot::vitaminC)) + "\n";
        m_data.Table("nalvex100", header +
                                      "1\tApelsin\t120\t2.5\n"
                                      "2\tKiwi\t75\t80\n"
                                      "3\tMelk/No\t100\t1\n"
                                      "4\tRESERV\t100\t99\n");
        m_data.Table("egna", header + "E1\tEgen saft/No\t200\t30\n");
        m_folder = m_data.DataFolder().string();
        EXPECT_EQ(Cli({"--data-dir", m_folder, "init"}).code, 0);
    }
    CliRun Run(std::vector<std::string> args)
    {
        args.insert(args.begin(), {"--data-dir", m_folder, "top-list"});
        return Cli(args);
    }

    FixtureData m_data;
    std::string m_folder;
};

TEST_F(CliTopList, PrintsTheLinesInOrder)
{
    struct Case {
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {{"--source", "national", "--nutrient", "28"}, "     80.00 mg Kiwi\n      2.50 mg Apelsin\n"},
        {{"--source", "national", "--nutrient", "28", "--languages", "no,sv"},
         "     80.00 mg Kiwi\n      2.50 mg Apelsin\n      1.00 mg Melk/No\n"},
        {{"--source", "national", "--nutrient", "28", "--languages", "no"}, "      1.00 mg Melk/No\n"},
        {{"--source", "national-portion", "--nutrient", "28", "--lines", "1"}, "     60.00 mg Kiwi (75 g)\n"},
        {{"--source", "national", "--nutrient", "28", "--lines", "0"}, ""},
        {{"--source", "own", "--nutrient", "28"}, "     30.00 mg Egen saft/No\n"},
        {{"--source", "products", "--nutrient", "28"}, ""},
    };
    for (const Case& c : cases) {
        CliRun run = Run(c.args);
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(run.out, c.out) << ::testing::PrintToString(c.args);
    }
}

TEST_F(CliTopList, JsonGivesEachFood)
{
    // Apelsin per portion is 2.5 × 120 / 100 = 3 mg, so it ranks below Kiwi's 60.
    CliRun run = Run({"--source", "national-portion", "--nutrient", "28", "--json"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out,
              "{\"source\":\"national-portion\",\"heading\":\"Livsmedelsverket per portion\",\"slot\":28,"
              "\"label\":\"C-vit mg\",\"unit\":\"mg\",\"perPortion\":true,\"total\":2,\"lines\":["
              "{\"text\":\"     60.00 mg Kiwi (75 g)\",\"name\":\"Kiwi\",\"value\":60,\"portion\":75},"
              "{\"text\":\"      3.00 mg Apelsin (120 g)\",\"name\":\"Apelsin\",\"value\":3,\"portion\":120}]}\n");
}

TEST_F(CliTopList, RefusesBadUsage)
{
    // Each of these is bad usage and exits 2: a missing --source or --nutrient, an unknown source,
    // nutrients 17, 87 and "abc", a language list containing "fi" or left empty, and a negative or
    // non-numeric --lines.
    const std::vector<std::vector<std::string>> cases = {
        {"--source", "national"},
        {"--nutrient", "28"},
        {"--source", "elsewhere", "--nutrient", "28"},
        {"--source", "national", "--nutrient", "17"},
        {"--source", "national", "--nutrient", "87"},
        {"--source", "national", "--nutrient", "abc"},
        {"--source", "national", "--nutrient", "28", "--languages", "sv,fi"},
        {"--source", "national", "--nutrient", "28", "--languages", ""},
        {"--source", "national", "--nutrient", "28", "--lines", "-5"},
        {"--source", "national", "--nutrient", "28", "--lines", "abc"},
    };
    for (const auto& args : cases) EXPECT_EQ(Run(args).code, 2) << ::testing::PrintToString(args);
}

}  // namespace
}  // namespace velmora
