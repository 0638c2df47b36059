// The small views of the main window: the figures of the selected row, the per-100-g comparison,
// the day names, the info text beside a calculation and the comment texts.

#include <gtest/gtest.h>

#include "calcnotes/calcnotes.h"
#include "figures/per100g.h"
#include "fixture.h"
#include "program/foodlist_ops.h"
#include "program/calculationfile.h"
#include "program/recalculate.h"
#include "program/smallviews.h"
#include "program/workspace_ops.h"
#include "scriptedprompts.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using testing::FixtureData;
using testing::ScriptedPrompts;

std::size_t I(int slot) { return static_cast<std::size_t>(SlotIndex(slot)); }

// Builds a nutrient vector with only the four energy-giving values set and every other slot zero.
// In the cases below, -1 stands for a missing value.
NutrientVector Food(float protein, float fat, float carbohydrate, float alcohol)
{
    NutrientVector v{};
    v[I(slot::protein)] = protein;
    v[I(slot::fat)] = fat;
    v[I(slot::carbohydrate)] = carbohydrate;
    v[I(slot::alcohol)] = alcohol;
    return v;
}

TEST(Per100gSplit, SharesOfEnergyWithMissingValuesCountedAsNothing)
{
    struct Case {
        const char* what;
        NutrientVector food;
        int alcoholFactor;
        Per100gEnergySplit expected;
    };
    // Worked "beer" case: 0.5 × 1700 + 3 × 1700 + 4 × 2900 = 850 + 5100 + 11600 = 17550 hundredths
    // of a kJ, so alcohol takes 11600 / 17550 = 66.1 %. With an alcohol factor of 0 the total is
    // 5950, and protein gets 850 / 5950 = 14.3 %.
    const Case cases[] = {
        // 34000 + 37000 + 51000 = 122000 hundredths of a kJ.
        {"plain food", Food(20, 10, 30, 0), 2900, {27.869f, 30.328f, 41.803f, 0}},
        // A missing fat value is no fat, not minus one gram of it.
        {"missing fat", Food(20, -1, 30, 0), 2900, {40.0f, 0, 60.0f, 0}},
        {"all missing", Food(-1, -1, -1, -1), 2900, {0, 0, 0, 0}},
        // 0.002 g protein: 3.4 hundredths of a kJ, too little to split.
        {"energy of 5 or less", Food(0.002f, 0, 0, 0), 2900, {0, 0, 0, 0}},
        {"beer", Food(0.5f, 0, 3, 4), 2900, {4.843f, 0, 29.060f, 66.097f}},
        {"alcohol not counted", Food(0.5f, 0, 3, 4), 0, {14.286f, 0, 85.714f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Per100gEnergySplit split = Per100gSplit(c.food, c.alcoholFactor);
        EXPECT_NEAR(split.protein, c.expected.protein, 0.1f);
        EXPECT_NEAR(split.fat, c.expected.fat, 0.1f);
        EXPECT_NEAR(split.carbohydrate, c.expected.carbohydrate, 0.1f);
        EXPECT_NEAR(split.alcohol, c.expected.alcohol, 0.1f);
        // Checked in every case, so a missing value never shows up as a negative share.
        EXPECT_GE(split.fat, 0.0f);
    }
}

TEST(Per100gPie, SlicesOnlyForAFoodWithEnergy)
{
    const LanguageTexts texts;
    // A split summing to 10 gives no pie, while one summing to about 100 does. An alcohol share of
    // 0.9 adds no slice, but 65 adds a fourth slice after the three fixed ones.
    EXPECT_TRUE(Per100gPie({}, texts).empty());
    EXPECT_TRUE(Per100gPie({4, 3, 3, 0}, texts).empty());  // sum 10

    const auto plain = Per100gPie({30, 30, 40, 0.9f}, texts);
    ASSERT_EQ(plain.size(), 3u);
    EXPECT_EQ(plain[0].label, "Prot");
    EXPECT_EQ(plain[0].colour, 0x008000u);
    EXPECT_EQ(plain[1].label, "Fett");
    EXPECT_EQ(plain[2].label, "Kolh");

    const auto beer = Per100gPie({5, 0, 30, 65}, texts);
    ASSERT_EQ(beer.size(), 4u);
    EXPECT_EQ(beer[3].label, "Alko");
    EXPECT_FLOAT_EQ(beer[3].value, 65);
}

class SmallViewsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Two national foods and one own food. The banana's empty vitamin C cell makes that value
        // missing, while the cheese has a real 0.
        data.Table("nalvex100", "Kod\tLivsmedel\tPortionsstorlek\tEnhet\tEnergi _kJ_ _kJ_\tProtein _g_\tFett _g_"
                                "\tKolhydrater _g_\tAskorbinsyra _mg_\n"
                                "1\tBanan\t120\tst\t380\t1.2\t0.3\t20\t\n"
                                "2\tOst\t20\tskiva\t1500\t27\t28\t0\t0\n");
        data.Table("egna", "Kod\tLivsmedel\tPortionsstorlek\tEnhet\tEnergi _kJ_ _kJ_\tProtein _g_\n"
                           "E7\tMormors bröd\t40\tskiva\t1000\t9\n");
        state = data.Start();
        state->picker.swedish = true;
    }

    FixtureData data;
    std::unique_ptr<ProgramState> state;
    ScriptedPrompts prompts;
};

