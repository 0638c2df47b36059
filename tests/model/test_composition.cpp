// The composition views: where a nutrient comes from, grams per food group, the meal per 100 g,
// nutrients per kg body weight, salt, fat composition and the energy circle of one food.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "composition/composition.h"
#include "fixture.h"
#include "program/composition_ops.h"
#include "program/programstate.h"
#include "program/recalculate.h"
#include "rows.h"
#include "scriptedprompts.h"

namespace velmora {
namespace {

using testing::PutRow;

// Turns a slot number into the index of a row's nutrients array, so tests can change one value in
// place and then recalculate.
std::size_t I(int slot) { return static_cast<std::size_t>(SlotIndex(slot)); }

// Gives text to the four nutrients whose labels and units appear in the expected strings. The
// third field is the caption seen in bars and rows, such as "Protein g".
class CompositionTest : public ::testing::Test {
protected:
    CompositionTest()
    {
        state->nutrientText[slot::kJ] = {"Energi", "kJ", "Energi kJ", 0};
        state->nutrientText[slot::protein] = {"Protein", "g", "Protein g", 1};
        state->nutrientText[slot::fat] = {"Fett", "g", "Fett g", 1};
        state->nutrientText[slot::sodium] = {"Natrium", "mg", "Natrium mg", 0};
    }
    // Sets the name after PutRow because the gram totals merge rows by name, so the name is what
    // the tests vary.
    MealRow& Row(int day, int meal, int row, const char* name, float grams,
                 std::initializer_list<std::pair<int, float>> values)
    {
        MealRow& r = PutRow(*state, day, meal, row, grams, values);
        r.name = name;
        return r;
    }
    std::vector<std::string> Labels(const std::vector<RankedBar>& bars) const
    {
        std::vector<std::string> labels;
        for (const RankedBar& bar : bars) labels.push_back(bar.label);
        return labels;
    }

