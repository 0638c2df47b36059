#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>

#include "clirun.h"
#include "fixture.h"
#include "platform/textfile.h"

namespace velmora {
namespace {

using testing::Cli;
using testing::CliRun;
using testing::FixtureData;

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// The standard output of a program, or nothing when it is not installed.
std::optional<std::string> Output(const std::string& command)
{
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>/dev/null").c_str(), "r"), pclose);
    if (!pipe) return std::nullopt;
    std::string out;
    std::array<char, 4096> buffer{};
    while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe.get())) out.append(buffer.data(), n);
    if (pclose(pipe.release()) != 0) return std::nullopt;
    return out;
}

// Porridge for two: 400 g of oats as portions and 2 dl of milk; 2 teaspoons of salt.
class CliRecipePrint : public ::testing::Test {
protected:
    CliRecipePrint()
    {
        m_data.Table("nalvex100",
                     "Kod\tLivsmedel\tPortionsstorlek\tEnhet\tEnergi _kJ_ _kJ_\tEnergi _kcal_ _kcal_\tProtein _g_\t"
                     "Fett _g_\tKolhydrater _g_\n"
                     "1\tGröt\t100\tport\t300\t70\t2\t1\t12\n"
                     "2\tMjölk\t103\tdl\t200\t50\t3.5\t3\t5\n"
                     "3\tSalt\t5\ttsk\t0\t0\t0\t0\t0\n");
        m_data.Table("recept2",
                     "Rubrik\tGrupp1\tGrupp2\tkodgram\tBeskrivning\tGrundPort\n"
                     "Gröt med mjölk\tFrukost\tGröt\t1!400/100@port;2!206/103@dl;3!10/5@tsk;0!0/0@port;\t"
                     "Koka upp vattnet.\\nRör ner flingorna.\t2\n");
        m_folder = m_data.DataFolder().string();
        EXPECT_EQ(Cli({"--data-dir", m_folder, "init"}).code, 0);
    }
    CliRun Print(std::vector<std::string> args)
    {
        args.insert(args.begin(), {"--data-dir", m_folder, "recipe", "print"});
        return Cli(args);
    }
    std::string Out(const std::string& name) const { return (m_data.Work() / name).string(); }

    FixtureData m_data;
    std::string m_folder;
};

// The text form against its expected file: amounts doubled for four portions, teaspoons over 2.9
// turned into tablespoons, the total in kg. VELMORA_UPDATE_GOLDEN=1 rewrites the file.
TEST_F(CliRecipePrint, TextFormMatchesTheGoldenFile)
{
    CliRun run = Print({"Gröt med mjölk", "--portions", "4", "--format", "txt", "--out", Out("grot.txt")});
    ASSERT_EQ(run.code, 0) << run.err;
    std::vector<std::string> lines;
    ASSERT_TRUE(ReadTextLines(Out("grot.txt"), lines));
    const auto golden = testing::SourceDir() / "tests" / "golden" / "recipes" / "grot_4_portions.txt";
    if (std::getenv("VELMORA_UPDATE_GOLDEN")) {
        std::ofstream out(golden);
        for (const std::string& line : lines) out << line << '\n';
    }
    std::vector<std::string> expected;
    std::ifstream in(golden);
    for (std::string line; std::getline(in, line);) expected.push_back(line);
    EXPECT_EQ(lines, expected);

    // Without --portions the recipe prints for its own portions.
    ASSERT_EQ(Print({"Gröt med mjölk", "--format", "txt", "--out", Out("grot2.txt")}).code, 0);
    ASSERT_TRUE(ReadTextLines(Out("grot2.txt"), lines));
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.rfind("Mjölk", 0) == 0 && Contains(l, "206 g   2.00 dl");
    }));
}

