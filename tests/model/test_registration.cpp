// The diet registration: the sheet's operations, its ".skv" file (written, read back, refused) and
// the summary with its export.

#include <gtest/gtest.h>

#include <tuple>

#include "fixture.h"
#include "platform/textfile.h"
#include "program/registration_ops.h"
#include "program/workspace_ops.h"
#include "scriptedprompts.h"
#include "selection/nutrientselection.h"
#include "statistics/registration.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using testing::FixtureData;
using testing::ReadFile;
using testing::ScriptedPrompts;
using testing::WriteFile;

// Builds the tab-separated heading of the fixture's food table: six fixed columns, then one field
// name each for kJ, protein and fat in that order, so every data row in the constructor must give
// its values in that same order.
std::string Header()
{
    std::string header = "Kod\tLivsmedel\tEnhet\tPortionsstorlek\tEnhet1\tport1";
    for (int s : {slot::kJ, slot::protein, slot::fat})
        header += "\t" + std::string(NutrientFieldName(s));
    return header + "\n";
}

// Splits written file bytes into lines with SplitTextLines and default options, so tests can check
// a saved or exported file line by line.
std::vector<std::string> Lines(const std::string& bytes)
{
    std::vector<std::string> lines;
    SplitTextLines(bytes, lines, {});
    return lines;
}

// Each test starts from a fixture table of two foods and a program state whose selection is
// exactly kJ, protein and fat, with the registration sheet given one nutrient column for each.
class Registration : public ::testing::Test {
protected:
    Registration()
    {
        // Food 1 has a unit weight of 60 per dl, and kJ 200, protein 3.4 and fat 1.5 per 100 g.
        // Food 2 leaves Enhet1, port1 and fat empty, so the tests can see what a missing value
        // becomes.
        m_data.Table("nalvex100", Header() + "1\tMjölk 1.5%\tdl\t103\tdl\t60\t200\t3.4\t1.5\n"
                                             "2\tBröd; fullkorn\tskiva\t40\t\t\t1000\t10\t\n");
        m_state = m_data.Start();
        // Clearing first matters: only the three slots set below may be selected, and
        // RegistrationSlots then derives the sheet's nutrient columns from that selection.
        m_state->nutrientSelection = NoNutrientSelection();
        for (int s : {slot::kJ, slot::protein, slot::fat})
            m_state->nutrientSelection.Set(s, true);
        Sheet().nutrients = RegistrationSlots(m_state->nutrientSelection);
    }
    RegistrationSheet& Sheet() { return m_registration.sheet; }
    RegistrationState& State() { return m_registration; }
    // The food code travels inside braces in the entry's second string. Showing the registration
    // first makes AddFood put the food on the sheet; with no registration shown it goes into the
    // meal grid instead, as the last test checks.
    void Add(const std::string& code)
    {
        ShowRegistration(*m_state, &m_registration);
        AddFood(*m_state, m_prompts, FoodListEntry{"x", "x {" + code + "}"});
    }
    // A row of the summary's sheet: ID, day, meal and the one value.
    void Put(int row, const std::string& id, const std::string& day, const std::string& meal,
             const std::string& value)
    {
        Sheet().SetCell(row, regcol::id, id);
        Sheet().SetCell(row, regcol::day, day);
        Sheet().SetCell(row, regcol::meal, meal);
        // Every row gets a food name, and the single value goes into the first amount column,
        // which is the only nutrient once a test narrows the sheet to kJ.
        Sheet().SetCell(row, regcol::name, "mat");
        Sheet().SetCell(row, regcol::firstAmount, value);
    }
    // The label is the heading text that a nutrient slot gets in the saved ".skv" file.
    std::string Label(int slot) { return m_state->nutrientText[slot].label; }

    FixtureData m_data;
    std::unique_ptr<ProgramState> m_state;
    RegistrationState m_registration;
    // The scripted prompts hand out queued answers and file paths in order, and they record every
    // message and dialog title for the checks.
    ScriptedPrompts m_prompts;
};

