// Recalculate on a full and on a typical workspace, and loading and saving calculation files.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/textfile.h"
#include "program/calculationfile.h"
#include "program/recalculate.h"
#include "program/session.h"

namespace velmora {
namespace {

// Keeps the data folder's path beside the state that was started on it.
struct Workspace {
    std::filesystem::path folder;
    std::unique_ptr<ProgramState> state = std::make_unique<ProgramState>();
};

// A run on a data folder seeded from the shipped data, once per process.
ProgramState& SharedState()
{
    // The lambda runs once, on first call; a failed StartSession aborts the process, so every
    // benchmark after it works on a started session.
    static Workspace workspace = [] {
        Workspace w;
        char pattern[] = "/tmp/velmora-bench-XXXXXX";
        w.folder = ::mkdtemp(pattern);
        Status status = StartSession(*w.state, w.folder / "data");
        if (!status) std::abort();
        return w;
    }();
    return *workspace.state;
}

// Rows filled from the national table, cycling through its foods.
void Fill(ProgramState& state, int days, int meals, int rows)
{
    // Rows are cleared first, as benchmarks of different sizes share one state: a typical week
    // filled after a full calculation would otherwise keep the full one's later rows.
    state.calculation.ClearRows();
    Table& national = state.foodTables[FoodSource::Nalvex100];
    std::vector<FoodRecord> foods;
    // Takes up to 300 foods from the start of the national table, skipping rows named "RESERV",
    // and hands them out in turn; with 300 found, the 301st row filled reuses the first food.
    for (national.First(); !national.Eof() && foods.size() < 300; national.Next()) {
        FoodRecord food = ReadFoodRecord(national);
        if (food.name != "RESERV") foods.push_back(food);
    }
    std::size_t next = 0;
    for (int d = 0; d < days; ++d) {
        for (int m = 0; m < meals; ++m) {
            // Row numbers start at 1. Worked example: row 1 gets 51 g and row 8 gets 58 g; every
            // row gets the same time text and slot.
            for (int r = 1; r <= rows; ++r) {
                MealRow& row = state.calculation.Row(d, m, r);
                FillRowFromFood(row, foods[next++ % foods.size()]);
                row.grams = 50.0f + static_cast<float>(r);
                row.timeText = "12.00";
                row.timeSlot = 48;
            }
        }
    }
}

void BM_RecalculateFull(benchmark::State& bench)
{
    ProgramState& state = SharedState();
    // The fill happens once before the loop, so only Recalculate is timed; reading periodAverage
    // through DoNotOptimize keeps its result in use.
    Fill(state, kDays, kMeals, kLastRow);
    for (auto _ : bench) {
        Recalculate(state);
        benchmark::DoNotOptimize(state.totals->periodAverage);
    }
}
BENCHMARK(BM_RecalculateFull)->Unit(benchmark::kMillisecond);

void BM_RecalculateTypicalWeek(benchmark::State& bench)
{
    ProgramState& state = SharedState();
    Fill(state, 7, 5, 8);
    for (auto _ : bench) {
        Recalculate(state);
        benchmark::DoNotOptimize(state.totals->periodAverage);
    }
}
BENCHMARK(BM_RecalculateTypicalWeek)->Unit(benchmark::kMicrosecond);

// The floor Recalculate is measured against: one pass that sums the nutrient values of every used
// row of a full calculation into its meal.
void BM_SumFloorFull(benchmark::State& bench)
{
    ProgramState& state = SharedState();
    Fill(state, kDays, kMeals, kLastRow);
    const DietCalculation& calculation = state.calculation;
    // The sums sit on the heap rather than the stack, one NutrientVector per day and meal, each
    // zeroed before its meal's pass; rows that IsUsed rejects are skipped.
    auto sums = std::make_unique<std::array<std::array<NutrientVector, kMeals>, kDays>>();
    for (auto _ : bench) {
        for (int d = 0; d < kDays; ++d) {
            for (int m = 0; m < kMeals; ++m) {
                NutrientVector& sum = (*sums)[d][m];
                sum.fill(0.0f);
                for (int r = 1; r <= kLastRow; ++r) {
                    const MealRow& row = calculation.Row(d, m, r);
                    if (!row.IsUsed()) continue;
                    for (std::size_t j = 0; j < kNutrientCount; ++j) sum[j] += row.nutrients[j];
                }
            }
        }
        // DoNotOptimize and ClobberMemory together keep the compiler from dropping the sums as
        // never read.
        benchmark::DoNotOptimize(sums->data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SumFloorFull)->Unit(benchmark::kMillisecond);

// Copying every row's nutrient values once.
void BM_CopyNutrientsFull(benchmark::State& bench)
{
    ProgramState& state = SharedState();
    Fill(state, kDays, kMeals, kLastRow);
    // Indexed directly by row number from 1 to kLastRow, so kRowsPerMeal must exceed kLastRow;
    // index 0 of each meal is never written.
    auto target = std::make_unique<std::array<std::array<std::array<NutrientVector, kRowsPerMeal>, kMeals>, kDays>>();
    for (auto _ : bench) {
        for (int d = 0; d < kDays; ++d)
            for (int m = 0; m < kMeals; ++m)
                for (int r = 1; r <= kLastRow; ++r) (*target)[d][m][r] = state.calculation.Row(d, m, r).nutrients;
        benchmark::DoNotOptimize(target->data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyNutrientsFull)->Unit(benchmark::kMillisecond);

// Fills the state and saves once before the loop, aborting if that save fails, so a load has a
// file to read; each iteration then loads or saves that same file.
void SaveAndLoad(benchmark::State& bench, int days, int meals, int rows, bool load)
{
    ProgramState& state = SharedState();
    Fill(state, days, meals, rows);
    // Named by the day count, so the typical-week and full cases write separate files whenever
    // their day counts differ.
    const auto file = std::filesystem::temp_directory_path() / ("velmora-bench-" + std::to_string(days) + ".diet");
    SilentPrompts prompts;
    state.presetFileName = file;
    if (!SaveCalculation(state, prompts)) std::abort();
    for (auto _ : bench) {
        // Set again before every call, so each call sees the same file name whatever the previous
        // one left.
        state.presetFileName = file;
        if (load) {
            // Marked clean before each load, so every load starts from the same flag.
            state.CalculationDirty = false;
            LoadCalculation(state, prompts);
        } else {
            SaveCalculation(state, prompts);
        }
    }
    // Cleared afterwards so later benchmarks on the shared state start with no preset file name.
    state.presetFileName.reset();
}

void BM_SaveTypicalWeek(benchmark::State& bench) { SaveAndLoad(bench, 7, 5, 8, false); }
void BM_LoadTypicalWeek(benchmark::State& bench) { SaveAndLoad(bench, 7, 5, 8, true); }
void BM_SaveFull(benchmark::State& bench) { SaveAndLoad(bench, kDays, kMeals, kLastRow, false); }
void BM_LoadFull(benchmark::State& bench) { SaveAndLoad(bench, kDays, kMeals, kLastRow, true); }
BENCHMARK(BM_SaveTypicalWeek)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTypicalWeek)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveFull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFull)->Unit(benchmark::kMillisecond);

// Reading a saved typical week apart from the run: its lines from disk, the foods asked of the tables
// (as one load does) or of memory (as a run over many files does), into a calculation read before.
void ReadWeek(benchmark::State& bench, bool fromMemory)
{
    ProgramState& state = SharedState();
    Fill(state, 7, 5, 8);
    const auto file = std::filesystem::temp_directory_path() / "velmora-bench-read.diet";
    // The week is saved once and the preset name cleared, leaving the state without one; the loop
    // then reads the file directly.
    SilentPrompts prompts;
    state.presetFileName = file;
    if (!SaveCalculation(state, prompts)) std::abort();
    state.presetFileName.reset();
    // The memory lookup is built once before the loop, while the table lookup is made anew in
    // every iteration.
    MemoryFoodLookup memory(state.foodTables);
    CalculationFile read;
    for (auto _ : bench) {
        std::vector<std::string> lines;
        ReadTextLines(file, lines);
        TableFoodLookup tables(state.foodTables);
        // One CalculationFile is reset and reused in every iteration.
        read.Reset();
        ReadCalculation(lines, fromMemory ? static_cast<FoodLookup&>(memory) : tables, read);
        benchmark::DoNotOptimize(read.calculation.Row(0, 0, 1));
    }
    // Any unknown food, or an empty last row (day 6, meal 4, row 8, the last of 7 days of 5 meals
    // of 8 rows), aborts the run, so an incomplete read cannot pass as fast.
    if (read.unknownFoods.size() != 0 || read.calculation.Row(6, 4, 8).IsEmpty()) std::abort();
}

void BM_ReadTypicalWeekFromTables(benchmark::State& bench) { ReadWeek(bench, false); }
void BM_ReadTypicalWeekFromMemory(benchmark::State& bench) { ReadWeek(bench, true); }
BENCHMARK(BM_ReadTypicalWeekFromTables)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTypicalWeekFromMemory)->Unit(benchmark::kMillisecond);

// Reading every food of the tables into memory, once per run over many files.
void BM_MemoryFoodLookup(benchmark::State& bench)
{
    ProgramState& state = SharedState();
    for (auto _ : bench) {
        // Each iteration builds a fresh lookup, so its whole reading of the tables is timed.
        MemoryFoodLookup memory(state.foodTables);
        benchmark::DoNotOptimize(memory.FoodCount());
    }
}
BENCHMARK(BM_MemoryFoodLookup)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora

BENCHMARK_MAIN();
