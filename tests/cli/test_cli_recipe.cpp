/*
 * Tests the recipe command: listing and showing the general and own registers, saving a
 * calculation's meal as a recipe, loading a recipe into a calculation, deleting, writing the
 * register list file, and turning a meal into an own food. The fixture's constructor writes a food
 * table, an own-food table with one RESERV row, a general register of two recipes and a two-meal
 * calculation, then initialises the data folder. Run puts the data folder and the recipe command
 * before each test's options. Within a test, later steps depend on earlier ones, such as a save
 * before a replace, a show or a delete.
 */
#include <gtest/gtest.h>

#include "clirun.h"
#include "fixture.h"

namespace velmora {
namespace {

using testing::Cli;
using testing::CliRun;
using testing::FixtureData;

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Foods 1 and 2 of the two-meal calculation, and a general register of two recipes.
class CliRecipe : public ::testing::Test {
protected:
    // The setup runs in the constructor, and init is checked with EXPECT_EQ, so a failed init is
    // recorded but the test still runs.
    CliRecipe()
    {
        m_data.Table(
            "nalvex100",
            "Kod\tLivsmedel\tPortionsstorlek\tEnhet\tEnergi _kJ_ _kJ_\tEnergi _kcal_ _kcal_\tProtein _g_\n"
            "1\tGröt\t100\tport\t300\t70\t2\n"
            "2\tMjölk\t103\tdl\t200\t50\t\n");
        // The only row, code 7 named RESERV, is the free slot that to-food fills. Once it is used,
        // a second to-food finds none.
        m_data.Table("egna", "Kod\tLivsmedel\n7\tRESERV\n");
        // Each kodgram item gives a food code, grams, a portion size and a unit. The list closes
        // with a code-0 item, which show does not list as an ingredient. GrundPort is the portion
        // count, and it is empty in the second recipe.
        m_data.Table("recept2",
                     "Rubrik\tGrupp1\tGrupp2\tkodgram\tBeskrivning\tGrundPort\n"
                     "Gröt med mjölk\tFrukost\tGröt\t1!400/100@port;2!206/103@dl;0!0/0@port;\tKoka.\t2\n"
                     "Bara mjölk\tDryck\t\t2!103/103@dl;0!0/0@port;\t\t\n");
        m_folder = m_data.DataFolder().string();
        EXPECT_EQ(Cli({"--data-dir", m_folder, "init"}).code, 0);
        m_diet = testing::WriteTwoMealCalculation(m_data.Work() / "two.diet");
    }
    CliRun Run(std::vector<std::string> args)
    {
        args.insert(args.begin(), {"--data-dir", m_folder, "recipe"});
        return Cli(args);
    }

