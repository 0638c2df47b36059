/*
 * Tests building a one-nutrient top list from the food tables, writing it as a text file on the
 * desktop, and finding the desktop folder. TopListTest puts records into FixtureData tables and
 * starts the program state on its first Build. Each built list is checked to carry the vitamin C
 * slot and the heading for its source. TopListFileTest writes a fixed fifty-line list, valued 50
 * down to 1, into a temporary desktop folder. The answers to the line-count question come from
 * ScriptedPrompts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analyses/toplist.h"
#include "core/nutrients.h"
#include "fixture.h"
#include "platform/desktopfolder.h"
#include "platform/textfile.h"
#include "scriptedprompts.h"

namespace velmora {
namespace {

using testing::FixtureData;
using testing::ReadFile;
using testing::ScriptedPrompts;
using testing::TempDir;

constexpr int kVitaminC = slot::vitaminC;  // "C-vit mg" in the shipped names file

std::string NationalHeader()
{
    // The last column is named after the nutrient's field, so the table's values are read into the
    // vitamin C slot.
    return "Kod\tLivsmedel\tPortionsstorlek\t" + std::string(NutrientFieldName(kVitaminC)) + "\n";
}

class TopListTest : public ::testing::Test {
protected:
    // The national table holds the given records ("code\tname\tportion\tvalue" each).
    void National(const std::string& records) { m_data.Table("nalvex100", NationalHeader() + records); }
    void Own(const std::string& records) { m_data.Table("egna", NationalHeader() + records); }

    std::vector<std::string> Build(int source, TopListLanguages languages = {})
    {
        // The state is started once and then reused, so every table must be filled before the
        // first Build in a test.
        if (!m_state) m_state = m_data.Start();
        TopList list;
        // In these tests source 0 gives values per 100 g and source 1 gives values per portion.
        // Source 2 gives the three own rows whatever the language filter is set to.
        Status status = BuildTopList(m_state->foodTables, source, kVitaminC, m_state->nutrientText, languages, list);
        EXPECT_TRUE(status.ok) << status.message;
        EXPECT_EQ(list.slot, kVitaminC);
        EXPECT_EQ(list.heading, TopListSourceHeading(source));
        return list.lines;
    }

    FixtureData m_data;
    std::unique_ptr<ProgramState> m_state;
};

// Entries 0 to 69 cover slots 15 to 86. That is 72 slots minus the two skipped where entry 1 (slot
// 16) jumps to entry 2 (slot 19).
TEST(TopListEntries, SkipWaterAndAsh)
{
    struct Case {
        int entry;
        int slot;
    } cases[] = {{0, 15}, {1, 16}, {2, 19}, {69, 86}};
    for (const Case& c : cases) {
        EXPECT_EQ(TopListEntrySlot(c.entry), c.slot) << c.entry;
        EXPECT_EQ(TopListSlotEntry(c.slot), c.entry) << c.slot;
    }
    EXPECT_EQ(TopListEntrySlot(70), -1);
    EXPECT_EQ(TopListEntrySlot(-1), -1);
    // Slots outside 15 to 86 give -1, and so do the water and ash slots.
    for (int slot : {14, slot::water, slot::ash, 87}) EXPECT_EQ(TopListSlotEntry(slot), -1) << slot;
}

TEST_F(TopListTest, ListsOnlyValuesAboveTheLimit)
{
    // 0.011 is left out and 0.012 is listed, so the limit lies between them. Missing, -1 and 0 are
    // left out, and so is the RESERV row despite its value of 50.
    National("1\tGräns\t100\t0.011\n"
             "2\tStrax över\t100\t0.012\n"
             "3\tSaknas\t100\t\n"
             "4\tMinus ett\t100\t-1\n"
             "5\tNoll\t100\t0\n"
             "6\tRESERV\t100\t50\n");
    // The value is right-aligned in 10 characters with two decimals, followed by " mg " and the
    // name.
    EXPECT_EQ(Build(0), std::vector<std::string>{"      0.01 mg Strax över"});
}

TEST_F(TopListTest, PerPortionScalesAndLeavesOutTinyPortions)
{
    National("1\tApelsin\t120\t2.5\n"
             "2\tKrydda\t0.4\t900\n"
             "3\tUtan portion\t\t900\n"
             "4\tKiwi\t75.6\t80\n");
    // Kiwi 80 × 75.6 / 100 = 60.48, and the portion is shown rounded to 76 g. Apelsin 2.5 × 1.2 =
    // 3.00. Krydda would give 900 × 0.004 = 3.6, above the limit, but its 0.4 g portion drops it.
    // The row without a portion is dropped too.
    EXPECT_EQ(Build(1), (std::vector<std::string>{"     60.48 mg Kiwi (76 g)", "      3.00 mg Apelsin (120 g)"}));
    // Per 100 g the portion does not matter.
    EXPECT_EQ(Build(0), (std::vector<std::string>{"    900.00 mg Utan portion", "    900.00 mg Krydda",
                                                  "     80.00 mg Kiwi", "      2.50 mg Apelsin"}));
}

TEST_F(TopListTest, OrdersByValueThenDescendingText)
{
    National("1\tbanan\t100\t5\n"
             "2\tÄpple\t100\t5\n"
             "3\tAvokado\t100\t5\n"
             "4\tJättestor\t100\t12000000\n"
             "5\tStor\t100\t9000000\n"
             "6\tLiten\t100\t0.5\n"
             "7\tNästan fem\t100\t4.996\n");
    // 12000000.00 is wider than 10 characters and is printed without padding. 4.996 shows as 5.00
    // and so ties with the exact fives.
    EXPECT_EQ(Build(0), (std::vector<std::string>{
                            "12000000.00 mg Jättestor",
                            "9000000.00 mg Stor",
                            // Equal as shown: descending by the rest of the line, case folded.
                            "      5.00 mg Äpple",
                            "      5.00 mg Nästan fem",
                            "      5.00 mg banan",
                            "      5.00 mg Avokado",
                            "      0.50 mg Liten",
                        }));
}

TEST_F(TopListTest, LanguageFilterAppliesToTheNationalTableOnly)
{
    // A name ending in /No counts as Norwegian and one ending in /Dk as Danish. Any other name
    // counts as Swedish.
    National("1\tMjölk\t100\t1\n2\tMelk/No\t100\t2\n3\tMælk/Dk\t100\t3\n");
    Own("E1\tEgen melk/No\t100\t4\nE2\tEgen mælk/Dk\t100\t5\nE3\tEgen mjölk\t100\t6\n");
    struct Case {
        TopListLanguages languages;
        std::vector<std::string> names;
    } cases[] = {
        {{true, false, false}, {"Mjölk"}},
        {{false, true, false}, {"Melk/No"}},
        {{false, false, true}, {"Mælk/Dk"}},
        {{true, true, true}, {"Mælk/Dk", "Melk/No", "Mjölk"}},
        {{false, false, false}, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> names;
        // The first 14 characters (the 10-wide value plus " mg ") are skipped, leaving only the
        // food name.
        for (const std::string& line : Build(0, c.languages)) names.push_back(line.substr(14));
        EXPECT_EQ(names, c.names) << c.languages.swedish << c.languages.norwegian << c.languages.danish;
        EXPECT_EQ(Build(2, c.languages).size(), 3u);
    }
}

TEST_F(TopListTest, RefusesAnUnknownSourceOrNutrient)
{
    m_state = m_data.Start();
    TopList list;
    // Both an unknown source and the water slot are refused, and the output list stays empty.
    EXPECT_FALSE(BuildTopList(m_state->foodTables, 5, kVitaminC, m_state->nutrientText, {}, list).ok);
    EXPECT_FALSE(BuildTopList(m_state->foodTables, 0, slot::water, m_state->nutrientText, {}, list).ok);
    EXPECT_TRUE(list.lines.empty());
}

// ---- The file -----------------------------------------------------------------------------------

class TopListFileTest : public ::testing::Test {
protected:
    TopListFileTest()
    {
        m_texts[kVitaminC].label = "C-vit mg";
        m_list.slot = kVitaminC;
        // Line i holds the value 50 - i, so the lines are already in falling order.
        for (int i = 0; i < 50; ++i) m_list.lines.push_back(FormatLine(50 - i));
    }
    static std::string FormatLine(int value) { return "     " + std::to_string(value) + ".00 mg Mat " + std::to_string(value); }

    std::filesystem::path File() const { return m_desktop.path() / kTopListFileName; }

    NutrientText m_texts;
    TopList m_list;
    TempDir m_desktop;
};

constexpr const char* kDone =
    "Utskriften finns i filen Naringstoppen.txt på skrivbordet, du kan läsa den med t.ex. Word";

TEST_F(TopListFileTest, WritesTheAskedNumberOfLines)
{
    struct Case {
        const char* answer;
        int foods;  // -1: nothing written
    } cases[] = {{"9999", 50}, {"0", 0}, {"3", 3}, {" 12 ", 12}, {"100000000000000000000", 50},
                 {"abc", -1}, {"-5", -1}, {"", -1}, {"2.5", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // The file from the previous case is removed so that the exists check sees only this case.
        std::filesystem::remove(File());
        ScriptedPrompts prompts;
        prompts.inputAnswers.push_back(std::string(c.answer));
        EXPECT_EQ(WriteTopListFile(m_list, m_texts, m_desktop.path(), prompts), c.foods >= 0);
        EXPECT_EQ(prompts.inputs, std::vector<std::string>{"Hur många rader vill du skriva ut?|9999=alla"});
        if (c.foods < 0) {
            EXPECT_FALSE(std::filesystem::exists(File()));
            EXPECT_TRUE(prompts.messages.empty());
            continue;
        }
        EXPECT_EQ(prompts.messages, std::vector<std::string>{kDone});
        // The file starts with three heading lines: an empty line, the label encoded as
        // Windows-1252, and another empty line. Every line ends in CRLF.
        std::string expected = "\r\nN\xE4rings\xE4mne C-vit mg\r\n\r\n";
        for (int i = 0; i < c.foods; ++i) expected += FormatLine(50 - i) + "\r\n";
        EXPECT_EQ(ReadFile(File()), expected);
    }
}

// A product database holds far more than 9999 foods: "9999=alla" writes every one of them.
TEST_F(TopListFileTest, NineNineNineNineWritesEveryLineOfALongList)
{
    // 12000 lines is more than 9999, so this shows 9999 means "all" and is not a cap.
    m_list.lines.assign(12000, "     1.00 mg Mat");
    ScriptedPrompts prompts;
    prompts.inputAnswers.push_back(std::string("9999"));
    ASSERT_TRUE(WriteTopListFile(m_list, m_texts, m_desktop.path(), prompts));
    std::vector<std::string> lines;
    ASSERT_TRUE(ReadTextLines(File(), lines));
    EXPECT_EQ(lines.size(), 3u + 12000u);
    // Other counts are counts.
    EXPECT_EQ(ParseTopListLineCount("9998"), 9998);
    EXPECT_EQ(ParseTopListLineCount("10000"), 10000);
}

TEST_F(TopListFileTest, CancelWritesNothing)
{
    ScriptedPrompts prompts;
    // No answer stands for Cancel.
    prompts.inputAnswers.push_back(std::nullopt);
    EXPECT_FALSE(WriteTopListFile(m_list, m_texts, m_desktop.path(), prompts));
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(TopListFileTest, CutsTheHeadingTo24Characters)
{
    m_texts[kVitaminC].label = "Åäöåäöåäöåäöåäö";
    // 1 line asked for gives three heading lines plus one food line.
    const std::vector<std::string> lines = TopListFileLines(m_list, m_texts, 1);
    ASSERT_EQ(lines.size(), 4u);
    // "Näringsämne " is 12 characters, and 12 more characters of the 15-letter label fill the 24.
    // The count is in characters, not UTF-8 bytes.
    EXPECT_EQ(lines[1], "Näringsämne Åäöåäöåäöåäö");
}

// A spreadsheet that splits the file at blanks must not take a food name for a formula.
TEST_F(TopListFileTest, FoodNamesThatSpreadsheetsWouldRunAreGuarded)
{
    m_list.lines = {"     12.00 mg =cmd|'/C calc'!A0", "      9.00 mg @SUM(1) (30 g)", "      5.00  -5",
                    "      2.00 mg Mat"};
    // Each entry in foods matches the line at the same position, with its name, value and portion.
    m_list.foods = {{"=cmd|'/C calc'!A0", 12, 0}, {"@SUM(1)", 9, 30}, {"-5", 5, 0}, {"Mat", 2, 0}};
    const std::vector<std::string> lines = TopListFileLines(m_list, m_texts, 9999);
    // Names starting with = or @ get a leading apostrophe after the unit. The line with -5 is
    // written unchanged.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.end()),
              (std::vector<std::string>{"     12.00 mg '=cmd|'/C calc'!A0", "      9.00 mg '@SUM(1) (30 g)",
                                        "      5.00  -5", "      2.00 mg Mat"}));
}

TEST_F(TopListFileTest, NoNutrientChosenAsksNothing)
{
    // Slot 0 means no nutrient is chosen: the call returns false before any question is asked.
    m_list.slot = 0;
    ScriptedPrompts prompts;
    EXPECT_FALSE(WriteTopListFile(m_list, m_texts, m_desktop.path(), prompts));
    EXPECT_TRUE(prompts.inputs.empty());
}

TEST_F(TopListFileTest, AFailedWriteSaysSoAndKeepsTheOldFile)
{
    testing::WriteFile(File(), "old");
    struct Case {
        const char* name;
        std::filesystem::path folder;
        bool failAfterBytes;
    } cases[] = {{"missing folder", m_desktop.path() / "gone", false}, {"disk full", m_desktop.path(), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPrompts prompts;
        prompts.inputAnswers.push_back("9999");
        // The simulated failure is created only in the disk-full case and ends with its loop
        // iteration.
        std::optional<ScopedSaveFailure> failure;
        if (c.failAfterBytes) failure.emplace(10);
        EXPECT_FALSE(WriteTopListFile(m_list, m_texts, c.folder, prompts));
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_NE(prompts.messages[0], kDone);
        // The single error message names the file that could not be written.
        EXPECT_NE(prompts.messages[0].find(kTopListFileName), std::string::npos) << prompts.messages[0];
        EXPECT_EQ(ReadFile(File()), "old");
    }
}

// ---- The desktop folder -------------------------------------------------------------------------

TEST(DesktopFolder, TakesTheXdgFolderWhenItExistsElseHome)
{
    TempDir desktop;
    TempDir home;
    // Each variable is saved when the test starts and put back, or unset again, when the test
    // ends. This keeps the changes below from reaching other tests.
    struct SavedVariable {
        const char* name;
        std::optional<std::string> value;
        explicit SavedVariable(const char* n) : name(n)
        {
            if (const char* v = std::getenv(n)) value = v;
        }
        ~SavedVariable()
        {
            if (value)
                setenv(name, value->c_str(), 1);
            else
                unsetenv(name);
        }
    } savedDesktop("XDG_DESKTOP_DIR"), savedHome("HOME"), savedConfig("XDG_CONFIG_HOME");
    setenv("HOME", home.path().c_str(), 1);

    setenv("XDG_DESKTOP_DIR", desktop.path().c_str(), 1);
    EXPECT_EQ(DesktopFolder(), desktop.path());
    // A configured folder that does not exist falls back to the home folder (xdg-user-dir, when
    // installed, finds no configuration under this home and names the home itself).
    setenv("XDG_DESKTOP_DIR", (desktop.path() / "gone").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home.path() / "config").c_str(), 1);
    // The fallback ignores XDG_DESKTOP_DIR once that folder is missing, and returns the temporary
    // HOME.
    EXPECT_EQ(DesktopFolder(), home.path());
}

}  // namespace
}  // namespace velmora