    std::unique_ptr<ProgramState> state = std::make_unique<ProgramState>();
};

// The cases fit a room of height ÷ 28 bars, rounded. When the count is n × room + 1, one fewer bar
// fits per page: 29 = 2 × 14 + 1 gives 13, 15 = 14 + 1 gives 13, and 41 = 4 × 10 + 1 gives 9. A
// room of 0, whether from 13 px, a height of 0 or repeated drops, still gives 1. No bars give 0.
TEST(RankedBarsPerPage, NoPageHoldsOneBarAloneAndEveryPageHoldsOne)
{
    struct Case {
        const char* what;
        int bars;
        int height;
        int perPage;
    };
    const Case cases[] = {
        // Room for 14: 29 = 2 x 14 + 1, so pages of 13, 13 and 3.
        {"29 bars, room for 14", 29, 14 * 28, 13},
        {"all fit", 5, 1000, 5},
        {"one more than fits", 15, 14 * 28, 13},
        {"4 pages and one left", 41, 10 * 28, 9},
        // A chart under 14 px high rounds to no bar at all; it still shows one.
        {"chart 13 px high", 29, 13, 1},
        {"chart not laid out", 3, 0, 1},
        {"three bars, room for two", 3, 56, 1},
        {"no bars", 0, 400, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RankedBarsPerPage(c.bars, c.height), c.perPage);
    }
    // Pages of 13, 13 and 3: the last page of the 29 bars holds more than one.
    const int perPage = RankedBarsPerPage(29, 14 * 28);
    EXPECT_EQ(29 - 2 * perPage, 3);
}

// Entry 0 is the food weight, held as slot 0, and entries 1 to 70 are nutrient slots in order, up
// to slot 86. Water and ash have no entry, and numbers out of range give −1 both ways.
TEST(GramTotalEntries, WeightThenEveryNutrientButWaterAndAsh)
{
    const std::pair<int, int> entries[] = {{0, 0}, {1, slot::kJ}, {2, slot::kcal}, {3, slot::protein}, {70, 86}};
    for (auto [entry, slotNumber] : entries) {
        EXPECT_EQ(GramTotalEntrySlot(entry), slotNumber) << entry;
        EXPECT_EQ(GramTotalSlotEntry(slotNumber), entry) << slotNumber;
    }
    EXPECT_EQ(GramTotalEntrySlot(71), -1);
    EXPECT_EQ(GramTotalEntrySlot(-1), -1);
    EXPECT_EQ(GramTotalSlotEntry(slot::water), -1);
    EXPECT_EQ(GramTotalSlotEntry(slot::ash), -1);
    NutrientText text;
    text[slot::protein].label = "Protein g";
    const std::vector<std::string> list = GramTotalEntries(text);
    // 71 entries: the weight plus 70 nutrients. The list shows the weight as "Vikt", but its
    // caption is "Livsmedelsvikt".
    ASSERT_EQ(list.size(), 71u);
    EXPECT_EQ(list[0], "Vikt");
    EXPECT_EQ(list[3], "Protein g");
    EXPECT_EQ(GramTotalCaption(text, 0), "Livsmedelsvikt");
    EXPECT_EQ(GramTotalCaption(text, slot::protein), "Protein g");
}

TEST_F(CompositionTest, GramTotalMergesNamesAndCountsMissingValuesAsNothing)
{
    // Mjölk in three meals, and once more under another code: one bar.
    Row(0, 0, 1, "Mjölk", 100, {{slot::kJ, 270}, {slot::protein, 3.4f}});
    Row(0, 1, 1, "Mjölk", 100, {{slot::kJ, 270}, {slot::protein, 3.4f}});
    Row(0, 2, 1, "Mjölk", 150, {{slot::kJ, 270}, {slot::protein, 3.4f}}).code = "A1";
    Row(0, 2, 2, "Mjölk", 50, {{slot::kJ, 270}, {slot::protein, 3.4f}});
    // A missing protein value must not lower the bread's protein from its other row.
    Row(0, 0, 2, "Bröd", 50, {{slot::kJ, 1000}, {slot::protein, 10}});
    Row(0, 1, 2, "Bröd", 80, {{slot::kJ, 1000}, {slot::protein, -1}});
    // Only missing values: no bar.
    Row(0, 1, 3, "Okänd", 300, {{slot::kJ, 500}, {slot::protein, -1}});
    // Names are told apart by case.
    Row(0, 3, 1, "mjölk", 10, {{slot::kJ, 270}, {slot::protein, 3.4f}});
    // Another day is outside "Aktuell dag".
    Row(1, 0, 1, "Ost", 100, {{slot::kJ, 1500}, {slot::protein, 25}});
    Recalculate(*state);

    // With false, only the current day counts. Mjölk merges four rows across meals and codes: 100
    // + 100 + 150 + 50 = 400 g, with 4 × 3.4 = 13.6 g protein. Bröd keeps 50 × 10 ÷ 100 = 5.0 g
    // from its first row, and its 80 g row adds weight but no protein. "mjölk" in lower case is
    // separate: 10 × 3.4 ÷ 100 ≈ 0.3. Okänd has only missing values and gets no bar.
    GramTotalChart chart = RefreshGramTotal(*state, slot::protein, false);
    EXPECT_EQ(chart.caption, "Protein g");
    EXPECT_EQ(Labels(chart.bars),
              (std::vector<std::string>{"Mjölk (400.0g)   13.6g", "Bröd (130.0g)    5.0g", "mjölk (10.0g)    0.3g"}));
    EXPECT_NEAR(chart.bars[0].value, 13.6f, 1e-4f);

    // With true, every day counts, so day 1's Ost (25.0 g) appears and leads as the largest.
    chart = RefreshGramTotal(*state, slot::protein, true);
    ASSERT_EQ(chart.bars.size(), 4u);
    EXPECT_EQ(chart.bars[0].label, "Ost (100.0g)   25.0g");
}

TEST_F(CompositionTest, GramTotalOfTheWeightIsWholeGramsAndKeepsEnergyFreeMeals)
{
    Row(0, 0, 1, "Bröd", 60, {{slot::kJ, 1000}});
    // A meal of water alone has no energy; under the weight it still counts.
    Row(0, 4, 1, "Vatten", 250, {});
    Row(0, 4, 2, "En mycket lång livsmedelsbenämning som kapas", 30, {});
    Recalculate(*state);

    // The weight bars are whole grams, heaviest first, with no amount in brackets. Vatten's meal
    // has no energy but still counts. The long name is cut short before the amount.
    const GramTotalChart weight = RefreshGramTotal(*state, 0, false);
    EXPECT_EQ(weight.caption, "Livsmedelsvikt");
    EXPECT_EQ(weight.unit, "g");
    EXPECT_EQ(Labels(weight.bars), (std::vector<std::string>{"Vatten   250g", "Bröd    60g",
                                                             "En mycket lång livsmedels    30g"}));
    // Under a nutrient the energy-free meal adds nothing.
    state->calculation.Row(0, 4, 1).nutrients[I(slot::sodium)] = 10;
    Recalculate(*state);
    EXPECT_TRUE(RefreshGramTotal(*state, slot::sodium, false).bars.empty());
}

TEST_F(CompositionTest, GramTotalRanksWideAmountsByValue)
{
    // 10000.0 g is wider than the 6 characters of the amount; it still comes first.
    Row(0, 0, 1, "Bönor", 45000, {{slot::kJ, 1000}, {slot::protein, 20}});
    Row(0, 1, 1, "Ost", 20000, {{slot::kJ, 1000}, {slot::protein, 50}});
    Row(0, 2, 1, "Ägg", 100, {{slot::kJ, 600}, {slot::protein, 12}});
    Recalculate(*state);
    // Ost gives 20000 × 50 ÷ 100 = 10000.0 g and Bönor 45000 × 20 ÷ 100 = 9000.0 g. The order
    // follows these values, even though 10000.0 overflows the amount width and pushes its label
    // out of line.
    const GramTotalChart chart = RefreshGramTotal(*state, slot::protein, false);
    ASSERT_EQ(chart.bars.size(), 3u);
    EXPECT_EQ(chart.bars[0].label, "Ost (20000.0g) 10000.0g");
    EXPECT_EQ(chart.bars[1].label, "Bönor (45000.0g) 9000.0g");
    EXPECT_EQ(chart.bars[2].label, "Ägg (100.0g)   12.0g");
}

TEST_F(CompositionTest, GramTotalHoldsAtMost501Names)
{
    int n = 0;
    // Fills rows across meals until n reaches 502, giving Livsmedel 0 to 501 at 100 + n grams
    // each, so the last name is also the heaviest.
    for (int meal = 0; meal < 3 && n < 502; ++meal) {
        for (int row = 1; row <= kLastRow && n < 502; ++row, ++n) {
            Row(0, meal, row, ("Livsmedel " + std::to_string(n)).c_str(), 100 + static_cast<float>(n), {{slot::kJ, 1}});
        }
    }
    Recalculate(*state);
    const GramTotalChart chart = RefreshGramTotal(*state, 0, false);
    // Only 501 names are kept: the first ones met, not the heaviest. "Livsmedel 501" at 601 g is
    // dropped, and "Livsmedel 500" at 600 g leads.
    ASSERT_EQ(chart.bars.size(), 501u);
    // The 502nd name (601 g, the heaviest) is the one left out.
    EXPECT_EQ(chart.bars[0].label, "Livsmedel 500   600g");
}

TEST_F(CompositionTest, FoodGroupsByTheNationalTablesGroupBiggestFirst)
{
    // Adds national table entries; the last argument is the food group, and an empty group becomes
    // "okänt".
    state->picker.national.Add("5012", "Mjölk", "dl", "1", "Mjölk och mjölkprodukter");
    state->picker.national.Add("5013", "Ost", "skiva", "1", "Mjölk och mjölkprodukter");
    state->picker.national.Add("1001", "Havregryn", "dl", "1", "Spannmål");
    state->picker.national.Add("1002", "Knäckebröd", "st", "1", "");
    Row(0, 0, 1, "Mjölk", 200, {{slot::kJ, 270}}).code = "5012";
    Row(0, 0, 2, "Havregryn", 40, {{slot::kJ, 1500}}).code = "1001";
    Row(0, 0, 3, "Knäckebröd", 20, {{slot::kJ, 1400}}).code = "1002";  // a national food without a group
    Row(0, 3, 1, "Eget", 50, {}).code = "A123";                          // not in the national table
    Row(0, 3, 2, "Mellanmål:", 500, {}).code = "Rubrik:";                // a text row is no food
    Row(1, 0, 1, "Mjölk", 100, {{slot::kJ, 270}}).code = "5012";
    Row(2, 0, 1, "Ost", 999, {{slot::kJ, 1500}}).code = "5013";
    // Days 1 and 2 are included, and so is the empty day 4: a week is not averaged over 21 days.
    state->calculation.dayIncluded.fill(false);
    state->calculation.dayIncluded[0] = state->calculation.dayIncluded[1] = state->calculation.dayIncluded[3] = true;
    state->CurrentDay = 0;
    Recalculate(*state);

    // Day 0: milk group 200 g, Spannmål 40 g. "okänt" gets 20 g of Knäckebröd (a national food
    // without a group) plus 50 g of Eget (not in the table) = 70 g. The "Rubrik:" text row adds
    // nothing.
    const FoodGroupTotals totals = RefreshFoodGroups(*state);
    const std::vector<FoodGroupBar> day = DrawFoodGroups(totals, false);
    ASSERT_EQ(day.size(), 3u);
    EXPECT_EQ(day[0].label, "Mjölk och mjölkprodukter 200 g");
    EXPECT_EQ(day[0].group, "Mjölk och mjölkprodukter");
    EXPECT_EQ(day[0].value, 200.0f);
    EXPECT_EQ(day[1].label, "okänt 70 g");
    EXPECT_EQ(day[2].label, "Spannmål 40 g");
    // The average divides by the 2 included days that have food, not by the 3 included: milk (200
    // + 100) ÷ 2 = 150 and "okänt" 70 ÷ 2 = 35. Ost is on day 2, which is not included, so it
    // stays out.
    const std::vector<FoodGroupBar> average = DrawFoodGroups(totals, true);
    ASSERT_EQ(average.size(), 3u);
    EXPECT_EQ(average[0].label, "Mjölk och mjölkprodukter 150 g");
    EXPECT_EQ(average[1].value, 35.0f);

    // A day left out of the average still shows as the current day; no included day divides by 1.
    state->CurrentDay = 2;
    state->calculation.dayIncluded.fill(false);
    Recalculate(*state);
    // With no included day, the current day still shows Ost's 999 g, the average map is empty, and
    // drawing it gives no bars.
    const FoodGroupTotals alone = RefreshFoodGroups(*state);
    EXPECT_EQ(alone.currentDay.at("Mjölk och mjölkprodukter"), 999.0f);
    EXPECT_TRUE(alone.average.empty());
    EXPECT_TRUE(DrawFoodGroups(alone, true).empty());
}

TEST_F(CompositionTest, MealPer100gWithAndWithoutCorrectedWeight)
{
    Row(0, 1, 1, "Pasta", 150, {{slot::protein, 12}, {slot::fat, 2}});
    Row(0, 1, 2, "Köttfärssås", 50, {{slot::protein, 20}, {slot::fat, -1}});
    state->nutrientSelection = NutrientSelection();
    for (int s = kFirstNutrientSlot; s <= kLastNutrientSlot; ++s) {
        state->nutrientSelection.Set(s, s == slot::protein || s == slot::fat);
    }
    state->CurrentMeal = 1;
    Recalculate(*state);

    // The meal holds protein 150 × 12 ÷ 100 + 50 × 20 ÷ 100 = 28 g and fat 3 g, with the sauce's
    // missing fat counted as nothing. An empty corrected weight uses the real 200 g, while "0" and
    // "x" leave the values blank.
    struct Case {
        const char* corrected;
        const char* protein;
        const char* fat;
    };
    // 28 g protein and 3 g fat in 200 g; cooked down to 150 g every value rises by a third.
    const Case cases[] = {{"", "  14.0", "   1.5"}, {"150", "  18.7", "   2.0"}, {"0", "", ""}, {"x", "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.corrected);
        const MealPer100g view = RefreshPer100g(*state, c.corrected);
        // The meal's own weight text stays 200 whatever corrected weight is given.
        EXPECT_EQ(view.mealWeightText, "200");
        ASSERT_EQ(view.rows.size(), 2u);
        EXPECT_EQ(view.rows[0].label, "Protein g");
        EXPECT_EQ(view.rows[0].value, c.protein);
        EXPECT_EQ(view.rows[1].value, c.fat);
    }
    // The view's weight holds the corrected 150 g, not the meal's 200 g.
    EXPECT_NEAR(RefreshPer100g(*state, "150").weight * 4.0f / 3.0f, 200.0f, 1e-3f);

    // Meal index 2 has no rows, so its weight shows "0" and its values are blank.
    state->CurrentMeal = 2;
    const MealPer100g empty = RefreshPer100g(*state, "");
    EXPECT_EQ(empty.mealWeightText, "0");
    EXPECT_EQ(empty.rows[0].value, "");
}

TEST_F(CompositionTest, MealPer100gFileNamesItsRealPath)
{
    testing::TempDir data;
    state->dataFolder = data.path();
    Row(0, 0, 1, "Pasta", 150, {{slot::protein, 12}});
    Row(0, 0, 2, "Ost", 50, {{slot::protein, 25}});
    state->nutrientSelection = NutrientSelection();
    for (int s = kFirstNutrientSlot; s <= kLastNutrientSlot; ++s) state->nutrientSelection.Set(s, s == slot::protein);
    Recalculate(*state);

    {
        testing::ScriptedPrompts prompts;
        prompts.inputAnswers.push_back("Lunch");
        // The file takes the prompted heading, one line per row as grams, a tab, then the name,
        // then both weights. Its protein is 18 + 12.5 = 30.5 g over the corrected 180 g, about
        // 16.9. Lines end in CR LF, and the file goes into dataFolder as per100gram.txt.
        EXPECT_TRUE(WriteMealPer100gFile(*state, prompts, "180"));
        EXPECT_EQ(prompts.inputs, std::vector<std::string>{"Ange en utskriftsrubrik|"});
        const std::filesystem::path path = data.path() / "per100gram.txt";
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages[0],
                  "Utskriften finns i filen " + path.string() + ". Filen kan läsas av t.ex. Anteckningar eller Word.");
        std::ifstream in(path, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        EXPECT_EQ(bytes, "Lunch\r\n\r\n150 g\tPasta\r\n50 g\tOst\r\n\r\nTotalvikt: 200g\r\nKorrigerad vikt: 180g\r\n\r\n"
                         "N\xE4ring per 100 gram\r\n\r\nProtein g\t  16.9\r\n");
    }
    {
        // Cancel writes nothing and says nothing.
        testing::ScriptedPrompts prompts;
        // A cancelled heading prompt returns false before any file or message.
        prompts.inputAnswers.push_back(std::nullopt);
        std::filesystem::remove(data.path() / "per100gram.txt");
        EXPECT_FALSE(WriteMealPer100gFile(*state, prompts, ""));
        EXPECT_TRUE(prompts.messages.empty());
        EXPECT_FALSE(std::filesystem::exists(data.path() / "per100gram.txt"));
    }
    {
        testing::ScriptedPrompts prompts;
        prompts.inputAnswers.push_back("x");
        // A folder that does not exist makes the write fail with a message starting "Kan ej skriva
        // filen ".
        state->dataFolder = data.path() / "no such folder";
        EXPECT_FALSE(WriteMealPer100gFile(*state, prompts, ""));
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages[0].rfind("Kan ej skriva filen ", 0), 0u);
    }
}

// A name starting with "=" gets a leading apostrophe in the file lines, so a spreadsheet opening
// the tab-separated text treats it as text. Ordinary names such as Ost pass unchanged.
TEST_F(CompositionTest, MealPer100gFileGuardsNamesThatSpreadsheetsWouldRun)
{
    Row(0, 0, 1, "=cmd|'/C calc'!A0", 150, {{slot::protein, 12}});
    Row(0, 0, 2, "Ost", 50, {{slot::protein, 25}});
    Recalculate(*state);
    const std::vector<std::string> lines =
        MealPer100gFileLines("Lunch", state->calculation, 0, 0, RefreshPer100g(*state, ""), "");
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[2], "150 g\t'=cmd|'/C calc'!A0");
    EXPECT_EQ(lines[3], "50 g\tOst");
}

TEST_F(CompositionTest, PerKgOfRowMealDayAndAverage)
{
    Row(0, 0, 1, "Ägg", 120, {{slot::protein, 12.5f}, {slot::fat, -1}});
    Row(0, 1, 1, "Kyckling", 200, {{slot::protein, 20}, {slot::fat, 5}});
    Row(1, 0, 1, "Fisk", 100, {{slot::protein, 18}, {slot::fat, 1}, {slot::kJ, 500}});
    Row(0, 1, 2, "Ris", 100, {{slot::kJ, 1000}});
    state->nutrientSelection = NutrientSelection();
    for (int s = kFirstNutrientSlot; s <= kLastNutrientSlot; ++s) {
        state->nutrientSelection.Set(s, s == slot::protein || s == slot::fat);
    }
    // Row 1 of the current meal (breakfast on day 0) is the egg, which the row column describes.
    state->CurrentRow = 1;
    Recalculate(*state);

    // The columns are: label, row, meal, day and average. Protein: egg 120 × 12.5 ÷ 100 = 15 g ÷
    // 50 kg = 0.3. Day 0 adds chicken's 40 g for 55 g, or 1.1. Days 0 and 1 average (55 + 18) ÷ 2
    // = 36.5, or 0.7. Fat: day 0 has 10 g, or 0.2, and the average is (10 + 1) ÷ 2, or 0.1.
    const std::optional<std::vector<PerKgRow>> grid = RefreshPerKg(*state, "50");
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->size(), 3u);
    EXPECT_EQ((*grid)[0][1], "Ägg");
    EXPECT_EQ((*grid)[0][2], "Frukost");
    EXPECT_EQ((*grid)[0][4], "Alla dagar");
    // 15 g protein of the egg / 50 kg; the day holds 55 g, the two days average 36.5 g.
    EXPECT_EQ((*grid)[1], (PerKgRow{"Protein g", "0.3", "   0.3", "   1.1", "   0.7"}));
    // A missing value shows as "-" for the row; the meal counts it as nothing.
    EXPECT_EQ((*grid)[2], (PerKgRow{"Fett g", "-", "   0.0", "   0.2", "   0.1"}));

