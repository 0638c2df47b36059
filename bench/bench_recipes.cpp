// The recipe indexes are rebuilt at start-up and after every save or delete, while the user waits:
// 800 recipes in each register must take well under 20 ms.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/recipetables.h"
#include "platform/tablestore.h"
#include "program/programstate.h"
#include "program/recipe_ops.h"

namespace {

using namespace velmora;

// Recipes per register; the own and the general register each get this many.
constexpr int kRecipes = 800;

std::string Title(int n)
{
    // Worked example: n = 1 gives "Soppa nummer 7919 …" and n = 2 gives "Paj nummer 5831 …" (15838
    // − 10007); as 10007 is prime, the numbers stay distinct for every n below 10007.
    static const char* words[] = {"Gryta", "Soppa", "Paj", "Sallad", "Gratäng", "Bullar", "Kaka", "Gröt"};
    return std::string(words[n % 8]) + " nummer " + std::to_string(n * 7919 % 10007) +
           " med en lång förklarande rubrik";
}

class RecipeTables {
public:
    // Creates and fills both recipe tables in one transaction; rows differ only in title and
    // group, which is "Middag" for odd n and "Bakning" for even n.
    RecipeTables()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-bench-XXXXXX").string();
        m_folder = ::mkdtemp(pattern.data());
        state = std::make_unique<ProgramState>();
        Database& db = state->database;
        db.Open(m_folder / "tables.sqlite", true);
        db.Begin();
        for (const TableDef* def : {&OwnRecipeTableDef(), &GeneralRecipeTableDef()}) {
            db.CreateTable(*def);
            Table table;
            table.Open(db, *def);
            for (int n = 0; n < kRecipes; ++n) {
                table.Append();
                table.SetFieldText("Rubrik", Title(n));
                table.SetFieldText("Grupp1", n % 2 ? "Middag" : "Bakning");
                table.SetFieldText("kodgram", "10001!120/12@skiva;10059!206/103@dl;0!0/0@port;");
                table.SetFieldText("Beskrivning", "Blanda.\nGrädda i 200 grader.");
                table.SetFieldInt(table.FieldPosition("GrundPort"), 4);
                table.Post();
            }
        }
        db.Commit();
    }
    ~RecipeTables()
    {
        // The state, which holds the open database, is destroyed before its folder is removed.
        state.reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    std::unique_ptr<ProgramState> state;

private:
    std::filesystem::path m_folder;
};

void RebuildRecipeIndexesOf800(benchmark::State& run)
{
    // Built once, on first call; each iteration rebuilds the indexes from the same tables.
    static RecipeTables tables;
    for (auto _ : run) {
        RebuildRecipeIndexes(*tables.state);
        benchmark::DoNotOptimize(tables.state->picker.generalRecipes.Count());
    }
    // Sum of both registers' headers, 1600 when every recipe of both was indexed.
    run.counters["recipes"] = static_cast<double>(tables.state->recipes.own.headers.size() +
                                                  tables.state->recipes.general.headers.size());
}
BENCHMARK(RebuildRecipeIndexesOf800)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
