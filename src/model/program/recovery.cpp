/*
 * Keeps, finds, writes, removes and restores the crash-recovery copy of the calculation: a fixed
 * ".diet" file in its own folder under the data folder, with companion files beside it. A write
 * puts the companions down before the ".diet" file, because HasRecoveryCopy looks only at that
 * file. Writing and removal both leave the folder alone when the open calculation's own file lies
 * in it. OfferRecovery deletes the copy on No; on Yes it rebuilds the workspace from it as a
 * changed calculation with no file name.
 */
#include "program/recovery.h"

#include <string>
#include <system_error>
#include <vector>

#include "program/calculationfile.h"
#include "program/programstate.h"
#include "core/prompts.h"
#include "program/recalculate.h"
#include "program/workspace_ops.h"
#include "platform/textfile.h"

namespace velmora {
namespace {

std::filesystem::path RecoveryFolder(const ProgramState& state)
{
    return state.dataFolder / kRecoveryFolderName;
}

// True only when the file sits directly in the folder, not in a subfolder. Both paths are compared
// in weakly canonical form, so relative parts resolve. An empty file path, or one that cannot be
// resolved, counts as outside.
bool IsInside(const std::filesystem::path& folder, const std::filesystem::path& file)
{
    if (file.empty()) return false;
    std::error_code error;
    const auto canonicalFolder = std::filesystem::weakly_canonical(folder, error);
    if (error) return false;
    const auto canonicalFile = std::filesystem::weakly_canonical(file, error);
    if (error) return false;
    return canonicalFile.parent_path() == canonicalFolder;
}

// Fills the emptied workspace from the copy; false when the ".diet" file cannot be read in full.
bool RestoreRecoveryCopy(ProgramState& state)
{
    // The lines are read before the workspace is reset, so an unreadable copy leaves the current
    // calculation untouched.
    const std::filesystem::path path = RecoveryFile(state);
    std::vector<std::string> lines;
    if (!ReadTextLines(path, lines)) return false;

    SilentPrompts quiet;
    NewCalculation(state, quiet);
    ReadCalculationCompanions(state, path);
    // Names the user had edited are written again by the next save.
    state.calculation.dayNamesEdited = std::filesystem::exists(CompanionPath(path, ".dnamn"));
    const bool complete = ReadCalculationLines(state, lines);
    // Dropping the file name and text ties the restored calculation to no file. Together with the
    // dirty flag, this makes the next save ask for a name. Recalculate then fills the totals the
    // copy does not hold.
    state.calculation.fileText.clear();
    state.calculationFile.clear();
    state.mainCaption = state.norm.text;
    state.CalculationDirty = true;
    Recalculate(state);
    return complete;
}

} // namespace

std::filesystem::path RecoveryFile(const ProgramState& state)
{
    return RecoveryFolder(state) / "osparad.diet";
}

bool HasRecoveryCopy(const ProgramState& state)
{
    std::error_code error;
    // The error_code overload turns a missing or unreachable file into false instead of an
    // exception. No data folder means no copy.
    return !state.dataFolder.empty() && std::filesystem::is_regular_file(RecoveryFile(state), error);
}

Status WriteRecoveryCopy(const ProgramState& state)
{
    if (state.dataFolder.empty()) return Status::Error("Ingen datamapp");
    const std::filesystem::path folder = RecoveryFolder(state);
    // Writing here could replace the user's own calculation file, which lies in this folder.
    if (IsInside(folder, state.calculationFile))
        return Status::Error("Beräkningen är sparad i återställningsmappen");
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return Status::Error(error.message());

    const std::filesystem::path path = RecoveryFile(state);
    // The companions first: the ".diet" file is what tells that a copy exists.
    if (Status status = WriteTextLines(CompanionPath(path, ".norm"), NormFileLines(state)); !status)
        return status;
    // When no norm companion is to be saved but one was skipped, its file from an earlier write is
    // removed so it does not outlive the norm.
    const NormCompanion* skipped = nullptr;
    if (const NormCompanion* norm = SavedCompanionOf(state, &skipped)) {
        if (Status status = norm->save(state, CompanionPath(path, norm->extension)); !status) return status;
    } else if (skipped) {
        std::filesystem::remove(CompanionPath(path, skipped->extension), error);
    }
    // The info text and day-name files are removed first and written again only when there is
    // something to write. Otherwise a copy would keep ones from an earlier write. Removal errors
    // are ignored.
    std::filesystem::remove(CompanionPath(path, ".txt"), error);
    if (!state.infoText.empty()) {
        if (Status status = WriteTextLines(CompanionPath(path, ".txt"), state.infoText); !status)
            return status;
    }
    std::filesystem::remove(CompanionPath(path, ".dnamn"), error);
    if (state.calculation.dayNamesEdited) {
        const std::vector<std::string> names(state.calculation.dayNames.begin(),
                                             state.calculation.dayNames.end());
        if (Status status = WriteTextLines(CompanionPath(path, ".dnamn"), names); !status) return status;
    }
    // Last, so the copy counts as present only once its companions are written; it is dated today.
    return WriteTextLines(path, CalculationFileLines(state, TodayText()));
}

void RemoveRecoveryCopy(const ProgramState& state)
{
    if (state.dataFolder.empty()) return;
    const std::filesystem::path folder = RecoveryFolder(state);
    if (IsInside(folder, state.calculationFile)) return;
    // Only the copy's own files go; the folder goes too once it is empty.
    const std::filesystem::path path = RecoveryFile(state);
    std::error_code error;
    for (const char* extension :
         {".norm", ".txt", ".dnamn", ".enorm", ".kropp", ".pers", ".harris", ".akt", ".ketogen"}) {
        std::filesystem::remove(CompanionPath(path, extension), error);
    }
    std::filesystem::remove(path, error);
    // Removing a directory succeeds only when it is empty; a folder holding other files stays, and
    // the error is ignored.
    std::filesystem::remove(folder, error);
}

bool OfferRecovery(ProgramState& state, Prompts& prompts)
{
    if (!HasRecoveryCopy(state)) return false;
    // Any answer other than Yes deletes the copy.
    if (prompts.ask(kRecoveryQuestion, Buttons::YesNo) != Answer::Yes) {
        RemoveRecoveryCopy(state);
        return false;
    }
    // After a Yes the result is true whether or not the read was complete; a failed or partial
    // read is only reported with a message.
    if (!RestoreRecoveryCopy(state)) prompts.inform("Kan ej öppna beräkningen");
    return true;
}

} // namespace velmora
