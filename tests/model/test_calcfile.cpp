/*
 * Tests that a diet calculation round-trips through its Windows-1252 calculation file and its
 * companion files. A save writes a header, a code line and an amount line per food, a marker line
 * per meal and the diabetes grid lines; a load reads them back through the food tables into rows,
 * totals and diabetes state. The fixture builds three small food tables and a new program state
 * for each test. Its Save and Load helpers set presetFileName so no file dialog is needed.
 * ScriptedPrompts answers dialogs and questions from queued answers and files, and records
 * messages, questions and dialog titles for the checks.
 */
#include <gtest/gtest.h>

#include "base/text.h"
#include "core/calcfilereader.h"
#include "core/recalculate.h"
#include "program/calculationfile.h"
#include "program/recalculate.h"
#include "program/workspace_ops.h"
#include "base/text.h"
#include "fixture.h"
#include "platform/textfile.h"
#include "scriptedprompts.h"

namespace velmora {
namespace {

using testing::FixtureData;
using testing::ReadFile;
using testing::ScriptedPrompts;

// Calculation files are Windows-1252 on disk.
void WriteFile(const std::filesystem::path& path, const std::string& utf8)
{
    testing::WriteFile(path, EncodeWindows1252(utf8));
}

// Converts a nutrient slot to the size_t index that the nutrient and totals arrays are subscripted
// with, so expectations read as I(slot::kJ).
constexpr std::size_t I(int slot) { return static_cast<std::size_t>(SlotIndex(slot)); }

// Splits file bytes or a message into lines with default options; the tests rely on the CRLF ends
// being dropped, as lines[13] equals "125.0/120@st&12.30" with no trailing CR.
std::vector<std::string> Lines(const std::string& bytes)
{
    std::vector<std::string> lines;
    SplitTextLines(bytes, lines, {});
    return lines;
}

// Gives each test its own food tables, program state and scripted prompts; tests reach into the
// state directly to set rows and read totals.
class CalcFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Banan has a kg price of 20, 380 kJ, an empty vitamin C field and an extra unit dl of 150
        // g. Mjölk has article number ART77 and 1 mg vitamin C but no extra unit. The tests below
        // rely on these values, e.g. 125 g Banan giving 475 kJ.
        data.Table("nalvex100",
                   "Kod\tLivsmedel\tPortionsstorlek\tEnhet\tGrossartnr\tkgpris\tEnergi _kJ_ _kJ_\tProtein _g_\t"
                   "Askorbinsyra _mg_\tenhet1\tport1\n"
                   "1\tBanan\t120\tst\t\t20\t380\t1.2\t\tdl\t150\n"
                   "2\tMjölk\t100\tdl\tART77\t\t270\t3.4\t1\t\t\n");
        // F1 is a manufacturer's food whose unit is a 30 g skopa; nalvex2005 holds only food 900,
        // which the new format finds and the old format's lookup order skips.
        data.Table("fabrikant", "Kod\tLivsmedel\tPortionsstorlek\tEnhet\tkj\tenhet1\tport1\n"
                                "F1\tProteinpulver\t30\tskopa\t1600\tmsk\t10\n");
        data.Table("nalvex2005", "Kod\tLivsmedel\tPortionsstorlek\tEnhet\tEnergi _kJ_ _kJ_\n900\tGammal gröt\t250\tport\t300\n");
        // Each test starts from its own state; file is the default target that Save and several
        // Load calls share.
        state = data.Start();
        file = data.Work() / "calc.diet";
    }

    void Add(const std::string& name, const std::string& code)
    {
        // The entry text puts the code in braces after the name, so Add("Banan", "1") adds
        // "Banan{1}1@st", which the tests then address as Row(0, 0, 1).
        AddFood(*state, prompts, FoodListEntry{name, name + "{" + code + "}1@st"});
    }
    bool Save()
    {
        // presetFileName skips the save dialog. It is reset afterwards, so a later SaveCalculation
        // or NewCalculation without a preset goes through prompts.files and the dialog titles the
        // tests check.
        state->presetFileName = file;
        bool saved = SaveCalculation(*state, prompts);
        state->presetFileName.reset();
        return saved;
    }
    LoadResult Load(const std::filesystem::path& path)
    {
        // Unlike Save, this helper does not reset the name; ChartsSayOneDayWhileAFileIsRead shows
        // that the load itself clears presetFileName.
        state->presetFileName = path;
        return LoadCalculation(*state, prompts);
    }
    // Day and meal count from 0 but rows from 1: row 1 is a meal's first food row and kLastRow its
    // last.
    MealRow& Row(int d, int m, int r) { return state->calculation.Row(d, m, r); }

    // Pins today's date so the saved header's date line reads 2026-12-11 and fileText can be
    // compared exactly.
    ScopedToday today{"2026-12-11"};
    FixtureData data;
    std::unique_ptr<ProgramState> state;
    ScriptedPrompts prompts;
    std::filesystem::path file;
};

