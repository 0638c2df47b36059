/*
 * Tests Recalculate, which turns the meal rows of a ProgramState into the CalculationTotals held
 * in state->totals, and also sets the meal shares, the main caption and the view refreshes. Each
 * case fills rows by hand through a fixture whose norms are all 100, calls Recalculate, and checks
 * totals, percents, energy shares, prices or time-slot sums. Several cases then change one setting
 * and recalculate to show its effect. Views subscribe to state->views.refresh and are called in a
 * fixed order once the totals exist.
 */
#include <gtest/gtest.h>

#include <memory>

#include "program/programstate.h"
#include "program/recalculate.h"
#include "rows.h"

namespace velmora {
namespace {

// Turns a slot number into an index for the per-nutrient arrays of the totals.
constexpr std::size_t I(int slot) { return static_cast<std::size_t>(SlotIndex(slot)); }

// Recalculate needs no tables: rows are set by hand so each case shows its numbers.
class RecalculateTest : public ::testing::Test {
protected:
    // A norm of 100 for every slot makes a percent equal to the amount itself, so an amount of 30
    // reads as 30%.
    RecalculateTest() { state->norm.activeNorm.fill(100.0f); }

    MealRow& Put(int day, int meal, int row, float grams, std::initializer_list<std::pair<int, float>> values,
                 float pricePerKg = 0)
    {
        return testing::PutRow(*state, day, meal, row, grams, values, pricePerKg);
    }
    const CalculationTotals& T() const { return *state->totals; }

