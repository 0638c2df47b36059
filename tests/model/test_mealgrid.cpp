/*
 * Tests the meal grid: the texts and colour of a row, committing typed text into the amount, grams
 * and time columns, plus and minus steps, row deletion, undo, the unit list, copying and pasting
 * meals and days, and choosing days and meals. GridEditTest puts rows straight into a default
 * ProgramState. Its ScriptedPrompts records each message and question and hands out queued
 * answers. GridTableTest starts the state from a fixture table, so adding and replacing look foods
 * up by code. Edits select a cell with SelectGridCell before CommitGridCell acts on it, and the
 * tests check that the totals in state.totals follow each edit.
 */
#include <gtest/gtest.h>

#include <deque>

#include "base/numbers.h"
#include "program/workspace_ops.h"
#include "fixture.h"
#include "program/grid_ops.h"
#include "scriptedprompts.h"

namespace velmora {
namespace {

using testing::FixtureData;
using testing::ScriptedPrompts;

// Index of the energy slot, used both in each row's nutrients and in every totals array.
constexpr std::size_t kKj = static_cast<std::size_t>(SlotIndex(slot::kJ));

// The energy value is per 100 g, so 100 gives 1 kJ per gram and a meal's kJ total equals its
// grams. 240 g gives 240 kJ.
MealRow Food(const std::string& code, float grams, float unitWeight, const std::string& unit = "st")
{
    MealRow row;
    row.code = code;
    row.name = "Mat " + code;
    row.unit = unit;
    row.unitWeight = unitWeight;
    row.grams = grams;
    row.nutrients[kKj] = 100.0f;  // 1 kJ per gram keeps the totals readable
    return row;
}

TEST(GridCellTexts, ShowsAmountUnitGramsAndTime)
{
    struct Case {
        const char* what;
        float grams, unitWeight;
        const char* amount;
        const char* gramsText;
    };
    // The amount is grams divided by unit weight, rounded to a tenth with a comma: 37 / 120 =
    // 0.308 shows "0,3". An amount that rounds to zero, or a unit weight of 0.01 or less, shows
    // "-". Grams above 9.9 show whole grams, and 9.92 gives "10" even though a tenth would read
    // 9,9. Grams up to 9.9 keep a tenth, including 0.33 × 30, which is 9.9 in float. Grams of 0.01
    // or less show "-".
    const Case cases[] = {
        {"one portion", 120.0f, 120.0f, "1,0", "120"},
        {"amount rounded to a tenth", 37.0f, 120.0f, "0,3", "37"},
        {"large grams lose their decimals", 123.6f, 50.0f, "2,5", "124"},
        {"small grams keep a tenth", 9.9f, 100.0f, "0,1", "9,9"},
        {"just above 9.9 rounds to whole grams", 9.96f, 100.0f, "0,1", "10"},
        {"above 9.9 even when a tenth would show 9,9", 9.92f, 100.0f, "0,1", "10"},
        {"a computed 9.9 keeps its tenth", 0.33f * 30.0f, 30.0f, "0,3", "9,9"},
        {"half a gram", 0.5f, 100.0f, "-", "0,5"},
        {"no unit weight", 50.0f, 0.0f, "-", "50"},
        {"a unit weight of 0.01 counts as none", 50.0f, 0.01f, "-", "50"},
        {"nothing eaten", 0.0f, 120.0f, "-", "-"},
        {"0.01 g counts as nothing", 0.01f, 1.0f, "-", "-"},
    };
    for (const Case& c : cases) {
        // Every case uses unit "dl" and time "8.15", which the grid shows unchanged.
        MealRow row = Food("7", c.grams, c.unitWeight, "dl");
        row.timeText = "8.15";
        auto cells = GridCellTexts(row);
        EXPECT_EQ(cells[kColumnName], "Mat 7") << c.what;
        EXPECT_EQ(cells[kColumnAmount], c.amount) << c.what;
        EXPECT_EQ(cells[kColumnUnit], "dl") << c.what;
        EXPECT_EQ(cells[kColumnGrams], c.gramsText) << c.what;
        EXPECT_EQ(cells[kColumnTime], "8.15") << c.what;
    }

    MealRow empty;
    empty.name = "left over";
    empty.grams = 100.0f;
    // A row with no code shows only empty cells, even with a name and 100 g.
    for (const std::string& cell : GridCellTexts(empty)) EXPECT_EQ(cell, "");
}

TEST(GridRowColour, FollowsTheMealColoursOnlyInMealChartMode)
{
    // The first argument selects the mode and the second the row. In mode 0 rows follow a
    // nine-colour cycle, so row 10 takes row 1's colour, while modes 1 and 2 give black.
    EXPECT_EQ(GridRowColour(0, 1), 0x0000FFu);   // blue
    EXPECT_EQ(GridRowColour(0, 2), 0xFF0000u);   // red
    EXPECT_EQ(GridRowColour(0, 9), 0x000000u);   // black
    EXPECT_EQ(GridRowColour(0, 10), 0x0000FFu);  // the colours repeat every nine rows
    EXPECT_EQ(GridRowColour(1, 2), 0x000000u);
    EXPECT_EQ(GridRowColour(2, 2), 0x000000u);
}

// A calculation without tables: rows are put in directly.
class GridEditTest : public ::testing::Test {
protected:
    // Returns a reference into the calculation, so Put replaces the whole row in place. Day and
    // meal default to the first.
    MealRow& Row(int r, int day = 0, int meal = 0) { return state.calculation.Row(day, meal, r); }
    // Reads the recalculated meal total. With Food rows it equals the meal's grams.
    float MealKj(int day = 0, int meal = 0) const { return state.totals->mealTotals[day][meal][kKj]; }
    void Put(int r, const MealRow& row, int day = 0, int meal = 0) { Row(r, day, meal) = row; }
    void Select(int r, int column) { SelectGridCell(state, r, column); }

