/*
 * Runs the statistics command over a copy of a small study folder and compares each kind of output
 * with expected files, which VELMORA_UPDATE_GOLDEN rewrites. Each test goes through Run, which
 * puts the data folder, the command and the study path in front of its arguments. Unless --out is
 * given, the result lands in statistik.skv inside the study. Further tests cover an unreadable
 * file with and without --stop-on-error, a food code the tables lack, the xlsx form read back
 * through the workbook reader and its raw sheet XML, and rejected option combinations.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <cstdlib>
#include <filesystem>

#include "clirun.h"
#include "fixture.h"
#include "foodtables/xlsx_reader.h"
#include "platform/clock.h"
#include "statistics/statistics.h"

namespace velmora {
namespace {

using testing::Cli;
using testing::CliRun;
using testing::FixtureData;
using testing::ReadFile;
using testing::WriteFile;

// A small study: three registrations (one with day names, one with its extension in capitals),
// files that are no registrations, four foods of which one has a ";" in its name and one lacks
// its fibre value. Each kind's expected file lies beside it.
std::filesystem::path Golden() { return testing::SourceDir() / "tests" / "golden" / "statistics"; }

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    // The search resumes after the inserted text, so a replacement that itself contains from is
    // not rescanned.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The first worksheet's XML of a workbook.
std::string SheetXml(const std::filesystem::path& file)
{
    // Returns an empty string when the archive cannot be opened or has no first sheet. A failed
    // read ends the loop, keeping what was read so far.
    int error = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY, &error);
    if (!archive) return {};
    std::string text;
    if (zip_file_t* entry = zip_fopen(archive, "xl/worksheets/sheet1.xml", 0)) {
        char buffer[4096];
        for (zip_int64_t n; (n = zip_fread(entry, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
        zip_fclose(entry);
    }
    zip_close(archive);
    return text;
}

class CliStatistics : public ::testing::Test {
protected:
    CliStatistics()
    {
        m_data.Table("nalvex100", ReadFile(Golden() / "nalvex100.tsv"));
        m_folder = m_data.DataFolder().string();
        EXPECT_EQ(Cli({"--data-dir", m_folder, "init"}).code, 0);
        m_study = m_data.Work() / "study";
        // The copy gives each run its own folder, since output is written inside it, and leaves
        // the expected study untouched.
        std::filesystem::copy(Golden() / "study", m_study);
    }
    CliRun Run(std::vector<std::string> args)
    {
        args.insert(args.begin(), {"--data-dir", m_folder, "statistics", m_study.string()});
        return Cli(args);
    }

    FixtureData m_data;
    std::string m_folder;
    std::filesystem::path m_study;
};

TEST_F(CliStatistics, WritesEachKindAsExpected)
{
    // Pins the date the program takes as today, so the written files compare equal on any day.
    ScopedToday today("2026-12-01");
    const std::string selection = (Golden() / "selection.nvval").string();
    struct Case {
        std::vector<std::string> args;
        const char* expected;
    } cases[] = {
        {{"--kind", "detail", "--selection", selection}, "detail.skv"},
        {{"--kind", "detail", "--meal-sums-only", "--selection", selection}, "detail-meal-sums.skv"},
        {{"--kind", "days", "--selection", selection}, "days.skv"},
        {{"--kind", "averages", "--selection", selection}, "averages.skv"},
        {{"--kind", "sources", "--nutrient", "28"}, "sources.skv"},
        {{"--kind", "sources", "--nutrient", "28", "--per-file"}, "sources-per-file.skv"},
        {{"--kind", "sources", "--nutrient", "weight"}, "sources-weight.skv"},
        {{"--kind", "sources", "--nutrient", "weight", "--per-file"}, "sources-weight-per-file.skv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        CliRun run = Run(c.args);
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(run.err, "");
        const std::filesystem::path out = m_study / "statistik.skv";
        // Three files: the study's other files are not registrations and are not counted.
        EXPECT_EQ(run.out, "Statistik för 3 filer finns i filen " + out.string() + "\n");
        // The sources headings name the folder, which is a new one each run.
        const std::string written = Replaced(ReadFile(out), m_study.string(), "MAPP");
        // After a deliberate change of the format, VELMORA_UPDATE_GOLDEN=1 rewrites the expected
        // files; read the difference before committing it.
        if (std::getenv("VELMORA_UPDATE_GOLDEN")) WriteFile(Golden() / "expected" / c.expected, written);
        EXPECT_EQ(written, ReadFile(Golden() / "expected" / c.expected));
    }
}

TEST_F(CliStatistics, AnUnreadableFileIsNamedAndTheRunGoesOnUnlessStopped)
{
    WriteFile(m_study / "subject4.diet", std::string("\x00\x01", 2));
    const std::filesystem::path out = m_study / "statistik.skv";
    WriteFile(out, "old");

    // With --stop-on-error, the unreadable file ends the run: exit 1, nothing on stdout, and the
    // old statistik.skv is kept.
    CliRun stopped = Run({"--kind", "days", "--stop-on-error"});
    EXPECT_EQ(stopped.code, 1);
    EXPECT_EQ(stopped.out, "");
    EXPECT_EQ(stopped.err, "Kan inte läsa filen: " + (m_study / "subject4.diet").string() +
                               "\nIngen statistikfil skrevs.\n");
    EXPECT_EQ(ReadFile(out), "old");

    // Without that option the run warns, keeps what could be read and counts the bad file, giving
    // 4 files.
    CliRun run = Run({"--kind", "days", "--selection", "default"});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.err, "Kan inte läsa filen: " + (m_study / "subject4.diet").string() +
                           " (det som gick att läsa tas med)\n");
    EXPECT_EQ(run.out, "Statistik för 4 filer finns i filen " + out.string() + "\n");
    EXPECT_NE(ReadFile(out).find("Identitet;DAG;energi kJ;energi kcal;prot g;fett g;kolh g;C-vit mg;"), std::string::npos);
}

TEST_F(CliStatistics, FoodsNoTableHoldsAreNamedWithTheirFile)
{
    std::string text = ReadFile(m_study / "subject10.diet");
    // Replaces the first food code 4 that stands alone on its line with 99, a code the table
    // lacks.
    text.replace(text.find("\r\n4\r\n"), 5, "\r\n99\r\n");
    WriteFile(m_study / "subject10.diet", text);
    CliRun run = Run({"--kind", "days"});
    EXPECT_EQ(run.code, 0);
    // The message names the file without its folder, along with the place in it, and the run still
    // exits 0.
    EXPECT_EQ(run.err, "subject10.diet: dag=3 maltid=2 rad=1 Livsmedel med nr 99 finns ej.\n");
}

TEST_F(CliStatistics, WorkbookHoldsTheSameTableWithNumericCells)
{
    const std::filesystem::path out = m_data.Work() / "dagar.xlsx";
    CliRun run = Run({"--kind", "days", "--selection", (Golden() / "selection.nvval").string(), "--format", "xlsx",
                      "--out", out.string()});
    ASSERT_EQ(run.code, 0) << run.err;
    XlsxSheet sheet;
    Status read = ReadFirstSheet(out, sheet);
    ASSERT_TRUE(read.ok) << read.message;
    // The rows of the ";" file, figures with a decimal point as the workbook stores them.
    const std::vector<std::vector<std::string>> expected = {
        {"Identitet", "DAG", "energi kcal", "prot g", "C-vit mg", "fiber g"},
        {"Subject1.DIET", "Dag 1", "185", "6.2", "0", "5.1"},
        {"subject2.diet", "Måndag", "347", "13.1", "82", "4"},
        {"subject2.diet", "Tisdag; ledig", "222", "7.4", "0", "6.1"},
        {"subject10.diet", "Dag 1", "192", "10.2", "3", "0"},
        {"subject10.diet", "Dag 3", "47", "0.9", "53", "0"},
    };
    // The day name containing a ';' comes back whole, as a cell of its own.
    EXPECT_EQ(sheet.rows, expected);
    // Figures are numbers, not texts that look like them.
    const std::string cells = SheetXml(out);
    // A figure cell holds its value directly, while a text cell carries t="s", an index into the
    // shared strings.
    EXPECT_NE(cells.find("<c r=\"C2\"><v>185</v></c>"), std::string::npos) << cells;
    EXPECT_NE(cells.find("<c r=\"D3\"><v>13.1</v></c>"), std::string::npos) << cells;
    EXPECT_NE(cells.find("<c r=\"A2\" t=\"s\">"), std::string::npos) << cells;
}

TEST_F(CliStatistics, RefusesBadUsage)
{
    // An unknown kind or format, options that belong to another kind, and nutrient values the
    // sources kind refuses are all usage errors, exit code 2. Note that 'vikt' is refused where
    // 'weight' is accepted.
    const std::vector<std::vector<std::string>> cases = {
        {"--kind", "weeks"},
        {"--kind", "days", "--meal-sums-only"},
        {"--kind", "days", "--per-file"},
        {"--kind", "averages", "--nutrient", "28"},
        {"--kind", "sources", "--nutrient", "18"},
        {"--kind", "sources", "--nutrient", "87"},
        {"--kind", "sources", "--nutrient", "vikt"},
        {"--kind", "days", "--format", "csv"},
    };
    for (const auto& args : cases) EXPECT_EQ(Run(args).code, 2) << ::testing::PrintToString(args);

    CliRun missingFolder = Cli({"--data-dir", m_folder, "statistics", (m_data.Work() / "none").string(), "--kind", "days"});
    EXPECT_EQ(missingFolder.code, 1);
    CliRun missingSelection = Run({"--kind", "days", "--selection", (m_data.Work() / "none.nvval").string()});
    EXPECT_EQ(missingSelection.code, 1);
    // A missing study folder or selection file fails with code 1, and none of these runs leaves a
    // statistik.skv.
    EXPECT_FALSE(std::filesystem::exists(m_study / "statistik.skv"));
}

}  // namespace
}  // namespace velmora
