#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <tuple>

#include "analyses/comparison.h"
#include "fixture.h"
#include "program/calculationfile.h"
#include "program/compare_ops.h"
#include "program/recalculate.h"
#include "scriptedprompts.h"
#include "selection/nutrientselection.h"

namespace velmora {
namespace {

using testing::FixtureData;
using testing::ReadFile;
using testing::WriteFile;

std::size_t I(int slot)
{
    return static_cast<std::size_t>(SlotIndex(slot));
}

// A ".diet" file with these rows: (day, meal) 0-based -> "code grams" pairs.
std::string Diet(const std::map<std::pair<int, int>, std::vector<std::pair<std::string, float>>>& rows)
{
    std::string text = "199\r\n2026-12-01\r\nflera maltider\r\n";
    for (int i = 0; i < 9; ++i)
        text += "reserv\r\n";
    for (int d = 0; d < kDays; ++d) {
        for (int m = 0; m < kMeals; ++m) {
            if (auto found = rows.find({d, m}); found != rows.end()) {
                for (const auto& [code, grams] : found->second)
                    text += code + "\r\n" + std::to_string(grams) + "/100@port\r\n";
            }
            text += "*" + std::to_string(d) + "/" + std::to_string(m) + "\r\n";
        }
    }
    return text;
}

// A norm file whose kJ is 8000 and vitamin C 75; everything else 10.
std::string NormFile()
{
    std::string text;
    for (int i = 0; i < 10; ++i)
        text += "reserv\r\n";
    text += "standardnorm\r\nNorm: Prov\r\n";
    for (int slot = kFirstNutrientSlot; slot <= kLastNutrientSlot; ++slot)
        text += (slot == slot::kJ         ? "8000.000"
                 : slot == slot::vitaminC ? "75.000"
                                          : "10.000") +
                std::string("\r\n");
    return text;
}

// Porridge lacks its vitamin C value; the orange has one. The norm in force (row 18) gives no
// vitamin C norm. "Before": porridge on days 1 and 2, with a norm of its own. "After": porridge
// and an orange on day 1, nothing on day 2, two oranges on day 3, and no norm file.
class ComparisonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        data.Table("nalvex100",
                   "Kod\tLivsmedel\tPortionsstorlek\tEnhet\tEnergi _kJ_ _kJ_\tEnergi _kcal_ _kcal_\t"
                   "Protein _g_\tFett _g_\tKolhydrater _g_\tAskorbinsyra _mg_\n"
                   "1\tGröt\t100\tport\t400\t95\t3\t1.5\t16\t\n"
                   "2\tApelsin\t100\tst\t200\t48\t1\t0.1\t10\t50\n");
        state = data.Start();
        before = data.Work() / "before.diet";
        after = data.Work() / "after.diet";
        WriteFile(before, Diet({{{0, 0}, {{"1", 300}}}, {{1, 0}, {{"1", 300}}}}));
        WriteFile(CompanionPath(before, ".norm"), NormFile());
        WriteFile(after, Diet({{{0, 0}, {{"1", 300}, {"2", 150}}}, {{2, 1}, {{"2", 200}}}}));
    }

    const ComparedNutrient& Row(const Comparison& comparison, int slot)
    {
        for (const ComparedNutrient& n : comparison.nutrients)
            if (n.slot == slot) return n;
        ADD_FAILURE() << "no slot " << slot;
        return comparison.nutrients.front();
    }

    FixtureData data;
    std::unique_ptr<ProgramState> state;
    std::filesystem::path before, after;
};

