/*
 * Exercises the diabetes commands carb-count, glucose and day-view against one calculation file
 * and a small food table that SetUp writes into the work folder. Each test runs the program
 * through the fixture's Run and compares the exit code and the exact text or JSON on stdout.
 * carb-count gives carbohydrate and insulin dose per meal and for the whole day. glucose lists the
 * readings it keeps, and day-view gives each meal's share of a nutrient, optionally with doses and
 * glucose. The last test checks that bad options end with code 2 and a calculation that is not
 * there with code 1.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "clirun.h"
#include "fixture.h"

namespace velmora {
namespace {

using testing::Cli;
using testing::CliRun;

// Day 1: muesli at 7.30, soup at 12.00, cake without a time and without a carbohydrate value; the
// glucose log with one reading too soon after the one before; ratios and hourly factors.
class CliDiabetes : public testing::CliFolderTest {
protected:
    void SetUp() override
    {
        // The nutrient columns are per 100 g: 100 g of muesli gives 60 g of carbohydrate, and 150
        // g of soup gives 150 × 20 / 100 = 30 g. The cake's empty last field is its missing
        // carbohydrate value.
        data.Table("nalvex100", "Kod\tLivsmedel\tPortionsstorlek\tEnhet\tEnergi _kcal_ _kcal_\tKolhydrater _g_\n"
                                "1\tMüsli\t100\tport\t400\t60\n"
                                "2\tSoppa\t150\tport\t100\t20\n"
                                "3\tKaka\t50\tst\t500\t\n");
        // The calculation is written with CR LF line ends, and the binary stream below keeps them
        // byte for byte.
        std::string text = "199\r\n2026-12-01\r\nflera maltider\r\n";
        for (int i = 0; i < 9; ++i) text += "reserv\r\n";
        text += "1\r\n100.0/100@port&7.30\r\n*0/0\r\n2\r\n150.0/150@port&12.00\r\n*0/1\r\n3\r\n50.0/50@st\r\n*0/2\r\n";
        // The 7:35 reading, five minutes after 7:30, is the one glucose drops. Times appear both
        // with a colon and with a dot.
        text += "*glukos/0/7:30/5.6/\r\n*glukos/0/7:35/9.9/\r\n*glukos/0/10.00/6.0/\r\n*insulin/0/7.15/6/\r\n";
        text += "*kolhydratkvotmaltid/1/10/\r\n*kolhydratkvotmaltid/2/12/\r\n*kolhydratkvotmaltid/10/10/\r\n";
        // The hourly factors are 10 for hours 1 to 12 and 15 for hours 13 to 24. Day-view's doses
        // follow these factors rather than the meal ratios.
        for (int n = 1; n <= 24; ++n) text += "*kolhkvot/" + std::to_string(n) + (n <= 12 ? "/10/\r\n" : "/15/\r\n");
        file = (data.Work() / "diabetes.diet").string();
        std::ofstream(file, std::ios::binary) << text;
        // ASSERT_NO_FATAL_FAILURE ends SetUp, and so the test, when initialising the folder fails.
        ASSERT_NO_FATAL_FAILURE(InitFolder());
    }

    std::string file;
};

TEST_F(CliDiabetes, CarbCountGivesEachMealsDoseAndTheDay)
{
    // Breakfast's 60 g at ratio 10 gives 6.0, lunch's 30 g at ratio 12 gives 2.5, and the day's 90
    // g at 10 gives 9.0. The cake lands in Middag with no dose and counts once as missing
    // carbohydrate, in its meal row and again in the day's row.
    CliRun run = Run({"carb-count", file, "--day", "1"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out,
              "Måltid\tKolh. g\tKolhydratkvot\tInsulindos\tSaknar kolh.\n"
              "Frukost\t60\t10\t6.0\t0\n"
              "Lunch\t30\t12\t2.5\t0\n"
              "Middag\t\t\t\t1\n"
              "Mellanmål 1\t\t\t\t0\nMellanmål 2\t\t\t\t0\nMellanmål 3\t\t\t\t0\n"
              "Mellanmål 4\t\t\t\t0\nMellanmål 5\t\t\t\t0\nMellanmål 6\t\t\t\t0\n"
              "Hela dagen\t90\t10\t9.0\t1\n");

    CliRun json = Run({"carb-count", file, "--day", "1", "--json"});
    ASSERT_EQ(json.code, 0) << json.err;
    // rfind at position 0 checks that the JSON starts with this prefix. dose is a number and
    // doseText its formatted text.
    EXPECT_EQ(json.out.rfind("{\"file\":\"" + file + "\",\"day\":1,\"meals\":[{\"meal\":1,\"name\":\"Frukost\","
                             "\"carbohydrate\":60,\"carbohydrateText\":\"60\",\"ratio\":\"10\",\"dose\":6,"
                             "\"doseText\":\"6.0\",\"barLabel\":\"Frukost 6.0\",\"missingCarbohydrate\":0},",
                             0),
              0u)
        << json.out;
    // A meal without carbohydrate gets a null dose, empty texts and a bar label that keeps the
    // space after the name.
    EXPECT_NE(json.out.find("{\"meal\":3,\"name\":\"Middag\",\"carbohydrate\":0,\"carbohydrateText\":\"\","
                            "\"ratio\":\"\",\"dose\":null,\"doseText\":\"\",\"barLabel\":\"Middag \","
                            "\"missingCarbohydrate\":1}"),
              std::string::npos)
        << json.out;
    EXPECT_NE(json.out.find("\"wholeDay\":{\"name\":\"Hela dagen\",\"carbohydrate\":90,\"carbohydrateText\":\"90\","
                            "\"ratio\":\"10\",\"dose\":9,\"doseText\":\"9.0\",\"barLabel\":\"Dagen 9.0\","
                            "\"missingCarbohydrate\":1},\"chartShown\":true}"),
              std::string::npos)
        << json.out;

    // Day 2 is empty: no carbohydrate, so no dose however the ratios read.
    CliRun empty = Run({"carb-count", file, "--day", "2"});
    ASSERT_EQ(empty.code, 0) << empty.err;
    // The ratio 10 still shows, but the carbohydrate and dose cells stay empty.
    EXPECT_NE(empty.out.find("\nHela dagen\t\t10\t\t0\n"), std::string::npos) << empty.out;
}

TEST_F(CliDiabetes, GlucoseListsTheAcceptedReadings)
{
    CliRun run = Run({"glucose", file, "--day", "1"});
    ASSERT_EQ(run.code, 0) << run.err;
    // The 7:35 reading is left out. Each time keeps the separator it was written with, and the
    // second column gives it in hours, so 7:30 becomes 7.50.
    EXPECT_EQ(run.out, "7:30\t7.50\t5.6\n10.00\t10.00\t6.0\n");
    CliRun json = Run({"glucose", file, "--day", "1", "--json"});
    ASSERT_EQ(json.code, 0) << json.err;
    // Entries 1 and 3 show that a dropped reading keeps its place in the numbering.
    EXPECT_EQ(json.out, "{\"file\":\"" + file + "\",\"day\":1,\"readings\":["
                        "{\"entry\":1,\"time\":\"7:30\",\"hours\":7.5,\"value\":5.6,\"label\":\"5.6\"},"
                        "{\"entry\":3,\"time\":\"10.00\",\"hours\":10,\"value\":6,\"label\":\"6.0\"}]}\n");
    // Day 21 is still a valid day with no readings, so the output is empty and there is no error.
    EXPECT_EQ(Run({"glucose", file, "--day", "21"}).out, "");
}

TEST_F(CliDiabetes, DayViewGivesTheSharesAndWithInsulinTheDoses)
{
    CliRun run = Run({"day-view", file, "--day", "1", "--nutrient", "16"});
    ASSERT_EQ(run.code, 0) << run.err;
    // Energy is 400 + 150 + 250 = 800 kcal, so the shares are 50%, 18.75% rounded to 19%, and
    // 31.25% rounded to 31%. The cake has no time and is placed at 24:00.
    EXPECT_EQ(run.out, "dag1: Fördelning av energi kcal\n7:30\t400 kc = 50%\n12:00\t150 kc = 19%\n24:00\t250 kc = 31%\n");

    CliRun insulin = Run({"day-view", file, "--day", "1", "--nutrient", "21", "--insulin"});
    ASSERT_EQ(insulin.code, 0) << insulin.err;
    // The 60 g and 30 g give 67% and 33%, and the cake with no value is left out. Each dose sits
    // 15 minutes before its meal. Lunch's 2.0 IE is 30 g over the hourly factor 15, not
    // carb-count's 2.5 from ratio 12.
    EXPECT_EQ(insulin.out, "dag1: Fördelning av kolh g\n7:30\t60.0 g = 67%\n12:00\t30.0 g = 33%\n"
                           "Förslag insulindos\n7:15\t6.0 IE\n11:45\t2.0 IE\n"
                           "Blodsocker\n7:30\t5.6 mmol\n10:00\t6.0 mmol\n");

    CliRun json = Run({"day-view", file, "--day", "1", "--nutrient", "16", "--insulin", "--json"});
    ASSERT_EQ(json.code, 0) << json.err;
    // timeSlot counts quarter hours, so 7.5 hours × 4 = 30.
    EXPECT_NE(json.out.find("\"slot\":16,\"title\":\"dag1: Fördelning av energi kcal\",\"food\":[{\"timeSlot\":30,"
                            "\"hours\":7.5,\"share\":50,\"mark\":\"400 kc = 50%\"},"),
              std::string::npos)
        << json.out;
    // Bar heights are dose × insulinScale: 6.0 × 4 = 24 and 2.0 × 4 = 8. A dose keeps its meal's
    // timeSlot (30 and 48), while its hours value moves a quarter hour earlier.
    EXPECT_NE(json.out.find("\"insulinScale\":4,\"insulin\":[{\"timeSlot\":30,\"hours\":7.25,\"height\":24,"
                            "\"mark\":\"6.0 IE\"},{\"timeSlot\":48,\"hours\":11.75,\"height\":8,\"mark\":\"2.0 IE\"}],"
                            "\"glucose\":[{\"hours\":7.5,\"value\":5.6,\"mark\":\"5.6 mmol\"},"),
              std::string::npos)
        << json.out;
}

TEST_F(CliDiabetes, BadArgumentsAreUsageErrorsAndAMissingFileFails)
{
    struct Case {
        std::vector<std::string> args;
        int code;
    };
    // Code 2 marks usage errors: a missing --day, a day outside 1..21 or not a whole number,
    // day-view without --nutrient, or a nutrient it refuses. A calculation that is not there fails
    // with code 1 instead.
    const Case cases[] = {
        {{"carb-count", file}, 2},
        {{"carb-count", file, "--day", "0"}, 2},
        {{"glucose", file, "--day", "22"}, 2},
        {{"glucose", file, "--day", "1.5"}, 2},
        {{"day-view", file, "--day", "1"}, 2},
        {{"day-view", file, "--day", "1", "--nutrient", "18"}, 2},
        {{"day-view", file, "--day", "1", "--nutrient", "87"}, 2},
        {{"day-view", file, "--day", "1", "--nutrient", "kcal"}, 2},
        {{"carb-count", (data.Work() / "missing.diet").string(), "--day", "1"}, 1},
        {{"day-view", (data.Work() / "missing.diet").string(), "--day", "1", "--nutrient", "16"}, 1},
    };
    // PrintToString puts the arguments of a failing case into the message.
    for (const Case& c : cases) EXPECT_EQ(Run(c.args).code, c.code) << ::testing::PrintToString(c.args);
}

}  // namespace
}  // namespace velmora