TEST_F(CalcFileTest, OneFoodSavesAsHeaderTwoLinesAndMealEnds)
{
    Add("Banan", "1");
    Row(0, 0, 1).grams = 125.0f;
    Row(0, 0, 1).timeText = "12.30";
    Row(0, 0, 1).timeSlot = 50;
    // A successful save clears the dirty flag and puts the file at the front of
    // recentCalculationFiles.
    ASSERT_TRUE(Save());
    EXPECT_FALSE(state->CalculationDirty);

    const std::string bytes = ReadFile(file);
    std::vector<std::string> lines = Lines(bytes);
    // Then every row of the ratio and factor grids, empty as they are.
    ASSERT_EQ(lines.size(), 12u + 2u + 189u + 10u + 24u);
    // Line ends are CRLF; this is checked on the raw bytes because Lines drops them.
    EXPECT_EQ(bytes.substr(0, 5), "199\r\n");
    EXPECT_EQ(lines[1], "2026-12-11");
    EXPECT_EQ(lines[2], "flera maltider");
    EXPECT_EQ(lines[11], "reserv");
    EXPECT_EQ(lines[12], "1");
    // The amount line holds grams with one decimal, then unit weight, unit, and the time after &.
    EXPECT_EQ(lines[13], "125.0/120@st&12.30");
    EXPECT_EQ(lines[14], "*0/0");
    EXPECT_EQ(lines[202], "*20/8");
    EXPECT_EQ(lines[203], "*kolhydratkvotmaltid/1//");
    EXPECT_EQ(lines.back(), "*kolhkvot/24//");
    EXPECT_EQ(state->recentCalculationFiles.front(), file);

    // The save left the calculation clean, so NewCalculation asks nothing before emptying it, and
    // the load must restore everything checked below.
    NewCalculation(*state, prompts);
    Load(file);
    EXPECT_TRUE(prompts.messages.empty()) << prompts.messages.front();
    EXPECT_EQ(Row(0, 0, 1).code, "1");
    EXPECT_FLOAT_EQ(Row(0, 0, 1).grams, 125.0f);
    EXPECT_EQ(Row(0, 0, 1).timeText, "12.30");
    EXPECT_EQ(Row(0, 0, 1).timeSlot, 50);
    // The extra unit and the kg price are not in the file; the load takes them from the food
    // table.
    EXPECT_EQ(Row(0, 0, 1).extraUnits[0].name, "dl");
    EXPECT_FLOAT_EQ(Row(0, 0, 1).pricePerKg, 20.0f);
    EXPECT_TRUE(Row(0, 0, 2).IsEmpty());
    // 380 kJ per 100 g times 125 g gives 475 kJ for meal 0 of day 0, which shows totals are
    // recomputed after loading.
    EXPECT_FLOAT_EQ(state->totals->mealTotals[0][0][I(slot::kJ)], 475.0f);
    // The file text is the path, three spaces and the save date from the header.
    EXPECT_EQ(state->calculation.fileText, file.string() + "   2026-12-11");
    EXPECT_FALSE(state->CalculationDirty);
}

TEST_F(CalcFileTest, RowKindsLoadByTheirRules)
{
    // The header gives heldagsberakning as the kind. In meal 0: a text row, a food by article
    // number, a manufacturer's food, an amount line with grams only, an unknown code and a food
    // with an empty unit. Two meal ends follow, then a food and an overlong text in meal 2.
    WriteFile(file, "199\r\n2026-01-01\r\nheldagsberakning\r\n" + std::string() +
                        "reserv\r\nreserv\r\nreserv\r\nreserv\r\nreserv\r\nreserv\r\nreserv\r\nreserv\r\nreserv\r\n"
                        "Lunch med gäster:\r\n0.0/0@\r\n"
                        "ART77\r\n200.0/200@glas&8.15\r\n"
                        "F1\r\n45.0/100@port\r\n"
                        "900\r\n250.0\r\n"
                        "missing\r\n10.0/1@g\r\n"
                        "2\r\n50.0/@\r\n"
                        "*0/0\r\n*0/1\r\n"
                        "1\r\n60.0/120@st\r\n" +
                        std::string(90, 'x') + ": en lång kommentar\r\n0.0/0@\r\n");
    Load(file);
    // The unknown code is reported with day and meal counted from 1, and its row number 5 counts
    // the text row before it.
    EXPECT_EQ(prompts.messages, std::vector<std::string>{"dag=1 maltid=1 rad=5 Livsmedel med nr missing finns ej."});
    EXPECT_TRUE(state->calculation.wholeDay);
    EXPECT_TRUE(Row(0, 0, 1).IsTextRow());
    EXPECT_EQ(Row(0, 0, 1).name, "Lunch med gäster:");
    EXPECT_EQ(Row(0, 0, 2).code, "2");  // the article number's food
    // For the national food the unit and unit weight come from the amount line, 200@glas, not from
    // the table's dl.
    EXPECT_EQ(Row(0, 0, 2).unit, "glas");
    EXPECT_FLOAT_EQ(Row(0, 0, 2).unitWeight, 200.0f);
    EXPECT_EQ(Row(0, 0, 2).timeSlot, 33);
    EXPECT_EQ(Row(0, 0, 3).unit, "skopa");  // a manufacturer's food keeps the table's unit
    EXPECT_FLOAT_EQ(Row(0, 0, 3).unitWeight, 30.0f);
    EXPECT_FLOAT_EQ(Row(0, 0, 3).grams, 45.0f);
    EXPECT_EQ(Row(0, 0, 3).extraUnits[0].name, "");
    EXPECT_EQ(Row(0, 0, 4).name, "Gammal gröt");
    EXPECT_FLOAT_EQ(Row(0, 0, 4).grams, 250.0f);
    EXPECT_TRUE(Row(0, 0, 5).IsEmpty());  // unknown code: empty and reported, the counter goes on
    EXPECT_EQ(Row(0, 0, 6).unit, "dl");   // empty unit text: the table's
    EXPECT_FLOAT_EQ(Row(0, 0, 6).unitWeight, 100.0f);
    EXPECT_FLOAT_EQ(Row(0, 0, 6).nutrients[I(slot::vitaminC)], 1.0f);
    EXPECT_EQ(Row(0, 2, 1).code, "1");  // meals are counted, not read
    // Banan's empty vitamin C field loads as kMissingValue in this format; the old format turns it
    // into 0.
    EXPECT_FLOAT_EQ(Row(0, 2, 1).nutrients[I(slot::vitaminC)], kMissingValue);
    // A text longer than a code holds is cut, and stays a text row by its colon.
    EXPECT_EQ(Row(0, 2, 2).code, std::string(80, 'x') + ":");
    EXPECT_EQ(Row(0, 2, 2).name, std::string(80, 'x'));
    // The caption starts with the path and three spaces, as fileText does.
    EXPECT_EQ(state->mainCaption.find(file.string() + "   "), 0u);

    // The save writes back the kind line, and the text row with its empty amount line, unchanged.
    ASSERT_TRUE(Save());
    std::vector<std::string> lines = Lines(ReadFile(file));
    EXPECT_EQ(lines[2], "heldagsberakning");
    EXPECT_EQ(lines[12], "Lunch med gäster:");
    EXPECT_EQ(lines[13], "0.0/0@");
    Load(file);
    // messages is not cleared between loads, so a size of 1 means the second load added nothing:
    // the unknown row was saved empty.
    EXPECT_EQ(prompts.messages.size(), 1u);  // no food unknown this time
    EXPECT_TRUE(Row(0, 2, 2).IsTextRow());
}