    ProgramState state;
    ScriptedPrompts prompts;
};

TEST_F(GridEditTest, CommittingAmountOrGramsSetsGramsAndRecalculates)
{
    struct Case {
        int column;
        const char* text;
        float unitWeight;
        float grams;
    };
    // Amount times unit weight gives grams: "2" × 120 = 240, and both "1,5" and "0.5" parse. Text
    // that does not parse, an empty text, a missing unit weight, trailing " g" or an overflowing
    // "1e400" all give 0 g. Each still marks the calculation changed, with no message.
    const Case cases[] = {
        {kColumnAmount, "2", 120.0f, 240.0f},
        {kColumnAmount, "1,5", 120.0f, 180.0f},
        {kColumnAmount, "0.5", 120.0f, 60.0f},
        {kColumnAmount, "två", 120.0f, 0.0f},
        {kColumnAmount, "", 120.0f, 0.0f},
        {kColumnAmount, "2", 0.0f, 0.0f},  // no portion: the amount cannot give grams
        {kColumnGrams, "150", 120.0f, 150.0f},
        {kColumnGrams, "12,5", 120.0f, 12.5f},
        {kColumnGrams, "12.5 g", 120.0f, 0.0f},
        {kColumnGrams, "1e400", 120.0f, 0.0f},
    };
    for (const Case& c : cases) {
        // Each case restarts from a 100 g row and a clean flag, so the flag seen afterwards comes
        // from that case's commit.
        Put(1, Food("1", 100.0f, c.unitWeight));
        state.CalculationDirty = false;
        Select(1, c.column);
        CommitGridCell(state, prompts, c.text, CommitKey::Arrow);
        EXPECT_FLOAT_EQ(Row(1).grams, c.grams) << c.text;
        EXPECT_FLOAT_EQ(MealKj(), c.grams) << c.text;
        EXPECT_TRUE(state.CalculationDirty) << c.text;
    }
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(GridEditTest, TimeGoesToTheRowAndEveryLaterRow)
{
    for (int r = 1; r <= 5; ++r) Put(r, Food("1", 10.0f, 10.0f));
    Row(1).timeText = "7.00";
    Row(1).timeSlot = 28;
    Select(3, kColumnTime);
    // Committing a time sets the row and every later row through kLastRow, including empty rows 6
    // and up, while rows above keep theirs. "12:30" gives slot 50.
    CommitGridCell(state, prompts, "12:30", CommitKey::Enter);
    EXPECT_EQ(Row(1).timeText, "7.00");
    EXPECT_EQ(Row(2).timeSlot, kNoTimeSlot);
    for (int r : {3, 5, 6, kLastRow}) {
        EXPECT_EQ(Row(r).timeText, "12:30") << r;
        EXPECT_EQ(Row(r).timeSlot, 50) << r;
    }
    // Rows 3 to 5 hold 10 g each, so slot 50 totals 30 kJ. The empty later rows add nothing.
    EXPECT_FLOAT_EQ(state.totals->timeSlotTotals[50][kKj], 30.0f);

    Select(4, kColumnTime);
    // Text that is not a time is kept as its first five characters, "sent ". It clears the slot
    // from row 4 down while row 3 keeps slot 50.
    CommitGridCell(state, prompts, "sent på kvällen", CommitKey::Enter);
    EXPECT_EQ(Row(4).timeText, "sent ");
    EXPECT_EQ(Row(kLastRow).timeSlot, kNoTimeSlot);
    EXPECT_EQ(Row(3).timeSlot, 50);
}

TEST_F(GridEditTest, NameAndUnitColumnsCannotBeEdited)
{
    Put(1, Food("1", 100.0f, 50.0f));
    for (int column : {kColumnName, kColumnUnit}) {
        Select(1, column);
        CommitGridCell(state, prompts, "200", CommitKey::Arrow);
    }
    // Each refused commit shows the message once, and the row and the changed flag stay as they
    // were.
    EXPECT_EQ(prompts.messages, (std::vector<std::string>(2, "Du kan inte ändra i denna kolumn")));
    EXPECT_FLOAT_EQ(Row(1).grams, 100.0f);
    EXPECT_EQ(Row(1).name, "Mat 1");
    EXPECT_FALSE(state.CalculationDirty);
}

// 12.4 g shows "12" and 37 g of 120 g shows "0,3". Committing the shown text unchanged, without
// the retyped flag, must leave grams and later rows' times alone. Otherwise a pass through a cell
// would round the value.
TEST_F(GridEditTest, AnUnchangedCellCommitsNothing)
{
    // 37 g of a 120 g portion shows 0,3; passing through the cell must not make it 36 g.
    Put(1, Food("1", 37.0f, 120.0f));
    Put(2, Food("1", 12.4f, 10.0f));
    Row(2).timeText = "8.00";
    Put(3, Food("1", 10.0f, 10.0f));
    Row(3).timeText = "9.00";
    Select(1, kColumnAmount);
    CommitGridCell(state, prompts, "0,3", CommitKey::Arrow);
    Select(2, kColumnGrams);
    CommitGridCell(state, prompts, "12", CommitKey::Enter);
    Select(2, kColumnTime);
    CommitGridCell(state, prompts, "8.00", CommitKey::Arrow);
    EXPECT_FLOAT_EQ(Row(1).grams, 37.0f);
    EXPECT_FLOAT_EQ(Row(2).grams, 12.4f);
    EXPECT_EQ(Row(3).timeText, "9.00");
    EXPECT_FALSE(state.CalculationDirty);
}

TEST_F(GridEditTest, RetypingTheShownTextCommitsIt)
{
    // "1,5" stands for 153 g of a 100 g portion; typed again it means 150 g.
    Put(1, Food("1", 153.0f, 100.0f));
    for (int r = 2; r <= 4; ++r) Put(r, Food("1", 10.0f, 10.0f));
    Select(2, kColumnTime);
    CommitGridCell(state, prompts, "12:30", CommitKey::Enter);
    Row(4).timeText = "18:00";
    Row(4).timeSlot = 72;
    state.CalculationDirty = false;

    Select(1, kColumnAmount);
    // The final true marks the text as typed again. "1,5" then means 1.5 × 100 = 150 g, and the
    // commit takes an undo snapshot first.
    CommitGridCell(state, prompts, "1,5", CommitKey::Enter, true);
    EXPECT_FLOAT_EQ(Row(1).grams, 150.0f);
    EXPECT_TRUE(state.CalculationDirty);
    Undo(state);
    EXPECT_FLOAT_EQ(Row(1).grams, 153.0f);  // the retyped entry took its snapshot

    Select(2, kColumnTime);
    // Retyping the time spreads it again and overwrites the 18:00 and slot 72 put into row 4 after
    // the first spread.
    CommitGridCell(state, prompts, "12:30", CommitKey::Arrow, true);
    EXPECT_EQ(Row(4).timeText, "12:30");
    EXPECT_EQ(Row(4).timeSlot, 50);

    // Passing through without typing still keeps the row as it is.
    Select(1, kColumnAmount);
    CommitGridCell(state, prompts, "1,5", CommitKey::Arrow, false);
    EXPECT_FLOAT_EQ(Row(1).grams, 153.0f);
}

TEST_F(GridEditTest, NegativeAmountsAreRefusedAndHugeOnesAsked)
{
    struct Case {
        const char* what;
        int column;
        const char* text;
        std::deque<Answer> answers;
        float grams;  // after the commit; the row starts at 100 g of a 120 g portion
        const char* message;
        const char* question;
    };
    // Negative entries are refused with a message. Up to 100 000 g passes without a question, and
    // more asks first: "1000" portions × 120 g = 120 000 g asks. In the last case 3e38 fits a
    // float but 3e38 × 120 does not, so the huge-amount message is shown and nothing changes.
    const Case cases[] = {
        {"negative amount", kColumnAmount, "-2", {}, 100.0f, kNegativeAmountMessage, nullptr},
        {"negative grams", kColumnGrams, "-24", {}, 100.0f, kNegativeAmountMessage, nullptr},
        {"100 000 g is allowed", kColumnGrams, "100000", {}, 100000.0f, nullptr, nullptr},
        {"above 100 000 g, No", kColumnGrams, "999999999999", {Answer::No}, 100.0f, nullptr, kLargeAmountQuestion},
        {"above 100 000 g, Yes", kColumnGrams, "100001", {Answer::Yes}, 100001.0f, nullptr, kLargeAmountQuestion},
        {"an amount in portions", kColumnAmount, "1000", {Answer::No}, 100.0f, nullptr, kLargeAmountQuestion},
        {"beyond any float", kColumnAmount, "300000000000000000000000000000000000000", {}, 100.0f, kHugeAmountMessage, nullptr},
    };
    for (const Case& c : cases) {
        Put(1, Food("1", 100.0f, 120.0f));
        state.CalculationDirty = false;
        // Each case starts with a fresh snapshot, fresh prompt logs and its own answers.
        TakeUndoSnapshot(state);
        prompts.messages.clear();
        prompts.questions.clear();
        prompts.answers = c.answers;
        Select(1, c.column);
        CommitGridCell(state, prompts, c.text, CommitKey::Enter, true);
        EXPECT_FLOAT_EQ(Row(1).grams, c.grams) << c.what;
        EXPECT_FLOAT_EQ(MealKj(), c.grams) << c.what;
        // The changed flag is set exactly when the grams differ from the starting 100.
        EXPECT_EQ(state.CalculationDirty, c.grams != 100.0f) << c.what;
        EXPECT_EQ(prompts.messages, c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{})
            << c.what;
        EXPECT_EQ(prompts.questions, c.question ? std::vector<std::string>{c.question} : std::vector<std::string>{})
            << c.what;
        // Each case uses up its scripted answers, so a question is asked exactly when one is
        // expected.
        EXPECT_TRUE(prompts.answers.empty()) << c.what;
    }
    // A refused entry took no snapshot: undo still goes back to the row before it.
    Put(1, Food("1", 50.0f, 120.0f));
    // The snapshot holds 50 g, and the row is then set to 70 g without one. Undo giving 50 shows
    // the refused -5 took no snapshot of the 70 g row.
    TakeUndoSnapshot(state);
    Row(1).grams = 70.0f;
    Select(1, kColumnGrams);
    CommitGridCell(state, prompts, "-5", CommitKey::Enter, true);
    Undo(state);
    EXPECT_FLOAT_EQ(Row(1).grams, 50.0f);
}

TEST_F(GridEditTest, EnterTakesASnapshotAndMovesToTheTimeColumnArrowsDoNeither)
{
    Put(1, Food("1", 100.0f, 50.0f));
    Select(1, kColumnGrams);
    // Enter takes a snapshot before setting 200 g and moves the cursor to the time column. The
    // Arrow commit below does neither.
    CommitGridCell(state, prompts, "200", CommitKey::Enter);
    EXPECT_EQ(state.grid.CurrentColumn, kColumnTime);
    Select(1, kColumnGrams);
    CommitGridCell(state, prompts, "300", CommitKey::Arrow);
    EXPECT_EQ(state.grid.CurrentColumn, kColumnGrams);
    Undo(state);
    // Undo returns to the snapshot taken before the Enter, skipping the 300 g set by Arrow.
    EXPECT_FLOAT_EQ(Row(1).grams, 100.0f);  // the snapshot from before the Enter
    EXPECT_FLOAT_EQ(MealKj(), 100.0f);
}

TEST_F(GridEditTest, PlusAndMinusStepATenthOfThePortion)
{
    struct Case {
        float unitWeight, grams;
        float afterPlus, afterMinus;
    };
    // Plus adds a tenth of the unit weight (120 → 132) and minus takes it off again. A unit weight
    // of 0 or 0.4 steps 10 g, while 0.5 steps 0.05 g.
    const Case cases[] = {
        {120.0f, 120.0f, 132.0f, 120.0f},
        {0.0f, 50.0f, 60.0f, 50.0f},   // no portion: steps of 10 g
        {0.4f, 50.0f, 60.0f, 50.0f},
        {0.5f, 50.0f, 50.05f, 50.0f},
    };
    for (const Case& c : cases) {
        Put(1, Food("1", c.grams, c.unitWeight));
        Select(1, kColumnGrams);
        IncreaseGrams(state, prompts);
        EXPECT_FLOAT_EQ(Row(1).grams, c.afterPlus) << c.unitWeight;
        DecreaseGrams(state, prompts);
        EXPECT_NEAR(Row(1).grams, c.afterMinus, 1e-4) << c.unitWeight;
        EXPECT_NEAR(MealKj(), c.afterMinus, 1e-4) << c.unitWeight;
    }
    // No step reaches zero here, so no deletion is asked.
    EXPECT_TRUE(prompts.questions.empty());
    EXPECT_TRUE(state.CalculationDirty);
}

TEST_F(GridEditTest, MinusOnTheLastStepAsksToDeleteTheRow)
{
    Put(1, Food("1", 10.0f, 120.0f));
    Put(2, Food("2", 30.0f, 120.0f));
    Select(1, kColumnGrams);
    // The step is 12 g and the row holds 10 g, so minus would go below zero and asks to delete.
    // "No" keeps the row, and "Yes" removes it and moves row 2 up.
    prompts.answers = {Answer::No, Answer::Yes};
    DecreaseGrams(state, prompts);
    EXPECT_EQ(Row(1).code, "1");
    EXPECT_FLOAT_EQ(Row(1).grams, 10.0f);
    DecreaseGrams(state, prompts);
    EXPECT_EQ(prompts.questions, (std::vector<std::string>(2, "Vill du ta bort denna rad?")));
    EXPECT_EQ(Row(1).code, "2");
    EXPECT_FLOAT_EQ(MealKj(), 30.0f);

    // An empty row has nothing to step or delete.
    Select(5, kColumnGrams);
    // Plus and minus on an empty row do nothing and ask nothing, so the question count stays 2.
    IncreaseGrams(state, prompts);
    DecreaseGrams(state, prompts);
    EXPECT_FLOAT_EQ(Row(5).grams, 0.0f);
    EXPECT_EQ(prompts.questions.size(), 2u);
}

TEST_F(GridEditTest, DeletingARowMovesTheRowsBelowUp)
{
    for (int r = 1; r <= 4; ++r) Put(r, Food(std::to_string(r), 10.0f * r, 10.0f));
    Put(kLastRow, Food("last", 5.0f, 10.0f));
    Select(2, kColumnName);
    // The selected column does not matter. Row 2 goes, later rows move up one, the last row's food
    // moves to kLastRow - 1, and kLastRow is left empty. The total becomes 10 + 30 + 40 + 5.
    DeleteGridRow(state);
    EXPECT_EQ(Row(1).code, "1");
    EXPECT_EQ(Row(2).code, "3");
    EXPECT_EQ(Row(3).code, "4");
    EXPECT_TRUE(Row(4).IsEmpty());
    EXPECT_EQ(Row(kLastRow - 1).code, "last");
    EXPECT_TRUE(Row(kLastRow).IsEmpty());
    EXPECT_FLOAT_EQ(MealKj(), 10.0f + 30.0f + 40.0f + 5.0f);
    EXPECT_TRUE(state.CalculationDirty);
    Undo(state);
    EXPECT_EQ(Row(2).code, "2");
}

TEST_F(GridEditTest, UndoExchangesWorkspaceAndSnapshot)
{
    Put(1, Food("1", 100.0f, 50.0f));
    // Before any snapshot the workspace changes places with an empty one, and back.
    Undo(state);
    EXPECT_TRUE(Row(1).IsEmpty());
    EXPECT_FLOAT_EQ(MealKj(), 0.0f);
    Undo(state);
    EXPECT_EQ(Row(1).code, "1");

    Select(1, kColumnGrams);
    CommitGridCell(state, prompts, "250", CommitKey::Enter);
    Undo(state);
    EXPECT_FLOAT_EQ(Row(1).grams, 100.0f);
    // A second undo swaps back to 250 g, so undo also redoes, and the totals follow each swap.
    Undo(state);
    EXPECT_FLOAT_EQ(Row(1).grams, 250.0f);
    EXPECT_FLOAT_EQ(MealKj(), 250.0f);
}

TEST(UnitListLines, DerivesSpoonsAndDecilitres)
{
    struct Case {
        const char* unit;
        float weight;
        bool danish;
        std::vector<std::string> derived;
    };
    // The first line is the food name and the last is "Vikt avser ätlig del". Between them the
    // given unit comes first, then the other two of dl, msk and tsk, which are derived from it: 60
    // g/dl lists 9 g/msk and 3 g/tsk. With the Danish flag msk is written spsk, and ssk counts as
    // msk. Other units and upper-case "DL" derive nothing. Numbers are padded to three characters
    // before the unit.
    const std::vector<Case> cases = {
        {"dl", 60.0f, false, {"60  g/dl", "9   g/msk", "3   g/tsk"}},
        {"dl", 60.0f, true, {"60  g/dl", "9   g/spsk", "3   g/tsk"}},
        {"msk", 15.0f, false, {"15  g/msk", "99  g/dl", "5   g/tsk"}},
        {"ssk", 15.0f, false, {"15  g/ssk", "99  g/dl", "5   g/tsk"}},
        {"spsk", 15.0f, true, {"15  g/spsk", "99  g/dl", "5   g/tsk"}},
        {"tsk", 5.0f, false, {"5   g/tsk", "100 g/dl", "15  g/msk"}},
        {"tsk", 5.0f, true, {"5   g/tsk", "100 g/dl", "15  g/spsk"}},
        {"skiva", 1200.4f, false, {"1200 g/skiva"}},
        {"DL", 60.0f, false, {"60  g/DL"}},
    };
    for (const Case& c : cases) {
        MealRow row = Food("1", 100.0f, 100.0f);
        row.name = "Havregryn";
        row.extraUnits[1] = {c.unit, c.weight};
        std::vector<std::string> expected{"Havregryn"};
        expected.insert(expected.end(), c.derived.begin(), c.derived.end());
        expected.push_back("Vikt avser ätlig del");
        EXPECT_EQ(UnitListLines(row, c.danish), expected) << c.unit << " " << c.danish;
    }

    MealRow row = Food("1", 100.0f, 100.0f);
    row.name = "Banan";
    row.extraUnits[0] = {"st", 125.0f};
    // An extra unit weighing 0.001 g is left out. Waste 35.4 % shows as 35, and the note follows
    // the waste line.
    row.extraUnits[2] = {"ingen vikt", 0.001f};
    row.wastePercent = 35.4f;
    row.note = "mogen";
    EXPECT_EQ(UnitListLines(row, false), (std::vector<std::string>{"Banan", "125 g/st", "35  % avfall", "mogen",
                                                                 "Vikt avser ätlig del"}));
}

TEST_F(GridEditTest, ChoosingAUnitGivesTheRowOneOfIt)
{
    MealRow milk = Food("1", 300.0f, 100.0f, "dl");
    milk.name = "Mjölk";
    milk.extraUnits[0] = {"dl", 60.0f};
    milk.wastePercent = 10.0f;
    Put(1, milk);
    SelectGridCell(state, 1, kColumnName);
    const std::vector<std::string> lines = UnitListLines(state, 1);
    // Name, 60 g/dl, 9 g/msk, 3 g/tsk, waste and edible part make six lines.
    ASSERT_EQ(lines.size(), 6u);

    // Choosing the name line or no line (-1) hides the list. The waste and edible-part lines keep
    // it open, and none of the four changes the row.
    EXPECT_EQ(ChooseUnit(state, 0, lines[0]), UnitChoice::HideList);
    EXPECT_EQ(ChooseUnit(state, -1, ""), UnitChoice::HideList);
    EXPECT_EQ(ChooseUnit(state, 4, lines[4]), UnitChoice::KeepList);  // waste
    EXPECT_EQ(ChooseUnit(state, 5, lines[5]), UnitChoice::KeepList);  // edible part
    EXPECT_EQ(Row(1).unit, "dl");
    EXPECT_FALSE(state.CalculationDirty);

    // ChooseUnit takes no row number; row 1, selected above, changes. It gets the msk unit, its 9
    // g weight and one unit's grams, and the cursor moves to the amount column.
    EXPECT_EQ(ChooseUnit(state, 2, lines[2]), UnitChoice::UnitChosen);
    EXPECT_EQ(Row(1).unit, "msk");
    EXPECT_FLOAT_EQ(Row(1).unitWeight, 9.0f);
    EXPECT_FLOAT_EQ(Row(1).grams, 9.0f);
    EXPECT_FLOAT_EQ(MealKj(), 9.0f);
    EXPECT_EQ(state.grid.CurrentColumn, kColumnAmount);
    EXPECT_TRUE(state.CalculationDirty);

    // Row 2 is empty, so it has no unit list.
    EXPECT_TRUE(UnitListLines(state, 2).empty());
}

TEST_F(GridEditTest, PastingAMealAppendsAfterItsFoods)
{
    prompts.messages.clear();
    // Pasting before any copy only shows the first message.
    PasteMeal(state, prompts);
    for (int r = 1; r <= 5; ++r) Put(r, Food("k" + std::to_string(r), 10.0f, 10.0f), 0, 1);
    for (int r = 1; r <= 3; ++r) Put(r, Food("m" + std::to_string(r), 1.0f, 10.0f), 2, 0);
    state.CurrentMeal = 1;
    CopyMeal(state, prompts);
    // Changing the source after the copy does not alter what is pasted, so the copy holds rows of
    // its own.
    Row(1, 0, 1).code = "changed after the copy";
    EXPECT_EQ(prompts.messages, (std::vector<std::string>{"Ingen måltid finns att kopiera",
                                                          "Måltiden är nu lagrad och kan klistras in i en annan måltid."}));

    state.CurrentDay = 2;
    state.CurrentMeal = 0;
    // The five copied rows go after the three existing ones into rows 4 to 8. The meal total is 3
    // × 1 + 5 × 10 = 53.
    PasteMeal(state, prompts);
    EXPECT_EQ(Row(3, 2, 0).code, "m3");
    for (int r = 4; r <= 8; ++r) EXPECT_EQ(Row(r, 2, 0).code, "k" + std::to_string(r - 3)) << r;
    EXPECT_TRUE(Row(9, 2, 0).IsEmpty());
    EXPECT_FLOAT_EQ(MealKj(2, 0), 53.0f);
    EXPECT_TRUE(state.CalculationDirty);
    Undo(state);
    EXPECT_TRUE(Row(4, 2, 0).IsEmpty());
}

TEST_F(GridEditTest, PastingAMealKeepsFoodsBelowAGapAndStopsAtTheLastRow)
{
    Put(1, Food("a", 10.0f, 10.0f), 0, 1);
    state.CurrentMeal = 1;
    CopyMeal(state, prompts);
    state.CurrentMeal = 0;
    Put(1, Food("x", 10.0f, 10.0f));
    Put(3, Food("y", 10.0f, 10.0f));  // row 2 is empty
    // The copied food fills the empty row 2, and food below the gap stays in place.
    PasteMeal(state, prompts);
    EXPECT_EQ(Row(2).code, "a");
    EXPECT_EQ(Row(3).code, "y");

    for (int r = 1; r <= kLastRow; ++r) Put(r, Food("full", 1.0f, 1.0f), 0, 2);
    state.CurrentMeal = 2;
    // In a meal with no empty row, the paste overwrites kLastRow and leaves the rows above it.
    PasteMeal(state, prompts);
    EXPECT_EQ(Row(kLastRow, 0, 2).code, "a");
    EXPECT_EQ(Row(kLastRow - 1, 0, 2).code, "full");
}

TEST_F(GridEditTest, PastingADayAsksAndReplacesAllNineMeals)
{
    // With no day copied, PasteDay only shows a message.
    PasteDay(state, prompts);
    EXPECT_EQ(prompts.messages.back(), "Ingen dag finns att klistra in");

    Put(1, Food("b", 10.0f, 10.0f), 0, 0);
    Put(2, Food("s", 20.0f, 10.0f), 0, 8);
    CopyDay(state, prompts);
    EXPECT_EQ(prompts.messages.back(), "Dagen är nu lagrad och kan klistras in i en annan dag.");
    Put(1, Food("old", 5.0f, 10.0f), 6, 2);
    state.CurrentDay = 6;
    prompts.answers = {Answer::No, Answer::Yes};
    // "No" leaves day 6 as it was and unmarked. The question names the day one-based, as "dag 7"
    // for index 6.
    PasteDay(state, prompts);
    EXPECT_EQ(Row(1, 6, 2).code, "old");
    EXPECT_FALSE(state.CalculationDirty);
    PasteDay(state, prompts);
    EXPECT_EQ(prompts.questions,
              (std::vector<std::string>(2, "Hela dag 7 kommer nu att ersättas, är det ok?")));
    // "Yes" replaces all nine meals, so meal 2's old row is gone. The day total is 10 + 20 = 30.
    EXPECT_EQ(Row(1, 6, 0).code, "b");
    EXPECT_EQ(Row(2, 6, 8).code, "s");
    EXPECT_TRUE(Row(1, 6, 2).IsEmpty());
    EXPECT_FLOAT_EQ(state.totals->dayTotals[6][kKj], 30.0f);
    EXPECT_TRUE(state.CalculationDirty);
}

TEST_F(GridEditTest, MealAndDayChoiceWithTheDayBoxAndButtonTexts)
{
    int changes = 0;
    Subscription dayBox = state.views.dayChanged.Subscribe([&](int from, int to) {
        EXPECT_EQ(from, 0);
        EXPECT_EQ(to, 2);
        ++changes;
    });
    Put(1, Food("1", 100.0f, 10.0f), 2, 4);
    // Days 21 and -1 are ignored. Only the move from day 0 to day 2 fires dayChanged, so the
    // handler runs once.
    ChooseDay(state, 2);
    ChooseDay(state, 21);
    ChooseDay(state, -1);
    EXPECT_EQ(state.CurrentDay, 2);
    EXPECT_EQ(changes, 1);
    auto days = DayBoxTexts(state);
    EXPECT_EQ(days[0], "dag1");
    // Index 2, the current day and the one holding food, is written in capitals. The others read
    // "dag" plus their one-based number.
    EXPECT_EQ(days[2], "DAG3");
    EXPECT_EQ(days[20], "dag21");
    EXPECT_TRUE(MealButtonBold(state, 4));
    EXPECT_FALSE(MealButtonBold(state, 0));

    ChooseMeal(state, 4);
    EXPECT_EQ(state.CurrentMeal, 4);
    EXPECT_EQ(state.currentMealName, state.MealName(4));
    // Choosing a meal recalculates the totals. The row with no time counts in the no-slot total.
    EXPECT_FLOAT_EQ(state.totals->timeSlotTotals[kNoTimeSlot][kKj], 100.0f);
    EXPECT_TRUE(IsCurrentMealButton(state, 3));  // the snack button stands for every snack
    EXPECT_TRUE(IsCurrentMealButton(state, 4));
    EXPECT_FALSE(IsCurrentMealButton(state, 0));
    // Meal 9 is out of range and leaves meal 4 chosen.
    ChooseMeal(state, 9);
    EXPECT_EQ(state.CurrentMeal, 4);

    EXPECT_EQ(FirstMealButtonCaption(state), "Frukost");
    state.calculation.wholeDay = true;
    // With wholeDay set, any meal choice falls back to meal 0, and the first button reads "Hela
    // dagen".
    ChooseMeal(state, 2);
    EXPECT_EQ(state.CurrentMeal, 0);
    EXPECT_EQ(FirstMealButtonCaption(state), "Hela dagen");
}

// Foods from a table: adding and replacing look them up.
class GridTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Three foods. Only Apelsin has an extra unit (klyfta, 15 g), and energy is per 100 g, so
        // a 150 g portion of Apelsin gives 300 kJ.
        data.Table("nalvex100", "Kod\tLivsmedel\tPortionsstorlek\tEnhet\tEnergi _kJ_ _kJ_\tenhet1\tport1\n"
                                "10\tApelsin\t150\tst\t200\tklyfta\t15\n"
                                "11\tÄpple\t120\tst\t250\t\t\n"
                                "12\tBröd\t40\tskiva\t1000\t\t\n");
        state = data.Start();
    }
    // Builds a food-list entry: the shown text gets " (display)" and the second text carries the
    // name and code that AddFood and ReplaceEverywhere look up.
    static FoodListEntry Entry(const std::string& name, const std::string& code)
    {
        return {name + " (display)", name + "{" + code + "}100@st"};
    }
    MealRow& Row(int day, int meal, int r) { return state->calculation.Row(day, meal, r); }

