/*
 * Tests food table maintenance against small fixture tables. It covers picking the next own-food
 * code, copying a national food into own foods, unlocking tables by password or confirmation,
 * editing one food, standard-weight grids, row access by record id, nearest-name lookup and
 * rebuilding the own-food index. The fixture builds tab-separated tables named nalvex100 and egna,
 * Start turns them into a ProgramState, and Field reads values back through the table cursor.
 * Tests therefore check what the tables hold, not only the return values. Prompts are scripted:
 * answers are queued before a call, and the questions, messages and password prompts it produced
 * are checked afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "core/editlock.h"
#include "fixture.h"
#include "program/foodlist_ops.h"
#include "foodtables/foodedit.h"
#include "foodtables/ownfoods.h"
#include "foodtables/standardweights.h"
#include "foodtables/tablelocks.h"
#include "foodtables/tablerows.h"
#include "program/tables_ops.h"
#include "scriptedprompts.h"

namespace velmora {
namespace {

using testing::FixtureData;
using testing::ScriptedPrompts;

// Header and lookups use the same field names as NutrientFieldName, so the fixture columns match
// the nutrient slots.
std::string Protein() { return std::string(NutrientFieldName(slot::protein)); }
std::string Selenium() { return std::string(NutrientFieldName(slot::selenium)); }
// In the food editor, nutrient rows follow five leading rows; the tests show name at 0, portion
// size at 2, group at 3 and waste at 4. Protein's row is therefore 5 plus its slot index.
constexpr int kProteinRow = 5 + SlotIndex(slot::protein);
constexpr int kSeleniumRow = 5 + SlotIndex(slot::selenium);

// A national table of three foods and a few own foods, stated in full.
class TableMaintenanceTest : public ::testing::Test {
protected:
    // The default own foods are one record, egna01, with empty nutrients. Callers pass rows with
    // nine tab-separated fields to match the egna header.
    void Start(const std::string& ownRows = "egna01\tEgen gröt\t250\tport\t\t\t\t\t\n")
    {
        // Banana has protein but no selenium, and a port1/enhet1 pair equal to its portion size
        // and unit. Milk's 150 glas differs from its 100 dl, and apple has no extra units. Later
        // tests depend on these three cases.
        data.Table("nalvex100", "Kod\tLivsmedel\tPortionsstorlek\tEnhet\tGrupp1\tAvfall _%_\t" + Protein() + "\t" +
                                    Selenium() + "\tport1\tenhet1\tenhet2\tport2\n"
                                    "1\tBanan\t120\tst\tFrukt\t35\t1.25\t\t120\tst\tdl\t150\n"
                                    "2\tMjölk\t100\tdl\tMejeri\t\t3.4\t2\t150\tglas\t\t\n"
                                    "3\tÄpple\t150\tst\tFrukt\t10\t0.3\t\t\t\t\t\n");
        data.Table("egna", "Kod\tLivsmedel\tPortionsstorlek\tEnhet\t" + Protein() + "\t" + Selenium() +
                               "\tport1\tenhet1\tGrupp1\n" + ownRows);
        state = data.Start();
    }
    Table& National() { return state->foodTables[FoodSource::Nalvex100]; }
    Table& Own() { return state->foodTables[FoodSource::Egna]; }
    // A field of a food as the table holds it now; "(tom)" for an empty field.
    std::string Field(FoodSource source, const std::string& code, const std::string& field)
    {
        Table& table = state->foodTables[source];
        // Switches to the empty index before looking up the code, so an index set earlier by the
        // test does not affect the lookup.
        table.SetIndex("");
        // "(finns ej)" keeps a missing food apart from a food whose field is empty ("(tom)").
        if (!table.FindKey(code)) return "(finns ej)";
        const int position = table.FieldPosition(field);
        return table.FieldIsEmpty(position) ? "(tom)" : table.FieldText(position);
    }

    FixtureData data;
    std::unique_ptr<ProgramState> state;
    ScriptedPrompts prompts;
};

// ---- The next own-food code ------------------------------------------------------------------

TEST_F(TableMaintenanceTest, NextOwnFoodCodeFollowsTheHighestNumber)
{
    struct Case {
        const char* rows;
        const char* expected;
    };
    // The next code follows the highest number and uses at least two digits: "egna5" gives
    // "egna06". The prefix is matched in either case. Codes without a number, or with the
    // eight-digit number shown, are skipped, which leaves "egna01".
    const Case cases[] = {
        {"", "egna01"},
        {"egna098\tA\n", "egna099"},
        {"egna099\tA\n", "egna100"},
        {"egna05\tA\n", "egna06"},
        {"egna5\tA\n", "egna06"},
        {"egna1234\tA\n", "egna1235"},
        // In name order the last record is egna05: its successor would repeat egna06.
        {"egna05\tÖl\negna06\tAnanas\negna12\tBröd\n", "egna013"},
        {"EGNA07\tA\n", "egna08"},
        // Codes that are no own-food number are passed over.
        {"x99\tA\negnaX\tB\negna\tC\negna12345678\tD\n", "egna01"},
    };
    for (const Case& c : cases) {
        FixtureData fresh;
        fresh.Table("egna", std::string("Kod\tLivsmedel\n") + c.rows);
        auto run = fresh.Start();
        // The table is ordered by name, so the result cannot come from whichever record is last in
        // the current order.
        run->foodTables[FoodSource::Egna].SetIndex("livsmedel");
        EXPECT_EQ(NextOwnFoodCode(run->foodTables[FoodSource::Egna]), c.expected) << c.rows;
    }
}

TEST_F(TableMaintenanceTest, CopyToOwnFoodsTakesTheNextFreeCodeAndEveryValue)
{
    // egna05 and egna01 are given out of code order; the copy still gets egna06, one past the
    // highest.
    Start("egna05\tÖl\t\t\t\t\t\t\t\negna01\tAnanas\t\t\t\t\t\t\t\n");
    prompts.answers = {Answer::Yes};
    auto code = CopyFoodToOwnFoods(state->foodTables, "1", prompts);
    ASSERT_EQ(code, "egna06");
    EXPECT_EQ(prompts.questions, std::vector<std::string>{"Vill du kopiera   Banan  ?"});
    EXPECT_EQ(prompts.messages, std::vector<std::string>{"Banan  kopierat till slutet av egnatabellen"});
    // The copy's name is the national name plus " (slv1)" with the national code. Every other
    // field follows the source: the empty selenium stays empty rather than becoming zero, and the
    // second extra unit comes along.
    EXPECT_EQ(Field(FoodSource::Egna, "egna06", "Livsmedel"), "Banan (slv1)");
    EXPECT_EQ(Field(FoodSource::Egna, "egna06", "Portionsstorlek"), "120");
    EXPECT_EQ(Field(FoodSource::Egna, "egna06", "Grupp1"), "Frukt");
    EXPECT_EQ(Field(FoodSource::Egna, "egna06", Protein()), "1.25");
    EXPECT_EQ(Field(FoodSource::Egna, "egna06", Selenium()), "(tom)");
    EXPECT_EQ(Field(FoodSource::Egna, "egna06", "enhet2"), "dl");

    // A second copy does not collide with the first.
    prompts.answers = {Answer::Yes};
    // egna06 now exists, so the next free code is egna07.
    EXPECT_EQ(CopyFoodToOwnFoods(state->foodTables, "1", prompts), "egna07");

    prompts.answers = {Answer::No};
    EXPECT_EQ(CopyFoodToOwnFoods(state->foodTables, "2", prompts), std::nullopt);
    // The refused copy adds nothing: two starting records plus two copies make four.
    EXPECT_EQ(Own().RecordCount(), 4);
}

// ---- Locks -----------------------------------------------------------------------------------

TEST(TableLocks, UnlockingByTableAndPassword)
{
    struct Case {
        FoodSource source;
        const char* stored;
        std::optional<std::string> typed;     // the password answer, nullopt: cancelled
        std::optional<Answer> answer;         // the question's answer when one is asked
        bool unlocked;
        std::vector<std::string> messages;
        bool passwordAsked;
    };
    // For own foods the typed password is compared without regard to case. A wrong one gives
    // "Wrong password!", and a cancelled prompt gives no message. A stored DRUV in either case
    // unlocks without asking. The product database gives its message in Swedish. Fabrikant and
    // Nalvex100 ask a yes/no question instead: only Yes unlocks, while No and Cancel do not.
    const Case cases[] = {
        {FoodSource::Egna, "PLOGBAR", "plogbar", {}, true, {}, true},
        {FoodSource::Egna, "HEMLIS", "Hemlis", {}, true, {}, true},
        {FoodSource::Egna, "hemlis", "HEMLIS", {}, true, {}, true},  // stored in small letters
        {FoodSource::Egna, "HEMLIS", "plogbar", {}, false, {"Wrong password!"}, true},
        {FoodSource::Egna, "HEMLIS", std::nullopt, {}, false, {}, true},
        {FoodSource::Egna, "DRUV", {}, {}, true, {}, false},
        {FoodSource::Egna, "druv", {}, {}, true, {}, false},
        // The product database takes the fixed password whatever is stored.
        {FoodSource::Dabas, "HEMLIS", "plogbar", {}, true, {}, true},
        {FoodSource::Dabas, "DRUV", "druv", {}, false, {"Fel lösenord!"}, true},
        {FoodSource::Fabrikant, "PLOGBAR", {}, Answer::Yes, true, {}, false},
        {FoodSource::Fabrikant, "PLOGBAR", {}, Answer::No, false, {}, false},
        {FoodSource::Nalvex100, "DRUV", {}, Answer::Cancel, false, {}, false},
    };
    for (const Case& c : cases) {
        ScriptedPrompts prompts;
        // A password answer is queued only when a prompt is expected; ScriptedPrompts records
        // every password prompt, so an unexpected one fails the check below.
        if (c.passwordAsked) prompts.inputAnswers = {c.typed};
        if (c.answer) prompts.answers = {*c.answer};
        EXPECT_EQ(UnlockFoodTable(c.source, c.stored, prompts), c.unlocked) << c.stored;
        EXPECT_EQ(prompts.messages, c.messages) << c.stored;
        EXPECT_EQ(prompts.passwords, c.passwordAsked ? std::vector<std::string>{"Ange lösenord|LÖSENORD"}
                                                      : std::vector<std::string>{});
        // A scripted answer must be used by exactly one question, and with no answer no question
        // may be asked.
        EXPECT_EQ(prompts.questions.size(), c.answer ? 1u : 0u);
        // The fixed password is never shown to the user.
        for (const std::string& p : prompts.passwords) EXPECT_EQ(p.find("PLOGBAR"), std::string::npos);
    }
}

// The line end an editor adds after the password must not make the password empty.
TEST(TableLocks, ThePasswordIsTheLastLineThatHoldsOne)
{
    // The password file is read line by line, and the last line holding a non-blank value wins.
    // Whitespace-only lines and bare line ends are skipped, so "gammalt", "NYTT" and a blank line
    // give NYTT. A file with no such line keeps kDefaultTableEditPassword.
    struct Case {
        const char* file;
        const char* password; // nullptr: the default stays
    } cases[] = {
        {"HEMLIS\r\n", "HEMLIS"},
        {"HEMLIS\r\n\r\n", "HEMLIS"},
        {"gammalt\r\nNYTT\r\n  \r\n\r\n", "NYTT"},
        {"\r\n", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        FixtureData data;
        data.File("losenord.txt", c.file);
        auto state = data.Start();
        EXPECT_EQ(state->norm.accessPassword,
                  c.password ? c.password : std::string(kDefaultTableEditPassword));
    }
}

TEST(TableLocks, TheCommandLineNeedsThePasswordOrTheConfirmation)
{
    struct Case {
        FoodSource source;
        const char* stored;
        std::optional<std::string> password;
        bool confirmed;
        bool ok;
    };
    // A command-line unlock has no prompts. Own foods need the stored password, in any case,
    // unless DRUV is stored. A wrong password fails even with confirmation, and confirmation alone
    // unlocks neither own foods nor the product database. The product database takes the fixed
    // password. Nalvex100 opens only when confirmed. Fabrikant refuses a password without
    // confirmation.
    const Case cases[] = {
        {FoodSource::Egna, "HEMLIS", std::nullopt, false, false},
        {FoodSource::Egna, "HEMLIS", "hemlis", false, true},
        {FoodSource::Egna, "HEMLIS", "plogbar", true, false},
        {FoodSource::Egna, "DRUV", std::nullopt, false, true},
        {FoodSource::Dabas, "DRUV", std::nullopt, true, false},
        {FoodSource::Dabas, "DRUV", "Plogbar", false, true},
        {FoodSource::Nalvex100, "PLOGBAR", std::nullopt, false, false},
        {FoodSource::Nalvex100, "PLOGBAR", std::nullopt, true, true},
        {FoodSource::Fabrikant, "PLOGBAR", "plogbar", false, false},
    };
    for (const Case& c : cases) {
        Status status = CheckFoodTableUnlock(c.source, c.stored, c.password, c.confirmed);
        EXPECT_EQ(status.ok, c.ok) << FoodSourceTable(c.source) << " " << c.password.value_or("-");
        if (!status.ok) {
            // Every refusal carries a message for the command line to show.
            EXPECT_FALSE(status.message.empty());
        }
    }
}

// ---- Editing one food ------------------------------------------------------------------------

TEST_F(TableMaintenanceTest, NutrientCellsKeepMissingApartFromZero)
{
    struct Case {
        const char* typed;
        bool ok;
        const char* stored;  // the protein field of food 2 afterwards
    };
    // An empty cell, a blank cell and -1 all store a missing value, while 0 is stored as 0. A
    // decimal comma becomes a point, and surrounding spaces are trimmed. Text, a number followed
    // by a unit, and "nan" are refused.
    const Case cases[] = {
        {"", true, "(tom)"},
        {"   ", true, "(tom)"},
        {"-1", true, "(tom)"},
        {"0", true, "0"},
        {"4,5", true, "4.5"},
        {" 7.25 ", true, "7.25"},
        {"x", false, "3.4"},
        {"4 g", false, "3.4"},
        {"nan", false, "3.4"},
    };
    Start();
    for (const Case& c : cases) {
        // Back to the starting value before each case.
        auto reset = ReadFoodEdit(state->foodTables, "2", state->nutrientText);
        ASSERT_TRUE(reset);
        reset->values[kProteinRow] = "3.4";
        reset->values[0] = "Mjölk";
        ASSERT_TRUE(WriteFoodEdit(state->foodTables, *reset, state->nutrientText));

        auto edit = ReadFoodEdit(state->foodTables, "2", state->nutrientText);
        ASSERT_TRUE(edit);
        edit->values[kProteinRow] = c.typed;
        edit->values[0] = "Mjölk, ändrad";
        Status status = WriteFoodEdit(state->foodTables, *edit, state->nutrientText);
        EXPECT_EQ(status.ok, c.ok) << c.typed;
        EXPECT_EQ(Field(FoodSource::Nalvex100, "2", Protein()), c.stored) << c.typed;
        // A refused cell refuses the whole write.
        EXPECT_EQ(Field(FoodSource::Nalvex100, "2", "Livsmedel"), c.ok ? "Mjölk, ändrad" : "Mjölk") << c.typed;
        if (!c.ok) {
            // The refusal message states that the typed text is not a number.
            EXPECT_NE(status.message.find("är inget tal"), std::string::npos) << status.message;
        }
    }
}

// shown holds what the editor displays, and values holds what will be written.
TEST_F(TableMaintenanceTest, EditorShowsMissingAsEmptyAndWritesOnlyWhatChanged)
{
    Start();
    auto edit = ReadFoodEdit(state->foodTables, "1", state->nutrientText);
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->source, FoodSource::Nalvex100);
    EXPECT_EQ(edit->name, "Banan");
    EXPECT_EQ(edit->shown[0], "Banan");
    EXPECT_EQ(edit->shown[2], "120");
    EXPECT_EQ(edit->shown[4], "35");
    EXPECT_EQ(edit->shown[kSeleniumRow], "");
    // Shown with all its decimals, so that saving another cell does not round it.
    EXPECT_EQ(ParseDecimal(edit->shown[kProteinRow]), 1.25f);
    // Row 3 is the group field, Grupp1.
    edit->values[3] = "Bär";
    ASSERT_TRUE(WriteFoodEdit(state->foodTables, *edit, state->nutrientText));
    EXPECT_EQ(Field(FoodSource::Nalvex100, "1", "Grupp1"), "Bär");
    // The protein and the empty selenium are unchanged by the write, so the untouched cells keep
    // their stored form.
    EXPECT_EQ(Field(FoodSource::Nalvex100, "1", Protein()), "1.25");
    EXPECT_EQ(Field(FoodSource::Nalvex100, "1", Selenium()), "(tom)");
    // After a successful write, shown follows the written values.
    EXPECT_EQ(edit->shown[3], "Bär");

    // A code found in no table gives nullopt rather than an empty edit.
    EXPECT_EQ(ReadFoodEdit(state->foodTables, "nope", state->nutrientText), std::nullopt);
}

TEST_F(TableMaintenanceTest, EditorWritesIntoTheFoodsOwnTable)
{
    Start();
    auto edit = ReadFoodEdit(state->foodTables, "egna01", state->nutrientText);
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->source, FoodSource::Egna);
    edit->values[kProteinRow] = "5";
    ASSERT_TRUE(WriteFoodEdit(state->foodTables, *edit, state->nutrientText));
    EXPECT_EQ(Field(FoodSource::Egna, "egna01", Protein()), "5");
    // egna01 is not in the national table, which shows that the write went only to the table the
    // food was read from.
    EXPECT_EQ(Field(FoodSource::Nalvex100, "egna01", Protein()), "(finns ej)");
}

TEST_F(TableMaintenanceTest, EditOfAFoodDeletedMeanwhileReportsIt)
{
    Start();
    auto edit = ReadFoodEdit(state->foodTables, "3", state->nutrientText);
    ASSERT_TRUE(edit);
    National().SetIndex("");
    ASSERT_TRUE(National().FindKey("3"));
    // Delete acts on the record that FindKey just positioned the cursor on, between reading and
    // writing the edit.
    ASSERT_TRUE(National().Delete());
    edit->values[0] = "Päron";
    Status status = WriteFoodEdit(state->foodTables, *edit, state->nutrientText);
    EXPECT_FALSE(status.ok);
    EXPECT_NE(status.message.find("finns inte längre"), std::string::npos);
    // The failed write does not add the deleted food back: two foods remain.
    EXPECT_EQ(National().RecordCount(), 2);
}

TEST_F(TableMaintenanceTest, GramsPerUnitKeepInStepWithTheFirstExtraUnit)
{
    struct Case {
        const char* code;
        const char* field;
        const char* typed;
        const char* port1;  // afterwards
        const char* enhet1;
    };
    // port1/enhet1 follow the portion size and unit only while they equal them. Banana's 120 st
    // pair moves to 130 and then to "styck"; the second case sees 130 because the first case's
    // write persists. Milk's different pair stays, and apple's empty pair stays empty.
    const Case cases[] = {
        {"1", "Portionsstorlek", "130", "130", "st"},  // were the same pair: both change
        {"1", "Enhet", "styck", "130", "styck"},
        {"2", "Portionsstorlek", "200", "150", "glas"},  // were different: the extra unit stays
        {"3", "Portionsstorlek", "", "(tom)", "(tom)"},  // both empty before, both empty after
    };
    Start();
    for (const Case& c : cases) {
        auto edit = ReadFoodEdit(state->foodTables, c.code, state->nutrientText);
        ASSERT_TRUE(edit);
        // SetFoodEditField addresses a cell by its table field name instead of by editor row.
        ASSERT_TRUE(SetFoodEditField(*edit, c.field, c.typed));
        ASSERT_TRUE(WriteFoodEdit(state->foodTables, *edit, state->nutrientText));
        EXPECT_EQ(Field(FoodSource::Nalvex100, c.code, "port1"), c.port1) << c.code << c.field;
        EXPECT_EQ(Field(FoodSource::Nalvex100, c.code, "enhet1"), c.enhet1) << c.code << c.field;
    }
}

// ---- Standard weights ------------------------------------------------------------------------

TEST_F(TableMaintenanceTest, CopiedWeightsAreSavedIntoTheOtherFood)
{
    Start();
    // A weight grid has the code and name in row 0 and labels such as "Enhet1" in column 0. Its
    // values sit in column 1: row 3 holds enhet2, row 4 port2 and row 9 the waste percentage.
    auto banana = ReadStandardWeights(National(), "1");
    ASSERT_TRUE(banana);
    EXPECT_EQ((*banana)[0][0], "1");
    EXPECT_EQ((*banana)[0][1], "Banan");
    EXPECT_EQ((*banana)[1][0], "Enhet1");
    EXPECT_EQ((*banana)[3][1], "dl");
    EXPECT_EQ((*banana)[4][1], "150");
    EXPECT_EQ((*banana)[9][1], "35");

    // The target first, moved to grid 2; then the source into grid 1 and its weights across.
    WeightGrid second = EmptyWeightGrid();
    // Apple's grid is copied whole first, so the target keeps apple's code and name when
    // CopyWeights then brings in banana's weights.
    CopyWholeWeightGrid(*ReadStandardWeights(National(), "3"), second);
    CopyWeights(*banana, second);
    EXPECT_EQ(second[0][1], "Äpple");
    ASSERT_TRUE(SaveStandardWeights(National(), second));
    // The confirmation is the code, three spaces, the name, two spaces and "sparad".
    EXPECT_EQ(SavedWeightsText(second), "3   Äpple  sparad");
    // Apple had no extra units and a different portion and waste; after saving it holds all of
    // banana's units, weights and waste under its own name.
    EXPECT_EQ(Field(FoodSource::Nalvex100, "3", "Enhet"), "st");
    EXPECT_EQ(Field(FoodSource::Nalvex100, "3", "enhet1"), "st");
    EXPECT_EQ(Field(FoodSource::Nalvex100, "3", "Portionsstorlek"), "120");
    EXPECT_EQ(Field(FoodSource::Nalvex100, "3", "port1"), "120");
    EXPECT_EQ(Field(FoodSource::Nalvex100, "3", "enhet2"), "dl");
    EXPECT_EQ(Field(FoodSource::Nalvex100, "3", "port2"), "150");
    EXPECT_EQ(Field(FoodSource::Nalvex100, "3", "Avfall _%_"), "35");
    EXPECT_EQ(Field(FoodSource::Nalvex100, "3", "Livsmedel"), "Äpple");
}

TEST_F(TableMaintenanceTest, WeightsThatCannotBeSavedChangeNothing)
{
    struct Case {
        const char* code;
        int row;
        const char* value;
        const char* message;
    };
    // An unknown or empty code gives "Kan inte spara.". A value that is not a number gives a
    // message naming the grid label and the table field left unchanged.
    const Case cases[] = {
        {"99", 2, "100", "Kan inte spara."},
        {"", 2, "100", "Kan inte spara."},
        {"2", 2, "hundra", "Gram1: \"hundra\" är inget tal. Portionsstorlek ändrades inte."},
        {"2", 9, "5%", "Avfall %: \"5%\" är inget tal. Avfall _%_ ändrades inte."},
    };
    Start();
    for (const Case& c : cases) {
        WeightGrid grid = *ReadStandardWeights(National(), "2");
        grid[0][0] = c.code;
        // A valid change is made alongside the bad cell, so the check that enhet2 stays empty
        // shows the whole save was refused.
        grid[3][1] = "kopp";
        grid[static_cast<std::size_t>(c.row)][1] = c.value;
        Status status = SaveStandardWeights(National(), grid);
        EXPECT_FALSE(status.ok);
        EXPECT_EQ(status.message, c.message);
        EXPECT_EQ(Field(FoodSource::Nalvex100, "2", "enhet2"), "(tom)");
    }
}

// ---- Grid rows -------------------------------------------------------------------------------

TEST_F(TableMaintenanceTest, GridRowsListInIndexOrderAndStoreByRecord)
{
    // The own foods are given as egna02 Bröd, egna01 Ägg and egna03 Ananas. By name they order
    // Ananas, Bröd, Ägg, and empty fields come back as nullopt.
    Start("egna02\tBröd\t\t\t\t\t\t\t\negna01\tÄgg\t50\tst\t12.5\t\t\t\t\negna03\tAnanas\t\t\t\t\t\t\t\n");
    Database& db = state->database;
    const TableDef& def = FoodTableDef(FoodSource::Egna);
    EXPECT_EQ(CountRows(db, def), 3);
    auto byName = ListRows(db, def, "livsmedel", 0, 10);
    ASSERT_EQ(byName.size(), 3u);
    EXPECT_EQ(byName[0].fields[1], "Ananas");
    EXPECT_EQ(byName[2].fields[1], "Ägg");
    EXPECT_EQ(byName[2].fields[2], "50");
    EXPECT_EQ(byName[0].fields[2], std::nullopt);
    // With the empty index the rows go by code, and the start of 1 is zero-based, so the single
    // row is egna02.
    auto batch = ListRows(db, def, "", 1, 1);
    ASSERT_EQ(batch.size(), 1u);
    EXPECT_EQ(batch[0].fields[0], "egna02");

    // The record id identifies the egg row across the code changes made below; its code goes from
    // egna01 to egna09.
    const long long egg = byName[2].id;
    const int protein = def.FieldPosition(Protein());
    struct Case {
        int position;
        const char* text;
        bool ok;
        const char* stored;
    };
    // Nutrient text follows the editor's rules. A code already used by another food, or a blank
    // code, is refused, while a free code is stored.
    const Case cases[] = {
        {protein, "", true, "(tom)"},
        {protein, "0", true, "0"},
        {protein, "13,5", true, "13.5"},
        {protein, "mycket", false, "13.5"},
        {1, "Hönsägg", true, "Hönsägg"},
        {0, "egna02", false, "egna01"},  // the code of another food
        {0, " ", false, "egna01"},
        {0, "egna09", true, "egna09"},
    };
    for (const Case& c : cases) {
        Status status = StoreRow(db, def, egg, c.position, c.text);
        EXPECT_EQ(status.ok, c.ok) << c.text << " " << status.message;
        // The row is re-read by id after each case because its code and name change.
        auto row = ListRows(db, def, "livsmedel", 0, 10);
        auto it = std::find_if(row.begin(), row.end(), [&](const TableRow& r) { return r.id == egg; });
        ASSERT_NE(it, row.end());
        const auto& value = it->fields[static_cast<std::size_t>(c.position)];
        EXPECT_EQ(value.value_or("(tom)"), c.stored) << c.text;
    }

    // RowOfNearest gives the zero-based row of the first name at or after the text, in index
    // order. The names are now Ananas, Bröd and Hönsägg, so "B" gives 1, a text past every name
    // gives the last row, and "" gives 0.
    EXPECT_EQ(RowOfNearest(db, def, "livsmedel", "B"), 1);
    EXPECT_EQ(RowOfNearest(db, def, "livsmedel", "Bröd"), 1);
    EXPECT_EQ(RowOfNearest(db, def, "livsmedel", "Öööö"), 2);  // after every name: the last row
    EXPECT_EQ(RowOfNearest(db, def, "livsmedel", ""), 0);
    // In code order the rows are egna02, egna03, egna09, so the egg record is at row 2.
    EXPECT_EQ(RowOfId(db, def, "", egg), 2);  // egna02, egna03, egna09

    ASSERT_TRUE(DeleteRow(db, def, egg));
    EXPECT_EQ(CountRows(db, def), 2);
    // Once deleted, the id is unknown: deleting again and storing fail, and RowOfId gives -1.
    EXPECT_FALSE(DeleteRow(db, def, egg));
    EXPECT_FALSE(StoreRow(db, def, egg, 1, "x"));
    EXPECT_EQ(RowOfId(db, def, "", egg), -1);
}

TEST_F(TableMaintenanceTest, FindNearestMovesToTheNameOrTheLastFood)
{
    Start();
    Table& national = National();
    ASSERT_TRUE(national.SetIndex("livsmedel"));
    struct Case {
        const char* typed;
        const char* found;
    };
    // FindNearest stops at the first name at or after the text. "Mk" falls after Mjölk, so it
    // lands on Äpple, and a text past every name stays on the last food. It returns true for each
    // case here, while an empty table returns false.
    const Case cases[] = {{"B", "Banan"}, {"Mjölk", "Mjölk"}, {"Mk", "Äpple"}, {"Ö", "Äpple"}, {"", "Banan"}};
    for (const Case& c : cases) {
        EXPECT_TRUE(national.FindNearest(c.typed));
        EXPECT_EQ(national.FieldText("Livsmedel"), c.found) << c.typed;
    }
    // Restores the code index that Field and other lookups use.
    national.SetIndex("");

    FixtureData empty;
    auto run = empty.Start();
    EXPECT_FALSE(run->foodTables[FoodSource::Egna].FindNearest("A"));
}

// ---- Own foods ready -------------------------------------------------------------------------

TEST_F(TableMaintenanceTest, KlarRebuildsTheOwnFoodIndexWithoutALimit)
{
    std::string rows;
    // OwnFoodCodeAfter(i - 1) gives successive codes. The names "Mat 100001" onward have equal
    // width, so name order matches code order, and the count goes five past kOwnFoodIndexCapacity.
    for (int i = 1; i <= static_cast<int>(kOwnFoodIndexCapacity) + 5; ++i) {
        rows += OwnFoodCodeAfter(i - 1) + "\tMat " + std::to_string(100000 + i) + "\t\t\t\t\t\t\t\n";
    }
    Start(rows);
    // Start loads every own food into the picker, even past the capacity.
    EXPECT_EQ(state->picker.ownFoods.Count(), kOwnFoodIndexCapacity + 5);

    prompts.answers = {Answer::Yes};
    ASSERT_TRUE(CopyFoodToOwnFoods(state->foodTables, "2", prompts));
    // OwnFoodsReady rebuilds the picker's list in name order. The copied "Mjölk (slv2)" sorts
    // after every "Mat" name, so it lands at the last index.
    OwnFoodsReady(*state, prompts);
    EXPECT_EQ(prompts.messages.back(), "Egna livsmedel sorterade och klara för användning");
    ASSERT_EQ(state->picker.ownFoods.Count(), kOwnFoodIndexCapacity + 6);
    // Name order: "Mat ..." before "Mjölk (slv2)".
    EXPECT_EQ(state->picker.ownFoods[kOwnFoodIndexCapacity + 5].name, "Mjölk (slv2)");
}

}  // namespace
}  // namespace velmora
