// The food search runs on every pause in typing over the full indexes, and the indexes are built
// while the main window comes up; both must stay quick at the tables' full capacities.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "program/programstate.h"
#include "program/foodlist_ops.h"
#include "platform/statement.h"

namespace {

using namespace velmora;

// Thirty-two words; the multipliers 7, 13 and 3 below are odd, so each of the three word positions
// steps through all 32 words once in every 32 names.
constexpr std::array kWords{"Mjölk",   "fett",  "Kyckling", "filé",    "stekt",  "kokt",   "Bröd",    "råg",
                            "Ost",     "lagrad", "Äpple",   "rött",    "Fisk",   "rökt",   "Soppa",   "tomat",
                            "Korv",    "grill", "Pasta",    "fullkorn", "Yoghurt", "vanilj", "Gröt",   "havre",
                            "Sallad",  "grön",  "Potatis",  "mos",     "Lax",    "gravad", "Juice",   "apelsin"};

// A name of three words from the list and a number, so that names differ and common words recur
// as they do in a real table.
std::string FoodName(std::size_t n)
{
    // Worked example: n = 1 picks words 7, 14 and 8, giving "råg Soppa Ost 1"; n = 0 picks words
    // 0, 1 and 5. The trailing number keeps names apart once the word triple repeats after 32.
    std::string name = kWords[(n * 7) % kWords.size()];
    name += ' ';
    name += kWords[(n * 13 + 1) % kWords.size()];
    name += ' ';
    name += kWords[(n * 3 + 5) % kWords.size()];
    name += ' ' + std::to_string(n);
    // Every 17th and every 19th name gets a suffix and every 101st a trailing word; n = 0 gets all
    // three, and n = 323 (17 × 19) gets both suffixes.
    if (n % 17 == 0) name += "/NO";
    if (n % 19 == 0) name += "/DK";
    if (n % 101 == 0) name += " UTGÅTT";
    return name;
}

// Each searched source paired with the capacity of its index; both the in-memory indexes and the
// SQLite file are filled to these counts, so every benchmark runs at full size.
constexpr std::array<std::pair<FoodSource, std::size_t>, 4> kSizes{{{FoodSource::Nalvex100, kNationalIndexCapacity},
                                                                    {FoodSource::Fabrikant, kManufacturerIndexCapacity},
                                                                    {FoodSource::Egna, kOwnFoodIndexCapacity},
                                                                    {FoodSource::Dabas, kDabasIndexCapacity}}};

// Maps a source to its picker index; Nalvex100 and any source not listed fall through to the
// national index.
FoodIndex& IndexOf(FoodPickerState& picker, FoodSource source)
{
    switch (source) {
    case FoodSource::Fabrikant: return picker.manufacturers;
    case FoodSource::Egna: return picker.ownFoods;
    case FoodSource::Dabas: return picker.dabas;
    default: return picker.national;
    }
}

// Built once per process on first call and shared by all four search captures. Each index holds
// names 0 to its capacity minus one, so the same names and codes recur across the four indexes.
ProgramState& SearchState()
{
    static std::unique_ptr<ProgramState> state = [] {
        auto s = std::make_unique<ProgramState>();
        for (auto [source, size] : kSizes) {
            for (std::size_t n = 0; n < size; ++n) {
                IndexOf(s->picker, source).Add("c" + std::to_string(n), FoodName(n), "st", "100", "Grupp");
            }
        }
        // All three language flags and both Dabas flags are set, so the search runs with every one
        // of these options on.
        s->picker.swedish = s->picker.norwegian = s->picker.danish = true;
        s->picker.dabasOn = true;
        s->picker.DabasLoaded = true;
        return s;
    }();
    return *state;
}

// Runs FillFoodList on the given text in each iteration. The match count reported is the last
// iteration's, and the shown list's data pointer goes through DoNotOptimize so its filling is
// kept.
void SearchFoodList(benchmark::State& run, const char* text)
{
    ProgramState& state = SearchState();
    int matches = 0;
    for (auto _ : run) {
        matches = FillFoodList(state, text);
        benchmark::DoNotOptimize(state.picker.shown.data());
    }
    run.counters["matches"] = matches;
}
BENCHMARK_CAPTURE(SearchFoodList, short_word, "mj")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SearchFoodList, two_words, "kyckling fil")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SearchFoodList, one_letter, "a")->Unit(benchmark::kMillisecond);
// None of the words, numbers or endings of the generated names contains a q, so this case searches
// for text absent from every name.
BENCHMARK_CAPTURE(SearchFoodList, no_match, "qqq")->Unit(benchmark::kMillisecond);