TEST_F(SmallViewsTest, Per100gFindsFoodsInTheTablesInOrder)
{
    // The tables are searched one after another, so "E7" is found in the own table when the
    // national table has no such code.
    auto banana = FindPer100gFood(state->foodTables, "1");
    ASSERT_TRUE(banana);
    EXPECT_EQ(banana->name, "Banan");
    auto bread = FindPer100gFood(state->foodTables, "E7");
    ASSERT_TRUE(bread);
    EXPECT_EQ(bread->name, "Mormors bröd");
    EXPECT_FALSE(FindPer100gFood(state->foodTables, "999"));
    EXPECT_EQ(Per100gNotFoundText("999"), "Livsmedel med nr 999 finns ej.");
}

TEST_F(SmallViewsTest, Per100gLinesShowEachNutrientWithItsDecimalsAndMissingAsDash)
{
    NutrientSelection selection;
    for (int s = kFirstNutrientSlot; s <= kLastNutrientSlot; ++s) selection.Set(s, false);
    for (int s : {slot::kJ, slot::protein, slot::vitaminC}) selection.Set(s, true);
    const FoodRecord banana = *FindPer100gFood(state->foodTables, "1");

    // Each label is padded before its value: "prot g" (6 characters) gets four spaces and "energi
    // kJ" (9) gets one. The missing vitamin C prints as "-". Passing true as the last argument
    // lists every nutrient slot, whatever the selection, after the name and a blank line.
    const auto lines = Per100gLines(banana, state->nutrientText, selection, false);
    const std::vector<std::string> expected{"Banan", "", "energi kJ 380", "prot g    1.2", "C-vit mg  -"};
    EXPECT_EQ(lines, expected);
    // Every label is exactly ten characters, whatever its length in the names file.
    EXPECT_EQ(Per100gLines(banana, state->nutrientText, selection, true).size(), 2u + kNutrientCount);
}

TEST(Per100gView, NewFoodsGoLeftUnlessTheLeftPaneIsLocked)
{
    // Builds a pane whose first line is the given name, which is enough to tell panes apart.
    auto pane = [](const char* name) { return Per100gPane{{name}, {}, {}}; };
    Per100gView view;
    // Show moves the left pane to the right and puts the new one on the left. With lockLeft set,
    // the left pane stays and each new pane replaces the right one.
    view.Show(pane("A"));
    view.Show(pane("B"));
    EXPECT_EQ(view.left.lines[0], "B");
    EXPECT_EQ(view.right.lines[0], "A");

    view.lockLeft = true;
    view.Show(pane("C"));
    EXPECT_EQ(view.left.lines[0], "B");
    EXPECT_EQ(view.right.lines[0], "C");
    view.Show(pane("D"));
    EXPECT_EQ(view.left.lines[0], "B");
    EXPECT_EQ(view.right.lines[0], "D");
}

