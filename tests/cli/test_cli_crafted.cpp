#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "clirun.h"
#include "fixture.h"
#include "foodtables/xlsx_reader.h"
#include "platform/textfile.h"
#include "xlsxbuilder.h"

// Address-space limits cannot hold a program built with AddressSanitizer, which reserves terabytes.
#if defined(__SANITIZE_ADDRESS__)
#define VELMORA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMORA_ASAN 1
#endif
#endif

namespace velmora {
namespace {

namespace fs = std::filesystem;
using testing::Cli;
using testing::FixtureData;
using testing::ReadFile;
using testing::WriteFile;

bool Contains(const std::string& text, const std::string& what)
{
    return text.find(what) != std::string::npos;
}

std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

struct ProcessRun {
    int code;
    std::string out, err;
};

// Runs the built program as its own process; with a limit, within that much address space.
ProcessRun RunProgram(const fs::path& work, const std::vector<std::string>& args,
                      std::optional<unsigned long long> addressSpace = std::nullopt)
{
    std::string command =
        addressSpace ? "prlimit --as=" + std::to_string(*addressSpace) + " -- " : std::string();
    command += Quoted(TestCliPath());
    for (const std::string& arg : args)
        command += ' ' + Quoted(arg);
    command += " >" + Quoted((work / "stdout").string()) + " 2>" + Quoted((work / "stderr").string());
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(work / "stdout"),
            ReadFile(work / "stderr")};
}

// The header of a calculation file, then its lines.
std::string Calculation(const std::string& rows)
{
    std::string text = "199\r\n2026-12-01\r\nflera maltider\r\n";
    for (int i = 0; i < 9; ++i)
        text += "reserv\r\n";
    return text + rows;
}

// Files whose bytes a case must leave exactly as they were (nullopt: the file must not exist).
using Snapshot = std::map<fs::path, std::optional<std::string>>;
Snapshot Take(const std::vector<fs::path>& files)
{
    Snapshot snapshot;
    for (const fs::path& file : files)
        snapshot[file] = fs::exists(file) ? std::optional<std::string>(ReadFile(file)) : std::nullopt;
    return snapshot;
}

class CliCrafted : public ::testing::Test {
protected:
    CliCrafted()
    {
        m_data.Table("nalvex100", "Kod\tLivsmedel\tPortionsstorlek\tEnhet\tEnergi _kJ_ _kJ_\n"
                                  "1\tMüsli\t100\tport\t1260\n"
                                  "7\t-2+3 Müsli\t100\tport\t1000\n");
        m_folder = m_data.DataFolder();
        EXPECT_EQ(Cli({"--data-dir", m_folder.string(), "init"}).code, 0);
        // The user's own edits of the data folder's small files.
        WriteFile(m_folder / "aktiv.txt", "Promenad;3,5;\r\n");
        WriteFile(m_folder / "losenord.txt", "HEMLIS\r\n");

        m_calc = Work() / "calc.diet";
        testing::WriteTwoMealCalculation(m_calc);
        WriteFile(Work() / "calc.txt", "Mina anteckningar\r\n");
        fs::create_hard_link(m_calc, Work() / "alias.diet");
        m_plain = Work() / "plain.diet";
        testing::WriteTwoMealCalculation(m_plain);

        fs::create_directories(Work() / "study");
        WriteFile(Work() / "study" / "=1+2.diet",
                  Calculation("=cmd|'/C calc'!A0:x\r\n-5.0/0@\r\n7\r\n100.0/100@port\r\n*0/0\r\n"));
        WriteFile(Work() / "study" / "=1+2.dnamn", "@SUM(1)\r\n");

        fs::create_directories(Work() / "other");
        WriteFile(Work() / "other" / "notes.txt", "Användarens egna anteckningar\r\n");
        WriteFile(Work() / "other" / "notes.dnamn", "Användarens lista\r\n");
    }
    fs::path Work() const { return m_data.Work(); }
    std::vector<std::string> With(std::vector<std::string> args) const
    {
        args.insert(args.begin(), {"--data-dir", m_folder.string()});
        return args;
    }

