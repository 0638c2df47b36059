// The nutrient selection: its file, the default when there is none, and the window's operations.

#include <gtest/gtest.h>

#include "fixture.h"
#include "platform/textfile.h"
#include "program/selection_ops.h"
#include "scriptedprompts.h"
#include "selection/nutrientselection.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using testing::FixtureData;
using testing::ReadFile;
using testing::ScriptedPrompts;
using testing::WriteFile;

// Collects the selected slots in ascending order from the first to the last nutrient slot, so two
// selections can be compared as vectors.
std::vector<int> Slots(const NutrientSelection& selection)
{
    std::vector<int> slots;
    for (int s = kFirstNutrientSlot; s <= kLastNutrientSlot; ++s) {
        if (selection.IsSelected(s)) slots.push_back(s);
    }
    return slots;
}

// This selection applies when no file can be read. It is also added to what was read when a read
// stops early.
const std::vector<int> kDefault{15, 16, 19, 20, 21, 28, 34, 36, 48};

// ParseSelectionLines gets the file's lines plus whether the read succeeded. The cases check
// out-of-range numbers, leading numbers, blank lines, an empty file and a missing one.
TEST(NutrientSelectionFile, ReadsTheFlaggedSlots)
{
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        bool readOk;
        std::vector<int> slots;
    } cases[] = {
        {"energy alone", {"15", "16"}, true, {15, 16}},
        {"ash has no box but can be flagged", {"18", "19"}, true, {18, 19}},
        {"numbers outside the slots", {"0", "14", "87", "-3", "99999999999", "20"}, true, {20}},
        {"the leading number of a line", {" 21 kolhydrater", "28x"}, true, {21, 28}},
        {"blank lines are passed over", {"34", "", "  ", "36"}, true, {34, 36}},
        {"an empty file selects nothing", {}, true, {}},
        {"missing file", {}, false, kDefault},
        {"a line that is no number ends the read and adds the default", {"86", "vatten", "17"}, true,
         {15, 16, 19, 20, 21, 28, 34, 36, 48, 86}},
        {"a read error after some lines", {"17"}, false, {15, 16, 17, 19, 20, 21, 28, 34, 36, 48}},
    };
    for (const Case& c : cases) EXPECT_EQ(Slots(ParseSelectionLines(c.lines, c.readOk)), c.slots) << c.what;
}

TEST(NutrientSelectionFile, WritesTheTickedSlotsInOrderWithoutAsh)
{
    NutrientSelection selection = NoNutrientSelection();
    // Slot 18 is ticked but is not written, and the lines come out ascending whatever order the
    // slots were set in.
    for (int s : {86, 18, 15, 28}) selection.Set(s, true);
    EXPECT_EQ(SelectionFileLines(selection), (std::vector<std::string>{"15", "28", "86"}));
    // 71 is one fewer than the 72 numbers from 15 to 86, which is the count left when every slot
    // but 18 is written.
    EXPECT_EQ(SelectionFileLines(NutrientSelection()).size(), 71u);
}

TEST(NutrientSelectionFile, LivesInTheStartFolderJoinedAsAPath)
{
    const fs::path data = "/data";
    // A start folder of "." means the data folder. An absolute start folder is used as given,
    // ignoring a trailing slash, and a relative one is joined under the data folder.
    EXPECT_EQ(CurrentSelectionFile(data, "."), fs::path("/data/nvval.txt"));
    EXPECT_EQ(CurrentSelectionFile(data, "/home/eva/kost"), fs::path("/home/eva/kost/nvval.txt"));
    EXPECT_EQ(CurrentSelectionFile(data, "/home/eva/kost/"), fs::path("/home/eva/kost/nvval.txt"));
    EXPECT_EQ(CurrentSelectionFile(data, "kost"), fs::path("/data/kost/nvval.txt"));
    // The glued name puts "." and the file name together with no separator. That gives the
    // ".nvval.txt" the next test reads as a fallback.
    EXPECT_EQ(GluedSelectionFile(data, "."), fs::path("/data/.nvval.txt"));
}

class SelectionOps : public ::testing::Test {
protected:
    FixtureData m_data;
};

