/*
 * Tests recipes from end to end. This covers the ingredient text that stores a recipe's rows,
 * base-portion parsing, loading a stored recipe into the current meal, saving the meal as a recipe
 * and deleting it. It also covers turning a meal into an own food, dividing a meal, appending meal
 * files, reading recipe contents and the recipe tables in the database. RecipeTest starts a
 * session over a data folder with a small national table and an own table. ScriptedPrompts
 * supplies the answers and records each question, input prompt and message for the tests to
 * compare.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "fixture.h"
#include "platform/datafolder.h"
#include "core/recipetables.h"
#include "platform/tablesources.h"
#include "program/foodlist_ops.h"
#include "program/recipe_ops.h"
#include "program/workspace_ops.h"
#include "recipes/ingredienttext.h"
#include "recipes/portions.h"
#include "scriptedprompts.h"

namespace velmora {
namespace {

using testing::FixtureData;
using testing::ScriptedPrompts;
using testing::TempDir;

// ---- The ingredient text ----------------------------------------------------------------------

TEST(IngredientText, ReadsEveryFormOfEntry)
{
    // Each expected entry holds the code, the grams, whether a "/" part was given, the number
    // after "/" and the unit name after "@"; entries end at ";".
    struct Case {
        const char* text;
        std::vector<IngredientEntry> entries;
    };
    const Case cases[] = {
        {"1234!200/50@dl;5678!15/10@msk;0!0/0@port;",
         {{"1234", 200, true, 50, "dl"}, {"5678", 15, true, 10, "msk"}}},
        {"0!0/0@port;", {}},
        {"", {}},
        // Grams alone: no unit.
        {"1234!75;0!0/0@port;", {{"1234", 75, false, 0, ""}}},
        // A decimal comma or point, an empty unit name, a text row.
        {"1!12,5/0.4@;Sås::!0/0@;0!0/0@port;", {{"1", 12.5f, true, 0.4f, ""}, {"Sås::", 0, true, 0, ""}}},
        // The terminator ends the list; a missing terminator ends it at the end of the text.
        {"1!1/1@st;0!0/0@port;2!2/2@st;", {{"1", 1, true, 1, "st"}}},
        {"1!1/1@st;2!2/2@st", {{"1", 1, true, 1, "st"}, {"2", 2, true, 2, "st"}}},
        // Unreadable and non-finite numbers are 0; a unit name may hold "/" or "@".
        {"1!abc/nan@st;2!inf/1e39@1/2 @ st;", {{"1", 0, true, 0, "st"}, {"2", 0, true, 0, "1/2 @ st"}}},
        // An entry without "!" is a code alone.
        {"77;", {{"77", 0, false, 0, ""}}},
    };
    // The "0!0/0@port;" entry closes the list and is not returned itself, so an empty list and an
    // empty text read alike.
    for (const Case& c : cases)
        EXPECT_EQ(ParseIngredientText(c.text), c.entries) << c.text;
}

TEST(IngredientText, WritesWholeNumbersAndKeepsSmallOnes)
{
    struct Case {
        std::vector<IngredientEntry> entries;
        const char* text;
    };
    // Grams and unit weights of 1 or more are rounded to whole numbers, so 12.6 and 12.5 both
    // become 13. Below 1, grams of 0.4 and unit weights of 0.4 or 0.25 keep their decimals, while
    // 0.004 g is written as 0.
    const Case cases[] = {
        {{{"1234", 200, true, 50, "dl"}, {"5678", 15, true, 10, "msk"}},
         "1234!200/50@dl;5678!15/10@msk;0!0/0@port;"},
        {{}, "0!0/0@port;"},
        {{{"1", 12.6f, true, 12.5f, "st"}}, "1!13/13@st;0!0/0@port;"},
        // A unit lighter than a gram and a pinch below a gram are not lost.
        {{{"1", 0.4f, true, 0.4f, "krm"}}, "1!0.4/0.4@krm;0!0/0@port;"},
        {{{"1", 0.004f, true, 0.25f, "st"}}, "1!0/0.25@st;0!0/0@port;"},
        {{{"Sås:", 0, true, 0, ""}}, "Sås:!0/0@;0!0/0@port;"},
    };
    // Every written text ends with the closing entry, even for an empty list.
    for (const Case& c : cases)
        EXPECT_EQ(WriteIngredientText(c.entries), c.text);
}

TEST(IngredientText, RoundTripsWhatTheWriterWrites)
{
    const std::vector<std::vector<IngredientEntry>> cases = {
        {{"10001", 120, true, 12, "skiva"},
         {"Fyllning:", 0, true, 0, ""},
         {"dab00012345678", 1500, true, 0.5f, "tsk"}},
        {{"1", 0.25f, true, 0.1f, "krm"}},
        {},
    };
    // These values are whole or keep their decimals when written. Parsing the text gives back the
    // very same entries, and writing them again gives the very same text.
    for (const auto& entries : cases) {
        const std::string text = WriteIngredientText(entries);
        EXPECT_EQ(ParseIngredientText(text), entries) << text;
        EXPECT_EQ(WriteIngredientText(ParseIngredientText(text)), text);
    }
}

TEST(IngredientText, RefusesEntriesThatWouldReadBackAsOthers)
{
    // An entry is refused when its code or unit name holds a ";", "!", "/" or "@" that the parser
    // would take as a separator. "Sås: mix" holds none of them and is kept.
    const std::pair<IngredientEntry, bool> cases[] = {
        {{"10001", 1, true, 1, "dl"}, true},      {{"Sås: mix", 0, true, 0, ""}, true},
        {{"Sås: 1/2 dl", 0, true, 0, ""}, false}, {{"Obs! varmt:", 0, true, 0, ""}, false},
        {{"a;b:", 0, true, 0, ""}, false},        {{"mail@home:", 0, true, 0, ""}, false},
        {{"10001", 1, true, 1, "dl;x"}, false},
    };
    for (const auto& [entry, storable] : cases) {
        // An empty result means the entry can be stored.
        EXPECT_EQ(!IngredientStorageProblem(entry).has_value(), storable)
            << entry.code << " " << entry.unitName;
    }
}

TEST(RecipePortions, BasePortionsAndTheDivideQuestion)
{
    // Each case holds the text, the base portions read from it, and whether a load asks to divide.
    const std::tuple<const char*, float, bool> cases[] = {
        {"4", 4, true}, {"1", 1, false},        {"0", 1, false}, {"", 1, false},
        {"2", 2, true}, {"1,99", 1.99f, false}, {"x", 1, false},
    };
    // Blank, unreadable, 0 and 1 all read as 1 portion. The divide question comes only from 2
    // portions up, so 1.99 asks nothing.
    for (const auto& [text, portions, asks] : cases) {
        EXPECT_FLOAT_EQ(RecipeBasePortions(text), portions) << text;
        EXPECT_EQ(AsksToDivideRecipe(RecipeBasePortions(text)), asks) << text;
    }
    // Loaded grams are the stored grams over the base portions, so 200 over 4 gives 50.
    EXPECT_FLOAT_EQ(LoadedGrams(200, 4), 50);
    EXPECT_FLOAT_EQ(LoadedGrams(200, 1), 200);
}

TEST(RecipePortions, BasePortionsFieldTakesWholeNumbersOnly)
{
    using Field = std::optional<std::optional<long long>>;
    // The outer optional is empty when the text is refused; an empty inner value means the field
    // was left blank. Whole non-negative numbers are taken with blanks around them ignored, but
    // the eleven-digit one is refused.
    const std::pair<const char*, Field> cases[] = {
        {"4", std::optional<long long>{4}},
        {" 12 ", std::optional<long long>{12}},
        {"", std::optional<long long>{}},
        {"2,5", std::nullopt},
        {"2.0", std::nullopt},
        {"-1", std::nullopt},
        {"fyra", std::nullopt},
        {"99999999999", std::nullopt},
    };
    for (const auto& [text, field] : cases)
        EXPECT_EQ(ParseBasePortionsField(text), field) << text;
}

// ---- Registers in a data folder ---------------------------------------------------------------

constexpr const char* kFoods =
    "Kod\tLivsmedel\tPortionsstorlek\tEnhet\tEnergi _kJ_ _kJ_\tProtein _g_\tFett _g_\tport1\tenhet1\n"
    "100\tMjöl\t60\tdl\t1400\t10\t\t\t\n"
    "200\tMjölk\t103\tdl\t260\t3.4\t3\t15\tmsk\n"
    "300\tÄgg\t55\tst\t600\t12\t10\t\t\n";
// Food 200 is also in the national table, under another name and unit. The RESERV rows 950 and 951
// are placeholders, and MealToOwnFood below fills 950.
constexpr const char* kOwnFoods = "Kod\tLivsmedel\tPortionsstorlek\tEnhet\tEnergi _kJ_ _kJ_\tProtein _g_\n"
                                  "200\tMjölk egen\t50\tglas\t999\t9\n"
                                  "900\tSylt\t20\tmsk\t800\t\n"
                                  "950\tRESERV\t\t\t\t\n"
                                  "951\tRESERV\t\t\t\t\n";

class RecipeTest : public ::testing::Test {
public:
    void SetUp() override
    {
        // Milk in the national table also carries an extra unit, msk at 15 g.
        data.Table("nalvex100", kFoods);
        data.Table("egna", kOwnFoods);
        state = data.Start();
    }

    // Writes the record straight into the register's table; the four-argument overload below also
    // rebuilds the indexes.
    void Store(RecipeRegister reg, const RecipeRecord& record)
    {
        Table table;
        ASSERT_TRUE(OpenRecipeTable(state->database, reg, table).ok);
        ASSERT_TRUE(WriteRecipeRecord(table, record, false, true).ok);
    }
    void Store(RecipeRegister reg, const std::string& title, const std::string& ingredients,
               const std::string& portions = "")
    {
        Store(reg, RecipeRecord{title, "", "", ingredients, "Rör om.", portions, "", ""});
        // The rebuild lets the picker lists and register headers show the new record, which later
        // tests look up by key.
        RebuildRecipeIndexes(*state);
    }
    MealRow& Row(int r) { return state->calculation.Row(0, 0, r); }
    // A row counts as used once it holds food 300 and 1 g; its name "used" lets tests see that it
    // was not overwritten.
    void Use(int r) { Row(r).code = "300", Row(r).name = "used", Row(r).grams = 1; }
    // Collects the codes of rows 1 to last of day 0, meal 0, empty rows included.
    std::vector<std::string> Codes(int last)
    {
        std::vector<std::string> codes;
        for (int r = 1; r <= last; ++r)
            codes.push_back(Row(r).code);
        return codes;
    }

    FixtureData data;
    std::unique_ptr<ProgramState> state;
};

TEST_F(RecipeTest, LoadsWithTheTablesUnitsAndDividesFoodRowsOnly)
{
    // 200 is in both the national and the own table: the national table supplies it, with the stored unit.
    Store(RecipeRegister::General, "Pannkakor", "100!240/60@dl;Smet::!30/0@;200!600/15@msk;0!0/0@port;", "4");
    ScriptedPrompts prompts;
    // Yes to dividing the 4 portions, and No to marking the recipe's bounds.
    prompts.answers = {Answer::Yes, Answer::No};
    // LoadRecipe returns true once the recipe has been placed.
    ASSERT_TRUE(LoadRecipe(*state, prompts, {RecipeRegister::General, "Pannkakor"}));
    EXPECT_EQ(prompts.questions,
              (std::vector<std::string>{"Receptet är på 4   portioner. Vill du dela ner till en portion?",
                                        "Ska receptets början och slut markeras i måltiden?"}));
    EXPECT_EQ(Codes(4), (std::vector<std::string>{"100", "Smet::", "200", "0"}));
    // Food rows are divided by 4: 240 g become 60 g, and 600 g become 150 g.
    EXPECT_FLOAT_EQ(Row(1).grams, 60);
    EXPECT_EQ(Row(1).unit, "dl");
    EXPECT_FLOAT_EQ(Row(2).grams, 30); // a text row keeps its stored grams
    EXPECT_FLOAT_EQ(Row(3).grams, 150);
    EXPECT_EQ(Row(3).name, "Mjölk");
    // The stored unit msk is kept, and its 15 g weight matches the table's extra unit for milk.
    EXPECT_EQ(Row(3).unit, "msk");
    EXPECT_FLOAT_EQ(Row(3).unitWeight, 15);
    EXPECT_EQ(Row(3).extraUnits[0].name, "msk");
    EXPECT_FLOAT_EQ(Row(3).nutrients[SlotIndex(15)], 260);
    // A blank cell in the table becomes kMissingValue in the row.
    EXPECT_FLOAT_EQ(Row(1).nutrients[SlotIndex(20)], kMissingValue);
    // The load records the register and the method, and marks the calculation dirty.
    EXPECT_EQ(state->recipes.LastRecipeRegister, RecipeRegister::General);
    EXPECT_EQ(state->recipes.CurrentRecipe.method, "Rör om.");
    EXPECT_TRUE(state->CalculationDirty);
    // The totals are updated at once from 60 g and 150 g of foods with 1400 and 260 per 100 g.
    EXPECT_FLOAT_EQ(state->totals->mealTotals[0][0][SlotIndex(15)], 0.6f * 1400 + 1.5f * 260);
}

TEST_F(RecipeTest, OwnTableFoodsTakeTheTablesUnitAndNoQuestionBelowTwoPortions)
{
    // The stored dl at 99 g gives way to the own table's msk at 20 g. The grams stay 40, because
    // one base portion divides nothing.
    Store(RecipeRegister::Own, "Sylt", "900!40/99@dl;0!0/0@port;", "1");
    // With MarkRecipeBounds at 2, no markers are placed and nothing is asked, as the empty answer
    // lists in these tests show.
    state->recipes.MarkRecipeBounds = 2;
    ScriptedPrompts prompts;
    ASSERT_TRUE(LoadRecipe(*state, prompts, {RecipeRegister::Own, "Sylt"}));
    EXPECT_EQ(Row(1).unit, "msk");
    EXPECT_FLOAT_EQ(Row(1).unitWeight, 20);
    EXPECT_FLOAT_EQ(Row(1).grams, 40);
}

TEST_F(RecipeTest, MarkersAreAskedOnceAndSitAroundTheRecipe)
{
    Store(RecipeRegister::Own, "Tomt", "0!0/0@port;");
    for (int r = 1; r <= 5; ++r)
        Use(r);
    ScriptedPrompts prompts;
    // One Yes answers the marker question. The second load asks nothing and still places markers.
    prompts.answers = {Answer::Yes};
    ASSERT_TRUE(LoadRecipe(*state, prompts, {RecipeRegister::Own, "Tomt"}));
    ASSERT_TRUE(LoadRecipe(*state, prompts, {RecipeRegister::Own, "Tomt"}));
    EXPECT_EQ(prompts.questions.size(), 1u);
    // Each load puts a title row "Tomt:" and an end row "---:" after the used rows, around a
    // recipe that has no food rows.
    EXPECT_EQ(Codes(10), (std::vector<std::string>{"300", "300", "300", "300", "300",
                                                   "Tomt:", "---:", "Tomt:", "---:", "0"}));
    EXPECT_EQ(Row(6).name, "Tomt:");
    EXPECT_FLOAT_EQ(Row(7).grams, 0);
}

TEST_F(RecipeTest, LoadTakesEmptyRowsOnlyAndStaysInItsMeal)
{
    Store(RecipeRegister::Own, "Tre", "100!1/1@dl;200!2/1@dl;300!3/1@st;0!0/0@port;");
    state->recipes.MarkRecipeBounds = 2;
    struct Case {
        std::vector<int> used;
        std::vector<int> expectedRows; // where the three ingredients land
        int notPlaced;
    };
    std::vector<int> allButTwo;
    // With rows 1 to 197 used, only 198 and 199 are free, which is room for two of the three
    // ingredients.
    for (int r = 1; r <= 197; ++r)
        allButTwo.push_back(r);
    const Case cases[] = {
        {{}, {1, 2, 3}, 0},        {{1, 2}, {3, 4, 5}, 0},
        {{2}, {1, 3, 4}, 0}, // a gap above a used row: the used row stays
        {{1, 3, 5}, {2, 4, 6}, 0}, {allButTwo, {198, 199}, 1},
    };
    // Each case clears the meal, marks its rows as used, and puts a row in meal 1 that the load
    // must not touch.
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        state->calculation.ClearRows();
        const auto& [used, expected, notPlaced] = cases[k];
        for (int r : used)
            Use(r);
        state->calculation.Row(0, 1, 1).code = "lunch";
        ScriptedPrompts prompts;
        ASSERT_TRUE(LoadRecipe(*state, prompts, {RecipeRegister::Own, "Tre"}));
        for (int r : used)
            EXPECT_EQ(Row(r).name, "used") << "case " << k << " row " << r;
        const char* codes[] = {"100", "200", "300"};
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(Row(expected[i]).code, codes[i]) << "case " << k;
        }
        EXPECT_EQ(state->calculation.Row(0, 1, 1).code, "lunch");
        // The message counts the ingredient that found no row.
        if (notPlaced) {
            EXPECT_EQ(prompts.messages, (std::vector<std::string>{
                                            "Måltiden är full: 1 av receptets 3 rader fick inte plats."}));
        } else {
            EXPECT_TRUE(prompts.messages.empty()) << "case " << k;
        }
    }
}

TEST_F(RecipeTest, NamesIngredientsWhoseFoodIsGone)
{
    // Foods 4711 and 4712 are in no table.
    Store(RecipeRegister::Own, "Gammalt", "100!10/1@dl;4711!5/1@st;4712!5/1@st;300!55/55@st;0!0/0@port;");
    state->recipes.MarkRecipeBounds = 2;
    ScriptedPrompts prompts;
    ASSERT_TRUE(LoadRecipe(*state, prompts, {RecipeRegister::Own, "Gammalt"}));
    // The missing foods are left out and the rest close up, so 300 takes row 2.
    EXPECT_EQ(Codes(3), (std::vector<std::string>{"100", "300", "0"}));
    EXPECT_EQ(
        prompts.messages,
        (std::vector<std::string>{
            "Dessa livsmedel i receptet finns inte längre i tabellerna och hämtades inte: 4711, 4712"}));
}

TEST_F(RecipeTest, MissingTitleLeavesTheMealAlone)
{
    ScriptedPrompts prompts;
    // Both the title lookup and the key lookup report the missing recipe.
    EXPECT_FALSE(LoadRecipe(*state, prompts, {RecipeRegister::Own, "Finns inte"}));
    EXPECT_FALSE(LoadRecipeFromKey(*state, prompts, "receptegna7"));
    EXPECT_EQ(prompts.messages, (std::vector<std::string>{"Hittar inte receptet", "Hittar inte receptet"}));
    EXPECT_TRUE(Row(1).IsEmpty());
    // Nothing changed, so the calculation is not marked dirty.
    EXPECT_FALSE(state->CalculationDirty);
}

TEST_F(RecipeTest, LongTitlesSharingEightyCharactersLoadTheirOwnRecipe)
{
    // Two titles that share their first 80 characters.
    const std::string stem(80, 'k');
    Store(RecipeRegister::Own, stem + " med mjöl", "100!10/1@dl;0!0/0@port;");
    Store(RecipeRegister::Own, stem + " med ägg", "300!55/55@st;0!0/0@port;");
    state->recipes.MarkRecipeBounds = 2;
    ASSERT_EQ(state->picker.ownRecipes.Count(), 2u);
    for (const FoodIndexEntry& entry : state->picker.ownRecipes) {
        state->calculation.ClearRows();
        ScriptedPrompts prompts;
        // The key decides which recipe loads, not the 80-character list name.
        ASSERT_TRUE(LoadRecipeFromKey(*state, prompts, entry.key)) << entry.key;
        const bool withEgg = entry.key.find("med ägg") != std::string::npos;
        EXPECT_EQ(Row(1).code, withEgg ? "300" : "100");
        // Names in the list are cut to 80 characters, so here both read the same.
        EXPECT_EQ(entry.name.size(), 80u);
    }
}

TEST_F(RecipeTest, ARememberedEntryLoadsTheSameRecipeAfterARebuild)
{
    Store(RecipeRegister::Own, "Bullar", "100!10/1@dl;0!0/0@port;");
    state->recipes.MarkRecipeBounds = 2;
    // The entry is kept as a name and a key, the way a remembered list entry is.
    const FoodListEntry remembered{state->picker.ownRecipes[0].name, state->picker.ownRecipes[0].key};
    // A recipe that sorts first moves "Bullar" to position 1.
    Store(RecipeRegister::Own, "Apelsinkaka", "300!55/55@st;0!0/0@port;");
    ASSERT_EQ(state->picker.ownRecipes[0].name, "Apelsinkaka");
    ScriptedPrompts prompts;
    // The entry is found by its key, although its position in the list has changed.
    AddFood(*state, prompts, remembered);
    EXPECT_EQ(Row(1).code, "100");
}

TEST_F(RecipeTest, ADroppedRecipeInInsertModeMovesNoRow)
{
    Store(RecipeRegister::Own, "Ett", "300!55/55@st;0!0/0@port;");
    state->recipes.MarkRecipeBounds = 2;
    for (int r = 1; r <= 3; ++r)
        Use(r);
    Row(2).name = "second";
    ScriptedPrompts prompts;
    // Asked to insert at row 2, a recipe takes the first empty row instead, here row 4, and shifts
    // nothing.
    AddFood(*state, prompts, FoodListEntry{"Ett", state->picker.ownRecipes[0].key}, 2, true);
    EXPECT_EQ(Codes(5), (std::vector<std::string>{"300", "300", "300", "300", "0"}));
    EXPECT_EQ(Row(2).name, "second");
    EXPECT_EQ(Row(3).name, "used");
    EXPECT_EQ(Row(4).name, "Ägg");
}

TEST_F(RecipeTest, CookbookModeLoadsIntoAFreshCalculationWithoutQuestions)
{
    Store(RecipeRegister::Own, "Fyra", "100!240/60@dl;0!0/0@port;", "4");
    // Day 3, meal 2 holds a row and the calculation is dirty; cookbook mode throws both away
    // without asking.
    state->CurrentDay = 3;
    state->CurrentMeal = 2;
    state->calculation.Row(3, 2, 1).code = "300";
    state->CalculationDirty = true;
    state->recipes.CookbookMode = true;
    ScriptedPrompts prompts;
    ASSERT_TRUE(LoadRecipe(*state, prompts, {RecipeRegister::Own, "Fyra"}));
    // Cookbook mode starts over in day 0, meal 0.
    EXPECT_EQ(state->CurrentDay, 0);
    EXPECT_EQ(state->CurrentMeal, 0);
    EXPECT_TRUE(state->calculation.Row(3, 2, 1).IsEmpty());
    // No divide question is asked, so the 240 g of the 4-portion recipe stay whole.
    EXPECT_FLOAT_EQ(Row(1).grams, 240);
    EXPECT_TRUE(state->CalculationDirty);

    // With the current recipe changed, neither Yes nor Cancel to the question that follows lets
    // the load go on, and the flag stays set.
    state->recipes.RecipeChanged = true;
    for (Answer answer : {Answer::Yes, Answer::Cancel}) {
        prompts.answers = {answer};
        EXPECT_FALSE(LoadRecipe(*state, prompts, {RecipeRegister::Own, "Fyra"}));
        EXPECT_TRUE(state->recipes.RecipeChanged);
    }
}

TEST(RecipePreview, ListsEachFoodOnceFromTheTablesALoadUses)
{
    FixtureData data;
    data.Table("nalvex100", kFoods);
    data.Table("egna", kOwnFoods);
    data.Table("fabrikant", "Kod\tLivsmedel\n900\tSylt från fabrik\n");
    // Each preview line holds the grams, rounded and right-aligned in eight characters, then the
    // food's name from the table a load would take it from.
    auto state = data.Start();
    // 200 is in the national and the own table, 900 in the manufacturers' and the own table (the
    // manufacturers' comes first, as in a load); 4711 nowhere; a text row adds nothing.
    EXPECT_EQ(
        IngredientPreview(*state,
                          "200!600/15@msk;Sås:!0/0@;4711!3/1@st;900!40/20@msk;100!12.6/1@dl;0!0/0@port;"),
        (std::vector<std::string>{"    600g    Mjölk", "     40g    Sylt från fabrik", "     13g    Mjöl"}));
}

// ---- Saving and deleting ------------------------------------------------------------------------

class SaveTest : public RecipeTest {
public:
    void Meal()
    {
        // Rows 1, 2 and 5 are filled and rows 3 and 4 are left empty, so saving must skip the gap.
        Row(1).code = "100", Row(1).grams = 12.6f, Row(1).unitWeight = 0.4f, Row(1).unit = "krm";
        Row(2).code = "Deg:", Row(2).name = "Deg:";
        Row(5).code = "300", Row(5).grams = 110, Row(5).unitWeight = 55, Row(5).unit = "st";
        state->recipes.CurrentRecipe = {"Bröd",      "Bak",      "Vardag", "4", "Knåda.\nGrädda.",
                                        "Extra ett", "Extra två"};
    }
    RecipeRecord Stored(RecipeRegister reg, const std::string& title)
    {
        Table table;
        RecipeRecord record;
        EXPECT_TRUE(OpenRecipeTable(state->database, reg, table).ok);
        // If the record is not found, the test fails here and a default record is returned.
        EXPECT_TRUE(FindRecipe(table, title, record)) << title;
        return record;
    }
};

TEST_F(SaveTest, StoresTheMealInTheOwnRegister)
{
    Meal();
    ScriptedPrompts prompts;
    ASSERT_TRUE(SaveRecipe(*state, prompts, RecipeRegister::Own));
    EXPECT_EQ(prompts.messages, (std::vector<std::string>{"Bröd upplagt i egna receptregistret"}));
    const RecipeRecord record = Stored(RecipeRegister::Own, "Bröd");
    // 12.6 g is stored as 13 and the 0.4 unit weight keeps its decimals; the empty rows 3 and 4
    // leave no entry.
    EXPECT_EQ(record.ingredients, "100!13/0.4@krm;Deg:!0/0@;300!110/55@st;0!0/0@port;");
    EXPECT_EQ(record.method, "Knåda.\nGrädda.");
    EXPECT_EQ(record.portions, "4");
    EXPECT_EQ(record.extra1, "Extra ett");
    ASSERT_EQ(state->recipes.own.headers.size(), 1u);
    EXPECT_EQ(state->picker.ownRecipes[0].name, "Bröd");

    // Loaded again, the three rows come in three consecutive rows and the small unit survives.
    state->calculation.ClearRows();
    state->recipes.MarkRecipeBounds = 2;
    prompts.answers = {Answer::No};
    ASSERT_TRUE(LoadRecipe(*state, prompts, {RecipeRegister::Own, "Bröd"}));
    EXPECT_EQ(Codes(4), (std::vector<std::string>{"100", "Deg:", "300", "0"}));
    EXPECT_FLOAT_EQ(Row(1).unitWeight, 0.4f);
}

TEST_F(SaveTest, RefusesBeforeWritingAndSaysNothingWhenNotSaved)
{
    struct Case {
        std::function<void(SaveTest&)> change;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {[](SaveTest& t) { t.state->recipes.CurrentRecipe.title.clear(); }, {"Du måste ange en rubrik"}},
        {[](SaveTest& t) { t.state->recipes.CurrentRecipe.title = "Bröd; grovt"; },
         {"Rubriken får inte innehålla något av tecknen ! ; / @ { }"}},
        {[](SaveTest& t) { t.state->recipes.CurrentRecipe.portions = "2,5"; },
         {"Antalet portioner måste vara ett heltal."}},
        {[](SaveTest& t) { t.Row(2).code = "Deg: 1/2 sats"; },
         {"\"Deg: 1/2 sats\" innehåller något av tecknen ! ; / @ och kan inte sparas i ett recept."}},
    };
    // Each case starts from the valid meal, breaks one thing, and expects the save to stop with
    // exactly one message.
    for (const Case& c : cases) {
        Meal();
        c.change(*this);
        ScriptedPrompts prompts;
        EXPECT_FALSE(SaveRecipe(*state, prompts, RecipeRegister::Own));
        EXPECT_EQ(prompts.messages, c.messages);
    }
    // None of the refused saves wrote a record.
    EXPECT_TRUE(state->recipes.own.headers.empty());
}

TEST_F(SaveTest, AnExistingTitleIsReplacedOnlyOnYes)
{
    Meal();
    ScriptedPrompts prompts;
    ASSERT_TRUE(SaveRecipe(*state, prompts, RecipeRegister::Own));
    prompts.messages.clear();
    // A changed amount with No to replacing leaves the stored record as it was and shows no
    // message.
    Row(5).grams = 220;
    prompts.answers = {Answer::No};
    EXPECT_FALSE(SaveRecipe(*state, prompts, RecipeRegister::Own));
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(Stored(RecipeRegister::Own, "Bröd").ingredients,
              "100!13/0.4@krm;Deg:!0/0@;300!110/55@st;0!0/0@port;");
    prompts.answers = {Answer::Yes};
    EXPECT_TRUE(SaveRecipe(*state, prompts, RecipeRegister::Own));
    EXPECT_EQ(Stored(RecipeRegister::Own, "Bröd").ingredients,
              "100!13/0.4@krm;Deg:!0/0@;300!220/55@st;0!0/0@port;");
    // Replacing keeps a single header for the title.
    EXPECT_EQ(state->recipes.own.headers.size(), 1u);
}

TEST_F(SaveTest, TheGeneralRegisterAsksFirstAndWritesNoExtraLines)
{
    // An existing general record with two extra lines.
    Store(RecipeRegister::General,
          RecipeRecord{"Bröd", "", "", "0!0/0@port;", "", "", "gammal extra", "gammal två"});
    Meal();
    ScriptedPrompts prompts;
    // The general register asks for confirmation before anything else, and Cancel stops there.
    prompts.answers = {Answer::Cancel};
    EXPECT_FALSE(SaveRecipe(*state, prompts, RecipeRegister::General));
    prompts.answers = {Answer::Yes, Answer::Yes};
    ASSERT_TRUE(SaveRecipe(*state, prompts, RecipeRegister::General));
    // The second save asks for confirmation, then asks whether to replace the existing title.
    EXPECT_EQ(prompts.questions,
              (std::vector<std::string>{"Säkert du vill spara i ALLMÄNNA RECEPTREGISTRET?",
                                        "Säkert du vill spara i ALLMÄNNA RECEPTREGISTRET?",
                                        "Recept med detta namn finns redan, vill du ersätta det?"}));
    EXPECT_EQ(prompts.messages, (std::vector<std::string>{"Bröd upplagd i allmänna receptregistret."}));
    // The replaced record keeps the extra lines it had; a new one gets none.
    const RecipeRecord record = Stored(RecipeRegister::General, "Bröd");
    EXPECT_EQ(record.extra1, "gammal extra");
    EXPECT_EQ(record.extra2, "gammal två");
    EXPECT_EQ(record.group1, "Bak");
    // A new title makes a new record, and a new record gets empty extra lines.
    state->recipes.CurrentRecipe.title = "Bröd 2";
    prompts.answers = {Answer::Yes};
    ASSERT_TRUE(SaveRecipe(*state, prompts, RecipeRegister::General));
    EXPECT_EQ(Stored(RecipeRegister::General, "Bröd 2").extra1, "");
}

TEST_F(SaveTest, DeleteWorksOnTheRegisterOfTheLastLoadedRecipeOnly)
{
    Store(RecipeRegister::Own, "Bröd", "0!0/0@port;");
    Store(RecipeRegister::General, "Bröd", "0!0/0@port;");
    state->recipes.CurrentRecipe.title = "Bröd";
    state->recipes.CurrentRecipe.group1 = "Bak";
    ScriptedPrompts prompts;
    // With no register recorded from a load, deletion is refused with a message and nothing is
    // removed.
    EXPECT_EQ(DeleteRecipe(*state, prompts), RecipeDeletion::Declined);
    EXPECT_EQ(prompts.messages,
              (std::vector<std::string>{"Hämta receptet från ett receptregister innan du tar bort det."}));
    EXPECT_EQ(state->recipes.general.headers.size(), 1u);

    // No changes nothing.
    prompts.messages.clear();
    // Only the register set as the last loaded one is touched, so the general "Bröd" stays.
    state->recipes.LastRecipeRegister = RecipeRegister::Own;
    prompts.answers = {Answer::No};
    EXPECT_EQ(DeleteRecipe(*state, prompts), RecipeDeletion::Declined);
    EXPECT_EQ(state->recipes.own.headers.size(), 1u);
    EXPECT_EQ(state->recipes.CurrentRecipe.title, "Bröd");

    prompts.answers = {Answer::Yes};
    EXPECT_EQ(DeleteRecipe(*state, prompts), RecipeDeletion::Deleted);
    EXPECT_EQ(prompts.questions.back(), "Säkert att du vill radera Bröd");
    EXPECT_TRUE(state->recipes.own.headers.empty());
    EXPECT_EQ(state->recipes.general.headers.size(), 1u);
    EXPECT_TRUE(state->recipes.CurrentRecipe.title.empty());
    EXPECT_TRUE(state->recipes.CurrentRecipe.group1.empty()); // no half of the deleted header stays

    prompts.answers = {Answer::Yes};
    // Naming the register and title directly goes to the lookup, which reports that the title is
    // gone.
    EXPECT_EQ(DeleteRecipe(*state, prompts, RecipeRegister::Own, "Bröd"), RecipeDeletion::NotDeleted);
    EXPECT_EQ(prompts.messages, (std::vector<std::string>{"Cannot find Bröd"}));
}

// ---- Recipe into a food, dividing, meal files ---------------------------------------------------

TEST_F(RecipeTest, MealBecomesAnOwnFoodPerHundredGrams)
{
    // Every nutrient is missing except those set here, so the missing-value rule shows in the
    // results.
    Row(1) = MealRow{};
    Row(1).code = "100", Row(1).grams = 400;
    Row(1).nutrients.fill(kMissingValue);
    Row(1).nutrients[SlotIndex(15)] = 1400, Row(1).nutrients[SlotIndex(19)] = 10;
    Row(2).code = "300", Row(2).grams = 100;
    Row(2).nutrients.fill(kMissingValue);
    Row(2).nutrients[SlotIndex(15)] = 600, Row(2).nutrients[SlotIndex(19)] = 12,
    Row(2).nutrients[SlotIndex(20)] = 10;
    Row(3).code = "Text:";
    ScriptedPrompts prompts;
    prompts.answers = {Answer::Yes};
    prompts.inputAnswers = {"Pajdeg", "500"};
    // The food takes code 950, the first RESERV row of the own table.
    auto code = MealToOwnFood(*state, prompts);
    ASSERT_EQ(code, "950");
    EXPECT_EQ(prompts.inputs,
              (std::vector<std::string>{
                  "|Skriv namnet på den nya artikeln: ",
                  "Alla artiklar läggs upp per 100 gram|Ange vad det färdiga receptet väger"}));
    EXPECT_EQ(prompts.messages,
              (std::vector<std::string>{
                  "\"Pajdeg\"  är upplagt, starta om programmet innan den nya artikeln kan användas"}));
    Table& egna = state->foodTables[FoodSource::Egna];
    ASSERT_TRUE(egna.FindKey("950"));
    const FoodRecord food = ReadFoodRecord(egna);
    EXPECT_EQ(food.name, "Pajdeg");
    EXPECT_EQ(food.unit, "port");
    EXPECT_FLOAT_EQ(food.unitWeight, 500);
    // Sums are taken per 100 g of the 500 g typed: 400 g and 100 g give 4 × 1400 + 600 = 6200, and
    // 6200 over 5 is 1240. For the slot that only food 300 has, flour's missing value adds
    // nothing: 10 over 5 is 2.
    EXPECT_FLOAT_EQ(food.nutrients[SlotIndex(15)], (4 * 1400 + 600) / 5.0f);
    EXPECT_FLOAT_EQ(food.nutrients[SlotIndex(19)], (4 * 10 + 12) / 5.0f);
    EXPECT_FLOAT_EQ(food.nutrients[SlotIndex(20)], 10 / 5.0f);
    EXPECT_FLOAT_EQ(food.nutrients[SlotIndex(21)], kMissingValue); // no ingredient has it
}

TEST_F(RecipeTest, MealToOwnFoodRefusals)
{
    Row(1).code = "100", Row(1).grams = 100;
    struct Case {
        std::vector<Answer> answers;
        std::vector<std::optional<std::string>> inputs;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {{Answer::No}, {}, {}},
        {{Answer::Yes}, {std::nullopt}, {}},
        {{Answer::Yes}, {""}, {"Den nya artikeln måste ha ett namn, och det får inte vara RESERV."}},
        {{Answer::Yes}, {"reserv"}, {"Den nya artikeln måste ha ett namn, och det får inte vara RESERV."}},
        {{Answer::Yes}, {"Paj", "0"}, {"Felaktig vikt"}},
        {{Answer::Yes}, {"Paj", ""}, {"Felaktig vikt"}},
        {{Answer::Yes}, {"Paj", std::nullopt}, {}},
    };
    // No, or cancelling the name or the weight, ends without a message. An empty name, a RESERV
    // name in any case, and a weight of 0 or blank each give one message.
    for (const Case& c : cases) {
        ScriptedPrompts prompts;
        prompts.answers.assign(c.answers.begin(), c.answers.end());
        prompts.inputAnswers.assign(c.inputs.begin(), c.inputs.end());
        EXPECT_FALSE(MealToOwnFood(*state, prompts));
        EXPECT_EQ(prompts.messages, c.messages);
    }
    Table& egna = state->foodTables[FoodSource::Egna];
    ASSERT_TRUE(egna.FindKey("950"));
    // After every refusal, reserve row 950 is still a placeholder.
    EXPECT_EQ(egna.FieldText("Livsmedel"), "RESERV");
}

TEST(MealToOwnFoodWithoutReserve, SaysSoBeforeAnyQuestion)
{
    FixtureData data;
    // An own table without a RESERV row.
    data.Table("egna", "Kod\tLivsmedel\n1\tSylt\n");
    auto state = data.Start();
    ScriptedPrompts prompts;
    EXPECT_FALSE(MealToOwnFood(*state, prompts));
    // A missing reserve row is reported before any question is asked.
    EXPECT_TRUE(prompts.questions.empty());
    EXPECT_EQ(prompts.messages.size(), 1u);
}

TEST_F(RecipeTest, DivideMealDividesEveryAmount)
{
    // The meal is divided by 4, 0.5 and 2.5, typed with a comma or a point: 200 g become 50, 400
    // and 80.
    const std::tuple<const char*, float> cases[] = {{"4", 50}, {"0,5", 400}, {"2.5", 80}};
    for (const auto& [typed, grams] : cases) {
        state->calculation.ClearRows();
        state->CalculationDirty = false;
        Row(1).code = "100", Row(1).grams = 200;
        Row(2).code = "Text:";
        Row(3).code = "300", Row(3).grams = 200;
        ScriptedPrompts prompts;
        prompts.inputAnswers = {typed};
        prompts.answers = {Answer::Yes};
        ASSERT_TRUE(DivideMeal(*state, prompts));
        EXPECT_EQ(prompts.questions.back(),
                  std::string("Alla vikter i den pågående måltiden kommer nu att divideras med ") + typed +
                      " ?");
        EXPECT_FLOAT_EQ(Row(1).grams, grams) << typed;
        EXPECT_FLOAT_EQ(Row(3).grams, grams) << typed;
        // The text row carries no grams and stays at 0.
        EXPECT_FLOAT_EQ(Row(2).grams, 0);
        EXPECT_TRUE(state->CalculationDirty);
    }
    ScriptedPrompts prompts;
    // A divisor of 0 is refused.
    prompts.inputAnswers = {"0"};
    prompts.answers = {Answer::Yes};
    EXPECT_FALSE(DivideMeal(*state, prompts));
    EXPECT_EQ(prompts.messages, (std::vector<std::string>{"Fel antal portioner"}));
    prompts.inputAnswers = {"4"};
    // No leaves the grams from the last case, 80, as they were.
    prompts.answers = {Answer::No};
    EXPECT_FALSE(DivideMeal(*state, prompts));
    EXPECT_FLOAT_EQ(Row(1).grams, 80);
}

std::string MealFileBytes(const std::vector<MealRow>& rows)
{
    // The file starts with one header record the size of a row, all zeros here, before the row
    // images.
    std::string bytes(kMealRowImageSize, '\0'); // the header record
    for (const MealRow& row : rows) {
        const MealRowImage image = ToImage(row);
        bytes.append(reinterpret_cast<const char*>(image.data()), image.size());
    }
    return bytes;
}

TEST_F(RecipeTest, MealFilesAppendToEmptyRowsAndStopCleanlyOnDamage)
{
    MealRow a;
    a.code = "100", a.name = "Mjöl", a.grams = 60;
    a.nutrients[SlotIndex(15)] = 1400;
    MealRow b = a;
    b.code = "300", b.name = "Ägg";
    MealRow bad = a;
    // A NaN amount makes this row's image hold a number that cannot be taken.
    bad.grams = std::numeric_limits<float>::quiet_NaN();
    const std::string good = MealFileBytes({a, b});
    struct Case {
        std::string bytes;
        int added;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {good, 2, {}},
        {good.substr(0, good.size() - 10),
         1,
         {"Receptfilen är avkortad; raderna före det avkortade stället har hämtats."}},
        {MealFileBytes({a, bad, b}),
         1,
         {"Receptfilen innehåller ett felaktigt tal; raderna före det har hämtats."}},
        {"", 0, {"Receptfilen är tom eller avkortad."}},
    };
    TempDir dir;
    // Cutting 10 bytes damages only the second image, so one row comes in. The NaN row stops
    // reading after the row before it. An empty file brings in nothing.
    for (const Case& c : cases) {
        state->calculation.ClearRows();
        // Row 1 is used, so appended rows start at row 2.
        Use(1);
        testing::WriteFile(dir / "m.recept", c.bytes);
        ScriptedPrompts prompts;
        // The return value is the number of rows added.
        EXPECT_EQ(ReadMealFileIntoMeal(*state, prompts, dir / "m.recept"), c.added);
        EXPECT_EQ(prompts.messages, c.messages);
        EXPECT_EQ(Row(1).name, "used");
        if (c.added > 0) {
            EXPECT_EQ(Row(2).code, "100");
        }
    }
    // Through the menu command: the chosen name is forced to ".recept".
    testing::WriteFile(dir / "m.recept", good);
    state->calculation.ClearRows();
    state->CalculationDirty = false;
    ScriptedPrompts prompts;
    // Picking m.txt reads m.recept.
    prompts.files = {dir / "m.txt"};
    EXPECT_TRUE(AppendMealFile(*state, prompts));
    EXPECT_EQ(Codes(3), (std::vector<std::string>{"100", "300", "0"}));
    EXPECT_TRUE(state->CalculationDirty);
    // Appending also recalculates the totals.
    EXPECT_GT(state->totals->mealTotals[0][0][SlotIndex(15)], 0);
}

TEST_F(RecipeTest, ContentsGivePerPortionFiguresAndMissingValues)
{
    // A base of 2 portions, with a text row and a food found in no table among the ingredients.
    Store(RecipeRegister::Own, "Två", "100!200/60@dl;Text:!0/0@;4711!5/1@st;300!110/55@st;0!0/0@port;", "2");
    auto contents = ReadRecipeContents(*state, {RecipeRegister::Own, "Två"});
    ASSERT_TRUE(contents);
    ASSERT_EQ(contents->ingredients.size(), 4u);
    EXPECT_EQ(contents->ingredients[0].name, "Mjöl");
    EXPECT_EQ(contents->ingredients[1].name, "Text:");
    // The food found in no table is listed but marked as not found.
    EXPECT_FALSE(contents->ingredients[2].found);
    // 200 g of flour and 110 g of egg give 2 × 1400 + 1.1 × 600, and per portion half of that.
    EXPECT_FLOAT_EQ(contents->whole[SlotIndex(15)], 2 * 1400 + 1.1f * 600);
    EXPECT_FLOAT_EQ(contents->perPortion[SlotIndex(15)], (2 * 1400 + 1.1f * 600) / 2);
    // Only egg has this slot, so 1.1 × 10 = 11, with flour's missing value adding nothing. A slot
    // that no ingredient has stays missing.
    EXPECT_FLOAT_EQ(contents->whole[SlotIndex(20)], 11);
    EXPECT_FLOAT_EQ(contents->perPortion[SlotIndex(21)], kMissingValue);
}

// ---- Storage ------------------------------------------------------------------------------------

TEST(RecipeStorage, AFolderOfTheFirstSchemaVersionGetsTheRegisters)
{
    FixtureData data;
    data.Table("nalvex100", kFoods);
    // recept2 holds the general register in its old form, with a line break in the method escaped
    // as "\n".
    data.Table("recept2",
               "Rubrik\tkodgram\tBeskrivning\tGrundPort\nGröt\t100!35/35@dl;0!0/0@port;\tKoka.\\nRör.\t2\n");
    // Build the folder as the first version did: no recipe tables, version 1.
    std::filesystem::create_directories(data.DataFolder());
    std::vector<const TableDef*> oldDefs;
    for (const TableDef* def : ShippedTableDefs()) {
        if (def != &OwnRecipeTableDef() && def != &GeneralRecipeTableDef()) oldDefs.push_back(def);
    }
    ASSERT_TRUE(
        BuildTablesDatabase(oldDefs, data.Work() / "shipped" / "tables", data.DataFolder() / kTablesFile).ok);
    {
        Database db;
        ASSERT_TRUE(db.Open(data.DataFolder() / kTablesFile).ok);
        // Version 1 marks the folder as old, and the edited food name is checked after the
        // upgrade.
        ASSERT_TRUE(db.Exec("PRAGMA user_version = 1").ok);
        ASSERT_TRUE(db.Exec("UPDATE nalvex100 SET Livsmedel = 'Mjöl ändrad' WHERE Kod = '100'").ok);
    }
    auto state = data.Start();
    // Starting the session upgrades the folder to the current version and adds the recipe table.
    EXPECT_EQ(state->database.SchemaVersion(), kTablesSchemaVersion);
    EXPECT_TRUE(state->database.HasTable("recept"));
    // The one record of recept2 has become the one header of the general register.
    ASSERT_EQ(state->recipes.general.headers.size(), 1u);
    Table table;
    RecipeRecord record;
    ASSERT_TRUE(OpenRecipeTable(state->database, RecipeRegister::General, table).ok);
    ASSERT_TRUE(FindRecipe(table, "Gröt", record));
    // The escaped line break has been turned into a real one.
    EXPECT_EQ(record.method, "Koka.\nRör.");
    // The user's own edits are untouched.
    auto source = FindFood(state->foodTables, "100", kAddOrder);
    ASSERT_TRUE(source);
    EXPECT_EQ(state->foodTables[*source].FieldText("Livsmedel"), "Mjöl ändrad");
}

TEST(RecipeStorage, MemoFieldsHoldLongTextUncut)
{
    FixtureData data;
    auto state = data.Start();
    std::string method;
    // A method of 400 lines, far longer than any short text field.
    for (int i = 0; i < 400; ++i)
        method += "Rad " + std::to_string(i) + " av arbetsgången.\n";
    Table table;
    ASSERT_TRUE(OpenRecipeTable(state->database, RecipeRegister::Own, table).ok);
    ASSERT_TRUE(WriteRecipeRecord(table, {std::string(120, 'x'), "", "", "0!0/0@port;", method, "", "", ""},
                                  false, true)
                    .ok);
    RecipeRecord record;
    // Searching with the full 120-character title still finds the record stored with 100
    // characters.
    ASSERT_TRUE(FindRecipe(table, std::string(120, 'x'), record)); // the title is cut to 100 as stored
    EXPECT_EQ(record.title.size(), 100u);
    EXPECT_EQ(record.method, method);
    EXPECT_EQ(table.Def().fields[3].type, FieldType::Memo);
}

TEST(RecipeStorage, ShippedGeneralRegisterLoadsAndUsesShippedFoods)
{
    unsetenv("VELMORA_SHIPPED_DATA");
    TempDir dir;
    ProgramState state;
    ASSERT_TRUE(StartSession(state, dir / "data").ok);
    // The shipped general register holds at least 25 recipes, and the own register starts empty.
    ASSERT_GE(state.recipes.general.headers.size(), 25u);
    EXPECT_TRUE(state.recipes.own.headers.empty());
    // Each shipped recipe must have a valid title, a group, a base of at least one portion and a
    // method. It also needs two or more ingredients, each found and with a unit.
    for (const RecipeHeader& header : state.recipes.general.headers) {
        EXPECT_FALSE(RecipeTitleProblem(header.title)) << header.title;
        EXPECT_FALSE(header.group1.empty()) << header.title;
        EXPECT_GE(RecipeBasePortions(header.portions), 1) << header.title;
        auto contents = ReadRecipeContents(state, {RecipeRegister::General, header.title});
        ASSERT_TRUE(contents) << header.title;
        EXPECT_FALSE(contents->record.method.empty()) << header.title;
        EXPECT_GE(contents->ingredients.size(), 2u) << header.title;
        for (const RecipeIngredientLine& line : contents->ingredients) {
            EXPECT_TRUE(line.found) << header.title << ": " << line.code;
            EXPECT_FALSE(line.unit.empty()) << header.title << ": " << line.code;
        }
        // A sensible dish: between 100 and 1500 kcal a portion.
        const float kcal = contents->perPortion[SlotIndex(16)];
        EXPECT_TRUE(kcal > 100 && kcal < 1500) << header.title << " " << kcal;
    }
    // The food list shows them.
    FillFoodList(state, "KÖTTBULLAR");
    bool listed = false;
    for (const FoodListEntry& entry : state.picker.shown)
        listed = listed || entry.key.find("{receptallm") != std::string::npos;
    EXPECT_TRUE(listed);
}

} // namespace
} // namespace velmora
