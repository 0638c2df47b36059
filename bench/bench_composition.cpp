// Refreshing every composition view after a change of a typical week: the figures the seven
// windows draw from, computed as the windows ask for them after Recalculate.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "program/composition_ops.h"
#include "program/recalculate.h"
#include "program/session.h"

namespace velmora {
namespace {

struct Workspace {
    std::unique_ptr<ProgramState> state = std::make_unique<ProgramState>();
};

// A run on a data folder seeded from the shipped data, with a week of five meals of eight foods.
ProgramState& Week()
{
    static Workspace workspace = [] {
        Workspace w;
        char pattern[] = "/tmp/velmora-bench-XXXXXX";
        const std::filesystem::path folder = ::mkdtemp(pattern);
        if (!StartSession(*w.state, folder / "data")) std::abort();
        ProgramState& state = *w.state;
        Table& national = state.foodTables[FoodSource::Nalvex100];
        std::vector<FoodRecord> foods;
        for (national.First(); !national.Eof() && foods.size() < 200; national.Next()) {
            FoodRecord food = ReadFoodRecord(national);
            if (food.name != "RESERV") foods.push_back(food);
        }
        if (foods.empty()) std::abort();
        std::size_t next = 0;
        for (int d = 0; d < 7; ++d) {
            for (int m = 0; m < 5; ++m) {
                for (int r = 1; r <= 8; ++r) {
                    MealRow& row = state.calculation.Row(d, m, r);
                    FillRowFromFood(row, foods[next++ % foods.size()]);
                    row.grams = 40.0f + static_cast<float>(7 * r);
                }
            }
        }
        state.CurrentDay = 2;
        state.CurrentMeal = 1;
        state.CurrentRow = 3;
        return w;
    }();
    return *workspace.state;
}

// The views alone, as every open window asks for its figures.
void RefreshAll(const ProgramState& state)
{
    benchmark::DoNotOptimize(RefreshGramTotal(state, 0, false));
    benchmark::DoNotOptimize(RefreshGramTotal(state, slot::protein, true));
    benchmark::DoNotOptimize(DrawFoodGroups(RefreshFoodGroups(state), false));
    benchmark::DoNotOptimize(RefreshPer100g(state, "350"));
    benchmark::DoNotOptimize(RefreshPerKg(state, "70"));
    benchmark::DoNotOptimize(RefreshSalt(state));
    benchmark::DoNotOptimize(RefreshFatComposition(state));
    benchmark::DoNotOptimize(RefreshEnergyCircle(state));
}

void BM_CompositionViews(benchmark::State& bench)
{
    ProgramState& state = Week();
    Recalculate(state);
    for (auto _ : bench) RefreshAll(state);
}
BENCHMARK(BM_CompositionViews)->Unit(benchmark::kMicrosecond);

// A change of one amount: the recalculation and then every view.
void BM_ChangeAndCompositionViews(benchmark::State& bench)
{
    ProgramState& state = Week();
    float grams = 100;
    for (auto _ : bench) {
        state.calculation.Row(2, 1, 3).grams = (grams += 1.0f);
        Recalculate(state);
        RefreshAll(state);
    }
}
BENCHMARK(BM_ChangeAndCompositionViews)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmora

BENCHMARK_MAIN();
