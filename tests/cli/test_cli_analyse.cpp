/*
 * Drives the analyse and energy-split commands on a folder holding two foods, muesli (code 1) and
 * beer (code 2), plus the two-meal calculation from WriteTwoMealCalculation. The fixture builds
 * the table header from NutrientFieldName, writes the calculation into the work folder and then
 * runs init. The tests compare the start of each view's text output, pick figures out of the JSON
 * output, and check the language option and the energy split. Bad arguments must give code 2.
 */
#include <gtest/gtest.h>

#include "clirun.h"
#include "core/nutrients.h"
#include "fixture.h"
#include "language/languageblocks.h"
#include "language/languagetexts.h"

namespace velmora {
namespace {

using testing::Cli;
using testing::CliRun;

class CliAnalyse : public testing::CliFolderTest {
protected:
    void SetUp() override
    {
        std::string header = "Kod\tLivsmedel\tPortionsstorlek\tEnhet\tGrupp1";
        // Each column is named by NutrientFieldName, so the values in the rows below go into the
        // slots in this order: kJ, protein, fat, carbohydrate, alcohol, sodium, saturated, fa18_3,
        // fa18_2.
        for (int s : {slot::kJ, slot::protein, slot::fat, slot::carbohydrate, slot::alcohol, slot::sodium,
                      slot::saturated, slot::fa18_3, slot::fa18_2}) {
            header += "\t" + std::string(NutrientFieldName(s));
        }
        // The beer has no fat and no sodium value, and no food group.
        data.Table("nalvex100", header + "\n"
                                         "1\tMüsli\t100\tport\tSpannmål\t1260\t20\t10\t30\t0\t400\t2\t0.5\t2\n"
                                         "2\tÖl\t330\tflaska\t\t180\t0.5\t\t3\t4\t\t0\t0\t0\n");
        // The calculation has 100 g of muesli at breakfast and 330 g of beer at dinner, both on
        // day 1.
        file = testing::WriteTwoMealCalculation(data.Work() / "week.diet");
        ASSERT_NO_FATAL_FAILURE(InitFolder());
    }
    std::string file;
};

// --language sets the language of what a command prints, before or after the command; without it
// the data folder's country letter decides (Swedish here). Other values are a usage error.
TEST_F(CliAnalyse, LanguageOfThePrintedTexts)
{
    const std::string swedish = Run({"analyse", file, "salt"}).out;
    EXPECT_EQ(Run({"--language", "sv", "analyse", file, "salt"}).out, swedish);
    for (int language : {kLanguageEnglish, kLanguageDanish, kLanguageNorwegian}) {
        const std::string code(LanguageTableCode(language));
        if (LanguageBlock(language).empty()) continue;  // its table is not written yet
        LanguageTexts texts;
        // The output must begin with that language's salt advice, taken from its text table.
        SwitchLanguageTexts(texts, language);
        // --language is accepted both before the command and after its arguments.
        for (const std::vector<std::string>& args : {std::vector<std::string>{"--language", code, "analyse", file, "salt"},
                                                      std::vector<std::string>{"analyse", file, "salt", "--language", code}}) {
            const CliRun run = Run(args);
            EXPECT_EQ(run.code, 0) << run.err;
            EXPECT_EQ(run.out.find(texts.saltAdvice), 0u) << code << ": " << run.out;
        }
    }
    // Codes are checked exactly as written, so an unknown code, upper case and an empty value are
    // all refused.
    for (const char* bad : {"se", "EN", ""}) {
        const CliRun run = Run({"--language", bad, "analyse", file, "salt"});
        EXPECT_EQ(run.code, 2) << bad;
        EXPECT_NE(run.err.find("språk"), std::string::npos) << run.err;
    }
}

TEST_F(CliAnalyse, EachViewAsText)
{
    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    // Worked numbers: gram-total lists the beer's 330 g before the muesli's 100 g. With nutrient
    // 19 (prot g), the muesli gives 20 × 100/100 = 20.0 g and the beer 0.5 × 330/100 = 1.65 g,
    // shown as 1.6g. Day 2 holds no food, so only the heading prints. The beer's empty group shows
    // as okänt. Salt counts only the muesli's 400 mg of sodium and reports the beer as lacking a
    // value. Meal 3 is the dinner that holds the beer.
    const Case cases[] = {
        {{"gram-total"}, "Livsmedelsvikt\nÖl   330g\nMüsli   100g\n"},
        {{"gram-total", "--nutrient", "19"}, "prot g\nMüsli (100.0g)   20.0g\nÖl (330.0g)    1.6g\n"},
        {{"gram-total", "--nutrient", "19", "--day", "2"}, "prot g\n"},
        {{"food-groups"}, "okänt 330 g\nSpannmål 100 g\n"},
        {{"salt"},
         "Kvinnor bör minska intaget av salt till 6 gram per dag, män till 7 gram.\n"
         "Saltmängden denna dag är: 1.0 gram.    1 livsmedel saknar uppgift om saltinnehåll.\n"},
        // Muesli alone; cooked into 50 g every value doubles.
        {{"per100g", "--meal", "1", "--corrected", "50"},
         "Måltidens vikt i gram: 100\nKorrigerad vikt: 50\nenergi kJ\t  2520\n"},
        {{"fat", "--scope", "meal", "--meal", "1"},
         "Mättat     2.0g\t6.1 energi%\n"},
        {{"per-kg", "--weight", "20", "--meal", "3"}, "\tÖl\tMiddag\t"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"analyse", file};
        args.insert(args.end(), c.args.begin(), c.args.end());
        CliRun run = Run(args);
        ASSERT_EQ(run.code, 0) << run.err << ::testing::PrintToString(c.args);
        // Only the start of each output is compared, so later lines do not decide the case.
        EXPECT_EQ(run.out.substr(0, c.out.size()), c.out) << ::testing::PrintToString(c.args) << '\n' << run.out;
    }
}

TEST_F(CliAnalyse, JsonCarriesTheFigures)
{
    CliRun fat = Run({"analyse", file, "fat", "--scope", "meal", "--meal", "1", "--json"});
    ASSERT_EQ(fat.code, 0) << fat.err;
    // rfind from position 0 returns 0 only when the output starts with the expected prefix.
    EXPECT_EQ(fat.out.rfind("{\"file\":\"" + file + "\",\"view\":\"fat\",\"day\":1,\"meal\":1,\"scope\":\"meal\","
                            "\"bars\":[{\"label\":\"Mättat     2.0g\",",
                            0),
              0u)
        << fat.out;
    // The ratio 4 matches the muesli's fa18_2 over its fa18_3, 2 / 0.5.
    EXPECT_NE(fat.out.find("\"ratio\":4,\"ratioLabel\":\"     4.0\"}"), std::string::npos) << fat.out;

    CliRun groups = Run({"analyse", file, "food-groups", "--scope", "all", "--json"});
    ASSERT_EQ(groups.code, 0) << groups.err;
    // The beer, which has no group, is listed as okänt, and here the larger group comes first.
    EXPECT_NE(groups.out.find("\"bars\":[{\"label\":\"okänt 330 g\",\"group\":\"okänt\",\"value\":330},"
                              "{\"label\":\"Spannmål 100 g\",\"group\":\"Spannmål\",\"value\":100}]"),
              std::string::npos)
        << groups.out;

    CliRun perKg = Run({"analyse", file, "per-kg", "--weight", "20", "--json"});
    ASSERT_EQ(perKg.code, 0) << perKg.err;
    // 20 g protein in the muesli row for 20 kg; the day adds the beer's 1.65 g.
    EXPECT_NE(perKg.out.find("\"bodyWeight\":20,\"heading\":[\"\",\"Müsli\",\"Frukost\","), std::string::npos)
        << perKg.out;
    // Protein per kg: 20 g / 20 kg = 1.0, and 21.65 g / 20 kg = 1.08, shown as 1.1.
    EXPECT_NE(perKg.out.find("[\"prot g\",\"1.0\",\"   1.0\",\"   1.1\","), std::string::npos) << perKg.out;

    CliRun salt = Run({"analyse", file, "salt", "--scope", "all", "--json"});
    ASSERT_EQ(salt.code, 0) << salt.err;
    // Across the whole calculation the salt is 1 gram, and one food lacks a value.
    EXPECT_NE(salt.out.find("\"grams\":1,\"bar\":1,\"missing\":1,\"lines\":["), std::string::npos) << salt.out;
}

TEST_F(CliAnalyse, EnergySplitOfOneFood)
{
    // The beer has no fat value, so fat shows 0 % and the energy splits among protein,
    // carbohydrate and alcohol.
    CliRun beer = Run({"energy-split", "2"});
    ASSERT_EQ(beer.code, 0) << beer.err;
    EXPECT_EQ(beer.out, "Öl\nProt\t5 %\nFett\t0 %\nKolh\t29 %\nAlko\t66 %\n");

    // With --no-alcohol, the JSON records countAlcohol as false and no Alko slice appears.
    CliRun sober = Run({"energy-split", "2", "--no-alcohol", "--json"});
    ASSERT_EQ(sober.code, 0) << sober.err;
    EXPECT_EQ(sober.out.rfind("{\"code\":\"2\",\"name\":\"Öl\",\"countAlcohol\":false,\"energyShares\":{", 0), 0u)
        << sober.out;
    EXPECT_NE(sober.out.find("\"pie\":[{\"label\":\"Prot\","), std::string::npos);
    EXPECT_EQ(sober.out.find("Alko"), std::string::npos);

    // An unknown food fails with code 1 and puts the message on standard error.
    CliRun missing = Run({"energy-split", "99"});
    EXPECT_EQ(missing.code, 1);
    EXPECT_EQ(missing.err, "Livsmedel med nr 99 finns ej.\n");
}

TEST_F(CliAnalyse, RefusesBadUsage)
{
    // Each case is a usage error: an unknown view or scope, salt with meal scope, nutrient 17 or
    // 87 or a name, a body weight of zero or not a number, a correction that is not a number, and
    // day 22, meal 0 or row 200.
    const std::vector<std::vector<std::string>> cases = {
        {"elsewhere"},
        {"salt", "--scope", "week"},
        {"salt", "--scope", "meal"},
        {"gram-total", "--nutrient", "17"},
        {"gram-total", "--nutrient", "87"},
        {"gram-total", "--nutrient", "protein"},
        {"per-kg", "--weight", "0"},
        {"per-kg", "--weight", "x"},
        {"per100g", "--corrected", "lite"},
        {"salt", "--day", "22"},
        {"salt", "--meal", "0"},
        {"per-kg", "--row", "200"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"analyse", file};
        args.insert(args.end(), c.begin(), c.end());
        CliRun run = Run(args);
        EXPECT_EQ(run.code, 2) << ::testing::PrintToString(c) << run.err;
        EXPECT_FALSE(run.err.empty());
    }
    // A calculation file that does not exist is a failure (code 1), not a usage error.
    CliRun missingFile = Run({"analyse", (data.Work() / "none.diet").string(), "salt"});
    EXPECT_EQ(missingFile.code, 1);
}

}  // namespace
}  // namespace velmora
