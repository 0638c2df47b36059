/*
 * Tests for the cookbook mode: each test puts food rows into day 0, meal 0 of the calculation of a
 * fixture program state, runs one cookbook operation and checks rows, header fields, prompts or
 * files. The fixture methods at the top are shared by all tests. Row and Put write rows directly,
 * Grams reads them back as a comparable list, Store writes a recipe into the own register, and
 * EntryOf finds a food in the picker list. Opening the cookbook swaps out the main calculation, so
 * most tests open it first and close it again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "fixture.h"
#include "platform/clock.h"
#include "program/cookbook_ops.h"
#include "program/foodlist_ops.h"
#include "program/grid_ops.h"
#include "program/recalculate.h"
#include "program/recipe_ops.h"
#include "program/recipeprint_ops.h"
#include "recipes/recipestore.h"
#include "scriptedprompts.h"

namespace velmora {
namespace {

using testing::FixtureData;
using testing::ScriptedPrompts;

// Food table the fixture loads as "nalvex100", one tab-separated line per food after the header;
// food 300 has 55 g a unit, which Put copies into its rows.
constexpr const char* kFoods =
    "Kod\tLivsmedel\tPortionsstorlek\tEnhet\tEnergi _kJ_ _kJ_\tProtein _g_\tport1\tenhet1\n"
    "100\tMjöl\t60\tdl\t1400\t10\t\t\n"
    "200\tMjölk\t103\tdl\t260\t3.4\t15\tmsk\n"
    "300\tÄgg\t55\tst\t600\t12\t\t\n";

class CookbookTest : public ::testing::Test {
public:
    // Runs before each test, so every test starts from a fresh state built on the three foods
    // above.
    void SetUp() override
    {
        data.Table("nalvex100", kFoods);
        state = data.Start();
    }
    // Rows are numbered from 1 in the tests; Grams and the expected vectors follow that numbering.
    MealRow& Row(int r) { return state->calculation.Row(0, 0, r); }
    // A food row of `grams` of food 300 (55 g a unit).
    void Put(int r, float grams)
    {
        Row(r).code = "300", Row(r).name = "Ägg", Row(r).grams = grams, Row(r).unitWeight = 55,
        Row(r).unit = "st";
    }
    // Empty rows read as -1, so a comparison shows where an empty row sits as well as the amounts.
    std::vector<float> Grams(int last)
    {
        std::vector<float> grams;
        for (int r = 1; r <= last; ++r)
            grams.push_back(Row(r).IsEmpty() ? -1 : Row(r).grams);
        return grams;
    }
    // The record fields are written in this order: title, group1 "Bak", group2 "Vardag",
    // ingredients, method, portions, extra1 "Extra" and extra2 "Två"; later tests check "Vardag"
    // and "Två" after a load. Indexes are rebuilt afterwards so loads by title find the new
    // record.
    void Store(const std::string& title, const std::string& ingredients, const std::string& portions)
    {
        Table table;
        ASSERT_TRUE(OpenRecipeTable(state->database, RecipeRegister::Own, table).ok);
        ASSERT_TRUE(WriteRecipeRecord(table,
                                      {title, "Bak", "Vardag", ingredients, "Rör.", portions, "Extra", "Två"},
                                      false, true)
                        .ok);
        RebuildRecipeIndexes(*state);
    }
    // The search text "Mjöl" lists both food 100 and food 200, so either can be looked up. Keys
    // carry the code in braces. A missing code fails the test and returns -1, which callers must
    // not index with.
    int EntryOf(const std::string& code)
    {
        state->picker.swedish = true;
        FillFoodList(*state, "Mjöl");
        const auto& shown = state->picker.shown;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            if (shown[i].key.find("{" + code + "}") != std::string::npos) return static_cast<int>(i);
        }
        ADD_FAILURE() << "no entry " << code;
        return -1;
    }

    FixtureData data;
    std::unique_ptr<ProgramState> state;
    Cookbook cookbook;
};

TEST_F(CookbookTest, GramTotalsAndWeightPerPortion)
{
    struct Case {
        std::vector<float> grams;
        std::string portions;
        std::string label;
        std::string perPortion;
    };
    // Totals are summed grams, and per portion is the total divided by the portions: 300 / 4 = 75,
    // and 1333 / 3 is shown as 444. Empty, "0,01" and "x" portions give only the total and "-".
    // With no rows and 2 portions the result is 0 / 0.
    const Case cases[] = {
        {{200, 100}, "4", "Gram tot/per port: 300 / 75", "75"},
        {{200, 100}, "", "Gram totalt: 300", "-"},
        {{200, 100}, "0,01", "Gram totalt: 300", "-"},
        {{200, 100}, "x", "Gram totalt: 300", "-"},
        {{1000, 333}, "3", "Gram tot/per port: 1333 / 444", "444"},
        {{}, "2", "Gram tot/per port: 0 / 0", "0"},
    };
    for (const Case& c : cases) {
        // Rows are cleared each round so amounts from the previous case do not add to the total.
        state->calculation.ClearRows();
        for (std::size_t i = 0; i < c.grams.size(); ++i)
            Put(static_cast<int>(i) + 1, c.grams[i]);
        cookbook.fields.portions = c.portions;
        const GramTotals totals = RefreshGramTotals(*state, cookbook);
        EXPECT_EQ(totals.label, c.label) << c.portions;
        EXPECT_EQ(cookbook.WeightPerPortionText, c.perPortion) << c.portions;
    }
}

// Every change of the recipe sets RecipeChanged; a command that changes nothing does not.
TEST_F(CookbookTest, EveryChangeOfTheRecipeSetsRecipeChanged)
{
    struct Case {
        const char* what;
        std::function<void(CookbookTest&, ScriptedPrompts&)> run;
        bool changed;
    };
    // Each case runs on a freshly opened cookbook holding one 110 g row of food 300.
    const Case cases[] = {
        {"add from the list",
         [](CookbookTest& t, ScriptedPrompts& p) {
             CookbookAddEntry(*t.state, p, t.cookbook, t.EntryOf("100"));
         },
         true},
        {"drag onto a row",
         [](CookbookTest& t, ScriptedPrompts& p) {
             const int index = t.EntryOf("200");
             if (index >= 0)
                 CookbookDropEntry(*t.state, p, t.state->picker.shown[static_cast<std::size_t>(index)], 1);
         },
         true},
        {"text row", [](CookbookTest& t, ScriptedPrompts&) { CookbookAddTextRow(*t.state, "Steg 2:"); },
         true},
        {"grams typed",
         [](CookbookTest& t, ScriptedPrompts& p) {
             SelectGridCell(*t.state, 1, kColumnGrams);
             CookbookCommitCell(*t.state, p, "80", true);
         },
         true},
        {"+", [](CookbookTest& t, ScriptedPrompts& p) { CookbookIncrease(*t.state, p); }, true},
        {"-", [](CookbookTest& t, ScriptedPrompts& p) { CookbookDecrease(*t.state, p); }, true},
        {"- on the last step, No",
         [](CookbookTest& t, ScriptedPrompts& p) {
             // With 1 g left, a decrease would remove the amount and first asks; answering No
             // leaves the recipe as it was.
             t.Row(1).grams = 1;
             p.answers = {Answer::No};
             CookbookDecrease(*t.state, p);
         },
         false},
        {"+ on an empty row",
         [](CookbookTest& t, ScriptedPrompts& p) {
             // Row 7 is empty, so there is nothing to increase.
             t.state->CurrentRow = 7;
             CookbookIncrease(*t.state, p);
         },
         false},
        {"Ta bort rad", [](CookbookTest& t, ScriptedPrompts&) { CookbookDeleteRow(*t.state); }, true},
        {"unit chosen",
         [](CookbookTest& t, ScriptedPrompts&) { CookbookChooseUnit(*t.state, 1, "110 g/2 st"); }, true},
        {"Tom rad", [](CookbookTest& t, ScriptedPrompts& p) { InsertEmptyRow(*t.state, p); }, true},
        {"title typed",
         [](CookbookTest& t, ScriptedPrompts&) {
             CurrentRecipeFields fields = t.cookbook.fields;
             fields.title = "Bullar";
             CookbookHeaderEdited(*t.state, t.cookbook, fields);
         },
         true},
        {"method typed",
         [](CookbookTest& t, ScriptedPrompts&) {
             CurrentRecipeFields fields = t.cookbook.fields;
             fields.method = "Knåda.";
             CookbookHeaderEdited(*t.state, t.cookbook, fields);
         },
         true},
        {"header as it was",
         [](CookbookTest& t, ScriptedPrompts&) {
             // Passing the current fields unchanged must not count as an edit.
             CookbookHeaderEdited(*t.state, t.cookbook, t.cookbook.fields);
         },
         false},
    };
    for (const Case& c : cases) {
        OpenCookbook(*state, cookbook);
        Put(1, 110);
        Recalculate(*state);
        ScriptedPrompts prompts;
        c.run(*this, prompts);
        EXPECT_EQ(state->recipes.RecipeChanged, c.changed) << c.what;
        // The flag is reset before closing so CloseCookbook does not ask to save, and the next
        // case starts clean.
        state->recipes.RecipeChanged = false;
        ASSERT_TRUE(CloseCookbook(*state, prompts, cookbook));
    }
}

TEST_F(CookbookTest, EmptyRowMovesTheRowsBelowAndRefusesAFullRecipe)
{
    struct Case {
        int filled;
        int current;
        std::vector<float> expected; // grams of rows 1.., -1 for an empty row
        bool inserted;
    };
    // Five rows of 1..5 grams. An empty row goes in at the current row and pushes the rows below
    // down one place. A current row past the filled ones (9) leaves the first seven rows as they
    // were. With all kLastRow rows filled, nothing is inserted, one message is shown and the last
    // row keeps its amount.
    const Case cases[] = {
        {5, 3, {1, 2, -1, 3, 4, 5, -1}, true},
        {5, 1, {-1, 1, 2, 3, 4, 5, -1}, true},
        {5, 9, {1, 2, 3, 4, 5, -1, -1}, true},
        {kLastRow, 3, {1, 2, 3, 4, 5, 6, 7}, false},
    };
    for (const Case& c : cases) {
        state->calculation.ClearRows();
        for (int r = 1; r <= c.filled; ++r)
            Put(r, static_cast<float>(r));
        state->CurrentRow = c.current;
        ScriptedPrompts prompts;
        EXPECT_EQ(InsertEmptyRow(*state, prompts), c.inserted);
        EXPECT_EQ(Grams(7), c.expected) << c.filled << " rows, row " << c.current;
        EXPECT_EQ(prompts.messages.size(), c.inserted ? 0u : 1u);
        if (c.filled == kLastRow) EXPECT_FLOAT_EQ(Row(kLastRow).grams, kLastRow);
    }
}

// The main calculation, day, dirty flag, info text and current recipe must come back untouched
// after the cookbook closes.
TEST_F(CookbookTest, TheMainCalculationIsKeptAsideWhileTheCookbookIsOpen)
{
    Put(1, 110);
    Put(2, 55);
    state->calculation.fileText = "vecka.diet";
    state->CurrentDay = 2;
    state->CalculationDirty = true;
    state->infoText = {"Anna"};
    state->recipes.CurrentRecipe.title = "Gammalt";

    OpenCookbook(*state, cookbook);
    EXPECT_TRUE(state->recipes.CookbookMode);
    // The cookbook starts on day 0 with empty rows and a clean flag, whatever the main calculation
    // held.
    EXPECT_EQ(state->CurrentDay, 0);
    EXPECT_TRUE(Row(1).IsEmpty());
    EXPECT_FALSE(state->CalculationDirty);
    ScriptedPrompts prompts;
    CookbookAddTextRow(*state, "Deg:");

    // A changed recipe is asked about; only No closes.
    for (Answer answer : {Answer::Yes, Answer::Cancel}) {
        prompts.answers = {answer};
        // Yes and Cancel both leave the cookbook open with its text row, so three save questions
        // are asked in all, the third answered No.
        EXPECT_FALSE(CloseCookbook(*state, prompts, cookbook));
        EXPECT_TRUE(state->recipes.CookbookMode);
        EXPECT_EQ(Row(1).code, "Deg:");
    }
    prompts.answers = {Answer::No};
    ASSERT_TRUE(CloseCookbook(*state, prompts, cookbook));
    EXPECT_EQ(prompts.questions, (std::vector<std::string>(3, "Spara receptet ")));
    EXPECT_FALSE(state->recipes.CookbookMode);
    EXPECT_FALSE(state->recipes.RecipeChanged);
    EXPECT_EQ(state->CurrentDay, 2);
    EXPECT_EQ(state->calculation.fileText, "vecka.diet");
    EXPECT_TRUE(state->CalculationDirty);
    EXPECT_EQ(state->infoText, (std::vector<std::string>{"Anna"}));
    EXPECT_EQ(state->recipes.CurrentRecipe.title, "Gammalt");
    EXPECT_EQ(Grams(3), (std::vector<float>{110, 55, -1}));
}

TEST_F(CookbookTest, ASaveThatStoppedLeavesTheRecipeChanged)
{
    OpenCookbook(*state, cookbook);
    Put(1, 110);
    state->recipes.RecipeChanged = true;
    ScriptedPrompts prompts;

    // With no title the save stops with a message and the recipe stays marked as changed.
    EXPECT_FALSE(SaveCookbookRecipe(*state, prompts, cookbook)); // no title
    EXPECT_EQ(prompts.messages, (std::vector<std::string>{"Du måste ange en rubrik"}));
    EXPECT_TRUE(state->recipes.RecipeChanged);

    // The fields run title, group1, group2, portions, method, extra1, extra2. The empty extra2
    // field is not what gets stored; the current recipe's extra2 is.
    cookbook.fields = {"Omelett", "Ägg", "Snabbt", "2", "Vispa.", "Varm", ""};
    state->recipes.CurrentRecipe.extra2 = "Editorns";
    EXPECT_TRUE(SaveCookbookRecipe(*state, prompts, cookbook));
    EXPECT_FALSE(state->recipes.RecipeChanged);
    Table table;
    RecipeRecord stored;
    ASSERT_TRUE(OpenRecipeTable(state->database, RecipeRegister::Own, table).ok);
    ASSERT_TRUE(FindRecipe(table, "Omelett", stored));
    EXPECT_EQ(stored.extra1, "Varm");
    EXPECT_EQ(stored.extra2, "Editorns");
    EXPECT_EQ(stored.method, "Vispa.");

    state->recipes.RecipeChanged = true;
    // Saving the same title again asks whether to replace it; No stops the save and keeps the
    // changed mark.
    prompts.answers = {Answer::No};
    EXPECT_FALSE(SaveCookbookRecipe(*state, prompts, cookbook)); // No to replacing
    EXPECT_TRUE(state->recipes.RecipeChanged);
}

TEST_F(CookbookTest, NewRecipeAsksFirstAndStartsWithAnEmptyHeader)
{
    Store("Bullar", "300!110/55@st;0!0/0@port;", "4");
    OpenCookbook(*state, cookbook);
    ScriptedPrompts prompts;
    // Loading into the cookbook takes the whole recipe without asking about portions, and the
    // stored extra2 comes along.
    ASSERT_TRUE(LoadRecipeIntoCookbook(*state, prompts, cookbook, "Bullar"));
    EXPECT_EQ(cookbook.fields.title, "Bullar");
    EXPECT_EQ(cookbook.fields.group2, "Vardag");
    EXPECT_EQ(cookbook.fields.portions, "4");
    EXPECT_FLOAT_EQ(Row(1).grams, 110); // the whole recipe, no question
    EXPECT_EQ(state->recipes.CurrentRecipe.extra2, "Två");

    state->recipes.RecipeChanged = true;
    prompts.answers = {Answer::Yes};
    // With a changed recipe, NewRecipe asks first; answering Yes does not clear the cookbook.
    EXPECT_FALSE(NewRecipe(*state, prompts, cookbook));
    EXPECT_EQ(cookbook.fields.title, "Bullar");
    EXPECT_FALSE(Row(1).IsEmpty());
    prompts.answers = {Answer::No};
    ASSERT_TRUE(NewRecipe(*state, prompts, cookbook));
    EXPECT_TRUE(Row(1).IsEmpty());
    EXPECT_EQ(cookbook.fields.title, "");
    EXPECT_EQ(cookbook.fields.group1, "");
    // The header and the current recipe's extra2 are both cleared, so nothing from the loaded
    // recipe carries over.
    EXPECT_EQ(state->recipes.CurrentRecipe.extra2, ""); // not the last recipe's second extra line
    EXPECT_FALSE(state->recipes.RecipeChanged);
}

// A recipe divided to one portion is one portion: printed, saved and loaded again it keeps its
// amounts instead of being divided once more.
TEST_F(CookbookTest, ADividedLoadASaveAndASecondDividedLoadKeepTheAmounts)
{
    // Ingredients use the form code!grams/unitWeight@unit; with 4 portions, a divided load gives
    // 440 / 4 = 110 g of food 300 and 120 / 4 = 30 g of food 100.
    Store("Bullar", "300!440/55@st;100!120/60@dl;0!0/0@port;", "4");
    ScriptedPrompts prompts;
    // With this setting and a Yes answer, LoadRecipe divides the recipe by its portions and
    // records "1" as the new portion count.
    state->recipes.MarkRecipeBounds = 2;
    prompts.answers = {Answer::Yes};
    ASSERT_TRUE(LoadRecipe(*state, prompts, {RecipeRegister::Own, "Bullar"}));
    EXPECT_EQ(Grams(3), (std::vector<float>{110, 30, -1}));
    EXPECT_EQ(state->recipes.CurrentRecipe.portions, "1");

    // An empty answer to the portion question keeps the base recipe of 1 portion.
    prompts.inputAnswers = {std::string("")};
    ASSERT_TRUE(AskRecipeReport(*state, prompts));
    EXPECT_EQ(prompts.inputs.back(), "Hur många portioner ska du göra?|Grundreceptet är på 1 portioner.");
    const RecipePrintInput input = RecipePrintInputFromMeal(*state, "");
    // Weight per portion is 110 + 30 = 140 g.
    EXPECT_EQ(input.weightPerPortionText, "140");
    const auto lines = RecipePrintLines(input);
    const bool perPortion = std::any_of(lines.begin(), lines.end(), [](const RecipePrintLine& line) {
        // Energy: 110 g at 600 kJ per 100 g gives 660, and 30 g at 1400 gives 420, for 1080 per
        // portion.
        return line.livsmedel.rfind("Näring/port:   kJ 1080 ", 0) == 0; // 110 g egg and 30 g flour
    });
    EXPECT_TRUE(perPortion);

    prompts.answers = {Answer::Yes};
    ASSERT_TRUE(SaveRecipe(*state, prompts, RecipeRegister::Own));
    state->calculation.ClearRows();
    // After a save the recipe holds 1 portion, so the load asks nothing and does not divide again.
    ASSERT_TRUE(LoadRecipe(*state, prompts, {RecipeRegister::Own, "Bullar"})); // one portion: no question
    EXPECT_EQ(Grams(3), (std::vector<float>{110, 30, -1}));
}

TEST_F(CookbookTest, NutrientViewPerPortion)
{
    // Every nutrient of the flour row is missing except kJ, while row 2 keeps the values Put gave
    // it.
    Row(1).code = "100", Row(1).name = "Mjöl", Row(1).grams = 200;
    Row(1).nutrients.fill(kMissingValue);
    Row(1).nutrients[SlotIndex(slot::kJ)] = 1400;
    Put(2, 100);
    Row(2).nutrients[SlotIndex(slot::kJ)] = 600;
    Recalculate(*state);
    state->CurrentRow = 1;
    // Column 1 shows the current row per 100 g, and column 2 the recipe sum divided by the
    // portions given.
    const NutrientViewGrid grid = CookbookNutrientView(*state, "2");
    EXPECT_EQ(grid[0][1], "100 gram -  Mjöl");
    EXPECT_EQ(grid[0][2], "Summa");
    std::size_t kJ = 0;
    for (std::size_t r = 1; r < grid.size(); ++r) {
        if (grid[r][0] == state->nutrientText[slot::kJ].label) kJ = r;
    }
    ASSERT_GT(kJ, 0u);
    EXPECT_EQ(grid[kJ][1], "1400.00");
    // 200 g at 1400 kJ plus 100 g at 600 gives 3400 for the recipe, or 1700 for each of 2
    // portions.
    EXPECT_EQ(grid[kJ][2], "1700.00");
    EXPECT_EQ(grid[kJ + 1][1], "-"); // the flour's missing value
    // Without portions the view is for the whole recipe.
    EXPECT_EQ(CookbookNutrientView(*state, "")[kJ][2], "3400.00");
}

TEST_F(CookbookTest, RegisterListCutsAndPadsItsColumnsInTheChosenOrder)
{
    const std::vector<RecipeHeader> headers{
        {"Äppelkaka med en mycket lång rubrik som inte ryms på femtio tecken", "Efterrätt", "Söndag", ""},
        {"Bullar", "Bak och fika för hela familjen", "", "4"},
    };
    // Titles are cut or padded to 50 characters and group columns to 10, with three spaces between
    // columns; the portions are not printed.
    const std::vector<std::string> lines = RecipeRegisterListLines(headers, "Anna", "2026-12-13");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Recept  Anna  2026-12-13");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "Äppelkaka med en mycket lång rubrik som inte ryms    Efterrätt    Söndag    ");
    EXPECT_EQ(lines[3], "Bullar" + std::string(44, ' ') + "   Bak och fi   " + std::string(10, ' '));

    // Two recipes with group2 "Vardag" and "Alla" are written so the file's order can be checked.
    Store("Bullar", "0!0/0@port;", "");
    Table table;
    ASSERT_TRUE(OpenRecipeTable(state->database, RecipeRegister::Own, table).ok);
    ASSERT_TRUE(
        WriteRecipeRecord(table, {"Äggröra", "Ägg", "Alla", "0!0/0@port;", "", "", "", ""}, false, true).ok);
    ScopedToday today("2026-12-13");
    const auto path = data.Work() / "lista.txt";
    int count = 0;
    // Only the two stored recipes are counted, sorted by group2.
    ASSERT_TRUE(WriteRecipeRegisterList(*state, path, RecipeOrder::Group2, count).ok);
    EXPECT_EQ(count, 2);
    const std::string bytes = testing::ReadFile(path);
    // "Alla" before "Vardag"; Windows-1252 and CR LF.
    EXPECT_EQ(bytes.substr(0, 10), "Recept    ");
    EXPECT_NE(bytes.find("\r\n\r\n\xC4ggr\xF6ra"), std::string::npos);
    EXPECT_LT(bytes.find("\xC4ggr\xF6ra"), bytes.find("Bullar"));
}

} // namespace
} // namespace velmora