    FixtureData m_data;
    fs::path m_folder, m_calc, m_plain;
};

// An output that is one of the inputs, or a save over files the calculation does not own, is refused
// or leaves those files alone, and no input changes.
TEST_F(CliCrafted, OutputsNeverReplaceTheirInputsOrOtherFiles)
{
    const std::string calc = m_calc.string(), plain = m_plain.string(), work = Work().string();
    const std::string print = "print";
    const std::vector<std::string> report = {"--scope",  "all", "--detail", "foods",
                                             "--format", "txt", "--out"};
    auto printTo = [&](const std::string& out) {
        std::vector<std::string> args = {print, calc};
        args.insert(args.end(), report.begin(), report.end());
        args.push_back(out);
        return args;
    };
    struct Case {
        const char* label;
        std::vector<std::string> args;
        int code;
        const char* message;
        std::vector<fs::path> untouched;
    };
    const std::vector<Case> cases = {
        {"print over its calculation", printTo(calc), 1, "är samma fil som", {m_calc}},
        {"print over the info text",
         printTo(work + "/calc.txt"),
         1,
         "är samma fil som",
         {m_calc, Work() / "calc.txt"}},
        {"print over a hard link of the calculation",
         printTo(work + "/alias.diet"),
         1,
         "är samma fil som",
         {m_calc}},
        {"recipe print over the table database",
         {"recipe", "print", "Gröt", "--format", "txt", "--out", (m_folder / "tables.sqlite").string()},
         1,
         "är samma fil som",
         {m_folder / "tables.sqlite"}},
        {"statistics over a registration",
         {"statistics", work + "/study", "--kind", "detail", "--out", work + "/study/=1+2.diet"},
         1,
         "är samma fil som",
         {Work() / "study" / "=1+2.diet"}},
        {"statistics over day names",
         {"statistics", work + "/study", "--kind", "days", "--out", work + "/study/=1+2.dnamn"},
         1,
         "är samma fil som",
         {Work() / "study" / "=1+2.dnamn"}},
        {"save under the activity table's name",
         {"save-as", calc, (m_folder / "aktiv.diet").string()},
         1,
         "programmets egen fil aktiv.txt",
         {m_folder / "aktiv.txt", m_folder / "aktiv.diet"}},
        {"save under the password file's name in capitals",
         {"save-as", plain, (m_folder / "LOSENORD.diet").string()},
         1,
         "programmets egen fil losenord.txt",
         {m_folder / "losenord.txt", m_folder / "LOSENORD.diet"}},
        {"save without info text beside a user's notes",
         {"save-as", plain, work + "/other/notes.diet"},
         0,
         "hör inte till denna beräkning. Vill du ta bort den? (Nej)",
         {Work() / "other" / "notes.txt", Work() / "other" / "notes.dnamn"}},
        {"save with info text beside a user's notes",
         {"save-as", calc, work + "/other/notes.diet"},
         0,
         "notes.txt finns redan och hör inte till denna beräkning. Vill du ersätta den? (Nej)",
         {Work() / "other" / "notes.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Snapshot before = Take(c.untouched);
        const ProcessRun run = RunProgram(Work(), With(c.args));
        EXPECT_EQ(run.code, c.code) << run.err;
        EXPECT_TRUE(Contains(run.err, c.message)) << run.err;
        EXPECT_EQ(Take(c.untouched), before);
    }
    // The save beside the notes did write the calculation itself.
    EXPECT_TRUE(fs::exists(Work() / "other" / "notes.diet"));
}

// Names, codes and text rows from files that a spreadsheet would run come out as text; figures stay
// figures, and the workbook keeps every text a text cell.
TEST_F(CliCrafted, StatisticsTextsCannotBecomeFormulas)
{
    const fs::path study = Work() / "study";
    const ProcessRun skv = RunProgram(Work(), With({"statistics", study.string(), "--kind", "detail", "--out",
                                                    (Work() / "s.skv").string()}));
    ASSERT_EQ(skv.code, 0) << skv.err;
    const std::string text = DecodeWindows1252(ReadFile(Work() / "s.skv"));
    EXPECT_TRUE(Contains(text, "'=1+2.diet;'@SUM(1);Frukost;'=cmd|'/C calc'!A0:x;'=cmd|'/C calc'!A0:x;-5;"))
        << text;
    EXPECT_TRUE(Contains(text, "'=1+2.diet;'@SUM(1);Frukost;7;'-2+3 Müsli;100;")) << text;

    const ProcessRun xlsx =
        RunProgram(Work(), With({"statistics", study.string(), "--kind", "detail", "--format", "xlsx",
                                 "--out", (Work() / "s.xlsx").string()}));
    ASSERT_EQ(xlsx.code, 0) << xlsx.err;
    XlsxSheet sheet;
    ASSERT_TRUE(ReadFirstSheet(Work() / "s.xlsx", sheet).ok);
    ASSERT_GE(sheet.rows.size(), 2u);
    EXPECT_EQ(sheet.rows[1][0], "=1+2.diet"); // a text cell: shown as it is, never run
    EXPECT_EQ(sheet.rows[1][3], "=cmd|'/C calc'!A0:x");
}

// A code line with an escape sequence is named on the error stream as text, not sent to the terminal.
TEST_F(CliCrafted, ControlCharactersFromFilesAreEscaped)
{
    WriteFile(Work() / "escape.diet", Calculation("\x1b[2J\x1b]0;titel\x07\r\n10.0/1@g\r\n*0/0\r\n"));
    const ProcessRun run = RunProgram(Work(), With({"totals", (Work() / "escape.diet").string()}));
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(Contains(run.err, "\\x1b[2J\\x1b]0;titel\\x07")) << run.err;
    EXPECT_FALSE(Contains(run.err + run.out, "\x1b"));
    EXPECT_FALSE(Contains(run.err + run.out, "\x07"));
}

// Small files that would take gigabytes to read are refused within a few hundred megabytes of
// address space beyond what the program maps at start, and a padded calculation reads as the plain one.
TEST_F(CliCrafted, OversizedInputsStayWithinMemory)
{
#ifdef VELMORA_ASAN
    GTEST_SKIP() << "an address-space limit cannot hold a sanitizer build";
#endif
    // This test program maps the same libraries as the command line program does; its own size
    // stands for what the program maps before it reads anything.
    unsigned long long baseline = 0;
    {
        const std::string status = ReadFile("/proc/self/status");
        const std::size_t at = status.find("VmSize:");
        ASSERT_NE(at, std::string::npos);
        baseline = std::stoull(status.substr(status.find_first_of("0123456789", at))) * 1024;
    }
    const unsigned long long limit = baseline + (300ull << 20);

    testing::WriteZip(Work() / "copies.xlsx", testing::SharedStringCopies(std::string(20u << 20, 'A'), 400));
    testing::WriteZip(Work() / "long.xlsx", testing::SharedStringCopies(std::string(100u << 10, 'A'), 400));
    WriteFile(Work() / "huge.diet", Calculation("1\r\n100.0/100@port\r\n*0/0\r\n"));
    fs::resize_file(Work() / "huge.diet", 200u << 20);
    // 30 MB of rows after the last day: a real file under the size bound that no calculation holds.
    std::string padded = Calculation("1\r\n100.0/100@port\r\n");
    for (int meal = 0; meal < 189; ++meal)
        padded += "*0/0\r\n";
    const std::string row = "1\r\n100.0/100@port\r\n";
    padded.reserve(padded.size() + (30u << 20));
    while (padded.size() < (30u << 20))
        padded += row;
    WriteFile(Work() / "padded.diet", padded);
    WriteFile(Work() / "plain-padded.diet", Calculation("1\r\n100.0/100@port\r\n*0/0\r\n"));

    struct Case {
        const char* label;
        std::vector<std::string> args;
        int code;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"a 20 MB shared string in 400 cells",
         {"import-national", (Work() / "copies.xlsx").string(), "--dry-run"},
         1,
         "mer än 128 KB text"},
        {"a 100 KB shared string in 400 cells",
         {"import-national", (Work() / "long.xlsx").string(), "--dry-run"},
         1,
         "mer än 32 MB text"},
        {"a 200 MB calculation", {"totals", (Work() / "huge.diet").string()}, 1, "större än 32 MB"},
        {"30 MB of rows past the last day", {"totals", (Work() / "padded.diet").string()}, 0, ""},
    };
    std::string lastOut;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const ProcessRun run = RunProgram(Work(), With(c.args), limit);
        EXPECT_EQ(run.code, c.code) << run.err;
        EXPECT_TRUE(Contains(run.err, c.message)) << run.err;
        EXPECT_FALSE(Contains(run.err, "bad_alloc")) << run.err;
        lastOut = run.out;
    }
    const std::string paddedName = (Work() / "padded.diet").string(),
                      plainName = (Work() / "plain-padded.diet").string();
    std::string plainOut = RunProgram(Work(), With({"totals", plainName})).out;
    for (std::size_t at; (at = plainOut.find(plainName)) != std::string::npos;)
        plainOut.replace(at, plainName.size(), paddedName);
    EXPECT_EQ(lastOut, plainOut);
}

} // namespace
} // namespace velmora