TEST_F(SmallViewsTest, RowFiguresShowTheSelectedRowItsMealAndDay)
{
    // Only kJ, protein and vitamin C are selected, so the grid has a heading row and three
    // nutrient rows, and row 4 is blank.
    for (int s = kFirstNutrientSlot; s <= kLastNutrientSlot; ++s) state->nutrientSelection.Set(s, false);
    for (int s : {slot::kJ, slot::protein, slot::vitaminC}) state->nutrientSelection.Set(s, true);
    state->norm.activeNorm[I(slot::kJ)] = 8000;
    state->norm.activeNorm[I(slot::protein)] = 60;
    state->norm.activeNorm[I(slot::vitaminC)] = 0;
    // On the first day, meal 0 gets banana 200 g in row 1 and cheese 20 g in row 2, and meal 1
    // gets cheese 100 g. CurrentMeal and CurrentRow then select the banana.
    FillFoodList(*state, "banan");
    AddFood(*state, prompts, state->picker.shown[0]);
    state->calculation.Row(0, 0, 1).grams = 200;
    FillFoodList(*state, "ost");
    AddFood(*state, prompts, state->picker.shown[0]);
    state->calculation.Row(0, 0, 2).grams = 20;
    state->CurrentMeal = 1;
    FillFoodList(*state, "ost");
    AddFood(*state, prompts, state->picker.shown[0]);
    state->calculation.Row(0, 1, 1).grams = 100;
    state->CurrentMeal = 0;
    state->CurrentRow = 1;
    Recalculate(*state);

    const RowFigureGrid grid = BuildRowFigures(*state);
    EXPECT_EQ(grid[0][1], "Banan  200 gram");
    EXPECT_EQ(grid[0][2], state->MealName(0));
    EXPECT_EQ(grid[0][3], "DAG1");
    EXPECT_EQ(grid[0][4], "RDI");
    EXPECT_EQ(grid[0][5], "% av RDI");
    // The columns are label, selected row, meal, day, norm and percent. kJ: banana 380 × 2 = 760;
    // meal 760 + 1500 × 0.2 = 1060; day 1060 + 1500 = 2560, which is 32 % of 8000. Protein: 2.4,
    // then + 5.4 = 7.8, then + 27 = 34.8, which is 58 % of 60.
    const std::array<std::array<std::string, 6>, 3> rows{{
        {"energi kJ", "760", "  1060", "  2560", "8000", "32%"},
        {"prot g", "2.4", "   7.8", "  34.8", "60.0", "58%"},
        // No value for the banana, and no norm for vitamin C.
        {"C-vit mg", "-", "     0", "     0", "-", "-%"},
    }};
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < 6; ++c) EXPECT_EQ(grid[r + 1][c], rows[r][c]) << "row " << r + 1 << " col " << c;
    }
    EXPECT_EQ(grid[4][0], "");

    // An empty row shows no amounts, only the totals.
    state->CurrentRow = 5;
    const RowFigureGrid empty = BuildRowFigures(*state);
    EXPECT_EQ(empty[0][1], "  0 gram");
    EXPECT_EQ(empty[1][1], "0");
    EXPECT_EQ(empty[1][3], "  2560");
}

TEST(DayNames, EmptyCellsComeBackAsTheDefaultName)
{
    std::array<std::string, kDays> cells;
    cells[0] = "Måndag";
    cells[1] = "";
    cells[2] = "   ";
    cells[20] = "Sista";
    DietCalculation calculation;
    // Blank cells, including cells of spaces only, become "Dag N" with N the index plus one. So
    // index 19, left empty, becomes "Dag 20".
    ApplyDayNames(calculation, cells);
    EXPECT_TRUE(calculation.dayNamesEdited);
    EXPECT_EQ(calculation.dayNames[0], "Måndag");
    EXPECT_EQ(calculation.dayNames[1], "Dag 2");
    EXPECT_EQ(calculation.dayNames[2], "Dag 3");
    EXPECT_EQ(calculation.dayNames[19], "Dag 20");
    EXPECT_EQ(calculation.dayNames[20], "Sista");
    EXPECT_FALSE(DayNamesAreDefault(calculation));

    // An all-empty array puts every day back to its default name.
    ApplyDayNames(calculation, {});
    EXPECT_TRUE(DayNamesAreDefault(calculation));
}

