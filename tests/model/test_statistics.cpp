// The statistics over a folder of calculations: the file list, the four kinds, the ";" file, and a
// run that never touches the calculation the user has open.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>

#include "base/numbers.h"
#include "fixture.h"
#include "platform/clock.h"
#include "platform/textfile.h"
#include "program/calculationfile.h"
#include "program/recalculate.h"
#include "program/statistics_ops.h"
#include "program/workspace_ops.h"
#include "scriptedprompts.h"
#include "selection/nutrientselection.h"
#include "statistics/statistics.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using testing::FixtureData;
using testing::ReadFile;
using testing::ScriptedPrompts;
using testing::TempDir;
using testing::WriteFile;

using Rows = std::vector<std::pair<std::string, std::string>>;  // code, amount line
using Meals = std::map<std::pair<int, int>, Rows>;             // (day, meal) from 0

// A ".diet" file with these rows, written up to the last meal named.
std::string DietText(const Meals& meals)
{
    // The header lines are a fixed first line, a date, the mode line "flera maltider" (which a
    // whole-day file replaces), then nine filler lines.
    std::string text = "199\r\n2026-11-30\r\nflera maltider\r\n";
    for (int i = 0; i < 9; ++i) text += "reserv\r\n";
    // Every day before the last named one gets all kMeals meal markers, and the last day stops at
    // its last named meal. An empty map still writes day 0, meal 0. Each meal's rows come as a
    // code line and an amount line "grams/portion weight@unit", followed by a "*day/meal" marker.
    const auto last = meals.empty() ? std::pair{0, 0} : meals.rbegin()->first;
    for (int d = 0; d <= last.first; ++d) {
        for (int m = 0; m < kMeals && std::pair{d, m} <= last; ++m) {
            if (auto found = meals.find({d, m}); found != meals.end()) {
                for (const auto& [code, amount] : found->second) text += code + "\r\n" + amount + "\r\n";
            }
            text += "*" + std::to_string(d) + "/" + std::to_string(m) + "\r\n";
        }
    }
    return text;
}

std::string Header()
{
    // The column names for seven nutrient slots come from NutrientFieldName. So the fixture rows
    // list kJ, kcal, protein, fat, carbohydrate, vitamin C and fibre, in that order, after code,
    // name and portion size.
    std::string header = "Kod\tLivsmedel\tPortionsstorlek";
    for (int s : {slot::kJ, slot::kcal, slot::protein, slot::fat, slot::carbohydrate, slot::vitaminC, slot::fibre})
        header += "\t" + std::string(NutrientFieldName(s));
    return header + "\n";
}

class Statistics : public ::testing::Test {
protected:
    Statistics()
    {
        // Per 100 g: bread gives 239 kcal and 10 g protein; orange gives 48 kcal, 1 g protein and
        // 50 mg vitamin C; water gives nothing; the tablet gives 50000 mg vitamin C and has no
        // fibre value. The tablet's name holds a ";" to test quoting.
        m_data.Table("nalvex100", Header() +
                                      "1\tBröd\t40\t1000\t239\t10\t5\t40\t0\t6\n"
                                      "2\tApelsin\t150\t200\t48\t1\t0\t9\t50\t2\n"
                                      "3\tVatten\t250\t0\t0\t0\t0\t0\t0\t0\n"
                                      "4\tC-vitamin; tablett\t1\t0\t0\t0\t0\t0\t50000\t\n");
        m_state = m_data.Start();
        m_study = m_data.Work() / "study";
        fs::create_directories(m_study);
    }
    fs::path Put(const std::string& name, const Meals& meals)
    {
        WriteFile(m_study / name, DietText(meals));
        return m_study / name;
    }
    StatisticsOptions Options(StatisticsKind kind)
    {
        StatisticsRequest request;
        request.folder = m_study;
        request.kind = kind;
        StatisticsOptions options = StatisticsOptionsFor(*m_state, request);
        // Only kcal and protein are selected, which keeps the expected lines short; tests add
        // slots where they need them.
        options.selection = NoNutrientSelection();
        for (int s : {slot::kcal, slot::protein}) options.selection.Set(s, true);
        return options;
    }
    std::vector<std::string> Lines(const StatisticsOptions& options)
    {
        MemoryFoodLookup foods(m_state->foodTables);
        // Collects over the registrations in the study folder using the fixture's tables, and
        // returns the lines as the ";" file would hold them.
        StatisticsResult result = CollectStatistics(ListRegistrations(m_study), foods, options);
        EXPECT_EQ(result.outcome, StatisticsOutcome::Done);
        return StatisticsFileLines(result.table);
    }

