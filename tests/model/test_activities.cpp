/*
 * Exercises the activity-based energy norm: the basal-rate equations by sex and age, the activity
 * table read from aktiv.txt, the editable list of activity rows, and the .akt files saved alone or
 * beside a calculation. ActivityTest builds a fixture with a small norm table and an activity
 * file, starts a ProgramState and loads the table once. Each test then edits state->norm.activity
 * through A() and calls RecomputeActivities or an editing call, which rewrites row texts, totals
 * and the active norm. The worked numbers follow a woman of 15 at 55 kg, whose basal rate is 1417
 * kcal.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "program/calculationfile.h"
#include "base/numbers.h"
#include "program/workspace_ops.h"
#include "fixture.h"
#include "program/activity_ops.h"
#include "program/recovery.h"
#include "platform/textfile.h"
#include "scriptedprompts.h"

namespace velmora {
namespace {

using testing::FixtureData;
using testing::ScriptedPrompts;

// Converts a nutrient slot number to an index into a NutrientVector through SlotIndex, so tests
// can index by slot names.
constexpr std::size_t I(int slot)
{
    return static_cast<std::size_t>(SlotIndex(slot));
}

// Concatenates text the given number of times; zero or a negative count gives an empty string.
// Used to build names longer than the table's field limit.
std::string Repeated(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

TEST(BasalMetabolicRate, AgeBandsBySex)
{
    struct Case {
        bool man;
        float age, weight;
        std::optional<float> kcal;
    };
    // Pairs around each band edge (3 and 3.6, 10 and 10.5, 18.4 and 18.6, 30 and 31, 60 and 61)
    // give different rates for the same weight; 110.4 still gives a rate, while 110.6, -0.6 and
    // 2e9 give none.
    const Case cases[] = {
        {false, 15, 55, 1417.0f},        {false, 0, 5, 254.0f},
        {true, 3, 15, 859.5f},           {true, 3.6f, 15, 835.5f},
        {false, 10, 30, 1174.0f},        {false, 10.5f, 30, 1112.0f},
        {true, 18.4f, 70, 1876.0f},      {true, 18.6f, 70, 1750.0f},
        {false, 30, 60, 1378.0f},        {false, 31, 60, 1351.0f},
        {true, 60, 80, 1807.0f},         {true, 61, 80, 1567.0f},
        {false, 110.4f, 60, 1226.0f},    {false, 110.6f, 60, std::nullopt},
        {true, -0.6f, 60, std::nullopt}, {true, 2e9f, 60, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto kcal = BasalMetabolicRate(c.man, c.age, c.weight);
        // The presence check comes first and stops the case on failure, so an empty result is
        // never dereferenced below.
        ASSERT_EQ(kcal.has_value(), c.kcal.has_value()) << c.age;
        if (kcal) {
            EXPECT_NEAR(*kcal, *c.kcal, 0.01f) << c.man << " " << c.age;
        }
    }
}

class ActivityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Rows 3 (men 18-30), 12 (women 14-17) and 18 (start norm) are all the norm rows
        // RecomputeActivities can pick from here; the ILE_mg column supplies the amino-acid value
        // checked in the worked example.
        data.Table("normer",
                   "Nr\tNorm\tEnergi _kJ_ _kJ_\tEnergi _kcal_ _kcal_\tProtein _g_\tJärn _mg_\tILE_mg\n"
                   "3\tMän 18-30\t11700\t2800\t100\t9\t3\n"
                   "12\tKvinnor 14-17\t9200\t2200\t80\t15\t3\n"
                   "18\tStartnorm\t8400\t2000\t75\t12\t3\n");
        // Written as Windows-1252 bytes with CR LF line ends; the comma in 3,3 and the line
        // without semicolons test how leniently the reader parses.
        data.File("aktiv.txt",
                  EncodeWindows1252("0;Sport;Löpning;3.5;\r\n"
                                    "0;Hushåll;Dammsuga;3,3;\r\n"
                                    "0;sport;Ag;9;\r\n"           // too short a name to offer
                                    "0;sport;Bordtennis;4.0;\r\n" // the group differs in case only
                                    "0;Vila;Sitta stilla;0.9;\r\n"
                                    "utan semikolon\r\n"));
        // LoadActivityTable needs the started state and reports failures through prompts, so it
        // runs after Start.
        state = data.Start();
        LoadActivityTable(*state, prompts);
    }
    // Shortcut to the activity state that every test edits and inspects.
    ActivityState& A() { return state->norm.activity; }
    // Linear search by exact name; returns null when nothing matches, which AddActivity must then
    // refuse.
    const ActivityTableEntry* Entry(const std::string& name)
    {
        for (const ActivityTableEntry& entry : A().table) {
            if (entry.name == name) return &entry;
        }
        return nullptr;
    }
    // Used after absurd inputs to show that no NaN or infinity reaches the active norm.
    bool AllFinite() const
    {
        return std::all_of(state->norm.activeNorm.begin(), state->norm.activeNorm.end(),
                           [](float v) { return std::isfinite(v); });
    }
    FixtureData data;
    std::unique_ptr<ProgramState> state;
    ScriptedPrompts prompts;
};

TEST_F(ActivityTest, WorkedExampleOfTheWomanOfFifteen)
{
    EXPECT_EQ(A().basalText, "1356"); // nothing is computed before the window is used
    // With no activity rows the total need equals the basal rate and all 1440 minutes of the day
    // are left.
    RecomputeActivities(*state);
    EXPECT_FLOAT_EQ(A().basalRate, 1417.0f);
    EXPECT_FLOAT_EQ(A().totalNeed, 1417.0f);
    EXPECT_EQ(A().minutesLeftText, "1440");
    EXPECT_EQ(A().basalText, "1417");
    EXPECT_EQ(A().basalLabel, "Grundförbrukn. kcal");
    EXPECT_EQ(A().activityLabel, "Aktivitet kcal");
    EXPECT_EQ(state->norm.kind, "aktivnorm");
    EXPECT_EQ(state->norm.text, "Kvinna 15 år, 55 kg.  1417 kcal/dag");

    // The row gets 30 minutes. The figures fit (3.5 − 1) × 1417 / 1440 ≈ 2.46 kcal per minute, so
    // the row gives 2.46 × 30 ≈ 73.8 kcal, shown as 74. The need becomes 1417 + 73.8 = 1490.8 and
    // 1440 − 30 = 1410 minutes remain.
    ASSERT_TRUE(AddActivity(*state, prompts, Entry("Löpning")));
    const ActivityRow& row = A().rows[0];
    EXPECT_EQ(row.label, "Löpning (3.5)");
    EXPECT_EQ(row.energyPerMinute, "2.46");
    EXPECT_EQ(row.minutes, "30");
    EXPECT_EQ(row.energy, "74");
    // selectedRow is one-based: the first row added is selected as 1.
    EXPECT_EQ(A().selectedRow, 1);
    EXPECT_NEAR(A().totalNeed, 1490.8f, 0.01f);
    EXPECT_EQ(A().activityText, "74");
    EXPECT_EQ(A().minutesLeftText, "1410");
    EXPECT_EQ(state->norm.text, "Kvinna 15 år, 55 kg.  1491 kcal/dag");

    // Reference kept across the unit change below, so the later check reads the norm that
    // RecomputeActivities rewrote in place.
    const NutrientVector& n = state->norm.activeNorm;
    EXPECT_NEAR(n[I(slot::kcal)], 1490.8f, 0.01f);
    // kJ follows kcal at 4.184 per kcal, and the saturated-fat slot follows the kJ figure scaled
    // by 10/3700.
    EXPECT_NEAR(n[I(slot::kJ)], 1490.8f * 4.184f, 0.05f);
    EXPECT_NEAR(n[I(slot::saturated)], 1490.8f * 4.184f * 10 / 3700, 0.01f);
    EXPECT_FLOAT_EQ(n[I(slot::iron)], 15.0f);          // group 12
    EXPECT_FLOAT_EQ(n[I(slot::firstAminoAcid)], 3.0f); // from the start norm: only slots to 65 are taken
    EXPECT_EQ(state->norm.currentRow.nr, 12);

    // ActivityRowKj converts the shown row: 2.46 × 4.184 ≈ 10 per minute and the rounded 74 ×
    // 4.184 ≈ 310. The kJ activity total below, 309, comes instead from the unrounded 73.8.
    EXPECT_EQ(ActivityRowKj(row).energyPerMinute, "10");
    EXPECT_EQ(ActivityRowKj(row).energy, "310");

    // Changing only the unit rewrites the same norm.
    state->norm.kind = "standardnorm";
    // Unit 1 switches texts and labels to kJ; the norm itself stays in kcal.
    A().unit = 1;
    RecomputeActivities(*state);
    // 1417 × 4.184 ≈ 5929, and the norm kind set to standardnorm above is claimed back as
    // aktivnorm.
    EXPECT_EQ(A().basalText, "5929");
    EXPECT_EQ(A().activityText, "309");
    EXPECT_EQ(A().basalLabel, "Grundförbrukn. kJ");
    EXPECT_EQ(state->norm.kind, "aktivnorm");
    EXPECT_NEAR(n[I(slot::kcal)], 1490.8f, 0.01f);
}

TEST_F(ActivityTest, AgeWeightAndFactorEdges)
{
    struct Case {
        const char* age;
        const char* weight;
        Sex sex;
        float basal;
        long long normRow; // CurrentNormRow afterwards (18: left as the start norm's)
    };
    // A man of 18.6 finds the men's 18-30 row 3. A woman of 18.6 or 9 finds no row for her age in
    // this fixture and keeps the start norm's 18. An age text that does not parse and an empty
    // weight still yield a rate.
    const Case cases[] = {
        {"18.6", "70", Sex::Man, 1750.0f, 3},       {"18.6", "55", Sex::Woman, 1304.5f, 18},
        {"9", "30", Sex::Woman, 1174.0f, 18},       {"fjorton", "55", Sex::Woman, 3304.0f, 18},
        {"15", "", Sex::Woman, 746.0f, 12},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh state, so no basal rate or norm row carries over from the
        // previous one.
        auto fresh = data.Start();
        fresh->norm.activity.age = c.age;
        fresh->norm.activity.weight = c.weight;
        fresh->norm.activity.sex = c.sex;
        RecomputeActivities(*fresh);
        EXPECT_NEAR(fresh->norm.activity.basalRate, c.basal, 0.01f) << c.age;
        EXPECT_EQ(fresh->norm.currentRow.nr, c.normRow) << c.age;
        EXPECT_NEAR(fresh->norm.activeNorm[I(slot::kcal)], c.basal, 0.01f) << c.age;
    }

    // An age outside the equations keeps the last basal rate; an absurd weight gives no need at all.
    RecomputeActivities(*state);
    // Recomputed first at age 15, so 1417 is the last basal rate, which age 300 leaves in place.
    A().age = "300";
    RecomputeActivities(*state);
    EXPECT_FLOAT_EQ(A().basalRate, 1417.0f);
    A().age = "15";
    // A weight too large for the equations yields a rate of 0 and leaves every norm value finite.
    A().weight = "3e38";
    RecomputeActivities(*state);
    EXPECT_FLOAT_EQ(A().basalRate, 0.0f);
    EXPECT_TRUE(AllFinite());

    // A factor below 1 lowers the need; minutes beyond the day only make the rest negative.
    A().weight = "55";
    // Factor 0.9 gives (0.9 − 1) × 1417 / 1440 ≈ −0.098, shown as −0.10. Over 1500 minutes the
    // expected need uses the rounded figure, −0.10 × 1500 = −150, and 1440 − 1500 leaves −60
    // minutes.
    AddActivity(*state, prompts, Entry("Sitta stilla"));
    A().rows[0].minutes = "1500";
    RecomputeActivities(*state);
    EXPECT_EQ(A().rows[0].energyPerMinute, "-0.10");
    EXPECT_NEAR(A().totalNeed, 1417.0f - 150.0f, 0.01f);
    EXPECT_EQ(A().minutesLeftText, "-60");
    // Minutes large enough to overflow any product must still leave every norm value finite and
    // raise no message.
    A().rows[0].minutes = "1e38";
    RecomputeActivities(*state);
    EXPECT_TRUE(AllFinite());
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(ActivityTest, EditingTheList)
{
    RecomputeActivities(*state);
    // Three rows added in order; the selection follows the last one, row 3.
    for (const char* name : {"Löpning", "Dammsuga", "Bordtennis"})
        AddActivity(*state, prompts, Entry(name));
    EXPECT_EQ(A().selectedRow, 3);
    // A null entry, as Entry returns for an unknown name, is refused.
    EXPECT_FALSE(AddActivity(*state, prompts, nullptr));

    struct Case {
        const char* minutes;
        int change;
        const char* result;
    };
    // Minutes never drop below 0 (5 − 15 and 0 − 5 both give 0), and a text that does not parse
    // counts as 0, so abc + 15 gives 15.
    const Case cases[] = {{"5", -15, "0"}, {"30", -30, "0"}, {"30", 30, "60"},
                          {"0", 5, "5"},   {"0", -5, "0"},   {"abc", 15, "15"}};
    for (const Case& c : cases) {
        A().rows[1].minutes = c.minutes;
        // AdjustMinutes takes a one-based row number: row 2 is rows[1].
        AdjustMinutes(*state, 2, c.change);
        EXPECT_EQ(A().rows[1].minutes, c.result) << c.minutes << " " << c.change;
    }
    A().rows[1].minutes = "5";
    // Energy follows the clamped minutes, so 0 minutes give 0 kcal.
    AdjustMinutes(*state, 2, -15);
    EXPECT_EQ(A().rows[1].energy, "0");
    AdjustMinutes(*state, 4, 30); // an empty row has no energy per minute
    // Row 40 lies past the list, and neither call fills row 4.
    AdjustMinutes(*state, 40, 30);
    EXPECT_TRUE(A().rows[3].IsEmpty());

    // Column 1 is the energy per minute, which cannot be typed into: the commit returns false,
    // shows a message and keeps 2.46.
    EXPECT_FALSE(CommitActivityCell(*state, prompts, 1, 1, "99"));
    EXPECT_EQ(prompts.messages, std::vector<std::string>{"Du kan inte ändra i denna kolumn"});
    EXPECT_EQ(A().rows[0].energyPerMinute, "2.46");
    // Column 2 takes minutes: 60 × 2.46 = 147.6, shown as 148.
    EXPECT_TRUE(CommitActivityCell(*state, prompts, 1, 2, "60"));
    EXPECT_EQ(A().rows[0].energy, "148");

    RemoveActivity(*state, 0); // the heading row
    // Removing row 2 (Dammsuga) moves Bordtennis up and empties the third row; 1440 − 60 − 30 =
    // 1350 minutes remain.
    RemoveActivity(*state, 2);
    EXPECT_EQ(A().rows[0].label, "Löpning (3.5)");
    EXPECT_EQ(A().rows[1].label, "Bordtennis (4.0)");
    EXPECT_TRUE(A().rows[2].IsEmpty());
    EXPECT_EQ(A().minutesLeftText, "1350");

    // A full list is reported and stays as it was.
    while (A().rows.back().IsEmpty())
        AddActivity(*state, prompts, Entry("Dammsuga"));
    // After Dammsuga fills every row, the list is copied so the check below can show that the
    // refused add changed nothing.
    const auto full = A().rows;
    prompts.messages.clear();
    EXPECT_FALSE(AddActivity(*state, prompts, Entry("Löpning")));
    EXPECT_EQ(prompts.messages,
              std::vector<std::string>{
                  "Aktivitetslistan är full (39 rader). Ta bort en aktivitet innan du lägger till en ny."});
    for (std::size_t r = 0; r < full.size(); ++r)
        EXPECT_EQ(A().rows[r].label, full[r].label);
}

TEST_F(ActivityTest, TableGroupsAndOfferedList)
{
    // The factor is kept as text, with a comma or a point as written. table[5] is the line without
    // semicolons, read as an entry with empty group and name.
    EXPECT_EQ(A().table[0].factor, "3.5");
    EXPECT_EQ(A().table[1].group, "Hushåll");
    EXPECT_EQ(A().table[5].group, "");
    EXPECT_EQ(A().table[5].name, "");
    // Groups come sorted after the leading-space all-groups entry, and sport is folded into Sport
    // because the two differ only in case.
    EXPECT_EQ(ActivityGroups(A()), (std::vector<std::string>{" Alla grupper", "Hushåll", "Sport", "Vila"}));

    // Maps the table indexes offered for a group to their labels: the name followed by the factor
    // text in parentheses.
    auto labels = [&](const std::string& group) {
        std::vector<std::string> shown;
        for (int i : OfferedActivities(A(), group))
            shown.push_back(ActivityLabel(A().table[static_cast<std::size_t>(i)]));
        return shown;
    };
    // Each group offers its entries sorted by name; Ag is left out for its short name and the
    // empty entry for having none.
    EXPECT_EQ(labels(" Alla grupper"), (std::vector<std::string>{"Bordtennis (4.0)", "Dammsuga (3,3)",
                                                                 "Löpning (3.5)", "Sitta stilla (0.9)"}));
    EXPECT_EQ(labels("sport"), std::vector<std::string>{"Bordtennis (4.0)"}); // the group must match exactly
    EXPECT_EQ(labels("Sport"), std::vector<std::string>{"Löpning (3.5)"});

    // "Spara" writes the offered rows back in table order, a ";" typed into a field made harmless.
    A().table[1].name = "Dammsuga; golv";
    // Entry 700 shows the table has room beyond the lines read. When saved it follows the others
    // in table order, the ';' becomes ',', and only offered entries are written, so neither Ag nor
    // the empty entry comes back.
    A().table[700] = {"Ny aktivitet", "2.5", "Hushåll"};
    ASSERT_TRUE(SaveActivityTable(*state, prompts));
    EXPECT_EQ(prompts.messages.back(), "Aktivitetslistan sparad");
    EXPECT_EQ(testing::ReadFile(state->dataFolder / "aktiv.txt"),
              EncodeWindows1252(
                  "0;Sport;Löpning;3.5;\r\n0;Hushåll;Dammsuga, golv;3,3;\r\n0;sport;Bordtennis;4.0;\r\n"
                  "0;Vila;Sitta stilla;0.9;\r\n0;Hushåll;Ny aktivitet;2.5;\r\n"));

    // Each field is looked for within 255 characters.
    testing::WriteFile(data.Work() / "long.txt", "0;G;" + std::string(300, 'a') + ";2;\r\n1;2\r\n");
    // The 300-character name is cut at 255, and the factor field, searched for within that limit,
    // comes back empty; on the next line the second field becomes the group.
    ASSERT_TRUE(ReadActivityTable(*state, data.Work() / "long.txt"));
    EXPECT_EQ(A().table[0].name, std::string(255, 'a'));
    EXPECT_EQ(A().table[0].factor, "");
    EXPECT_EQ(A().table[1].group, "2");
    // Characters, not the bytes of their UTF-8: national letters are neither cut short nor cut in two,
    // and the table saved reads back the same.
    testing::WriteFile(data.Work() / "long.txt",
                       EncodeWindows1252("0;Å;" + Repeated("å", 200) + ";2;\r\n0;G;" + Repeated("ä", 300) + ";3;\r\n"));
    // 200 å fit within the limit and keep their factor; 300 ä are cut to 255 characters and lose
    // theirs, just as the ASCII name did.
    ASSERT_TRUE(ReadActivityTable(*state, data.Work() / "long.txt"));
    EXPECT_EQ(A().table[0].name, Repeated("å", 200));
    EXPECT_EQ(A().table[0].factor, "2");
    EXPECT_EQ(A().table[1].name, Repeated("ä", 255));
    EXPECT_EQ(A().table[1].factor, "");
    // A copy rather than a reference, because ReadActivityTable below replaces the table a
    // reference would point into.
    const ActivityTableEntry read = A().table[0];
    ASSERT_TRUE(SaveActivityTable(*state, prompts));
    ASSERT_TRUE(ReadActivityTable(*state, state->dataFolder / "aktiv.txt"));
    EXPECT_EQ(A().table[0].name, read.name);
    EXPECT_EQ(A().table[1].name, Repeated("ä", 255));

    // With the file gone, loading shows one message with the error appended, keeps only the
    // all-groups entry and offers nothing.
    std::filesystem::remove(state->dataFolder / "aktiv.txt");
    prompts.messages.clear();
    LoadActivityTable(*state, prompts);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].rfind("Aktivitetstabellen kunde inte läsas: ", 0), 0u);
    EXPECT_EQ(ActivityGroups(A()), std::vector<std::string>{" Alla grupper"});
    EXPECT_TRUE(OfferedActivities(A(), " Alla grupper").empty());

    // The scripted answers feed two unlock attempts in turn: the first is accepted, the second
    // refused with a message, and each prompt text is joined to its title by a bar.
    prompts.inputAnswers = {"plogbar", "druv"};
    EXPECT_TRUE(UnlockActivityTable(prompts));
    EXPECT_FALSE(UnlockActivityTable(prompts));
    EXPECT_EQ(prompts.passwords.front(), "Ange lösenord|LÖSENORD");
    EXPECT_EQ(prompts.messages.back(), "Fel lösenord!");
}

TEST(ShippedActivityTable, EveryEntryIsOfferedWithAFactor)
{
    // Reads the table shipped in the source tree in place of the fixture's, to check its contents.
    FixtureData data;
    data.File("aktiv.txt", testing::ReadFile(testing::SourceDir() / "data" / "aktiv.txt"));
    auto state = data.Start();
    ScriptedPrompts prompts;
    LoadActivityTable(*state, prompts);
    EXPECT_TRUE(prompts.messages.empty());
    const std::vector<int> offered = OfferedActivities(state->norm.activity, kAllActivityGroups);
    // Lower bounds only, so entries can be added to the shipped file without breaking the test.
    EXPECT_GE(offered.size(), 150u);
    EXPECT_GE(ActivityGroups(state->norm.activity).size(), 6u);
    for (int i : offered) {
        const ActivityTableEntry& entry = state->norm.activity.table[static_cast<std::size_t>(i)];
        float factor = 0;
        // Each offered entry's factor must parse as a decimal from 1 to 20, and its group must not
        // be empty.
        EXPECT_TRUE(TryParseDecimal(entry.factor, factor) && factor >= 1.0f && factor <= 20.0f) << entry.name;
        EXPECT_FALSE(entry.group.empty()) << entry.name;
    }
    const std::string bytes = testing::ReadFile(testing::SourceDir() / "data" / "aktiv.txt");
    // Checks only the first line end: the first LF must directly follow the first CR.
    EXPECT_EQ(bytes.find('\n'), bytes.find("\r\n") + 1); // CR LF lines
}

TEST_F(ActivityTest, ActivityFiles)
{
    testing::TempDir dir;
    A().age = "40";
    // A weight with a decimal comma, which is written to the file exactly as typed.
    A().weight = "72,5";
    A().sex = Sex::Man;
    AddActivity(*state, prompts, Entry("Löpning"));
    AddActivity(*state, prompts, Entry("Dammsuga"));
    A().rows[1].minutes = "45";
    RecomputeActivities(*state);
    ASSERT_TRUE(SaveActivityFile(*state, dir / "a.akt"));
    std::vector<std::string> lines;
    ASSERT_TRUE(ReadTextLines(dir / "a.akt", lines));
    // Three header lines (age, weight, and sex as 1 for a man) plus a label, minutes and factor
    // line for each of 39 rows make 120 lines; an unused row writes empty lines, as lines[9]
    // shows.
    ASSERT_EQ(lines.size(), 120u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 9),
              (std::vector<std::string>{"40", "72,5", "1", "Löpning (3.5)", "30", "3.5", "Dammsuga (3,3)",
                                        "45", "3,3"}));
    EXPECT_EQ(lines[9], "");

    // The menu's dialogs: the extension is always ".akt", loading empties the list first.
    auto fresh = data.Start();
    // A stale row in the fresh state must be gone after loading, because the list is emptied
    // first.
    fresh->norm.activity.rows[5].label = "gammal rad";
    // The chosen a.txt is opened as a.akt, since the command forces the extension.
    prompts.files = {dir / "a.txt"};
    LoadActivityListCommand(*fresh, prompts);
    EXPECT_EQ(prompts.dialogTitles.back(), "Hämta aktivitetslista");
    const ActivityState& loaded = fresh->norm.activity;
    // Row energy is recomputed on loading and matches the saved state's, as do the norm kind and
    // text.
    EXPECT_EQ(loaded.rows[1].energy, state->norm.activity.rows[1].energy);
    EXPECT_TRUE(loaded.rows[5].IsEmpty());
    EXPECT_EQ(fresh->norm.kind, "aktivnorm");
    EXPECT_EQ(fresh->norm.text, state->norm.text);

    // A name without an extension, b, is saved as b.akt.
    prompts.files = {dir / "b"};
    SaveActivityListCommand(*state, prompts);
    EXPECT_TRUE(std::filesystem::exists(dir / "b.akt"));

    // Garbled files: a missing one is reported by the menu, a short one keeps what it has, a
    // triple without a label leaves no gap.
    prompts.files = {dir / "missing.akt"};
    LoadActivityListCommand(*fresh, prompts);
    EXPECT_EQ(prompts.messages.back(), "Kan ej öppna aktivitetslistan");
    // Age 30, weight 80 and sex x, which is read as a woman. The empty triple is skipped, so
    // Löpning lands in row 0, and Lång (2) ends the file with no minutes or factor.
    testing::WriteFile(
        dir / "g.akt",
        EncodeWindows1252("30\r\n80\r\nx\r\n\r\n\r\n\r\nLöpning (3.5)\r\n20\r\n3.5\r\nLång (2)\r\n"));
    EXPECT_TRUE(LoadActivityFile(*fresh, dir / "g.akt"));
    EXPECT_EQ(loaded.sex, Sex::Woman);
    EXPECT_EQ(loaded.rows[0].minutes, "20");
    EXPECT_EQ(loaded.rows[1].label, "Lång (2)");
    EXPECT_EQ(loaded.rows[1].energyPerMinute, "-1.16"); // no factor counts as 0
    EXPECT_TRUE(loaded.rows[2].IsEmpty());

    // A folder named c.akt cannot be written as a file, so the save command reports a failure.
    std::filesystem::create_directories(dir / "c.akt");
    prompts.files = {dir / "c.akt"};
    prompts.messages.clear();
    SaveActivityListCommand(*state, prompts);
    EXPECT_EQ(prompts.messages, std::vector<std::string>{"Kan ej spara aktiviteterna."});
}

TEST_F(ActivityTest, ActivityListThroughASavedCalculation)
{
    testing::TempDir dir;
    A().age = "33";
    // Adding one row is enough for the list to give the calculation's norm.
    AddActivity(*state, prompts, Entry("Bordtennis"));
    state->presetFileName = dir / "k.diet";
    // Saving k.diet also writes the list beside it as k.akt.
    ASSERT_TRUE(SaveCalculation(*state, prompts));
    EXPECT_TRUE(std::filesystem::exists(dir / "k.akt"));

    auto loaded = data.Start();
    loaded->presetFileName = dir / "k.diet";
    // Loading reads k.akt back: age, rows, norm text and energy match the saved state, and no
    // message is shown.
    LoadCalculation(*loaded, prompts);
    EXPECT_EQ(loaded->norm.kind, "aktivnorm");
    EXPECT_EQ(loaded->norm.activity.age, "33");
    EXPECT_EQ(loaded->norm.activity.rows[0].label, "Bordtennis (4.0)");
    EXPECT_EQ(loaded->norm.text, state->norm.text);
    EXPECT_NEAR(loaded->norm.activeNorm[I(slot::kcal)], state->norm.activeNorm[I(slot::kcal)], 0.01f);
    EXPECT_TRUE(prompts.messages.empty());

    // Loaded where other energy shares are in force, it still has the norm it was saved with.
    auto fatty = data.Start();
    // Energy shares far from the saved ones must not reshape the loaded norm.
    fatty->idealShares.protein = 10;
    fatty->idealShares.fat = 80;
    fatty->idealShares.carbohydrate = 10;
    fatty->presetFileName = dir / "k.diet";
    LoadCalculation(*fatty, prompts);
    for (int nutrient : {slot::kcal, slot::protein, slot::fat, slot::carbohydrate, slot::saturated})
        EXPECT_NEAR(fatty->norm.activeNorm[I(nutrient)], state->norm.activeNorm[I(nutrient)], 0.01f) << nutrient;
    EXPECT_EQ(fatty->norm.activity.rows[0].label, "Bordtennis (4.0)");

    // Without its ".akt" the calculation still loads, with the norm of its ".norm" file.
    std::filesystem::remove(dir / "k.akt");
    // With k.akt removed the norm comes from the calculation's own norm file, so kind and kcal
    // hold while the list stays empty.
    auto again = data.Start();
    again->presetFileName = dir / "k.diet";
    LoadCalculation(*again, prompts);
    EXPECT_EQ(again->norm.kind, "aktivnorm");
    EXPECT_TRUE(again->norm.activity.rows[0].IsEmpty());
    EXPECT_NEAR(again->norm.activeNorm[I(slot::kcal)], state->norm.activeNorm[I(slot::kcal)], 0.01f);

    // Saved again, and as a recovery copy, it keeps that norm: the list in the window did not give
    // it and is not saved as its list (nor is a list left beside it).
    const float kcal = state->norm.activeNorm[I(slot::kcal)];
    // A list already sits at k2.akt; the scripted Yes lets the save remove it, since this
    // calculation's norm is not given by its list.
    WriteTextLines(dir / "k2.akt", {"70", "90", "1"});
    again->presetFileName = dir / "k2.diet";
    prompts.answers.push_back(Answer::Yes);  // the list found there is removed
    ASSERT_TRUE(SaveCalculation(*again, prompts));
    EXPECT_FALSE(std::filesystem::exists(dir / "k2.akt"));
    // The recovery copy must carry the same norm, with no list.
    ASSERT_TRUE(WriteRecoveryCopy(*again));
    for (const std::filesystem::path& file : {dir / "k2.diet", RecoveryFile(*again)}) {
        auto reloaded = data.Start();
        reloaded->presetFileName = file;
        LoadCalculation(*reloaded, prompts);
        EXPECT_EQ(reloaded->norm.kind, "aktivnorm") << file;
        EXPECT_NEAR(reloaded->norm.activeNorm[I(slot::kcal)], kcal, 0.01f) << file;
    }

    // Once the list gives the norm again, it is the calculation's and is saved with it.
    RecomputeActivities(*again);
    again->presetFileName = dir / "k2.diet";
    ASSERT_TRUE(SaveCalculation(*again, prompts));
    EXPECT_TRUE(std::filesystem::exists(dir / "k2.akt"));
}

} // namespace
} // namespace velmora
