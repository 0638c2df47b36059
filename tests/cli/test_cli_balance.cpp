/*
 * Runs the command-line balance command on a three-food breakfast and checks the grams it
 * proposes, how it reports targets it cannot reach, the ketogenic-ratio mode, writing to a new
 * file and its refusals of bad options. SetUp builds a fresh data folder with a small nutrient
 * table and a calculation file, initialises the folder and keeps the file's bytes. Each test can
 * then show that balancing never alters its input. Balance puts the data folder, the command and
 * the calculation path in front of each test's own options.
 */
#include <gtest/gtest.h>

#include "clirun.h"
#include "fixture.h"

namespace velmora {
namespace {

using testing::Cli;
using testing::FixtureData;
using Output = testing::CliRun;

// Breakfast of cheese, bread and oil at 10 g each; at 40, 120 and 8 g it has 20.8 g protein,
// 24.8 g fat and 54 g carbohydrate.
class CliBalance : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The values are per 100 g, so 40 g cheese gives 10 g protein and 12 g fat, 120 g bread
        // gives 10.8 g protein, 4.8 g fat and 54 g carbohydrate, and 8 g oil gives 8 g fat, which
        // makes the totals in the class comment.
        data.Table("nalvex100",
                   "Kod\tLivsmedel\tPortionsstorlek\tEnhet\tEnergi _kcal_ _kcal_\tProtein _g_\tFett _g_\t"
                   "Kolhydrater _g_\tAskorbinsyra _mg_\n"
                   "1\tOst\t10\tg\t370\t25\t30\t0\t\n"
                   "2\tBröd\t10\tg\t252\t9\t4\t45\t\n"
                   "3\tOlja\t10\tg\t900\t0\t100\t0\t\n");
        // A calculation starts with its header lines and nine reserve lines, then each food is a
        // code line followed by an amount line, all ending in CRLF.
        std::string text = "199\r\n2026-12-01\r\nfrukost\r\n";
        for (int i = 0; i < 9; ++i)
            text += "reserv\r\n";
        text += "1\r\n10.0/10@g\r\n2\r\n10.0/10@g\r\n3\r\n10.0/10@g\r\n";
        file = data.Work() / "meal.diet";
        testing::WriteFile(file, text);
        // The input's bytes are kept to compare after each run.
        original = testing::ReadFile(file);
        folder = data.DataFolder().string();
        // An ASSERT in SetUp stops the test at once if the data folder could not be initialised.
        ASSERT_EQ(Cli({"--data-dir", folder, "init"}).code, 0);
    }
    Output Balance(std::vector<std::string> args)
    {
        // Prepending lets each test pass only its own flags.
        args.insert(args.begin(), {"--data-dir", folder, "balance", file.string()});
        return Cli(args);
    }
    FixtureData data;
    std::filesystem::path file;
    std::string original, folder;
};

TEST_F(CliBalance, JsonGivesTheProposedGramsAndTheTargets)
{
    // The usage text is SLOT=VÄRDE[:VIKT], so ":2" gives the fat target a weight of 2, and the
    // error messages below show that slot 21 is carbohydrate.
    Output run = Balance({"--day", "1", "--meal", "1", "--target", "19=20.8", "--target", "20=24.8:2",
                          "--target", "21=54", "--json"});
    ASSERT_EQ(run.code, 0) << run.err;
    // rfind from position 0 can only match at the start, so this checks that the output begins
    // with the three rows and the first target in this order.
    EXPECT_EQ(
        run.out.rfind("{\"rows\":[{\"row\":1,\"code\":\"1\",\"grams\":10,\"newGrams\":40,\"locked\":false},"
                      "{\"row\":2,\"code\":\"2\",\"grams\":10,\"newGrams\":120,\"locked\":false},"
                      "{\"row\":3,\"code\":\"3\",\"grams\":10,\"newGrams\":8,\"locked\":false}],"
                      "\"targets\":[{\"slot\":19,\"target\":20.8,\"achieved\":20.8,",
                      0),
        0u)
        << run.out;
    EXPECT_NE(run.out.find("\"exact\":true}"), std::string::npos) << run.out;
    // Without --out the calculation is only read.
    EXPECT_EQ(testing::ReadFile(file), original);
}

