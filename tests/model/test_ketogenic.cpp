/*
 * Tests the ketogenic diet window. ComputeKetogenicFigures turns six text cells into daily kcal,
 * fat, protein, carbohydrate and a meal count, or names the first wrong input. KetogenicNormGroup
 * and KetogenicMealShareCells choose the norm row and the meal shares. Through the fixture,
 * ComputeKetogenicNorm fills normTexts, and ApplyKetogenicNorm, which refuses to run before a norm
 * is computed, installs them as the norm in force and resets the meal shares and ideal energy
 * shares. The last tests cover the ".ketogen" file saved beside a calculation, read back with it,
 * and read in an older, shorter layout.
 */
#include <gtest/gtest.h>

#include "base/numbers.h"
#include "fixture.h"
#include "platform/textfile.h"
#include "program/calculationfile.h"
#include "program/ketogenic_ops.h"
#include "scriptedprompts.h"

namespace velmora {
namespace {

using testing::FixtureData;
using testing::ScriptedPrompts;

// Converts a nutrient slot number to its index in the norm arrays.
constexpr std::size_t I(int slot) { return static_cast<std::size_t>(SlotIndex(slot)); }
// Position of an input in the six-cell array, in the order listed on the cells field.
constexpr std::size_t Cell(KetogenicInput input) { return static_cast<std::size_t>(input); }

using Cells = std::array<std::string, kKetogenicInputCount>;

// One worked example: the input texts and the daily figures expected from them.
struct FiguresCase {
    const char* what;
    Cells cells;  // age, weight, kcal/kg, protein/kg, ratio, meals
    float kcal, fat, protein, carbohydrate;
    int meals;
};

TEST(KetogenicFigures, WorkedExamples)
{
    // Figures follow kcal = weight × kcal/kg, protein = weight × protein/kg, fat = kcal·R/(9R+4)
    // and carbohydrate = fat/R − protein. For the first case: 20 × 75 = 1500, 20 × 1.5 = 30,
    // 1500·4/40 = 150, and 150/4 − 30 = 7.5. A decimal comma and a decimal point are both read.
    const FiguresCase cases[] = {
        {"ratio 4:1, four meals", {"6", "20", "75", "1,5", "4", "4"}, 1500, 150, 30, 7.5f, 4},
        {"ratio 3:1", {"6", "20", "75", "1.5", "3", "4"}, 1500, 145.16f, 30, 18.39f, 4},
        {"protein beyond the energy", {"6", "20", "75", "2,5", "4", "4"}, 1500, 150, 50, -12.5f, 4},
        {"no meals count as one", {"6", "20", "75", "1,5", "4", "0"}, 1500, 150, 30, 7.5f, 1},
        {"one meal", {"6", "20", "75", "1,5", "4", "1"}, 1500, 150, 30, 7.5f, 1},
        {"six meals, as small children often eat",
         {"3", "15", "80", "1,5", "3", "6"},
         1200,
         116.13f,
         22.5f,
         16.21f,
         6},
        {"nine meals", {"3", "15", "80", "1,5", "3", "9"}, 1200, 116.13f, 22.5f, 16.21f, 9},
    };
    for (const FiguresCase& c : cases) {
        SCOPED_TRACE(c.what);
        KetogenicOutcome outcome = ComputeKetogenicFigures(c.cells);
        ASSERT_TRUE(outcome.figures) << outcome.error->message;
        const KetogenicFigures& f = *outcome.figures;
        EXPECT_NEAR(f.kcal, c.kcal, 0.005f);
        EXPECT_NEAR(f.fat, c.fat, 0.005f);
        EXPECT_NEAR(f.protein, c.protein, 0.005f);
        EXPECT_NEAR(f.carbohydrate, c.carbohydrate, 0.005f);
        EXPECT_EQ(f.meals, c.meals);
        const KetogenicFigures perMeal = f.PerMeal();
        EXPECT_FLOAT_EQ(perMeal.kcal, f.kcal / static_cast<float>(c.meals));
        EXPECT_FLOAT_EQ(perMeal.carbohydrate, f.carbohydrate / static_cast<float>(c.meals));
    }
    // The per-meal figures of the first example, as the results grid shows them.
    const KetogenicFigures perMeal = ComputeKetogenicFigures(cases[0].cells).figures->PerMeal();
    EXPECT_EQ(FormatFixed(perMeal.kcal, 0, 2), "375.00");
    EXPECT_EQ(FormatFixed(perMeal.fat, 0, 2), "37.50");
    EXPECT_EQ(FormatFixed(perMeal.protein, 0, 2), "7.50");
    // 7.5/4 = 1.875, shown to two decimals as "1.88".
    EXPECT_EQ(FormatFixed(perMeal.carbohydrate, 0, 2), "1.88");
}

TEST(KetogenicFigures, WrongInputsAreNamed)
{
    struct Case {
        KetogenicInput input;
        const char* text;
        bool empty;
        const char* message;
    };
    const char* ageMessage = "Skriv ålder som ett heltal.";
    const char* weightMessage = "Skriv önskvärd vikt i kg, ett tal över 0 och högst 250.";
    const char* kcalMessage = "Skriv kalorier/kg, ett tal över 0 och högst 200.";
    const char* proteinMessage = "Skriv gram protein/kg, ett tal över 0 och högst 10.";
    const char* ratioMessage = "Skriv ratio som ett tal över 0 och högst 10, t.ex. 4 för 4:1.";
    const char* mealsMessage = "Skriv antal måltider per dag som ett heltal från 1 till 9.";
    // Each case changes one cell of the valid 4:1 set. The empty flag is set only for blank or
    // all-space text. Age has its own message for a whole number outside 0 to 110, while meals
    // give one message for every fault.
    const Case cases[] = {
        {KetogenicInput::Age, "", true, ageMessage},
        {KetogenicInput::Age, "  ", true, ageMessage},
        {KetogenicInput::Age, "6,5", false, ageMessage},
        {KetogenicInput::Age, "111", false, "Skriv ålder som ett heltal från 0 till 110."},
        {KetogenicInput::Age, "-1", false, "Skriv ålder som ett heltal från 0 till 110."},
        {KetogenicInput::Weight, "", true, weightMessage},
        {KetogenicInput::Weight, "0", false, weightMessage},
        {KetogenicInput::Weight, "-20", false, weightMessage},
        {KetogenicInput::Weight, "20 kg", false, weightMessage},
        {KetogenicInput::Weight, "251", false, weightMessage},
        {KetogenicInput::KcalPerKg, "1e30", false, kcalMessage},
        {KetogenicInput::KcalPerKg, "0", false, kcalMessage},
        {KetogenicInput::ProteinPerKg, "0", false, proteinMessage},
        {KetogenicInput::ProteinPerKg, "nan", false, proteinMessage},
        // 9R + 4 = 0 would divide by zero.
        {KetogenicInput::Ratio, "-0,4444444", false, ratioMessage},
        {KetogenicInput::Ratio, "0", false, ratioMessage},
        {KetogenicInput::Ratio, "11", false, ratioMessage},
        {KetogenicInput::Meals, "10", false, mealsMessage},
        {KetogenicInput::Meals, "2,5", false, mealsMessage},
        {KetogenicInput::Meals, "fyra", false, mealsMessage},
        {KetogenicInput::Meals, "", true, mealsMessage},
    };
    for (const Case& c : cases) {
        Cells cells{"6", "20", "75", "1,5", "4", "4"};
        cells[Cell(c.input)] = c.text;
        SCOPED_TRACE(std::string("input ") + std::to_string(Cell(c.input)) + " \"" + c.text + "\"");
        KetogenicOutcome outcome = ComputeKetogenicFigures(cells);
        EXPECT_FALSE(outcome.figures);
        ASSERT_TRUE(outcome.error);
        EXPECT_EQ(outcome.error->input, c.input);
        EXPECT_EQ(outcome.error->empty, c.empty);
        EXPECT_EQ(outcome.error->message, c.message);
    }
}

TEST(KetogenicNormGroup, ChildrenTakeTheChildrensRowsAndTheOthersTheirGroup)
{
    struct Case {
        int age, man, woman;
        bool note; // the youngest are told that they get the norm of children 2-5
    };
    // Ages 0 to 5 take row 24 and ages 6 to 9 take row 25, whatever the sex. After that the
    // boundaries differ by sex: women move to row 12 at 14 and to row 16 at 75, men to row 2 at 15
    // and to row 6 at 76. Ages outside 0 to 110 give 0.
    const Case cases[] = {{0, 24, 24, true},   {1, 24, 24, true},  {2, 24, 24, false}, {5, 24, 24, false},
                          {6, 25, 25, false},  {9, 25, 25, false}, {10, 1, 11, false}, {13, 1, 11, false},
                          {14, 1, 12, false},  {15, 2, 12, false}, {17, 2, 12, false}, {18, 2, 13, false},
                          {19, 3, 13, false},  {30, 3, 13, false}, {31, 4, 14, false}, {60, 4, 14, false},
                          {61, 5, 15, false},  {74, 5, 15, false}, {75, 5, 16, false}, {76, 6, 16, false},
                          {110, 6, 16, false}, {111, 0, 0, false}, {-1, 0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.age);
        EXPECT_EQ(KetogenicNormGroup(Sex::Man, c.age), c.man);
        EXPECT_EQ(KetogenicNormGroup(Sex::Woman, c.age), c.woman);
        EXPECT_EQ(KetogenicNormNote(c.age),
                  c.note ? "För barn under 2 år används normen för barn 2-5 år." : std::string());
    }
}

TEST(KetogenicMealShares, EqualSharesOfOneToNineMeals)
{
    // 100 divided by the meal count and rounded: 100/6 = 16.7 gives "17" and 100/8 = 12.5 gives
    // "13".
    const char* shares[] = {"100", "50", "33", "25", "20", "17", "14", "13", "11"};
    for (int meals = 1; meals <= 9; ++meals) {
        SCOPED_TRACE(meals);
        const std::array<std::string, kMeals> cells = KetogenicMealShareCells(meals);
        for (int m = 0; m < kMeals; ++m)
            EXPECT_EQ(cells[m], m < meals ? shares[meals - 1] : "0") << m;
    }
    // Ten meals cannot be shared, so every cell is "0".
    EXPECT_EQ(KetogenicMealShareCells(10)[0], "0");
}

class KetogenicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Norm rows 1, 12, 18 and 24, which the age and sex tests below choose between.
        data.Table(
            "normer",
            "Nr\tNorm\tEnergi _kJ_ _kJ_\tEnergi _kcal_ _kcal_\tProtein _g_\tFett _g_\tKolhydrater _g_\t"
            "Fibrer _g_\tAskorbinsyra _mg_\tJärn _mg_\tILE_mg\n"
            "1\tPojkar 10-14\t9000\t2150\t70\t80\t280\t20\t50\t11\t3\n"
            "12\tFlickor 14-17\t9500\t2250\t75\t85\t300\t22\t60\t15\t4\n"
            "18\tStartnorm\t8430\t2000\t100\t90\t200\t25\t75\t15\t5\n"
            "24\tBarn 2-5 år\t5000\t1200\t40\t45\t160\t14\t35\t8\t2\n");
        state = data.Start();
        // A 14-year-old, by default a woman, on a 4:1 diet of 1500 kcal over four meals.
        state->ketogenic.cells = {"14", "20", "75", "1,5", "4", "4"};
    }
    KetogenicState& K() { return state->ketogenic; }
    // Norm text of one nutrient slot.
    std::string Text(int slot) { return K().normTexts[I(slot)]; }