TEST_F(ComparisonTest, DifferencesOfTwoFilesEachAgainstItsOwnNorm)
{
    CompareOutcome outcome = CompareCalculations(*state, {before, {}}, {after, {}}, NutrientSelection());
    ASSERT_TRUE(outcome.comparison) << outcome.message;
    const Comparison& c = *outcome.comparison;
    EXPECT_EQ(c.a.countedDays, 2);
    EXPECT_EQ(c.b.countedDays, 2);
    EXPECT_EQ(c.a.normText, "Norm: Prov");
    EXPECT_EQ(c.b.normText, state->norm.text);
    EXPECT_EQ(c.nutrients.size(), 72u);

    const float normB = state->norm.activeNorm[I(slot::kJ)];
    struct Case {
        const char* what;
        int slot;
        float a, b, difference;
        std::optional<float> percentOfA;
        float percentOfNormA, percentOfNormB;
    } cases[] = {
        // Energy: each side against its own norm.
        {"energy", slot::kJ, 1200, 950, -250, -250.0f / 12.0f, 15, 100 * 950 / normB},
        // Missing in A (the porridge has no value): no per cent of A. No vitamin C norm in force for B.
        {"missing in A, no norm in B", slot::vitaminC, 0, 87.5f, 87.5f, std::nullopt, 0, 0},
        // Neither side has any: a difference of 0 and no per cent of A.
        {"none in either", slot::iron, 0, 0, 0, std::nullopt, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const ComparedNutrient& n = Row(c, k.slot);
        EXPECT_FLOAT_EQ(n.a, k.a);
        EXPECT_FLOAT_EQ(n.b, k.b);
        EXPECT_FLOAT_EQ(n.difference, k.difference);
        ASSERT_EQ(n.percentOfA.has_value(), k.percentOfA.has_value());
        if (k.percentOfA) EXPECT_NEAR(*n.percentOfA, *k.percentOfA, 1e-4);
        EXPECT_NEAR(n.percentOfNormA, k.percentOfNormA, 1e-4);
        EXPECT_NEAR(n.percentOfNormB, k.percentOfNormB, 1e-4);
    }
    EXPECT_EQ(Row(c, slot::kJ).label, state->nutrientText[slot::kJ].label);
}

// Each side must show exactly what loading that file and totalling it shows: the same reading of
// the rows and of the norm file, the same alcohol setting.
TEST_F(ComparisonTest, SidesEqualTheTotalsOfTheLoadedFiles)
{
    state->energyFactors.SetCountAlcohol(false);
    struct Case {
        std::optional<int> dayA, dayB;
    } cases[] = {{std::nullopt, std::nullopt}, {1, 2}};
    for (const Case& k : cases) {
        CompareOutcome outcome =
            CompareCalculations(*state, {before, k.dayA}, {after, k.dayB}, NutrientSelection());
        ASSERT_TRUE(outcome.comparison) << outcome.message;
        for (const auto& [file, side, day] : {std::tuple{before, &outcome.comparison->a, k.dayA},
                                              std::tuple{after, &outcome.comparison->b, k.dayB}}) {
            SCOPED_TRACE(file.string());
            auto loaded = data.Start();
            loaded->energyFactors.SetCountAlcohol(false);
            testing::ScriptedPrompts prompts;
            loaded->presetFileName = file;
            ASSERT_EQ(LoadCalculation(*loaded, prompts), LoadResult::Loaded);
            const CalculationTotals& t = *loaded->totals;
            EXPECT_EQ(side->countedDays, t.countedDays);
            EXPECT_EQ(side->values, day ? t.dayTotals[*day] : t.periodAverage);
            EXPECT_EQ(side->percentOfNorm, day ? t.dayPercent[*day] : t.averagePercent);
            EXPECT_EQ(side->energyShares, day ? t.dayEnergyShares[*day] : t.averageEnergyShares);
        }
    }
}

TEST_F(ComparisonTest, RefusalsNameTheirReason)
{
    const std::filesystem::path empty = data.Work() / "empty.diet";
    WriteFile(empty, Diet({}));
    const std::filesystem::path cut = data.Work() / "cut.diet";
    // The file ends with a code line whose amount line is missing.
    std::string header = "199\r\n2026-12-01\r\nflera maltider\r\n";
    for (int i = 0; i < 9; ++i)
        header += "reserv\r\n";
    WriteFile(cut, header + "1\r\n");
    const std::filesystem::path sameAgain = data.Work() / "." / "x" / ".." / "before.diet";
    struct Case {
        CompareSide a, b;
        std::string message;
    } cases[] = {
        {{data.Work() / "none.diet", {}},
         {after, {}},
         "Kan ej öppna beräkningen " + (data.Work() / "none.diet").string()},
        {{before, {}}, {cut, {}}, "Kan ej öppna beräkningen " + cut.string()},
        {{before, {}}, {data.Work(), {}}, "Kan ej öppna beräkningen " + data.Work().string()},
        {{empty, {}}, {after, {}}, "Beräkningen " + empty.string() + " har inga räknade dagar."},
        {{before, {}},
         {sameAgain, {}},
         "Samma beräkning är vald två gånger: " + sameAgain.string() + ". Välj två olika beräkningar."},
        // A day of the period without food, and one beyond it.
        {{before, {}}, {after, 1}, "Dag 2 finns inte i beräkningen " + after.string() + "."},
        {{before, 21}, {after, {}}, "Dag 22 finns inte i beräkningen " + before.string() + "."},
    };
    std::filesystem::create_directories(data.Work() / "x");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.message);
        const std::string beforeBytes = ReadFile(before), afterBytes = ReadFile(after);
        CompareOutcome outcome = CompareCalculations(*state, k.a, k.b, NutrientSelection());
        EXPECT_FALSE(outcome.comparison);
        EXPECT_EQ(outcome.message, k.message);
        EXPECT_EQ(ReadFile(before), beforeBytes);
        EXPECT_EQ(ReadFile(after), afterBytes);
    }
}

