/*
 * Tests the nutrient bar chart and its controls, all built from one program state: how bars are
 * split into pages, the zoom steps of the value axis, the chart title, the segments that make up
 * each bar, the labels, the hint for a meal without a share, the energy pies and the price text.
 * The fixture sets a norm of 100 for every nutrient and shows only protein and vitamin C, so a
 * row's grams × value ÷ 100 is directly its per cent of the norm. Chart runs Recalculate before
 * BuildBarChart, so each chart reflects the rows just set. Tests that call BuildBarChart alone
 * reuse the totals of the last Chart call.
 */
#include <gtest/gtest.h>

#include "program/programstate.h"
#include "program/recalculate.h"
#include "rows.h"
#include "program/chart_ops.h"
#include "program/startfiles.h"

namespace velmora {
namespace {

constexpr std::size_t I(int slot) { return static_cast<std::size_t>(SlotIndex(slot)); }

// Rows are set by hand and only protein and vitamin C are shown, so each case shows its numbers.
// The norm is 100 of everything: grams × value ÷ 100 is then the per cent of the daily need.
class ChartDataTest : public ::testing::Test {
protected:
    // Clears every nutrient from the selection before turning on protein and vitamin C, so exactly
    // two bars appear, in slot order, as barSlots later checks. The last text field matches the
    // labels seen below: protein is shown with one decimal ("10.3g") and vitamin C with none
    // ("0mg").
    ChartDataTest()
    {
        state->norm.activeNorm.fill(100.0f);
        state->nutrientText[slot::protein] = {"prot", "g", "prot g", 1};
        state->nutrientText[slot::vitaminC] = {"C-vit", "mg", "C-vit mg", 0};
        for (int s = kFirstNutrientSlot; s <= kLastNutrientSlot; ++s) state->nutrientSelection.Set(s, false);
        state->nutrientSelection.Set(slot::protein, true);
        state->nutrientSelection.Set(slot::vitaminC, true);
    }

    // Returns the row that testing::PutRow filled, so a test can still change it. A price of 0 per
    // kg keeps price out of every test that does not ask for it.
    MealRow& Put(int day, int meal, int row, float grams, std::initializer_list<std::pair<int, float>> values,
                 float pricePerKg = 0)
    {
        return testing::PutRow(*state, day, meal, row, grams, values, pricePerKg);
    }
    // BuildBarChart reads the totals, so they are recalculated first; without that, rows put after
    // the last recalculation would not show.
    BarChart Chart()
    {
        Recalculate(*state);
        return BuildBarChart(*state);
    }
    // The series numbers name what each segment stands for: row numbers in meal mode, meal numbers
    // in day mode and day numbers in period mode, as the tests below expect.
    static std::vector<int> Numbers(const BarChart& chart)
    {
        std::vector<int> numbers;
        for (const BarSeries& s : chart.series) numbers.push_back(s.number);
        return numbers;
    }