    FixtureData m_data;
    std::string m_folder;
    std::string m_diet;
};

TEST_F(CliRecipe, ListsAndShowsTheRegisters)
{
    CliRun list = Run({"list", "--json"});
    ASSERT_EQ(list.code, 0) << list.err;
    // Recipes are listed by title, and an empty portion count shows as 0.
    EXPECT_EQ(list.out,
              "{\"recipes\":[{\"register\":\"general\",\"title\":\"Bara "
              "mjölk\",\"group1\":\"Dryck\",\"group2\":\"\","
              "\"portions\":0},{\"register\":\"general\",\"title\":\"Gröt med mjölk\",\"group1\":\"Frukost\","
              "\"group2\":\"Gröt\",\"portions\":2}]}\n");
    EXPECT_EQ(Run({"list", "--register", "own", "--json"}).out, "{\"recipes\":[]}\n");
    // The text form writes the register as allm and adds the portion count only when it is set.
    EXPECT_EQ(Run({"list"}).out,
              "allm  Bara mjölk  [Dryck, ]\nallm  Gröt med mjölk  [Frukost, Gröt]  2 port.\n");

    CliRun show = Run({"show", "Gröt med mjölk", "--json"});
    ASSERT_EQ(show.code, 0) << show.err;
    EXPECT_TRUE(Contains(
        show.out,
        "\"ingredients\":[{\"code\":\"1\",\"name\":\"Gröt\",\"grams\":400,\"unit\":\"port\","
        "\"found\":true},{\"code\":\"2\",\"name\":\"Mjölk\",\"grams\":206,\"unit\":\"dl\",\"found\":true}]"))
        << show.out;
    // Per portion: (4 * 300 + 2.06 * 200) / 2 kJ; protein only from the porridge; fat nowhere.
    EXPECT_TRUE(Contains(show.out, "\"perPortion\":[806,")) << show.out;
    // The whole recipe is twice the per-portion 806 kJ. Its protein is 400 g of porridge × 2 g per
    // 100 g = 8 g, which is 4 g per portion.
    EXPECT_TRUE(Contains(show.out, "\"whole\":[1612,")) << show.out;
    EXPECT_TRUE(Contains(show.out, ",4,-1,")) << show.out;

    CliRun missing = Run({"show", "Välling"});
    EXPECT_EQ(missing.code, 1);
    // An unknown title exits with code 1 and prints only this message on stderr.
    EXPECT_EQ(missing.err, "Hittar inte receptet\n");
}

TEST_F(CliRecipe, SavesLoadsAndDeletesThroughCalculations)
{
    // Meal 3 of day 1 is saved into the own register.
    CliRun save = Run({"save", m_diet, "--day", "1", "--meal", "3", "--title", "Flaska", "--portions", "1"});
    ASSERT_EQ(save.code, 0) << save.err;
    EXPECT_EQ(save.out, "Flaska upplagt i egna receptregistret\n");

    // Saving a title that already exists fails with code 1 unless --replace is given.
    CliRun again = Run({"save", m_diet, "--day", "1", "--meal", "3", "--title", "Flaska"});
    EXPECT_EQ(again.code, 1);
    EXPECT_EQ(again.err, "Receptet Flaska finns redan; ange --replace för att ersätta det.\n");
    EXPECT_EQ(Run({"save", m_diet, "--day", "1", "--meal", "3", "--title", "Flaska", "--replace"}).code, 0);
    // A portion count with a decimal comma is a run-time error with code 1, not a usage error.
    CliRun bad = Run({"save", m_diet, "--day", "1", "--meal", "3", "--title", "Halv", "--portions", "1,5"});
    EXPECT_EQ(bad.code, 1);
    EXPECT_EQ(bad.err, "Antalet portioner måste vara ett heltal.\n");

    const std::string out = (m_data.Work() / "out.diet").string();
    // --per-portion loads one of the recipe's two portions, so the totals for day 2 contain the
    // 806 kJ that show gave per portion.
    CliRun load = Run({"load", "Gröt med mjölk", m_diet, out, "--day", "2", "--meal", "1", "--per-portion"});
    ASSERT_EQ(load.code, 0) << load.err;
    CliRun totals = Cli({"--data-dir", m_folder, "totals", out, "--day", "2", "--json"});
    ASSERT_EQ(totals.code, 0) << totals.err;
    EXPECT_TRUE(Contains(totals.out, "806")) << totals.out;

    // Flaska is only in the own register, so deleting it from the general one fails.
    CliRun gone = Run({"delete", "Flaska", "--register", "general"});
    EXPECT_EQ(gone.code, 1);
    EXPECT_EQ(gone.err, "Cannot find Flaska\n");
    EXPECT_EQ(Run({"delete", "Flaska", "--register", "own"}).code, 0);
    // After the delete the own register is empty again.
    EXPECT_EQ(Run({"list", "--register", "own", "--json"}).out, "{\"recipes\":[]}\n");
}

// A replaced recipe keeps the group words, working method and extra lines no option gives.
TEST_F(CliRecipe, SaveTakesTheHeaderFromOptionsAndAReplaceKeepsTheRest)
{
    const auto method = m_data.Work() / "metod.txt";
    testing::WriteFile(method,
                       "V\xE4rm mj\xF6lken.\r\nR\xF6r.\r\n"); // Windows-1252 as a Windows editor writes it
    // The method file's CR LF lines come back in JSON as UTF-8 text joined by \n.
    CliRun save =
        Run({"save",          m_diet,          "--day",   "1",        "--meal",  "3",          "--title",
             "Flaska",        "--portions",    "2",       "--group1", "Dryck",   "--group2",   "Barn",
             "--method-file", method.string(), "--extra", "Ljummen",  "--extra", "Till natten"});
    ASSERT_EQ(save.code, 0) << save.err;
    const std::string expected =
        "\"group1\":\"Dryck\",\"group2\":\"Barn\",\"portions\":2,\"method\":\"Värm mjölken.\\nRör.\"";
    EXPECT_TRUE(Contains(Run({"show", "Flaska", "--json"}).out, expected));

    // The replace gives only a new meal and a new group2, so group1, the portion count and the
    // method come from the stored recipe.
    CliRun replace = Run(
        {"save", m_diet, "--day", "1", "--meal", "1", "--title", "Flaska", "--replace", "--group2", "Alla"});
    ASSERT_EQ(replace.code, 0) << replace.err;
    CliRun shown = Run({"show", "Flaska", "--json"});
    EXPECT_TRUE(
        Contains(shown.out, "\"group1\":\"Dryck\",\"group2\":\"Alla\",\"portions\":2,\"method\":\"Värm "))
        << shown.out;
    EXPECT_TRUE(Contains(shown.out, "\"code\":\"1\"")) << shown.out; // the new meal's ingredients
    // The extra lines are still there: the register list shows them in no field, the printout the first.
    const std::string printed = (m_data.Work() / "flaska.txt").string();
    ASSERT_EQ(Run({"print", "Flaska", "--format", "txt", "--out", printed}).code, 0);
    EXPECT_TRUE(Contains(testing::ReadFile(printed), "Ljummen"));

    // A method file that does not exist makes the save fail with code 1.
    EXPECT_EQ(Run({"save", m_diet, "--day", "1", "--meal", "1", "--title", "X", "--method-file",
                   (m_data.Work() / "saknas.txt").string()})
                  .code,
              1);
}

TEST_F(CliRecipe, ListWritesTheRegisterListFile)
{
    // Both recipes come from the same meal. Flaska gets group1 Ö and Välling gets A, so group
    // order reverses title order.
    for (const char* title : {"Välling", "Flaska"}) {
        ASSERT_EQ(Run({"save", m_diet, "--day", "1", "--meal", "3", "--title", title, "--group1",
                       title == std::string("Flaska") ? "Ö" : "A"})
                      .code,
                  0);
    }
    const auto file = m_data.Work() / "lista.txt";
    CliRun list = Run({"list", "--file", file.string(), "--order", "group1"});
    ASSERT_EQ(list.code, 0) << list.err;
    const std::string bytes = testing::ReadFile(file);
    // Only the own register, in group order, Windows-1252 with CR LF.
    EXPECT_EQ(bytes.substr(bytes.find("\r\n\r\n") + 4),
              "V\xE4lling" + std::string(43, ' ') + "   A            " + std::string(10, ' ') + "\r\n" +
                  "Flaska" + std::string(44, ' ') + "   \xD6            " + std::string(10, ' ') + "\r\n");
    ASSERT_EQ(Run({"list", "--file", file.string()}).code, 0);
    // Without --order the file is sorted by title, so Flaska comes first.
    EXPECT_LT(testing::ReadFile(file).find("Flaska"), testing::ReadFile(file).find("V\xE4lling"));
    // Without --file the listing is as it was.
    EXPECT_EQ(Run({"list", "--register", "own"}).out, "egna  Flaska  [Ö, ]\negna  Välling  [A, ]\n");
}

// The register named recept holds 900 recipes, and showing the last one, Recept 1900, must
// succeed.
TEST(CliRecipeRegister, FindsEveryRecipeOfALargeRegister)
{
    FixtureData data;
    std::string recipes = "Rubrik\tGrupp1\tGrupp2\tkodgram\tBeskrivning\tGrundPort\n";
    for (int i = 1; i <= 900; ++i)
        recipes += "Recept " + std::to_string(1000 + i) + "\t\t\t0!0/0@port;\t\t\n";
    data.Table("recept", recipes);
    const std::string folder = data.DataFolder().string();
    ASSERT_EQ(Cli({"--data-dir", folder, "init"}).code, 0);
    CliRun show = Cli({"--data-dir", folder, "recipe", "show", "Recept 1900"});
    EXPECT_EQ(show.code, 0) << show.err;
}

TEST_F(CliRecipe, TurnsAMealIntoAnOwnFood)
{
    CliRun food =
        Run({"to-food", m_diet, "--day", "1", "--meal", "1", "--name", "Gröt hemma", "--weight", "50"});
    ASSERT_EQ(food.code, 0) << food.err;
    // The new food takes the RESERV row's code 7, which is printed on stdout.
    EXPECT_EQ(food.out, "7\n");
    CliRun find = Cli({"--data-dir", m_folder, "find", "7"});
    EXPECT_TRUE(Contains(find.out, "Gröt hemma")) << find.out;
    CliRun full = Run({"to-food", m_diet, "--day", "1", "--meal", "1", "--name", "Igen", "--weight", "50"});
    EXPECT_EQ(full.code, 1);
    // With code 7 taken, there is no free RESERV row left.
    EXPECT_TRUE(Contains(full.err, "ingen ledig RESERV-post")) << full.err;
    // A weight of 0 is refused with code 1.
    EXPECT_EQ(Run({"to-food", m_diet, "--day", "1", "--meal", "1", "--name", "X", "--weight", "0"}).code, 1);
}

TEST_F(CliRecipe, RefusesBadUsage)
{
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"delete", "Flaska"}, "recipe delete: --register saknas"},
        {{"list", "--register", "mine"}, "--register tar own eller general"},
        {{"show"}, "recipe show: TITEL saknas"},
        {{"save", "a.diet", "--day", "1", "--meal", "1"}, "recipe save: --title saknas"},
        {{"load", "T", "a.diet", "--day", "1", "--meal", "1"}, "recipe load: UT saknas"},
        {{"to-food", "a.diet", "--day", "22", "--meal", "1", "--name", "N", "--weight", "1"},
         "--day tar en dag 1..21"},
        {{"to-food", "a.diet", "--day", "1", "--meal", "1", "--name", "N"},
         "recipe to-food: --weight saknas"},
        {{"list", "--file", "x.txt", "--order", "pris"}, "--order tar title, group1 eller group2"},
        {{"list", "--file", "x.txt", "--register", "general"},
         "recipe list: --file skriver egna receptregistret"},
        {{"save", "a.diet", "--day", "1", "--meal", "1", "--title", "T", "--extra", "a", "--extra", "b",
          "--extra", "c"},
         "recipe save: --extra ges högst två gånger"},
    };
    for (const auto& [args, message] : cases) {
        CliRun run = Run(args);
        EXPECT_EQ(run.code, 2) << message;
        // Each message must open stderr and be followed by a newline.
        EXPECT_EQ(run.err.rfind(message + "\n", 0), 0u) << run.err;
    }
}

} // namespace
} // namespace velmora
