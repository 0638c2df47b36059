#include "results/chartdata.h"

#include <algorithm>
#include <cmath>

namespace velmora {
namespace {

constexpr int kBarPixels = 28;

// The bars take the meal colours of the grid on purpose: blue, red, green, fuchsia, purple, lime,
// gray, aqua, black. The chart component's own nine-colour cycle (light green 80FF80, silver,
// dark purple 400040 ...) would give a segment a colour that matches neither its food row, its meal
// button nor its day name, so it is not used here.
constexpr std::array<Rgb, kBarSeriesCycle> kSeriesColours{0x0000FF, 0xFF0000, 0x008000, 0xFF00FF, 0x800080,
                                                          0x00FF00, 0x808080, 0x00FFFF, 0x000000};

constexpr std::size_t U(int i) { return static_cast<std::size_t>(i); }

int PerPage(const BarPaging& paging, int barCount)
{
    return paging.chartHeight > 0 ? BarsPerPage(barCount, paging.chartHeight) : std::max(barCount, 0);
}
int ClampedPage(int page, int pages) { return std::clamp(page, 0, std::max(pages - 1, 0)); }
}  // namespace

Rgb BarSeriesColour(int seriesNumber)
{
    const int i = ((seriesNumber - 1) % kBarSeriesCycle + kBarSeriesCycle) % kBarSeriesCycle;
    return kSeriesColours[U(i)];
}

int BarsPerPage(int barCount, int chartHeight)
{
    if (barCount <= 0) return 0;
    int k = std::min(static_cast<int>(std::lround(static_cast<double>(chartHeight) / kBarPixels)), barCount);
    for (int n = 1; n <= 4; ++n) {
        if (barCount == n * k + 1) --k;
    }
    return std::max(k, 1);
}

int PageCount(int barCount, int barsPerPage)
{
    if (barCount <= 0 || barsPerPage <= 0) return 0;
    return (barCount + barsPerPage - 1) / barsPerPage;
}

PageRange CurrentPage(const BarPaging& paging, int barCount)
{
    const int perPage = PerPage(paging, barCount);
    if (perPage <= 0) return {};
    const int page = ClampedPage(paging.page, PageCount(barCount, perPage));
    const int first = page * perPage;
    return {first, std::min(perPage, barCount - first)};
}

bool PageButtonsShown(const BarPaging& paging, int barCount) { return PerPage(paging, barCount) < barCount; }

void SetChartHeight(BarPaging& paging, int chartHeight, int barCount)
{
    paging.chartHeight = chartHeight;
    paging.page = ClampedPage(paging.page, PageCount(barCount, PerPage(paging, barCount)));
}

void TurnPage(BarPaging& paging, int step, int barCount)
{
    paging.page = ClampedPage(paging.page + step, PageCount(barCount, PerPage(paging, barCount)));
}

void ZoomOut(ChartState& charts) { charts.axisMaximum += 100; }

void ZoomIn(ChartState& charts)
{
    if (charts.axisMaximum > 110) charts.axisMaximum -= 100;
}

bool ZoomInShown(const ChartState& charts) { return charts.axisMaximum >= 110; }

std::array<float, 4> FoodEnergySplit(float protein, float fat, float carbohydrate, float alcohol, int alcoholFactor)
{
    const float a = static_cast<float>(alcoholFactor);
    const float total = protein * 1700.0f + fat * 3700.0f + carbohydrate * 1700.0f + alcohol * a;
    if (!(total > 5.0f)) return {};
    return {protein * 100.0f * 1700.0f / total, fat * 100.0f * 3700.0f / total,
            carbohydrate * 100.0f * 1700.0f / total, alcohol * 100.0f * a / total};
}

}  // namespace velmora