TEST_F(CalcFileTest, OverfullMealsAreCutAndNothingSpills)
{
    std::string text = "199\r\nd\r\nflera maltider\r\n";
    for (int i = 0; i < 9; ++i) text += "reserv\r\n";
    // 250 foods go to breakfast, more than a meal holds; rows past kLastRow are dropped with no
    // message.
    for (int i = 0; i < 250; ++i) text += "1\r\n1.0/120@st\r\n";
    // "*0/0" ends breakfast, so the next food lands in meal 1, and "*0/1" ends meal 1.
    text += "*0/0\r\n2\r\n3.0/100@dl\r\n*0/1\r\n";
    // Meal ends past the last day, and food lines after them, are dropped.
    for (int i = 0; i < 200; ++i) text += "*x\r\n1\r\n1.0/1@st\r\n";
    // Traced: after *0/1 the reader is at linear meal 2 (day*kMeals+meal). Each *x ends the
    // current meal, so iteration i puts its food in linear meal 3+i. Iteration 185 fills day 20
    // meal 8; every later food is dropped.
    WriteFile(file, text);
    Load(file);
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(Row(0, 0, kLastRow).code, "1");
    EXPECT_EQ(Row(0, 1, 1).code, "2");
    EXPECT_TRUE(Row(0, 1, 2).IsEmpty());
    EXPECT_EQ(Row(20, 8, 1).code, "1");
}

// The reader keeps only what can reach the calculation, so a file padded with rows no meal can hold
// costs no memory, and reads to the same calculation as all its lines do.
TEST_F(CalcFileTest, LinesNoCalculationCanHoldAreNotKept)
{
    std::string text = "199\r\nd\r\nflera maltider\r\n";
    for (int i = 0; i < 9; ++i)
        text += "reserv\r\n";
    for (int i = 0; i < 250; ++i)
        text += "1\r\n1.0/120@st\r\n"; // 51 rows too many for breakfast
    text += "*0/0\r\n";
    // Every remaining meal gets one milk row and an end line, so all meals are filled when this
    // loop ends.
    for (int meal = 1; meal < kDays * kMeals; ++meal)
        text += "2\r\n3.0/100@dl\r\n*x\r\n";
    for (int i = 0; i < 5000; ++i)
        text += "1\r\n1.0/1@st\r\n*x\r\n";                     // past the last day
    text += "*glukos/0/8.00/5,5/\r\n*kolhkvot/3/12/\r\n1\r\n"; // ends inside a row
    WriteFile(file, text);

    std::vector<std::string> all, kept;
    ASSERT_TRUE(ReadTextLines(file, all));
    ASSERT_TRUE(ReadCalculationFileLines(file, kept));
    // The 5000 dropped foods alone are 15000 lines. kept must be smaller still, because
    // breakfast's surplus rows are dropped too.
    EXPECT_LT(kept.size(), all.size() - 15000);
    TableFoodLookup foods(state->foodTables);
    // Both line sets are read through the same table lookup. Equal rewritten lines show that
    // nothing the calculation keeps was lost.
    const CalculationFile whole = ReadCalculation(all, foods);
    const CalculationFile read = ReadCalculation(kept, foods);
    EXPECT_EQ(CalculationFileLines(read.calculation, "d", read.diabetesLines),
              CalculationFileLines(whole.calculation, "d", whole.diabetesLines));
    // Diabetes lines are kept even though they come after thousands of dropped foods.
    EXPECT_EQ(read.diabetesLines, (std::vector<std::string>{"*glukos/0/8.00/5,5/", "*kolhkvot/3/12/"}));
    // The trailing code line without an amount line leaves both reads incomplete.
    EXPECT_FALSE(whole.complete);
    EXPECT_FALSE(read.complete);
}

// A file far larger than any calculation is refused before it is read, with a message saying why.
TEST_F(CalcFileTest, AFileTooLargeForACalculationIsRefused)
{
    WriteFile(file, "199\r\n2026-01-01\r\nflera maltider\r\n1\r\n10.0/120@st\r\n*0/0\r\n");
    // 200u << 20 is 200 MiB, far above the 32 MB the message names; resize_file pads the file with
    // zeros.
    std::filesystem::resize_file(file, 200u << 20); // sparse: costs no disk
    std::vector<std::string> lines;
    const Status read = ReadCalculationFileLines(file, lines);
    // The file is refused before reading, so lines stays empty.
    EXPECT_FALSE(read.ok);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(Load(file), LoadResult::Failed);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages[0].starts_with("Kan ej öppna beräkningen. Filen ")) << prompts.messages[0];
    EXPECT_NE(prompts.messages[0].find("större än 32 MB"), std::string::npos) << prompts.messages[0];
    // Not even the file's first food reaches the calculation.
    EXPECT_TRUE(Row(0, 0, 1).IsEmpty());
}

