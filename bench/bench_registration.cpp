// The registration sheet of a large survey: 50,000 rows (a few hundred persons over several days)
// saved, opened and summarised, and a row inserted at the top.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "base/numbers.h"
#include "statistics/registration.h"

namespace velmora {
namespace {

// Rows in the sheet and nutrients per row.
constexpr int kRows = 50000;
constexpr int kNutrients = 25;

NutrientText Labels()
{
    NutrientText text;
    // Decimals cycle 0, 1, 2 with the slot number.
    for (int s = kFirstNutrientSlot; s <= kLastNutrientSlot; ++s) {
        text[s].label = "nv" + std::to_string(s) + " g";
        text[s].decimals = s % 3;
    }
    return text;
}

// 50,000 rows of 250 persons, 4 days, 5 meals of 10 foods; 25 nutrients and the food's units.
RegistrationSheet Survey()
{
    RegistrationSheet sheet;
    // Every second slot from kFirstNutrientSlot: 25 slots, the last at kFirstNutrientSlot + 48.
    for (int i = 0; i < kNutrients; ++i)
        sheet.nutrients.push_back(kFirstNutrientSlot + 2 * i);
    // Rows run from 1. Worked example for row 250: id "person1" (250 / 200), day 2 (250 / 50 = 5,
    // mod 4 = 1, plus 1), "Frukost" (250 / 10 = 25, mod 5 = 0), grams 5 (250 mod 250 + 5) and code
    // 251.
    for (int r = 1; r <= kRows; ++r) {
        sheet.SetCell(r, regcol::id, "person" + std::to_string(r / 200));
        sheet.SetCell(r, regcol::day, std::to_string(r / 50 % 4 + 1));
        sheet.SetCell(r, regcol::meal, r / 10 % 5 == 0 ? "Frukost" : "Lunch");
        sheet.SetCell(r, regcol::grams, std::to_string(r % 250 + 5));
        sheet.SetCell(r, regcol::name, "Livsmedel nummer " + std::to_string(r % 900) + ", kokt");
        sheet.SetCell(r, regcol::code, std::to_string(r % 900 + 1));
        // Each nutrient gets a value in its amount column and another in its per-100 column, both
        // offset by the nutrient's index so the columns differ.
        for (std::size_t i = 0; i < sheet.nutrients.size(); ++i) {
            sheet.SetCell(r, sheet.AmountColumn(i),
                          FormatFixed((r % 97) * 0.37 + static_cast<double>(i), 0, 1));
            sheet.SetCell(r, sheet.Per100Column(i),
                          FloatText(static_cast<float>((r % 89) * 0.13 + static_cast<double>(i))));
        }
        // Four cells from regcol::unit on, the same in every row.
        sheet.SetCell(r, regcol::unit, "port");
        sheet.SetCell(r, regcol::unit + 1, "150");
        sheet.SetCell(r, regcol::unit + 2, "dl");
        sheet.SetCell(r, regcol::unit + 3, "60");
    }
    return sheet;
}

const RegistrationSheet& SharedSurvey()
{
    static const RegistrationSheet sheet = Survey();
    return sheet;
}

std::filesystem::path TempFile()
{
    // Made once; the process id in the name keeps concurrent runs from writing the same file.
    static const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("velmora-bench-registration-" + std::to_string(::getpid()) + ".skv");
    return path;
}

void BM_SaveRegistration(benchmark::State& state)
{
    const RegistrationSheet& sheet = SharedSurvey();
    const NutrientText text = Labels();
    for (auto _ : state) {
        if (!WriteRegistrationFile(TempFile(), sheet, text)) state.SkipWithError("write failed");
    }
    // The size is of the file as left by the last write.
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(TempFile())) / 1e6;
}
BENCHMARK(BM_SaveRegistration)->Unit(benchmark::kMillisecond);

void BM_OpenRegistration(benchmark::State& state)
{
    const NutrientText text = Labels();
    // Written once before the loop so every read opens the same file, which is removed afterwards.
    if (!WriteRegistrationFile(TempFile(), SharedSurvey(), text)) std::abort();
    for (auto _ : state) {
        RegistrationSheet read;
        if (!ReadRegistrationFile(TempFile(), text, RegistrationRead::Full, read))
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(read);
    }
    std::error_code ignored;
    std::filesystem::remove(TempFile(), ignored);
}
BENCHMARK(BM_OpenRegistration)->Unit(benchmark::kMillisecond);

void BM_SummarizeRegistration(benchmark::State& state)
{
    const RegistrationSheet& sheet = SharedSurvey();
    NutrientSelection all;
    for (auto _ : state) {
        RegistrationSummary summary = SummarizeRegistrationSheet(sheet, all);
        benchmark::DoNotOptimize(summary);
    }
}
BENCHMARK(BM_SummarizeRegistration)->Unit(benchmark::kMillisecond);

void BM_InsertRowAtTop(benchmark::State& state)
{
    // A copy, so the shared sheet stays unchanged. Only the insert is timed; the delete runs with
    // timing paused, so every iteration starts from 50,000 rows.
    RegistrationSheet sheet = SharedSurvey();
    for (auto _ : state) {
        sheet.InsertRow(1);
        state.PauseTiming();
        sheet.DeleteRow(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InsertRowAtTop)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace velmora

BENCHMARK_MAIN();
