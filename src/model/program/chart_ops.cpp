/*
 * Builds the data for the nutrient bar chart and the energy pies, and handles the chart buttons.
 * Every figure is read from state.totals, which must be set, at a scope chosen by ChartMode: 0 for
 * the current meal, 1 for the current day, 2 for all included days. Scope 2 can be narrowed to one
 * meal of every day through charts.periodMeal. BuildBarChart uses the selected nutrient slots as
 * bars and the scope's series (used rows, meals or included days) as stacked segments, with labels
 * taken from Figures. Each button operation changes one setting and then calls Recalculate.
 */
#include "program/chart_ops.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "program/programstate.h"
#include "program/recalculate.h"

namespace velmora {
namespace {

// A meal share at or below this counts as no share at all: OfShare then gives 0, and BarHintShown
// shows the hint.
constexpr float kShareThreshold = 0.001f;
constexpr Rgb kProteinColour = 0x008000;
constexpr Rgb kFatColour = 0xFF0000;
constexpr Rgb kCarbohydrateColour = 0x0000FF;
constexpr Rgb kAlcoholColour = 0xFFFF00;

constexpr std::size_t U(int i) { return static_cast<std::size_t>(i); }

// Out-of-range ChartMode values are clamped. Anything below 0 acts as the meal scope and anything
// above 2 as all days, so every switch below needs only cases 0, 1 and default.
int Mode(const ProgramState& state) { return std::clamp(state.ChartMode, 0, 2); }

// The all-days chart shows one meal of every day instead of whole days.
int PeriodMeal(const ProgramState& state)
{
    // A periodMeal left over from the all-days scope is ignored in the other modes. An
    // out-of-range value gives -1, which means whole days.
    const int meal = state.charts.periodMeal;
    return Mode(state) == 2 && meal >= 0 && meal < kMeals ? meal : -1;
}

// The meal index is clamped, so an index outside 0..kMeals-1 reads the first or last meal's share.
float Share(const ProgramState& state, int meal) { return state.MealShares[U(std::clamp(meal, 0, kMeals - 1))]; }

// Per cent of the need relative to a meal's share of it; 0 for a meal without a share.
float OfShare(float percent, float share) { return share > kShareThreshold ? percent / share : 0.0f; }

// The scope's figures for one nutrient: what the label shows and the count of foods without a value.
struct ScopeFigures {
    float amount = 0;
    float percent = 0;
    int missing = 0;
};

// Chooses the label figures by scope. In all days with one chosen meal, the per cent is the sum of
// that meal's mealPercent over the included days, divided by countedDays and then scaled by the
// meal's share. For example, two counted days at 10 and 20 per cent with a share of 0.3 give 15 /
// 0.3 = 50.
ScopeFigures Figures(const ProgramState& state, std::size_t j)
{
    const CalculationTotals& t = *state.totals;
    const int d = state.CurrentDay, m = state.CurrentMeal;
    ScopeFigures f;
    switch (Mode(state)) {
    case 0:
        f.amount = t.mealTotals[U(d)][U(m)][j];
        f.percent = OfShare(t.mealPercent[U(d)][U(m)][j], Share(state, m));
        f.missing = t.mealMissing[U(d)][U(m)][j];
        break;
    case 1:
        f.amount = t.dayTotals[U(d)][j];
        f.percent = t.dayPercent[U(d)][j];
        f.missing = t.dayMissing[U(d)][j];
        break;
    default: {
        // The missing count is set before any early break, so it is shown even when there are no
        // counted days.
        f.missing = t.periodMissing[j];
        const int pm = PeriodMeal(state);
        if (pm < 0) {
            f.amount = t.periodAverage[j];
            f.percent = t.averagePercent[j];
            break;
        }
        // With no counted days, amount and percent stay 0 instead of being divided by zero.
        if (t.countedDays < 1) break;
        const float days = static_cast<float>(t.countedDays);
        float percent = 0;
        for (int day = 0; day < kDays; ++day) {
            if (state.calculation.dayIncluded[U(day)]) percent += t.mealPercent[U(day)][U(pm)][j];
        }
        f.amount = t.mealKindTotals[U(pm)][j] / days;
        f.percent = OfShare(percent / days, Share(state, pm));
        break;
    }
    }
    return f;
}

// In the missing-values view the label shows the count followed by " st". Otherwise a caption of
// "%" means the button offers per cents, so the label shows amounts with the nutrient's decimals
// and unit; any other caption shows the per cent.
std::string BarLabel(const ProgramState& state, int slot, const ScopeFigures& f)
{
    const NutrientTextEntry& text = state.nutrientText[slot];
    if (state.charts.view == ChartView::MissingValues) return text.shortName + "   " + std::to_string(f.missing) + " st";
    if (state.charts.percentButtonCaption == "%") return text.shortName + " " + FormatFixed(f.amount, 6, text.decimals) + text.unit;
    return text.shortName + " " + FormatFixed(f.percent, 0, 0) + "%";
}

// The series that get points, by number, before their values are known.
std::vector<BarSeries> ScopeSeries(const ProgramState& state)
{
    // Series numbers are 1-based: rows 1..kLastRow, meals m+1 and days d+1. SegmentValue turns
    // them back into indices with number - 1. The missing-values view has a single series,
    // numbered 1.
    std::vector<BarSeries> series;
    if (state.charts.view == ChartView::MissingValues) {
        series.push_back({1, {}});
        return series;
    }
    switch (Mode(state)) {
    case 0: {
        const Meal& meal = state.calculation.MealView(state.CurrentDay, state.CurrentMeal);
        for (int r = 1; r <= kLastRow; ++r) {
            if (meal[U(r)].IsUsed()) series.push_back({r, {}});
        }
        break;
    }
    case 1:
        for (int m = 0; m < kMeals; ++m) series.push_back({m + 1, {}});
        break;
    default:
        for (int d = 0; d < kDays; ++d) {
            if (state.calculation.dayIncluded[U(d)]) series.push_back({d + 1, {}});
        }
        break;
    }
    return series;
}

// The segment of one series in the bar of nutrient index j.
float SegmentValue(const ProgramState& state, int seriesNumber, std::size_t j)
{
    const CalculationTotals& t = *state.totals;
    const int d = state.CurrentDay;
    switch (Mode(state)) {
    case 0:
        return OfShare(RowPercent(state.calculation.Row(d, state.CurrentMeal, seriesNumber), state.norm.activeNorm, j),
                       Share(state, state.CurrentMeal));
    case 1:
        return t.mealPercent[U(d)][U(seriesNumber - 1)][j];
    default: {
        if (t.countedDays < 1) return 0.0f;
        const float days = static_cast<float>(t.countedDays);
        const int pm = PeriodMeal(state);
        if (pm < 0) return t.dayPercent[U(seriesNumber - 1)][j] / days;
        return OfShare(t.mealPercent[U(seriesNumber - 1)][U(pm)][j] / days, Share(state, pm));
    }
    }
}

// The caller must pass a nonzero total; MarkSlices checks this before calling.
std::string PercentText(float value, float total) { return FormatFixed(100.0f * value / total, 0, 0) + "%"; }

// Slice marks show the label and the slice's per cent of its pie.
void MarkSlices(std::vector<PieSlice>& slices)
{
    float total = 0;
    for (const PieSlice& s : slices) total += s.value;
    for (PieSlice& s : slices) s.text = s.label + " " + (total > 0 ? PercentText(s.value, total) : "0%");
}

const EnergyShares& ScopeEnergyShares(const ProgramState& state)
{
    const CalculationTotals& t = *state.totals;
    switch (Mode(state)) {
    case 0: return t.mealEnergyShares[U(state.CurrentDay)][U(state.CurrentMeal)];
    case 1: return t.dayEnergyShares[U(state.CurrentDay)];
    default: return t.averageEnergyShares;
    }
}

}  // namespace

std::string DayBoxText(const ProgramState& state, int day)
{
    // The day index is clamped for the lookup, but the shown number uses the day as passed. A day
    // counts as eaten once its kJ total exceeds 0.1.
    const bool eaten = state.totals->dayTotals[U(std::clamp(day, 0, kDays - 1))][U(SlotIndex(slot::kJ))] > 0.1f;
    return (eaten ? "DAG" : "dag") + std::to_string(day + 1);
}

std::string ChartTitle(const ProgramState& state)
{
    const LanguageTexts& texts = state.texts;
    if (state.charts.view == ChartView::MissingValues) return texts.chartMissingTitle;
    switch (Mode(state)) {
    case 0: {
        const int m = std::clamp(state.CurrentMeal, 0, kMeals - 1);
        // While a calculation is loading, the first meal's title uses the loading word instead of
        // its meal word.
        const std::string& word = m == 0 && state.charts.calculationLoading ? texts.chartLoadingWord : texts.chartMealWords[U(m)];
        return texts.chartMealTitle + word + DayBoxText(state, state.CurrentDay);
    }
    case 1: return texts.chartDayTitle + DayBoxText(state, state.CurrentDay);
    default: {
        const int pm = PeriodMeal(state);
        if (pm < 0) return texts.chartPeriodTitle;
        return texts.chartMealPeriodTitle + state.MealShortName(pm) + texts.chartMealPeriodEnd;
    }
    }
}

BarChart BuildBarChart(const ProgramState& state)
{
    BarChart chart;
    chart.title = ChartTitle(state);
    const bool missingView = state.charts.view == ChartView::MissingValues;
    // In the missing-values view the bars are counts, not per cents, so the value axis gets no
    // labels.
    chart.valueAxisLabels = !missingView;
    chart.series = ScopeSeries(state);
    for (int slot = kFirstNutrientSlot; slot <= kLastNutrientSlot; ++slot) {
        if (state.nutrientSelection.IsSelected(slot)) chart.barSlots.push_back(slot);
    }
    const std::size_t bars = chart.barSlots.size();
    chart.labels.reserve(bars);
    // Every series gets one zero per bar before the loop, so the indexing by b below stays in
    // range.
    for (BarSeries& s : chart.series) s.values.assign(bars, 0.0f);

    for (std::size_t b = 0; b < bars; ++b) {
        const int slot = chart.barSlots[b];
        const auto j = static_cast<std::size_t>(SlotIndex(slot));
        const ScopeFigures figures = Figures(state, j);
        if (figures.missing > 0) chart.anyMissing = true;
        chart.labels.push_back(BarLabel(state, slot, figures));
        if (missingView) {
            // Each missing food adds 10 to the bar, so 3 missing foods make a bar of 30.
            chart.series[0].values[b] = 10.0f * static_cast<float>(figures.missing);
            continue;
        }
        for (BarSeries& s : chart.series) s.values[b] = SegmentValue(state, s.number, j);
    }
    return chart;
}

bool BarHintShown(const ProgramState& state)
{
    return state.charts.view != ChartView::EnergyPies && Mode(state) == 0 &&
           Share(state, state.CurrentMeal) <= kShareThreshold;
}

std::vector<PieSlice> ActualEnergySlices(const ProgramState& state, float protein, float fat, float carbohydrate,
                                         float alcohol)
{
    std::vector<PieSlice> slices;
    // No pie is drawn unless the four shares sum above 10. The negated comparison also returns no
    // slices when the sum is NaN.
    if (!(protein + fat + carbohydrate + alcohol > 10.0f)) return slices;
    const LanguageTexts& texts = state.texts;
    slices.push_back({texts.pieProtein, protein, kProteinColour, {}});
    slices.push_back({texts.pieFat, fat, kFatColour, {}});
    slices.push_back({texts.pieCarbohydrate, carbohydrate, kCarbohydrateColour, {}});
    // Alcohol gets its own slice only above 1 per cent, so the pie usually has three slices.
    if (alcohol > 1.0f) slices.push_back({texts.pieAlcohol, alcohol, kAlcoholColour, {}});
    MarkSlices(slices);
    return slices;
}

EnergyPies BuildEnergyPies(const ProgramState& state)
{
    const EnergyShares& shares = ScopeEnergyShares(state);
    EnergyPies pies;
    pies.actual = ActualEnergySlices(state, shares[0], shares[1], shares[2], shares[3]);
    const IdealEnergyShares& ideal = state.idealShares;
    const LanguageTexts& texts = state.texts;
    pies.ideal.push_back({texts.pieProtein, ideal.protein, kProteinColour, {}});
    pies.ideal.push_back({texts.pieFat, ideal.fat, kFatColour, {}});
    pies.ideal.push_back({texts.pieCarbohydrate, ideal.carbohydrate, kCarbohydrateColour, {}});
    // The ideal pie gets a fixed alcohol slice of 5, labelled as a maximum, only when the actual
    // pie has one. Both pies then show the same kinds of slice.
    if (shares[3] > 1.0f) pies.ideal.push_back({texts.pieAlcoholMax, 5.0f, kAlcoholColour, {}});
    MarkSlices(pies.ideal);
    return pies;
}

float ScopePrice(const ProgramState& state)
{
    const CalculationTotals& t = *state.totals;
    switch (Mode(state)) {
    case 0: return t.mealPrice[U(state.CurrentDay)][U(state.CurrentMeal)];
    case 1: return t.dayPrice[U(state.CurrentDay)];
    default: return t.totalPrice;
    }
}

// The scope's price, formatted with two decimals between "Pris: " and " kr".
std::string PriceText(const ProgramState& state) { return "Pris: " + FormatFixed(ScopePrice(state), 0, 2) + " kr"; }

void SetChartMode(ProgramState& state, int mode)
{
    state.ChartMode = std::clamp(mode, 0, 2);
    Recalculate(state);
}

void ShowChartView(ProgramState& state, ChartView view)
{
    state.charts.view = view;
    Recalculate(state);
}

void TogglePercentLabels(ProgramState& state)
{
    std::string& caption = state.charts.percentButtonCaption;
    // BarLabel reads this caption. "%" means the labels currently show amounts, and "Värde" means
    // they show per cents.
    caption = caption == "%" ? "Värde" : "%";
    Recalculate(state);
}

void CountAlcohol(ProgramState& state, bool count)
{
    state.energyFactors.SetCountAlcohol(count);
    Recalculate(state);
}

void ChoosePeriodMeal(ProgramState& state, int periodMeal)
{
    // Any value outside 0..kMeals-1 is stored as -1, which means whole days.
    state.charts.periodMeal = periodMeal >= 0 && periodMeal < kMeals ? periodMeal : -1;
    Recalculate(state);
}

}  // namespace velmora
