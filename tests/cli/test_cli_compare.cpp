/*
 * Runs the compare and print-compare commands on two golden weeks kept with the test sources and
 * checks their JSON, text and printed output as well as their refusals. SetUp loads the golden
 * table, initialises a data folder through the shared folder fixture and copies both calculations
 * and the norm file into the work folder, so runs never touch the golden copies. ArrayOf and
 * FieldOfEach cut flat pieces out of the JSON text, which lets one command's figures be matched
 * against another's without a JSON parser. The refusal cases also check that neither input file
 * changes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "clirun.h"
#include "core/workspace.h"
#include "fixture.h"
#include "platform/clock.h"
#include "platform/textfile.h"

namespace velmora {
namespace {

using testing::Cli;
using testing::CliRun;
using testing::ReadFile;
using testing::WriteFile;

// Two weeks of a client, before and after advice: "before" has a norm file of its own, "after"
// none (the norm in force counts) and nothing on its day 3. Beer on two days of "before" gives
// alcohol energy; the salmon lacks vitamin C.
std::filesystem::path Golden()
{
    return testing::SourceDir() / "tests" / "golden" / "compare";
}

// The JSON array after "key": as text.
std::string ArrayOf(const std::string& json, const std::string& key, std::size_t from = 0)
{
    // Starting at from lets a caller pick the occurrence inside a given object; a missing key
    // gives an empty string.
    const std::size_t at = json.find("\"" + key + "\":[", from);
    if (at == std::string::npos) return {};
    const std::size_t open = json.find('[', at);
    // The text runs to the first closing bracket, so this fits only arrays that hold no nested
    // arrays.
    return json.substr(open, json.find(']', open) - open + 1);
}

// The values of one field of every nutrient entry, as a JSON array text.
std::string FieldOfEach(const std::string& json, const std::string& field)
{
    std::string values = "[";
    // The opening quote ties the match to the exact key, so "a" does not match "percentOfNormA";
    // the value runs to the next comma or closing brace.
    const std::regex pattern("\"" + field + "\":([^,}]+)");
    // Only fields after the nutrients key are collected.
    const std::string nutrients = json.substr(json.find("\"nutrients\":"));
    for (std::sregex_iterator it(nutrients.begin(), nutrients.end(), pattern), end; it != end; ++it)
        values += (values.size() > 1 ? "," : "") + (*it)[1].str();
    return values + "]";
}

class CliCompare : public testing::CliFolderTest {
protected:
    void SetUp() override
    {
        data.Table("nalvex100", ReadFile(Golden() / "nalvex100.tsv"));
        ASSERT_NO_FATAL_FAILURE(InitFolder());
        // The commands run on these copies.
        for (const char* name : {"before.diet", "before.norm", "after.diet"})
            std::filesystem::copy_file(Golden() / name, data.Work() / name);
        before = (data.Work() / "before.diet").string();
        after = (data.Work() / "after.diet").string();
    }

    std::string before, after;
};

TEST_F(CliCompare, JsonOfTwoGoldenWeeks)
{
    CliRun run = Run({"compare", before, after, "--selection", "default", "--json"});
    ASSERT_EQ(run.code, 0) << run.err;
    std::string expected = ReadFile(Golden() / "expected.json");
    // expected.json holds the words BEFORE and AFTER where the paths appear, and only the first of
    // each is replaced with this run's path.
    for (const auto& [name, path] : {std::pair{"BEFORE", before}, std::pair{"AFTER", after}})
        expected.replace(expected.find(name), std::string(name).size(), path);
    // The match is byte for byte, so any change in a figure or in the layout fails.
    EXPECT_EQ(run.out, expected);
    EXPECT_EQ(run.err, "");
}

// a and b are the figures `totals --json` gives for each file: the period average and its per cent,
// or one day's totals and per cent; the energy shares likewise.
TEST_F(CliCompare, SidesAreWhatTotalsGivesForEachFile)
{
    struct Case {
        std::vector<std::string> days;
        int dayA, dayB; // 1-based; 0 for the period
    } cases[] = {{{}, 0, 0}, {{"--day-a", "2", "--day-b", "4"}, 2, 4}};
    for (const Case& k : cases) {
        std::vector<std::string> args{"compare", before, after, "--selection", "all", "--json"};
        args.insert(args.end(), k.days.begin(), k.days.end());
        CliRun compared = Run(args);
        ASSERT_EQ(compared.code, 0) << compared.err;
        for (const auto& [side, file, day] :
             {std::tuple{"a", before, k.dayA}, std::tuple{"b", after, k.dayB}}) {
            SCOPED_TRACE(std::string(side) + " day " + std::to_string(day));
            CliRun totals = Run({"totals", file, "--json"});
            ASSERT_EQ(totals.code, 0);
            std::size_t from = 0;
            if (day > 0) {
                // Each day's object is followed by its nine meals', which begin the same way.
                from = totals.out.find("\"days\":");
                // The first find lands on day 1's object; with nine meals, day 2 takes 1 × 10 + 1
                // = 11 finds, which skips day 1 and its meals.
                for (int d = 0; d < (day - 1) * (kMeals + 1) + 1; ++d)
                    from = totals.out.find("{\"totals\":", from + 1);
            }
            // The totals command names its arrays differently for a single day and for the period
            // average.
            const char* values = day > 0 ? "totals" : "periodAverage";
            const char* percent = day > 0 ? "percent" : "averagePercent";
            const char* shares = day > 0 ? "energyShares" : "averageEnergyShares";
            EXPECT_EQ(FieldOfEach(compared.out, side), ArrayOf(totals.out, values, from));
            EXPECT_EQ(FieldOfEach(compared.out, std::string("percentOfNorm") + (side[0] == 'a' ? "A" : "B")),
                      ArrayOf(totals.out, percent, from));
            // energyShares appears under both sides, so the search starts inside this side's
            // object.
            const std::size_t sideAt = compared.out.find(std::string("\"") + side + "\":{");
            EXPECT_EQ(ArrayOf(compared.out, "energyShares", sideAt), ArrayOf(totals.out, shares, from));
        }
    }
}

TEST_F(CliCompare, TextTableAndRefusals)
{
    CliRun text = Run({"compare", before, after});
    ASSERT_EQ(text.code, 0) << text.err;
    // The header for side A names the file and how many days were counted.
    EXPECT_NE(text.out.find("A: " + before + "   medel per dag av 3 räknade dagar"), std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("Näringsämne"), std::string::npos);

    const std::string beforeBytes = ReadFile(before), afterBytes = ReadFile(after);
    const std::string empty = (data.Work() / "empty.diet").string();
    WriteFile(empty, "199\r\n2026-12-01\r\nflera maltider\r\n");
    // The file is read back and rewritten once for each reserve line appended.
    for (int i = 0; i < 9; ++i)
        WriteFile(empty, ReadFile(empty) + "reserv\r\n");
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string message;
    } cases[] = {
        {{"compare", before, (data.Work() / "none.diet").string()}, 1, "Kan ej öppna beräkningen"},
        {{"compare", empty, after}, 1, "har inga räknade dagar"},
        {{"compare", before, before}, 1, "Samma beräkning är vald två gånger"},
        {{"compare", before, after, "--day-b", "3"}, 1, "Dag 3 finns inte i beräkningen"},
        {{"compare", before, after, "--day-a", "22"}, 2, "--day-a tar en dag 1..21"},
        {{"compare", before, after, "--selection", "nofile.nvval"}, 1, "Kan inte läsa urvalsfilen"},
        {{"print-compare", before, after, "--format", "txt", "--out", before}, 2, "--out får inte vara"},
        {{"print-compare", before, after, "--format", "txt", "--out", (data.Work() / "before.norm").string()},
         2,
         "--out får inte vara"},
    };
    // Each case checks both inputs byte for byte, so a refusal that still wrote fails under its
    // own trace.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.message);
        CliRun run = Run(k.args);
        EXPECT_EQ(run.code, k.code) << run.err;
        EXPECT_NE(run.err.find(k.message), std::string::npos) << run.err;
        EXPECT_EQ(ReadFile(before), beforeBytes);
        EXPECT_EQ(ReadFile(after), afterBytes);
    }
}

TEST_F(CliCompare, PrintCompareNamesTheOwnerAndWritesEveryFormat)
{
    ScopedToday today("2026-12-01");
    // The owner file is written in Windows-1252, and the HTML check at the end expects it decoded
    // to Ås.
    WriteFile(data.DataFolder() / "agare.txt", "Kliniken i \xC5s\r\n"); // Windows-1252
    const std::string out = (data.Work() / "jamforelse.txt").string();
    CliRun run = Run({"print-compare", before, after, "--format", "txt", "--out", out, "--title", "Kostråd"});
    ASSERT_EQ(run.code, 0) << run.err;
    std::vector<std::string> lines;
    ASSERT_TRUE(ReadTextLines(out, lines));
    std::string text;
    // The lines are joined back with "\n" before searching.
    for (const std::string& line : lines)
        text += line + "\n";
    EXPECT_NE(text.find("#### Jämförelse"), std::string::npos) << text;
    EXPECT_NE(text.find("!A  energi"), std::string::npos);
    EXPECT_NE(text.find("!B  energi"), std::string::npos);

    for (const char* format : {"pdf", "rtf", "xlsx", "html"}) {
        const std::filesystem::path file = data.Work() / (std::string("jamforelse.") + format);
        CliRun written = Run({"print-compare", before, after, "--format", format, "--out", file.string(),
                              "--title", "Kostråd"});
        EXPECT_EQ(written.code, 0) << format << written.err;
        // Only the size is checked for these formats; more than 100 bytes shows the file holds
        // more than an empty shell.
        EXPECT_GT(std::filesystem::file_size(file), 100u) << format;
    }
    // The header of every page names the title and the owner.
    EXPECT_NE(ReadFile(data.Work() / "jamforelse.html").find("Kostråd / Kliniken i Ås"), std::string::npos);
}

} // namespace
} // namespace velmora