    FixtureData m_data;
    std::unique_ptr<ProgramState> m_state;
    fs::path m_study;
};

TEST(StatisticsFiles, RegistrationsInNaturalNameOrderWhateverTheCase)
{
    TempDir folder;
    for (const char* name : {"subject10.diet", "subject2.diet", "Subject1.DIET", "subject02b.Diet", "a.diet.bak",
                             "notes.txt", "b.dietx"}) {
        WriteFile(folder / name, "199\r\n");
    }
    fs::create_directories(folder / "folder.diet");
    std::vector<std::string> names;
    for (const fs::path& path : ListRegistrations(folder.path())) names.push_back(path.filename().string());
    // Only regular files whose extension is .diet, in any letter case, are listed; the .bak,
    // .dietx and .txt files and the folder named folder.diet are not. Digit runs compare by value,
    // so 2 comes before 10.
    EXPECT_EQ(names, (std::vector<std::string>{"Subject1.DIET", "subject2.diet", "subject02b.Diet", "subject10.diet"}));

    struct Case {
        const char* a;
        const char* b;
        int expected;
    } cases[] = {
        {"subject2", "subject10", -1}, {"s9x", "s10", -1},  {"s007", "s7", -1},    {"s7", "s7", 0}, {"Subject10", "subject2", 1},
        {"Anna", "bertil", -1},        {"Åsa", "Örjan", -1}, {"zeta", "Ärla", -1}, {"a", "a1", -1},
    };
    // CompareNatural returns -1, 0 or 1. Letter case is ignored, more leading zeros sort first
    // when the values tie, Å sorts before Ö and both sort after z, and a prefix sorts before a
    // longer name.
    for (const Case& c : cases) EXPECT_EQ(CompareNatural(c.a, c.b), c.expected) << c.a << " " << c.b;
}

TEST(StatisticsFiles, FieldsThatWouldShiftTheColumnsAreQuoted)
{
    struct Case {
        const char* field;
        const char* written;
    } cases[] = {
        {"Apelsin", "Apelsin"},
        {"Mjölk; standard", "\"Mjölk; standard\""},
        {"Saft \"röd\"", "\"Saft \"\"röd\"\"\""},
        {"två\nrader", "\"två\nrader\""},
        {"", ""},
    };
    // A field holding ";", a quote or a line break is wrapped in quotes, with each inner quote
    // doubled. Other fields, including the empty one, are left as they are.
    for (const Case& c : cases) EXPECT_EQ(StatisticsFieldText(c.field), c.written);
}

// Text from files (file names, day names, food names and codes, text rows) that a spreadsheet would
// run as a formula is written with a leading "'"; figures stay figures, negative ones too.
TEST(StatisticsFiles, TextsThatSpreadsheetsWouldRunAreGuarded)
{
    struct Case {
        const char* field;
        const char* written;
    } cases[] = {
        {"=1+2", "'=1+2"},
        {"@SUM(1)", "'@SUM(1)"},
        {"+46 70 123", "'+46 70 123"},
        {"-2+3 Müsli", "'-2+3 Müsli"},
        {"=cmd|'/C calc'!A0", "'=cmd|'/C calc'!A0"},
        {"=HYPERLINK(\"http://x\";\"y\")", "\"'=HYPERLINK(\"\"http://x\"\";\"\"y\"\")\""},
        {"\tflik", "'\tflik"},
        {"\rrad", "\"'\rrad\""},
        {"-5", "-5"},
        {"-1,5", "-1,5"},
        {"+2.25", "+2.25"},
        {"Ost 2-3 %", "Ost 2-3 %"},
        {"-", "'-"},
    };
    // A leading =, @, +, -, tab or carriage return gets a "'" unless the whole field reads as a
    // number, with either point or comma. The guard is added first and the quoting after it, so
    // the HYPERLINK case and the carriage return come out quoted with the "'" inside.
    for (const Case& c : cases)
        EXPECT_EQ(StatisticsFieldText(c.field), c.written) << c.field;

    StatisticsTable table;
    table.trailingSeparator = false;
    // Cells carry display text and an optional number. A text that reads as a number stays
    // unguarded whether or not the number is set, while the file-name text is guarded. Setting
    // trailingSeparator to false drops the ";" at the end of the line.
    table.lines.push_back({{"=1+2.diet", std::nullopt}, {"-12,5", -12.5}, {"-12,5", std::nullopt}});
    EXPECT_EQ(StatisticsFileLines(table), (std::vector<std::string>{"'=1+2.diet;-12,5;-12,5"}));
}