TEST_F(Registration, AddedFoodsFillFreeRowsCopyTheRowAboveAndRecomputeFromGrams)
{
    Add("1");
    // The first food added to an empty sheet shows a one-time hint about the ID, day and meal
    // columns.
    EXPECT_EQ(m_prompts.messages,
              std::vector<std::string>{
                  "Om du fyller i Id, Dagnr, DagId och Måltid så kopieras de vid nästa livsmedelsval"});
    // With no amount given, the food is set to 100 g, so each amount equals its per-100 g value.
    // For example, protein is 3.4 in both columns.
    EXPECT_EQ(Sheet().Cell(1, regcol::grams), "100");
    EXPECT_EQ(Sheet().Cell(1, regcol::name), "Mjölk 1.5%");
    EXPECT_EQ(Sheet().Cell(1, regcol::code), "1");
    EXPECT_EQ(Sheet().Cell(1, regcol::firstAmount + 1), "3.4"); // protein, the second selected
    EXPECT_EQ(Sheet().Cell(1, regcol::firstPer100 + 1), "3.4");
    EXPECT_EQ(Sheet().Cell(1, regcol::unit), "dl");
    // The unit weight of 60 from the table's port1 column lands three columns after the unit.
    EXPECT_EQ(Sheet().Cell(1, regcol::unit + 3), "60");
    EXPECT_TRUE(State().RegistrationDirty);
    // The meals are left alone.
    EXPECT_FALSE(m_state->CalculationDirty);
    EXPECT_TRUE(m_state->calculation.Row(0, 0, 1).IsEmpty());

    // The ID through meal columns are filled with "v<column>" so that the next added food can be
    // checked for copying them from the row above. The hint at that point is not shown again.
    for (int c = regcol::id; c <= regcol::meal; ++c)
        Sheet().SetCell(1, c, "v" + std::to_string(c));
    Add("2");
    EXPECT_EQ(m_prompts.messages.size(), 1u);
    for (int c = regcol::id; c <= regcol::meal; ++c)
        EXPECT_EQ(Sheet().Cell(2, c), "v" + std::to_string(c));
    EXPECT_EQ(Sheet().Cell(2, regcol::firstAmount + 2), ""); // a missing fat value stays empty

    // Amounts are recomputed from grams times per-100 g values. At 250 g: kJ 200 × 2.5 = 500 with
    // no decimals, protein 3.4 × 2.5 = 8.5, and fat 1.5 × 2.5 = 3.75, shown as "3.8" with one
    // decimal.
    Sheet().SetCell(1, regcol::grams, "250");
    RecomputeRegistrationRow(*m_state, m_registration, 1, regcol::grams);
    EXPECT_EQ(Sheet().Cell(1, regcol::firstAmount), "500");
    EXPECT_EQ(Sheet().Cell(1, regcol::firstAmount + 1), "8.5");
    EXPECT_EQ(Sheet().Cell(1, regcol::firstAmount + 2), "3.8");
    // Gram text that is not a number counts as 0. Even the fat cell, which had no table value,
    // then shows "0.0".
    Sheet().SetCell(2, regcol::grams, "mycket");
    RecomputeRegistrationRow(*m_state, m_registration, 2, regcol::grams);
    EXPECT_EQ(Sheet().Cell(2, regcol::firstAmount), "0");
    EXPECT_EQ(Sheet().Cell(2, regcol::firstAmount + 2), "0.0");

    // An unknown code only brings up a message. No row is added, so the named row count stays at
    // 2.
    Add("99");
    EXPECT_EQ(m_prompts.messages.back(), "Livsmedel med nr 99 finns ej.");
    EXPECT_EQ(Sheet().NamedRows(), 2);

    // The weights list starts with the food's name. It then gives 60 g per dl, plus 9 and 3, which
    // are 0.15 and 0.05 of those 60 g. The heading row 0 gives an empty list.
    EXPECT_EQ(ShowRegistrationWeights(m_registration, 1),
              (std::vector<std::string>{"Mjölk 1.5%", "60  g/dl", "9   g/msk", "3   g/tsk"}));
    EXPECT_TRUE(ShowRegistrationWeights(m_registration, 0).empty());
}

