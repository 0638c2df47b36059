/*
 * Tests totals and save-as on a diet calculation file. SetUp writes a national table with muesli
 * (1260 kJ, 40 kr per kg) and beer (a 330 g bottle that contains alcohol), writes a two-meal
 * calculation and runs init. The tests compare the JSON document, the plain summary and the --day
 * and --no-alcohol flags against numbers worked out by hand.
 */
#include <gtest/gtest.h>

#include "clirun.h"
#include "fixture.h"

namespace velmora {
namespace {

using testing::Cli;
using testing::FixtureData;
using Output = testing::CliRun;

// Searching again from at + 1 also counts overlapping matches.
std::size_t Count(const std::string& text, const std::string& what)
{
    std::size_t count = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

class CliTotals : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Only muesli has a kgpris: 100 g at 40 kr per kg gives the total price of 4, and beer
        // costs 0.
        data.Table("nalvex100", "Kod\tLivsmedel\tPortionsstorlek\tEnhet\tkgpris\tEnergi _kJ_ _kJ_\tEnergi _kcal_ _kcal_\t"
                                "Protein _g_\tFett _g_\tKolhydrater _g_\tFibrer _g_\tAlkohol _g_\n"
                                "1\tMüsli\t100\tport\t40\t1260\t301\t20\t10\t30\t5\t0\n"
                                "2\tÖl\t330\tflaska\t\t180\t43\t0.5\t0\t3\t0\t4\n");
        file = testing::WriteTwoMealCalculation(data.Work() / "week.diet");
        folder = data.DataFolder().string();
        ASSERT_EQ(Cli({"--data-dir", folder, "init"}).code, 0);
    }
    FixtureData data;
    std::string file, folder;
};

// The expected shares fit 17 kJ per gram of protein and carbohydrate, 37 for fat and 8 for fibre:
// 340 + 370 + 510 + 40 = 1260 kJ, so protein is 340 / 1260 = 26.98 %.
TEST_F(CliTotals, JsonDocumentHasEveryLevel)
{
    Output run = Cli({"--data-dir", folder, "totals", file, "--json"});
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string& json = run.out;
    // rfind from position 0 matches only at the start, so the document must open with the file
    // field.
    EXPECT_EQ(json.rfind("{\"file\":", 0), 0u);
    // periodAverage starts at 1854 kJ: muesli's 1260 plus beer's 180 × 330 / 100 = 594, both
    // counted on a single day.
    for (const char* key : {"\"wholeDay\":false", "\"norm\":{\"kind\":\"standardnorm\"", "\"mealShares\":[0.25,0.3,0.3,0.15,0,0,0,0,0]",
                            "\"countedDays\":1", "\"totalPrice\":4", "\"periodAverage\":[1854,", "\"periodMissing\":[",
                            "\"averagePercent\":[", "\"averageEnergyShares\":[", "\"mealKindTotals\":[[1260,",
                            "\"timeSlotTotals\":[["}) {
        EXPECT_NE(json.find(key), std::string::npos) << key;
    }
    // There are 21 days of 9 meals each, matching the nine meal shares, yet only the two filled
    // rows carry a "row" key.
    EXPECT_EQ(Count(json, "\"meals\":"), 21u);
    EXPECT_EQ(Count(json, "\"rows\":"), 21u * 9u);
    EXPECT_EQ(Count(json, "\"row\":"), 2u);
    // timeSlot 30 is 7.30 counted in quarter hours: 7.5 × 4.
    EXPECT_NE(json.find("{\"row\":1,\"code\":\"1\",\"name\":\"Müsli\",\"unit\":\"port\",\"unitWeight\":100,\"grams\":100,"
                        "\"timeText\":\"7.30\",\"timeSlot\":30,\"pricePerKg\":40,\"percent\":["),
              std::string::npos);
    // The worked energy example: protein 26.98 % of the breakfast energy.
    EXPECT_NE(json.find("\"energyShares\":[26.984127,29.36508,43.650795,0,"), std::string::npos);
}

TEST_F(CliTotals, DayAndAlcoholFlagsAndTheSummary)
{
    Output withAlcohol = Cli({"--data-dir", folder, "totals", file, "--json"});
    Output without = Cli({"--data-dir", folder, "totals", file, "--json", "--no-alcohol", "--day", "1"});
    ASSERT_EQ(without.code, 0);
    // --no-alcohol drops the beer's alcohol energy. Then 0.5 g of protein gives 8.5 kJ and 3 g of
    // carbohydrate gives 51 kJ, so protein is 8.5 / 59.5 = 14.285714 %; with alcohol counted, that
    // share cannot appear.
    EXPECT_NE(withAlcohol.out, without.out);
    // Beer alone: without alcohol its energy is protein and carbohydrate only.
    EXPECT_NE(without.out.find("\"energyShares\":[14.285714,0,85.71429,0,"), std::string::npos);
    EXPECT_EQ(withAlcohol.out.find("\"energyShares\":[14.285714,0,85.71429,0,"), std::string::npos);

    Output summary = Cli({"--data-dir", folder, "totals", file});
    EXPECT_EQ(summary.code, 0);
    EXPECT_NE(summary.out.find("Räknade dagar: 1"), std::string::npos) << summary.out;

    // Days run from 1 to 21, so 22 is bad usage (2), while a file that cannot be opened is a
    // failure (1).
    EXPECT_EQ(Cli({"--data-dir", folder, "totals", file, "--day", "22"}).code, 2);
    Output missing = Cli({"--data-dir", folder, "totals", (data.Work() / "none.diet").string()});
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("Kan ej öppna beräkningen"), std::string::npos);
}

