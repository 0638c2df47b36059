#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// 0xRRGGBB.
using Rgb = std::uint32_t;

// What the lower half of the main window shows: "Staplar", "Energicirklar" or "Saknade värden".
enum class ChartView { Bars, EnergyPies, MissingValues };

// The result display's state for a run (ChartMode lives in ProgramState).
struct ChartState {
    ChartView view = ChartView::Bars;
    // ButtonProcent names the label style that is not shown: "%" while the labels show amounts,
    // "Värde" while they show per cents.
    std::string percentButtonCaption = "%";
    int axisMaximum = 200;
    // The day-colour window's "Visa" choice: -1 whole days, else the meal 0..8 shown over the period.
    int periodMeal = -1;
    // Set while a calculation file is being read; the meal-mode title then says "one day".
    bool calculationLoading = false;
};

inline constexpr int kBarSeriesCycle = 9;
inline constexpr Rgb kMissingMarked = 0xFF0000;   // "Saknade värden" when a shown nutrient lacks a value
inline constexpr Rgb kMissingClear = 0x000080;
inline constexpr std::array<std::string_view, 3> kBarHintLines{
    "För att få staplar måste du ange hur stor", "del av dagsbehovet som denna måltid ska ge.",
    "Det gör du under Arkiv/Inställningar."};

// Series are numbered from 1 like food rows, meals + 1 and days + 1, so a segment has the colour of
// its row's text, its meal button or its day name.
Rgb BarSeriesColour(int seriesNumber);

struct BarSeries {
    int number = 0;             // 1-based; see BarSeriesColour
    std::vector<float> values;  // one per bar
};

// One fill of the bar chart: every bar (all pages) with its label and segments.
struct BarChart {
    std::string title;
    std::vector<int> barSlots;        // nutrient slot of each bar, in slot order
    std::vector<std::string> labels;  // one per bar
    std::vector<BarSeries> series;    // only the series that get points, by ascending number
    bool valueAxisLabels = true;      // hidden in the missing-values view
    bool anyMissing = false;          // a shown nutrient lacks a value in the scope
};

// Bar paging: how many bars a chart of this height shows per page, never leaving one bar alone
// on the last page.
int BarsPerPage(int barCount, int chartHeight);
int PageCount(int barCount, int barsPerPage);
// Where a paged bar chart stands; the window that draws the chart keeps it.
struct BarPaging {
    int chartHeight = 0;  // pixels; 0 until the chart has been laid out (one page of all bars)
    int page = 0;
};
struct PageRange {
    int first = 0;
    int count = 0;
};
// The bars of the current page (the page is kept within range).
PageRange CurrentPage(const BarPaging& paging, int barCount);
bool PageButtonsShown(const BarPaging& paging, int barCount);
void SetChartHeight(BarPaging& paging, int chartHeight, int barCount);
// SpinButton1: -1 previous page, +1 next page.
void TurnPage(BarPaging& paging, int step, int barCount);

// "Zoom -" and "Zoom +" on the value axis.
void ZoomOut(ChartState& charts);
void ZoomIn(ChartState& charts);
bool ZoomInShown(const ChartState& charts);

struct PieSlice {
    std::string label;
    float value = 0;
    Rgb colour = 0;
    std::string text;  // the slice mark: label and its per cent of the pie
};
struct EnergyPies {
    std::vector<PieSlice> actual;  // empty for an (almost) empty scope
    std::vector<PieSlice> ideal;
};
// Per cent of energy from protein, fat, carbohydrate and alcohol of one food per 100 g (the
// "Livsmedelscirkel" window); all 0 for a food with next to no energy.
std::array<float, 4> FoodEnergySplit(float protein, float fat, float carbohydrate, float alcohol, int alcoholFactor);



}  // namespace velmora