TEST_F(Registration, InsertAndDeleteLoseNoRowAndSetTheFlag)
{
    // Fills every row up to kRegistrationMinRows. The expectation of "f4999" one row lower after
    // the insert holds only if that constant is 4999, and it shows that the last row is pushed
    // down rather than lost.
    for (int r = 1; r <= kRegistrationMinRows; ++r)
        Sheet().SetCell(r, regcol::name, "f" + std::to_string(r));
    InsertRegistrationRow(*m_state, m_registration, 1);
    EXPECT_TRUE(State().RegistrationDirty);
    EXPECT_EQ(Sheet().Cell(1, regcol::name), "");
    EXPECT_EQ(Sheet().Cell(kRegistrationMinRows + 1, regcol::name), "f4999");
    // The row count includes the heading row 0, so one inserted row makes it the minimum plus 2.
    EXPECT_EQ(Sheet().RowCount(), kRegistrationMinRows + 2);

    State().RegistrationDirty = false;
    DeleteRegistrationRow(*m_state, m_registration, 1);
    EXPECT_TRUE(State().RegistrationDirty);
    EXPECT_EQ(Sheet().Cell(1, regcol::name), "f1");
    EXPECT_EQ(Sheet().UsedRows(), kRegistrationMinRows);
}

TEST_F(Registration, SummaryGroupsConsecutiveRows)
{
    using Row = std::tuple<const char*, const char*, const char*, const char*>;
    // Each case gives its sheet rows as ID, day, meal and value. It expects one summary line per
    // SummaryRow, made of text columns 1, 2, 4 and 8 plus the row and day counts.
    struct Case {
        const char* name;
        std::vector<Row> rows;
        std::vector<std::string> summary; // id|day|meal|value|rows|days
    } cases[] = {
        {"example",
         {{"A", "1", "Frukost", "100"},
          {"A", "1", "Frukost", "50"},
          {"A", "1", "Lunch", "200"},
          {"A", "2", "Frukost", "120"}},
         {"A|1|Frukost|150.00|2|0", "A|1|Lunch|200.00|1|0", "A|1|Dagsumma|350.00|3|0",
          "A|2|Frukost|120.00|1|0", "A|2|Dagsumma|120.00|1|0", "A|Medelvärde||235.00|4|2"}},
        {"an empty ID ends it",
         {{"A", "1", "Lunch", "10"}, {"", "1", "Lunch", "5"}, {"A", "1", "Lunch", "7"}},
         {"A|1|Lunch|10.00|1|0", "A|1|Dagsumma|10.00|1|0", "A|Medelvärde||10.00|1|1"}},
        {"slut ends it",
         {{"A", "1", "Lunch", "10"}, {"slut", "", "", ""}, {"B", "1", "Lunch", "7"}},
         {"A|1|Lunch|10.00|1|0", "A|1|Dagsumma|10.00|1|0", "A|Medelvärde||10.00|1|1"}},
        {"a person twice is two groups",
         {{"A", "1", "Lunch", "1"}, {"B", "1", "Lunch", "2"}, {"A", "1", "Lunch", "3,5"}},
         {"A|1|Lunch|1.00|1|0", "A|1|Dagsumma|1.00|1|0", "A|Medelvärde||1.00|1|1", "B|1|Lunch|2.00|1|0",
          "B|1|Dagsumma|2.00|1|0", "B|Medelvärde||2.00|1|1", "A|1|Lunch|3.50|1|0", "A|1|Dagsumma|3.50|1|0",
          "A|Medelvärde||3.50|1|1"}},
        {"nothing without a first ID", {{"", "1", "Lunch", "1"}, {"A", "1", "Lunch", "1"}}, {}},
    };
    Sheet().nutrients = {slot::kJ};
    m_state->nutrientSelection = NoNutrientSelection();
    m_state->nutrientSelection.Set(slot::kJ, true);
    for (const Case& c : cases) {
        // The sheet is cleared between cases so that no rows of a longer case are left under a
        // shorter one.
        Sheet().Clear();
        int r = 0;
        for (const auto& [id, day, meal, value] : c.rows)
            Put(++r, id, day, meal, value);
        SummarizeRegistration(*m_state, m_registration);
        std::vector<std::string> got;
        for (const SummaryRow& row : State().summary.rows) {
            const auto texts = SummaryRowTexts(row);
            got.push_back(texts[1] + "|" + texts[2] + "|" + texts[4] + "|" + texts[8] + "|" +
                          std::to_string(row.rows) + "|" + std::to_string(row.days));
        }
        EXPECT_EQ(got, c.summary) << c.name;
    }
}