    // An empty, too small, non-numeric or negative body weight gives no grid at all.
    for (const char* weight : {"", "0.1", "x", "-5"}) EXPECT_FALSE(RefreshPerKg(*state, weight)) << weight;
}

// Salt is sodium × 2.5: 2400 mg gives 6 g, 4000 mg gives 10 g and 20000 mg gives 50 g. The −1 rows
// are the missing values counted in the lines.
TEST_F(CompositionTest, SaltOfTheDayOrTheAverageDay)
{
    Row(0, 0, 1, "Bröd", 100, {{slot::kJ, 1000}, {slot::sodium, 2400}});
    Row(1, 0, 1, "Soppa", 100, {{slot::kJ, 1000}, {slot::sodium, 4000}});
    Row(1, 0, 2, "Eget", 100, {{slot::kJ, 1000}, {slot::sodium, -1}});
    Row(2, 0, 1, "Buljong", 100, {{slot::kJ, 1000}, {slot::sodium, 20000}});
    Row(2, 0, 2, "Okänt", 100, {{slot::kJ, 1000}, {slot::sodium, -1}});
    state->calculation.dayIncluded.fill(false);
    state->calculation.dayIncluded[0] = state->calculation.dayIncluded[1] = true;

    struct Case {
        int day;
        int chartMode;
        int bar;
        const char* line;
    };
    const Case cases[] = {
        {0, 0, 6, "Saltmängden denna dag är: 6.0 gram."},
        {1, 1, 10, "Saltmängden denna dag är: 10.0 gram.    1 livsmedel saknar uppgift om saltinnehåll."},
        // 50 g of salt is beyond the scale.
        {2, 1, 20, "Saltmängden denna dag är: 50.0 gram.    1 livsmedel saknar uppgift om saltinnehåll."},
        // Days 1 and 2: (6 + 10) / 2; the missing values of both included days.
        {2, 2, 8, "Dagsmedelvärdet salt är: 8.0 gram.    1 livsmedel saknar uppgift om saltinnehåll."},
    };
    for (const Case& c : cases) {
        state->CurrentDay = c.day;
        state->ChartMode = c.chartMode;
        Recalculate(*state);
        const SaltView salt = RefreshSalt(*state);
        // The bar is the salt in whole grams, but 50 g is shown as 20, the top of the scale.
        EXPECT_EQ(salt.bar, c.bar) << c.line;
        EXPECT_EQ(salt.lines[0], "Kvinnor bör minska intaget av salt till 6 gram per dag, män till 7 gram.");
        EXPECT_EQ(salt.lines[1], c.line);
    }
}

