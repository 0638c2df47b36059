// The statistics run over a study of 1,000 week-long registrations: reading, totals, the lines of
// each kind and the written file, with a progress callback as the window has.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <utility>

#include "base/numbers.h"
#include "core/foodlookup.h"
#include "platform/textfile.h"
#include "program/calculationfile.h"
#include "program/session.h"
#include "program/statistics_ops.h"
#include "statistics/statistics.h"

namespace velmora {
namespace {

constexpr int kRegistrations = 1000;

struct Study {
    Study() = default;
    Study(Study&& other) noexcept
        : folder(std::exchange(other.folder, {})), state(std::move(other.state)), files(std::move(other.files))
    {
    }
    ~Study()
    {
        std::error_code ignored;
        if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
    }
    std::filesystem::path folder;
    std::unique_ptr<ProgramState> state = std::make_unique<ProgramState>();
    std::vector<std::filesystem::path> files;
};

// A data folder seeded from the shipped data, and 1,000 calculations of 7 days with 5 meals of 4
// to 7 foods of the national table, once per process.
Study& SharedStudy()
{
    static Study study = [] {
        Study s;
        char pattern[] = "/tmp/velmora-bench-XXXXXX";
        s.folder = ::mkdtemp(pattern);
        if (!StartSession(*s.state, s.folder / "data")) std::abort();
        Table& national = s.state->foodTables[FoodSource::Nalvex100];
        std::vector<std::string> codes;
        for (national.First(); !national.Eof() && codes.size() < 500; national.Next()) {
            FoodRecord food = ReadFoodRecord(national);
            if (food.name != "RESERV") codes.push_back(food.code);
        }
        if (codes.empty()) std::abort();
        std::filesystem::create_directories(s.folder / "study");
        std::size_t next = 0;
        for (int f = 0; f < kRegistrations; ++f) {
            std::vector<std::string> lines{"199", "2026-11-30", "flera maltider"};
            lines.resize(12, "reserv");
            for (int d = 0; d < 7; ++d) {
                for (int m = 0; m < kMeals; ++m) {
                    const int rows = m < 5 ? 4 + (f + d + m) % 4 : 0;
                    for (int r = 0; r < rows; ++r) {
                        lines.push_back(codes[next++ % codes.size()]);
                        lines.push_back(FormatFixed(20.0 + (next * 7) % 180, 0, 1) + "/100@g&" +
                                        std::to_string(7 + m * 3) + ".00");
                    }
                    lines.push_back("*" + std::to_string(d) + "/" + std::to_string(m));
                }
            }
            const auto path = s.folder / "study" / ("person" + std::to_string(f + 1) + ".diet");
            if (!WriteTextLines(path, lines)) std::abort();
        }
        return s;
    }();
    return study;
}

// threads 0 reads on as many threads as the machine has cores.
void RunKind(benchmark::State& bench, StatisticsKind kind, unsigned threads = 0)
{
    Study& study = SharedStudy();
    std::size_t lines = 0;
    for (auto _ : bench) {
        StatisticsRequest request;
        request.folder = study.folder / "study";
        request.files = ListRegistrations(request.folder);
        request.kind = kind;
        request.sourceSlot = slot::protein;
        StatisticsOptions options = StatisticsOptionsFor(*study.state, request);
        options.threads = threads;
        // Made once per run of the program, as the statistics window finds it.
        FoodLookup& foods = CalculationFoods(*study.state);
        StatisticsCallbacks callbacks;
        std::size_t seen = 0;
        callbacks.progress = [&seen](std::size_t done, std::size_t) {
            seen = done;
            return true;
        };
        StatisticsResult result = CollectStatistics(request.files, foods, options, callbacks);
        if (result.files != kRegistrations || seen != kRegistrations) std::abort();
        if (!WriteStatisticsFile(request.folder / kStatisticsFileName, result.table)) std::abort();
        lines = result.table.lines.size();
    }
    bench.counters["lines"] = static_cast<double>(lines);
}

void BM_StatisticsDetail(benchmark::State& bench) { RunKind(bench, StatisticsKind::Detail); }
// The argument is the thread count: 1 one thread, 0 the machine's count.
void BM_StatisticsDays(benchmark::State& bench)
{
    RunKind(bench, StatisticsKind::DayTotals, static_cast<unsigned>(bench.range(0)));
}
void BM_StatisticsAverages(benchmark::State& bench) { RunKind(bench, StatisticsKind::Averages); }
void BM_StatisticsSources(benchmark::State& bench) { RunKind(bench, StatisticsKind::Sources); }

BENCHMARK(BM_StatisticsDetail)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StatisticsDays)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_StatisticsAverages)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StatisticsSources)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace velmora

BENCHMARK_MAIN();
