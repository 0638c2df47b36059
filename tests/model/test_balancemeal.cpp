/*
 * Tests meal balancing, which finds new gram amounts for a meal's foods so that chosen nutrients
 * reach weighted targets. Small meals built by MealOf go straight to BalanceMeal with a
 * BalanceRequest of targets, locked rows and per-row gram bounds, and each result is checked
 * against totals recomputed here from the new grams. The shipped-table fixture adds four real
 * foods to a calculation and runs BalanceCalculationMeal, then ApplyBalancedMeal, which writes the
 * grams as one undoable change and refuses a proposal once the meal has changed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "analyses/balancemeal.h"
#include "fixture.h"
#include "program/balance_ops.h"
#include "program/grid_ops.h"
#include "program/session.h"
#include "program/workspace_ops.h"
#include "rows.h"
#include "scriptedprompts.h"

namespace velmora {
namespace {

// Converts a slot number to a NutrientVector index through SlotIndex.
constexpr std::size_t I(int slot)
{
    return static_cast<std::size_t>(SlotIndex(slot));
}

// A food row of a meal: grams and its protein, fat and carbohydrate per 100 g (the rest 0).
struct Food {
    float grams;
    float protein, fat, carbohydrate;
};

// Fills rows from 1 upward, so meal row r holds the r-th food. Codes and names are numbered the
// same way, and every nutrient except the three given is 0.
Meal MealOf(std::initializer_list<Food> foods)
{
    Meal meal;
    int r = 1;
    for (const Food& food : foods) {
        MealRow& row = meal[static_cast<std::size_t>(r)];
        row.code = "F" + std::to_string(r);
        row.name = "Livsmedel " + std::to_string(r);
        row.grams = food.grams;
        row.nutrients.fill(0);
        row.nutrients[I(slot::protein)] = food.protein;
        row.nutrients[I(slot::fat)] = food.fat;
        row.nutrients[I(slot::carbohydrate)] = food.carbohydrate;
        ++r;
    }
    return meal;
}

// Recomputes a target's total from the proposal: text rows and values of 0 or below are skipped,
// and every other row adds newGrams × value / 100.
float Total(const Meal& meal, const BalanceResult& result, int slot)
{
    float total = 0;
    for (const BalanceRowResult& row : result.rows) {
        const float v = meal[static_cast<std::size_t>(row.row)].nutrients[I(slot)];
        if (!row.text && v > 0) total += row.newGrams * v / 100;
    }
    return total;
}

// Cheese-like, bread-like and oil-like foods: protein, fat and carbohydrate pin the grams down.
const Meal kThreeFoods = MealOf({{10, 25, 30, 0}, {10, 9, 4, 45}, {10, 0, 100, 0}});
// Their totals at 40 g, 120 g and 8 g.
constexpr float kProtein = 0.4f * 25 + 1.2f * 9;
// Fat is 0.4 × 30 + 1.2 × 4 + 0.08 × 100 = 24.8. Protein (20.8) and carbohydrate (54) are built
// the same way, so the three targets have one exact answer: 40, 120 and 8 g.
constexpr float kFat = 0.4f * 30 + 1.2f * 4 + 0.08f * 100;
constexpr float kCarbohydrate = 1.2f * 45;

std::vector<BalanceTarget> KnownTargets()
{
    // Each target gets the same weight of 1.
    return {
        {slot::protein, kProtein, 1, 0}, {slot::fat, kFat, 1, 0}, {slot::carbohydrate, kCarbohydrate, 1, 0}};
}

TEST(BalanceMeal, SolvesTheMealAgainstItsTargets)
{
    struct Case {
        const char* what;
        Meal meal;
        BalanceRequest request;
        bool exact;
        std::vector<float> newGrams; // per used row
    };
    // Row 4 becomes a text row through its T: code; it must keep its grams and be reported
    // unchanged.
    Meal withText = kThreeFoods;
    withText[4].code = "T:1";
    withText[4].name = "Mellanmål";
    Meal lockedAtTarget = kThreeFoods;
    // Bread is locked at 120 g, its answer, so the targets stay reachable.
    lockedAtTarget[2].grams = 120;
    // Locking bread at 10 g or capping it at 60 g puts the 120 g it needs out of reach and gives
    // an inexact result. A minimum of 8 g for the oil still allows its answer.
    const Case cases[] = {
        {"targets from known amounts", kThreeFoods, {KnownTargets(), {}, {}}, true, {40, 120, 8}},
        {"a text row is passed over", withText, {KnownTargets(), {}, {}}, true, {40, 120, 8, 0}},
        {"a locked row keeps its grams", lockedAtTarget, {KnownTargets(), {2}, {}}, true, {40, 120, 8}},
        // Bread locked at 10 g leaves 49.5 g of carbohydrate out of reach: the closest answer comes
        // back, not an error.
        {"a locked row that makes the targets unreachable",
         kThreeFoods,
         {KnownTargets(), {2}, {}},
         false,
         {}},
        {"a maximum that makes the targets unreachable",
         kThreeFoods,
         {KnownTargets(), {}, {{2, {0, 60}}}},
         false,
         {}},
        {"a minimum that stays within reach",
         kThreeFoods,
         {KnownTargets(), {}, {{3, {8, 20}}}},
         true,
         {40, 120, 8}},
        // Only the oil carries fat here; cheese and bread keep today's grams.
        {"rows that do not matter keep today's grams",
         MealOf({{30, 20, 0, 0}, {50, 0, 0, 50}, {5, 0, 100, 0}}),
         {{{slot::fat, 12, 1, 0}}, {}, {}},
         true,
         {30, 50, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BalanceResult result;
        // Empty labels are enough here, since every request in this table is valid.
        const Status status = BalanceMeal(c.meal, c.request, NutrientText{}, result);
        ASSERT_TRUE(status.ok) << status.message;
        EXPECT_EQ(result.exact, c.exact);
        for (const BalanceTargetResult& target : result.targets) {
            EXPECT_NEAR(target.achieved, Total(c.meal, result, target.target.slot), 1e-3f);
            // Deviation is the percent difference from the target: 100 × (achieved − target) /
            // target.
            EXPECT_NEAR(target.deviation, 100 * (target.achieved - target.target.value) / target.target.value,
                        1e-3f);
            if (c.exact) {
                EXPECT_LE(std::fabs(target.deviation), kBalanceExactPercent);
            }
        }
        if (!c.exact) {
            // An inexact result must miss at least one target by more than the exact tolerance.
            const bool someMissed =
                std::any_of(result.targets.begin(), result.targets.end(),
                            [](const auto& t) { return std::fabs(t.deviation) > kBalanceExactPercent; });
            EXPECT_TRUE(someMissed);
        }
        for (std::size_t i = 0; i < c.newGrams.size(); ++i) {
            EXPECT_NEAR(result.rows[i].newGrams, c.newGrams[i], 0.11f) << "row " << result.rows[i].row;
        }
        for (const BalanceRowResult& row : result.rows) {
            // Locked and text rows must return newGrams equal to their old grams, and bounded rows
            // must stay within their bounds.
            if (row.locked || row.text) {
                EXPECT_EQ(row.newGrams, row.grams) << "row " << row.row;
            }
            if (auto it = c.request.bounds.find(row.row); it != c.request.bounds.end()) {
                EXPECT_GE(row.newGrams, it->second.minimum);
                EXPECT_LE(row.newGrams, it->second.maximum);
            }
        }
    }
}

TEST(BalanceMeal, WeightsDecideBetweenTargetsThatConflict)
{
    // One food: 10 g protein and 10 g fat per 100 g. Protein 10 wants 100 g, fat 20 wants 200 g.
    const Meal meal = MealOf({{50, 10, 10, 0}});
    // Weighting protein at 5 pulls the answer to 100 g, while at 0.2 fat pulls it to 200 g. Either
    // way one target is missed, so the result is not exact.
    for (auto [proteinWeight, grams] : {std::pair{5.0f, 100.0f}, std::pair{0.2f, 200.0f}}) {
        BalanceResult result;
        BalanceRequest request{{{slot::protein, 10, proteinWeight, 0}, {slot::fat, 20, 1, 0}}, {}, {}};
        ASSERT_TRUE(BalanceMeal(meal, request, NutrientText{}, result).ok);
        EXPECT_NEAR(result.rows[0].newGrams, grams, 0.11f);
        EXPECT_FALSE(result.exact);
    }
}

TEST(BalanceMeal, RefusesInputItCannotAnswer)
{
    Meal meal = kThreeFoods;
    // Rows 1 and 3 lack vitamin C, and row 2, which has it, is locked in that case, so no
    // changeable row carries the nutrient.
    meal[3].nutrients[I(slot::vitaminC)] = kMissingValue;
    meal[1].nutrients[I(slot::vitaminC)] = kMissingValue;
    meal[2].nutrients[I(slot::vitaminC)] = 20; // only the locked bread has it below
    NutrientText texts;
    texts[slot::vitaminC].label = "C-vit mg";
    texts[slot::fat].label = "Fett g";
    const BalanceTarget fat{slot::fat, 20, 1, 0};
    struct Case {
        BalanceRequest request;
        const char* message;
    };
    // Each request breaks one rule: all rows locked, no changeable row with a value, a target of 0
    // or below, a negative weight, a slot outside 15..86, a minimum above the maximum, a negative
    // bound, a locked or bounded row beyond the meal, or no targets at all.
    const Case cases[] = {
        {{{fat}, {1, 2, 3}, {}}, "Måltiden har inga livsmedel vars mängd får ändras."},
        {{{{slot::vitaminC, 30, 1, 0}}, {2}, {}},
         "Inget av livsmedlen som får ändras har något värde för C-vit mg."},
        {{{{slot::fat, -1, 1, 0}}, {}, {}}, "Målet för Fett g ska vara större än 0."},
        {{{{slot::fat, 20, -1, 0}}, {}, {}}, "Vikten för Fett g ska vara 0 eller mer."},
        {{{{90, 20, 1, 0}}, {}, {}}, "Näringsämnet 90 finns inte (15..86)."},
        {{{fat}, {}, {{1, {50, 20}}}}, "Rad 1: minsta mängden 50.0 g är större än den största 20.0 g."},
        {{{fat}, {}, {{1, {-5, 20}}}}, "Rad 1: minsta och största mängd ska vara 0 gram eller mer."},
        {{{fat}, {4}, {}}, "Rad 4 finns inte i måltiden."},
        {{{fat}, {}, {{200, {0, 10}}}}, "Rad 200 finns inte i måltiden."},
        {{{}, {}, {}}, "Ange minst ett mål för måltiden."},
    };
    for (const Case& c : cases) {
        BalanceResult result;
        // Preset so the check shows that a refusal leaves the rows unfilled.
        result.exact = true;
        const Status status = BalanceMeal(meal, c.request, texts, result);
        EXPECT_FALSE(status.ok) << c.message;
        EXPECT_EQ(status.message, c.message);
        EXPECT_TRUE(result.rows.empty());
    }
}

TEST(BalanceMeal, KetogenicRatioGivesEnergyFatAndTheRest)
{
    // For ratio 4 and 375 kcal: fat is 37.5 g, and protein plus carbohydrate is 9.375 g, a quarter
    // of the fat; 9 × 37.5 + 4 × 9.375 = 375.
    const std::vector<BalanceTarget> targets = KetogenicBalanceTargets(4, 375);
    ASSERT_EQ(targets.size(), 3u);
    EXPECT_EQ(targets[0].slot, slot::kcal);
    EXPECT_FLOAT_EQ(targets[0].value, 375);
    EXPECT_EQ(targets[1].slot, slot::fat);
    EXPECT_FLOAT_EQ(targets[1].value, 37.5f);
    EXPECT_EQ(targets[2].slot, slot::protein);
    EXPECT_EQ(targets[2].addedSlot, slot::carbohydrate);
    EXPECT_FLOAT_EQ(targets[2].value, 9.375f);
}

// The shipped tables: cream, butter, chicken and broccoli for one meal of a 4:1 diet.
class BalanceShippedMeal : public ::testing::Test {
protected:
    void SetUp() override
    {
        // StartSession loads the shipped tables from a data folder inside the temporary directory.
        ASSERT_TRUE(StartSession(state, dir.path() / "data").ok);
        for (const char* code : {"10072", "10097", "10155", "10259"}) {
            // Each food is added to the first meal through a list entry built around its code.
            AddFood(state, prompts, FoodListEntry{code, std::string("x{") + code + "}1@g"});
        }
        for (int r = 1; r <= 4; ++r)
            ASSERT_NE(state.calculation.Row(0, 0, r).code, "0") << r;
        // Cleared so that later checks see only what balancing changes.
        state.CalculationDirty = false;
    }
    testing::TempDir dir;
    ProgramState state;
    testing::ScriptedPrompts prompts;
};

TEST_F(BalanceShippedMeal, MeetsTheKetogenicExample)
{
    struct Case {
        const char* what;
        std::vector<BalanceTarget> targets;
    };
    // The same meal is balanced against explicit per-meal figures and against the ratio helper;
    // 7.5 + 1.875 = 9.375 g, the amount the helper gives.
    const Case cases[] = {
        {"per-meal figures",
         {{slot::kcal, 375, 1, 0},
          {slot::fat, 37.5f, 1, 0},
          {slot::protein, 7.5f, 1, 0},
          {slot::carbohydrate, 1.875f, 1, 0}}},
        {"ratio and energy", KetogenicBalanceTargets(4, 375)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BalanceResult result;
        const Status status = BalanceCalculationMeal(state, 0, 0, {c.targets, {}, {}}, result);
        ASSERT_TRUE(status.ok) << status.message;
        EXPECT_TRUE(result.exact);
        for (const BalanceTargetResult& target : result.targets) {
            EXPECT_LE(std::fabs(target.deviation), kBalanceExactPercent) << target.target.slot;
        }
        float protein = 0, fat = 0, carbohydrate = 0;
        for (const BalanceRowResult& row : result.rows) {
            const NutrientVector& v = state.calculation.Row(0, 0, row.row).nutrients;
            protein += row.newGrams * v[I(slot::protein)] / 100;
            fat += row.newGrams * v[I(slot::fat)] / 100;
            // Negative carbohydrate values count as 0 when the 4:1 ratio is checked.
            carbohydrate += row.newGrams * std::max(v[I(slot::carbohydrate)], 0.0f) / 100;
        }
        // Fat divided by protein plus carbohydrate must come to 4 within 1%.
        EXPECT_NEAR(fat / (protein + carbohydrate), 4, 0.04f);
    }
}

TEST_F(BalanceShippedMeal, ApplyIsOneChangeThatUndoTakesBack)
{
    BalanceResult result;
    ASSERT_TRUE(BalanceCalculationMeal(state, 0, 0, {KetogenicBalanceTargets(4, 375), {}, {}}, result).ok);
    const std::vector<float> before{100, 12, 100, 100}; // one unit of each food
    for (int r = 1; r <= 4; ++r)
        ASSERT_FLOAT_EQ(state.calculation.Row(0, 0, r).grams, before[r - 1]);
    // Computing changes nothing.
    EXPECT_FALSE(state.CalculationDirty);

    // Apply writes every row's new grams and marks the calculation dirty; the meal's energy then
    // reaches 375 kcal within 0.5%.
    ASSERT_TRUE(ApplyBalancedMeal(state, 0, 0, result).ok);
    EXPECT_TRUE(state.CalculationDirty);
    for (const BalanceRowResult& row : result.rows) {
        EXPECT_FLOAT_EQ(state.calculation.Row(0, 0, row.row).grams, row.newGrams);
    }
    EXPECT_NEAR(state.totals->mealTotals[0][0][I(slot::kcal)], 375, 375 * 0.005f);

    // One Undo restores the original grams and the energy they give.
    Undo(state);
    for (int r = 1; r <= 4; ++r)
        EXPECT_FLOAT_EQ(state.calculation.Row(0, 0, r).grams, before[r - 1]);
    EXPECT_NEAR(state.totals->mealTotals[0][0][I(slot::kcal)],
                3.48f * 100 + 7.30f * 12 + 1.48f * 100 + 0.337f * 100, 0.5f);
    // A second Undo puts the balanced grams back.
    Undo(state);
    for (const BalanceRowResult& row : result.rows) {
        EXPECT_FLOAT_EQ(state.calculation.Row(0, 0, row.row).grams, row.newGrams);
    }

    // The meal has moved on since: the old proposal is refused and nothing changes.
    const float kept = state.calculation.Row(0, 0, 1).grams;
    // The live row is changed, and the proposal's recorded grams are set to its old value so that
    // only the meal differs; apply must refuse and leave the row at 1 g.
    state.calculation.Row(0, 0, 1).grams = 1;
    result.rows[0].grams = kept;
    const Status stale = ApplyBalancedMeal(state, 0, 0, result);
    EXPECT_EQ(stale.message, "Måltiden har ändrats sedan beräkningen. Beräkna igen.");
    EXPECT_FLOAT_EQ(state.calculation.Row(0, 0, 1).grams, 1);
}

} // namespace
} // namespace velmora
