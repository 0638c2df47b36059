/*
 * Tests the food picker and the files read at start and written at close. FillFoodList fills
 * state.picker.shown from the national table, the manufacturers' table, the own foods, the product
 * database and the recipe sections, with a separator row before each section after the national
 * one. Other tests cover what is built on that list: the origin and group filters, the meal-kind
 * and recent lists, choosing a row into the calculation, the search and expiry prompts, and
 * favourites. Each TEST_F sets its tables on data before calling Start, which reads them into a
 * fresh ProgramState. ScriptedPrompts records every message and question and hands out the
 * scripted answers in order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/workspace_ops.h"
#include "fixture.h"
#include "program/foodlist_ops.h"
#include "program/startfiles.h"
#include "program/settings_ops.h"
#include "scriptedprompts.h"

namespace velmora {
namespace {

using testing::FixtureData;
using testing::ReadFile;
using testing::ScriptedPrompts;
using testing::SourceDir;
using testing::WriteFile;

// Display texts of the separator rows. Their keys are different, shorter texts (checked below), so
// tests that compare whole lists compare displays.
const std::string kManufacturers = "           --- FABRIKANTER (+ = wwwinfo) ---";
const std::string kOwn = "                         --- EGNA VÄRDEN ---";
const std::string kDabasOff = "                         --- DABAS EJ AKTIVERAD ---";
const std::string kDabasOn = "                         --- DABAS ---";
const std::string kOwnRecipes = "                         --- RECEPT EGNA ---";
const std::string kGeneralRecipes = "                         --- RECEPT ALLMÄNNA ---";

// Tab-separated header that every table given to data.Table starts with. Each row after it holds
// code, name, portion size, unit and first group.
constexpr const char* kHeader = "Kod\tLivsmedel\tPortionsstorlek\tEnhet\tGrupp1\n";

// Collects the display text of every shown row in list order, including separators and the
// no-match row.
std::vector<std::string> Displays(const ProgramState& state)
{
    std::vector<std::string> out;
    for (const FoodListEntry& e : state.picker.shown) out.push_back(e.display);
    return out;
}

// The names of the shown list without the separator rows.
std::vector<std::string> Foods(const ProgramState& state)
{
    std::vector<std::string> out;
    for (const FoodListEntry& e : state.picker.shown) {
        if (IsFoodEntry(e)) out.push_back(e.display);
    }
    return out;
}

// Fixture for the picker tests. Tables must be set on data before Start, because Start reads them.
class FoodListTest : public ::testing::Test {
protected:
    void Start()
    {
        state = data.Start();
        // The Swedish origin box is ticked so that national rows without a Norwegian or Danish
        // marker are listed. The origin test sets all three boxes itself.
        state->picker.swedish = true;
    }

    FixtureData data;
    std::unique_ptr<ProgramState> state;
    ScriptedPrompts prompts;
};

TEST_F(FoodListTest, PrefixMatchesComeBeforeContainsMatchesSourceBySource)
{
    data.Table("nalvex100", std::string(kHeader) +
                                "77\tChokladmjölk\t103\tdl\tMejeri\n"
                                "63\tFilmjölk fett 3%\t100\tdl\tMejeri\n"
                                "59\tMjölk fett 3%\t103\tdl\tMejeri\n"
                                "377\tMjölkchoklad\t5\tbit\tGodis\n"
                                "1\tBanan\t120\tst\tFrukt\n");
    data.Table("fabrikant", std::string(kHeader) + "F1\tHavredryck mjölkfri\t250\tglas\t\nF2\tMjölkpulver\t10\tmsk\t\n");
    data.Table("egna", std::string(kHeader) + "E1\tMin mjölkdrink\t200\tglas\t\n");
    Start();

    // The count covers only food rows: four national, two manufacturer and one own food contain
    // "mjölk", so 4 + 2 + 1 = 7. Banan is left out and separators are not counted.
    EXPECT_EQ(FillFoodList(*state, "mjölk"), 7);
    // Within each source, names that start with the text come before names that only contain it.
    // For the national rows that gives Mjölk fett 3% and Mjölkchoklad before Chokladmjölk and
    // Filmjölk. Mjölkpulver leads the manufacturers for the same reason.
    const std::vector<std::string> expected{
        "Mjölk fett 3%", "Mjölkchoklad", "Chokladmjölk", "Filmjölk fett 3%",
        kManufacturers,  "Mjölkpulver",  "Havredryck mjölkfri",
        kOwn,            "Min mjölkdrink",
        kDabasOff,       kOwnRecipes,    kGeneralRecipes,
    };
    EXPECT_EQ(Displays(*state), expected);

    const auto& shown = state->picker.shown;
    // A food's key is the name, then the code in braces, then the portion size, "@" and the unit:
    // here name "Mjölk fett 3%", code 59, size 103 and unit dl.
    EXPECT_EQ(shown[0].key, "Mjölk fett 3%{59}103@dl");
    // Separator keys are not the displays. They drop the "(+ = wwwinfo)" note, and the two recipe
    // keys have no space before the closing dashes.
    EXPECT_EQ(shown[4].key, " --- FABRIKANTER ---");
    EXPECT_EQ(shown[7].key, " --- EGNA VÄRDEN ---");
    EXPECT_EQ(shown[9].key, "         --- DABAS EJ AKTIVERAD ---");
    EXPECT_EQ(shown[10].key, " --- RECEPT EGNA---");
    EXPECT_EQ(shown[11].key, " --- RECEPT ALLMÄNNA---");
    EXPECT_EQ(state->picker.listMode, ListMode::Namn);

    // The upper-case search text finds the same; nothing found ends with the no-match row only.
    EXPECT_EQ(FillFoodList(*state, "MJÖLK"), 7);
    // With no match the count is 0, but the five separators are still listed, followed by a row
    // that shows the text in capitals after a double space.
    EXPECT_EQ(FillFoodList(*state, "gurka"), 0);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().display, "Ingen träff på  GURKA");
    // The no-match row has an empty key, which is what lets choosing refuse it later.
    EXPECT_EQ(shown.back().key, "");
    EXPECT_EQ(shown.size(), 6u);  // five separators and the no-match row
    // An empty search text also counts zero matches.
    EXPECT_EQ(FillFoodList(*state, ""), 0);
}

TEST_F(FoodListTest, TwoWordsMatchTheWholeTextAsPrefixAndBothWordsAnywhere)
{
    data.Table("nalvex100", std::string(kHeader) +
                                "1\tFilé av kyckling\t100\tg\t\n"
                                "2\tKyckling filé stekt\t100\tg\t\n"
                                "3\tKycklingfilé rå\t100\tg\t\n"
                                "4\tKycklinglever\t100\tg\t\n"
                                "5\tFilmjölk\t100\tdl\t\n");
    Start();
    // "Kyckling filé stekt" starts with the whole text. The other two contain both words
    // somewhere. Kycklinglever lacks "fil" and Filmjölk lacks "kyckling", so both are left out.
    EXPECT_EQ(FillFoodList(*state, "kyckling fil"), 3);
    EXPECT_EQ(Foods(*state), (std::vector<std::string>{"Kyckling filé stekt", "Filé av kyckling", "Kycklingfilé rå"}));
}

TEST_F(FoodListTest, OriginBoxesDecideWhichNationalFoodsAreListed)
{
    data.Table("nalvex100", std::string(kHeader) +
                                "1\tLax\t100\tg\tFisk\n"
                                "2\tLax/DK\t100\tg\tFisk\n"
                                "3\tLax/NO\t100\tg\tFisk/No\n"
                                "4\tLax/NO/DK\t100\tg\tFisk/No\n");
    // A manufacturer row with a Norwegian marker, which shows in every case below: the origin
    // boxes filter only the national table.
    data.Table("fabrikant", std::string(kHeader) + "F1\tLax/NO gravad\t100\tg\t\n");
    Start();
    struct Case {
        bool swedish, norwegian, danish;
        std::vector<std::string> foods;
    };
    // The Swedish box lists national names without a marker. The Norwegian box alone lists only
    // "/NO", and the Danish box alone only "/DK". "Lax/NO/DK" needs both boxes, and with no box
    // ticked no national row is left.
    const std::vector<Case> cases{
        {true, false, false, {"Lax", "Lax/NO gravad"}},
        {false, true, false, {"Lax/NO", "Lax/NO gravad"}},
        {false, false, true, {"Lax/DK", "Lax/NO gravad"}},
        {false, true, true, {"Lax/DK", "Lax/NO", "Lax/NO/DK", "Lax/NO gravad"}},
        {false, false, false, {"Lax/NO gravad"}},
    };
    for (const Case& c : cases) {
        state->picker.swedish = c.swedish;
        state->picker.norwegian = c.norwegian;
        state->picker.danish = c.danish;
        FillFoodList(*state, "lax");
        EXPECT_EQ(Foods(*state), c.foods) << c.swedish << c.norwegian << c.danish;
        // The contains pass filters the same way.
        FillFoodList(*state, "ax");
        EXPECT_EQ(Foods(*state), c.foods) << "contains " << c.swedish << c.norwegian << c.danish;
    }

    // The group box follows the Swedish and Norwegian boxes, case-sensitively on "/No".
    state->picker.swedish = true;
    state->picker.norwegian = false;
    FilterOriginGroups(*state);
    // With only the Swedish box ticked, groups containing "/No" are dropped. The heading stays
    // first.
    EXPECT_EQ(state->picker.groups, (std::vector<std::string>{" Livsmedelsgrupper", "Bröd", "Fisk"}));
    state->picker.swedish = false;
    state->picker.norwegian = true;
    FilterOriginGroups(*state);
    // With only the Norwegian box ticked, only groups containing "/No" remain after the heading.
    EXPECT_EQ(state->picker.groups, (std::vector<std::string>{" Livsmedelsgrupper", "Fisk/No"}));
}

TEST_F(FoodListTest, ExpiredAndPlaceholderRowsFollowTheirSourcesRules)
{
    // Each source gets one expired row and one "RESERV" placeholder, with the expiry word in
    // capitals in some names and in small letters in others.
    data.Table("nalvex100", std::string(kHeader) + "1\tOst UTGÅTT\t10\tg\t\n2\tRESERV\t0\tg\t\n");
    data.Table("fabrikant", std::string(kHeader) + "F1\tOstbåge utgått\t10\tg\t\nF2\tRESERV\t0\tg\t\n");
    data.Table("egna", std::string(kHeader) + "E1\tRESERV\t0\tg\t\nE2\tEgen ost UTGÅTT\t10\tg\t\n");
    Start();
    struct Case {
        const char* text;
        bool showExpired;
        std::vector<std::string> foods;
    };
    const std::vector<Case> cases{
        // A placeholder is kept out of the prefix pass only, so a part of its name finds it.
        {"res", false, {}},
        {"serv", false, {"RESERV", "RESERV", "RESERV"}},
        // Own foods are never filtered for expiry.
        {"ost", false, {"Egen ost UTGÅTT"}},
        {"ost", true, {"Ost UTGÅTT", "Ostbåge utgått", "Egen ost UTGÅTT"}},
    };
    for (const Case& c : cases) {
        // ShowExpired keeps its value between FillFoodList calls, so each case sets it.
        state->picker.ShowExpired = c.showExpired;
        FillFoodList(*state, c.text);
        EXPECT_EQ(Foods(*state), c.foods) << c.text << " " << c.showExpired;
    }
}

TEST_F(FoodListTest, ProductDatabaseIsListedOnlyWhileSwitchedOnAndLoadsOnce)
{
    // Three products with codes prefixed "dab". The last column holds the company, which
    // LoadDabasIndex collects into dabasCompanies.
    data.Table("dabas", std::string(kHeader) +
                            "dab7350012340018\tKycklingkorv grill\t70\tst\tSörmlandsgården AB\n"
                            "dab7311230000016\tFiskgratäng dill\t400\tport\tKustbryggan Fisk AB\n"
                            "dab7350012340025\tKöttbullar frysta\t15\tst\tSörmlandsgården AB\n");
    Start();
    // LastSearchText is set so that SwitchDabas has a search to run again after the switch; the
    // lists checked after each switch come from it.
    state->picker.LastSearchText = "korv";

    FillFoodList(*state, "korv");
    // While switched off, the product database section holds only its "not activated" separator.
    EXPECT_EQ(Displays(*state), (std::vector<std::string>{kManufacturers, kOwn, kDabasOff, kOwnRecipes,
                                                          kGeneralRecipes, "Ingen träff på  KORV"}));

    // Switching on before the index is loaded: the warning, an empty section, and a load to do.
    EXPECT_TRUE(SwitchDabas(*state, prompts, true));
    EXPECT_EQ(prompts.messages.back(),
              "OBS! Dabas-produkter är ofta ofullständigt deklarerade och produkter kan utgå i kommande uppdateringar");
    EXPECT_TRUE(Foods(*state).empty());
    EXPECT_EQ(Displays(*state)[2], kDabasOn);

    int reported = 0;
    // The callback receives the number of products loaded: three here.
    LoadDabasIndex(*state, [&](int n) { reported = n; });
    EXPECT_EQ(reported, 3);
    EXPECT_EQ(state->picker.dabas.Count(), 3u);
    // Companies in the order of their first product by name, each once, after the prompt item.
    EXPECT_EQ(state->picker.dabasCompanies,
              (std::vector<std::string>{"  Select company", "Kustbryggan Fisk AB", "Sörmlandsgården AB"}));
    LoadDabasIndex(*state);
    // A second load does not add the companies again.
    EXPECT_EQ(state->picker.dabasCompanies.size(), 3u);

    // False once the index is loaded: nothing remains to load. The search now finds the product in
    // its section.
    EXPECT_FALSE(SwitchDabas(*state, prompts, true));
    EXPECT_EQ(Foods(*state), (std::vector<std::string>{"Kycklingkorv grill"}));
    // Index 3 is the first row after the three separators that come before it (manufacturers, own
    // values, product database). The key keeps the full code with its "dab" prefix.
    EXPECT_EQ(state->picker.shown[3].key, "Kycklingkorv grill{dab7350012340018}70@st");

    // Index 2 into dabasCompanies is Sörmlandsgården AB. Both of its products are listed and the
    // count is returned.
    EXPECT_EQ(SearchDabasCompany(*state, 2), 2);
    EXPECT_EQ(Foods(*state), (std::vector<std::string>{"Kycklingkorv grill", "Köttbullar frysta"}));
    // Index 0 is the prompt item, so nothing is searched.
    EXPECT_EQ(SearchDabasCompany(*state, 0), std::nullopt);

    // Switching off removes the product rows again.
    SwitchDabas(*state, prompts, false);
    EXPECT_TRUE(Foods(*state).empty());
}

TEST_F(FoodListTest, GroupBoxListsEachGroupOnceAndFiltersTheNationalTable)
{
    data.Table("nalvex100", std::string(kHeader) +
                                "1\tLax\t100\tg\tFisk\n"
                                "2\tLättöl\t330\tflaska\tÖl\n"
                                "3\tMakrill rökt\t100\tg\tRökt fisk\n"
                                "4\tPilsner\t330\tflaska\tMellanöl\n"
                                "5\tSill\t100\tg\tFisk\n"
                                "6\tStrömming\t100\tg\t\n");
    Start();
    FilterOriginGroups(*state);
    // Each group is listed once after the heading: Fisk appears twice in the table and Strömming
    // has no group. Öl sorts after Rökt fisk.
    const std::vector<std::string> groups{" Livsmedelsgrupper", "Bröd", "Fisk", "Mellanöl", "Rökt fisk", "Öl"};
    ASSERT_EQ(state->picker.groups, groups);

    struct Case {
        int index;
        std::vector<std::string> foods;
    };
    // The results show only national foods of the chosen group, with no separators, whatever the
    // earlier "lax" search found. "Fisk" matches "Rökt fisk" by containment, but the two-letter
    // "Öl" matches only itself, not Mellanöl.
    const std::vector<Case> cases{
        {2, {"Lax", "Makrill rökt", "Sill"}},  // contains
        {5, {"Lättöl"}},                       // shorter than three letters: equal only
        {1, {}},
        {0, {}},                               // the heading
    };
    for (const Case& c : cases) {
        // The list is refilled before each case so that every filter starts from the same search.
        FillFoodList(*state, "lax");
        FilterFoodGroup(*state, c.index);
        // Bröd (index 1) has no foods in this table, and the heading (index 0) gives an empty
        // list.
        EXPECT_EQ(Displays(*state), c.foods) << groups[static_cast<std::size_t>(c.index)];
        // The chosen index is stored even when the list comes out empty.
        EXPECT_EQ(state->picker.groupIndex, c.index);
    }
}

TEST_F(FoodListTest, MealKindListsKeepFortyEntriesEach)
{
    Start();
    auto entry = [](int n) {
        std::string name = "Mat " + std::string(n < 10 ? "0" : "") + std::to_string(n);
        // Numbers below 10 get a leading zero, so names run "Mat 01" to "Mat 41" and keys look
        // like "Mat 01{1}100@g".
        return FoodListEntry{name, name + "{" + std::to_string(n) + "}100@g"};
    };
    for (int n = 1; n <= 40; ++n) RememberChosenFood(state->picker, 0, entry(n));
    RememberChosenFood(state->picker, 5, entry(99));
    // The forty-first entry for meal kind 0 drops its oldest entry, so "Mat 01" is gone.
    RememberChosenFood(state->picker, 0, entry(41));

    const auto& breakfast = state->picker.mealKindFoods[0];
    ASSERT_EQ(breakfast.size(), 40u);
    EXPECT_EQ(breakfast.front().display, "Mat 02");
    EXPECT_EQ(breakfast.back().display, "Mat 41");
    // The entry remembered with argument 5 lands in mealKindFoods[3].
    EXPECT_EQ(state->picker.mealKindFoods[3].size(), 1u);
    // The recent foods count all meals together.
    ASSERT_EQ(state->picker.recentFoods.size(), 40u);
    // 42 foods were remembered across all meals, and the cap of 40 dropped "Mat 01" and "Mat 02".
    EXPECT_EQ(state->picker.recentFoods.front().display, "Mat 03");

    ShowMealKindList(*state, 7);
    // Argument 7 shows the list that holds only the entry added with argument 5.
    EXPECT_EQ(Displays(*state), std::vector<std::string>{"Mat 99"});
}

TEST_F(FoodListTest, ChoosingAddsFoodsOnlyAndTextRowsTakeTheFirstFreeRow)
{
    data.Table("nalvex100", std::string(kHeader) + "1\tBanan\t120\tst\tFrukt\n");
    Start();
    FillFoodList(*state, "banan");
    // Banan plus five separators makes six rows.
    ASSERT_EQ(state->picker.shown.size(), 6u);
    // Indexes 1 to 5 are the separators, and choosing any of them adds nothing.
    for (int separator = 1; separator < 6; ++separator) EXPECT_FALSE(ChooseFoodListEntry(*state, prompts, separator));
    FillFoodList(*state, "gurka");
    EXPECT_FALSE(ChooseFoodListEntry(*state, prompts, 5));  // the no-match row
    // Row 1 is the first food row, and it is still empty after the refused choices.
    EXPECT_TRUE(state->calculation.Row(0, 0, 1).IsEmpty());

    FillFoodList(*state, "banan");
    EXPECT_TRUE(ChooseFoodListEntry(*state, prompts, 0));
    EXPECT_EQ(state->calculation.Row(0, 0, 1).code, "1");
    // Choosing takes the code and the portion size: 120 for one "st" of banana.
    EXPECT_FLOAT_EQ(state->calculation.Row(0, 0, 1).grams, 120.0f);

    state->CalculationDirty = false;
    // Row 1 now holds the banana, so the text goes to row 2. It fills both code and name and marks
    // the calculation dirty.
    EXPECT_EQ(AddTextRow(*state, "12:00 lunch på jobbet"), 2);
    EXPECT_EQ(state->calculation.Row(0, 0, 2).code, "12:00 lunch på jobbet");
    EXPECT_EQ(state->calculation.Row(0, 0, 2).name, "12:00 lunch på jobbet");
    EXPECT_TRUE(state->calculation.Row(0, 0, 2).IsTextRow());
    EXPECT_TRUE(state->CalculationDirty);

    // A full meal: the text replaces row 199.
    for (int r = 1; r <= kLastRow; ++r) state->calculation.Row(0, 0, r).code = "1";
    EXPECT_EQ(AddTextRow(*state, "kväll: te"), kLastRow);
    EXPECT_EQ(state->calculation.Row(0, 0, kLastRow).name, "kväll: te");
    EXPECT_TRUE(prompts.questions.empty());
}

TEST_F(FoodListTest, PromptedSearchNeedsTwoCharacters)
{
    data.Table("nalvex100", std::string(kHeader) + "1\tTomatsoppa\t250\tport\t\n");
    Start();
    // Scripted answers in order: one character (too short), a cancel, then a valid word.
    prompts.inputAnswers = {std::string("s"), std::nullopt, std::string("soppa")};
    EXPECT_EQ(SearchByPrompt(*state, prompts), std::nullopt);
    EXPECT_EQ(prompts.messages, std::vector<std::string>{"Minst två tecken behövs för att söka"});
    // A cancelled input returns nothing and leaves LastSearchText untouched.
    EXPECT_EQ(SearchByPrompt(*state, prompts), std::nullopt);
    EXPECT_EQ(state->picker.LastSearchText, "");
    // A valid word returns the match count and becomes LastSearchText.
    EXPECT_EQ(SearchByPrompt(*state, prompts), 1);
    EXPECT_EQ(state->picker.LastSearchText, "soppa");
    // The prompt text and the input title are passed as one string joined by "|".
    EXPECT_EQ(prompts.inputs.front(), "Skriv ett ord att söka på (t.ex. soppa)|Sökord+ENTER");
}

TEST_F(FoodListTest, ExpiredQuestionKeepsTheSettingOnCancel)
{
    data.Table("nalvex100", std::string(kHeader) + "1\tOst UTGÅTT\t10\tg\t\n");
    Start();
    // Yes shows the expired row, Cancel leaves ShowExpired as Yes set it, and No hides the row
    // again.
    prompts.answers = {Answer::Yes, Answer::Cancel, Answer::No};
    EXPECT_EQ(AskShowExpired(*state, prompts, "ost"), 1);
    EXPECT_EQ(state->picker.LastSearchText, "ost");
    EXPECT_EQ(AskShowExpired(*state, prompts, "ost"), 1);
    EXPECT_EQ(AskShowExpired(*state, prompts, "ost"), 0);
    EXPECT_EQ(prompts.questions.front(), "Visa också artiklar som UTGÅTT");
}

TEST_F(FoodListTest, FavouritesAreAddedOnceAndRemovedInFavouritesMode)
{
    data.Table("nalvex100", std::string(kHeader) + "1\tBanan\t120\tst\t\n2\tBanankaka\t50\tbit\t\n");
    Start();
    FillFoodList(*state, "banan");
    // Row 1 is Banankaka, whose code is 2. Rows from 2 onward are separators.
    ASSERT_TRUE(SetContextEntry(*state, 1));
    EXPECT_EQ(state->picker.ContextFoodCode, "2");
    EXPECT_TRUE(AddContextEntryToFavourites(*state));
    // A food already in the favourites is not added a second time.
    EXPECT_FALSE(AddContextEntryToFavourites(*state));
    SetContextEntry(*state, 0);
    EXPECT_TRUE(AddContextEntryToFavourites(*state));
    SetContextEntry(*state, 2);  // the manufacturers' separator
    EXPECT_FALSE(AddContextEntryToFavourites(*state));
    // An index past the shown list is refused.
    EXPECT_FALSE(SetContextEntry(*state, 99));

    ASSERT_EQ(state->picker.favourites.size(), 2u);
    // Banan comes first although it was added after Banankaka.
    EXPECT_EQ(state->picker.favourites[0].key, "Banan{1}120@st");

    SetContextEntry(*state, 0);
    // Removal works only while the list shows the favourites.
    EXPECT_FALSE(RemoveContextEntryFromFavourites(*state));  // not in favourites mode
    ShowFavourites(*state);
    SetContextEntry(*state, 0);
    EXPECT_TRUE(RemoveContextEntryFromFavourites(*state));
    // After removing Banan, the favourites list is shown again without it.
    EXPECT_EQ(Displays(*state), std::vector<std::string>{"Banankaka"});
    EXPECT_EQ(state->picker.listMode, ListMode::Favorit);
}

TEST(ProductInfoAddress, PointsAtTheSourceOfTheCode)
{
    struct Case {
        const char* code;
        bool national;
        const char* www;
        std::string expected;
    };
    // Codes starting with "dab" lead to the product database's product sheet, with the digits
    // zero-padded to fourteen even for a national code. Other national codes lead to the national
    // food database page. Any other code uses the given address, or none.
    const std::vector<Case> cases{
        {"dab7350012340018", false, "", "https://www.dabas.com/productsheet/07350012340018"},
        {"dab12", true, "", "https://www.dabas.com/productsheet/00000000000012"},
        {"59", true, "", "https://soknaringsinnehall.livsmedelsverket.se/Home/FoodDetails/59"},
        {"F1", false, "https://example.com/havre", "https://example.com/havre"},
        {"E1", false, "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ProductInfoAddress(c.code, c.national, c.www), c.expected) << c.code;
}

TEST(StartFiles, CountryLetterSetsBreakfastNamesAndStartLanguage)
{
    struct Case {
        const char* file;  // nullptr: no country.txt
        std::string code;
        std::string shortName, longName;
        bool hidesOrigin;
        std::optional<OriginBox> box;
        std::string searchText;
        int language;
    };
    // With no country.txt the code is "S". The first character is taken in capitals and later
    // lines are ignored. "X" hides the origin choice, and an unknown letter such as "Q" has no
    // start language.
    const std::vector<Case> cases{
        {nullptr, "S", "Frukost", "Frukost", false, OriginBox::Svensk, "Sök", 1},
        {"x\r\n", "X", "Frukost", "Frukost", true, OriginBox::Svensk, "Sök", 1},
        {"N\r\nignored\r\n", "N", "Frukost", "Frukost", false, OriginBox::Norsk, "Sök", 4},
        {"d", "D", "M-mad", "Morgenmad", false, OriginBox::Dansk, "Sök", 3},
        {"E\r\n", "E", "B-fast", "BreakFast", false, OriginBox::Svensk, "Find", 2},
        {"Q\r\n", "Q", "Frukost", "Frukost", false, std::nullopt, "", 0},
    };
    for (const Case& c : cases) {
        FixtureData data;
        if (c.file) data.File("country.txt", c.file);
        auto state = data.Start();
        SCOPED_TRACE(c.code);
        EXPECT_EQ(state->CountryCode, c.code);
        EXPECT_EQ(state->texts.mealShortNames[0], c.shortName);
        EXPECT_EQ(state->MealName(0), c.longName);
        EXPECT_EQ(HidesOriginChoice(state->CountryCode), c.hidesOrigin);
        auto start = StartLanguageFor(state->CountryCode);
        ASSERT_EQ(start.has_value(), c.box.has_value());
        if (start) {
            EXPECT_EQ(start->originBox, *c.box);
            EXPECT_EQ(start->searchText, c.searchText);
            EXPECT_EQ(start->language, c.language);
        }
    }
}

TEST(StartFiles, ListsSurviveARunAndRecentFilesAreCutToFiftyOne)
{
    FixtureData data;
    std::string recent;
    // Sixty recent calculation files, more than are written back at close.
    for (int n = 1; n <= 60; ++n) recent += "/home/anna/kost/dag" + std::to_string(n) + ".diet\r\n";
    data.File("senasteFiler.txt", recent);
    // Windows-1252: "ö" is F6. The entries are out of order and the last line is unpaired.
    data.File("Favoriter.txt", "Sm\xF6r\r\nSm\xF6r{12}10@msk\r\nBanan\r\nBanan{1}120@st\r\nHalv\r\n");
    data.File("senaste.txt", "Mj\xF6lk\r\nMj\xF6lk{59}103@dl\r\n");
    data.File("initdir.txt", "/home/anna/kost\r\n");
    auto state = data.Start();

    // All sixty are kept while the program runs; only writing cuts them down.
    ASSERT_EQ(state->recentCalculationFiles.size(), 60u);
    EXPECT_EQ(state->recentCalculationFiles.front(), "/home/anna/kost/dag1.diet");
    ASSERT_EQ(state->picker.favourites.size(), 2u);
    // The favourites come out sorted, with Banan before Smör although the file lists Smör first.
    EXPECT_EQ(state->picker.favourites[0].display, "Banan");
    EXPECT_EQ(state->picker.favourites[1].key, "Smör{12}10@msk");
    ASSERT_EQ(state->picker.recentFoods.size(), 1u);
    EXPECT_EQ(state->picker.recentFoods[0].key, "Mjölk{59}103@dl");
    // The list starts in recent mode, and its one food comes from senaste.txt.
    EXPECT_EQ(state->picker.listMode, ListMode::Senaste);
    // initdir.txt gives the folder the file dialogs open in.
    EXPECT_EQ(state->fileDialogStartFolder, "/home/anna/kost");

    WriteCloseFiles(*state);
    // The file keeps the name it was found under.
    EXPECT_EQ(ReadFile(data.DataFolder() / "Favoriter.txt"),
              "Banan\r\nBanan{1}120@st\r\nSm\xF6r\r\nSm\xF6r{12}10@msk\r\n");
    // No lower-case second copy is created beside the file.
    EXPECT_FALSE(std::filesystem::exists(data.DataFolder() / "favoriter.txt"));
    std::string expected;
    // Only the first 51 names are written.
    for (int n = 1; n <= 51; ++n) expected += "/home/anna/kost/dag" + std::to_string(n) + ".diet\r\n";
    EXPECT_EQ(ReadFile(data.DataFolder() / "senasteFiler.txt"), expected);

    auto again = data.Start();
    EXPECT_EQ(again->picker.favourites.size(), 2u);
    EXPECT_EQ(again->recentCalculationFiles.size(), 51u);

    // Empty lists leave the files as they are.
    again->picker.favourites.clear();
    again->recentCalculationFiles.clear();
    WriteCloseFiles(*again);
    EXPECT_EQ(ReadFile(data.DataFolder() / "senasteFiler.txt"), expected);
    EXPECT_EQ(ReadFile(data.DataFolder() / "Favoriter.txt").substr(0, 7), "Banan\r\n");
}

// A data folder copied from a system that wrote the small files in capitals keeps every one of
// them: read at start, written back under the name found, and never seeded a second time.
TEST(StartFiles, SmallFilesAreFoundWhateverTheLetterCase)
{
    FixtureData data;
    std::string names = ReadFile(SourceDir() / "data" / "nvnamn.txt");
    // The file is altered so that a value read from the capitalised copy can be told from the one
    // in the source folder.
    const std::size_t protein = names.find("19 prot g,1");
    ASSERT_NE(protein, std::string::npos);
    // 11 is the length of "19 prot g,1", so exactly that entry is replaced.
    names.replace(protein, 11, "19 protx g,1");
    std::filesystem::create_directories(data.DataFolder());
    WriteFile(data.DataFolder() / "NVNAMN.TXT", names);
    WriteFile(data.DataFolder() / "LOSENORD.TXT", "gammalt\r\nHEMLIS\r\n");
    WriteFile(data.DataFolder() / "Country.Txt", "D\r\n");
    WriteFile(data.DataFolder() / "VELMORA.PARA", "");
    auto state = data.Start();

    // Only the altered copy has "protx", which shows that the capitalised file was the one read.
    EXPECT_EQ(state->nutrientText[19].shortName, "protx");
    // The password is taken from the second line of the password file.
    EXPECT_EQ(state->norm.accessPassword, "HEMLIS");
    EXPECT_EQ(state->CountryCode, "D");
    // Finding the capitalised file means no lower-case copy is seeded.
    EXPECT_FALSE(std::filesystem::exists(data.DataFolder() / "nvnamn.txt"));

    ScriptedPrompts prompts;
    ApplySettingsWindow(*state, prompts);
    EXPECT_TRUE(prompts.messages.empty());
    // The settings are written to the existing capitalised file, not to a new file under
    // kParameterFileName.
    EXPECT_FALSE(std::filesystem::exists(data.DataFolder() / kParameterFileName));
    EXPECT_FALSE(ReadFile(data.DataFolder() / "VELMORA.PARA").empty());
}

}  // namespace
}  // namespace velmora