    FixtureData data;
    std::unique_ptr<ProgramState> state;
    ScriptedPrompts prompts;
};

TEST_F(KetogenicTest, NormTakesVitaminsOfTheAgeGroupAndEnergyOfTheDiet)
{
    // A slot outside the ketogenic window, which ComputeKetogenicNorm must not touch.
    state->norm.draftNorm[I(slot::firstAminoAcid)] = 42;  // the other norm windows' part stays
    EXPECT_FALSE(ComputeKetogenicNorm(*state));
    EXPECT_EQ(Text(slot::vitaminC), "60");  // a girl of 14: group 12
    EXPECT_EQ(Text(slot::iron), "15.0");
    EXPECT_EQ(Text(slot::kcal), "1500");
    // kJ comes from the diet's kcal: 1500 × 4.184 is about 6276.
    EXPECT_EQ(Text(slot::kJ), "6276");
    EXPECT_EQ(Text(slot::protein), "30.0");
    EXPECT_EQ(Text(slot::fat), "150.0");
    EXPECT_EQ(Text(slot::carbohydrate), "7.5");
    // Fibre is taken from norm row 12, not from the diet.
    EXPECT_EQ(Text(slot::fibre), "22.0");
    EXPECT_FLOAT_EQ(state->norm.draftNorm[I(slot::firstAminoAcid)], 42);
    // Slot 80 is not filled.
    EXPECT_TRUE(K().normTexts[80].empty());

    // The sex alone changes the group.
    K().sex = Sex::Man;
    EXPECT_FALSE(ComputeKetogenicNorm(*state));
    EXPECT_EQ(Text(slot::vitaminC), "50");
    // A child of one year gets the norm of children 2-5, not that of a boy of 10-14.
    K().cells[Cell(KetogenicInput::Age)] = "1";
    EXPECT_FALSE(ComputeKetogenicNorm(*state));
    EXPECT_EQ(Text(slot::vitaminC), "35");
    K().cells[Cell(KetogenicInput::Age)] = "14";
    EXPECT_FALSE(ComputeKetogenicNorm(*state));

    // A wrong input leaves the norm as it was, but no figures of the inputs before beside it.
    const auto texts = K().normTexts;
    const auto draft = state->norm.draftNorm;
    K().cells[Cell(KetogenicInput::Ratio)] = "0";
    std::optional<KetogenicInputError> error = ComputeKetogenicNorm(*state);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->input, KetogenicInput::Ratio);
    EXPECT_EQ(K().normTexts, texts);
    EXPECT_EQ(state->norm.draftNorm, draft);
    // The figures from the earlier successful computation are cleared.
    EXPECT_FALSE(K().figures);
}