TEST_F(Registration, SummaryGoesOnPastEveryGridLimitAndIsExported)
{
    // 2,000 persons of one meal each: 6,000 summary rows, far more than the 1,499 of a grid.
    Sheet().nutrients = {slot::kJ};
    // Each person has one meal, which gives three summary rows: the meal, the Dagsumma and the
    // Medelvärde. That makes 2,000 × 3 = 6,000 rows.
    for (int r = 1; r <= 2000; ++r)
        Put(r, "P" + std::to_string(r), "1", "Lunch", "1.25");
    SummarizeRegistration(*m_state, m_registration);
    ASSERT_EQ(State().summary.rows.size(), 6000u);
    EXPECT_EQ(State().summary.rows.back().id, "P2000");

    const fs::path out = m_data.Work() / "summary.skv";
    m_prompts.files = {out};
    EXPECT_TRUE(ExportSummary(*m_state, m_registration, m_prompts));
    const std::vector<std::string> lines = Lines(ReadFile(out));
    ASSERT_EQ(lines.size(), 6000u);
    // The export writes one line per summary row with ";" separators and decimal commas. A meal
    // line for P1 starts with the ID, day, empty day ID and meal, then the value 1,25 in the
    // eighth field.
    EXPECT_EQ(lines[0], "P1;1;;Lunch;;;;1,25;" + std::string(74 - 8, ';') + ";");
    EXPECT_EQ(lines[2].substr(0, lines[2].find("1,25") + 5), "P1;Medelvärde;;;;;;1,25;");
    EXPECT_EQ(m_prompts.messages.back(), "6000 rader sparade.");
}