TEST(StatisticsFiles, NumbersAsTheFileWritesThem)
{
    EXPECT_EQ(StatisticsValueText(12.34f, 1), "12,3");
    EXPECT_EQ(StatisticsValueText(2154.4f, 0), "2154");
    // StatisticsValueText writes a decimal comma and prints -1 as zero. SourceAmountText keeps the
    // point and pads to eight characters.
    EXPECT_EQ(StatisticsValueText(-1.0f, 1), "0,0");  // a missing value
    EXPECT_EQ(SourceAmountText(12.34, 1), "    12.3");
    EXPECT_EQ(SourceAmountText(250, 0), "     250");
    EXPECT_EQ(EnergyShareText(15.25f), "15,3");
    // Energy shares get one decimal, so 15.25 rounds to 15,3.
    EXPECT_EQ(EnergyShareText(0.00005f), "0,0");
    // The file's own number writer rounds as every other figure of the program is rounded.
    for (float value : {0.0f, 0.05f, 0.5f, 0.95f, 1.005f, 12.345f, 99.95f, 2154.5f, 1234567.5f, 3e9f}) {
        for (int decimals = 0; decimals <= 3; ++decimals) {
            std::string expected = FormatFixed(value, 0, decimals);
            std::replace(expected.begin(), expected.end(), '.', ',');
            EXPECT_EQ(StatisticsValueText(value, decimals), expected) << value << " " << decimals;
        }
    }
}

TEST_F(Statistics, DayLinesOnlyForDaysWithEnergyAndOneHeading)
{
    Meals week;
    // anna.diet has 40 g bread on each of seven days: 239 × 0.4 = 95.6, written 96 kcal, with 4,0
    // g protein a day.
    for (int d = 0; d < 7; ++d) week[{d, 0}] = {{"1", "40/40@skiva"}};
    Put("anna.diet", week);
    week.erase({3, 0});
    week[{3, 2}] = {{"3", "250/250@glas"}};  // water only: no energy, no line
    // An orange on day 10 gives 48 × 1.5 = 72 kcal. bo.diet ends up with six bread days plus this
    // one, seven lines in all, because day 4 holds only water.
    week[{9, 0}] = {{"2", "150/150@st"}};
    Put("bo.diet", week);
    WriteFile(m_study / "bo.dnamn", "M\xe5n\r\nTis\r\n");  // Windows-1252

    const std::vector<std::string> lines = Lines(Options(StatisticsKind::DayTotals));
    // One heading, then one line per day with energy: 7 for anna.diet and 7 for bo.diet, with
    // anna.diet first.
    ASSERT_EQ(lines.size(), 1u + 7 + 7);
    EXPECT_EQ(lines[0], "Identitet;DAG;energi kcal;prot g;");
    EXPECT_EQ(lines[1], "anna.diet;Dag 1;96;4,0;");
    // The names from bo.dnamn replace only the first two day names. lines[11] is bo's fifth day
    // because the fourth day had no energy.
    EXPECT_EQ(lines[8], "bo.diet;Mån;96;4,0;");
    EXPECT_EQ(lines[9], "bo.diet;Tis;96;4,0;");
    EXPECT_EQ(lines[10], "bo.diet;Dag 3;96;4,0;");
    EXPECT_EQ(lines[11], "bo.diet;Dag 5;96;4,0;");
    EXPECT_EQ(lines[14], "bo.diet;Dag 10;72;1,5;");
}

TEST_F(Statistics, DetailRowsMealSumsAndDaySums)
{
    // Bread 80 g gives 239 × 0.8 = 191 kcal, 8,0 g protein and 6 × 0.8 = 4,8 g fibre. The tablet
    // adds nothing, so the meal and day sums equal the bread's figures. Meal index 3 is named
    // Mellanmål1.
    Put("anna.diet", {{{0, 0}, {{"1", "80/40@skiva"}, {"4", "1/1@st"}}}, {{0, 3}, {{"3", "250/250@glas"}}}});
    StatisticsOptions options = Options(StatisticsKind::Detail);
    options.selection.Set(slot::fibre, true);
    EXPECT_EQ(Lines(options), (std::vector<std::string>{
                                  "Identitet;Dag;Måltid;kod;livsmedel;gram;energi kcal;prot g;fiber g;",
                                  "anna.diet;Dag 1;Frukost;1;Bröd;80;191;8,0;4,8;",
                                  // Its fibre is missing: written as nothing rather than minus a hundredth.
                                  "anna.diet;Dag 1;Frukost;4;\"C-vitamin; tablett\";1;0;0,0;0,0;",
                                  "anna.diet;Dag 1;Frukost;Maltidsumma;;;191;8,0;4,8;",
                                  // The water's meal has no energy: its row, but no meal sum.
                                  "anna.diet;Dag 1;Mellanmål1;3;Vatten;250;0;0,0;0,0;",
                                  "anna.diet;Dag 1;Dagsumma;;;;191;8,0;4,8;",
                              }));

    // With mealSumsOnly set, the food rows and the day sum are dropped, and only meal sums with
    // energy remain.
    options.mealSumsOnly = true;
    EXPECT_EQ(Lines(options), (std::vector<std::string>{
                                  "Identitet;Dag;Måltid;kod;livsmedel;gram;energi kcal;prot g;fiber g;",
                                  "anna.diet;Dag 1;Frukost;Maltidsumma;;;191;8,0;4,8;",
                              }));
}

