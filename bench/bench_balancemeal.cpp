// Balancing one meal of 30 foods from the shipped national table against six targets.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "analyses/balancemeal.h"
#include "program/session.h"

namespace velmora {
namespace {

struct MealCase {
    Meal meal;
    BalanceRequest request;
    NutrientText texts;
};

// Thirty foods at 50 g each; the targets are the totals the same foods give at other grams, so that
// the solver has an answer to find.
MealCase MakeCase()
{
    char pattern[] = "/tmp/velmora-bench-XXXXXX";
    const std::filesystem::path folder = ::mkdtemp(pattern);
    auto state = std::make_unique<ProgramState>();
    if (!StartSession(*state, folder / "data")) std::abort();
    MealCase c;
    c.texts = state->nutrientText;
    Table& national = state->foodTables[FoodSource::Nalvex100];
    int r = 1;
    for (national.First(); !national.Eof() && r <= 30; national.Next()) {
        FoodRecord food = ReadFoodRecord(national);
        if (food.name == "RESERV") continue;
        FillRowFromFood(c.meal[static_cast<std::size_t>(r)], food);
        c.meal[static_cast<std::size_t>(r)].grams = 50;
        ++r;
    }
    for (int slot : {slot::kcal, slot::protein, slot::fat, slot::carbohydrate, slot::fibre, slot::calcium}) {
        double total = 0;
        for (int row = 1; row <= 30; ++row) {
            const float v =
                c.meal[static_cast<std::size_t>(row)].nutrients[static_cast<std::size_t>(SlotIndex(slot))];
            if (v > 0) total += (10.0 + 7.0 * (row % 9)) * v / 100;
        }
        c.request.targets.push_back({slot, static_cast<float>(total), 1, 0});
    }
    std::filesystem::remove_all(folder);
    return c;
}

void BM_BalanceMeal(benchmark::State& run)
{
    static const MealCase c = MakeCase();
    bool exact = false;
    for (auto _ : run) {
        BalanceResult result;
        Status status = BalanceMeal(c.meal, c.request, c.texts, result);
        if (!status) run.SkipWithError(status.message.c_str());
        exact = result.exact;
        benchmark::DoNotOptimize(result);
    }
    // 1 when the targets were met, as they can be here.
    run.counters["exact"] = exact ? 1 : 0;
}
BENCHMARK(BM_BalanceMeal)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velmora

BENCHMARK_MAIN();
