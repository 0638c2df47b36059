// The lists and the open calculation outlive a crash: favoriter.txt and senasteFiler.txt are
// written when they change, and a changed calculation has a recovery copy in the data folder that
// the next start offers back.

#include <gtest/gtest.h>

#include "program/calculationfile.h"
#include "program/recalculate.h"
#include "program/workspace_ops.h"
#include "fixture.h"
#include "program/foodlist_ops.h"
#include "program/recovery.h"
#include "program/startfiles.h"
#include "program/norm_ops.h"
#include "scriptedprompts.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using testing::FixtureData;
using testing::ReadFile;
using testing::ScriptedPrompts;

constexpr std::size_t kKj = static_cast<std::size_t>(SlotIndex(slot::kJ));

class CrashSafetyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        data.Table("nalvex100", "Kod\tLivsmedel\tPortionsstorlek\tEnhet\tEnergi _kJ_ _kJ_\n"
                                "1\tBanan\t120\tst\t380\n2\tBanankaka\t50\tbit\t1500\n");
        state = Start();
    }
    std::unique_ptr<ProgramState> Start()
    {
        auto started = data.Start();
        started->writeListsOnChange = true;
        started->picker.swedish = true;
        return started;
    }
    // A calculation changed by the user: two foods, a text row, an info text and day names.
    void Change(ProgramState& s)
    {
        s.presetFileName.reset();
        FillFoodList(s, "banan");
        AddFood(s, prompts, s.picker.shown[0]);
        s.calculation.Row(0, 0, 1).grams = 200.0f;
        s.CurrentMeal = 2;
        AddFood(s, prompts, s.picker.shown[1]);
        s.calculation.Row(0, 2, 2).code = "kväll: te";
        s.calculation.Row(0, 2, 2).name = "kväll: te";
        s.infoText = {"Anna, vecka 12"};
        s.calculation.dayNames[0] = "Måndag";
        s.calculation.dayNamesEdited = true;
        Recalculate(s);
    }

    FixtureData data;
    std::unique_ptr<ProgramState> state;
    ScriptedPrompts prompts;
};

TEST_F(CrashSafetyTest, ListsAreWrittenWhenTheyChange)
{
    const fs::path recent = data.DataFolder() / "senasteFiler.txt";
    const fs::path favourites = data.DataFolder() / "favoriter.txt";
    Change(*state);
    state->presetFileName = data.Work() / "vecka";
    ASSERT_TRUE(SaveCalculation(*state, prompts));
    EXPECT_EQ(ReadFile(recent), (data.Work() / "vecka.diet").string() + "\r\n");

    state->presetFileName = data.Work() / "vecka.diet";
    LoadCalculation(*state, prompts);
    state->presetFileName = data.Work() / "annan";
    ASSERT_TRUE(SaveCalculation(*state, prompts));
    EXPECT_EQ(ReadFile(recent), (data.Work() / "annan.diet").string() + "\r\n" +
                                    (data.Work() / "vecka.diet").string() + "\r\n");

    FillFoodList(*state, "banan");
    ASSERT_TRUE(SetContextEntry(*state, 1));
    ASSERT_TRUE(AddContextEntryToFavourites(*state));
    EXPECT_EQ(ReadFile(favourites), "Banankaka\r\nBanankaka{2}50@bit\r\n");
    // Removing the last favourite writes the empty list, or the food would come back at the next start.
    ShowFavourites(*state);
    ASSERT_TRUE(SetContextEntry(*state, 0));
    ASSERT_TRUE(RemoveContextEntryFromFavourites(*state));
    EXPECT_EQ(ReadFile(favourites), "");
    EXPECT_TRUE(Start()->picker.favourites.empty());
    EXPECT_EQ(Start()->recentCalculationFiles.size(), 2u);
}

TEST_F(CrashSafetyTest, TheCommandLineLeavesTheListFilesAlone)
{
    data.File("senasteFiler.txt", "/home/anna/gammal.diet\r\n");
    auto cli = data.Start(); // writeListsOnChange stays off
    cli->picker.swedish = true;
    Change(*cli);
    cli->presetFileName = data.Work() / "vecka";
    ASSERT_TRUE(SaveCalculation(*cli, prompts));
    EXPECT_EQ(ReadFile(data.DataFolder() / "senasteFiler.txt"), "/home/anna/gammal.diet\r\n");
}

