#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>

#include "clirun.h"
#include "core/nutrients.h"
#include "fixture.h"

namespace velmora {
namespace {

using testing::Cli;
using testing::CliRun;

// A data folder with two foods and a calculation of two meals.
class CliLanguage : public testing::CliFolderTest {
protected:
    void SetUp() override
    {
        std::string header = "Kod\tLivsmedel\tPortionsstorlek\tEnhet\tGrupp1";
        for (int s : {slot::kJ, slot::kcal, slot::protein, slot::fat, slot::carbohydrate, slot::alcohol})
            header += "\t" + std::string(NutrientFieldName(s));
        data.Table("nalvex100", header + "\n"
                                         "1\tMüsli\t100\tport\tSpannmål\t1260\t300\t20\t10\t30\t0\n"
                                         "2\tÖl\t330\tflaska\t\t180\t43\t0.5\t0\t3\t4\n");
        file = testing::WriteTwoMealCalculation(data.Work() / "week.diet");
        ASSERT_NO_FATAL_FAILURE(InitFolder());
    }
    std::string file;
};

// The names of the fields of a JSON text, in order.
std::vector<std::string> FieldNames(const std::string& json)
{
    std::vector<std::string> names;
    static const std::regex field("\"([A-Za-z0-9_]+)\"\\s*:");
    for (auto it = std::sregex_iterator(json.begin(), json.end(), field); it != std::sregex_iterator(); ++it)
        names.push_back((*it)[1]);
    return names;
}

// --language sets every text a run prints: the messages on stderr (from the command line's parser,
// the data folder check and the commands) and the headings of the text output. Each case names the
// text in the language and the Swedish text it replaces, which must not be left anywhere.
TEST_F(CliLanguage, MessagesAndHeadingsFollowTheLanguage)
{
    struct Case {
        std::string language;
        std::vector<std::string> args; // after --language, with FILE for the calculation
        int code;
        std::string expected; // in stdout + stderr
        std::string swedish;  // what the Swedish run prints there instead
    };
    const Case cases[] = {
        {"en", {"totals", "FILE"}, 0, "Average per day:\n", "Medelvärde per dag"},
        {"da", {"totals", "FILE"}, 0, "Gennemsnit pr. dag:\n", "Medelvärde per dag"},
        {"no", {"totals", "FILE"}, 0, "Gjennomsnitt per dag:\n", "Medelvärde per dag"},
        {"en", {"totals", "FILE", "--day", "1"}, 0, "Day 1 and average per day", "(Dag 1)"},
        {"en", {"totals", "FILE", "--day", "1"}, 0, "Energy distribution Day 1: protein ", "Energifördelning "},
        {"no", {"totals", "FILE", "--day", "1"}, 0, "  Karbohydrat ", "Kolhydrater"},
        {"da", {"ketogenic", "--age", "30", "--sex", "man", "--weight", "20", "--kcal-per-kg", "75"}, 0, "Pr. dag  Pr. måltid\nKalorier", "Per dag"},
        {"en", {"find", "999"}, 1, "There is no food with number 999.\n", "finns ej"},
        {"no", {"find", "999"}, 1, "Det finnes ingen matvare med nr. 999.\n", "finns ej"},
        {"da", {"totals", "missing.diet"}, 1, "Kan ikke åbne beregningen\n", "Kan ej öppna"},
        {"en", {"totals", "FILE", "--bogus"}, 2, "Unknown option for totals: --bogus\nUsage", "Okänd flagga"},
        {"no", {"frobnicate"}, 2, "Ukjent kommando: frobnicate\n", "Okänt kommando"},
        {"da", {}, 2, "Angiv en kommando.\n", "Ange ett kommando"},
        {"en", {"statistics", ".", "--kind", "x"}, 2, "--kind takes detail, days, averages or sources\n", " eller "},
        {"no", {"totals", "FILE", "--day", "22"}, 2, "--day tar en dag 1..21\nBruk: ", "Användning"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"--language", c.language};
        for (const std::string& arg : c.args) args.push_back(arg == "FILE" ? file : arg);
        const CliRun run = Run(args);
        const std::string printed = run.out + run.err;
        const std::string what = c.language + ' ' + ::testing::PrintToString(c.args);
        EXPECT_EQ(run.code, c.code) << what << '\n' << printed;
        EXPECT_NE(printed.find(c.expected), std::string::npos) << what << '\n' << printed;
        EXPECT_EQ(printed.find(c.swedish), std::string::npos) << what << '\n' << printed;
    }
    // A data folder that is not there is named in the language before anything is read from it.
    const CliRun missing = Cli({"--language", "en", "--data-dir", (data.Work() / "none").string(), "totals", file});
    EXPECT_EQ(missing.code, 1);
    EXPECT_EQ(missing.err.find("The data folder "), 0u) << missing.err;
    // An unknown language is bad usage, before anything is read or printed on stdout.
    for (const char* bad : {"xx", "SV", "nb"}) {
        const CliRun run = Run({"--language", bad, "totals", file});
        EXPECT_EQ(run.code, 2) << bad;
        EXPECT_TRUE(run.out.empty()) << bad;
        EXPECT_NE(run.err.find(bad), std::string::npos) << run.err;
    }
}

// Without --language the data folder's country.txt chooses, as it chooses the desktop program's
// start language; --language overrides it.
TEST_F(CliLanguage, CountryFileChoosesTheLanguageUnlessTheCommandLineDoes)
{
    std::ofstream(data.DataFolder() / "country.txt") << "d\n";
    EXPECT_NE(Run({"totals", file}).out.find("Gennemsnit pr. dag:"), std::string::npos);
    EXPECT_NE(Run({"find", "999"}).out.find("Der findes ingen fødevare med nr. 999."), std::string::npos);
    EXPECT_NE(Run({"--language", "sv", "totals", file}).out.find("Medelvärde per dag:"), std::string::npos);
}

// The JSON outputs keep their field names, and their numbers, in every language.
TEST_F(CliLanguage, JsonFieldNamesNeverChange)
{
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"totals", file, "--json"}, std::vector<std::string>{"analyse", file, "fat", "--json"},
          std::vector<std::string>{"ketogenic", "--age", "30", "--sex", "man", "--weight", "20", "--kcal-per-kg", "75", "--json"}}) {
        std::vector<std::string> args{"--language", "sv"};
        args.insert(args.end(), command.begin(), command.end());
        const CliRun swedish = Run(args);
        ASSERT_EQ(swedish.code, 0) << swedish.err;
        ASSERT_FALSE(FieldNames(swedish.out).empty());
        for (const char* language : {"en", "da", "no"}) {
            args[1] = language;
            const CliRun run = Run(args);
            EXPECT_EQ(run.code, 0) << run.err;
            EXPECT_EQ(FieldNames(run.out), FieldNames(swedish.out)) << language << ' ' << command[0];
        }
    }
}

}  // namespace
}  // namespace velmora