// A save removes or replaces only the companions that came with the calculation: a notes file of
// the same name elsewhere is the user's to give up, and the calculation's own are not asked about.
TEST_F(CalcFileTest, ASaveAsksBeforeReplacingOrRemovingFilesItDidNotWrite)
{
    const std::filesystem::path notes = data.Work() / "notes.txt";
    // The answer goes to the one question the save asks. Empty infoText makes the save remove the
    // notes companion; a text makes it replace it.
    struct Case {
        const char* label;
        std::vector<std::string> infoText;
        Answer answer;
        bool notesKept;
    } cases[] = {
        {"remove, declined", {}, Answer::No, true},
        {"replace, declined", {"Min info"}, Answer::No, true},
        {"replace, accepted", {"Min info"}, Answer::Yes, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        NewCalculation(*state, prompts);
        Add("Banan", "1");
        state->infoText = c.infoText;
        // notes.txt is rewritten before each save, so it is always a file this calculation did not
        // load or write.
        testing::WriteFile(notes, "Användarens anteckningar\r\n");
        // Removing notes.diet means the save makes a new calculation that has written none of its
        // companions yet.
        std::filesystem::remove(data.Work() / "notes.diet");
        ScriptedPrompts asked;
        // asked is new for each case, so its single queued answer goes to the save's one question.
        asked.answers.push_back(c.answer);
        state->presetFileName = data.Work() / "notes.diet";
        // The save succeeds whether or not the user gives up the companion.
        EXPECT_TRUE(SaveCalculation(*state, asked));
        ASSERT_EQ(asked.questions.size(), 1u);
        EXPECT_NE(asked.questions[0].find(notes.string() + " finns redan och hör inte till denna beräkning."),
                  std::string::npos);
        // Declining keeps the user's text; accepting lets the save write the info text over it.
        EXPECT_EQ(ReadFile(notes) == "Användarens anteckningar\r\n", c.notesKept);
    }
    // Saved again under its own name, the calculation's companions are its own: no question.
    ScriptedPrompts quiet;
    // After the accepted case, notes.txt was written by this save, so an empty info text removes
    // it without a question.
    state->infoText.clear();
    state->presetFileName = data.Work() / "notes.diet";
    EXPECT_TRUE(SaveCalculation(*state, quiet));
    EXPECT_FALSE(std::filesystem::exists(notes));
}

TEST_F(CalcFileTest, TruncatedOrUnreadableFilesKeepWhatWasRead)
{
    struct Case {
        std::string bytes;
        int rowsRead;
    };
    const std::string header = "199\r\nd\r\nflera maltider\r\nreserv\r\nreserv\r\nreserv\r\nreserv\r\nreserv\r\nreserv\r\n"
                               "reserv\r\nreserv\r\nreserv\r\n";
    // Each case fails with the same message; rowsRead is how many food rows from the start of the
    // file stay in the calculation.
    const Case cases[] = {
        {header + "1\r\n10.0/120@st\r\n2\r\n", 1},   // a code line without its amount line
        {"199\r\nd\r\n", 0},                         // cut in the header
        {header + "1\r\n10.0/120@st\r\n" + std::string(80000, 'x') + "\r\n1\r\n", 1},  // overlong line
    };
    for (const auto& c : cases) {
        prompts.messages.clear();
        WriteFile(file, c.bytes);
        Load(file);
        EXPECT_EQ(prompts.messages, std::vector<std::string>{"Kan ej öppna beräkningen"});
        // Rows read before the failure stay in the calculation, and the dirty flag stays clear.
        EXPECT_EQ(Row(0, 0, 1).IsUsed(), c.rowsRead >= 1);
        EXPECT_FALSE(state->CalculationDirty);
    }
    prompts.messages.clear();
    // A path that does not exist gives the same message.
    Load(data.Work() / "does-not-exist.diet");
    EXPECT_EQ(prompts.messages, std::vector<std::string>{"Kan ej öppna beräkningen"});
}

// The first line is a food code here, so the file is told by its fixed length.
TEST_F(CalcFileTest, OldFormatFillsThirtyRowsPerMeal)
{
    std::string text;
    // Every day and meal gets exactly 30 rows of two lines, code then grams, with "0" and "0" as
    // an empty row. Three rows are set: a food in day 0 meal 1, an unknown code in day 2 meal 0
    // row 2, and grams with a decimal comma in day 0 meal 0.
    for (int d = 0; d < kDays; ++d) {
        for (int m = 0; m < kMeals; ++m) {
            for (int r = 1; r <= 30; ++r) {
                if (d == 0 && m == 1 && r == 1) text += "1\r\n150\r\n";
                else if (d == 2 && m == 0 && r == 2) text += "nope\r\n10\r\n";
                else if (d == 0 && m == 0 && r == 1) text += "2\r\n200,5\r\n";
                else text += "0\r\n0\r\n";
            }
        }
    }
    WriteFile(file, text);
    Load(file);
    // The message counts day and meal from 1, so day 2 meal 0 row 2 shows as dag=3 maltid=1 rad=2.
    EXPECT_EQ(prompts.messages, std::vector<std::string>{"dag=3 maltid=1 rad=2 Livsmedel med nr nope finns ej."});
    EXPECT_EQ(Row(0, 1, 1).code, "1");
    EXPECT_FLOAT_EQ(Row(0, 1, 1).grams, 150.0f);
    // "200,5" with a decimal comma reads as 200.5.
    EXPECT_FLOAT_EQ(Row(0, 0, 1).grams, 200.5f);
    // The old format reads an empty field as 0, not as missing.
    EXPECT_FLOAT_EQ(Row(0, 1, 1).nutrients[I(slot::vitaminC)], 0.0f);
    // Old format rows carry no time in the file; they get timeSlot 96.
    EXPECT_EQ(Row(0, 1, 1).timeSlot, 96);
    // Because vitamin C became 0 rather than missing, the meal's missing count for it is 0.
    EXPECT_EQ(state->totals->mealMissing[0][1][I(slot::vitaminC)], 0);
}

TEST_F(CalcFileTest, DiabetesLinesSurviveLoadAndSave)
{
    Add("Banan", "1");
    // Glucose and insulin entries are time and value strings, kept as typed, including the decimal
    // comma in 5,4.
    state->diabetes.glucose.days[0][0] = {"7.30", "5,4"};
    state->diabetes.glucose.days[0][1] = {"12.00", "8.1"};
    state->diabetes.glucose.days[20][0] = {"22.00", "6"};
    state->diabetes.insulin.days[3][0] = {"7.30", "4"};
    state->diabetes.mealRatios[0] = "12";
    state->diabetes.mealRatios[9] = "10";
    state->diabetes.hourlyFactors[23] = "15";
    ASSERT_TRUE(Save());
    const std::string saved = ReadFile(file);
    // Each entry is written as *kind/day/time/value/, with the day counted from 0. Meal ratios and
    // hourly factors are written for every index, counted from 1, with an empty value where none
    // is set: mealRatios[0] becomes *kolhydratkvotmaltid/1/12/.
    EXPECT_NE(saved.find("*glukos/0/7.30/5,4/\r\n*glukos/0/12.00/8.1/\r\n*glukos/20/22.00/6/\r\n*insulin/3/7.30/4/\r\n"
                         "*kolhydratkvotmaltid/1/12/\r\n*kolhydratkvotmaltid/2//\r\n"),
              std::string::npos);
    EXPECT_NE(saved.find("*kolhydratkvotmaltid/10/10/\r\n*kolhkvot/1//\r\n"), std::string::npos);
    EXPECT_NE(saved.find("*kolhkvot/23//\r\n*kolhkvot/24/15/\r\n"),
              std::string::npos);

    // Clearing diabetes first shows that the values below come from the file.
    state->diabetes = {};
    Load(file);
    EXPECT_EQ(state->diabetes.glucose.days[0][1].value, "8.1");
    EXPECT_EQ(state->diabetes.glucose.days[20][0].time, "22.00");
    EXPECT_EQ(state->diabetes.insulin.days[3][0].value, "4");
    EXPECT_EQ(state->diabetes.mealRatios[9], "10");
    EXPECT_EQ(state->diabetes.hourlyFactors[23], "15");
    EXPECT_EQ(Row(0, 0, 1).code, "1");
    ASSERT_TRUE(Save());
    // The second save matches the first byte for byte, so nothing is lost or reordered in the
    // round trip.
    EXPECT_EQ(ReadFile(file), saved);
}

TEST_F(CalcFileTest, NormAndCompanionsTravelWithTheCalculation)
{
    Add("Banan", "1");
    state->norm.kind = "egennorm";
    state->norm.text = "Norm: Kvinna  50 år 2180 kcal/dag";
    state->norm.activeNorm[I(slot::kcal)] = 2180.0f;
    state->norm.own.cells[0] = "2180";
    state->norm.own.draft[5] = "73.96";
    state->calculation.dayNames[0] = "Måndag";
    state->calculation.dayNamesEdited = true;
    state->infoText = {"Patient A", "vecka 1"};
    ASSERT_TRUE(Save());
    // The norm companion has 84 lines: its kind is at index 10, and index 13 holds 2180 written
    // with three decimals.
    const auto norm = Lines(ReadFile(CompanionPath(file, ".norm")));
    ASSERT_EQ(norm.size(), 84u);
    EXPECT_EQ(norm[10], "egennorm");
    EXPECT_EQ(norm[13], "2180.000");
    // CompanionPath swaps the extension, so .norm, .enorm and .dnamn lie beside calc.diet.
    EXPECT_EQ(Lines(ReadFile(CompanionPath(file, ".enorm"))).size(), 103u);
    EXPECT_EQ(Lines(ReadFile(CompanionPath(file, ".dnamn"))).front(), "Måndag");

    // A new state shows that the values come from the companions, not from anything left in
    // memory.
    auto fresh = data.Start();
    fresh->presetFileName = file;
    LoadCalculation(*fresh, prompts);
    EXPECT_EQ(fresh->norm.kind, "egennorm");
    EXPECT_EQ(fresh->norm.text, "Norm: Kvinna  50 år 2180 kcal/dag");
    EXPECT_FLOAT_EQ(fresh->norm.activeNorm[I(slot::kcal)], 2180.0f);
    // The norm row's name is set from the norm text.
    EXPECT_EQ(fresh->norm.currentRow.name, fresh->norm.text);
    EXPECT_EQ(fresh->norm.own.draft[5], "73.96");
    EXPECT_EQ(fresh->calculation.dayNames[0], "Måndag");
    EXPECT_EQ(fresh->infoText, state->infoText);

    // A caption longer than a norm row's name comes back whole; the row name keeps its capacity.
    const std::string longText = "Norm per kg kroppsvikt: Idrottare uthållighet, Kvinna 55 år, 70 kg   3150 kcal/dag";
    ASSERT_GT(longText.size(), 80u);
    state->norm.text = longText;
    ASSERT_TRUE(Save());
    auto again = data.Start();
    again->presetFileName = file;
    LoadCalculation(*again, prompts);
    EXPECT_EQ(again->norm.text, longText);
    // The row name is cut to 80 characters while norm.text keeps the whole caption.
    EXPECT_EQ(again->norm.currentRow.name, CutToCapacity(longText, 80));
}

TEST_F(CalcFileTest, AFailedSaveKeepsTheOldFilesAndTheDirtyFlag)
{
    Add("Banan", "1");
    ASSERT_TRUE(Save());
    const std::string before = ReadFile(file);
    const std::string normBefore = ReadFile(CompanionPath(file, ".norm"));
    Add("Mjölk", "2");
    state->norm.text = "changed";
    {
        // The failure is scoped: Save fails while it lives, and writes work again after the block.
        ScopedSaveFailure fullDisk(10);
        EXPECT_FALSE(Save());
    }
    EXPECT_EQ(prompts.messages.back(), "Kan ej spara beräkningen");
    EXPECT_TRUE(state->CalculationDirty);
    // Neither the calculation file nor its norm companion changed, although the norm text did.
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_EQ(ReadFile(CompanionPath(file, ".norm")), normBefore);
}

TEST_F(CalcFileTest, CancelledDialogsChangeNothing)
{
    // A null file cancels the save dialog; with no preset name the save asks for a file.
    prompts.files.push_back(std::nullopt);
    EXPECT_FALSE(SaveCalculation(*state, prompts));
    EXPECT_EQ(prompts.dialogTitles.back(), "Save registration");

    Add("Banan", "1");
    // Adding a food made the calculation dirty, so the load first asks about saving, and Cancel
    // ends the load.
    prompts.answers.push_back(Answer::Cancel);
    LoadCalculation(*state, prompts);
    EXPECT_EQ(Row(0, 0, 1).code, "1");
    EXPECT_TRUE(state->CalculationDirty);

    // No skips the save, and a cancelled open dialog still leaves the calculation emptied.
    prompts.answers.push_back(Answer::No);
    prompts.files.push_back(std::nullopt);
    LoadCalculation(*state, prompts);
    EXPECT_EQ(prompts.dialogTitles.back(), "Open registration");
    EXPECT_TRUE(Row(0, 0, 1).IsEmpty());  // loading starts from an empty calculation
}

// "Yes, save" before a new calculation or a load: a save that did not happen stops the command and
// the calculation stays as it was.
TEST_F(CalcFileTest, ASaveThatDidNotHappenKeepsTheCalculation)
{
    Add("Banan", "1");
    // The first pass cancels the save dialog; the second picks a file but fails the write. Both
    // must stop NewCalculation.
    for (bool failWrite : {false, true}) {
        prompts.answers.push_back(Answer::Yes);
        prompts.files.push_back(failWrite ? std::optional(file) : std::nullopt);
        {
            std::optional<ScopedSaveFailure> fullDisk;
            if (failWrite) fullDisk.emplace(10);
            EXPECT_FALSE(NewCalculation(*state, prompts));
        }
        EXPECT_EQ(Row(0, 0, 1).code, "1");
        EXPECT_TRUE(state->CalculationDirty);
    }
    // Only the failed write gives a message; a cancelled dialog gives none.
    EXPECT_EQ(prompts.messages, std::vector<std::string>{"Kan ej spara beräkningen"});

    // Loading asks the same question; its file dialog never opens after a save that failed.
    prompts.answers.push_back(Answer::Yes);
    prompts.files.push_back(std::nullopt);
    LoadCalculation(*state, prompts);
    // The last dialog was the save dialog, so the open dialog never came up.
    EXPECT_EQ(prompts.dialogTitles.back(), "Save registration");
    EXPECT_EQ(Row(0, 0, 1).code, "1");
}

TEST_F(CalcFileTest, ChartsSayOneDayWhileAFileIsRead)
{
    Add("Banan", "1");
    ASSERT_TRUE(Save());
    bool loadingSeen = false;
    // The handler runs on each ResultCharts refresh and records whether any refresh came while
    // calculationLoading was set.
    Subscription seen = state->views.refresh.Subscribe(View::ResultCharts, [&] { loadingSeen = loadingSeen || state->charts.calculationLoading; });
    Load(file);
    EXPECT_TRUE(loadingSeen);
    // The flag is cleared when the load ends.
    EXPECT_FALSE(state->charts.calculationLoading);
    EXPECT_FALSE(state->presetFileName);
}

TEST_F(CalcFileTest, SaveForcesTheExtensionAndKeepsUnitWeightDecimals)
{
    Add("Banan", "1");
    Row(0, 0, 1).unitWeight = 12.5f;
    Row(0, 0, 1).grams = 25.0f;
    // A .txt name is saved with the .diet extension instead.
    file = data.Work() / "week.txt";
    ASSERT_TRUE(Save());
    const auto diet = data.Work() / "week.diet";
    ASSERT_TRUE(std::filesystem::exists(diet));
    // The unit weight keeps its decimal, 12.5, next to grams written with one decimal.
    EXPECT_EQ(Lines(ReadFile(diet))[13], "25.0/12.5@st");
    Load(diet);
    EXPECT_FLOAT_EQ(Row(0, 0, 1).unitWeight, 12.5f);
}

// The twelve header lines shared by the tests below; the first food line follows directly.
const std::string kHeader = "199\r\n2026-01-01\r\nflera maltider\r\n" + std::string() +
                            "reserv\r\nreserv\r\nreserv\r\nreserv\r\nreserv\r\nreserv\r\nreserv\r\nreserv\r\nreserv\r\n";

TEST_F(CalcFileTest, UnknownFoodsOfOneLoadMakeOneMessage)
{
    // 25 unknown codes over two meals of two days, between known foods.
    std::string text = kHeader;
    // For each of two days, meals 0 and 1 get a known food and then six unknown codes, seven in
    // day 1 meal 1: 6+6+6+7 = 25. Every meal, empty or not, gets an end line so the days stay
    // aligned.
    for (int d = 0; d < 2; ++d) {
        for (int m = 0; m < kMeals; ++m) {
            if (m < 2) {
                text += "1\r\n10.0/120@st\r\n";
                for (int k = 0; k < (d == 1 && m == 1 ? 7 : 6); ++k) text += "X" + std::to_string(d) + std::to_string(m) + "-" + std::to_string(k) + "\r\n1.0/1@g\r\n";
            }
            text += "*" + std::to_string(d) + "/" + std::to_string(m) + "\r\n";
        }
    }
    WriteFile(file, text);
    EXPECT_EQ(Load(file), LoadResult::Loaded);
    // All unknown foods of one load share a single message.
    ASSERT_EQ(prompts.messages.size(), 1u);
    std::vector<std::string> lines = Lines(prompts.messages[0]);
    // The message names the first 20 unknown foods and sums up the rest: 20 lines plus
    // "Ytterligare 5".
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(lines[0], "dag=1 maltid=1 rad=2 Livsmedel med nr X00-0 finns ej.");
    EXPECT_EQ(lines[6], "dag=1 maltid=2 rad=2 Livsmedel med nr X01-0 finns ej.");
    // The first 18 lines cover the three earlier meals, so index 19 is the second unknown of day 1
    // meal 1, in row 3 after the known food and X11-0.
    EXPECT_EQ(lines[19], "dag=2 maltid=2 rad=3 Livsmedel med nr X11-1 finns ej.");
    EXPECT_EQ(lines[20], "Ytterligare 5 livsmedel finns ej.");
    EXPECT_EQ(Row(1, 1, 1).code, "1");  // the good rows are all there
    EXPECT_EQ(state->recentCalculationFiles.front(), file);
}

TEST_F(CalcFileTest, EachLoadSeesTheFoodTablesAsTheyAreThen)
{
    // F2 is in no table yet, so only Banan counts: 100 g at 380 kJ per 100 g gives 380.
    WriteFile(file, kHeader + "1\r\n100.0/120@st\r\nF2\r\n10.0/10@g\r\n*0/0\r\n");
    ASSERT_EQ(Load(file), LoadResult::Loaded);
    EXPECT_EQ(prompts.messages, std::vector<std::string>{"dag=1 maltid=1 rad=2 Livsmedel med nr F2 finns ej."});
    EXPECT_FLOAT_EQ(state->totals->mealTotals[0][0][I(slot::kJ)], 380.0f);

    // A food changed and one added in the tables between two loads.
    Table& national = state->foodTables[FoodSource::Nalvex100];
    national.SetIndex("");
    ASSERT_TRUE(national.FindKey("1"));
    national.Edit();
    // Food 1's energy becomes 400 kJ per 100 g, through the field named for slot::kJ.
    national.SetFieldFloat(national.FieldPosition(NutrientFieldName(slot::kJ)), 400);
    ASSERT_TRUE(national.Post());
    Table& maker = state->foodTables[FoodSource::Fabrikant];
    // The new manufacturer's food gets code F2 in field 0 and name Pulver in field 1.
    maker.Append();
    maker.SetFieldText(0, "F2");
    maker.SetFieldText(1, "Pulver");
    ASSERT_TRUE(maker.Post());

    prompts.messages.clear();
    // Clearing the dirty flag keeps the second load from asking about saving.
    state->CalculationDirty = false;
    ASSERT_EQ(Load(file), LoadResult::Loaded);
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(Row(0, 0, 2).name, "Pulver");
    // The second load reads the changed value, so nothing from the first lookup is reused.
    EXPECT_FLOAT_EQ(state->totals->mealTotals[0][0][I(slot::kJ)], 400.0f);
}

TEST_F(CalcFileTest, AFileThatIsNotTextIsRefusedAndChangesNothing)
{
    Add("Banan", "1");
    ASSERT_TRUE(Save());
    const std::string normBefore = state->norm.text;
    const auto recentBefore = state->recentCalculationFiles;

    const std::filesystem::path broken = data.Work() / "random.diet";
    std::string bytes = kHeader + "1\r\n10.0/120@st\r\n";
    // A NUL and other bytes follow a valid header and food, then 5000 filler bytes computed from
    // i.
    bytes += std::string("\x00\x93\x81garbage\x00", 12);
    for (int i = 0; i < 5000; ++i) bytes += static_cast<char>((i * 131 + 7) % 256);
    testing::WriteFile(broken, bytes);
    // A companion beside it must not be taken either.
    WriteFile(CompanionPath(broken, ".norm"), "reserv\r\nreserv\r\nreserv\r\nreserv\r\nreserv\r\nreserv\r\nreserv\r\n"
                                              "reserv\r\nreserv\r\nreserv\r\negennorm\r\nFel norm\r\n1\r\n");

    // The row read before the bad bytes is not kept, and neither the norm companion nor the recent
    // list is taken.
    EXPECT_EQ(Load(broken), LoadResult::Failed);
    EXPECT_EQ(prompts.messages, std::vector<std::string>{"Kan ej öppna beräkningen"});
    EXPECT_EQ(state->norm.text, normBefore);
    EXPECT_EQ(state->recentCalculationFiles, recentBefore);
    EXPECT_TRUE(Row(0, 0, 1).IsEmpty());
    EXPECT_FALSE(state->CalculationDirty);

    // The same bytes as lines are refused by the reader of text files itself.
    std::vector<std::string> lines;
    // With textOnly set, ReadTextLines itself refuses these bytes and leaves lines empty, while
    // the saved calculation passes.
    TextReadOptions textOnly;
    textOnly.textOnly = true;
    EXPECT_FALSE(ReadTextLines(broken, lines, textOnly));
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(ReadTextLines(file, lines, textOnly));
}

TEST_F(CalcFileTest, LoadTellsLoadedCancelledAndFailedAndOnlyALoadIsRecent)
{
    Add("Banan", "1");
    ASSERT_TRUE(Save());
    // Clearing the list shows that only the next successful load adds to it.
    state->recentCalculationFiles.clear();

    EXPECT_EQ(Load(file), LoadResult::Loaded);
    EXPECT_EQ(state->recentCalculationFiles, std::vector<std::filesystem::path>{file});

    const struct {
        std::string bytes;
        const char* what;
    } failures[] = {
        {kHeader + "1\r\n", "a code line without its amount line"},
        {"199\r\nd\r\n", "cut in the header"},
        {std::string("\x00\x01", 2), "not text"},
    };
    // Each failure gives the same message and leaves the recent list as the one good load made it.
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.what);
        const std::filesystem::path path = data.Work() / "failed.diet";
        testing::WriteFile(path, failure.bytes);
        prompts.messages.clear();
        EXPECT_EQ(Load(path), LoadResult::Failed);
        EXPECT_EQ(prompts.messages, std::vector<std::string>{"Kan ej öppna beräkningen"});
        EXPECT_EQ(state->recentCalculationFiles, std::vector<std::filesystem::path>{file});
    }
    EXPECT_EQ(Load(data.Work() / "does-not-exist.diet"), LoadResult::Failed);
    EXPECT_EQ(state->recentCalculationFiles, std::vector<std::filesystem::path>{file});

    // Marked dirty so the load asks first. Cancel there, or No followed by a cancelled open
    // dialog, both give Cancelled.
    state->CalculationDirty = true;
    prompts.answers.push_back(Answer::Cancel);
    EXPECT_EQ(LoadCalculation(*state, prompts), LoadResult::Cancelled);
    prompts.answers.push_back(Answer::No);
    prompts.files.push_back(std::nullopt);
    EXPECT_EQ(LoadCalculation(*state, prompts), LoadResult::Cancelled);
}