TEST_F(CrashSafetyTest, YesRestoresTheCopyAsAnUnsavedCalculation)
{
    EXPECT_FALSE(OfferRecovery(*state, prompts)); // no copy, no question
    Change(*state);
    // An own norm, whose window inputs travel in a companion file.
    state->norm.own.cells[0] = "1900";
    state->norm.own.cells[1] = "67";
    ComputeOwnNorm(*state, prompts);
    ApplyOwnNorm(*state);
    ASSERT_TRUE(WriteRecoveryCopy(*state));
    ASSERT_TRUE(HasRecoveryCopy(*state));
    const float mealKj = state->totals->mealTotals[0][0][kKj];
    const std::string normText = state->norm.text;

    // The process died: a new run on the same folder.
    auto next = Start();
    prompts.answers = {Answer::Yes};
    ASSERT_TRUE(OfferRecovery(*next, prompts));
    EXPECT_EQ(prompts.questions, std::vector<std::string>{kRecoveryQuestion});
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(next->calculation.Row(0, 0, 1).name, "Banan");
    EXPECT_FLOAT_EQ(next->calculation.Row(0, 0, 1).grams, 200.0f);
    EXPECT_EQ(next->calculation.Row(0, 2, 1).name, "Banankaka");
    EXPECT_EQ(next->calculation.Row(0, 2, 2).name, "kväll: te");
    EXPECT_FLOAT_EQ(next->totals->mealTotals[0][0][kKj], mealKj);
    EXPECT_EQ(next->infoText, std::vector<std::string>{"Anna, vecka 12"});
    EXPECT_EQ(next->calculation.dayNames[0], "Måndag");
    EXPECT_EQ(next->norm.text, normText);
    EXPECT_EQ(next->norm.kind, "egennorm");
    EXPECT_EQ(next->norm.own.cells[1], "67");
    EXPECT_FLOAT_EQ(next->norm.activeNorm[static_cast<std::size_t>(SlotIndex(slot::kcal))], 1900.0f);
    // Unsaved: no file name, so that saving asks for one, and the copy stays until then.
    EXPECT_TRUE(next->CalculationDirty);
    EXPECT_EQ(next->calculation.fileText, "");
    EXPECT_EQ(next->mainCaption.find(".diet"), std::string::npos);
    EXPECT_TRUE(HasRecoveryCopy(*next));
}

TEST_F(CrashSafetyTest, NoDeletesTheCopyAndKeepsTheEmptyCalculation)
{
    Change(*state);
    ASSERT_TRUE(WriteRecoveryCopy(*state));
    auto next = Start();
    prompts.answers = {Answer::No};
    EXPECT_FALSE(OfferRecovery(*next, prompts));
    EXPECT_FALSE(HasRecoveryCopy(*next));
    EXPECT_FALSE(fs::exists(data.DataFolder() / kRecoveryFolderName));
    EXPECT_TRUE(next->calculation.Row(0, 0, 1).IsEmpty());
    EXPECT_FALSE(next->CalculationDirty);
    EXPECT_FALSE(OfferRecovery(*Start(), prompts));
}

TEST_F(CrashSafetyTest, TheCopyNeverTakesThePlaceOfTheUsersFile)
{
    // A user who saved their calculation into the recovery folder under the copy's own name.
    Change(*state);
    const fs::path own = RecoveryFile(*state);
    fs::create_directories(own.parent_path());
    state->presetFileName = own;
    ASSERT_TRUE(SaveCalculation(*state, prompts));
    const std::string saved = ReadFile(own);
    state->calculation.Row(0, 0, 1).grams = 300.0f;
    state->CalculationDirty = true;
    EXPECT_FALSE(WriteRecoveryCopy(*state));
    RemoveRecoveryCopy(*state);
    EXPECT_EQ(ReadFile(own), saved);
    EXPECT_TRUE(fs::exists(CompanionPath(own, ".norm")));

    // Removing the copy leaves other files in its folder alone.
    state->calculation.fileText.clear();
    state->calculationFile.clear();
    ASSERT_TRUE(WriteRecoveryCopy(*state));
    testing::WriteFile(own.parent_path() / "egen.diet", "199\r\n");
    RemoveRecoveryCopy(*state);
    EXPECT_FALSE(HasRecoveryCopy(*state));
    EXPECT_TRUE(fs::exists(own.parent_path() / "egen.diet"));
}

} // namespace
} // namespace velmora