// The open calculation is one side as it stands; comparing leaves it, its norm and its totals
// alone, and writes nothing beside the files.
TEST_F(ComparisonTest, OpenCalculationIsReadNotTouched)
{
    testing::ScriptedPrompts prompts;
    state->presetFileName = after;
    ASSERT_EQ(LoadCalculation(*state, prompts), LoadResult::Loaded);
    // An unsaved change: the open calculation is no longer its file.
    state->calculation.Row(0, 0, 1).grams = 100;
    state->CalculationDirty = true;
    Recalculate(*state);
    const NutrientVector norm = state->norm.activeNorm;
    const NutrientVector average = state->totals->periodAverage;
    const auto filesBefore = std::distance(std::filesystem::directory_iterator(data.Work()), {});

    CompareOutcome outcome =
        CompareCalculations(*state, {std::nullopt, {}}, {after, {}}, DefaultNutrientSelection());
    ASSERT_TRUE(outcome.comparison) << outcome.message;
    EXPECT_EQ(outcome.comparison->a.name, after.string());
    EXPECT_EQ(outcome.comparison->nutrients.size(), kDefaultSelectionSlots.size());
    // 200 g less porridge on day 1: 800 kJ less over two days.
    EXPECT_FLOAT_EQ(Row(*outcome.comparison, slot::kJ).difference, 400);
    EXPECT_EQ(outcome.comparison->b.normText, "Norm: Kvinnor 31-60 år");

    CompareOutcome withNormFile =
        CompareCalculations(*state, {std::nullopt, {}}, {before, {}}, NutrientSelection());
    ASSERT_TRUE(withNormFile.comparison);
    EXPECT_EQ(state->norm.activeNorm, norm);
    EXPECT_EQ(state->totals->periodAverage, average);
    EXPECT_EQ(state->calculation.Row(0, 0, 1).grams, 100);
    EXPECT_TRUE(state->CalculationDirty);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data.Work()), {}), filesBefore);

    // Saved as it stands, it is its file: comparing it with that file is the same file twice.
    state->CalculationDirty = false;
    EXPECT_FALSE(
        CompareCalculations(*state, {std::nullopt, {}}, {after, {}}, NutrientSelection()).comparison);
    EXPECT_FALSE(
        CompareCalculations(*state, {std::nullopt, {}}, {std::nullopt, {}}, NutrientSelection()).comparison);
}

TEST(ComparisonSort, BiggestChangeFirstAndNewNutrientsAhead)
{
    auto n = [](int slot, float a, float b) {
        ComparedNutrient x;
        x.slot = slot;
        x.a = a;
        x.b = b;
        x.difference = b - a;
        if (a != 0) x.percentOfA = 100 * (b - a) / a;
        return x;
    };
    std::vector<ComparedNutrient> rows{n(15, 100, 110), n(16, 0, 0), n(19, 50, 10), n(20, 0, 5),
                                       n(21, 10, 11)};
    SortByDifference(rows);
    std::vector<int> order;
    for (const ComparedNutrient& row : rows)
        order.push_back(row.slot);
    // 20 is new in B; 19 fell by 80 %; 15 and 21 rose by 10 % each and keep slot order; 16 is 0 in both.
    EXPECT_EQ(order, (std::vector<int>{20, 19, 15, 21, 16}));
}

} // namespace
} // namespace velmora
