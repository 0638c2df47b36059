/*
 * Checks the personal energy-need model, the Harris-Benedict alternative and how either becomes
 * the active norm. PersonEnergyNeed turns a PersonProfile of text fields into kcal and an optional
 * BMI. ApplyPersonNorm and ApplyHarrisNorm then find the age and sex group in the norm table,
 * scale the energy-bound nutrients and set the norm kind, text and main caption; on refusal they
 * show one message and leave the norm as it was. PersonNormTest starts every case from a three-row
 * table. The last tests save and load a calculation to follow the inputs through their companion
 * files.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "program/calculationfile.h"
#include "base/numbers.h"
#include "fixture.h"
#include "program/norm_ops.h"
#include "platform/textfile.h"
#include "scriptedprompts.h"

namespace velmora {
namespace {

using testing::FixtureData;
using testing::ScriptedPrompts;

// Turns a slot number into an index into NutrientVector, so that expectations can name nutrients
// by slot.
constexpr std::size_t I(int slot)
{
    return static_cast<std::size_t>(SlotIndex(slot));
}

PersonProfile Person(Sex sex, const char* age, const char* weight, const char* height, int work = 1,
                     int leisure = 1)
{
    PersonProfile p;
    p.sex = sex;
    p.age = age;
    p.weight = weight;
    p.height = height;
    p.workLevel = work;
    p.leisureLevel = leisure;
    return p;
}

constexpr Sex kWoman = Sex::Woman, kMan = Sex::Man;

// Factors on 9800 kJ / 4.184 = 2342.26 kcal: young (age 17.95 to 30) gives ×1.1 = 2576.48, and
// over 70 gives ×0.9 = 2108.03. A man under BMI 20 gets ×1.1, for example 79.6 kg at 200 cm gives
// 2663.48 × 1.1 = 2929.83. A BMI over 25 for a man or over 24 for a woman gets ×0.9. Activity
// levels add their sums: 0/0 takes 300, 2/2 adds 500 and 3/3 adds 800.
TEST(PersonEnergyNeed, FactorsAndAdditions)
{
    struct Case {
        const char* what;
        PersonProfile profile;
        float kcal;
    };
    // 140 kJ/kg: 70 kg gives 2342.26 kcal before any factor; 180 cm keeps 70 kg in the neutral BMI band.
    const Case cases[] = {
        {"worked example, BMI 24.2 > 24", Person(kWoman, "45", "70", "170"), 2108.03f},
        {"neutral BMI, middle age", Person(kWoman, "45", "70", "180"), 2342.26f},
        {"age 30 is young", Person(kWoman, "30", "70", "180"), 2576.48f},
        {"age 17.95 is young", Person(kWoman, "17.95", "70", "180"), 2576.48f},
        {"age 17.9 is not", Person(kWoman, "17.9", "70", "180"), 2342.26f},
        {"age 30.1 is not", Person(kWoman, "30.1", "70", "180"), 2342.26f},
        {"age 70 is not old", Person(kWoman, "70", "70", "180"), 2342.26f},
        {"age 70.5 is old", Person(kWoman, "70.5", "70", "180"), 2108.03f},
        {"age 11 has no need", Person(kWoman, "11", "70", "180"), 0.0f},
        {"age 11.5 has one", Person(kWoman, "11.5", "70", "180"), 2342.26f},
        {"man BMI 19.9 is thin", Person(kMan, "45", "79.6", "200"), 2929.83f},
        {"woman BMI 19.9 is not", Person(kWoman, "45", "79.6", "200"), 2663.48f},
        {"man BMI exactly 25", Person(kMan, "45", "100", "200"), 3346.08f},
        {"man BMI 26", Person(kMan, "45", "104", "200"), 3131.93f},
        {"woman BMI exactly 24", Person(kWoman, "45", "96", "200"), 3212.24f},
        {"woman BMI 25", Person(kWoman, "45", "100", "200"), 3011.47f},
        {"height 100 has no need", Person(kWoman, "45", "70", "100"), 0.0f},
        {"sedentary work and leisure", Person(kWoman, "45", "70", "180", 0, 0), 2042.26f},
        {"heavy work, training", Person(kWoman, "45", "70", "180", 3, 3), 3142.26f},
        {"walking work, regular activity", Person(kWoman, "45", "70", "180", 2, 2), 2842.26f},
        {"unreadable weight", Person(kWoman, "45", "sjuttio", "180"), 0.0f},
        {"empty age", Person(kWoman, "", "70", "180"), 0.0f},
        {"negative height", Person(kWoman, "45", "70", "-180"), 0.0f},
        {"weight beyond any float arithmetic", Person(kWoman, "45", "3e38", "180"), 0.0f},
    };
    // The 0.05 kcal tolerance absorbs float rounding in the kJ-to-kcal division. Every zero case
    // shows that unreadable, too small, negative or overflowing inputs yield no need rather than a
    // negative value or an infinity.
    for (const Case& c : cases) {
        EXPECT_NEAR(PersonEnergyNeed(c.profile).kcal, c.kcal, 0.05f) << c.what;
    }

    // After the work step the need is 1 kcal or less, so the leisure step is skipped.
    PersonProfile tiny = Person(kWoman, "45", "70", "180", 0, 3);
    // healthyBasal replaces the 140 kJ/kg, so 2 × 70 / 4.184 = 33.46 kcal. Work level 0 takes 150,
    // which leaves -116.5, and the leisure addition of level 3 is not applied.
    tiny.healthyBasal = "2";
    EXPECT_NEAR(PersonEnergyNeed(tiny).kcal, 2.0f * 70 / 4.184f - 150.0f, 0.05f);
}

TEST(PersonEnergyNeed, SickAdultsIgnoreBmiAgeAndActivity)
{
    struct Case {
        int category;
        const char* special;
        float kcal;
    };
    // For sick adults, the categories give 120, 140 and 170 kJ/kg on 60 kg (7200 kJ = 1720.84
    // kcal, and so on). Category 3 takes specialSick as the kJ/kg, so 200 gives 12000 kJ = 2868.07
    // kcal, and unreadable text there gives 0.
    const Case cases[] = {{0, "180", 1720.84f},
                          {1, "180", 2007.65f},
                          {2, "180", 2437.86f},
                          {3, "200", 2868.07f},
                          {3, "x", 0.0f}};
    for (const Case& c : cases) {
        // Age 5 without a height would give no need if healthy. A need appears anyway, which shows
        // that the sick path uses only weight, category and specialSick.
        PersonProfile p = Person(kMan, "5", "60", "", 3, 3); // a child without height: no need if healthy
        p.healthState = 1;
        p.sickCategory = c.category;
        p.specialSick = c.special;
        EXPECT_NEAR(PersonEnergyNeed(p).kcal, c.kcal, 0.05f) << c.category;
    }
}

TEST(PersonEnergyNeed, TextAndBmiMarker)
{
    const PersonEnergy example = PersonEnergyNeed(Person(kWoman, "45", "70", "170"));
    // The kJ figure is the kcal times 4.184 (2108.03 × 4.184 = 8820). A need under 1 prints
    // placeholder dashes and empty unit fields.
    EXPECT_EQ(PersonNeedText(example.kcal), "2108 kcal / 8820 kJ");
    EXPECT_EQ(PersonNeedText(0.1f), "- - - -  kcal /  kJ");
    ASSERT_TRUE(example.bmi);
    EXPECT_EQ(BmiScalePosition(example.bmi).caption, "BMI 24.2");
    EXPECT_FALSE(PersonEnergyNeed(Person(kWoman, "45", "10", "170")).bmi);
    EXPECT_FALSE(PersonEnergyNeed(Person(kWoman, "45", "70", "100")).bmi);

    struct Case {
        std::optional<float> bmi;
        const char* caption;
        float fraction;
    };
    // The marker spans BMI 18.5 to 35 as a fraction (bmi - 18.5) / 16.5, clamped to 0..1. For
    // example, 25 gives 6.5/16.5, 16 clamps to 0 and 40 clamps to 1; no BMI gives dashes and 0.
    const Case cases[] = {
        {std::nullopt, "BMI - - -", 0.0f}, {16.0f, "BMI 16.0", 0.0f},          {18.5f, "BMI 18.5", 0.0f},
        {25.0f, "BMI 25.0", 6.5f / 16.5f}, {30.0f, "BMI 30.0", 11.5f / 16.5f}, {40.0f, "BMI 40.0", 1.0f},
    };
    for (const Case& c : cases) {
        const BmiMarker marker = BmiScalePosition(c.bmi);
        EXPECT_EQ(marker.caption, c.caption);
        EXPECT_NEAR(marker.fraction, c.fraction, 1e-5f) << c.caption;
    }
}

// The two windows map ages to the norm table's groups differently.
TEST(NormGroups, PersonalAndHarrisWindows)
{
    struct Case {
        int age, person, harris;
    };
    // The Harris window moves each upper bound down by one year: age 10 is group 0 for the person
    // norm but group 1 for Harris, and likewise at 14, 18 and 75. Ages from 111, and negative
    // ages, give group 0 in both.
    const Case cases[] = {
        {4, 0, 0},  {9, 0, 0},  {10, 0, 1}, {11, 1, 1},  {13, 1, 1},  {14, 1, 2},  {15, 2, 2},
        {17, 2, 2}, {18, 2, 3}, {19, 3, 3}, {30, 3, 3},  {31, 4, 4},  {60, 4, 4},  {61, 5, 5},
        {74, 5, 5}, {75, 5, 6}, {76, 6, 6}, {110, 6, 6}, {111, 0, 0}, {300, 0, 0}, {-5, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PersonNormGroupNumber(true, c.age), c.person) << c.age;
        EXPECT_EQ(HarrisNormGroupNumber(true, c.age), c.harris) << c.age;
        // The false branch adds 10 to every non-zero group, matching the table below, where the
        // group 4 row is labelled for men and the group 14 row for women at the same ages.
        EXPECT_EQ(PersonNormGroupNumber(false, c.age), c.person ? c.person + 10 : 0) << c.age;
        EXPECT_EQ(HarrisNormGroupNumber(false, c.age), c.harris ? c.harris + 10 : 0) << c.age;
    }
}

// cells holds age, weight, height and activity factor, in that order, as the text the user typed.
// A unit of 1 gives kcal and a unit of 0 gives kJ.
HarrisInputs Harris(Sex sex, const char* age, const char* weight, const char* height, const char* factor,
                    int unit = 1)
{
    HarrisInputs inputs;
    inputs.cells = {age, weight, height, factor};
    inputs.sex = sex;
    inputs.unit = unit;
    return inputs;
}

TEST(HarrisEnergyNeed, EquationsAndValidity)
{
    struct Case {
        HarrisInputs inputs;
        const char* figure;
    };
    // Refusal shows as the dash figure. It happens for age under 10, weight under 10, height 100,
    // a factor under 1, unreadable text, an equation result below zero and an overflowing weight.
    // The kJ case is 7545 rather than 1803 × 4.184 = 7543.8, so it is not the rounded kcal
    // multiplied.
    const Case cases[] = {
        {Harris(kWoman, "30", "60", "165", "1.3"), "1803"},
        {Harris(kWoman, "30", "60", "165", "1.3", 0), "7545"},
        {Harris(kMan, "45", "80", "180", "1.5"), "2635"},
        {Harris(kWoman, "9", "60", "165", "1.3"), "- - -"},
        {Harris(kWoman, "30", "9", "165", "1.3"), "- - -"},
        {Harris(kWoman, "30", "60", "100", "1.3"), "- - -"},
        {Harris(kWoman, "30", "60", "165", "0.9"), "- - -"},
        {Harris(kWoman, "trettio", "60", "165", "1.3"), "- - -"},
        {Harris(kMan, "1000", "60", "165", "1.3"), "- - -"}, // the equation goes below zero
        {Harris(kMan, "30", "3e38", "165", "1.3"), "- - -"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HarrisFigureText(HarrisEnergyNeed(c.inputs)), c.figure)
            << c.inputs.cells[0] << "/" << c.inputs.cells[1];
    }
    // HarrisBmiText reads only weight and height: 60 / 1.65² = 22.0, and it gives dashes on the
    // same weight and height limits as the need.
    EXPECT_EQ(HarrisBmiText(Harris(kWoman, "30", "60", "165", "")), "BMI 22.0");
    EXPECT_EQ(HarrisBmiText(Harris(kWoman, "30", "10", "165", "")), "- - -");
    EXPECT_EQ(HarrisBmiText(Harris(kWoman, "30", "60", "100", "")), "- - -");
}

class PersonNormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The table is tab-separated, with a header line naming each column's nutrient and unit.
        // Only groups 4, 14 and 18 exist, so any other group has no row to copy.
        data.Table(
            "normer",
            "Nr\tNorm\tEnergi _kJ_ _kJ_\tEnergi _kcal_ _kcal_\tProtein _g_\tFett _g_\tKolhydrater _g_\t"
            "Mättade fettsyror _g_\tJärn _mg_\tZink _mg_\n"
            "4\tMän 31-60\t10500\t2500\t94\t92\t344\t28\t9\t9\n"
            "14\tKvinnor 31-60\t8400\t2000\t75\t73\t275\t22\t15\t7\n"
            "18\tStartnorm\t8400\t2000\t75\t73\t275\t22\t12\t7\n");
        state = data.Start();
    }
    bool AllFinite() const
    {
        // An overflowing input must not leave an infinity or NaN in any slot of the active norm.
        return std::all_of(state->norm.activeNorm.begin(), state->norm.activeNorm.end(),
                           [](float v) { return std::isfinite(v); });
    }
    FixtureData data;
    std::unique_ptr<ProgramState> state;
    ScriptedPrompts prompts;
};

TEST_F(PersonNormTest, ApplyingTheWorkedExample)
{
    // Cleared first so the later check proves that applying a norm marks the calculation as
    // needing recalculation.
    state->CalculationDirty = false;
    ASSERT_TRUE(ApplyPersonNorm(*state, prompts, Person(kWoman, "45", "70", "170")));
    EXPECT_TRUE(prompts.messages.empty());
    const NutrientVector& n = state->norm.activeNorm;
    EXPECT_EQ(state->norm.kind, "personnorm");
    EXPECT_EQ(state->norm.text, "Kvinna 45 år, 70 kg.  2108 kcal/dag");
    EXPECT_EQ(state->mainCaption, "Norm: Kvinna 45 år, 70 kg.  2108 kcal/dag");
    EXPECT_TRUE(state->CalculationDirty);
    EXPECT_EQ(state->norm.currentRow.nr, 14);
    EXPECT_EQ(state->norm.currentRow.name, "Kvinnor 31-60");
    EXPECT_FLOAT_EQ(n[I(slot::iron)], 15.0f);
    EXPECT_NEAR(n[I(slot::kcal)], 2108.03f, 0.05f);
    const float kJ = n[I(slot::kcal)] * 4.184f;
    EXPECT_NEAR(n[I(slot::kJ)], kJ, 0.01f);
    // Shares of the energy in kJ: protein 15 % and carbohydrate 55 % at 17 kJ/g, fat 30 %,
    // saturated 10 % and polyunsaturated 7.5 % at 37 kJ/g. Iron keeps the matched row's value.
    EXPECT_NEAR(n[I(slot::protein)], kJ * 15 / 1700, 0.01f);
    EXPECT_NEAR(n[I(slot::fat)], kJ * 30 / 3700, 0.01f);
    EXPECT_NEAR(n[I(slot::carbohydrate)], kJ * 55 / 1700, 0.01f);
    EXPECT_NEAR(n[I(slot::saturated)], kJ * 10 / 3700, 0.01f);
    EXPECT_NEAR(n[I(slot::polyunsaturated)], kJ * 7.5f / 3700, 0.01f);
}

TEST_F(PersonNormTest, RefusedAndEdgeInputs)
{
    // Each of these is refused with the same single message: age under 11, weight under 20, height
    // under 100, age 111 or more, empty or unreadable text, and negative weight. Across all of
    // them the active norm and its kind stay as they were.
    const PersonProfile refused[] = {
        Person(kWoman, "10.9", "70", "170"), Person(kWoman, "45", "19", "170"),
        Person(kWoman, "45", "70", "99"),    Person(kWoman, "111", "70", "170"),
        Person(kWoman, "300", "70", "170"),  Person(kWoman, "", "", ""),
        Person(kWoman, "x", "70", "170"),    Person(kWoman, "45", "-70", "170"),
    };
    const NutrientVector before = state->norm.activeNorm;
    for (const PersonProfile& p : refused) {
        prompts.messages.clear();
        EXPECT_FALSE(ApplyPersonNorm(*state, prompts, p)) << p.age << "/" << p.weight << "/" << p.height;
        EXPECT_EQ(prompts.messages, std::vector<std::string>{"Personuppgifter ej godkända."});
    }
    EXPECT_EQ(state->norm.activeNorm, before);
    EXPECT_EQ(state->norm.kind, "standardnorm");

    // Age 11 is accepted although it has no need: the norm's energy becomes 0.
    prompts.messages.clear();
    // Group 1 has no row here, yet the call succeeds and only writes the need of 0 into the energy
    // slots.
    EXPECT_TRUE(ApplyPersonNorm(*state, prompts, Person(kMan, "11", "40", "150")));
    EXPECT_FLOAT_EQ(state->norm.activeNorm[I(slot::kcal)], 0.0f);

    // A woman of 80 has group 16, which this table lacks: only the energy slots change.
    EXPECT_TRUE(ApplyPersonNorm(*state, prompts, Person(kWoman, "45", "70", "170")));
    // The earlier call loads row 14. The second, whose group is missing, keeps that row's iron and
    // current row while replacing the energy-derived slots.
    EXPECT_TRUE(ApplyPersonNorm(*state, prompts, Person(kWoman, "80", "70", "170")));
    EXPECT_FLOAT_EQ(state->norm.activeNorm[I(slot::iron)], 15.0f);
    EXPECT_EQ(state->norm.currentRow.nr, 14);

    // A sick person of absurd weight gets no need rather than an infinity.
    PersonProfile sick = Person(kWoman, "45", "3e38", "170");
    sick.healthState = 1;
    EXPECT_TRUE(ApplyPersonNorm(*state, prompts, sick));
    EXPECT_TRUE(AllFinite());
    EXPECT_FLOAT_EQ(state->norm.activeNorm[I(slot::kcal)], 0.0f);
}

TEST_F(PersonNormTest, ApplyingHarrisBenedict)
{
    struct Refusal {
        HarrisInputs inputs;
        const char* figure;
        const char* message;
    };
    // A figure that is not a whole number of kcal or kJ is refused before anything else is
    // checked. For a non-integer or empty age, the age message wins even when the figure is valid.
    // A figure of dashes, or an age of 150, gets the other message.
    const Refusal refusals[] = {
        {Harris(kMan, "45.5", "80", "180", "1.5"), "2635", "Skriv ålder som ett heltal."},
        {Harris(kMan, "", "80", "180", "1.5"), "2635", "Skriv ålder som ett heltal."},
        {Harris(kMan, "45", "80", "180", "0.5"), "- - -", "Uppgifterna ej korrekt ifyllda."},
        {Harris(kMan, "150", "80", "180", "1.5"), "1900", "Uppgifterna ej korrekt ifyllda."},
    };
    for (const Refusal& r : refusals) {
        prompts.messages.clear();
        EXPECT_FALSE(ApplyHarrisNorm(*state, prompts, r.inputs, r.figure));
        EXPECT_EQ(prompts.messages, std::vector<std::string>{r.message});
    }
    EXPECT_EQ(state->norm.kind, "standardnorm");

    prompts.messages.clear();
    const HarrisInputs man = Harris(kMan, "45", "80", "180", "1.5");
    ASSERT_TRUE(ApplyHarrisNorm(*state, prompts, man, HarrisFigureText(HarrisEnergyNeed(man))));
    EXPECT_EQ(state->norm.text, "Norm: Harris Benedict, Man  45 år 2635 kcal per dag");
    EXPECT_EQ(state->mainCaption, state->norm.text);
    EXPECT_EQ(state->norm.kind, "harrisnorm");
    const NutrientVector& n = state->norm.activeNorm;
    EXPECT_FLOAT_EQ(n[I(slot::kcal)], 2635.0f);
    EXPECT_NEAR(n[I(slot::kJ)], 2635.0f * 4.184f, 0.01f);
    EXPECT_NEAR(n[I(slot::protein)], 2635.0f * 4.184f * 15 / 1700, 0.01f);
    // Iron comes from group 4. Saturated fat keeps the row's 28 instead of the 10 % share the
    // personal norm uses, so only the macronutrients follow the Harris energy.
    EXPECT_FLOAT_EQ(n[I(slot::iron)], 9.0f);       // from group 4
    EXPECT_FLOAT_EQ(n[I(slot::saturated)], 28.0f); // the fat qualities stay the row's

    // With unit 0 the figure is taken as kJ and kcal is derived by dividing by 4.184. The norm
    // text names the unit that was typed.
    const HarrisInputs woman = Harris(kWoman, "30", "60", "165", "1.3", 0);
    ASSERT_TRUE(ApplyHarrisNorm(*state, prompts, woman, "7545"));
    EXPECT_EQ(state->norm.text, "Norm: Harris Benedict, Kvinna  30 år 7545 kJ per dag");
    EXPECT_FLOAT_EQ(n[I(slot::kJ)], 7545.0f);
    EXPECT_NEAR(n[I(slot::kcal)], 7545.0f / 4.184f, 0.01f);
    EXPECT_TRUE(prompts.messages.empty());
}

// The inputs travel beside a saved calculation and come back with it.
TEST_F(PersonNormTest, CompanionFilesThroughASavedCalculation)
{
    testing::TempDir dir;
    // The weight uses a decimal comma, and it must come back as the same text and not as a
    // reformatted number.
    state->norm.person = Person(kMan, "52", "88,5", "181", 2, 3);
    state->norm.person.healthyBasal = "150";
    state->norm.person.specialSick = "190";
    ASSERT_TRUE(ApplyPersonNorm(*state, prompts, state->norm.person));
    state->presetFileName = dir / "p.diet";
    ASSERT_TRUE(SaveCalculation(*state, prompts));
    std::vector<std::string> lines;
    ASSERT_TRUE(ReadTextLines(dir / "p.pers", lines));
    // The companion file is written as plain lines: sex word, age, weight, height, work, leisure,
    // healthyBasal, healthState, sickCategory and specialSick, then ten filler lines, twenty in
    // all.
    EXPECT_EQ(lines, (std::vector<std::string>{"Man",   "52",    "88,5",  "181",   "2",     "3",     "150",
                                               "0",     "1",     "190",   "dummy", "dummy", "dummy", "dummy",
                                               "dummy", "dummy", "dummy", "dummy", "dummy", "dummy"}));

    // A fresh state from the same fixture shows that the profile comes from the saved files and
    // not from memory, and the recomputed need matches to 0.001 kcal.
    auto loaded = data.Start();
    loaded->presetFileName = dir / "p.diet";
    LoadCalculation(*loaded, prompts);
    EXPECT_EQ(loaded->norm.kind, "personnorm");
    EXPECT_EQ(loaded->norm.person, state->norm.person);
    EXPECT_NEAR(loaded->norm.activeNorm[I(slot::kcal)], state->norm.activeNorm[I(slot::kcal)], 0.001f);

    state->norm.harris = Harris(kMan, "45", "80", "180", "1.5");
    ASSERT_TRUE(ApplyHarrisNorm(*state, prompts, state->norm.harris, "2635"));
    state->presetFileName = dir / "h.diet";
    ASSERT_TRUE(SaveCalculation(*state, prompts));
    lines.clear();
    ASSERT_TRUE(ReadTextLines(dir / "h.harris", lines));
    // The Harris companion has fifteen lines; only the cells and sex are checked after loading.
    EXPECT_EQ(lines.size(), 15u);
    loaded->presetFileName = dir / "h.diet";
    LoadCalculation(*loaded, prompts);
    EXPECT_EQ(loaded->norm.kind, "harrisnorm");
    EXPECT_EQ(loaded->norm.harris.cells, state->norm.harris.cells);
    EXPECT_EQ(loaded->norm.harris.sex, Sex::Man);
    // front() is read only when messages is not empty, since EXPECT_TRUE streams its message only
    // on failure.
    EXPECT_TRUE(prompts.messages.empty()) << prompts.messages.front();
}

TEST_F(PersonNormTest, GarbledMissingAndUnwritableCompanions)
{
    testing::TempDir dir;
    // Index lines out of range or unreadable give the first choice; short files fill what they have.
    testing::WriteFile(dir / "g.pers", "Kvinna\r\n40\r\n\xff\xfe\r\n170\r\n9\r\nx\r\n140\r\n1\r\n-2\r\n");
    LoadPersonFile(*state, dir / "g.pers");
    const PersonProfile& p = state->norm.person;
    EXPECT_EQ(p.sex, kWoman);
    EXPECT_EQ(p.age, "40");
    // The two raw bytes come back as the two characters expected here, one per byte, and are not
    // rejected.
    EXPECT_EQ(p.weight, "ÿþ");
    EXPECT_EQ(p.workLevel, 0);
    EXPECT_EQ(p.leisureLevel, 0);
    EXPECT_EQ(p.healthState, 1);
    EXPECT_EQ(p.sickCategory, 0);
    EXPECT_EQ(p.specialSick, "");
    // The unreadable weight makes the loaded profile give no need.
    EXPECT_FLOAT_EQ(PersonEnergyNeed(p).kcal, 0.0f);

    state->norm.harris = Harris(kWoman, "30", "60", "165", "1.3");
    // A missing file and an empty file both leave the current Harris inputs untouched.
    LoadHarrisFile(*state, dir / "missing.harris");
    testing::WriteFile(dir / "empty.harris", "");
    LoadHarrisFile(*state, dir / "empty.harris");
    EXPECT_EQ(state->norm.harris.cells[0], "30");
    testing::WriteFile(dir / "short.harris", "Man\r\n44\r\n");
    LoadHarrisFile(*state, dir / "short.harris");
    // A file that has a sex line clears every cell it does not supply, so only the age survives.
    EXPECT_EQ(state->norm.harris.cells, (std::array<std::string, 4>{"44", "", "", ""}));

    // A folder in the companion's place cannot be replaced: the calculation is saved, the message shown.
    std::filesystem::create_directories(dir / "u.pers");
    ASSERT_TRUE(ApplyPersonNorm(*state, prompts, Person(kWoman, "45", "70", "170")));
    state->presetFileName = dir / "u.diet";
    EXPECT_TRUE(SaveCalculation(*state, prompts));
    EXPECT_EQ(prompts.messages, std::vector<std::string>{"Kan ej spara persondata"});
}

} // namespace
} // namespace velmora
