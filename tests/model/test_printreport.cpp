/*
 * Checks BuildPrintReport, which turns a calculation, its totals, nutrient labels, selection, norm
 * and meal shares into a Report of lines and pages. PrintFixture holds one small calculation and
 * keeps its totals in a member that Recompute refreshes; Build prints those totals, so any change
 * to rows or day names needs Recompute first. The text form is compared line by line with golden
 * files. The other tests check headings, bar lines and their fields, pie data, which meals and
 * days get pages, and the owner and file names that the state-based overload takes from the start
 * files and the saved path.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "core/recalculate.h"
#include "fixture.h"
#include "program/calculationfile.h"
#include "program/report_ops.h"
#include "reports/printreport.h"
#include "scriptedprompts.h"

namespace velmora {
namespace {

using testing::FixtureData;

// A small calculation over eight nutrients (so every item takes two lines of figures): day 1 with a
// breakfast of two foods and a snack of water only, day 2 with a dinner whose food has a missing
// value and 120 units, day 3 empty.
class PrintFixture {
public:
    // Turns off every nutrient slot, then selects the eight named ones. Each label is split at its
    // first blank into short name and unit, so Energi kJ gives Energi and kJ. Protein, fat,
    // carbohydrate and vitamin C print one decimal; the rest print none.
    PrintFixture()
    {
        const std::pair<int, const char*> names[] = {
            {slot::kJ, "Energi kJ"},   {slot::kcal, "Energi kcal"}, {slot::protein, "Protein g"},
            {slot::fat, "Fett g"},     {slot::carbohydrate, "Kolhydr g"}, {slot::vitaminC, "C-vit mg"},
            {slot::calcium, "Ca mg"},  {slot::sodium, "Na mg"},
        };
        for (int s = kFirstNutrientSlot; s <= kLastNutrientSlot; ++s) selection.Set(s, false);
        for (auto [s, label] : names) {
            selection.Set(s, true);
            NutrientTextEntry& e = text[s];
            e.label = label;
            e.shortName = e.label.substr(0, e.label.find(' '));
            e.unit = e.label.substr(e.label.find(' ') + 1);
            e.decimals = s == slot::protein || s == slot::fat || s == slot::carbohydrate || s == slot::vitaminC ? 1 : 0;
        }
        // Zero norms for calcium and sodium make their bars show no per cent and a dash as the
        // recommended amount.
        norm.fill(0.0f);
        norm[SlotIndex(slot::kJ)] = 8000;
        norm[SlotIndex(slot::kcal)] = 1900;
        norm[SlotIndex(slot::protein)] = 75;
        norm[SlotIndex(slot::fat)] = 70;
        norm[SlotIndex(slot::carbohydrate)] = 260;
        norm[SlotIndex(slot::vitaminC)] = 75;  // calcium and sodium have no norm

        // Nutrient values are per 100 g: 250 g of the porridge gives 250 × 2.6 = 650 kJ.
        Food(0, 0, 1, "Havregrynsgröt", 250, "port", 250, {{slot::kJ, 260}, {slot::kcal, 62}, {slot::protein, 2.2f},
                                                          {slot::fat, 1.2f}, {slot::carbohydrate, 10.2f}, {slot::calcium, 11}});
        Food(0, 0, 3, "Apelsin", 130, "st", 130, {{slot::kJ, 190}, {slot::kcal, 45}, {slot::protein, 0.9f},
                                                 {slot::carbohydrate, 9.4f}, {slot::vitaminC, 53}});
        Food(0, 4, 1, "Vatten", 200, "glas", 200, {});
        // Sodium -1 marks a missing value. Two units of 120 g make this row's 240 g.
        Food(1, 2, 1, "Köttbullar", 240, "st", 2, {{slot::kJ, 900}, {slot::kcal, 215}, {slot::protein, 13},
                                                  {slot::fat, 15}, {slot::carbohydrate, 6}, {slot::sodium, -1}});
        // Index 1 is the second day, so the first keeps its default title.
        calculation.dayNames[1] = "Söndag";
        Recompute();
    }

    void Food(int day, int meal, int row, const std::string& name, float grams, const std::string& unit,
              float unitWeight, std::initializer_list<std::pair<int, float>> values)
    {
        // Rows are numbered from 1, matching the loop to kLastRow. Each nutrient not listed is set
        // to zero, so a food without values, such as the water, has no energy.
        MealRow& r = calculation.Row(day, meal, row);
        r.code = "k" + std::to_string(row);
        r.name = name;
        r.grams = grams;
        r.unit = unit;
        r.unitWeight = unitWeight;
        r.nutrients.fill(0.0f);
        for (auto [s, v] : values) r.nutrients[SlotIndex(s)] = v;
    }

    void Recompute() { totals = ComputeTotals(calculation, norm, {}); }

    Report Build(PrintChoices choices, int day = 0, int meal = 0)
    {
        // input refers to the fixture's members, so a report is built from whatever the fixture
        // holds at the moment of the call.
        PrintInput input{calculation, *totals, text, selection, norm, shares, mealNames};
        input.currentDay = day;
        input.currentMeal = meal;
        input.fileName = "vecka.diet";
        input.ownerName = "Kostmottagningen";
        input.date = "2026-12-12";
        return BuildPrintReport(input, choices);
    }

    DietCalculation calculation;
    std::unique_ptr<CalculationTotals> totals;
    NutrientText text;
    NutrientSelection selection;
    NutrientVector norm{};
    // Breakfast, lunch, dinner and the first snack share the day's norm. The other meals have a
    // share of 0 and so get no per cent.
    std::array<float, kMeals> shares{0.25f, 0.30f, 0.30f, 0.15f, 0, 0, 0, 0, 0};
    std::array<std::string, kMeals> mealNames{"Frukost",    "Lunch",      "Middag",     "Mellanmål1", "Mellanmål2",
                                              "Mellanmål3", "Mellanmål4", "Mellanmål5", "Mellanmål6"};
};

// A missing file yields an empty vector, which the golden test rejects before comparing.
std::vector<std::string> ReadLines(const std::filesystem::path& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The text form of each scope and detail against its expected file. VELMORA_UPDATE_GOLDEN=1 rewrites
// the files (read the difference before committing it).
TEST(PrintReport, TextFormMatchesTheGoldenFiles)
{
    struct Case {
        const char* file;
        PrintScope scope;
        PrintDetail detail;
        bool compressed;
    } cases[] = {
        {"meal_foods", PrintScope::OneMeal, PrintDetail::Foods, false},
        {"meal_list", PrintScope::OneMeal, PrintDetail::MealSums, false},
        {"day_foods", PrintScope::OneDay, PrintDetail::Foods, false},
        {"day_meals", PrintScope::OneDay, PrintDetail::MealSums, false},
        {"day_days", PrintScope::OneDay, PrintDetail::DaySums, false},
        {"day_compressed", PrintScope::OneDay, PrintDetail::Foods, true},
        {"all_foods", PrintScope::AllDays, PrintDetail::Foods, false},
        {"all_meals", PrintScope::AllDays, PrintDetail::MealSums, false},
        {"all_days", PrintScope::AllDays, PrintDetail::DaySums, false},
        {"all_period", PrintScope::AllDays, PrintDetail::PeriodSum, false},
        {"all_compressed", PrintScope::AllDays, PrintDetail::PeriodSum, true},
    };
    const auto folder = testing::SourceDir() / "tests" / "golden" / "reports";
    // With the variable set, each file is rewritten before it is read back, so the comparison then
    // passes and only the file difference shows what changed.
    const bool update = std::getenv("VELMORA_UPDATE_GOLDEN") != nullptr;
    PrintFixture f;
    for (const Case& c : cases) {
        PrintChoices choices;
        choices.scope = c.scope;
        choices.detail = c.detail;
        choices.compressed = c.compressed;
        choices.title = "Veckomeny";
        const std::vector<std::string> text = ReportText(f.Build(choices));
        const auto path = folder / (std::string(c.file) + ".txt");
        if (update) {
            std::ofstream out(path);
            for (const std::string& line : text) out << line << '\n';
        }
        const std::vector<std::string> expected = ReadLines(path);
        ASSERT_FALSE(expected.empty()) << path;
        // The loop runs to the longer of the two lists and writes <end> past either one's end, so
        // a missing or extra line fails at its own position.
        for (std::size_t i = 0; i < std::max(text.size(), expected.size()); ++i) {
            ASSERT_EQ(i < text.size() ? text[i] : "<end>", i < expected.size() ? expected[i] : "<end>")
                << c.file << ".txt line " << i + 1;
        }
    }
}

// A short name longer than its column is cut so that the figures stay under their names.
TEST(PrintReport, HeadingNamesKeepToTheirColumns)
{
    PrintFixture f;
    f.text[slot::fat].shortName = "enkelomätt";
    PrintChoices choices;
    const Report report = f.Build(choices);
    // Six seven-character columns per line, right aligned: the nine-character name is cut to seven
    // characters and the figures stay under their names.
    EXPECT_EQ(report.lines[0].del1, "Livsmedel" + std::string(41, ' ') + " Energi EnergiProteinenkelomKolhydr  C-vit");
}

TEST(PrintReport, TitleLabelDateAndInfo)
{
    PrintFixture f;
    PrintChoices choices;
    choices.title = "Veckomeny";
    Report plain = f.Build(choices);
    EXPECT_EQ(plain.titleLabel, "Veckomeny / Kostmottagningen");
    EXPECT_EQ(plain.date, "2026-12-12");
    EXPECT_FALSE(plain.info);
    choices.info = true;
    EXPECT_TRUE(f.Build(choices).info);
}

// Two days that the user gave the same name stay two pages, each with its own pie.
TEST(PrintReport, PagesAreKeyedBySequenceNotTitle)
{
    PrintFixture f;
    f.calculation.dayNames[1] = "Dag 1";
    f.Recompute();
    PrintChoices choices;
    choices.scope = PrintScope::AllDays;
    choices.detail = PrintDetail::DaySums;
    const Report report = f.Build(choices);
    // Two day pages and the summary. Had pages been keyed by title, the two days sharing one name
    // would have merged into one.
    ASSERT_EQ(report.pages.size(), 3u);
    EXPECT_EQ(report.pages[0].title, "Dag 1");
    EXPECT_EQ(report.pages[1].title, "Dag 1");
    EXPECT_EQ(report.pages[2].title, "Sammanställning");
    for (int d = 0; d < 2; ++d) {
        ASSERT_TRUE(report.pages[d].pie);
        EXPECT_FLOAT_EQ((*report.pages[d].pie)[1], f.totals->dayEnergyShares[d][1]) << d;
    }
    // Day 2 eats only the meatballs, at dinner, so its energy shares differ from day 1's. Equal
    // pies here would mean one page's data was reused.
    EXPECT_NE((*report.pages[0].pie)[1], (*report.pages[1].pie)[1]);
    EXPECT_FLOAT_EQ((*report.pages[2].pie)[0], f.totals->averageEnergyShares[0]);
    // Every line points at an existing page, in order.
    int last = 0;
    for (const ReportLine& line : report.lines) {
        EXPECT_GE(line.page, last);
        last = line.page;
    }
    EXPECT_EQ(last, 2);
}

TEST(PrintReport, OnlyTheBarBlockMakesBarLines)
{
    PrintFixture f;
    // A food name beginning with '!' looks like the start of a bar line's text but must stay a
    // text line.
    f.calculation.Row(0, 0, 1).name = "!Utropstecken";
    PrintChoices choices;
    const Report report = f.Build(choices);
    int bars = 0;
    bool foodLine = false;
    for (const ReportLine& line : report.lines) {
        if (line.kind == ReportLineKind::Bar) ++bars;
        if (line.del1.starts_with("!Utropstecken")) {
            foodLine = true;
            EXPECT_EQ(line.kind, ReportLineKind::Text);
        }
    }
    EXPECT_TRUE(foodLine);
    // One bar per selected nutrient for the single meal printed by default. With bars off, no line
    // of any kind is a bar.
    EXPECT_EQ(bars, 8);
    choices.bars = false;
    for (const ReportLine& line : f.Build(choices).lines) EXPECT_EQ(line.kind, ReportLineKind::Text) << line.del1;
}

// A meal's bars compare with its share of the daily norm; a meal without a share, or a nutrient
// without a norm, has no per cent and "-" as the recommended amount.
TEST(PrintReport, BarFieldsOfAMeal)
{
    PrintFixture f;
    PrintChoices choices;
    auto barOf = [](const Report& r, std::string_view shortName) {
        for (const ReportLine& line : r.lines) {
            if (line.kind == ReportLineKind::Bar && line.bar.label.starts_with(std::string(shortName) + " ")) return line;
        }
        ADD_FAILURE() << shortName;
        return ReportLine{};
    };
    const Report breakfast = f.Build(choices, 0, 0);
    // 250 g × 2.6 + 130 g × 1.9 = 897 kJ against 0.25 × 8000.
    const ReportLine kj = barOf(breakfast, "Energi");
    // The bar text carries the label, then '?' and the per cent, then '&' and the recommended
    // amount, closed by '@'. 897 / 2000 = 44.85 rounds to 45.
    EXPECT_EQ(kj.del1, "!Energi 897 kJ ?45&2000 kJ@");
    EXPECT_EQ(kj.bar.percent, 45);
    EXPECT_EQ(kj.bar.recommended, "2000 kJ");
    const ReportLine ca = barOf(breakfast, "Ca");
    // 250 g × 0.11 = 27.5 rounds to 28. Calcium has no norm, so the per-cent field is a blank and
    // the amount a dash.
    EXPECT_EQ(ca.del1, "!Ca 28 mg ? & -@");
    EXPECT_FALSE(ca.bar.percent);

    const Report water = f.Build(choices, 0, 4);
    // Meal index 4 has share 0, so even a nutrient with a daily norm gets no per cent.
    EXPECT_EQ(barOf(water, "Protein").del1, "!Protein 0.0 g ? & -@");
}

TEST(PrintReport, BarDrawing)
{
    struct Case {
        std::optional<int> percent;
        int width;
        const char* text;
    } cases[] = {
        {50, 100, "   50%"}, {185, 370, "   185%"}, {186, 370, "-> 186%"}, {200, 370, "-> 200%"},
        {0, 0, "    -"},   {-3, 0, "    -"},      {std::nullopt, 0, "    -"},
    };
    for (const Case& c : cases) {
        // The width is twice the per cent, up to 370 at 185 %. Beyond that the width stays 370 and
        // an arrow marks the overflow. Zero, negative and absent per cents draw nothing and print
        // a dash.
        const BarDrawing d = DrawBar({"x", c.percent, "-"});
        EXPECT_EQ(d.width, c.width) << c.percent.value_or(-999);
        EXPECT_EQ(d.percentText, c.text) << c.percent.value_or(-999);
    }
}

TEST(PrintReport, ReportPieSlices)
{
    // Four values give slices only from the inputs that produce them here: the first gives none, a
    // fourth value of 1 is dropped, and one of 5 becomes a slice with part 3.
    EXPECT_TRUE(ReportPieSlices({3, 3, 4, 0}).empty());
    EXPECT_EQ(ReportPieSlices({15, 30, 55, 1}).size(), 3u);
    const auto four = ReportPieSlices({15, 30, 50, 5});
    ASSERT_EQ(four.size(), 4u);
    EXPECT_EQ(four[3].part, 3);
    EXPECT_FLOAT_EQ(four[3].share, 5);
}

// A meal of water (no energy) is printed like any other meal with a row in use.
TEST(PrintReport, AMealWithoutEnergyIsPrinted)
{
    PrintFixture f;
    // A meal counts as printed when a row is in use, whatever its energy. Lunch of day 1 and all
    // of day 3 have no rows.
    EXPECT_TRUE(MealIsPrinted(f.calculation, 0, 4));
    EXPECT_FALSE(MealIsPrinted(f.calculation, 0, 1));
    EXPECT_TRUE(DayIsPrinted(f.calculation, 1));
    EXPECT_FALSE(DayIsPrinted(f.calculation, 2));
    PrintChoices choices;
    choices.scope = PrintScope::OneDay;
    const Report report = f.Build(choices);
    std::vector<std::string> titles;
    for (const ReportPage& page : report.pages) titles.push_back(page.title);
    // Pages come in meal order with the day summary last, and only meals with rows get a page.
    EXPECT_EQ(titles, (std::vector<std::string>{"Dag 1 Frukost", "Dag 1 Mellanmål2", "Dag 1"}));
}

// No cap on the length: 21 days of 9 full meals in full detail go far beyond any fixed buffer.
TEST(PrintReport, AFullPeriodIsPrintedWhole)
{
    PrintFixture f;
    for (int d = 0; d < kDays; ++d)
        for (int m = 0; m < kMeals; ++m)
            for (int r = 1; r <= kLastRow; ++r) f.Food(d, m, r, "Knäckebröd", 12, "skiva", 12, {{slot::kJ, 1500}});
    f.Recompute();
    PrintChoices choices;
    choices.scope = PrintScope::AllDays;
    const Report report = f.Build(choices);
    EXPECT_GT(report.lines.size(), 100000u);
    // One page per meal, one per day and one for the whole period. Over a hundred thousand lines
    // shows that nothing truncates the report.
    EXPECT_EQ(report.pages.size(), static_cast<std::size_t>(kDays * kMeals + kDays + 1));
    EXPECT_EQ(ReportText(report).back(), report.lines.back().del1);
}

TEST(PrintReport, OwnerNameComesFromTheStartFiles)
{
    FixtureData data;
    // Only the first line counts, with its surrounding blanks trimmed. Without the file the owner
    // name is empty.
    data.File("agare.txt", "  Kostmottagningen Solna \r\nandra raden\r\n");
    auto state = data.Start();
    EXPECT_EQ(state->OwnerName, "Kostmottagningen Solna");
    FixtureData none;
    EXPECT_EQ(none.Start()->OwnerName, "");

    PrintChoices choices;
    choices.title = "Meny";
    EXPECT_EQ(BuildPrintReport(*state, choices).titleLabel, "Meny / Kostmottagningen Solna");
}

// Every page names the calculation's file, taken from its path: a folder whose name holds three
// blanks (as the caption puts between the file and the date) gives no other name.
TEST(PrintReport, PagesNameTheCalculationsFileWhateverItsFolderIsCalled)
{
    FixtureData data;
    auto state = data.Start();
    const std::filesystem::path folder = data.Work() / "Kost   vecka 1";
    std::filesystem::create_directories(folder);
    testing::ScriptedPrompts prompts;
    PrintChoices choices;
    choices.bars = true;
    auto pageTitles = [&] {
        std::vector<std::string> titles;
        for (const std::string& line : ReportText(BuildPrintReport(*state, choices))) {
            // A page heading holds the file name followed by four blanks, and the title is cut at
            // the first four blanks. Since the folder's three blanks never appear in the title,
            // the name is taken from the file alone.
            if (line.find(".diet    ") != std::string::npos)
                titles.push_back(line.substr(0, line.find("    ")));
        }
        return titles;
    };
    state->presetFileName = folder / "anna.diet";
    ASSERT_TRUE(SaveCalculation(*state, prompts));
    ASSERT_FALSE(pageTitles().empty());
    for (const std::string& title : pageTitles())
        EXPECT_EQ(title, "anna.diet");

    // The same path is loaded back, so the file name shown after loading must match the one shown
    // after saving.
    state->presetFileName = folder / "anna.diet";
    ASSERT_EQ(LoadCalculation(*state, prompts), LoadResult::Loaded);
    ASSERT_FALSE(pageTitles().empty());
    for (const std::string& title : pageTitles())
        EXPECT_EQ(title, "anna.diet");
}

}  // namespace
}  // namespace velmora