TEST_F(CliBalance, UnreachableTargetsAreNoError)
{
    // With the bread locked at 10 g the meal has 4.5 g carbohydrate at most.
    Output run = Balance({"--target", "21=54", "--target", "19=20.8", "--lock", "2", "--json"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("{\"row\":2,\"code\":\"2\",\"grams\":10,\"newGrams\":10,\"locked\":true}"),
              std::string::npos)
        << run.out;
    // The deviation is the per cent gap: (4.5 − 54) / 54 × 100 = −91.667.
    EXPECT_NE(run.out.find("{\"slot\":21,\"target\":54,\"achieved\":4.5,\"deviation\":-91.667}"),
              std::string::npos)
        << run.out;
    // The targets are missed, yet the exit code stays 0.
    EXPECT_NE(run.out.find("\"exact\":false}"), std::string::npos);

    Output text = Balance({"--target", "21=54", "--lock", "2"});
    ASSERT_EQ(text.code, 0);
    // The text row gives the row, code, name, old and new grams, and "låst" for a locked food.
    EXPECT_NE(text.out.find("2\t2\tBröd\t10.0\t10.0\tlåst\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("Alla mål kan inte nås"), std::string::npos) << text.out;
}

TEST_F(CliBalance, KetogenicRatioWithEnergy)
{
    // 4:1 at 90 kcal is 9 g fat and 2.25 g of protein and carbohydrate.
    Output run = Balance({"--ketogenic-ratio", "4", "--kcal", "90", "--json"});
    ASSERT_EQ(run.code, 0) << run.err;
    // At 9 and 4 kcal per gram, 9 g fat is 81 kcal and 2.25 g of protein plus carbohydrate is 9
    // kcal, 90 kcal in all.
    EXPECT_NE(run.out.find("{\"slot\":20,\"target\":9,\"achieved\":9,"), std::string::npos) << run.out;
    // Protein and carbohydrate share one target, reported under slot 19 with slot 21 as its
    // addedSlot.
    EXPECT_NE(run.out.find("{\"slot\":19,\"addedSlot\":21,\"target\":2.25,\"achieved\":2.25,"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("{\"slot\":16,\"target\":90,\"achieved\":90,"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"exact\":true}"), std::string::npos);
}

TEST_F(CliBalance, OutWritesANewCalculationAndNeverTheInput)
{
    const std::filesystem::path out = data.Work() / "balanced.diet";
    Output run =
        Balance({"--target", "19=20.8", "--target", "20=24.8", "--target", "21=54", "--out", out.string()});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(testing::ReadFile(file), original);
    const std::string written = testing::ReadFile(out);
    // The written file keeps the input's amount format with the balanced grams.
    for (const char* line : {"1\r\n40.0/10@g", "2\r\n120.0/10@g", "3\r\n8.0/10@g"}) {
        EXPECT_NE(written.find(line), std::string::npos) << line << "\n" << written;
    }
    // The new file reads back with the balanced grams.
    Output again = Cli({"--data-dir", folder, "balance", out.string(), "--target", "21=54", "--json"});
    EXPECT_NE(again.out.find("\"grams\":120,\"newGrams\":120"), std::string::npos) << again.out;

    // An output named meal.txt beside meal.diet is refused with code 2, and the input keeps its
    // bytes.
    Output same = Balance({"--target", "21=54", "--out", (data.Work() / "meal.txt").string()});
    EXPECT_EQ(same.code, 2);
    EXPECT_EQ(testing::ReadFile(file), original);
}

TEST_F(CliBalance, BadInputIsRefused)
{
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* message;
    };
    // Code 2 marks malformed or out-of-range options, and code 1 marks targets, bounds or rows the
    // meal cannot meet; each case's message must appear on stderr.
    const Case cases[] = {
        {{"--target", "21"}, 2, "--target tar SLOT=VÄRDE[:VIKT]"},
        {{"--target", "14=5"}, 2, "--target tar SLOT=VÄRDE[:VIKT]"},
        {{}, 2, "ange minst ett --target"},
        {{"--ketogenic-ratio", "4"}, 2, "--ketogenic-ratio och --kcal anges tillsammans"},
        {{"--target", "21=5", "--meal", "10"}, 2, "--meal tar en måltid 1..9"},
        {{"--target", "21=-5"}, 1, "Målet för kolh g ska vara större än 0."},
        {{"--target", "28=30"}, 1, "Inget av livsmedlen som får ändras har något värde för C-vit mg."},
        {{"--target", "21=5", "--min", "1=50", "--max", "1=20"}, 1, "Rad 1: minsta mängden 50.0 g är större"},
        {{"--target", "21=5", "--lock", "4"}, 1, "Rad 4 finns inte i måltiden."},
        {{"--target", "21=5", "--lock", "1", "--lock", "2", "--lock", "3"}, 1, "Måltiden har inga livsmedel"},
        {{"--target", "21=5", "--meal", "2"}, 1, "Måltiden har inga livsmedel"},
    };
    for (const Case& c : cases) {
        Output run = Balance(c.args);
        EXPECT_EQ(run.code, c.code) << c.message << "\n" << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    // None of the refused runs changed the calculation.
    EXPECT_EQ(testing::ReadFile(file), original);
}

} // namespace
} // namespace velmora