TEST_F(CliRecipePrint, PdfOpensInItsReader)
{
    CliRun run = Print({"Gröt med mjölk", "--register", "general", "--format", "pdf", "--out", Out("grot.pdf")});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(testing::ReadFile(m_data.Work() / "grot.pdf").rfind("%PDF-", 0), 0u);
    const auto text = Output("pdftotext -layout " + Out("grot.pdf") + " -");
    if (!text) GTEST_SKIP() << "pdftotext is not installed";
    for (const char* what : {"Gröt med mjölk", "Livsmedel", "2 port.", "Mjölk", "206 g", "2.00 dl", "Arbetsgång",
                             "Rör ner flingorna.", "Näring/port:"}) {
        EXPECT_TRUE(Contains(*text, what)) << what << "\n" << *text;
    }

    // The layout: a proportional sans face, the weights ending 171 mm and the household amounts
    // starting 174 mm from the paper's left edge, the date at the top right.
    const auto fonts = Output("pdffonts " + Out("grot.pdf"));
    if (fonts) {
        EXPECT_TRUE(Contains(*fonts, "LiberationSans-Bold")) << *fonts;
        EXPECT_FALSE(Contains(*fonts, "Mono")) << *fonts;
    }
    const auto boxes = Output("pdftotext -bbox " + Out("grot.pdf") + " -");
    ASSERT_TRUE(boxes);
    // Left and right edge in millimetres of the first word with this text, or of the word after it.
    auto edges = [&](const std::string& word, bool next = false) -> std::pair<double, double> {
        std::size_t at = boxes->find(">" + word + "</word>");
        if (at == std::string::npos) return {-1, -1};
        if (next) at = boxes->find("</word>", boxes->find("<word", at));
        const std::size_t start = boxes->rfind("<word", at);
        const std::string tag = boxes->substr(start, at - start);
        auto field = [&](const std::string& name) {
            const std::size_t from = tag.find(name + "=\"") + name.size() + 2;
            return std::atof(tag.c_str() + from) * 25.4 / 72;
        };
        return {field("xMin"), field("xMax")};
    };
    EXPECT_NEAR(edges("206", true).second, 171, 0.5); // the "g" of "206 g"
    EXPECT_GT(edges("206").first, 149);
    EXPECT_NEAR(edges("2.00").first, 174, 0.5);
    EXPECT_NEAR(edges("Livsmedel").first, 6.35, 0.5);
    const std::time_t now = std::time(nullptr);
    char today[16];
    std::strftime(today, sizeof today, "%Y-%m-%d", std::localtime(&now));
    EXPECT_NEAR(edges(today).second, 210 - 6.35, 0.5);
}

TEST_F(CliRecipePrint, FailuresAndBadUsage)
{
    CliRun missing = Print({"Finns inte", "--format", "txt", "--out", Out("x.txt")});
    EXPECT_EQ(missing.code, 1);
    EXPECT_TRUE(Contains(missing.err, "Hittar inte receptet"));
    // Only the own register is searched: the recipe is in the general one.
    EXPECT_EQ(Print({"Gröt med mjölk", "--register", "own", "--format", "txt", "--out", Out("x.txt")}).code, 1);
    EXPECT_FALSE(std::filesystem::exists(Out("x.txt")));

    const std::string unwritable = Out("saknas/grot.pdf");
    CliRun run = Print({"Gröt med mjölk", "--format", "pdf", "--out", unwritable});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(Contains(run.err, "Kan ej skriva filen " + unwritable)) << run.err;

    const std::vector<std::vector<std::string>> usage = {
        {"--format", "txt", "--out", "x.txt"},                             // no title
        {"Gröt med mjölk", "--out", "x.txt"},                              // no format
        {"Gröt med mjölk", "--format", "doc", "--out", "x.txt"},           // unknown format
        {"Gröt med mjölk", "--format", "txt"},                             // no file
        {"Gröt med mjölk", "--portions", "0", "--format", "txt", "--out", "x.txt"},
        {"Gröt med mjölk", "--portions", "många", "--format", "txt", "--out", "x.txt"},
        {"Gröt med mjölk", "--register", "mine", "--format", "txt", "--out", "x.txt"},
    };
    for (const auto& args : usage) EXPECT_EQ(Print(args).code, 2) << ::testing::PrintToString(args);
}

}  // namespace
}  // namespace velmora
