// "Hämta beräkning" as a whole: the ".diet" file with its companions, read as the program reads them
// (foods from the tables, the norm with the file of the window that made it, the recalculation).
// The input holds the ".diet" file, then its ".txt", ".dnamn" and ".norm" files and the norm
// window's file, each ended by fuzz::kPartMark; an empty part is a missing file. A loaded
// calculation is saved beside it, and that save must load back to the same calculation and norm.
#include "harness.h"
#include "calcnotes/calcnotes.h"
#include "program/calculationfile.h"

namespace {

using namespace velmora;

// Writes the files of one calculation as the parts of the input hold them.
void WriteCalculationFiles(const std::filesystem::path& diet, std::string_view bytes)
{
    const std::vector<std::string_view> parts = fuzz::Parts(bytes, 5);
    fuzz::WriteBytes(diet, parts[0]);
    fuzz::WriteOrRemove(CompanionPath(diet, ".txt"), parts[1]);
    fuzz::WriteOrRemove(CompanionPath(diet, ".dnamn"), parts[2]);
    fuzz::WriteOrRemove(CompanionPath(diet, ".norm"), parts[3]);
    // The norm window's file goes where the kind of the norm file sends the load; the others are
    // cleared, so that no file of an earlier input is read.
    const NormFile norm = ReadNormFile(fuzz::Lines(parts[3]));
    const NormCompanion* companion = norm.kind ? CompanionOf(*norm.kind) : nullptr;
    for (const char* extension : {".enorm", ".kropp", ".pers", ".harris", ".akt", ".ketogen"}) {
        const bool chosen = companion && companion->extension == extension;
        fuzz::WriteOrRemove(CompanionPath(diet, extension), chosen ? parts[4] : std::string_view());
    }
}

LoadResult Load(ProgramState& state, const std::filesystem::path& path)
{
    SilentPrompts quiet;
    state.presetFileName = path;
    return LoadCalculation(state, quiet);
}

struct Loaded {
    std::vector<std::string> lines;
    std::vector<std::string> norm;
    std::vector<std::string> info;
    std::array<std::string, kDays> dayNames;
};

Loaded Snapshot(const ProgramState& state)
{
    return {CalculationFileLines(state, ""), NormFileLines(state), state.infoText, state.calculation.dayNames};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ProgramState& state = fuzz::StartedState();
    fuzz::RestoreStartNorm(state);
    // The save goes to a folder of its own, so that it replaces none of the input's files.
    auto inFolder = [](const char* folder) {
        std::filesystem::create_directories(fuzz::ScratchDir() / folder);
        return fuzz::ScratchDir() / folder / "fil.diet";
    };
    static const std::filesystem::path input = inFolder("input");
    static const std::filesystem::path saved = inFolder("saved");
    WriteCalculationFiles(input, fuzz::Bytes(data, size));

    const LoadResult result = Load(state, input);
    fuzz::CheckRows(state.calculation, false);
    if (result == LoadResult::Loaded) {
        if (state.calculationFile != input) fuzz::Fail("a loaded calculation does not name its file");
        const Loaded first = Snapshot(state);
        state.presetFileName = saved;
        SilentPrompts yes(Answer::Yes);
        if (!SaveCalculation(state, yes, UntimedEntries::Drop)) fuzz::Fail("a loaded calculation cannot be saved");
        if (Load(state, saved) != LoadResult::Loaded) fuzz::Fail("a saved calculation does not load");
        const Loaded second = Snapshot(state);
        if (second.lines != first.lines) fuzz::Fail("a saved calculation loads back with other rows");
        if (second.norm != first.norm) fuzz::Fail("a saved calculation loads back with another norm");
        if (second.dayNames != first.dayNames) fuzz::Fail("a saved calculation loads back with other day names");
        // An info text of blank lines holds nothing, and a save keeps no file of it.
        if (!InfoTextIsEmpty(first.info) && second.info != first.info)
            fuzz::Fail("a saved calculation loads back with another info text");
    }
    state.CalculationDirty = false;
    return 0;
}