TEST_F(Registration, SavedFileAsSpreadsheetsReadItAndCountedRows)
{
    // Twelve named rows are written. Row 13 is set empty and must be skipped, so the file holds 12
    // data lines under one heading line.
    for (int r = 1; r <= 12; ++r) {
        Put(r, "A", "1", "Lunch", "12.5");
        Sheet().SetCell(r, regcol::grams, "100.5");
    }
    // Row 3 has a ";" and quotes in its name, which must be quoted with the quotes doubled. Row 4
    // has an ID like "1.2", which stays as written. Row 5 has text that starts with "=".
    Sheet().SetCell(3, regcol::name, "Saft; \"röd\" 1.5%");
    Sheet().SetCell(4, regcol::id, "1.2");
    Sheet().SetCell(5, regcol::name, "=1+2");
    Sheet().SetRow(13, {}); // an empty row is not written
    State().RegistrationDirty = true;
    // The chosen name has no extension, and the save adds ".skv", which is the name the file is
    // read back under.
    const fs::path file = m_data.Work() / "survey";
    m_prompts.files = {file};
    ASSERT_TRUE(SaveRegistration(*m_state, m_registration, m_prompts));
    EXPECT_EQ(m_prompts.messages, std::vector<std::string>{"12 rader sparade."});
    EXPECT_FALSE(State().RegistrationDirty);
    EXPECT_EQ(m_prompts.dialogTitles, std::vector<std::string>{"Spara projekt"});

    const std::vector<std::string> lines = Lines(ReadFile(file.string() + ".skv"));
    ASSERT_EQ(lines.size(), 13u);
    // The heading starts with an empty first field, then the fixed column names, then the nutrient
    // labels in the sheet's order.
    const std::string heading = ";ID;Dagnr;Dag Id;Måltid;Gram;Livsmedel;Livskod;" + Label(slot::kJ) + ";" +
                                Label(slot::protein) + ";" + Label(slot::fat) + ";";
    EXPECT_EQ(lines[0].substr(0, heading.size()), heading);
    // The first field is the row number. Grams and amounts get a decimal comma (100,5 and 12,5),
    // and the empty day ID and food code stay as empty fields.
    EXPECT_EQ(lines[1].substr(0, 32), "1;A;1;;Lunch;100,5;mat;;12,5;;;;");
    EXPECT_NE(lines[3].find(";\"Saft; \"\"röd\"\" 1.5%\";"), std::string::npos);
    EXPECT_EQ(lines[4].substr(0, 6), "4;1.2;");
    EXPECT_NE(lines[5].find(";'=1+2;"), std::string::npos) << "a formula-like text is neutralised";
    // 141 separators means 142 fields on every line, the same count that the refused-file test
    // quotes for the heading row.
    for (std::size_t k : {0, 1, 4, 12})
        EXPECT_EQ(std::count(lines[k].begin(), lines[k].end(), ';'), 141) << lines[k];
}

TEST_F(Registration, TwelveThousandRowsReadBackCellForCell)
{
    RegistrationSheet& sheet = Sheet();
    // The rows mix a 100,000-character name, texts with ";", quotes, a leading "-" or "=", and an
    // empty per-100 g column. The file must bring each one back unchanged, so any marking added on
    // write has to be undone on read.
    const std::string longName(100000, 'x'); // far past any line limit
    for (int r = 1; r <= 12000; ++r) {
        sheet.SetCell(r, regcol::id, "P" + std::to_string(r / 120));
        sheet.SetCell(r, regcol::day, std::to_string(r % 4 + 1));
        sheet.SetCell(r, regcol::dayId, r % 7 == 0 ? "mån; 1.3" : r % 11 == 0 ? "-tis" : "");
        sheet.SetCell(r, regcol::meal, r % 2 ? "Frukost" : "Lunch \"sen\"");
        sheet.SetCell(r, regcol::grams, std::to_string(r % 300) + ".5");
        sheet.SetCell(r, regcol::name, r == 5000   ? longName
                                       : r == 6000 ? "=SUMMA(1;2)"
                                                   : "Mjölk 0.5% nr " + std::to_string(r));
        sheet.SetCell(r, regcol::code, std::to_string(r));
        for (std::size_t i = 0; i < sheet.nutrients.size(); ++i) {
            sheet.SetCell(r, sheet.AmountColumn(i), std::to_string(r % 97) + "." + std::to_string(i));
            sheet.SetCell(r, sheet.Per100Column(i), i == 1 ? "" : "-" + std::to_string(i) + ".25");
        }
        sheet.SetCell(r, regcol::unit, "dl");
        sheet.SetCell(r, regcol::unit + 1, "103");
        sheet.SetCell(r, regcol::unit + 8, "st 2.5");
    }
    const fs::path file = m_data.Work() / "big.skv";
    ASSERT_TRUE(WriteRegistrationFile(file, sheet, m_state->nutrientText));
    RegistrationSheet read;
    const Status status = ReadRegistrationFile(file, m_state->nutrientText, RegistrationRead::Full, read);
    ASSERT_TRUE(status) << status.message;
    ASSERT_EQ(read.UsedRows(), 12000);
    EXPECT_EQ(read.nutrients, sheet.nutrients);
    for (int r = 1; r <= 12000; ++r) {
        // Column 0 is not compared. The check stops at the first differing cell, so a broken read
        // gives one failure instead of thousands, and it shows only 40 characters of what was
        // read.
        for (int c = 1; c < kRegistrationColumns; ++c) {
            if (read.Cell(r, c) != sheet.Cell(r, c)) {
                ADD_FAILURE() << "row " << r << " column " << c << ": " << read.Cell(r, c).substr(0, 40);
                return;
            }
        }
    }
}

