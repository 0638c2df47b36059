/*
 * Exercises the registration subcommands summarize and recompute on a semicolon-separated survey
 * file stored in Windows-1252. The fixture builds a two-food table, initialises the data folder
 * and writes a header plus four rows for one person over two days. Run then puts the data folder
 * and the registration group in front of each call. Summaries total the amount columns as the file
 * holds them, while recompute replaces those amounts from the tables and writes a new file that
 * summarize can read back.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "clirun.h"
#include "fixture.h"
#include "platform/textfile.h"

namespace velmora {
namespace {

using testing::Cli;
using testing::CliRun;
using testing::FixtureData;
using testing::ReadFile;
using testing::WriteFile;

// A registration line: row number, ID, day, day ID, meal, grams, food, code, then the amount and
// per-100-g columns of protein and fat, and the ten unit columns.
std::string Line(const std::string& first8, const std::string& amounts, const std::string& per100)
{
    // first8 closes 8 fields and amounts 2. The first loop adds 58 empty fields to reach 68,
    // per100 makes 70, and the second loop makes 140. The closing ';' leaves 142 fields, the
    // header width that the refused-file case quotes.
    std::string line = first8 + amounts;
    for (int c = 10; c < 68; ++c)
        line += ";";
    line += per100;
    for (int c = 70; c < 140; ++c)
        line += ";";
    return line + ";\r\n";
}

class CliRegistration : public ::testing::Test {
protected:
    CliRegistration()
    {
        m_data.Table("nalvex100", "Kod\tLivsmedel\tEnhet\tPortionsstorlek\tProtein _g_\tFett _g_\n"
                                  "1\tMjölk\tdl\t103\t3.4\t1.5\n"
                                  "2\tBröd\tskiva\t40\t10\t5\n");
        m_folder = m_data.DataFolder().string();
        EXPECT_EQ(Cli({"--data-dir", m_folder, "init"}).code, 0);
        m_file = m_data.Work() / "survey.skv";
        // The summary example: four rows of one person over two days, amounts in protein.
        WriteFile(m_file, EncodeWindows1252(Line(";ID;Dagnr;Dag Id;Måltid;Gram;Livsmedel;Livskod;",
                                                 "prot g;fett g;", "prot g;fett g;") +
                                            Line("1;A;1;;Frukost;100;Mjölk;1;", "100;1,5;", "3,4;1,5;") +
                                            Line("2;A;1;;Frukost;50;Mjölk;1;", "50;;", "3,4;1,5;") +
                                            Line("3;A;1;;Lunch;200;Bröd;2;", "200;;", "10;5;") +
                                            Line("4;A;2;;Frukost;120;Bröd;2;", "120;;", "10;5;")));
    }
    CliRun Run(std::vector<std::string> args)
    {
        args.insert(args.begin(), {"--data-dir", m_folder, "registration"});
        return Cli(args);
    }

    FixtureData m_data;
    std::string m_folder;
    std::filesystem::path m_file;
};

TEST_F(CliRegistration, SummaryAsJsonTextAndExport)
{
    // Sums come from the file's amount columns, not from the tables. Day 1 breakfast is 100 + 50 =
    // 150 protein, and 1,5 plus an empty cell = 1.5 fat. The average divides the day totals by 2
    // days: (350 + 120) / 2 = 235 and 1.5 / 2 = 0.75.
    CliRun json = Run({"summarize", m_file.string(), "--json", "--selection", "all"});
    ASSERT_EQ(json.code, 0) << json.err;
    EXPECT_EQ(
        json.out,
        "{\"nutrients\":[\"prot g\",\"fett g\"],\"groups\":["
        "{\"kind\":\"meal\",\"id\":\"A\",\"day\":\"1\",\"meal\":\"Frukost\",\"rows\":2,"
        "\"values\":{\"prot g\":150,\"fett g\":1.5}},"
        "{\"kind\":\"meal\",\"id\":\"A\",\"day\":\"1\",\"meal\":\"Lunch\",\"rows\":1,"
        "\"values\":{\"prot g\":200,\"fett g\":0}},"
        "{\"kind\":\"day\",\"id\":\"A\",\"day\":\"1\",\"rows\":3,\"values\":{\"prot g\":350,\"fett g\":1.5}},"
        "{\"kind\":\"meal\",\"id\":\"A\",\"day\":\"2\",\"meal\":\"Frukost\",\"rows\":1,"
        "\"values\":{\"prot g\":120,\"fett g\":0}},"
        "{\"kind\":\"day\",\"id\":\"A\",\"day\":\"2\",\"rows\":1,\"values\":{\"prot g\":120,\"fett g\":0}},"
        "{\"kind\":\"average\",\"id\":\"A\",\"rows\":4,\"days\":2,\"values\":{\"prot g\":235,\"fett "
        "g\":0.75}}"
        "]}\n");

    CliRun text = Run({"summarize", m_file.string(), "--selection", "all"});
    ASSERT_EQ(text.code, 0) << text.err;
    EXPECT_NE(text.out.find("A\tMedelvärde\t\t235.00\t0.75\n"), std::string::npos) << text.out;

    const std::filesystem::path out = m_data.Work() / "summary.skv";
    CliRun exported = Run({"summarize", m_file.string(), "--out", out.string(), "--selection", "all"});
    ASSERT_EQ(exported.code, 0) << exported.err;
    // Six rows, one per group: two meals and a day total for day 1, one meal and a day total for
    // day 2, and the average.
    EXPECT_EQ(exported.out, "6 rader sparade i " + out.string() + "\n");
    const std::string written = ReadFile(out);
    // The file opens with the first group and no heading row, written with a decimal comma and two
    // decimals.
    EXPECT_EQ(written.substr(0, written.find("\r\n")),
              "A;1;;Frukost;;;;150,00;1,50;" + std::string(74 - 9, ';') + ";");
}

TEST_F(CliRegistration, RefusedFilesWriteNothing)
{
    const std::string saved = ReadFile(m_file);
    // A name that differs from the input only in letter case still counts as the registration
    // itself. The result is usage error 2, and the input stays byte for byte unchanged.
    CliRun self = Run({"summarize", m_file.string(), "--out", (m_data.Work() / "SURVEY.skv").string()});
    EXPECT_EQ(self.code, 2);
    EXPECT_NE(self.err.find("registreringen själv"), std::string::npos) << self.err;
    EXPECT_EQ(ReadFile(m_file), saved);

    // Case one drops the last 11 separators of row 5, leaving 130 and so 131 fields. Case two
    // renames the ID heading of column 2.
    struct Case {
        std::string bytes;
        std::string message;
    } cases[] = {
        {saved.substr(0, saved.rfind(";;;;;;;;;;;\r\n")) + "\r\n",
         "Rad 5: 131 fält, färre än rubrikradens 142."},
        {";Id x" + saved.substr(saved.find(";Dagnr")), "Rad 1: kolumn 2 har rubriken \"Id x\""},
    };
    const std::filesystem::path bad = m_data.Work() / "bad.skv";
    const std::filesystem::path out = m_data.Work() / "out.skv";
    // Both subcommands must fail with code 1 on either file and never create the output.
    for (const Case& c : cases) {
        WriteFile(bad, c.bytes);
        for (const char* command : {"summarize", "recompute"}) {
            CliRun run = Run({command, bad.string(), "--out", out.string()});
            EXPECT_EQ(run.code, 1) << command;
            EXPECT_NE(run.err.find(c.message), std::string::npos) << command << ": " << run.err;
            EXPECT_FALSE(std::filesystem::exists(out)) << command;
        }
    }
    EXPECT_EQ(Run({"recompute", m_file.string()}).code, 2); // --out is required
}

TEST_F(CliRegistration, RecomputeTakesValuesFromTheTables)
{
    // The bread's code now names a food the tables do not have.
    std::string changed = ReadFile(m_file);
    for (const char* row : {"\r\n3;", "\r\n4;"}) {
        // Searching from the row start past the bread name lands on the food code. A plain search
        // from row 4 would first match its day field, which also reads ';2;'.
        const std::size_t at = changed.find(";2;", changed.find(";Br", changed.find(row)));
        changed.replace(at, 3, ";9;");
    }
    WriteFile(m_file, changed);
    const std::filesystem::path out = m_data.Work() / "new.skv";
    CliRun run = Run({"recompute", m_file.string(), "--out", out.string(), "--selection", "all"});
    ASSERT_EQ(run.code, 0) << run.err;
    // Recompute counts the four registration rows it wrote, and the unknown code is only a warning
    // on stderr.
    EXPECT_EQ(run.out, "4 rader sparade i " + out.string() + "\n");
    EXPECT_NE(run.err.find("Livsmedel med nr 9 finns ej"), std::string::npos) << run.err;
    CliRun summary = Run({"summarize", out.string(), "--json", "--selection", "all"});
    ASSERT_EQ(summary.code, 0) << summary.err;
    // 100 g and 50 g of milk: 5.1 g protein on day 1; the unknown bread counts nothing.
    EXPECT_NE(summary.out.find("{\"kind\":\"day\",\"id\":\"A\",\"day\":\"1\",\"rows\":3,\"values\":{"),
              std::string::npos);
    // At 3.4 per 100 g from the table, that is 3.4 + 1.7; the file's own amount of 150 no longer
    // counts.
    EXPECT_NE(summary.out.find("\"prot g\":5.1,"), std::string::npos) << summary.out;
}

} // namespace
} // namespace velmora
