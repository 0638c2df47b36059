/*
 * Tests the print command, which writes a calculation's report to a file as text, PDF, RTF, HTML
 * or XLSX. SetUp writes a two-food table and a two-meal calculation and initialises the data
 * folder. Print puts the data folder, the command and the calculation before each test's options,
 * and Out names a file in the work folder. The format test reads each file back with a matching
 * reader: pdfinfo and pdftotext when installed, and the project's XLSX reader plus libzip for the
 * workbook's parts. Other tests check that an unwritable output or a missing calculation ends with
 * code 1 and leaves no file, and that bad options end with code 2.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>

#include <zip.h>

#include "clirun.h"
#include "fixture.h"
#include "foodtables/xlsx_reader.h"
#include "base/text.h"
#include "platform/textfile.h"

namespace velmora {
namespace {

using testing::Cli;
using testing::CliRun;
using testing::FixtureData;

bool Contains(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

// The standard output of a program, or nothing when it is not installed.
std::optional<std::string> Output(const std::string& command)
{
    // stderr goes to /dev/null, so a missing program adds nothing to the test's output.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>/dev/null").c_str(), "r"), pclose);
    if (!pipe) return std::nullopt;
    std::string out;
    std::array<char, 4096> buffer{};
    while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe.get())) out.append(buffer.data(), n);
    // release hands the stream to this pclose, so the unique_ptr does not close it a second time.
    // A nonzero status, such as from a command that is not found, gives nullopt.
    if (pclose(pipe.release()) != 0) return std::nullopt;
    return out;
}

// command -v exits nonzero when the name is not found, and Output turns that into nullopt.
bool HasProgram(const char* name) { return Output(std::string("command -v ") + name).has_value(); }

// One member of a zip archive, empty when it is missing.
std::string ZipMember(const std::string& archive, const char* name)
{
    int error = 0;
    zip_t* zip = zip_open(archive.c_str(), ZIP_RDONLY, &error);
    // An archive that cannot be opened gives an empty text, the same as a missing member.
    if (!zip) return {};
    std::string text;
    if (zip_file_t* file = zip_fopen(zip, name, 0)) {
        char buffer[4096];
        // zip_fread returns 0 at the end and a negative value on error. Either one ends the loop
        // with what has been read so far.
        for (zip_int64_t n; (n = zip_fread(file, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
        zip_fclose(file);
    }
    zip_close(zip);
    return text;
}

class CliPrint : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The kJ and kcal columns are per 100 g. The beer's 330 g gives 3.3 × 180 = 594 kJ and 3.3
        // × 43 ≈ 142 kcal. The day is then 1260 + 594 = 1854 kJ and 301 + 141.9 ≈ 443 kcal.
        data.Table("nalvex100", "Kod\tLivsmedel\tPortionsstorlek\tEnhet\tkgpris\tEnergi _kJ_ _kJ_\tEnergi _kcal_ _kcal_\t"
                                "Protein _g_\tFett _g_\tKolhydrater _g_\tFibrer _g_\tAlkohol _g_\n"
                                "1\tMüsli\t100\tport\t40\t1260\t301\t20\t10\t30\t5\t0\n"
                                "2\tÖl\t330\tflaska\t\t180\t43\t0.5\t0\t3\t0\t4\n");
        file = testing::WriteTwoMealCalculation(data.Work() / "week.diet");
        folder = data.DataFolder().string();
        ASSERT_EQ(Cli({"--data-dir", folder, "init"}).code, 0);
    }
    CliRun Print(std::vector<std::string> args)
    {
        args.insert(args.begin(), {"--data-dir", folder, "print", file});
        return Cli(args);
    }
    std::string Out(const std::string& name) const { return (data.Work() / name).string(); }

    FixtureData data;
    std::string file, folder;
};

// The figures of the report are those of `totals`: breakfast 1260 kJ, dinner 594 kJ, the day 1854.
TEST_F(CliPrint, TextFormCarriesTheTotals)
{
    CliRun run = Print({"--scope", "all", "--detail", "meals", "--bars", "--fat", "--title", "Vecka", "--format", "txt",
                        "--out", Out("week.txt")});
    ASSERT_EQ(run.code, 0) << run.err;
    std::vector<std::string> lines;
    ASSERT_TRUE(ReadTextLines(Out("week.txt"), lines));
    auto has = [&](const std::string& prefix) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    };
    for (const char* page : {"#### Dag 1 Frukost", "#### Dag 1 Middag", "#### Dag 1", "#### Sammanställning"}) {
        // Each page heading must appear exactly once, so no page group is written twice.
        EXPECT_TRUE(std::count(lines.begin(), lines.end(), page) == 1) << page;
    }
    auto label = [](std::string text, std::size_t width) {
        // CharacterCount counts characters rather than bytes, so names with ü or Ö pad to the same
        // 50 columns as ASCII names.
        return text + std::string(width - CharacterCount(text), ' ');
    };
    EXPECT_TRUE(has(label("Müsli", 50) + " 1.00 port        100"));
    EXPECT_TRUE(has(label("Öl", 50) + " 1.00 flaska      330"));
    // The period here is a single day, so both sums carry 1854 kJ and 443 kcal.
    EXPECT_TRUE(has(label("* Dagsumma *", 50) + "   1854    443"));
    EXPECT_TRUE(has(label("* Periodsumma *", 50) + "   1854    443"));
    EXPECT_TRUE(has("!energi 1854 kJ ?"));
    EXPECT_TRUE(has("Energifördelning: Protein "));
}

TEST_F(CliPrint, EveryFormatOpensInItsReader)
{
    const std::vector<std::string> common{"--scope", "all", "--detail", "foods", "--bars", "--fat", "--pies", "--title", "Vecka"};
    auto print = [&](const std::string& format) {
        std::vector<std::string> args = common;
        args.insert(args.end(), {"--format", format, "--out", Out("week." + format)});
        CliRun run = Print(args);
        EXPECT_EQ(run.code, 0) << format << ": " << run.err;
        return testing::ReadFile(data.Work() / ("week." + format));
    };

    const std::string pdf = print("pdf");
    // rfind at 0 checks that the file starts with the PDF signature.
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
    // The layout and text checks run only when both tools are installed; otherwise only the
    // signature is checked.
    if (HasProgram("pdftotext") && HasProgram("pdfinfo")) {
        const auto info = Output("pdfinfo " + Out("week.pdf"));
        ASSERT_TRUE(info);
        EXPECT_TRUE(Contains(*info, "pts (A4)")) << *info;
        // Four page groups, each on a page of its own at least.
        const auto pages = info->find("Pages:");
        ASSERT_NE(pages, std::string::npos);
        // The page count follows the six-character label "Pages:".
        EXPECT_GE(std::stoi(info->substr(pages + 6)), 4);
        const auto text = Output("pdftotext -layout " + Out("week.pdf") + " -");
        ASSERT_TRUE(text);
        for (const char* what : {"Dag 1 Frukost", "Müsli", "Sammanställning", "* Periodsumma *", "1854", "Vecka /",
                                 "Energifördelning, VERKLIG", "Energifördelning, IDEAL", "Prot 15%"}) {
            EXPECT_TRUE(Contains(*text, what)) << what;
        }
    }

    const std::string rtf = print("rtf");
    EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
    // Equal counts of opening and closing braces are a coarse check that every RTF group is
    // closed.
    EXPECT_EQ(std::count(rtf.begin(), rtf.end(), '{'), std::count(rtf.begin(), rtf.end(), '}'));
    EXPECT_EQ(rtf.back(), '\n');
    for (const char* what : {"M\\u252?sli", "\\page", "\\pngblip", "* Periodsumma *", "Dag 1 Frukost"}) {
        EXPECT_TRUE(Contains(rtf, what)) << what;
    }

    const std::string html = print("html");
    for (const char* what : {"<!DOCTYPE html>", "<meta charset=\"utf-8\">", "<h2>Dag 1 Frukost</h2>", "Müsli", "<svg",
                             "<svg class=\"pie\"", "Prot 15%",
                             "</html>"}) {
        EXPECT_TRUE(Contains(html, what)) << what;
    }
    std::size_t sections = 0;
    for (auto at = html.find("<section"); at != std::string::npos; at = html.find("<section", at + 1)) ++sections;
    // Four sections, one per page group: breakfast, dinner, the day and the summary.
    EXPECT_EQ(sections, 4u);

    print("xlsx");
    XlsxSheet sheet;
    const Status read = ReadFirstSheet(Out("week.xlsx"), sheet);
    ASSERT_TRUE(read) << read.message;
    // row returns the first sheet row whose first cell matches, and records a failure when no row
    // does.
    auto row = [&](const std::string& first) -> std::vector<std::string> {
        for (const auto& r : sheet.rows)
            if (!r.empty() && r[0] == first) return r;
        ADD_FAILURE() << first;
        return {};
    };
    // A page heading is a row with a single cell.
    EXPECT_EQ(row("Dag 1 Frukost").size(), 1u);
    const auto period = row("* Periodsumma *");
    ASSERT_GE(period.size(), 3u);
    EXPECT_EQ(period[1], "1854");
    EXPECT_EQ(period[2], "443");
    const auto bar = row("energi");
    ASSERT_GE(bar.size(), 5u);
    // The bar row holds the nutrient name first and its unit in the third cell.
    EXPECT_EQ(bar[2], "kJ");
    // The figures are numeric cells, not texts.
    const std::string cells = ZipMember(Out("week.xlsx"), "xl/worksheets/sheet1.xml");
    EXPECT_TRUE(Contains(cells, "<v>1854</v>"));
    // The figure must not be stored in the shared strings, which would make it a text cell.
    EXPECT_FALSE(Contains(ZipMember(Out("week.xlsx"), "xl/sharedStrings.xml"), ">1854<"));
    EXPECT_TRUE(Contains(ZipMember(Out("week.xlsx"), "xl/drawings/drawing1.xml"), "<xdr:pic>"));  // the pies
}

// A file that cannot be written says so, names it, and leaves nothing behind.
TEST_F(CliPrint, AFileThatCannotBeWrittenIsAnError)
{
    for (const char* format : {"txt", "pdf", "rtf", "xlsx", "html"}) {
        // The folder saknas does not exist, so every format must fail when it opens the output
        // file.
        const std::string out = Out(std::string("saknas/week.") + format);
        CliRun run = Print({"--scope", "day", "--detail", "foods", "--format", format, "--out", out});
        EXPECT_EQ(run.code, 1) << format;
        EXPECT_TRUE(Contains(run.err, "Kan ej skriva filen " + out)) << run.err;
        // A failed write leaves no partial file behind.
        EXPECT_FALSE(std::filesystem::exists(out));
    }
}

TEST_F(CliPrint, RefusesBadUsage)
{
    // Each case lacks or misuses one option: no --scope, an unknown scope, detail or format, no
    // --out, day 22, or meal 0.
    const std::vector<std::vector<std::string>> cases = {
        {"--detail", "foods", "--format", "txt", "--out", "x.txt"},
        {"--scope", "week", "--detail", "foods", "--format", "txt", "--out", "x.txt"},
        {"--scope", "day", "--detail", "all", "--format", "txt", "--out", "x.txt"},
        {"--scope", "day", "--detail", "foods", "--format", "doc", "--out", "x.txt"},
        {"--scope", "day", "--detail", "foods", "--format", "txt"},
        {"--scope", "day", "--day", "22", "--detail", "foods", "--format", "txt", "--out", "x.txt"},
        {"--scope", "meal", "--meal", "0", "--detail", "foods", "--format", "txt", "--out", "x.txt"},
    };
    for (const auto& args : cases) EXPECT_EQ(Print(args).code, 2) << ::testing::PrintToString(args);
}

TEST_F(CliPrint, AMissingCalculationFails)
{
    CliRun run = Cli({"--data-dir", folder, "print", Out("saknas.diet"), "--scope", "day", "--detail", "foods",
                      "--format", "txt", "--out", Out("x.txt")});
    EXPECT_EQ(run.code, 1);
    // No report file is created when the calculation cannot be read.
    EXPECT_FALSE(std::filesystem::exists(Out("x.txt")));
}

}  // namespace
}  // namespace velmora