TEST_F(Statistics, AveragesWithFattyAcidsAndEnergyShares)
{
    Put("anna.diet", {{{0, 0}, {{"1", "100/40@skiva"}}}, {{1, 0}, {{"2", "150/150@st"}}}});
    const std::vector<std::string> lines = Lines(Options(StatisticsKind::Averages));
    ASSERT_EQ(lines.size(), 2u);
    // The fatty acid columns and energy shares follow the selected nutrients. Using the figures
    // below: protein 9775 / 68100 = 14,4 % and fat 9250 / 68100 = 13,6 %. KOLH% of 72,1 matches
    // carbohydrate and fibre together, 49075 / 68100. The day column is empty for an average.
    EXPECT_EQ(lines[0], "Identitet;DAG;energi kcal;prot g;OMEGA3 g;OMEGA6 g;PROT%;FETT%;KOLH%;SFA%;MUFA%;PUFA%;"
                        "ALKO%;N3%;N6%;N6/N3;");
    // Day 1: 239 kcal, 10 g protein, 5 g fat, 40 g carbohydrate, 6 g fibre; day 2: 72 kcal, 1.5 g
    // protein, 13.5 g carbohydrate, 3 g fibre. Averages: 155.5 kcal, 5.75 g protein, 2.5 g fat,
    // 26.75 g carbohydrate, 4.5 g fibre: 9775 + 9250 + 45475 + 3600 = 68100 hundredths of a kJ.
    EXPECT_EQ(lines[1], "anna.diet;;156;5,8;0,00;0,00;14,4;13,6;72,1;0,0;0,0;0,0;0,0;0,0;0,0;0,00;");
}

TEST_F(Statistics, SourcesSummedOverFilesRichestFirstWithoutACap)
{
    // Vitamin C per source over all files: the tablets give 2 g × 500 mg/g = 1000 mg, and the
    // orange gives 150 + 100 + 50 = 300 g, or 150 mg. Foods with no vitamin C still appear, here
    // with the heavier one first.
    Put("a.diet", {{{0, 0}, {{"2", "150/150@st"}, {"1", "40/40@skiva"}}}, {{0, 4}, {{"4", "2/1@st"}}}});
    Put("b.diet", {{{0, 0}, {{"2", "100/150@st"}}}});
    Put("c.diet", {{{0, 1}, {{"2", "50/150@st"}, {"3", "250/250@glas"}}}});
    StatisticsOptions options = Options(StatisticsKind::Sources);
    options.sourceSlot = slot::vitaminC;
    options.date = "2026-12-01";
    options.folder = "/studie";
    // The tablets' meal has no energy; they are still the richest source.
    EXPECT_EQ(Lines(options), (std::vector<std::string>{
                                  ";;2026-12-01 Mapp /studie Summa 3 registreringar",
                                  "C-vit mg;gram;Kod;Livsmedel",
                                  "    1000;       2;4;\"C-vitamin; tablett\"",
                                  "     150;     300;2;Apelsin",
                                  "       0;     250;3;Vatten",
                                  "       0;      40;1;Bröd",
                              }));

    // kSourcesByWeight ranks by grams instead, and the heading's first column becomes "gram".
    options.sourceSlot = kSourcesByWeight;
    EXPECT_EQ(Lines(options), (std::vector<std::string>{
                                  "gram;gram;Kod;livsmedel",
                                  "     300;     300;2;Apelsin",
                                  "     250;     250;3;Vatten",
                                  "      40;      40;1;Bröd",
                                  "       2;       2;4;\"C-vitamin; tablett\"",
                              }));

    // perFile gives each file its own heading and its own ranking, with the file name in front of
    // each line.
    options.perFile = true;
    EXPECT_EQ(Lines(options), (std::vector<std::string>{
                                  "filnr;gram;gram;Kod;Livsmedel",
                                  "a.diet;     150;     150;2;Apelsin",
                                  "a.diet;      40;      40;1;Bröd",
                                  "a.diet;       2;       2;4;\"C-vitamin; tablett\"",
                                  "filnr;gram;gram;Kod;Livsmedel",
                                  "b.diet;     100;     100;2;Apelsin",
                                  "filnr;gram;gram;Kod;Livsmedel",
                                  "c.diet;     250;     250;3;Vatten",
                                  "c.diet;      50;      50;2;Apelsin",
                              }));
}

