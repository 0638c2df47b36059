/*
 * Checks the per100g and figures views in text and JSON form. They run against a two-food table
 * (Müsli, and a beer lacking its fat value) and a two-meal calculation file written in SetUp. A
 * last test checks which bad arguments are usage errors (code 2) and which are failures (code 1).
 */
#include <gtest/gtest.h>

#include "clirun.h"
#include "fixture.h"

namespace velmora {
namespace {

using testing::Cli;
using testing::FixtureData;
using Output = testing::CliRun;

class CliSmallViews : public ::testing::Test {
protected:
    void SetUp() override
    {
        data.Table("nalvex100", "Kod\tLivsmedel\tPortionsstorlek\tEnhet\tEnergi _kJ_ _kJ_\tProtein _g_\tFett _g_"
                                "\tKolhydrater _g_\tAlkohol _g_\n"
                                "1\tMüsli\t100\tport\t1260\t20\t10\t30\t0\n"
                                "2\tÖl\t330\tflaska\t180\t0.5\t\t3\t4\n");
        file = testing::WriteTwoMealCalculation(data.Work() / "week.diet");
        folder = data.DataFolder().string();
        ASSERT_EQ(Cli({"--data-dir", folder, "init"}).code, 0);
    }
    FixtureData data;
    std::string file, folder;
};

TEST_F(CliSmallViews, Per100gShowsThePaneAndTheEnergySplit)
{
    Output run = Cli({"--data-dir", folder, "per100g", "1", "2"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out.rfind("Müsli\n\nenergi kJ 1260\n", 0), 0u) << run.out;
    // The shares fit 17, 37, 17 and 29 kJ per gram of protein, fat, carbohydrate and alcohol,
    // taken over their own sum rather than the table's energy. Müsli gets 340 of 1220 kJ from
    // protein, which is 27.9 %.
    EXPECT_NE(run.out.find("Energifördelning: protein 27.9 %, fett 30.3 %, kolhydrater 41.8 %, alkohol 0.0 %\n"),
              std::string::npos)
        << run.out;
    // The beer has no fat value: "-", and no share of the energy.
    EXPECT_NE(run.out.find("\n\nÖl\n\n"), std::string::npos);
    EXPECT_NE(run.out.find("fett g    -\n"), std::string::npos);
    // For the beer the parts add to 8.5 + 0 + 51 + 116 = 175.5 kJ, so alcohol takes 116 / 175.5 =
    // 66.1 %, and the missing fat counts as zero.
    EXPECT_NE(run.out.find("protein 4.8 %, fett 0.0 %, kolhydrater 29.1 %, alkohol 66.1 %"), std::string::npos);

    Output json = Cli({"--data-dir", folder, "per100g", "2", "--json"});
    ASSERT_EQ(json.code, 0) << json.err;
    EXPECT_EQ(json.out.rfind("{\"foods\":[{\"code\":\"2\",\"name\":\"Öl\",\"lines\":[\"Öl\",\"\",", 0), 0u) << json.out;
    EXPECT_NE(json.out.find("\"pie\":[{\"label\":\"Prot\","), std::string::npos);
    EXPECT_NE(json.out.find("{\"label\":\"Alko\","), std::string::npos);
}

TEST_F(CliSmallViews, FiguresShowTheRowMealAndDay)
{
    Output run = Cli({"--data-dir", folder, "figures", file, "--day", "1", "--meal", "1", "--row", "1"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out.rfind("\tMüsli  100 gram\t", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("\tDAG1\tRDI\t% av RDI\n"), std::string::npos);
    // The columns are the row, its meal and day 1. The 1854 is Müsli's 1260 plus the beer's 594
    // (180 kJ × 3.3), and the JSON call below shows the same day total.
    EXPECT_NE(run.out.find("\nenergi kJ\t1260\t  1260\t  1854\t"), std::string::npos) << run.out;

    Output json = Cli({"--data-dir", folder, "figures", file, "--day", "1", "--meal", "3", "--row", "1", "--json"});
    ASSERT_EQ(json.code, 0) << json.err;
    EXPECT_NE(json.out.find("\"day\":1,\"meal\":3,\"row\":1,\"heading\":[\"\",\"Öl  330 gram\","), std::string::npos)
        << json.out;
    EXPECT_NE(json.out.find("[\"energi kJ\",\"594\",\"   594\",\"  1854\","), std::string::npos) << json.out;
}

TEST_F(CliSmallViews, BadArgumentsAreUsageErrorsAndUnknownFoodsFail)
{
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* message;
    };
    // Day, meal and row must be whole numbers within 1..21, 1..9 and 1..199. An unknown food code
    // is a failure and a missing code a usage error, and none of these cases prints to stdout.
    const std::vector<Case> cases{
        {{"figures", file, "--day", "0", "--meal", "1", "--row", "1"}, 2, "--day tar en dag 1..21"},
        {{"figures", file, "--day", "1", "--meal", "10", "--row", "1"}, 2, "--meal tar en måltid 1..9"},
        {{"figures", file, "--day", "1", "--meal", "1", "--row", "abc"}, 2, "--row tar en rad 1..199"},
        {{"figures", file, "--day", "1.5", "--meal", "1", "--row", "1"}, 2, "--day tar en dag 1..21"},
        {{"per100g", "99"}, 1, "Livsmedel med nr 99 finns ej."},
        {{"per100g"}, 2, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"--data-dir", folder};
        args.insert(args.end(), c.args.begin(), c.args.end());
        Output run = Cli(args);
        EXPECT_EQ(run.code, c.code) << c.args[0] << " " << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty());
    }
}

}  // namespace
}  // namespace velmora