    std::unique_ptr<ProgramState> state = std::make_unique<ProgramState>();
};

// The cases fit a room of height ÷ 28 bars. When the bar count is n × room + 1, the room drops by
// one so the last page does not hold a single bar. For example, 17 bars at 224 px give a room of
// 8; 17 = 2 × 8 + 1, so 7 per page and ⌈17 ÷ 7⌉ = 3 pages. A room that drops to 0 still gives one
// bar per page, and 0 bars give 0 per page and 0 pages.
TEST(BarPaging, BarsPerPageNeverLeavesOneBarAlone)
{
    struct Case {
        int bars, height, perPage, pages;
    };
    const Case cases[] = {
        {20, 224, 8, 3},  // 20 = 2 × 8 + 4
        {9, 224, 7, 2},   // 9 = 8 + 1
        {17, 224, 7, 3},  // 17 = 2 × 8 + 1
        {33, 224, 7, 5},  // 33 = 4 × 8 + 1
        {15, 196, 6, 3},  // k = 7, and 15 = 2 × 7 + 1
        {41, 224, 8, 6},  // 5 × 8 + 1 is not tested: the last page keeps one bar
        {3, 224, 3, 1},   // at most the bar count
        {72, 560, 20, 4},
        {7, 84, 1, 7},    // k = 3; 7 = 2 × 3 + 1 gives 2, and then 7 = 3 × 2 + 1 gives 1
        {3, 56, 1, 3},    // k drops to 0 by two tests; a page holds at least one bar
        {0, 224, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bars) + " bars, " + std::to_string(c.height) + " px");
        EXPECT_EQ(BarsPerPage(c.bars, c.height), c.perPage);
        // The page count is taken from the bars-per-page result, so it uses the reduced room
        // rather than the raw height.
        EXPECT_EQ(PageCount(c.bars, BarsPerPage(c.bars, c.height)), c.pages);
    }
}

// A default BarPaging has no height yet. It puts every bar on one page and shows no page buttons,
// which is why the first checks run before SetChartHeight.
TEST(BarPaging, PagesTurnWithinRangeAndShrinkWithTheBarCount)
{
    BarPaging paging;
    EXPECT_EQ(CurrentPage(paging, 20).count, 20) << "before layout all bars are on one page";
    EXPECT_FALSE(PageButtonsShown(paging, 20));

    // 224 px with 20 bars gives 8 per page and 3 pages (8, 8, 4), so the buttons appear.
    SetChartHeight(paging, 224, 20);
    EXPECT_TRUE(PageButtonsShown(paging, 20));
    // Three forward turns stop at the last page, 2; page 2 starts at bar 16 and holds the
    // remaining 4.
    TurnPage(paging, +1, 20);
    TurnPage(paging, +1, 20);
    TurnPage(paging, +1, 20);
    EXPECT_EQ(paging.page, 2);
    EXPECT_EQ(CurrentPage(paging, 20).first, 16);
    EXPECT_EQ(CurrentPage(paging, 20).count, 4);
    // A turn past the first page stops at page 0, not below it.
    TurnPage(paging, -5, 20);
    EXPECT_EQ(paging.page, 0);

    // Fewer nutrients chosen while on the last page: the last page that still exists is shown.
    paging.page = 2;
    // With only 8 bars, stored page 2 no longer exists; CurrentPage then returns the one existing
    // page, 0 to 8. The stored page is checked only after SetChartHeight, which leaves it at 0.
    EXPECT_EQ(CurrentPage(paging, 8).first, 0);
    EXPECT_EQ(CurrentPage(paging, 8).count, 8);
    EXPECT_FALSE(PageButtonsShown(paging, 8));
    SetChartHeight(paging, 900, 8);
    EXPECT_EQ(paging.page, 0);
}

// Each zoom changes the axis maximum by 100, and 100 is the floor: a second ZoomIn leaves it
// there. The zoom-in button is hidden at 100 and shown again once ZoomOut raises the maximum to
// 200.
TEST(Zoom, StepsOfHundredAndZoomInHidesBelow110)
{
    ChartState charts;
    EXPECT_TRUE(ZoomInShown(charts));
    ZoomIn(charts);
    EXPECT_EQ(charts.axisMaximum, 100);
    EXPECT_FALSE(ZoomInShown(charts));
    ZoomIn(charts);
    EXPECT_EQ(charts.axisMaximum, 100);
    ZoomOut(charts);
    EXPECT_EQ(charts.axisMaximum, 200);
    EXPECT_TRUE(ZoomInShown(charts));
    ZoomOut(charts);
    EXPECT_EQ(charts.axisMaximum, 300);
}

// Mode 0 titles name the current meal, mode 1 the whole day and mode 2 the period. The only filled
// day is day index 2, and it appears as "DAG3", while the empty days 0 and 4 appear as "dag1" and
// "dag5". The missing-values view has one title whatever the mode or period meal.
TEST_F(ChartDataTest, TitleFollowsModeMealDayAndView)
{
    // A single row with energy only fills day 2 meal 3, so the titles can tell a filled day from
    // an empty one.
    Put(2, 3, 1, 100, {{slot::kJ, 500}});
    struct Case {
        int mode, day, meal, periodMeal;
        ChartView view;
        bool loading;
        std::string title;
    };
    const Case cases[] = {
        {0, 0, 0, -1, ChartView::Bars, false, "% of recommended intake for Breakfast dag1"},
        {0, 0, 0, -1, ChartView::Bars, true, "% of recommended intake for one day dag1"},
        {0, 2, 3, -1, ChartView::Bars, false, "% of recommended intake for Extra 1 DAG3"},
        {0, 2, 2, -1, ChartView::Bars, true, "% of recommended intake for Dinner DAG3"},
        {1, 2, 0, -1, ChartView::Bars, false, "Näring i % av behovet för hela DAG3"},
        {1, 4, 0, -1, ChartView::EnergyPies, false, "Näring i % av behovet för hela dag5"},
        {2, 0, 0, -1, ChartView::Bars, false, "Näring i % av dagsbehovet för perioden"},
        {2, 0, 0, 1, ChartView::Bars, false, "Näring för Lunch under perioden i % av behovet."},
        {2, 0, 0, 8, ChartView::Bars, false, "Näring för Mellanmål6 under perioden i % av behovet."},
        {1, 0, 0, 1, ChartView::Bars, false, "Näring i % av behovet för hela dag1"},  // a period meal only counts in mode 2
        {0, 0, 0, -1, ChartView::MissingValues, false, "Antal livsmedel som saknar näringsuppgift "},
        {2, 0, 0, 1, ChartView::MissingValues, false, "Antal livsmedel som saknar näringsuppgift "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        state->ChartMode = c.mode;
        state->CurrentDay = c.day;
        state->CurrentMeal = c.meal;
        state->charts.periodMeal = c.periodMeal;
        state->charts.view = c.view;
        state->charts.calculationLoading = c.loading;
        EXPECT_EQ(Chart().title, c.title);
    }
}

// The period title takes the meal's short name, and the Danish letter shortens breakfast to "M-mad".
TEST_F(ChartDataTest, PeriodTitleUsesTheShortMealNames)
{
    // In period mode with periodMeal 3, the title uses the short name "Mellanmål1", while mode 0
    // titles meal 3 as "Extra 1".
    state->ChartMode = 2;
    state->charts.periodMeal = 3;
    EXPECT_EQ(Chart().title, "Näring för Mellanmål1 under perioden i % av behovet.");
    // After country code "D", the full breakfast name is "Morgenmad", but the period title uses
    // the shorter "M-mad".
    ApplyCountryCode(*state, "D");
    state->charts.periodMeal = 0;
    EXPECT_EQ(Chart().title, "Näring för M-mad under perioden i % av behovet.");
    EXPECT_EQ(state->MealName(0), "Morgenmad");
}

TEST_F(ChartDataTest, MealSegmentsAreRowPercentOverTheMealShare)
{
    // Breakfast gives a quarter of the daily need; a food with 10 % of the daily protein fills 40 %.
    Put(0, 0, 1, 50, {{slot::protein, 20}, {slot::vitaminC, 30}});
    // Row 1 gives protein 50 × 20 ÷ 100 = 10 % and vitamin C 50 × 30 ÷ 100 = 15 %. Row 2 gives
    // protein 100 × 5 ÷ 100 = 5 % and no vitamin C.
    Put(0, 0, 2, 100, {{slot::protein, 5}});
    const BarChart chart = Chart();
    ASSERT_EQ(chart.barSlots, (std::vector<int>{slot::protein, slot::vitaminC}));
    ASSERT_EQ(Numbers(chart), (std::vector<int>{1, 2}));
    // Over breakfast's share of 0.25: 10 → 40, 15 → 60, 5 → 20, and 0 stays 0. The segments are
    // indexed by series (row) first, then by bar (nutrient).
    EXPECT_FLOAT_EQ(chart.series[0].values[0], 40.0f);
    EXPECT_FLOAT_EQ(chart.series[0].values[1], 60.0f);
    EXPECT_FLOAT_EQ(chart.series[1].values[0], 20.0f);
    EXPECT_FLOAT_EQ(chart.series[1].values[1], 0.0f);
    EXPECT_FALSE(BarHintShown(*state));
}

TEST_F(ChartDataTest, MealBeyondHundredRowsGetsASeriesPerRow)
{
    // Rows past 100 are used to show that series numbers are plain row numbers. The grams vary
    // with r % 7; for example r = 100 gives 30 g × 3 ÷ 100 = 0.9 %, and over dinner's 0.30 share
    // that is 3.0.
    for (int r : {1, 100, 101, 150, 199}) Put(0, 2, r, 10.0f * static_cast<float>(r % 7 + 1), {{slot::protein, 3}});
    state->CurrentMeal = 2;  // dinner, share 0.30
    const BarChart chart = Chart();
    ASSERT_EQ(Numbers(chart), (std::vector<int>{1, 100, 101, 150, 199}));
    for (const BarSeries& s : chart.series) {
        SCOPED_TRACE(s.number);
        EXPECT_NEAR(s.values[0], 10.0f * static_cast<float>(s.number % 7 + 1) * 3.0f / 100.0f / 0.30f, 1e-4f);
    }
    // Segments take the row's text colour, cycling through the nine meal colours.
    EXPECT_EQ(BarSeriesColour(1), 0x0000FFu);
    // The colours repeat every nine numbers: 101 falls on 2 and 199 on 1, since 101 − 99 = 2 and
    // 199 − 198 = 1.
    EXPECT_EQ(BarSeriesColour(101), BarSeriesColour(2));
    EXPECT_EQ(BarSeriesColour(199), BarSeriesColour(1));
    EXPECT_EQ(BarSeriesColour(9), 0x000000u);
    EXPECT_EQ(BarSeriesColour(6), 0x00FF00u);  // lime as the sixth meal button, not light green 80FF80
    EXPECT_EQ(BarSeriesColour(7), 0x808080u);
}

// Day 0 holds breakfast protein 8 % and dinner 4 %, day 1 dinner 6 % and day 2 dinner 50 %. Energy
// is put on rows so the days have food to count.
TEST_F(ChartDataTest, DayAndPeriodSegments)
{
    Put(0, 0, 1, 100, {{slot::protein, 8}, {slot::kJ, 1000}});
    Put(0, 2, 1, 100, {{slot::protein, 4}});
    Put(1, 2, 1, 100, {{slot::protein, 6}, {slot::kJ, 1000}});
    Put(2, 2, 1, 100, {{slot::protein, 50}, {slot::kJ, 1000}});
    state->calculation.dayIncluded.fill(false);
    // Day index 2 is left out of the period, so its 50 % protein must not reach any mode 2 value.
    state->calculation.dayIncluded[0] = state->calculation.dayIncluded[1] = true;

    state->ChartMode = 1;
    BarChart chart = Chart();
    ASSERT_EQ(Numbers(chart), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // Mode 1 gives one series per meal, 1 to 9, each being that meal's per cent of the whole day's
    // need; no meal share is applied.
    EXPECT_FLOAT_EQ(chart.series[0].values[0], 8.0f);
    EXPECT_FLOAT_EQ(chart.series[2].values[0], 4.0f);

    // Whole days: each included day's per cent over the two counted days; day 3 is left out.
    state->ChartMode = 2;
    chart = Chart();
    ASSERT_EQ(Numbers(chart), (std::vector<int>{1, 2}));
    // Day 0 gives 8 + 4 = 12 % and day 1 gives 6 %, each divided by the 2 counted days, so 6 and
    // 3.
    EXPECT_FLOAT_EQ(chart.series[0].values[0], 6.0f);
    EXPECT_FLOAT_EQ(chart.series[1].values[0], 3.0f);

    // Dinner over the period: also over dinner's share 0.30.
    state->charts.periodMeal = 2;
    chart = Chart();
    // Dinner alone: 4 ÷ 2 ÷ 0.30 for day 0 and 6 ÷ 2 ÷ 0.30 for day 1.
    EXPECT_FLOAT_EQ(chart.series[0].values[0], 2.0f / 0.30f);
    EXPECT_FLOAT_EQ(chart.series[1].values[0], 3.0f / 0.30f);
    // With the caption "Värde", the labels show per cent, as TogglePercentLabels below also shows.
    state->charts.percentButtonCaption = "Värde";
    EXPECT_EQ(Chart().labels[0], "prot 17%");  // (4 + 6) ÷ 2 ÷ 0.30

    // No counted day: every segment is 0.
    state->calculation.dayIncluded.fill(false);
    // Day index 3 is included but has no rows, so no day is counted; its series still appears as
    // number 4, and the test expects 0 in it.
    state->calculation.dayIncluded[3] = true;
    chart = Chart();
    ASSERT_EQ(Numbers(chart), (std::vector<int>{4}));
    EXPECT_EQ(chart.series[0].values[0], 0.0f);
}

TEST_F(ChartDataTest, HintWhenTheMealHasNoShare)
{
    Put(0, 0, 1, 100, {{slot::protein, 10}});
    struct Case {
        std::string breakfastCell;
        int mode;
        ChartView view;
        bool shown;
    };
    // Share cells are text with a decimal comma. "0" and "0,05" count as no share, while "0,2" and
    // "25" do not. The hint shows only in meal mode (0), and only for the Bars and MissingValues
    // views.
    const Case cases[] = {
        {"0", 0, ChartView::Bars, true},
        {"0,05", 0, ChartView::Bars, true},
        {"0,2", 0, ChartView::Bars, false},
        {"0", 0, ChartView::MissingValues, true},
        {"0", 0, ChartView::EnergyPies, false},
        {"0", 1, ChartView::Bars, false},
        {"0", 2, ChartView::Bars, false},
        {"25", 0, ChartView::Bars, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.breakfastCell + " mode " + std::to_string(c.mode));
        state->settings.mealShareCells[0] = c.breakfastCell;
        state->ChartMode = c.mode;
        state->charts.view = c.view;
        const BarChart chart = Chart();
        EXPECT_EQ(BarHintShown(*state), c.shown);
        if (c.shown && c.view == ChartView::Bars) {
            // In the Bars view, dividing by a missing share is not done: the segment is 0.
            EXPECT_EQ(chart.series[0].values[0], 0.0f) << "a meal without a share gives segments of 0";
        }
    }
}

TEST_F(ChartDataTest, LabelsShowAmountPercentOrMissingCount)
{
    // Vitamin C is −1 on both rows, which the chart treats as missing, not as a negative amount.
    Put(0, 0, 1, 50, {{slot::protein, 20}, {slot::vitaminC, -1}});
    Put(0, 0, 2, 30, {{slot::protein, 1}, {slot::vitaminC, -1}});
    BarChart chart = Chart();
    // Protein is 50 × 20 ÷ 100 + 30 × 1 ÷ 100 = 10.3 g. Missing vitamin C adds nothing, so it
    // shows as 0 mg, and anyMissing is set.
    EXPECT_EQ(chart.labels, (std::vector<std::string>{"prot   10.3g", "C-vit      0mg"}));
    EXPECT_TRUE(chart.anyMissing);
    EXPECT_TRUE(chart.valueAxisLabels);

    // The toggle flips the button caption to "Värde" and switches the labels to per cent.
    // BuildBarChart is enough here because the totals are unchanged.
    TogglePercentLabels(*state);
    EXPECT_EQ(state->charts.percentButtonCaption, "Värde");
    chart = BuildBarChart(*state);
    EXPECT_EQ(chart.labels, (std::vector<std::string>{"prot 41%", "C-vit 0%"}));  // 10.3 % ÷ 0.25

    ShowChartView(*state, ChartView::MissingValues);
    // The missing-values view labels each bar with a count of rows: 0 for protein and 2 for
    // vitamin C. It has one series, and the value axis loses its labels.
    chart = BuildBarChart(*state);
    EXPECT_EQ(chart.labels, (std::vector<std::string>{"prot   0 st", "C-vit   2 st"}));
    ASSERT_EQ(Numbers(chart), (std::vector<int>{1}));
    EXPECT_EQ(chart.series[0].values, (std::vector<float>{0.0f, 20.0f}));
    EXPECT_FALSE(chart.valueAxisLabels);

    // Missing values elsewhere do not mark the current scope; a nutrient not shown does not either.
    state->CurrentMeal = 1;
    // Lunch has no rows with missing values, so only the current scope's missing values set
    // anyMissing. An unselected nutrient's missing values do not set it either.
    EXPECT_FALSE(Chart().anyMissing);
    state->CurrentMeal = 0;
    state->nutrientSelection.Set(slot::vitaminC, false);
    EXPECT_FALSE(Chart().anyMissing);
}

TEST_F(ChartDataTest, EnergyPies)
{
    // Next to no energy: the actual pie stays empty, the ideal one shows the settings.
    Put(0, 0, 1, 1, {{slot::kJ, 10}, {slot::protein, 0.001f}});
    // 1 g at 10 kJ per 100 g is 0.1 kJ, too little to draw the actual pie. The ideal pie is drawn
    // from the settings even then.
    Recalculate(*state);
    EnergyPies pies = BuildEnergyPies(*state);
    EXPECT_TRUE(pies.actual.empty());
    ASSERT_EQ(pies.ideal.size(), 3u);
    EXPECT_EQ(pies.ideal[0].text, "Prot 15%");
    EXPECT_EQ(pies.ideal[2].text, "Kolh 55%");

    // 100 g with 20 g protein, 10 g fat, 30 g carbohydrate, 5 g fibre and 10 g alcohol.
    Put(0, 0, 1, 100, {{slot::kJ, 1550}, {slot::protein, 20}, {slot::fat, 10}, {slot::carbohydrate, 30},
                       {slot::fibre, 5}, {slot::alcohol, 10}});
    Recalculate(*state);
    pies = BuildEnergyPies(*state);
    ASSERT_EQ(pies.actual.size(), 4u);
    EXPECT_EQ(pies.actual[3].label, "Alko");
    // The 1550 kJ row is made so that alcohol takes 290 of the 1550 kJ, about 18.7 % of the pie.
    EXPECT_NEAR(pies.actual[3].value, 100.0f * 29000.0f / 155000.0f, 0.01f);
    EXPECT_EQ(pies.actual[0].text, "Prot 22%");
    EXPECT_EQ(pies.actual[0].colour, 0x008000u);
    ASSERT_EQ(pies.ideal.size(), 4u);
    EXPECT_EQ(pies.ideal[3].label, "Alko max");
    EXPECT_EQ(pies.ideal[3].value, 5.0f);
    // Once alcohol is present, the ideal pie gains an "Alko max" slice of 5. The ideal protein 15
    // then becomes 15 ÷ 105 ≈ 14 % of the pie.
    EXPECT_EQ(pies.ideal[0].text, "Prot 14%") << "per cent of the pie: 15 of 105";

    // Without alcohol in the energy the alcohol slices go.
    CountAlcohol(*state, false);
    // Turning alcohol off is stored in the energy factors, and the alcohol slices drop from both
    // pies. Turning it back on restores the fourth actual slice.
    EXPECT_FALSE(state->energyFactors.CountsAlcohol());
    pies = BuildEnergyPies(*state);
    EXPECT_EQ(pies.actual.size(), 3u);
    EXPECT_EQ(pies.ideal.size(), 3u);
    CountAlcohol(*state, true);
    EXPECT_EQ(BuildEnergyPies(*state).actual.size(), 4u);
}

TEST_F(ChartDataTest, ModeButtonsRecalculateAndPriceFollowsTheScope)
{
    Put(0, 0, 1, 200, {{slot::protein, 10}, {slot::kJ, 1000}}, 50.0f);
    Put(0, 1, 1, 100, {{slot::protein, 10}, {slot::kJ, 1000}}, 25.5f);
    Put(3, 1, 1, 1000, {{slot::protein, 10}, {slot::kJ, 1000}}, 2.0f);
    int refreshed = 0;
    Subscription charts = state->views.refresh.Subscribe(View::ResultCharts, [&] { ++refreshed; });
    SetChartMode(*state, 0);
    // Breakfast on day 0: 200 g at 50 per kg is 10.00.
    EXPECT_EQ(PriceText(*state), "Pris: 10.00 kr");
    SetChartMode(*state, 1);
    // The whole day adds lunch: 100 g at 25.5 per kg is 2.55, giving 12.55.
    EXPECT_EQ(PriceText(*state), "Pris: 12.55 kr");
    SetChartMode(*state, 2);
    // The period adds day index 3: 1000 g at 2 per kg gives 12.55 + 2.00 = 14.55, a sum rather
    // than an average.
    EXPECT_EQ(PriceText(*state), "Pris: 14.55 kr");
    EXPECT_EQ(state->ChartMode, 2);
    // Each of the three SetChartMode calls refreshes the result charts once, through the
    // subscription.
    EXPECT_EQ(refreshed, 3);
}

}  // namespace
}  // namespace velmora