    std::unique_ptr<ProgramState> state = std::make_unique<ProgramState>();
};

TEST_F(RecalculateTest, EmptyCalculationGivesZeros)
{
    // With no rows and no counted days, every average, share and price is 0.
    Recalculate(*state);
    EXPECT_EQ(T().countedDays, 0);
    for (float v : T().periodAverage) EXPECT_EQ(v, 0.0f);
    for (float v : T().averageEnergyShares) EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(T().totalPrice, 0.0f);
}

TEST_F(RecalculateTest, EnergySharesOfTheWorkedExample)
{
    // The expected percents are 340, 370 and 550 kJ of the row's 1260. These match 20 g × 17 for
    // protein, 10 g × 37 for fat, and 30 g × 17 plus 5 g of fibre × 8 under carbohydrate.
    Put(0, 0, 1, 100, {{slot::kJ, 1260}, {slot::protein, 20}, {slot::fat, 10}, {slot::carbohydrate, 30}, {slot::fibre, 5}});
    Recalculate(*state);
    const EnergyShares& shares = T().mealEnergyShares[0][0];
    EXPECT_NEAR(shares[0], 26.98f, 0.01f);
    EXPECT_NEAR(shares[1], 29.37f, 0.01f);
    EXPECT_NEAR(shares[2], 43.65f, 0.01f);
    EXPECT_EQ(shares[3], 0.0f);
    // With one row in one meal of one day, the day and the period average carry the meal's shares
    // unchanged.
    EXPECT_EQ(T().dayEnergyShares[0], shares);
    EXPECT_EQ(T().averageEnergyShares, shares);
}

TEST_F(RecalculateTest, AlcoholFactorZeroLeavesAlcoholOutOfTheShares)
{
    Put(0, 1, 1, 500, {{slot::kJ, 180}, {slot::carbohydrate, 3}, {slot::alcohol, 4}});
    Recalculate(*state);
    // While alcohol is counted, its 4 g outweigh the 3 g of carbohydrate in energy and take over
    // half.
    EXPECT_GT(T().mealEnergyShares[0][1][3], 50.0f);
    state->energyFactors.SetCountAlcohol(false);
    Recalculate(*state);
    EXPECT_EQ(T().mealEnergyShares[0][1][3], 0.0f);
    // With alcohol left out, carbohydrate is the only energy source left in the row, so it takes
    // the whole share.
    EXPECT_FLOAT_EQ(T().mealEnergyShares[0][1][2], 100.0f);
}

TEST_F(RecalculateTest, WaterOnlyDayAddsToTheSumButNotTheDivisor)
{
    Put(0, 0, 1, 100, {{slot::kJ, 1000}, {slot::water, 10}});
    Put(1, 0, 1, 100, {{slot::kJ, 5}, {slot::water, 90}});
    Recalculate(*state);
    // Day 1, with almost no energy, is not counted as a day, yet its 5 kJ and 90 of water still
    // join the sum: 1005 over a divisor of 1.
    EXPECT_EQ(T().countedDays, 1);
    EXPECT_FLOAT_EQ(T().periodAverage[I(slot::kJ)], 1005.0f);
    EXPECT_FLOAT_EQ(T().periodAverage[I(slot::water)], 100.0f);

    // Excluding the day takes its values out of the sum as well, which leaves day 0's 1000.
    state->calculation.dayIncluded[1] = false;
    Recalculate(*state);
    EXPECT_FLOAT_EQ(T().periodAverage[I(slot::kJ)], 1000.0f);
}

TEST_F(RecalculateTest, MissingValuesCountAndContributeNothing)
{
    Put(0, 0, 1, 200, {{slot::vitaminC, kMissingValue}, {slot::kJ, 100}});
    // Row 2's -5 kJ is handled like row 1's missing vitamin C.
    Put(0, 0, 2, 100, {{slot::vitaminC, 30}, {slot::kJ, -5}});
    Recalculate(*state);
    EXPECT_EQ(T().mealMissing[0][0][I(slot::vitaminC)], 1);
    EXPECT_EQ(T().mealMissing[0][0][I(slot::kJ)], 1);  // a negative value counts as missing
    // Only row 2 contributes: 100 g at 30 per 100 g gives 30, and the missing value adds nothing.
    EXPECT_FLOAT_EQ(T().mealTotals[0][0][I(slot::vitaminC)], 30.0f);
    EXPECT_EQ(T().periodMissing[I(slot::vitaminC)], 1);
    // 30 against the norm of 100 is 30%, and a missing value gives 0%.
    EXPECT_FLOAT_EQ(RowPercent(state->calculation.Row(0, 0, 2), state->norm.activeNorm)[I(slot::vitaminC)], 30.0f);
    EXPECT_FLOAT_EQ(RowPercent(state->calculation.Row(0, 0, 1), state->norm.activeNorm)[I(slot::vitaminC)], 0.0f);
}

TEST_F(RecalculateTest, NormsOfAThousandthOrLessGiveNoPercent)
{
    state->norm.activeNorm[I(slot::zinc)] = 0.0f;
    state->norm.activeNorm[I(slot::iron)] = 0.001f;
    state->norm.activeNorm[I(slot::calcium)] = 0.0011f;
    Put(0, 0, 1, 100, {{slot::zinc, 5}, {slot::iron, 5}, {slot::calcium, 5}, {slot::kJ, 100}});
    Recalculate(*state);
    // A norm of zero and a norm of exactly 0.001 both count as no norm, for day totals and single
    // rows alike; 0.0011 is just above the limit.
    EXPECT_EQ(T().dayPercent[0][I(slot::zinc)], 0.0f);
    EXPECT_EQ(T().dayPercent[0][I(slot::iron)], 0.0f);
    EXPECT_EQ(RowPercent(state->calculation.Row(0, 0, 1), state->norm.activeNorm)[I(slot::iron)], 0.0f);
    EXPECT_GT(T().dayPercent[0][I(slot::calcium)], 0.0f);
}

TEST_F(RecalculateTest, PricesTimesAndMealKinds)
{
    // 250 g at 20 per kg costs 5, and this row is put in time slot 32.
    Put(0, 0, 1, 250, {{slot::kJ, 400}}, 20.0f).timeSlot = 32;
    Put(0, 2, 1, 100, {{slot::kJ, 400}}, 50.0f);
    Put(3, 0, 1, 100, {{slot::kJ, 400}}, 10.0f);
    state->calculation.dayIncluded[3] = false;
    Recalculate(*state);
    EXPECT_FLOAT_EQ(T().mealPrice[0][0], 5.0f);
    // Day 0 adds meal 2's 100 g at 50 per kg, which is 5, to meal 0's 5.
    EXPECT_FLOAT_EQ(T().dayPrice[0], 10.0f);
    EXPECT_FLOAT_EQ(T().totalPrice, 11.0f);  // every day, included or not
    // 250 g of a food with 400 per 100 g gives 1000 in slot 32. The meal-2 row, which has no slot
    // set here, shows up in slot 96.
    EXPECT_FLOAT_EQ(T().timeSlotTotals[32][I(slot::kJ)], 1000.0f);
    EXPECT_FLOAT_EQ(T().timeSlotTotals[96][I(slot::kJ)], 400.0f);
    EXPECT_FLOAT_EQ(T().mealKindTotals[0][I(slot::kJ)], 1000.0f);

    // Time-slot sums follow the current day even when that day is excluded. Day 3's one unslotted
    // row fills slot 96, and day 0's slot 32 empties.
    state->CurrentDay = 3;
    Recalculate(*state);
    EXPECT_FLOAT_EQ(T().timeSlotTotals[96][I(slot::kJ)], 400.0f);
    EXPECT_FLOAT_EQ(T().timeSlotTotals[32][I(slot::kJ)], 0.0f);
}

TEST_F(RecalculateTest, WholeDayModeAndTheCaption)
{
    state->norm.activeNorm[I(slot::kcal)] = 2000.0f;
    state->norm.text = "Norm: X";
    state->CurrentMeal = 2;
    Recalculate(*state);
    // 600 and 300 kcal are 0.3 and 0.15 of the 2000 kcal norm, the shares of meals 2 and 3.
    EXPECT_EQ(state->mainCaption, "   Norm: X         600 kcal/Middag");
    state->CurrentMeal = 3;
    Recalculate(*state);
    EXPECT_EQ(state->mainCaption, "   Norm: X         300 kcal/Mellanmål 1");  // the long name, with a blank
    state->CurrentMeal = 2;

    // Whole-day mode forces meal 0 with a share of 1, so the caption shows the full norm.
    state->calculation.wholeDay = true;
    int refreshed = 0;
    // The subscription lives to the end of the test, so the count covers exactly the one
    // Recalculate that follows.
    Subscription view = state->views.refresh.Subscribe(View::Caption, [&] { ++refreshed; });
    Recalculate(*state);
    EXPECT_EQ(state->CurrentMeal, 0);
    EXPECT_FLOAT_EQ(state->MealShares[0], 1.0f);
    EXPECT_EQ(state->mainCaption, "   Norm: X         2000 kcal/Hela dagen");
    EXPECT_EQ(refreshed, 1);
}

// Views refresh in their fixed order, whenever they subscribed, and a view that is gone is not
// called.
TEST_F(RecalculateTest, ViewsRefreshInTheirOrderUntilTheyGo)
{
    std::vector<std::string> order;
    auto caption = std::make_unique<Subscription>(
        state->views.refresh.Subscribe(View::Caption, [&] { order.push_back("caption"); }));
    Subscription settings = state->views.refresh.Subscribe(View::SettingsWindow, [&] { order.push_back("settings"); });
    Subscription charts = state->views.refresh.Subscribe(View::ResultCharts, [&] {
        // Reading countedDays inside the callback shows that the charts are refreshed after the
        // totals are stored.
        order.push_back("charts " + std::to_string(state->totals->countedDays));
    });
    Subscription grid = state->views.refresh.Subscribe(View::MealGrid, [&] { order.push_back("grid"); });
    Recalculate(*state);
    // The order is set by the kind of view, not by the order in which the subscriptions were made.
    EXPECT_EQ(order, (std::vector<std::string>{"grid", "charts 0", "caption", "settings"}));

    // Destroying a Subscription ends its callbacks.
    caption.reset();
    order.clear();
    Recalculate(*state);
    EXPECT_EQ(order, (std::vector<std::string>{"grid", "charts 0", "settings"}));
}

TEST_F(RecalculateTest, MealSharesComeFromTheSettingsCells)
{
    // A decimal comma and a decimal point both read as 12.5 percent, a share of 0.125. Text that
    // is not a number gives 0.
    state->settings.mealShareCells[0] = "12,5";
    state->settings.mealShareCells[1] = "12.5";
    state->settings.mealShareCells[2] = "abc";
    Recalculate(*state);
    EXPECT_FLOAT_EQ(state->MealShares[0], 0.125f);
    EXPECT_FLOAT_EQ(state->MealShares[1], 0.125f);
    EXPECT_FLOAT_EQ(state->MealShares[2], 0.0f);
}

}  // namespace
}  // namespace velmora