// Each Start() builds a fresh state from the same data folder, so each call shows which file wins.
// The order is: none gives the default, the glued file applies only when the proper file is
// missing, and an initdir.txt start folder's own file wins over both.
TEST_F(SelectionOps, StartReadsTheCurrentFileOrTakesTheDefault)
{
    EXPECT_EQ(Slots(m_data.Start()->nutrientSelection), kDefault);

    fs::create_directories(m_data.DataFolder());
    // What older versions wrote with the start folder ".": read when the proper file is missing.
    WriteFile(m_data.DataFolder() / ".nvval.txt", "16\r\n");
    EXPECT_EQ(Slots(m_data.Start()->nutrientSelection), (std::vector<int>{16}));
    WriteFile(m_data.DataFolder() / "nvval.txt", "15\r\n19\r\n");
    EXPECT_EQ(Slots(m_data.Start()->nutrientSelection), (std::vector<int>{15, 19}));

    const fs::path study = m_data.Work() / "studie";
    fs::create_directories(study);
    WriteFile(m_data.DataFolder() / "initdir.txt", study.string() + "\r\n");
    WriteFile(study / "nvval.txt", "28\r\n");
    EXPECT_EQ(Slots(m_data.Start()->nutrientSelection), (std::vector<int>{28}));
}

TEST_F(SelectionOps, OkStoresTheSelectionAndRecalculates)
{
    auto state = m_data.Start();
    int refreshed = 0;
    Subscription view = state->views.refresh.Subscribe(View::ResultCharts, [&] { ++refreshed; });
    NutrientSelection ticked = NoNutrientSelection();
    ticked.Set(slot::kcal, true);
    ticked.Set(slot::iron, true);
    // Applying a selection stores it and updates the totals' count of selected nutrients. It
    // refreshes the subscribed view once and writes the slots as CRLF lines, which the next start
    // reads back.
    ApplyNutrientSelection(*state, ticked);
    EXPECT_EQ(Slots(state->nutrientSelection), (std::vector<int>{16, 36}));
    EXPECT_EQ(state->totals->selectedNutrients, 2);
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(ReadFile(m_data.DataFolder() / "nvval.txt"), "16\r\n36\r\n");
    EXPECT_EQ(Slots(m_data.Start()->nutrientSelection), (std::vector<int>{16, 36}));

    // A file that cannot be written is not reported; the selection applies for the run.
    state->fileDialogStartFolder = m_data.Work() / "missing" / "folder";
    ApplyNutrientSelection(*state, NoNutrientSelection());
    EXPECT_TRUE(Slots(state->nutrientSelection).empty());
}

TEST_F(SelectionOps, NamedSelectionsAreSavedAndLoaded)
{
    auto state = m_data.Start();
    NutrientSelection ticked = NoNutrientSelection();
    ticked.Set(slot::vitaminD, true);
    {
        ScriptedPrompts prompts;
        prompts.files = {m_data.Work() / "vitaminer.txt"};
        // Saving replaces the chosen extension with ".nvval", writes the slot, and also makes the
        // saved selection the current one.
        auto written = SaveNamedSelection(*state, prompts, ticked);
        ASSERT_TRUE(written);
        EXPECT_EQ(*written, m_data.Work() / "vitaminer.nvval");
        EXPECT_EQ(prompts.dialogTitles, (std::vector<std::string>{"Spara valda näringsämnen"}));
        EXPECT_EQ(ReadFile(*written), "25\r\n");
        EXPECT_EQ(Slots(state->nutrientSelection), (std::vector<int>{25}));
    }
    WriteFile(m_data.Work() / "aska.nvval", "18\r\n20\r\n");
    {
        ScriptedPrompts prompts;
        // Loading adds ".nvval" to a name that has none. Slot 18 loads even though a saved file
        // never contains it.
        prompts.files = {m_data.Work() / "aska"};
        auto read = LoadNamedSelection(*state, prompts);
        ASSERT_TRUE(read);
        EXPECT_EQ(Slots(*read), (std::vector<int>{18, 20}));
        EXPECT_EQ(Slots(state->nutrientSelection), (std::vector<int>{18, 20}));
        EXPECT_EQ(prompts.dialogTitles, (std::vector<std::string>{"Hämta näringsämnesgrupp"}));
    }
    {
        ScriptedPrompts prompts;
        // A cancelled dialog returns nothing and leaves the loaded selection in force.
        prompts.files = {std::nullopt};
        EXPECT_FALSE(LoadNamedSelection(*state, prompts));
        EXPECT_EQ(Slots(state->nutrientSelection), (std::vector<int>{18, 20}));
    }
}

}  // namespace
}  // namespace velmora