// A tables.sqlite holding the four searched tables at full capacity.
class TablesFile {
public:
    // Makes a unique folder under the temp directory; mkdtemp rewrites the XXXXXX in place, which
    // is why the pattern is a mutable std::string. A table is created for every food source, but
    // only the four in kSizes are filled, all inside one transaction.
    TablesFile()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-bench-XXXXXX").string();
        m_folder = ::mkdtemp(pattern.data());
        Database db;
        db.Open(m_folder / "tables.sqlite", true);
        for (int i = 0; i < kFoodSourceCount; ++i) db.CreateTable(FoodTableDef(static_cast<FoodSource>(i)));
        db.Begin();
        for (auto [source, size] : kSizes) {
            const TableDef& def = FoodTableDef(source);
            std::string sql = "INSERT INTO \"" + def.name + "\" (\"Kod\", \"Livsmedel\", \"Portionsstorlek\", \"Enhet\", "
                              "\"Grupp1\", \"" + def.fields[14].name + "\") VALUES (?1, ?2, ?3, ?4, ?5, ?6)";
            Statement insert(db, sql);
            for (std::size_t n = 0; n < size; ++n) {
                // Dabas codes get a text prefix; every code adds n to 100000, so codes within one
                // source differ.
                std::string code = (source == FoodSource::Dabas ? "dab7350" : "") + std::to_string(100000 + n);
                // Worked example: n = 57 gives third value 107 (100 + 57 mod 50), group "Grupp 57"
                // and sixth value 1057.
                insert.Text(1, code).Text(2, FoodName(n)).Number(3, 100.0 + static_cast<double>(n % 50)).Text(4, "st");
                insert.Text(5, "Grupp " + std::to_string(n % 60)).Number(6, 1000.0 + static_cast<double>(n % 700));
                insert.Run();
            }
            // The other nutrients: every field of a record holds a value.
            std::string fill = "UPDATE \"" + def.name + "\" SET ";
            bool first = true;
            // The UPDATE has no WHERE clause, so it sets every Real field from field 14 on in
            // every inserted row; fields of other types are skipped.
            for (std::size_t f = 14; f < def.fields.size(); ++f) {
                if (def.fields[f].type != FieldType::Real) continue;
                fill += std::string(first ? "" : ", ") + "\"" + def.fields[f].name + "\" = 1.25";
                first = false;
            }
            db.Exec(fill);
        }
        db.Commit();
    }
    // The error_code overload of remove_all reports failure through the code rather than throwing,
    // so the destructor does not throw.
    ~TablesFile()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    std::filesystem::path Path() const { return m_folder / "tables.sqlite"; }

private:
    std::filesystem::path m_folder;
};

void BuildIndexes(benchmark::State& run)
{
    // The file is built once, on first call, and removed when the process exits.
    static TablesFile file;
    // The database and food tables are opened before the loop, so only the index building is
    // timed.
    auto state = std::make_unique<ProgramState>();
    state->database.Open(file.Path());
    state->foodTables.Open(state->database);
    for (auto _ : run) {
        BuildFoodIndexes(*state);
        // The Dabas flag is cleared and the company list cut back to one entry before each load,
        // so every iteration starts LoadDabasIndex from the same state.
        state->picker.DabasLoaded = false;
        state->picker.dabasCompanies.resize(1);
        LoadDabasIndex(*state);
    }
    // Counters read after the loop reflect the last iteration's indexes.
    run.counters["national"] = static_cast<double>(state->picker.national.Count());
    run.counters["dabas"] = static_cast<double>(state->picker.dabas.Count());
    run.counters["groups"] = static_cast<double>(state->picker.allGroups.size());
}
// Fixed at five iterations, each a full rebuild.
BENCHMARK(BuildIndexes)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