TEST_F(KetogenicTest, VerkstallInstallsTheEditedNorm)
{
    // Nothing computed: an all-zero norm is refused.
    const NutrientVector before = state->norm.activeNorm;
    EXPECT_FALSE(ApplyKetogenicNorm(*state, prompts));
    EXPECT_EQ(prompts.messages,
              std::vector<std::string>{"Normen är inte beräknad ännu. Fyll i ålder, önskvärd vikt och kalorier/kg först."});
    EXPECT_EQ(state->norm.activeNorm, before);
    EXPECT_EQ(state->norm.kind, "standardnorm");

    ASSERT_FALSE(ComputeKetogenicNorm(*state));
    // A decimal comma in an edited cell is read as 70.5.
    K().normTexts[I(slot::vitaminC)] = "70,5";  // the user's edit in the norm grid
    prompts.messages.clear();
    ASSERT_TRUE(ApplyKetogenicNorm(*state, prompts));
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(state->norm.kind, "ketogennorm");
    EXPECT_EQ(state->norm.text, "Ketogen norm: 4 måltider/dag, Kvinna  14 år, 1500.00 kcal/dag");
    EXPECT_NE(state->mainCaption.find(state->norm.text), std::string::npos) << state->mainCaption;
    EXPECT_FLOAT_EQ(state->norm.activeNorm[I(slot::vitaminC)], 70.5f);
    EXPECT_FLOAT_EQ(state->norm.activeNorm[I(slot::fat)], 150);
    // Four meals give "25" to each of the first four cells and "0" to the rest.
    EXPECT_EQ(state->settings.mealShareCells[3], "25");
    EXPECT_EQ(state->settings.mealShareCells[4], "0");
    EXPECT_FLOAT_EQ(state->MealShares[0], 0.25f);
    // The ideal energy shares follow the norm: a ketogenic diet is mostly fat.
    EXPECT_GT(state->idealShares.fat, 85.0f);
    EXPECT_EQ(state->settings.idealCells[1], FormatFixed(state->idealShares.fat, 0, 0));

    // Six meals share the day equally.
    K().cells[Cell(KetogenicInput::Meals)] = "6";
    // Applying reads the cells again, so the new meal count takes effect without a new
    // computation.
    ASSERT_TRUE(ApplyKetogenicNorm(*state, prompts));
    EXPECT_EQ(state->settings.mealShareCells[5], "17");
    EXPECT_EQ(state->settings.mealShareCells[6], "0");
    EXPECT_FLOAT_EQ(state->MealShares[5], 0.17f);

    // A meal count that cannot be shared is refused and the shares stay.
    K().cells[Cell(KetogenicInput::Meals)] = "10";
    prompts.messages.clear();
    EXPECT_FALSE(ApplyKetogenicNorm(*state, prompts));
    EXPECT_EQ(prompts.messages,
              std::vector<std::string>{"Skriv antal måltider per dag som ett heltal från 1 till 9."});
    EXPECT_FLOAT_EQ(state->MealShares[5], 0.17f);
    // The refusal clears the figures, as a failing ComputeKetogenicNorm does.
    EXPECT_FALSE(K().figures);
}