// A file read apart from the run gives the rows and totals a load gives, from the tables or from
// memory, and leaves the open calculation alone.
TEST_F(CalcFileTest, ReadingApartMatchesALoadAndTouchesNoState)
{
    // The same rows as RowKindsLoadByTheirRules in meal 0, then a food in meal 1 and two diabetes
    // lines.
    WriteFile(file, kHeader + "Lunch med gäster:\r\n0.0/0@\r\nART77\r\n200.0/200@glas&8.15\r\nF1\r\n45.0/100@port\r\n"
                              "900\r\n250.0\r\nmissing\r\n10.0/1@g\r\n2\r\n50.0/@\r\n*0/0\r\n1\r\n60.0/120@st\r\n"
                              "*0/1\r\n*glukos/0/8.00/5,5/\r\n*kolhkvot/3/12/\r\n");
    std::vector<std::string> lines;
    ASSERT_TRUE(ReadTextLines(file, lines));
    // Added after the lines were read, so the checks below show that ReadCalculation leaves the
    // state's calculation alone.
    Add("Banan", "1");  // the user's own calculation

    TableFoodLookup tables(state->foodTables);
    MemoryFoodLookup memory(state->foodTables);
    // One reader goes through the food tables, the other through a lookup built in memory from
    // them; both must give the same rows.
    CalculationFile fromTables = ReadCalculation(lines, tables);
    CalculationFile fromMemory = ReadCalculation(lines, memory);
    EXPECT_EQ(Row(0, 0, 1).code, "1");
    EXPECT_TRUE(Row(0, 0, 2).IsEmpty());

    EXPECT_TRUE(fromTables.complete);
    EXPECT_EQ(fromTables.saveDate, "2026-01-01");
    EXPECT_EQ(fromTables.diabetesLines, (std::vector<std::string>{"*glukos/0/8.00/5,5/", "*kolhkvot/3/12/"}));
    ASSERT_EQ(fromTables.unknownFoods.size(), 1u);
    // The row is counted as in a load's message: the fifth row of day 0 meal 0, counting the text
    // row.
    EXPECT_EQ(fromTables.unknownFoods[0].row, 5);
    ASSERT_EQ(fromMemory.unknownFoods.size(), 1u);
    for (int m = 0; m < 2; ++m) {
        for (int r = 1; r <= 6; ++r) {
            SCOPED_TRACE("meal " + std::to_string(m) + " row " + std::to_string(r));
            const MealRow& a = fromTables.calculation.Row(0, m, r);
            const MealRow& b = fromMemory.calculation.Row(0, m, r);
            EXPECT_EQ(a.code, b.code);
            EXPECT_EQ(a.name, b.name);
            EXPECT_EQ(a.unit, b.unit);
            EXPECT_EQ(a.unitWeight, b.unitWeight);
            EXPECT_EQ(a.grams, b.grams);
            EXPECT_EQ(a.timeSlot, b.timeSlot);
            EXPECT_EQ(a.extraUnits[0].name, b.extraUnits[0].name);
            EXPECT_EQ(a.nutrients, b.nutrients);
        }
    }
    EXPECT_EQ(fromMemory.calculation.Row(0, 0, 2).code, "2");  // the article number's food
    EXPECT_EQ(fromMemory.calculation.Row(0, 0, 4).name, "Gammal gröt");
    EXPECT_EQ(memory.TranslateArticleNumber("ART77"), "2");
    // An article number with no food comes back unchanged.
    EXPECT_EQ(memory.TranslateArticleNumber("3"), "3");
    EXPECT_EQ(memory.Find("F1", kOldFormatOrder)->source, FoodSource::Fabrikant);
    // kOldFormatOrder leaves out nalvex2005, so 900 is not found with it.
    EXPECT_EQ(memory.Find("900", kOldFormatOrder), nullptr);  // the old format does not look in nalvex2005

    // Totals computed apart take the active norm and the alcohol factor from state, so they can be
    // compared with the loaded totals.
    TotalsOptions options;
    options.alcoholFactor = state->energyFactors.alcohol;
    auto apart = ComputeTotals(fromMemory.calculation, state->norm.activeNorm, options);
    state->CalculationDirty = false;
    ASSERT_EQ(Load(file), LoadResult::Loaded);
    // Day totals, missing counts and day price match the loaded calculation.
    EXPECT_EQ(apart->dayTotals[0], state->totals->dayTotals[0]);
    EXPECT_EQ(apart->mealMissing[0][0], state->totals->mealMissing[0][0]);
    EXPECT_EQ(apart->dayPrice[0], state->totals->dayPrice[0]);
    EXPECT_EQ(state->diabetes.glucose.days[0][0].value, "5,5");
    // *kolhkvot/3/12/ sets hourlyFactors[2], because the file counts hours from 1.
    EXPECT_EQ(state->diabetes.hourlyFactors[2], "12");
}

}  // namespace
}  // namespace velmora