TEST_F(Statistics, SourcesKeepEveryDistinctFood)
{
    std::string table = Header();
    Rows rows;
    // 900 distinct foods, 20 rows per meal over nine meals and five days, so any cap on the number
    // of sources would show up as a short table.
    for (int i = 0; i < 900; ++i) {
        table += "F" + std::to_string(i) + "\tMat " + std::to_string(i) + "\t100\t100\t24\t1\t0\t0\t0\t0\n";
    }
    FixtureData data;
    data.Table("nalvex100", table);
    auto state = data.Start();
    Meals meals;
    for (int i = 0; i < 900; ++i) meals[{i / 180, (i / 20) % 9}].push_back({"F" + std::to_string(i), "10/100@g"});
    WriteFile(m_study / "many.diet", DietText(meals));
    StatisticsOptions options = Options(StatisticsKind::Sources);
    options.sourceSlot = kSourcesByWeight;
    // The foods come from this test's own tables, while Options still reads the fixture state.
    MemoryFoodLookup foods(state->foodTables);
    StatisticsResult result = CollectStatistics(ListRegistrations(m_study), foods, options);
    EXPECT_EQ(result.table.lines.size(), 1u + 900);
}

TEST_F(Statistics, SourcesOfOneNameButTwoCodesStayApart)
{
    FixtureData data;
    data.Table("nalvex100", Header() + "1\tMjölk\t100\t100\t24\t3\t0\t0\t0\t0\n"
                                       "7\tMjölk\t100\t100\t24\t1\t0\t0\t0\t0\n");
    auto state = data.Start();
    // The same name appears under codes 1 and 7. Code 1 sums to 150 g, code 7 stays at 200 g and
    // ranks first.
    Put("a.diet", {{{0, 0}, {{"1", "100/100@g"}, {"7", "200/100@g"}, {"1", "50/100@g"}}}});
    StatisticsOptions options = Options(StatisticsKind::Sources);
    options.sourceSlot = kSourcesByWeight;
    MemoryFoodLookup foods(state->foodTables);
    EXPECT_EQ(StatisticsFileLines(CollectStatistics(ListRegistrations(m_study), foods, options).table),
              (std::vector<std::string>{"gram;gram;Kod;livsmedel", "     200;     200;7;Mjölk",
                                        "     150;     150;1;Mjölk"}));
}

TEST_F(Statistics, DayNamesAndWholeDayMealAsTheCalculationHasThem)
{
    // The day names file in other letters than the calculation's own name.
    Put("anna.diet", {{{0, 0}, {{"1", "80/40@skiva"}}}});
    // The day names file is found whatever the letter case of its name, and its text is read as
    // Windows-1252.
    WriteFile(m_study / "ANNA.Dnamn", EncodeWindows1252("Måndag\r\n"));
    // A whole-day calculation has one meal, "Hela dagen".
    std::string wholeDay = DietText({{{0, 0}, {{"2", "150/150@st"}}}});
    // 14 is the length of "flera maltider"; the new mode line turns bo.diet into a whole-day file.
    wholeDay.replace(wholeDay.find("flera maltider"), 14, "heldagsberakning");
    WriteFile(m_study / "bo.diet", wholeDay);
    StatisticsOptions options = Options(StatisticsKind::Detail);
    options.mealSumsOnly = true;
    EXPECT_EQ(Lines(options), (std::vector<std::string>{
                                  "Identitet;Dag;Måltid;kod;livsmedel;gram;energi kcal;prot g;",
                                  "anna.diet;Måndag;Frukost;Maltidsumma;;;191;8,0;",
                                  "bo.diet;Dag 1;Hela dagen;Maltidsumma;;;72;1,5;",
                              }));
}