TEST_F(Registration, ColumnsFollowTheFileHeadingNotTheSelection)
{
    // Saved with fat before protein, under a selection that has no energy.
    RegistrationSheet saved;
    // The file's nutrient order, fat then protein, differs from the fixture's selection, which has
    // kJ, protein and fat.
    saved.nutrients = {slot::fat, slot::protein};
    saved.SetCell(1, regcol::id, "A");
    saved.SetCell(1, regcol::name, "Ost");
    saved.SetCell(1, saved.AmountColumn(0), "27.5");
    saved.SetCell(1, saved.AmountColumn(1), "25.1");
    const fs::path file = m_data.Work() / "other.skv";
    ASSERT_TRUE(WriteRegistrationFile(file, saved, m_state->nutrientText));

    m_prompts.files = {file};
    ASSERT_TRUE(OpenRegistration(*m_state, m_registration, m_prompts));
    // Opening takes its columns from the file heading, so fat is in the first amount column, and a
    // message warns that the nutrients may differ from those used before.
    EXPECT_EQ(Sheet().nutrients, (std::vector<int>{slot::fat, slot::protein}));
    EXPECT_EQ(Sheet().Cell(1, regcol::firstAmount), "27.5");
    EXPECT_EQ(m_prompts.messages.back(),
              "Kolla att du räknar med samma näringsämnen som tidgare, annars blir det fel.");
    SummarizeRegistration(*m_state, m_registration);
    EXPECT_EQ(State().summary.nutrients, (std::vector<int>{slot::fat, slot::protein}));
    // The summary keeps the sheet's order, so value 1 of the last row is protein, 25.1.
    EXPECT_FLOAT_EQ(State().summary.rows.back().values[1], 25.1f);
}