TEST_F(CompositionTest, FatCompositionBarsPieAndOmega)
{
    // 30 g fat of which 10 saturated, 12 mono- and 5 polyunsaturated: 3 g are other fat.
    Row(0, 0, 1, "Mat", 100,
        {{slot::fat, 30}, {slot::saturated, 10}, {slot::monounsaturated, 12}, {slot::polyunsaturated, 5},
         {slot::carbohydrate, 50}, {slot::fa18_3, 1}, {slot::fa22_6, 0.5f}, {slot::fa18_2, 4}, {slot::fa20_4, 0.5f}});
    Row(0, 1, 1, "Mager", 100, {{slot::protein, 10}, {slot::fa18_3, 0.005f}, {slot::fa18_2, 1}});
    Recalculate(*state);

    state->ChartMode = 0;
    // Mode 0 reads breakfast of day 0. The bar values come from that meal's energy shares. The
    // fourth slice is the 3 g of fat not in the three named kinds, as 3 ÷ 30 of the fat value
    // shares[1].
    FatComposition fat = RefreshFatComposition(*state);
    const EnergyShares& shares = state->totals->mealEnergyShares[0][0];
    ASSERT_EQ(fat.bars.size(), 3u);
    EXPECT_EQ(fat.bars[0].label, "Mättat    10.0g");
    EXPECT_EQ(fat.bars[1].label, "Enkelomättat    12.0g");
    EXPECT_EQ(fat.bars[2].label, "Fleromättat     5.0g");
    EXPECT_EQ(fat.bars[0].value, shares[5]);
    ASSERT_EQ(fat.pie.size(), 4u);
    EXPECT_EQ(fat.pie[3].label, "Övrigt fett");
    EXPECT_NEAR(fat.pie[3].value, shares[1] * 3.0f / 30.0f, 1e-3f);
    EXPECT_EQ(fat.pie[0].colour, 0xFF0000u);
    // Omega-3 is 18:3 + 22:6 = 1 + 0.5 = 1.5 g, and omega-6 is 18:2 + 20:4 = 4 + 0.5 = 4.5 g, so
    // their ratio is 4.5 ÷ 1.5 = 3.0.
    EXPECT_EQ(fat.omega[0].label, "Omega3     1.5g");
    EXPECT_EQ(fat.omega[1].label, "Omega6     4.5g");
    EXPECT_EQ(fat.ratioLabel, "     3.0");

    // Omega-3 of 0.005 g: no ratio.
    state->CurrentMeal = 1;
    // The lean meal has only 0.005 g omega-3, so the ratio is 0 rather than 1 ÷ 0.005.
    fat = RefreshFatComposition(*state);
    EXPECT_EQ(fat.ratio, 0.0f);
    EXPECT_EQ(fat.ratioLabel, "     0.0");

    // Parts that add up to more than the fat leave no negative slice.
    state->calculation.Row(0, 0, 1).nutrients[I(slot::saturated)] = 20;
    state->CurrentMeal = 0;
    state->ChartMode = 1;
    Recalculate(*state);
    fat = RefreshFatComposition(*state);
    EXPECT_EQ(fat.pie[3].value, 0.0f);
    EXPECT_EQ(fat.bars[0].label, "Mättat    20.0g");
}