TEST_F(Statistics, WorkbookCellsHoldTheFiguresTheFileShows)
{
    // 12.3 held as a float would widen to 12.30000019073486. The cell's number must instead be the
    // value read back from its text, so a workbook shows the same figure as the ";" file.
    Put("anna.diet", {{{0, 0}, {{"1", "12.3/40@skiva"}}}});
    MemoryFoodLookup foods(m_state->foodTables);
    const StatisticsResult result =
        CollectStatistics(ListRegistrations(m_study), foods, Options(StatisticsKind::Detail));
    ASSERT_GE(result.table.lines.size(), 2u);
    const StatisticsLine& row = result.table.lines[1];
    ASSERT_EQ(row[5].text, "12,3");
    EXPECT_EQ(row[5].number, 12.3);  // not 12.30000019073486
    for (const StatisticsCell& cell : row) {
        if (cell.number) {
            std::string point = cell.text;
            std::replace(point.begin(), point.end(), ',', '.');
            EXPECT_EQ(*cell.number, std::stod(point)) << cell.text;
        }
    }
}

TEST_F(Statistics, FiguresEqualThoseOfTheCalculationLoadedAsUsual)
{
    // Odd amounts and a third day make any rounding difference visible. Day 2 has no food and so
    // gets no line.
    const fs::path path = Put("anna.diet", {{{0, 0}, {{"1", "83.3/40@skiva"}, {"2", "131/150@st"}}},
                                            {{0, 2}, {{"1", "17/40@skiva"}}},
                                            {{2, 1}, {{"2", "77.7/150@st"}, {"4", "3/1@st"}}}});
    StatisticsOptions options = Options(StatisticsKind::DayTotals);
    // A default NutrientSelection is used, and the expected lines write every slot, so every slot
    // must appear.
    options.selection = NutrientSelection();
    const std::vector<std::string> days = Lines(options);
    options.kind = StatisticsKind::Averages;
    const std::vector<std::string> averages = Lines(options);

    ScriptedPrompts prompts;
    m_state->presetFileName = path;
    // The same file is loaded the usual way, and its totals serve as the reference.
    ASSERT_EQ(LoadCalculation(*m_state, prompts), LoadResult::Loaded);
    const CalculationTotals& t = *m_state->totals;
    auto line = [&](const std::string& start, const NutrientVector& values) {
        std::string text = start;
        for (int s = kFirstNutrientSlot; s <= kLastNutrientSlot; ++s)
            text += StatisticsValueText(values[static_cast<std::size_t>(SlotIndex(s))], m_state->nutrientText[s].decimals) + ";";
        return text;
    };
    ASSERT_EQ(days.size(), 3u);
    EXPECT_EQ(days[1], line("anna.diet;Dag 1;", t.dayTotals[0]));
    EXPECT_EQ(days[2], line("anna.diet;Dag 3;", t.dayTotals[2]));
    ASSERT_EQ(averages.size(), 2u);
    std::string shares;
    // The index list puts averageEnergyShares into the file's column order, from PROT% to N6%.
    for (std::size_t k : {0u, 1u, 2u, 5u, 6u, 7u, 3u, 8u, 9u}) shares += EnergyShareText(t.averageEnergyShares[k]) + ";";
    EXPECT_NE(averages[1].find(line("anna.diet;;", t.periodAverage)), std::string::npos);
    EXPECT_NE(averages[1].find(shares), std::string::npos);
}