// Day 1 holds the muesli, day 2 the beer: --day counts days as the user sees them.
TEST_F(CliTotals, DayCountsFromOneAndStandsBesideTheAverage)
{
    // Built by hand with CRLF lines: the leading lines, then muesli at 7.30, one "*0/m" line for
    // each of the kMeals meals, and beer at 18.00 followed by one more marker.
    std::string text = "199\r\n2026-12-01\r\nflera maltider\r\n";
    for (int i = 0; i < 9; ++i) text += "reserv\r\n";
    text += "1\r\n100.0/100@port&7.30\r\n";
    for (int m = 0; m < kMeals; ++m) text += "*0/" + std::to_string(m) + "\r\n";
    text += "2\r\n330.0/330@flaska&18.00\r\n*1/0\r\n";
    const std::string twoDays = (data.Work() / "twodays.diet").string();
    testing::WriteFile(twoDays, text);

    // Without --day only the average over both counted days is printed, with no day column.
    Output plain = Cli({"--data-dir", folder, "totals", twoDays});
    ASSERT_EQ(plain.code, 0) << plain.err;
    EXPECT_NE(plain.out.find("Räknade dagar: 2\nMedelvärde per dag:\n"), std::string::npos) << plain.out;
    EXPECT_EQ(plain.out.find("Dag 1"), std::string::npos) << plain.out;

    // Muesli 1260 kJ, beer 594 kJ, average 927 kJ, against the norm's 8418 kJ.
    struct Case {
        const char* day;
        const char* heading;
        const char* energyLine;
        const char* price;
    };
    // Percentages are of the norm's 8418 kJ, rounded: 1260 gives 15 %, 594 gives 7 % and 927 gives
    // 11 %. Beer has no price, so day 2 costs 0.00 kr while the total stays 4.00.
    const Case cases[] = {
        {"1", "Dag 1 och medelvärde per dag, med % av normen:\n                   Dag 1                       Medel\n",
         "  Energi          1260.0 kJ        15 %        927.0 kJ        11 %\n", "Pris Dag 1: 4.00 kr\n"},
        {"2", "Dag 2 och medelvärde per dag, med % av normen:\n",
         "  Energi           594.0 kJ         7 %        927.0 kJ        11 %\n", "Pris Dag 2: 0.00 kr\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        Output run = Cli({"--data-dir", folder, "totals", twoDays, "--day", c.day});
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_NE(run.out.find(c.heading), std::string::npos) << run.out;
        EXPECT_NE(run.out.find(c.energyLine), std::string::npos) << run.out;
        EXPECT_NE(run.out.find(c.price), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("Pris totalt: 4.00 kr\n"), std::string::npos) << run.out;
    }

    // A named day keeps its number and shows its name; an empty day shows zeros beside the average.
    std::string names;
    // Twenty-one names, one per line, with day 21's name written as a Windows-1252 byte. The
    // heading shows it as Söndag, so the name is converted on reading.
    for (int d = 1; d <= kDays; ++d) names += (d == 21 ? std::string("S\xF6ndag") : "Dag " + std::to_string(d)) + "\r\n";
    testing::WriteFile(data.Work() / "twodays.dnamn", names);  // Windows-1252, as the program writes it
    Output named = Cli({"--data-dir", folder, "totals", twoDays, "--day", "21"});
    EXPECT_NE(named.out.find("Dag 21 (Söndag) och medelvärde per dag"), std::string::npos) << named.out;
    EXPECT_NE(named.out.find("  Energi             0.0 kJ         0 %        927.0 kJ        11 %\n"), std::string::npos)
        << named.out;

    // The JSON keeps its fields: day 1 is the day shown anyway, and another day moves only the
    // quarter-hour totals, which follow the day shown.
    Output json = Cli({"--data-dir", folder, "totals", twoDays, "--json"});
    // Plain JSON already shows day 1, so --day 1 changes nothing, and --day 2 differs only from
    // timeSlotTotals onwards.
    Output first = Cli({"--data-dir", folder, "totals", twoDays, "--json", "--day", "1"});
    Output second = Cli({"--data-dir", folder, "totals", twoDays, "--json", "--day", "2"});
    EXPECT_EQ(first.out, json.out);
    // If the key is absent, find returns npos and substr keeps the whole document.
    auto beforeTimeSlots = [](const std::string& document) { return document.substr(0, document.find("\"timeSlotTotals\"")); };
    EXPECT_EQ(beforeTimeSlots(second.out), beforeTimeSlots(json.out));
    EXPECT_NE(second.out, json.out);
}

TEST_F(CliTotals, SaveAsRoundTrips)
{
    const std::string copy = (data.Work() / "copy.diet").string();
    Output saved = Cli({"--data-dir", folder, "save-as", file, copy});
    ASSERT_EQ(saved.code, 0) << saved.err;
    Output again = Cli({"--data-dir", folder, "totals", copy, "--json"});
    Output first = Cli({"--data-dir", folder, "totals", file, "--json"});
    // Only the file name differs.
    auto body = [](const std::string& json) { return json.substr(json.find("\"wholeDay\"")); };
    EXPECT_EQ(body(again.out), body(first.out));
}

}  // namespace
}  // namespace velmora
