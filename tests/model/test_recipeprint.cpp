/*
 * Tests the recipe print: the household-measure text, the portion scale and weight texts, the
 * lines built from a RecipePrintInput, and the Report laid out from those lines. Amounts are
 * scaled from the base portions to the portions asked for before they are converted, so each
 * expected string can be traced from its input by hand. The last two cases run through a full
 * session. One prints a shipped recipe and compares it with a stored text file; the other asks for
 * portions from the editor and prints the current meal.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "base/text.h"
#include "fixture.h"
#include "platform/clock.h"
#include "program/recalculate.h"
#include "program/recipeprint_ops.h"
#include "program/session.h"
#include "scriptedprompts.h"
#include "reports/recipeprint.h"

namespace velmora {
namespace {

using testing::TempDir;

TEST(RecipePrint, HouseholdAmountsConvertToLargerMeasures)
{
    // Each case gives an amount in a household unit, whether Danish names are wanted, and the
    // expected text, which is "" where the unit has no larger measure.
    struct Case {
        float units;
        const char* unit;
        bool danish;
        const char* expected;
    } cases[] = {
        {4, "tsk", false, " 1.33 msk"},   // above 2.9 teaspoons
        {2.9f, "tsk", false, " 2.90 tsk"}, // not above
        {4, "tsk", true, " 1.33 spsk"},
        {12, "tsk", false, " 0.60 dl"},    // teaspoons over tablespoons to decilitres
        {6, "dl", false, " 6.00 dl"},
        {12, "dl", false, " 1.20 l"},
        {4, "msk", false, " 0.60 dl"},
        {123.5f, "st", false, "123.50 st"}, // never cut to the field
        {2, "port", false, ""},
        {2, "", false, ""},
    };
    // Teaspoons become tablespoons at three to one (4 → 1.33). Tablespoons become decilitres at
    // 0.15 dl each (4 msk → 0.60, and 12 tsk → 4 msk → 0.60). Ten decilitres make a litre (12 dl →
    // 1.20 l).
    for (const Case& c : cases)
        EXPECT_EQ(HouseholdAmountText(c.units, c.unit, c.danish), c.expected) << c.units << " " << c.unit;
}

TEST(RecipePrint, ScaleAndWeights)
{
    // The scale is the portions asked for over the base portions, here 8 over 4.
    EXPECT_FLOAT_EQ(RecipePrintScale("4", "8"), 2);
    EXPECT_FLOAT_EQ(RecipePrintScale("4", ""), 1);      // no answer: the base portions
    EXPECT_FLOAT_EQ(RecipePrintScale("", "3"), 3);      // no base portions count as 1
    EXPECT_FLOAT_EQ(RecipePrintScale("4", "abc"), 1);
    EXPECT_EQ(RecipeWeightText(600), "600 g");
    // Below a kilogram the weight is rounded to whole grams; from 1000 g on it is shown in
    // kilograms with two decimals.
    EXPECT_EQ(RecipeWeightText(998.4f), "998 g");
    EXPECT_EQ(RecipeWeightText(1200), "1.20 kg");
}

RecipePrintInput SmallRecipe()
{
    // A base of 4 portions is printed for 8, so every amount is doubled, while the nutrient
    // figures hold the whole base recipe.
    RecipePrintInput input;
    input.title = "Test";
    input.basePortionsText = "4";
    input.portionsText = "8";
    input.weightPerPortionText = "200";
    // When printed, the milk row's name keeps only what comes before its "/".
    input.rows = {{"Salt", 2, "tsk", 10},
                  {"Mjölk/Dk mælk", 3, "dl", 300},
                  {"Potatis", 2, "port", 600},
                  {"Vatten", 1, "dl", 0}};
    input.method = {"Koka.", "Servera."};
    input.extraInfo = "Glutenfri";
    input.kJ = 4000, input.kcal = 960, input.protein = 40, input.fat = 30, input.carbohydrate = 130;
    input.proteinShare = 17, input.fatShare = 28, input.carbohydrateShare = 55;
    return input;
}

TEST(RecipePrint, LinesScaleTheRowsAndCloseWithTotals)
{
    // Salt's 2 tsk, doubled to 4 tsk, become 1.33 msk, and 10 g become 20 g; milk goes from 3 dl
    // to 6 dl and 600 g; potatoes in portions get no measure, and 1200 g show as 1.20 kg. The
    // total weight is 20 + 600 + 1200 + 0 = 1820 g. The per-portion figures are the inputs over
    // the 4 base portions: 4000/4 = 1000 kJ, 30/4 = 7.5 rounded to 8 g of fat, and 130/4 = 32.5
    // rounded to 33 g of carbohydrate.
    const std::vector<RecipePrintLine> expected = {
        {"Salt", " 1.33 msk", "20 g "},
        {"Mjölk", " 6.00 dl", "600 g "},
        {"Potatis", "", "1.20 kg "},
        {"Vatten", "", ""},  // nothing weighed: no amounts at all
        {},
        {"Vikt", "", "1.82 kg"},
        {"Vikt/port:   200 g", "", ""},
        {},
        {},
        {"Arbetsgång", "", ""},
        {"Koka.", "", ""},
        {"Servera.", "", ""},
        {},
        {"Näring/port:   kJ 1000  kcal 240  Prot 10g  Fett 8g  Kolh 33g", "", ""},
        {"Energifördelning:          Prot 17%     Fett 28%     Kolh 55%", "", ""},
        {},
        {"Glutenfri", "", ""},
    };
    EXPECT_EQ(RecipePrintLines(SmallRecipe()), expected);
}

TEST(RecipePrint, ReportSetsTheAmountsInColumns)
{
    RecipePrintInput input = SmallRecipe();
    input.ownerName = "Kliniken";
    input.date = "2026-12-12";
    const Report report = RecipeReport(input);
    ASSERT_EQ(report.pages.size(), 1u);
    EXPECT_EQ(report.pages[0].title, "Test");
    EXPECT_EQ(report.titleLabel, "Kliniken");
    EXPECT_EQ(report.date, "2026-12-12");
    // Every weight ends in the same column, whatever its unit and the letters of the name before it.
    std::size_t end = 0;
    // Columns are measured in characters, so a name holding "ö" lines up with one that does not.
    // The per-portion weight line is skipped because it is not a column entry.
    for (const ReportLine& line : report.lines) {
        if (line.del1.rfind("Vikt/port", 0) == 0) continue;
        const auto at = line.del1.find(" g");
        const auto kg = line.del1.find(" kg");
        if (at == std::string::npos && kg == std::string::npos) continue;
        const std::size_t column =
            CharacterCount(line.del1.substr(0, kg != std::string::npos ? kg + 3 : at + 2));
        if (end == 0) end = column;
        EXPECT_EQ(column, end) << line.del1;
    }
    // At least one weight must have been found, or the loop checked nothing.
    EXPECT_NE(end, 0u);
}

// A long paragraph of the working method is broken at blanks to stay on the page; nothing is lost.
TEST(RecipePrint, LongTextLinesAreWrappedWithinThePage)
{
    RecipePrintInput input = SmallRecipe();
    std::string paragraph;
    // Forty short sentences make one paragraph far wider than a line, and the 120-letter word
    // cannot fit on any line without being cut.
    for (int i = 0; i < 40; ++i) paragraph += "Vispa smeten väl. ";
    paragraph += std::string(120, 'x');
    input.method = {paragraph};
    const std::vector<std::string> text = ReportText(RecipeReport(input));
    std::string joined;
    // 95 characters is the width that every printed line must keep.
    for (const std::string& line : text) EXPECT_LE(CharacterCount(line), 95u) << line;
    auto line = std::find(text.begin(), text.end(), "Arbetsgång");
    ASSERT_NE(line, text.end());
    for (++line; line != text.end() && !line->empty(); ++line) joined += *line;
    std::string expected = paragraph;
    // Blanks are dropped before comparing, because wrapping may turn them into line breaks. Every
    // other character must come through in order.
    std::erase(expected, ' ');
    std::erase(joined, ' ');
    EXPECT_EQ(joined, expected);
}

// A shipped recipe printed for twice its portions, against its expected text.
// VELMORA_UPDATE_GOLDEN=1 rewrites the file (read the difference before committing it).
TEST(RecipePrint, ShippedRecipeMatchesTheGoldenFile)
{
    // The test runs without VELMORA_SHIPPED_DATA set, whatever the caller's environment holds.
    unsetenv("VELMORA_SHIPPED_DATA");
    TempDir dir;
    ProgramState state;
    ASSERT_TRUE(StartSession(state, dir / "data").ok);
    state.OwnerName = "Dietistmottagningen";
    auto contents = ReadRecipeContents(state, {RecipeRegister::General, "Pannkakor"});
    ASSERT_TRUE(contents);
    // Fixing today's date keeps the report's date, and so the stored text, the same on every run.
    ScopedToday today("2026-12-12");
    const std::vector<std::string> text = ReportText(RecipeReport(RecipePrintInputFromRecipe(state, *contents, "8")));

    const auto path = testing::SourceDir() / "tests" / "golden" / "recipes" / "pannkakor.txt";
    // With the variable set, the file is rewritten from this run before it is read, so the
    // comparison below passes.
    if (std::getenv("VELMORA_UPDATE_GOLDEN")) {
        std::ofstream out(path);
        for (const std::string& line : text) out << line << '\n';
    }
    std::vector<std::string> expected;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) expected.push_back(line);
    EXPECT_EQ(text, expected);
}

// The editor prints the current meal: the portions question offers the last answer, and cancelling
// prints nothing.
TEST(RecipePrint, EditorAsksForPortionsAndPrintsTheMeal)
{
    unsetenv("VELMORA_SHIPPED_DATA");
    TempDir dir;
    ProgramState state;
    ASSERT_TRUE(StartSession(state, dir / "data").ok);
    // A 206 g milk row, which is 2 dl at 103 g each.
    MealRow& row = state.calculation.Row(0, 0, 3);
    row.code = "10059";
    row.name = "Mjölk";
    row.unit = "dl";
    row.unitWeight = 103;
    row.grams = 206;
    row.nutrients[SlotIndex(slot::kJ)] = 270;
    state.CurrentDay = 0;
    state.CurrentMeal = 0;
    Recalculate(state);
    state.recipes.CurrentRecipe.title = "Mjölkglas";
    state.recipes.CurrentRecipe.portions = "2";

    testing::ScriptedPrompts prompts;
    // The first question is cancelled, which prints nothing; the second is answered with 4
    // portions.
    prompts.inputAnswers = {std::nullopt, std::string("4")};
    EXPECT_FALSE(AskRecipeReport(state, prompts));
    auto report = AskRecipeReport(state, prompts);
    ASSERT_TRUE(report);
    // The question shows the recipe's 2 base portions.
    EXPECT_EQ(prompts.inputs.front(), "Hur många portioner ska du göra?|Grundreceptet är på 2 portioner.");
    // The answer is kept and offered the next time the question is asked.
    EXPECT_EQ(state.recipes.PrintPortionsText, "4");
    const std::vector<std::string> text = ReportText(*report);
    bool milk = false, energy = false;
    for (const std::string& line : text) {
        // 4 portions over a base of 2 double the row: 412 g, and 2 dl × 2 = 4.00 dl.
        milk = milk || (line.find("Mjölk") == 0 && line.find("412 g") != std::string::npos &&
                        line.find("4.00 dl") != std::string::npos);
        energy = energy || line.find("kJ 278 ") != std::string::npos;  // 206 g × 2.70 kJ over 2 portions
    }
    EXPECT_TRUE(milk);
    EXPECT_TRUE(energy);
}

}  // namespace
}  // namespace velmora