TEST_F(CompositionTest, EnergyCircleOfTheSelectedRow)
{
    struct Case {
        const char* what;
        std::initializer_list<std::pair<int, float>> food;
        bool countAlcohol;
        std::vector<std::string> slices;
        float protein, fat, carbohydrate;
    };
    const Case cases[] = {
        {"protein only", {{slot::protein, 10}}, true, {"Prot", "Fett", "Kolh"}, 100, 0, 0},
        {"butter", {{slot::protein, 0.5f}, {slot::fat, 80}, {slot::carbohydrate, 0.5f}}, true,
         {"Prot", "Fett", "Kolh"}, 0.3f, 99.4f, 0.3f},
        {"missing values", {{slot::protein, -1}, {slot::fat, 10}, {slot::carbohydrate, -1}}, true,
         {"Prot", "Fett", "Kolh"}, 0, 100, 0},
        {"spirits", {{slot::alcohol, 30}}, true, {"Prot", "Fett", "Kolh", "Alko"}, 0, 0, 0},
        {"spirits, alcohol not counted", {{slot::alcohol, 30}}, false, {}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case overwrites row 1 of breakfast on day 0 and names it after the case, so the
        // title shows which food the circle describes.
        PutRow(*state, 0, 0, 1, 100, c.food).name = c.what;
        // The alcohol setting is set in every case, because it stays in the state from one case to
        // the next.
        state->energyFactors.SetCountAlcohol(c.countAlcohol);
        const EnergyCircle circle = RefreshEnergyCircle(*state);
        EXPECT_EQ(circle.title, c.what);
        std::vector<std::string> labels;
        for (const Per100gSlice& slice : circle.pie) labels.push_back(slice.label);
        EXPECT_EQ(labels, c.slices);
        EXPECT_NEAR(circle.split.protein, c.protein, 0.1f);
        EXPECT_NEAR(circle.split.fat, c.fat, 0.1f);
        EXPECT_NEAR(circle.split.carbohydrate, c.carbohydrate, 0.1f);
    }
    // Row 2 was never filled, so the circle has no title and no slices.
    state->CurrentRow = 2;
    const EnergyCircle empty = RefreshEnergyCircle(*state);
    EXPECT_EQ(empty.title, "");
    EXPECT_TRUE(empty.pie.empty());
}

}  // namespace
}  // namespace velmora
