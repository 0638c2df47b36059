/*
 * Runs the ketogenic command against a norm table of three groups and checks the computed day and
 * per-meal energy, fat, protein and carbohydrate, the chosen norm group, its note and the usage
 * errors. SetUp writes the table and initialises the data folder. Run puts the data folder and the
 * command name in front of each test's options.
 */
#include <gtest/gtest.h>

#include "clirun.h"
#include "fixture.h"

namespace velmora {
namespace {

using testing::Cli;
using testing::FixtureData;
using Output = testing::CliRun;

class CliKetogenic : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Groups 1 and 12 are the norm groups the tests expect for a 14-year-old boy and girl. The
        // JSON test searches for the girls' vitamin C value of 60.
        data.Table("normer", "Nr\tNorm\tEnergi _kJ_ _kJ_\tEnergi _kcal_ _kcal_\tProtein _g_\tFett _g_\tKolhydrater _g_\t"
                             "Askorbinsyra _mg_\n"
                             "1\tPojkar\t9000\t2150\t70\t80\t280\t50\n"
                             "12\tFlickor\t9500\t2250\t75\t85\t300\t60\n"
                             "18\tStartnorm\t8430\t2000\t100\t90\t200\t75\n");
        folder = data.DataFolder().string();
        ASSERT_EQ(Cli({"--data-dir", folder, "init"}).code, 0);
    }
    Output Run(std::vector<std::string> args)
    {
        // The global option and the subcommand go first, so each test passes only the ketogenic
        // options.
        args.insert(args.begin(), {"--data-dir", folder, "ketogenic"});
        return Cli(args);
    }
    FixtureData data;
    std::string folder;
};

TEST_F(CliKetogenic, JsonOfTheWorkedExample)
{
    // 20 kg × 75 kcal/kg gives 1500 kcal. With 30 g of protein and the 4:1 ratio, fat is 4 × (30 +
    // 7.5) = 150 g, and 150 × 9 + 37.5 × 4 = 1500 kcal. The default four meals each get a quarter,
    // and the norm's first value is 1500 kcal in kJ, 6276.
    Output run = Run({"--sex", "kvinna", "--age", "14", "--weight", "20", "--kcal-per-kg", "75", "--json"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out.rfind("{\"kcal\":1500,\"protein\":30,\"fat\":150,\"carbohydrate\":7.5,"
                            "\"perMeal\":{\"kcal\":375,\"protein\":7.5,\"fat\":37.5,\"carbohydrate\":1.875},"
                            "\"normGroup\":12,\"norm\":[6276,1500,0,0,30,150,7.5,",
                            0),
              0u)
        << run.out;
    // Vitamin C of the girls' group, as "Verkställ" would install it.
    EXPECT_NE(run.out.find(",60,"), std::string::npos);

    // The protein is written with a decimal comma, which the command accepts. Two meals split 1500
    // kcal into 750 per meal.
    Output boy = Run({"--sex", "man", "--age", "14", "--weight", "20", "--kcal-per-kg", "75", "--ratio", "3",
                      "--protein-per-kg", "2,5", "--meals", "2", "--json"});
    ASSERT_EQ(boy.code, 0) << boy.err;
    EXPECT_NE(boy.out.find("\"normGroup\":1,"), std::string::npos) << boy.out;
    EXPECT_NE(boy.out.find("\"perMeal\":{\"kcal\":750,"), std::string::npos) << boy.out;
}

TEST_F(CliKetogenic, TextShowsDayAndMealWithANegativeCarbohydrate)
{
    // At 2.5 g/kg protein is 50 g, and fat = 4 × (protein + carbohydrate) gives 40 × (50 +
    // carbohydrate) = 1500. So carbohydrate is −12.5 g and fat 150 g, and the negative value is
    // printed as computed.
    Output run = Run({"--sex", "man", "--age", "6", "--weight", "20", "--kcal-per-kg", "75", "--protein-per-kg", "2.5"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, "Ketogen norm: 4 måltider/dag, Man  6 år, 1500.00 kcal/dag\n"
                       "              Per dag  Per måltid\n"
                       "Kalorier      1500.00      375.00\n"
                       "Fett g         150.00       37.50\n"
                       "Prot g          50.00       12.50\n"
                       "Kolh. g        -12.50       -3.13\n"
                       "Normgrupp 25\n");
}

TEST_F(CliKetogenic, TheYoungestAreToldTheyGetTheNormOfChildrenTwoToFive)
{
    // 10 kg × 80 kcal/kg gives 800 kcal, and six meals give 133.33 kcal per meal.
    Output text =
        Run({"--sex", "kvinna", "--age", "1", "--weight", "10", "--kcal-per-kg", "80", "--meals", "6"});
    ASSERT_EQ(text.code, 0) << text.err;
    EXPECT_NE(text.out.find("Ketogen norm: 6 måltider/dag, Kvinna  1 år, 800.00 kcal/dag\n"),
              std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("Kalorier       800.00      133.33\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("Normgrupp 24\nFör barn under 2 år används normen för barn 2-5 år.\n"),
              std::string::npos)
        << text.out;

    // Age 0 also gets group 24 with the note, while age 2 below gets an empty note.
    Output json = Run({"--sex", "man", "--age", "0", "--weight", "6", "--kcal-per-kg", "90", "--json"});
    ASSERT_EQ(json.code, 0) << json.err;
    EXPECT_NE(json.out.find("\"normGroup\":24,"), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"normNote\":\"För barn under 2 år används normen för barn 2-5 år.\"}"),
              std::string::npos)
        << json.out;
    Output older = Run({"--sex", "man", "--age", "2", "--weight", "12", "--kcal-per-kg", "80", "--json"});
    EXPECT_NE(older.out.find("\"normNote\":\"\"}"), std::string::npos) << older.out;
}

TEST_F(CliKetogenic, WrongInputsAreBadUsage)
{
    // Each message is text the command prints on stderr. The age takes no decimal comma, although
    // protein per kg does.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--sex", "flicka", "--age", "8"}, "--sex tar kvinna eller man"},
        {{"--sex", "man", "--age", "8", "--ratio=-0.4444444"},
         "Skriv ratio som ett tal över 0 och högst 10, t.ex. 4 för 4:1."},
        {{"--sex", "man", "--age", "8", "--meals", "10"},
         "Skriv antal måltider per dag som ett heltal från 1 till 9."},
        {{"--sex", "man", "--age", "8,5"}, "Skriv ålder som ett heltal."},
    };
    for (const auto& [extra, message] : cases) {
        std::vector<std::string> args{"--weight", "20", "--kcal-per-kg", "75"};
        args.insert(args.end(), extra.begin(), extra.end());
        Output run = Run(args);
        EXPECT_EQ(run.code, 2) << message;
        EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
        // A usage error prints nothing on stdout.
        EXPECT_TRUE(run.out.empty());
    }
    // Leaving out both --weight and --kcal-per-kg is a usage error as well.
    EXPECT_EQ(Run({"--sex", "man", "--age", "8"}).code, 2);  // weight and energy are required
}

}  // namespace
}  // namespace velmora
