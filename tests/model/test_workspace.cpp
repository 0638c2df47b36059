/*
 * Tests the workspace operations: the fixed byte layout of a meal row image, the bounds it keeps
 * on untrusted bytes, and how the last used row is kept up to date. It also tests how AddFood
 * places a food in the current meal, and that only meals holding foods get rows through saving,
 * loading and undo. NewCalculation asks about saving only when the calculation has changed.
 * AddFoodTest sets up a national table with energy values and a table named fabrikant.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "base/text.h"
#include "program/workspace_ops.h"
#include "program/calculationfile.h"
#include "fixture.h"
#include "scriptedprompts.h"

namespace velmora {
namespace {

using testing::FixtureData;
using testing::ScriptedPrompts;

TEST(MealRowImage, HasTheFixedLittleEndianLayout)
{
    MealRow row;
    row.code = "123";
    row.name = "Smör";
    row.unit = "msk";
    row.unitWeight = 12.5f;
    row.extraUnits[0] = {"tsk", 4.0f};
    row.extraUnits[3] = {"paket", 500.0f};
    row.grams = 25.0f;
    row.pricePerKg = 90.0f;
    row.wastePercent = 1.0f;
    row.note = "saltat";
    row.timeText = "12.30";
    row.timeSlot = 50;
    row.nutrients.fill(kMissingValue);
    row.nutrients[0] = 3000.0f;

    MealRowImage image = ToImage(row);
    auto floatAt = [&](std::size_t offset) {
        float v;
        std::memcpy(&v, image.data() + offset, 4);
        return v;
    };
    // Strings are stored as a length byte followed by the text. The code field takes 1 + 81 bytes,
    // so the name starts at 82.
    EXPECT_EQ(image[0], 3);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(image.data() + 1), 3), "123");
    EXPECT_EQ(image[82], 4);
    EXPECT_EQ(image[82 + 3], 0xF6);  // ö in Windows-1252
    EXPECT_EQ(image[163], 3);
    EXPECT_FLOAT_EQ(floatAt(180), 12.5f);
    // Each extra unit takes 24 bytes: a length byte and name, then a float at +20. Unit 3
    // therefore starts at 184 + 3 × 24 = 256, with its weight at 276.
    EXPECT_EQ(image[184], 3);
    EXPECT_FLOAT_EQ(floatAt(204), 4.0f);
    EXPECT_EQ(image[256], 5);
    EXPECT_FLOAT_EQ(floatAt(276), 500.0f);
    EXPECT_FLOAT_EQ(floatAt(280), 25.0f);
    EXPECT_FLOAT_EQ(floatAt(284), 90.0f);
    EXPECT_FLOAT_EQ(floatAt(288), 1.0f);
    EXPECT_EQ(image[292], 6);
    EXPECT_EQ(image[313], 5);
    EXPECT_EQ(image[320], 50);
    EXPECT_EQ(image[321], 0);
    // The 72 nutrient floats start at 324, so the last one, index 71, is at 324 + 284.
    EXPECT_FLOAT_EQ(floatAt(324), 3000.0f);
    EXPECT_FLOAT_EQ(floatAt(324 + 4 * 71), kMissingValue);
    // 3000.0f little-endian.
    EXPECT_EQ(image[324], 0x00);
    // 3000.0f is stored lowest byte first, so its top byte, 0x45, comes last.
    EXPECT_EQ(image[327], 0x45);

    MealRow back = FromImage(image);
    EXPECT_EQ(back.code, row.code);
    EXPECT_EQ(back.name, row.name);
    EXPECT_EQ(back.extraUnits[3].name, "paket");
    EXPECT_EQ(back.timeText, "12.30");
    EXPECT_EQ(back.timeSlot, 50);
    EXPECT_EQ(back.nutrients, row.nutrients);
}

TEST(MealRowImage, UntrustedLengthsAndSlotsStayInBounds)
{
    MealRowImage image{};
    // With every byte set to 0xFF, every length byte reads 255 and the slot reads 255.
    image.fill(0xFF);
    MealRow row = FromImage(image);
    // The lengths are cut to the field sizes: 81 characters for the code and 5 for the time. The
    // slot comes back as 96.
    EXPECT_EQ(CharacterCount(row.code), 81u);
    EXPECT_EQ(CharacterCount(row.timeText), 5u);
    EXPECT_EQ(row.timeSlot, 96);
}

// The last used row bounds what the totals and the kept rows look at, so every way of changing rows
// has to leave it at or above the true last used row.
TEST(LastUsedRow, FollowsEveryWayRowsChange)
{
    // A row counts as used once it has a code and grams.
    auto use = [](MealRow& row, const std::string& code) {
        row.code = code;
        row.grams = 10;
    };
    struct Case {
        const char* what;
        std::function<void(DietCalculation&)> change;
        int last;  // of day 0, meal 0
    };
    const std::vector<Case> cases{
        {"a new calculation", [](DietCalculation&) {}, 0},
        {"rows written", [&](DietCalculation& c) { use(c.Row(0, 0, 2), "a"), use(c.Row(0, 0, 5), "b"); }, 5},
        {"the last one emptied",
         [&](DietCalculation& c) {
             use(c.Row(0, 0, 2), "a"), use(c.Row(0, 0, 5), "b");
             c.LastUsedRow(0, 0);
             // Row 5 is emptied after the last used row was read, so that read must not keep the
             // old value of 5.
             c.Row(0, 0, 5).Clear();
         },
         2},
        {"written again after a look",
         [&](DietCalculation& c) {
             use(c.Row(0, 0, 2), "a");
             c.LastUsedRow(0, 0);
             use(c.Row(0, 0, 9), "b");
         },
         9},
        {"moved down within the meal",
         [&](DietCalculation& c) {
             use(c.Row(0, 0, 3), "a");
             c.LastUsedRow(0, 0);
             Meal& meal = c.MealRows(0, 0);
             // Writing straight into the meal array bypasses Row, yet the last used row must still
             // rise to kLastRow.
             meal[kLastRow] = meal[3];
         },
         kLastRow},
        {"rows swapped in from elsewhere",
         [&](DietCalculation& c) {
             auto other = std::make_unique<Days>();
             use(other->Rows(0, 0)[11], "a");
             c.days.swap(other);
             // After the swap, RowsReplaced makes the calculation pick up row 11 from the new
             // days.
             c.RowsReplaced();
         },
         11},
        {"cleared",
         [&](DietCalculation& c) {
             use(c.Row(0, 0, 4), "a");
             c.ClearRows();
         },
         0},
        {"kept rows put over more rows",
         [&](DietCalculation& c) {
             use(c.Row(0, 1, 1), "a"), use(c.Row(0, 1, 2), "b");
             for (int r = 1; r <= 6; ++r) use(c.Row(0, 0, r), "x");
             // Meal 0 had rows 1 to 6. Putting meal 1's two kept rows over it leaves 2 as the last
             // row, with rows 3 to 6 emptied.
             PutMeal(KeepMeal(c, 0, 1), c, 0, 0);
         },
         2},
    };
    for (const Case& c : cases) {
        DietCalculation calculation;
        c.change(calculation);
        EXPECT_EQ(calculation.LastUsedRow(0, 0), c.last) << c.what;
        // Every row after the last used row must be empty, and KeepMeal returns exactly the rows
        // up to it.
        for (int r = c.last + 1; r <= kLastRow; ++r) EXPECT_TRUE(calculation.Row(0, 0, r).IsEmpty()) << c.what << r;
        EXPECT_EQ(KeepMeal(calculation, 0, 0).size(), static_cast<std::size_t>(c.last)) << c.what;
    }
}

class AddFoodTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Energy is given per 100 g, so one 120 g banana gives 380 × 1.2 = 456 kJ.
        data.Table("nalvex100", "Kod\tLivsmedel\tPortionsstorlek\tEnhet\tEnergi _kJ_ _kJ_\n"
                                "1\tBanan\t120\tst\t380\n2\tMjölk\t100\tdl\t270\n3\tTablettost\t20\tTablett\t1500\n");
        data.Table("fabrikant", "Kod\tLivsmedel\tPortionsstorlek\tEnhet\n"
                                "F1\tVitamin C\t100\ttablett\nF2\tFiskolja\t100\tdagsdos\n");
        state = data.Start();
    }
    static FoodListEntry Entry(const std::string& name, const std::string& code)
    {
        // AddFood reads the food code from between the braces, as the unknown code 999 below
        // shows.
        return {name, name + "{" + code + "}100@st"};
    }
    MealRow& Row(int r) { return state->calculation.Row(0, 0, r); }

    FixtureData data;
    std::unique_ptr<ProgramState> state;
    ScriptedPrompts prompts;
};

TEST_F(AddFoodTest, FirstFoodFillsRowOneWithOneUnit)
{
    int hints = 0;
    Subscription hint = state->views.firstFoodHint.Subscribe([&] { ++hints; });
    AddFood(*state, prompts, Entry("Banan", "1"));
    EXPECT_EQ(Row(1).code, "1");
    EXPECT_EQ(Row(1).name, "Banan");
    EXPECT_FLOAT_EQ(Row(1).grams, 120.0f);
    // A newly added row gets time slot 96.
    EXPECT_EQ(Row(1).timeSlot, 96);
    EXPECT_TRUE(state->CalculationDirty);
    EXPECT_EQ(state->CurrentRow, 1);
    EXPECT_FLOAT_EQ(state->totals->mealTotals[0][0][0], 456.0f);
    AddFood(*state, prompts, Entry("Mjölk", "2"));
    // The first-food hint fires once, even after two foods are added.
    EXPECT_EQ(hints, 1);
    EXPECT_EQ(state->picker.recentFoods.size(), 2u);
    EXPECT_TRUE(prompts.messages.empty());
}

// A calculation takes memory only for the meals that hold foods: totalling, saving, loading and
// undoing must read the others without making their rows.
TEST_F(AddFoodTest, OnlyMealsWithFoodsTakeRows)
{
    const Days& days = *state->calculation.days;
    EXPECT_EQ(days.MadeMeals(), 0u);
    AddFood(*state, prompts, Entry("Banan", "1"));
    state->CurrentDay = 20;
    state->CurrentMeal = 8;
    AddFood(*state, prompts, Entry("Mjölk", "2"));
    // Day 0 meal 0 and day 20 meal 8 are the only meals that have rows.
    EXPECT_EQ(days.MadeMeals(), 2u);

    testing::TempDir dir;
    state->presetFileName = dir / "k.diet";
    ASSERT_TRUE(SaveCalculation(*state, prompts));
    auto loaded = data.Start();
    loaded->presetFileName = dir / "k.diet";
    ASSERT_EQ(LoadCalculation(*loaded, prompts), LoadResult::Loaded);
    EXPECT_EQ(loaded->calculation.days->MadeMeals(), 2u);
    EXPECT_EQ(loaded->calculation.Row(20, 8, 1).name, "Mjölk");
    // Only the banana is on day 0, so day 0 totals 456 kJ.
    EXPECT_FLOAT_EQ(loaded->totals->dayTotals[0][0], 456.0f);
    TakeUndoSnapshot(*loaded);
    EXPECT_EQ(loaded->calculation.days->MadeMeals(), 2u);
}

TEST_F(AddFoodTest, InheritsTheTimeOfTheRowAbove)
{
    AddFood(*state, prompts, Entry("Banan", "1"));
    // A row added after this copies both the time text and the time slot from the row above it.
    Row(1).timeText = "08.00";
    Row(1).timeSlot = 32;
    AddFood(*state, prompts, Entry("Mjölk", "2"));
    EXPECT_EQ(Row(2).timeText, "08.00");
    EXPECT_EQ(Row(2).timeSlot, 32);
}

TEST_F(AddFoodTest, DropInsertMovesRowsDown)
{
    for (int i = 0; i < 5; ++i) AddFood(*state, prompts, Entry("Banan", "1"));
    for (int r = 1; r <= 5; ++r) Row(r).grams = static_cast<float>(r);
    // Inserting at row 3 moves rows 3 to 5 down to 4 to 6, and row 7 stays empty.
    AddFood(*state, prompts, Entry("Mjölk", "2"), 3, true);
    EXPECT_EQ(Row(3).code, "2");
    EXPECT_FLOAT_EQ(Row(2).grams, 2.0f);
    EXPECT_FLOAT_EQ(Row(4).grams, 3.0f);
    EXPECT_FLOAT_EQ(Row(6).grams, 5.0f);
    EXPECT_TRUE(Row(7).IsEmpty());
}

TEST_F(AddFoodTest, FullMealOverwritesTheLastRowAndInsertAtItMovesNothing)
{
    for (int r = 1; r <= kLastRow; ++r) {
        Row(r).code = "1";
        Row(r).grams = static_cast<float>(r);
    }
    AddFood(*state, prompts, Entry("Mjölk", "2"));
    EXPECT_EQ(Row(kLastRow).code, "2");
    // Row kLastRow - 1 still has its own grams, 198, which shows that kLastRow is 199 and that
    // only the last row was overwritten.
    EXPECT_FLOAT_EQ(Row(kLastRow - 1).grams, 198.0f);
    AddFood(*state, prompts, Entry("Banan", "1"), kLastRow, true);
    EXPECT_EQ(Row(kLastRow).code, "1");
    EXPECT_FLOAT_EQ(Row(kLastRow - 1).grams, 198.0f);
}

TEST_F(AddFoodTest, MessagesForUnknownCodesTabletsAndDailyDoses)
{
    AddFood(*state, prompts, Entry("Okänd", "999"));
    EXPECT_TRUE(Row(1).IsEmpty());
    AddFood(*state, prompts, Entry("Vitamin C", "F1"));
    AddFood(*state, prompts, Entry("Fiskolja", "F2"));
    AddFood(*state, prompts, Entry("Tablettost", "3"));
    // An unknown code leaves row 1 empty. The unit word tablett gives a different message in the
    // fabrikant table than Tablett gives in the national table.
    EXPECT_EQ(prompts.messages, (std::vector<std::string>{
                                    "Livsmedel med nr 999 finns ej.",
                                    "Skriv 100 gram för en tablett, 200 gram för två osv.",
                                    "100 i gramkolumnen motsvarar en dagsdos, 50 en halvdagsdos osv.",
                                    "100 gram motsvarar en tablett",
                                }));
    EXPECT_EQ(Row(1).code, "F1");
}

TEST_F(AddFoodTest, NothingChosenChangesNothing)
{
    AddFood(*state, prompts, std::nullopt);
    EXPECT_TRUE(Row(1).IsEmpty());
    // Choosing nothing leaves the rows as they were and leaves the calculation not dirty.
    EXPECT_FALSE(state->CalculationDirty);
}

TEST_F(AddFoodTest, NewCalculationAsksOnlyWhenChanged)
{
    EXPECT_TRUE(NewCalculation(*state, prompts));
    // An unchanged calculation is replaced without any question.
    EXPECT_TRUE(prompts.questions.empty());

    AddFood(*state, prompts, Entry("Banan", "1"));
    prompts.answers.push_back(Answer::Cancel);
    EXPECT_FALSE(NewCalculation(*state, prompts));
    EXPECT_EQ(prompts.questions.back(), "Vill du spara denna beräkning innan en ny startas?");
    EXPECT_EQ(Row(1).code, "1");
    EXPECT_TRUE(state->newCalculationCancelled);

    prompts.answers.push_back(Answer::No);
    state->calculation.dayNames[3] = "Tisdag";
    // Answering No discards the changes without saving, and the day names go back to their default
    // "Dag N" form.
    EXPECT_TRUE(NewCalculation(*state, prompts));
    EXPECT_TRUE(Row(1).IsEmpty());
    EXPECT_FALSE(state->CalculationDirty);
    EXPECT_EQ(state->calculation.dayNames[3], "Dag 4");
}

}  // namespace
}  // namespace velmora
