// The recovery copy, through the offer at start answered with Yes: the input holds the copy's ".diet"
// file, then its ".norm", ".txt" and ".dnamn" files and the norm window's file, each ended by
// fuzz::kPartMark; an empty part is a missing file. The restored calculation has no file and counts as
// changed, a copy written of it restores the same calculation, and removing the copy leaves none.
#include "calcnotes/calcnotes.h"
#include "harness.h"
#include "program/calculationfile.h"
#include "program/recovery.h"

namespace {

using namespace velmora;

void WriteCopy(const std::filesystem::path& diet, std::string_view bytes)
{
    const std::vector<std::string_view> parts = fuzz::Parts(bytes, 5);
    std::filesystem::create_directories(diet.parent_path());
    fuzz::WriteBytes(diet, parts[0]);
    fuzz::WriteOrRemove(CompanionPath(diet, ".norm"), parts[1]);
    fuzz::WriteOrRemove(CompanionPath(diet, ".txt"), parts[2]);
    fuzz::WriteOrRemove(CompanionPath(diet, ".dnamn"), parts[3]);
    const NormFile norm = ReadNormFile(fuzz::Lines(parts[1]));
    if (const NormCompanion* companion = norm.kind ? CompanionOf(*norm.kind) : nullptr)
        fuzz::WriteOrRemove(CompanionPath(diet, companion->extension), parts[4]);
}

struct Restored {
    std::vector<std::string> lines;
    std::vector<std::string> norm;
    std::vector<std::string> info;
    std::array<std::string, kDays> dayNames;
    bool operator==(const Restored&) const = default;
};

Restored Restore(ProgramState& state)
{
    SilentPrompts yes(Answer::Yes);
    if (!OfferRecovery(state, yes)) fuzz::Fail("a recovery copy is not offered");
    if (!state.calculationFile.empty() || !state.calculation.fileText.empty())
        fuzz::Fail("a restored calculation names a file");
    if (!state.CalculationDirty) fuzz::Fail("a restored calculation does not count as changed");
    fuzz::CheckRows(state.calculation, false);
    // The date of the save is not compared: a copy is written with the date of writing it.
    std::vector<std::string> lines = CalculationFileLines(state, "");
    return {lines, NormFileLines(state), state.infoText, state.calculation.dayNames};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ProgramState& state = fuzz::StartedState();
    fuzz::RestoreStartNorm(state);
    state.CalculationDirty = false;
    WriteCopy(RecoveryFile(state), fuzz::Bytes(data, size));

    const Restored first = Restore(state);
    if (!WriteRecoveryCopy(state)) fuzz::Fail("cannot write a recovery copy");
    fuzz::RestoreStartNorm(state);
    state.CalculationDirty = false;
    const Restored second = Restore(state);
    if (second.lines != first.lines) fuzz::Fail("a recovery copy restores other rows");
    if (second.norm != first.norm) fuzz::Fail("a recovery copy restores another norm");
    if (second.dayNames != first.dayNames) fuzz::Fail("a recovery copy restores other day names");
    if (second.info != first.info) fuzz::Fail("a recovery copy restores another info text");

    RemoveRecoveryCopy(state);
    if (HasRecoveryCopy(state)) fuzz::Fail("a removed recovery copy is still there");
    state.CalculationDirty = false;
    return 0;
}