TEST_F(Registration, FilesThatCannotBeReadCorrectlyAreRefused)
{
    RegistrationSheet good;
    good.nutrients = {slot::protein};
    good.SetCell(1, regcol::id, "A");
    good.SetCell(1, regcol::name, "Ost");
    good.SetCell(1, regcol::firstAmount, "5");
    // The valid lines come from the bytes of a good file. Each case then joins a changed copy with
    // CRLF and encodes it as Windows-1252, so only the change differs from a file that reads.
    const std::vector<std::string> valid = Lines(RegistrationFileBytes(good, m_state->nutrientText));
    auto join = [](std::vector<std::string> lines) {
        std::string text;
        for (const std::string& line : lines)
            text += line + "\r\n";
        return EncodeWindows1252(text);
    };
    auto replaced = [&](std::size_t line, const std::string& from, const std::string& to) {
        std::vector<std::string> lines = valid;
        // Only the first match on the chosen line is replaced.
        lines[line].replace(lines[line].find(from), from.size(), to);
        return join(lines);
    };
    struct Case {
        const char* name;
        std::string bytes;
        std::string message;
    } cases[] = {
        {"fewer fields", join({valid[0], valid[1], "2;A;1;;;"}), "Rad 3: 6 fält, färre än rubrikradens 142."},
        {"unknown label", replaced(0, ";" + Label(slot::protein) + ";", ";Gurka g;"),
         "Rad 1: okänd rubrik \"Gurka g\" i kolumn 9"},
        {"a ';' in a cell of an old file", replaced(1, ";Ost;", ";O;st;"), "Rad 2: ett värde i kolumn 10"},
        {"no registration", replaced(0, ";ID;", ";Identitet;"), "Rad 1: kolumn 2 har rubriken \"Identitet\""},
        {"empty", "", "Filen är tom"},
        {"binary", std::string("\0\1\2", 3), "är ingen textfil"},
    };
    const fs::path file = m_data.Work() / "bad.skv";
    // The "kvar" cell proves that a refused open leaves the current sheet as it was.
    Sheet().SetCell(1, regcol::name, "kvar");
    for (const Case& c : cases) {
        WriteFile(file, c.bytes);
        m_prompts.files = {file};
        m_prompts.messages.clear();
        EXPECT_FALSE(OpenRegistration(*m_state, m_registration, m_prompts)) << c.name;
        ASSERT_EQ(m_prompts.messages.size(), 1u) << c.name;
        EXPECT_EQ(m_prompts.messages[0].rfind("Kan ej läsa filen\n", 0), 0u) << c.name;
        EXPECT_NE(m_prompts.messages[0].find(c.message), std::string::npos)
            << c.name << ": " << m_prompts.messages[0];
        EXPECT_EQ(Sheet().Cell(1, regcol::name), "kvar") << c.name;
    }
    // The unchanged lines read back fine, so each refusal above comes from its own change alone.
    WriteFile(file, join(valid));
    RegistrationSheet read;
    EXPECT_TRUE(ReadRegistrationFile(file, m_state->nutrientText, RegistrationRead::Full, read));
}

TEST_F(Registration, UnsavedWorkIsKeptWhenTheSaveDoesNotHappen)
{
    Sheet().SetCell(1, regcol::name, "Ost");
    State().RegistrationDirty = true;

    // Yes, then the save dialog is cancelled: "Ny" stops and the sheet stays.
    m_prompts.answers = {Answer::Yes};
    // Answering Yes asks for a save. A cancelled save dialog then stops "Ny" before anything is
    // cleared.
    m_prompts.files = {std::nullopt};
    EXPECT_FALSE(NewRegistration(*m_state, m_registration, m_prompts));
    EXPECT_EQ(Sheet().Cell(1, regcol::name), "Ost");
    EXPECT_TRUE(State().RegistrationDirty);

    // Yes, then the write fails: the old file is untouched, the flag stays, "Hämta" asks again.
    const fs::path file = m_data.Work() / "kept.skv";
    WriteFile(file, "old");
    m_prompts.answers = {Answer::Yes};
    m_prompts.files = {file};
    {
        // The scoped failure makes the save write fail only while the block runs.
        ScopedSaveFailure failure(10);
        EXPECT_FALSE(OpenRegistration(*m_state, m_registration, m_prompts));
    }
    EXPECT_EQ(m_prompts.messages.back(), "Kan ej spara beräkningen");
    EXPECT_EQ(ReadFile(file), "old");
    EXPECT_TRUE(State().RegistrationDirty);
    EXPECT_EQ(Sheet().Cell(1, regcol::name), "Ost");

    // Cancel stops "Ny" again, while No drops the unsaved sheet without saving and clears the
    // flag.
    m_prompts.answers = {Answer::Cancel};
    EXPECT_FALSE(NewRegistration(*m_state, m_registration, m_prompts));
    m_prompts.answers = {Answer::No};
    EXPECT_TRUE(NewRegistration(*m_state, m_registration, m_prompts));
    EXPECT_EQ(Sheet().UsedRows(), 0);
    EXPECT_FALSE(State().RegistrationDirty);
}