TEST_F(KetogenicTest, CompanionFileKeepsTheWindowAndTheNormThroughACalculation)
{
    testing::TempDir dir;
    K().sex = Sex::Man;
    // A boy of 8: 22 × 70 = 1540 kcal, at a 3:1 ratio over three meals.
    K().cells = {"8", "22", "70", "1,2", "3", "3"};
    ASSERT_FALSE(ComputeKetogenicNorm(*state));
    K().normTexts[I(slot::vitaminC)] = "65";
    ASSERT_TRUE(ApplyKetogenicNorm(*state, prompts));
    // Edited after "Verkställ": the file keeps the texts, the norm in force stays as applied.
    K().normTexts[I(slot::iron)] = "12.5";
    state->presetFileName = dir / "keto.diet";
    ASSERT_TRUE(SaveCalculation(*state, prompts));
    std::vector<std::string> lines;
    ASSERT_TRUE(ReadTextLines(dir / "keto.ketogen", lines));
    EXPECT_EQ(lines.size(), 104u);
    EXPECT_EQ(lines[0], "Man");
    EXPECT_EQ(lines[4], "1,2");
    EXPECT_EQ(lines[103], "dummy");

    // The standard norms change in between: the loaded calculation keeps its own.
    data.Table("normer", "Nr\tNorm\n1\tPojkar\n");
    auto loaded = data.Start();
    loaded->presetFileName = dir / "keto.diet";
    LoadCalculation(*loaded, prompts);
    EXPECT_TRUE(prompts.messages.empty()) << prompts.messages.front();
    EXPECT_EQ(loaded->norm.kind, "ketogennorm");
    EXPECT_EQ(loaded->norm.text, state->norm.text);
    for (std::size_t i = 0; i < kNutrientCount; ++i) {
        EXPECT_NEAR(loaded->norm.activeNorm[i], state->norm.activeNorm[i], 0.001f) << i;
    }
    EXPECT_EQ(loaded->ketogenic.sex, Sex::Man);
    EXPECT_EQ(loaded->ketogenic.cells, K().cells);
    EXPECT_EQ(loaded->ketogenic.normTexts, K().normTexts);
    ASSERT_TRUE(loaded->ketogenic.figures);
    // The figures are computed again from the loaded cells: 22 × 70 = 1540.
    EXPECT_NEAR(loaded->ketogenic.figures->kcal, 1540, 0.01f);
    EXPECT_EQ(loaded->settings.mealShareCells[2], "33");
    EXPECT_FLOAT_EQ(loaded->MealShares[2], 0.33f);
    // The fat share is 1540·3/31 ≈ 149 g, and 149 × 9 ≈ 1341 of 1540 kcal, about 87 %.
    EXPECT_GT(loaded->idealShares.fat, 80.0f);

    // An invalid age in the file, or no file at all: the ".norm" values stand and nothing is applied.
    for (bool removed : {false, true}) {
        if (removed) std::filesystem::remove(dir / "keto.ketogen");
        else testing::WriteFile(dir / "keto.ketogen", "Kvinna\r\nåtta\r\n22\r\n70\r\n1,2\r\n3\r\n3\r\n");
        auto again = data.Start();
        again->presetFileName = dir / "keto.diet";
        LoadCalculation(*again, prompts);
        SCOPED_TRACE(removed ? "no file" : "invalid age");
        EXPECT_TRUE(prompts.messages.empty());
        EXPECT_EQ(again->norm.kind, "ketogennorm");
        EXPECT_NEAR(again->norm.activeNorm[I(slot::vitaminC)], 65, 0.001f);
        EXPECT_NEAR(again->norm.activeNorm[I(slot::fat)], state->norm.activeNorm[I(slot::fat)], 0.001f);
        EXPECT_FALSE(again->ketogenic.figures);
    }
}

