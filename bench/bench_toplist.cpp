// The top list is rebuilt on every click in its nutrient list, over the whole national table: one
// ordered query, well under the 5 ms a click may take. The agency's own export is used when it is
// at hand; otherwise a generated table of the same size (2,333 foods) stands in for it.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "analyses/toplist.h"
#include "core/foodtables.h"
#include "core/nutrients.h"
#include "foodtables/national_import.h"
#include "foodtables/national_update.h"
#include "foodtables/xlsx_reader.h"
#include "platform/statement.h"
#include "platform/tablestore.h"

namespace {

using namespace velmora;

constexpr std::size_t kAgencyFoods = 2333;

const std::filesystem::path kRealExport =
    std::filesystem::path(VELMORA_SHARED_DATA) / "national-food-agency" / "LivsmedelsDB_2022-05-24.xlsx";

bool ImportRealExport(Database& db)
{
    if (!std::filesystem::exists(kRealExport)) return false;
    XlsxSheet sheet;
    NationalExport exported;
    NationalImportReport report;
    return ReadFirstSheet(kRealExport, sheet) && ParseNationalExport(sheet, exported) &&
           ImportNationalTable(db, exported, false, report);
}

void GenerateNationalTable(Database& db)
{
    const TableDef& def = FoodTableDef(FoodSource::Nalvex100);
    std::string columns = "\"Kod\", \"Livsmedel\", \"Portionsstorlek\"";
    std::string values = "?1, ?2, ?3";
    // Nutrient slot s takes its column name from def.fields[s - 1] and binds to parameter s -
    // kFirstNutrientSlot + 4, so the first slot lands on ?4, just after code, name and portion at
    // ?1..?3.
    for (int s = kFirstNutrientSlot; s <= kLastNutrientSlot; ++s) {
        columns += ", " + QuoteIdentifier(def.fields[static_cast<std::size_t>(s - 1)].name);
        values += ", ?" + std::to_string(s - kFirstNutrientSlot + 4);
    }
    // One transaction wraps all 2,333 inserts, which are committed together at the end.
    db.Begin();
    Statement insert(db, "INSERT INTO \"" + def.name + "\" (" + columns + ") VALUES (" + values + ")");
    for (std::size_t n = 0; n < kAgencyFoods; ++n) {
        insert.Text(1, std::to_string(n + 1)).Text(2, "Livsmedel nummer " + std::to_string(n));
        // Every seventh food (n = 0, 7, 14, ...) gets a zero portion; the others get 20 to 319, as
        // n % 300 cycles.
        insert.Number(3, n % 7 == 0 ? 0.0 : 20.0 + static_cast<double>(n % 300));
        for (int s = kFirstNutrientSlot; s <= kLastNutrientSlot; ++s) {
            // About a fifth of the values are zero or missing, as in the real table.
            const std::size_t k = n * 31 + static_cast<std::size_t>(s) * 17;
            std::optional<double> value = static_cast<double>(k % 9973) / 7.0;
            if (k % 11 == 0) value = 0.0;
            if (k % 13 == 0) value.reset();
            insert.Number(s - kFirstNutrientSlot + 4, value);
        }
        insert.Run();
    }
    db.Commit();
}

struct Tables {
    Tables()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-bench-XXXXXX").string();
        // mkdtemp rewrites the X characters inside the buffer itself, which is why it is given
        // pattern.data().
        folder = ::mkdtemp(pattern.data());
        db.Open(folder / "tables.sqlite", true);
        // Every source's table is created before any import, so the import and FoodTables::Open
        // find all of them present.
        for (int i = 0; i < kFoodSourceCount; ++i) db.CreateTable(FoodTableDef(static_cast<FoodSource>(i)));
        realExport = ImportRealExport(db);
        if (!realExport) GenerateNationalTable(db);
        tables.Open(db);
        // Only the unit of each slot is filled in; these texts are handed to every BuildTopList
        // call.
        for (int s = kFirstNutrientSlot; s <= kLastNutrientSlot; ++s) texts[s].unit = std::string(NutrientUnit(s));
    }
    ~Tables()
    {
        tables.Close();
        db.Close();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::filesystem::path folder;
    Database db;
    FoodTables tables;
    NutrientText texts;
    bool realExport = false;
};

Tables& Shared()
{
    // The tables are built on the first benchmark's call, before its timed loop, and are shared by
    // all three cases. The destructor runs at exit and deletes the temporary folder.
    static Tables tables;
    return tables;
}

void BuildTopListOver(benchmark::State& run, int source, int slot)
{
    Tables& t = Shared();
    TopList list;
    // The same TopList is rebuilt in each iteration, so its storage can be reused from one run to
    // the next.
    for (auto _ : run) {
        BuildTopList(t.tables, source, slot, t.texts, {}, list);
        benchmark::DoNotOptimize(list.lines.data());
    }
    // The foods counter reads the Nalvex100 record count. Together with real_export, it shows
    // which table was measured.
    run.counters["foods"] = static_cast<double>(t.tables[FoodSource::Nalvex100].RecordCount());
    run.counters["lines"] = static_cast<double>(list.lines.size());
    run.counters["real_export"] = t.realExport ? 1 : 0;
}
BENCHMARK_CAPTURE(BuildTopListOver, protein_per_100g, 0, slot::protein)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BuildTopListOver, vitamin_c_per_portion, 1, slot::vitaminC)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BuildTopListOver, energy_per_100g, 0, slot::kJ)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