TEST_F(Registration, SummaryIsNotWrittenOverTheRegistration)
{
    Put(1, "A", "1", "Lunch", "5");
    const fs::path file = m_data.Work() / "Survey.skv";
    m_prompts.files = {file};
    ASSERT_TRUE(SaveRegistration(*m_state, m_registration, m_prompts));
    const std::string saved = ReadFile(file);
    SummarizeRegistration(*m_state, m_registration);
    for (const fs::path& target :
         {file, fs::path(m_data.Work() / "SURVEY"), fs::path(m_data.Work() / "." / "survey.skv")}) {
        m_prompts.files = {target};
        EXPECT_FALSE(ExportSummary(*m_state, m_registration, m_prompts)) << target;
        EXPECT_NE(m_prompts.messages.back().find("kostundersökningens egen fil"), std::string::npos);
    }
    EXPECT_EQ(ReadFile(file), saved);
}

TEST_F(Registration, NewValuesComeFromTheTablesUnderTheSelectionInForce)
{
    // A registration of two foods and one the tables do not have; its nutrient columns are stale.
    const std::string heading = ";ID;Dagnr;Dag Id;Måltid;Gram;Livsmedel;Livskod;Gammal;";
    WriteFile(m_data.Work() / "old.skv",
              EncodeWindows1252(heading + "\r\n1;A;1;;Lunch;50;Mjölk;1;9;\r\n2;A;1;;Lunch;200;Bröd;2;9;\r\n"
                                          "3;A;1;;Lunch;10;Okänd;77;9;\r\n"));
    m_state->nutrientSelection = NoNutrientSelection();
    m_state->nutrientSelection.Set(slot::protein, true);
    m_prompts.files = {m_data.Work() / "old.skv"};
    ASSERT_TRUE(OpenRegistration(*m_state, m_registration, m_prompts, true));
    EXPECT_EQ(Sheet().nutrients, std::vector<int>{slot::protein});
    EXPECT_EQ(Sheet().Cell(1, regcol::name), "Mjölk");
    // Values come from the table: milk at 50 g gives 3.4 × 0.5 = 1.7, and bread at 200 g gives 10
    // × 2 = "20.0" along with the table's unit "skiva". Code 77 is not in the table, so its cell
    // stays empty and it is named in the message.
    EXPECT_EQ(Sheet().Cell(1, regcol::firstPer100), "3.4");
    EXPECT_EQ(Sheet().Cell(1, regcol::firstAmount), "1.7");
    EXPECT_EQ(Sheet().Cell(2, regcol::firstAmount), "20.0");
    EXPECT_EQ(Sheet().Cell(2, regcol::unit), "skiva");
    EXPECT_EQ(Sheet().Cell(3, regcol::firstAmount), "");
    EXPECT_TRUE(State().RegistrationDirty);
    EXPECT_NE(m_prompts.messages.back().find(" 77"), std::string::npos);
}

TEST_F(Registration, AFoodChosenWhileTheSheetIsShownLeavesTheMealAsItWas)
{
    // Dropped into the meal grid in insert mode: no row of the meal moves.
    m_state->calculation.Row(0, 0, 1).code = "1";
    m_state->calculation.Row(0, 0, 1).name = "kvar";
    ShowRegistration(*m_state, &m_registration);
    AddFood(*m_state, m_prompts, FoodListEntry{"x", "x {2}"}, 1, true);
    EXPECT_EQ(m_state->calculation.Row(0, 0, 1).name, "kvar");
    EXPECT_TRUE(m_state->calculation.Row(0, 0, 2).IsEmpty());
    EXPECT_EQ(Sheet().Cell(1, regcol::name), "Bröd; fullkorn");
    // Once the registration is hidden, the same choice goes into the meal grid. It lands in row 2,
    // after the occupied row 1.
    ShowRegistration(*m_state, nullptr);
    AddFood(*m_state, m_prompts, FoodListEntry{"x", "x {2}"});
    EXPECT_EQ(m_state->calculation.Row(0, 0, 2).name, "Bröd; fullkorn");
}

} // namespace
} // namespace velmora