TEST_F(KetogenicTest, OlderShorterFileCarries66NormTexts)
{
    testing::TempDir dir;
    // The header lines (sex and six cells), then 66 numbered norm texts, then ten "dummy" lines.
    std::string text = "Kvinna\r\n5\r\n18\r\n80\r\n1\r\n4\r\n2\r\n";
    for (int i = 0; i < 66; ++i) text += std::to_string(i + 1) + "\r\n";
    for (int i = 0; i < 10; ++i) text += "dummy\r\n";
    testing::WriteFile(dir / "old.ketogen", text);
    state->norm.activeNorm[70] = 3.25f;
    LoadKetogenicFile(*state, dir / "old.ketogen");
    EXPECT_EQ(K().cells, (Cells{"5", "18", "80", "1", "4", "2"}));
    EXPECT_EQ(K().normTexts[0], "1");
    EXPECT_EQ(K().normTexts[65], "66");
    // Columns the old layout lacks show the norm in force, not the file's "dummy" lines.
    EXPECT_NE(K().normTexts[66], "dummy");
    // Slot 70 has no column in the old layout, so it shows the norm in force formatted with that
    // nutrient's decimals. The values are compared after parsing, not as text.
    EXPECT_EQ(ParseDecimal(K().normTexts[70]), ParseDecimal(FormatFixed(3.25f, 0, state->nutrientText[IndexSlot(70)].decimals)));
    // The file's meal count of 2 gives "50" to the second share cell.
    EXPECT_EQ(state->settings.mealShareCells[1], "50");
}

TEST_F(KetogenicTest, SaveFailureIsReported)
{
    testing::TempDir dir;
    // A directory at the file's path makes the save fail.
    std::filesystem::create_directories(dir / "taken.ketogen");
    Status status = SaveKetogenicFile(*state, dir / "taken.ketogen");
    EXPECT_FALSE(status);
    EXPECT_EQ(status.message, "Kan ej spara egna normuppgifter");
}

}  // namespace
}  // namespace velmora