    FixtureData data;
    std::unique_ptr<ProgramState> state;
    ScriptedPrompts prompts;
};

TEST_F(GridTableTest, UndoTwiceAfterAddingAFoodKeepsTheFood)
{
    // The food goes into row 1 of day 0, meal 0, at its 150 g portion.
    AddFood(*state, prompts, Entry("Apelsin", "10"));
    Undo(*state);
    EXPECT_TRUE(Row(0, 0, 1).IsEmpty());
    // The second undo swaps the snapshot back, so the food and its 300 kJ return.
    Undo(*state);
    EXPECT_EQ(Row(0, 0, 1).name, "Apelsin");
    EXPECT_FLOAT_EQ(state->totals->dayTotals[0][kKj], 300.0f);
}

TEST_F(GridTableTest, ReplaceEverywhereChangesEveryDayAndKeepsGrams)
{
    AddFood(*state, prompts, Entry("Apelsin", "10"));
    AddFood(*state, prompts, Entry("Bröd", "12"));
    state->CurrentDay = 4;
    state->CurrentMeal = 2;
    AddFood(*state, prompts, Entry("Apelsin", "10"));
    Row(4, 2, 1).grams = 75.0f;
    Row(4, 2, 1).timeText = "12.00";
    state->calculation.fileText = "/home/anna/vecka.diet";
    state->recentCalculationFiles = {"/home/anna/vecka.diet"};
    state->infoText = {"Vecka 3"};
    state->CalculationDirty = false;
    SelectGridCell(*state, 1, kColumnName);

    // Both questions are answered "Yes": first the instructions, then the confirmation naming the
    // old food and the new display text.
    prompts.answers = {Answer::Yes, Answer::Yes};
    ReplaceEverywhere(*state, prompts, Entry("Äpple", "11"));

    EXPECT_EQ(prompts.questions,
              (std::vector<std::string>{
                  "In a meal, mark the fooditem you want to change, i.e. Orange. Find the fooditem that is to replace "
                  "orange, i.e. apple and mark it. Done this?",
                  "Want to change all \"Apelsin\"   to   \"Äpple (display)\""}));
    // Each Apelsin row becomes Äpple with Äpple's energy but keeps its own grams and time, so day
    // 4 totals 75 × 2.5 = 187.5 kJ.
    for (auto [day, meal, grams] : {std::tuple{0, 0, 150.0f}, std::tuple{4, 2, 75.0f}}) {
        const MealRow& row = Row(day, meal, 1);
        EXPECT_EQ(row.code, "11") << day;
        EXPECT_EQ(row.name, "Äpple") << day;
        EXPECT_FLOAT_EQ(row.grams, grams) << day;
        EXPECT_FLOAT_EQ(row.nutrients[kKj], 250.0f) << day;
    }
    EXPECT_EQ(Row(4, 2, 1).timeText, "12.00");
    EXPECT_EQ(Row(0, 0, 2).name, "Bröd");
    EXPECT_FLOAT_EQ(state->totals->dayTotals[4][kKj], 187.5f);
    // The replacement goes through bytalla.diet in the data folder.
    EXPECT_TRUE(std::filesystem::exists(state->dataFolder / "bytalla.diet"));

    // The round trip through the file is invisible: same place, same file name, same info text.
    EXPECT_EQ(state->CurrentDay, 4);
    EXPECT_EQ(state->CurrentMeal, 2);
    EXPECT_EQ(state->calculation.fileText, "/home/anna/vecka.diet");
    EXPECT_EQ(state->recentCalculationFiles, (std::vector<std::filesystem::path>{"/home/anna/vecka.diet"}));
    EXPECT_EQ(state->infoText, (std::vector<std::string>{"Vecka 3"}));
    // After the round trip the calculation's file name, recent files, info text and preset flag
    // are as before, but the calculation counts as changed.
    EXPECT_FALSE(state->presetFileName);
    EXPECT_TRUE(state->CalculationDirty);
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(GridTableTest, ReplaceEverywhereNeedsARowAndAFoodAndTwoYes)
{
    const std::string markBoth = "Markera både vilken rad som ska bytas och vilket livsmedel som ska ersätta raden "
                                 "innan du klickar på \"Byt alla\"";
    SelectGridCell(*state, 1, kColumnName);
    // Row 1 is still empty, so the first call only shows the message. The second call has a food
    // in row 1 but no food chosen, and shows it again.
    ReplaceEverywhere(*state, prompts, Entry("Äpple", "11"));
    AddFood(*state, prompts, Entry("Apelsin", "10"));
    ReplaceEverywhere(*state, prompts, std::nullopt);
    EXPECT_EQ(prompts.messages, (std::vector<std::string>{markBoth, markBoth}));

    // "No" to the first question stops after one question. "Yes" then "No" stops after the second,
    // so three questions are asked and nothing is written.
    prompts.answers = {Answer::No, Answer::Yes, Answer::No};
    ReplaceEverywhere(*state, prompts, Entry("Äpple", "11"));
    ReplaceEverywhere(*state, prompts, Entry("Äpple", "11"));
    EXPECT_EQ(prompts.questions.size(), 3u);
    EXPECT_EQ(Row(0, 0, 1).code, "10");
    EXPECT_FALSE(std::filesystem::exists(state->dataFolder / "bytalla.diet"));
}

}  // namespace
}  // namespace velmora
