/*
 * Tests WriteUnitWeightList. The answer S, N or D picks one country's foods from the national
 * table and writes them in code order to that country's weight file in the data folder. Codes
 * whose portion differs from their first unit go to differensfil.txt. Two messages report the
 * counts.
 */
#include <gtest/gtest.h>

#include "fixture.h"
#include "platform/textfile.h"
#include "reports/unitweights.h"
#include "scriptedprompts.h"

namespace velmora {
namespace {

using testing::FixtureData;
using testing::ScriptedPrompts;

// Swedish, Norwegian and Danish foods out of code order; B2 and NOR1 have a first unit that differs
// from their portion size or unit.
class UnitWeights : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each output line holds the portion size and unit, then units 2 to 4. Unit 1 is used only
        // in the comparison, which is why Äpple's "150 stor" is not printed.
        data.Table("nalvex100", "Kod\tLivsmedel\tPortionsstorlek\tEnhet\tport1\tenhet1\tport2\tenhet2\tport3\tenhet3\tport4\tenhet4\n"
                                "B2\tÄpple\t150\tst\t150\tstor\t100\tliten\t\t\t\t\n"
                                "A1\tBanan\t120\tst\t120\tst\t\t\t\t\t\t\n"
                                "NOR1\tBrunost\t15\tskive\t20\tskive\t\t\t\t\t\t\n"
                                "DK1\tRugbrød\t50\tskive\t50\tskive\t\t\t\t\t\t\n");
        state = data.Start();
    }
    std::vector<std::string> Lines(const std::string& name)
    {
        std::vector<std::string> lines;
        EXPECT_TRUE(ReadTextLines(state->dataFolder / name, lines)) << name;
        return lines;
    }
    void Run(std::optional<std::string> answer)
    {
        prompts.inputAnswers.push_back(std::move(answer));
        WriteUnitWeightList(state->foodTables[FoodSource::Nalvex100], prompts, state->dataFolder);
    }

    FixtureData data;
    std::unique_ptr<ProgramState> state;
    ScriptedPrompts prompts;
};

// The ";;" before the last gram column is part of the expected header as written.
const std::string kHeader = "kod;livsnamn;SLV gram;SLV enhet;gram;enhet;gram;enhet;gram;enhet;;gram;enhet;";

TEST_F(UnitWeights, EachCountryTakesItsFoodsInCodeOrder)
{
    struct Case {
        const char* answer;
        const char* file;
        std::vector<std::string> lines;
        std::vector<std::string> differences;
    } cases[] = {
        {"s", "svenskvikt.txt", {kHeader, "A1;Banan;120;st;;;;;;;", "B2;Äpple;150;st;100;liten;;;;;"}, {"B2"}},
        {"N", "norskvikt.txt", {kHeader, "NOR1;Brunost;15;skive;;;;;;;"}, {"NOR1"}},
        {"d", "danskvikt.txt", {kHeader, "DK1;Rugbrød;50;skive;;;;;;;"}, {}},
    };
    // The table's index name is kept so the end of the test can check it was restored.
    const std::string index = state->foodTables[FoodSource::Nalvex100].IndexName();
    for (const Case& c : cases) {
        // Messages are cleared so that each case sees only its own two messages.
        prompts.messages.clear();
        Run(c.answer);
        EXPECT_EQ(Lines(c.file), c.lines) << c.answer;
        EXPECT_EQ(Lines("differensfil.txt"), c.differences) << c.answer;
        EXPECT_EQ(prompts.messages, (std::vector<std::string>{
                                        "Antal artiklar = " + std::to_string(c.lines.size() - 1),
                                        "Antal artiklar där slvport och port1 är olika = " + std::to_string(c.differences.size())}));
    }
    // The answers s, N and d show that upper and lower case are both accepted.
    EXPECT_EQ(prompts.inputs.front(), "Skapa viktfil|Ange S, N eller D: ");
    // The table's own index is back for its other users.
    EXPECT_EQ(state->foodTables[FoodSource::Nalvex100].IndexName(), index);
}

TEST_F(UnitWeights, CancelOrAnotherLetterWritesNothing)
{
    Run(std::nullopt);
    EXPECT_TRUE(prompts.messages.empty());
    Run("x");
    // A cancelled prompt shows nothing, while a wrong letter shows one reminder. Neither writes
    // any file.
    EXPECT_EQ(prompts.messages, std::vector<std::string>{"Ange S, N eller D."});
    for (const char* name : {"svenskvikt.txt", "norskvikt.txt", "danskvikt.txt", "differensfil.txt"}) {
        EXPECT_FALSE(std::filesystem::exists(state->dataFolder / name)) << name;
    }
}

}  // namespace
}  // namespace velmora