// The run as the window starts it: its questions, the file, and the user's calculation untouched.
TEST_F(Statistics, RunLeavesTheOpenCalculationAlone)
{
    Put("a.diet", {{{0, 0}, {{"2", "150/150@st"}}}});
    // Two bytes that cannot be read as a calculation make b.diet fail, which brings up the
    // question of whether to go on.
    WriteFile(m_study / "b.diet", std::string("\x00\x01", 2));
    Put("c.diet", {{{0, 0}, {{"1", "40/40@skiva"}}}});
    // Sets up an edited, unsaved calculation of the user's: 55 g of bread at day index 4, meal
    // index 2, row 7, plus a day name, a norm text and the dirty flag. Its saved form and a chart
    // refresh counter are captured before the runs.
    MealRow& own = m_state->calculation.Row(4, 2, 7);
    MemoryFoodLookup foods(m_state->foodTables);
    FillRowFromFood(own, foods.Find("1", kLoadOrder)->food);
    own.grams = 55;
    m_state->CalculationDirty = true;
    m_state->calculation.dayNames[0] = "Egen dag";
    m_state->norm.text = "Min norm";
    Recalculate(*m_state);
    const std::string before = CalculationFileLines(*m_state, "x").back();
    int refreshed = 0;
    // Counts refreshes of the result charts for as long as the Subscription object lives.
    Subscription view = m_state->views.refresh.Subscribe(View::ResultCharts, [&] { ++refreshed; });

    StatisticsRequest request{m_study, ListRegistrations(m_study), StatisticsKind::DayTotals, slot::protein};
    const std::string notice = "När programmet slutat jobba finns statistiken i filen statistik.skv i samma mapp som "
                               "registreringarna";
    {
        // No to the question: nothing is written.
        ScriptedPrompts prompts;
        prompts.answers = {Answer::No};
        StatisticsRunResult result = RunStatistics(*m_state, prompts, request);
        EXPECT_EQ(result.outcome, StatisticsOutcome::Stopped);
        EXPECT_EQ(prompts.questions, (std::vector<std::string>{"Kan inte läsa filen:   b.diet   Vill du fortsätta?"}));
        EXPECT_FALSE(fs::exists(m_study / "statistik.skv"));
    }
    {
        // Cancelling the progress after the first file: nothing is written either.
        ScriptedPrompts prompts;
        StatisticsRunResult result =
            RunStatistics(*m_state, prompts, request, [](std::size_t done, std::size_t) { return done < 1; });
        EXPECT_EQ(result.outcome, StatisticsOutcome::Cancelled);
        EXPECT_FALSE(fs::exists(m_study / "statistik.skv"));
    }
    {
        ScriptedPrompts prompts;
        // Answering Yes on b.diet lets the run go on. The file gets a heading and lines for a.diet
        // and c.diet, and the message tells where the file is.
        prompts.answers = {Answer::Yes};
        StatisticsRunResult result = RunStatistics(*m_state, prompts, request);
        EXPECT_TRUE(result.written);
        EXPECT_EQ(prompts.messages, (std::vector<std::string>{notice}));
        EXPECT_EQ(result.notice, "Statistics for 3 files are stored in the file STATISTIK.SKV");
        std::vector<std::string> lines;
        ASSERT_TRUE(ReadTextLines(m_study / "statistik.skv", lines).ok);
        EXPECT_EQ(lines.size(), 3u);
    }
    // None of the three runs may refresh the charts or change anything in the open calculation.
    EXPECT_EQ(refreshed, 0);
    EXPECT_EQ(CalculationFileLines(*m_state, "x").back(), before);
    EXPECT_EQ(m_state->calculation.Row(4, 2, 7).grams, 55.0f);
    EXPECT_EQ(m_state->calculation.dayNames[0], "Egen dag");
    EXPECT_TRUE(m_state->CalculationDirty);
    EXPECT_EQ(m_state->norm.text, "Min norm");
}

TEST_F(Statistics, ThreadsChangeNeitherLinesNorOrderNorWhereARunEnds)
{
    // More files than the threads may run ahead of the files taken, one of them broken, one with a
    // food no table holds, names whose natural order is not their text order.
    constexpr int kFiles = 150;
    for (int f = 1; f <= kFiles; ++f) {
        // File f puts food 1 + f % 3 at 10·f grams on day f % 3, meal f % 4, plus an orange on day
        // index 2, meal 1. p5 also holds the unknown food 99, and p9 is then overwritten with
        // unreadable bytes.
        Rows rows{{std::to_string(1 + f % 3), std::to_string(10 * f) + "/" + std::to_string(10 * f) + "@g"}};
        if (f == 5) rows.push_back({"99", "10/10@g"});
        Put("p" + std::to_string(f) + ".diet", {{{f % 3, f % 4}, rows}, {{2, 1}, {{"2", "150/150@st"}}}});
    }
    WriteFile(m_study / "p9.diet", std::string("\x00\x01", 2));
    const std::vector<fs::path> files = ListRegistrations(m_study);
    MemoryFoodLookup foods(m_state->foodTables);
    for (StatisticsKind kind :
         {StatisticsKind::Detail, StatisticsKind::DayTotals, StatisticsKind::Averages, StatisticsKind::Sources}) {
        SCOPED_TRACE(static_cast<int>(kind));
        StatisticsOptions options = Options(kind);
        std::vector<std::string> failed;
        StatisticsCallbacks goOn;
        goOn.goOnAfterFailure = [&](const fs::path& file) {
            failed.push_back(file.filename().string());
            return true;
        };
        // The same files are collected with one thread and with four; the lines, warnings and
        // failed-file list must come out the same.
        options.threads = 1;
        const StatisticsResult one = CollectStatistics(files, foods, options, goOn);
        const std::vector<std::string> oneFailed = std::exchange(failed, {});
        options.threads = 4;
        const StatisticsResult four = CollectStatistics(files, foods, options, goOn);
        EXPECT_EQ(four.outcome, StatisticsOutcome::Done);
        EXPECT_EQ(four.files, static_cast<std::size_t>(kFiles));
        EXPECT_EQ(StatisticsFileLines(four.table), StatisticsFileLines(one.table));
        EXPECT_EQ(four.warnings, one.warnings);
        EXPECT_EQ(failed, oneFailed);
        EXPECT_EQ(failed, std::vector<std::string>{"p9.diet"});
        if (kind == StatisticsKind::DayTotals) EXPECT_EQ(StatisticsFileLines(four.table)[1].rfind("p1.diet;", 0), 0u);

        // Stopping at the broken file, or cancelling after the sixth, ends the run there.
        StatisticsCallbacks stop;
        std::size_t progressed = 0;
        stop.progress = [&](std::size_t done, std::size_t) {
            progressed = done;
            return done < 6;
        };
        // Progress returns false once six files are done, so the run ends Cancelled with exactly
        // six files counted, whatever the thread count.
        const StatisticsResult cancelled = CollectStatistics(files, foods, options, stop);
        EXPECT_EQ(cancelled.outcome, StatisticsOutcome::Cancelled);
        EXPECT_EQ(cancelled.files, 6u);
        EXPECT_EQ(progressed, 6u);
        stop.progress = nullptr;
        // With no goOnAfterFailure set, the broken p9, ninth in natural order, stops the run after
        // the eight files before it.
        const StatisticsResult stopped = CollectStatistics(files, foods, options, stop);
        EXPECT_EQ(stopped.outcome, StatisticsOutcome::Stopped);
        EXPECT_EQ(stopped.files, 8u);
    }
}

