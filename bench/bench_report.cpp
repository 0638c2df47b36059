// Building the print report of a long period and drawing it as PDF.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QPdfWriter>

#include <memory>

#include "core/recalculate.h"
#include "report/renderer.h"
#include "reports/printreport.h"

namespace velmora {
namespace {

// 21 days of `meals` meals of `rows` foods, every nutrient selected, all options on.
struct Period {
    // Each Period owns its calculation and the totals the constructor computes from it.
    DietCalculation calculation;
    std::unique_ptr<CalculationTotals> totals;
    NutrientText text;
    NutrientSelection selection;
    NutrientVector norm{};
    // The first four shares add up to 1.0 (0.25 + 0.30 + 0.30 + 0.15); the remaining meals get 0.
    std::array<float, kMeals> shares{0.25f, 0.30f, 0.30f, 0.15f, 0, 0, 0, 0, 0};
    std::array<std::string, kMeals> names{"Frukost",    "Lunch",      "Middag",     "Mellanmål1", "Mellanmål2",
                                          "Mellanmål3", "Mellanmål4", "Mellanmål5", "Mellanmål6"};

    // Fills every day up to kDays, the first `meals` meals and rows 1 to `rows`. Worked example:
    // day 1, meal 2, row 5 gets 40 + (7 + 6 + 5) mod 200 = 58 g; nutrient i of row r is (13i + r)
    // mod 97, from 0 to 96.
    Period(int meals, int rows)
    {
        for (int s = kFirstNutrientSlot; s <= kLastNutrientSlot; ++s) {
            text[s].shortName = "N" + std::to_string(s);
            text[s].label = text[s].shortName + " mg";
            text[s].decimals = s % 3;
        }
        // Every norm value is 50.
        norm.fill(50.0f);
        for (int d = 0; d < kDays; ++d)
            for (int m = 0; m < meals; ++m)
                for (int r = 1; r <= rows; ++r) {
                    MealRow& row = calculation.Row(d, m, r);
                    row.code = std::to_string(r);
                    row.name = "Livsmedel nummer " + std::to_string(r);
                    row.unit = "port";
                    row.unitWeight = 100;
                    row.grams = static_cast<float>(40 + (d * 7 + m * 3 + r) % 200);
                    for (int i = 0; i < kNutrientCount; ++i) row.nutrients[i] = static_cast<float>((i * 13 + r) % 97);
                }
        // Totals are computed once, here, after all rows are set.
        totals = ComputeTotals(calculation, norm, {});
    }

    // Makes a fresh report on each call from the stored data, covering all days with pies and info
    // on.
    Report Build() const
    {
        PrintInput input{calculation, *totals, text, selection, norm, shares, names};
        input.fileName = "period.diet";
        PrintChoices choices;
        choices.scope = PrintScope::AllDays;
        choices.pies = true;
        choices.info = true;
        return BuildPrintReport(input, choices);
    }
};

const Period& Typical()
{
    // Six meals of 8 rows, made once on first call.
    static const Period period(6, 8);
    return period;
}
const Period& Long()
{
    // Nine meals of 40 rows, made once on first call.
    static const Period period(9, 40);
    return period;
}

void Render(benchmark::State& state, const Period& period)
{
    int argc = 3;
    char name[] = "bench", option[] = "-platform", platform[] = "offscreen";
    char* argv[] = {name, option, platform, nullptr};
    // One offscreen application per process, made before the first QPdfWriter; as a static, later
    // calls reuse it.
    static QGuiApplication app(argc, argv);
    // The report is built before the loop, so only drawing into the in-memory buffer is timed.
    const Report report = period.Build();
    for (auto _ : state) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        // 600 dots per inch.
        writer.setResolution(600);
        const int pages = RenderReport(report, writer);
        benchmark::DoNotOptimize(pages);
        // Pages and size are those of the last iteration's PDF.
        state.counters["pages"] = pages;
        state.counters["MB"] = bytes.size() / 1e6;
    }
    state.counters["lines"] = static_cast<double>(report.lines.size());
}

void BM_BuildTypical(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(Typical().Build());
    // The line count comes from one more build after the loop, outside the timed part.
    state.counters["lines"] = static_cast<double>(Typical().Build().lines.size());
}
void BM_BuildLong(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(Long().Build());
    state.counters["lines"] = static_cast<double>(Long().Build().lines.size());
}
void BM_PdfTypical(benchmark::State& state) { Render(state, Typical()); }
void BM_PdfLong(benchmark::State& state) { Render(state, Long()); }

BENCHMARK(BM_BuildTypical)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildLong)->Unit(benchmark::kMillisecond);
// One iteration each.
BENCHMARK(BM_PdfTypical)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PdfLong)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace velmora

BENCHMARK_MAIN();