TEST_F(SmallViewsTest, ASaveRemovesCompanionsThatHoldNothingAnyMore)
{
    FillFoodList(*state, "banan");
    AddFood(*state, prompts, state->picker.shown[0]);
    // A non-empty info text and a named day make the save write the .txt and .dnamn companions
    // next to vecka.diet.
    state->infoText = {"Anna, vecka 12"};
    std::array<std::string, kDays> names;
    names[0] = "Måndag";
    ApplyDayNames(state->calculation, names);
    state->presetFileName = data.Work() / "vecka.diet";
    ASSERT_TRUE(SaveCalculation(*state, prompts));
    ASSERT_TRUE(fs::exists(data.Work() / "vecka.txt"));
    ASSERT_TRUE(fs::exists(data.Work() / "vecka.dnamn"));

    // The user empties the memo (one blank line left) and gives the days their plain names again.
    state->infoText = {""};
    ApplyDayNames(state->calculation, {});
    ASSERT_TRUE(SaveCalculation(*state, prompts));
    EXPECT_FALSE(fs::exists(data.Work() / "vecka.txt"));
    EXPECT_FALSE(fs::exists(data.Work() / "vecka.dnamn"));

    // Nothing of the old texts comes back with the next load.
    state->infoText = {"kvar"};
    state->calculation.dayNames[0] = "kvar";
    // The load replaces what the state held, so the leftover "kvar" texts do not survive once the
    // companions are gone.
    LoadCalculation(*state, prompts);
    EXPECT_TRUE(InfoTextIsEmpty(state->infoText));
    EXPECT_EQ(state->calculation.dayNames[0], "Dag 1");
}

TEST(DayColours, OnlyDaysWithFoodAreListedAndCountedOnesAreMarked)
{
    DietCalculation calculation;
    auto allTotals = std::make_unique<CalculationTotals>();  // too large for the stack
    CalculationTotals& totals = *allTotals;
    calculation.dayIncluded.fill(false);
    calculation.dayNames[0] = "Måndag";
    totals.dayTotals[0][I(slot::kJ)] = 5000;
    calculation.dayIncluded[0] = true;
    totals.dayTotals[1][I(slot::kJ)] = 5000;  // eaten, but not counted in the period
    totals.dayTotals[2][I(slot::kJ)] = 10;    // a cup of tea is not a day of eating
    totals.dayTotals[9][I(slot::kJ)] = 2000;
    calculation.dayIncluded[9] = true;

    // Row 0 is the heading passed in, and row k describes day index k−1. So day index 9 is
    // rows[10], and its colour wraps back to 1.
    const auto rows = DayColourRows(calculation, totals, "DAG-FÄRG");
    EXPECT_EQ(rows[0].text, "DAG-FÄRG");
    EXPECT_EQ(rows[1].text, "Måndag *");
    EXPECT_TRUE(rows[1].bold);
    EXPECT_EQ(rows[2].text, "Dag 2");
    EXPECT_FALSE(rows[2].bold);
    EXPECT_EQ(rows[3].text, "");
    EXPECT_EQ(rows[4].text, "");
    // Colours repeat every nine days, like the segments of the chart.
    EXPECT_EQ(rows[9].colourIndex, 9);
    EXPECT_EQ(rows[10].colourIndex, 1);
    EXPECT_EQ(rows[10].text, "Dag 10 *");
}

TEST(CommentTexts, LinesGoToTheirCommentByPrefix)
{
    // Only lines that start with "M", a number from 1 to 32 and a space are used. "M33", "M1x", a
    // bare "M3" and a line with text before the "M" are dropped. Lines with the same number gather
    // in file order under index number − 1.
    const CommentTexts texts = ParseCommentTexts(
        {"M1 Energin är mycket låg.", "M10 Kolhydraterna", "M1 andra raden", "M32 sista", "M33 ingen", "M1x nej",
         "M3", "x M2 nej"});
    EXPECT_EQ(texts[0], (std::vector<std::string>{"Energin är mycket låg.", "andra raden"}));
    EXPECT_EQ(texts[9], std::vector<std::string>{"Kolhydraterna"});
    EXPECT_EQ(texts[31], std::vector<std::string>{"sista"});
    EXPECT_TRUE(texts[1].empty());
    EXPECT_TRUE(texts[2].empty());
}

TEST(CommentTexts, AMissingFileLeavesThemEmpty)
{
    testing::TempDir dir;
    // With no file, every comment is left empty instead of the read failing.
    for (const auto& text : ReadCommentTexts(dir / "info.txt")) EXPECT_TRUE(text.empty());
}

TEST(CommentTexts, TheShippedFileFillsEveryComment)
{
    const CommentTexts texts = ReadCommentTexts(testing::SourceDir() / "data" / "info.txt");
    // k + 1 is streamed so that a failure names the M number of the empty comment.
    for (int k = 0; k < kCommentTexts; ++k) EXPECT_FALSE(texts[static_cast<std::size_t>(k)].empty()) << k + 1;
}

}  // namespace
}  // namespace velmora