TEST_F(Statistics, KindQuestionsAndAFailedWrite)
{
    Put("a.diet", {{{0, 0}, {{"2", "150/150@st"}}}});
    StatisticsRequest request{m_study, ListRegistrations(m_study), StatisticsKind::Detail, slot::protein};
    {
        ScriptedPrompts prompts;
        prompts.answers = {Answer::Yes};
        // Detail asks whether only meal sums are wanted; Yes gives a heading and one meal sum
        // line.
        RunStatistics(*m_state, prompts, request);
        EXPECT_EQ(prompts.questions, (std::vector<std::string>{"Enbart måltidssummor?"}));
        std::vector<std::string> lines;
        ReadTextLines(m_study / "statistik.skv", lines);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[1].rfind("a.diet;Dag 1;Frukost;Maltidsumma;;;", 0), 0u);
    }
    {
        request.kind = StatisticsKind::Sources;
        ScriptedPrompts prompts;
        prompts.answers = {Answer::No};
        // Sources asks its own question; No gives the per-file layout, whose heading starts with
        // "fil".
        RunStatistics(*m_state, prompts, request);
        EXPECT_EQ(prompts.questions, (std::vector<std::string>{"Enbart sammanställning?"}));
        std::vector<std::string> lines;
        ReadTextLines(m_study / "statistik.skv", lines);
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[1], "fil;prot g;gram;Kod;Livsmedel");
    }
    {
        // Foods no table holds are named with their file after the run, and the rest is counted.
        Put("b.diet", {{{0, 0}, {{"1", "40/40@skiva"}, {"99", "10/10@g"}}}});
        request.files = ListRegistrations(m_study);
        request.kind = StatisticsKind::DayTotals;
        ScriptedPrompts prompts;
        StatisticsRunResult result = RunStatistics(*m_state, prompts, request);
        EXPECT_TRUE(result.written);
        ASSERT_EQ(prompts.messages.size(), 2u);
        // Unknown foods are reported after the run with file, 1-based day, meal and row. The first
        // message is the usual notice.
        EXPECT_EQ(prompts.messages[1], "b.diet: dag=1 maltid=1 rad=2 Livsmedel med nr 99 finns ej.");
    }
    {
        request.kind = StatisticsKind::DayTotals;
        WriteFile(m_study / "statistik.skv", "old");
        // ScopedSaveFailure makes the write fail: result.written is false, the notice names the
        // full path, and the earlier statistik.skv keeps its old text.
        ScopedSaveFailure full(10);
        ScriptedPrompts prompts;
        StatisticsRunResult result = RunStatistics(*m_state, prompts, request);
        EXPECT_FALSE(result.written);
        EXPECT_EQ(result.notice, "Statistiken kunde inte skrivas till filen " + (m_study / "statistik.skv").string());
        EXPECT_EQ(ReadFile(m_study / "statistik.skv"), "old");
    }
}

}  // namespace
}  // namespace velmora
