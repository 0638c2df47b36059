#pragma once

// Shared by the fuzz targets: a scratch folder for the run, a program state started on a small data
// folder whose tables are written here, for the readers that look foods and norms up, and the checks
// that several targets make of what a reader filled.

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "core/calcfile.h"
#include "core/foodlookup.h"
#include "diabetes/diabeteslogs.h"
#include "platform/textfile.h"
#include "program/programstate.h"
#include "program/session.h"

namespace velmora::fuzz {

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// Lines as every reader of the program gets them from ReadTextLines.
inline std::vector<std::string> Lines(std::string_view bytes, bool dosCodePage = false)
{
    std::vector<std::string> lines;
    TextReadOptions options;
    options.dosCodePage = dosCodePage;
    SplitTextLines(bytes, lines, options);
    return lines;
}

// The same into one list kept from input to input: a complete calculation is some ten thousand
// lines, and growing a new list for each input would cost more than reading them.
inline const std::vector<std::string>& ReusedLines(std::string_view bytes)
{
    static std::vector<std::string> lines;
    lines.clear();
    SplitTextLines(bytes, lines, TextReadOptions{});
    return lines;
}

[[noreturn]] inline void Fail(const std::string& what)
{
    std::fprintf(stderr, "fuzz harness: %s\n", what.c_str());
    std::abort();
}

inline void WriteBytes(const std::filesystem::path& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) Fail("cannot write " + path.string());
}

// An empty part stands for a file that is not there, so that a reader meets both cases.
inline void WriteOrRemove(const std::filesystem::path& path, std::string_view bytes)
{
    if (!bytes.empty()) {
        WriteBytes(path, bytes);
        return;
    }
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

// An input that stands for several files holds them one after the other, each ended by this mark
// (the last one needs none). Parts beyond `count` belong to the last one.
inline constexpr std::string_view kPartMark = "%%%%";
inline std::vector<std::string_view> Parts(std::string_view bytes, std::size_t count)
{
    std::vector<std::string_view> parts;
    while (parts.size() + 1 < count) {
        const std::size_t mark = bytes.find(kPartMark);
        if (mark == std::string_view::npos) break;
        parts.push_back(bytes.substr(0, mark));
        bytes.remove_prefix(mark + kPartMark.size());
    }
    parts.push_back(bytes);
    parts.resize(count);
    return parts;
}

// One folder per fuzzing process, removed when the process ends normally.
inline const std::filesystem::path& ScratchDir()
{
    // Never destroyed, so that the exit handler below still finds it.
    static const std::filesystem::path* dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) Fail("mkdtemp failed");
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(ScratchDir(), ignored);
        });
        return new std::filesystem::path(pattern);
    }();
    return *dir;
}

// A few foods in three of the tables (one with a wholesaler's article number), one standard norm
// and one per-kg norm: enough for codes in a fuzzed file to resolve now and then.
inline void WriteShippedData(const std::filesystem::path& shipped)
{
    std::filesystem::create_directories(shipped / "tables");
    WriteBytes(shipped / "nvnamn.txt",
               "* Namn, enhet och decimaler\r\n15 energi kJ,0\r\n16 energi kcal,0\r\n19 prot g,1\r\n"
               "20 fett g,1\r\n21 kolh g,1\r\n48 fibrer g,1\r\n");
    WriteBytes(shipped / "tables" / "nalvex100.tsv",
               "Kod\tLivsmedel\tPortionsstorlek\tEnhet\tGrossartnr\tkgpris\tport1\tenhet1\t"
               "Energi _kJ_ _kJ_\tProtein _g_\tFett _g_\n"
               "1\tBanan\t120\tst\t5001\t25\t60\thalv\t380\t1.2\t\n"
               "2\tMjölk\t100\tdl\t\t\t\t\t270\t3.4\t3\n"
               "10\tRågbröd\t35\tskiva\t\t40\t\t\t900\t7\t2\n");
    WriteBytes(shipped / "tables" / "fabrikant.tsv", "Kod\tLivsmedel\tPortionsstorlek\tEnhet\nF1\tVitamin C\t1\ttablett\n");
    WriteBytes(shipped / "tables" / "egna.tsv", "Kod\tLivsmedel\tPortionsstorlek\tEnhet\nE1\tGröt\t250\tportion\n");
    WriteBytes(shipped / "tables" / "normer.tsv",
               "Nr\tNorm\tEnergi _kJ_ _kJ_\tEnergi _kcal_ _kcal_\tProtein _g_\tFett _g_\tKolhydrater _g_\n"
               "4\tMän 31-60 år\t10460\t2500\t94\t87\t327\n18\tKvinnor 31-60 år\t8418\t2000\t75\t70\t261\n");
    WriteBytes(shipped / "tables" / "normkroppsvikt.tsv", "Nr\tNorm\tProtein _g_\tFett _g_\tKolhydrater _g_\n1\tVuxen\t0.8\t1\t4\n");
}

// Started once per process; a reader that fills the calculation gets it emptied by NewCalculation.
inline ProgramState& StartedState()
{
    static std::unique_ptr<ProgramState> state = [] {
        const std::filesystem::path shipped = ScratchDir() / "shipped";
        WriteShippedData(shipped);
        ::setenv("VELMORA_SHIPPED_DATA", shipped.c_str(), 1);
        auto started = std::make_unique<ProgramState>();
        if (Status status = StartSession(*started, ScratchDir() / "data"); !status) Fail(status.message);
        return started;
    }();
    return *state;
}

// Puts back the norm of the start, with its ketogenic inputs and energy shares, so that no input
// reads on from the norm an earlier one left (a norm file without values keeps the norm in force).
inline void RestoreStartNorm(ProgramState& state)
{
    static const NormState norm = state.norm;
    static const KetogenicState ketogenic = state.ketogenic;
    static const IdealEnergyShares shares = state.idealShares;
    state.norm = norm;
    state.ketogenic = ketogenic;
    state.idealShares = shares;
}

// While one lives, the started state's data folder is a folder of its own that holds only the files a
// target writes there: the start files that are missing are looked for by listing the folder, which in
// the started state's folder would cost more than the reading. The lists those files fill start empty.
class SmallDataFolder {
public:
    explicit SmallDataFolder(ProgramState& state) : m_state(state), m_folder(state.dataFolder)
    {
        static const std::filesystem::path small = [] {
            const std::filesystem::path folder = ScratchDir() / "small";
            std::filesystem::create_directories(folder);
            return folder;
        }();
        state.dataFolder = small;
        state.picker.favourites.clear();
        state.picker.recentFoods.clear();
        state.recentCalculationFiles.clear();
        state.OwnerName.clear();
    }
    ~SmallDataFolder() { m_state.dataFolder = m_folder; }
    SmallDataFolder(const SmallDataFolder&) = delete;
    SmallDataFolder& operator=(const SmallDataFolder&) = delete;

    std::filesystem::path File(std::string_view name) const { return m_state.dataFolder / std::string(name); }

private:
    ProgramState& m_state;
    std::filesystem::path m_folder;
};

// The foods of the started state's tables read into memory once, as a run that reads many files
// looks them up: a calculation read by a fuzz target then costs no query of the tables.
inline MemoryFoodLookup& FoodsInMemory()
{
    static MemoryFoodLookup foods(StartedState().foodTables);
    return foods;
}

// Checks a row a reader filled against what the rest of the program relies on: texts within their
// capacities, a time slot that indexes the quarter-hour totals, finite amounts.
inline void CheckRow(const MealRow& row)
{
    if (CharacterCount(row.code) > 81 || CharacterCount(row.name) > 80 || CharacterCount(row.unit) > 16 ||
        CharacterCount(row.timeText) > 5)
        Fail("a row text over its capacity");
    if (row.timeSlot < 0 || row.timeSlot > 96) Fail("time slot out of range");
    if (!std::isfinite(row.grams) || !std::isfinite(row.unitWeight)) Fail("amount not finite");
}

// CheckRow on every used row, up to each meal's last used row as the workspace keeps it; with
// `empty` the rows are cleared again, only as far as they were written.
inline void CheckRows(DietCalculation& calculation, bool empty)
{
    const DietCalculation& rows = calculation;
    for (int d = 0; d < kDays; ++d) {
        for (int m = 0; m < kMeals; ++m) {
            for (int r = 1; r <= calculation.LastUsedRow(d, m); ++r) {
                if (rows.Row(d, m, r).IsUsed()) CheckRow(rows.Row(d, m, r));
            }
        }
    }
    if (empty) calculation.ClearRows();
}

// Checks what a read put into `file`, then empties it for the next input, touching only the rows
// the read wrote. The diabetes lines go through their own reader, whose lines written back must read
// as the same entries.
inline void CheckReadThenEmpty(CalculationFile& file)
{
    CheckRows(file.calculation, true);
    (void)UnknownFoodsMessage(file.unknownFoods);
    if (!file.diabetesLines.empty()) {
        // On the heap: clang 14 crashes on a local of this type with a destructor.
        static const auto read = std::make_unique<DiabetesData>();
        static const auto again = std::make_unique<DiabetesData>();
        *read = DiabetesData{};
        ReadDiabetesLines(*read, file.diabetesLines);
        const std::vector<std::string> lines = DiabetesLines(*read);
        *again = DiabetesData{};
        ReadDiabetesLines(*again, lines);
        if (DiabetesLines(*again) != lines) Fail("diabetes lines written back read as other entries");
    }
    file.calculation.wholeDay = false;
    file.saveDate.clear();
    file.diabetesLines.clear();
    file.unknownFoods.clear();
    file.oldFormat = false;
    file.complete = true;
}

}  // namespace velmora::fuzz
