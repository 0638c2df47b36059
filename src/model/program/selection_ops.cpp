/*
 * Keeps the run's nutrient selection in step with selection files: the current file read at start
 * and rewritten on OK, and named files saved and loaded through the prompts' file dialogs. Saving
 * and loading named files set state.nutrientSelection but do not recalculate; only
 * ApplyNutrientSelection calls Recalculate.
 */
#include "program/selection_ops.h"

#include "program/recalculate.h"
#include "selection/nutrientselection.h"

namespace velmora {
namespace {

std::filesystem::path WithSelectionExtension(std::filesystem::path path)
{
    // Any extension the user typed is replaced, so "lunch" and "lunch.txt" both end in the
    // named-selection extension.
    path.replace_extension(kNamedSelectionExtension);
    return path;
}

FileDialog SelectionDialog(const ProgramState& state, const char* title, bool save)
{
    return {title, "nvval|*.nvval", state.fileDialogStartFolder, save};
}

}  // namespace

std::filesystem::path SelectionFilePath(const ProgramState& state)
{
    return CurrentSelectionFile(state.dataFolder, state.fileDialogStartFolder);
}

void LoadCurrentSelection(ProgramState& state)
{
    std::filesystem::path path = SelectionFilePath(state);
    std::error_code error;
    // If the check fails it counts as missing; when neither file exists the current path is still
    // passed to ReadSelectionFile.
    if (!std::filesystem::exists(path, error)) {
        const std::filesystem::path glued = GluedSelectionFile(state.dataFolder, state.fileDialogStartFolder);
        if (std::filesystem::exists(glued, error)) path = glued;
    }
    state.nutrientSelection = ReadSelectionFile(path);
}

void ApplyNutrientSelection(ProgramState& state, const NutrientSelection& ticked)
{
    state.nutrientSelection = ticked;
    WriteSelectionFile(SelectionFilePath(state), ticked);
    Recalculate(state);
}

std::optional<std::filesystem::path> SaveNamedSelection(ProgramState& state, Prompts& prompts,
                                                        const NutrientSelection& ticked)
{
    std::optional<std::filesystem::path> chosen =
        prompts.saveFile(SelectionDialog(state, "Spara valda näringsämnen", true));
    if (!chosen) return std::nullopt;
    // The selection is set before the write, so it stays in force even when the write fails and
    // nothing is returned.
    state.nutrientSelection = ticked;
    const std::filesystem::path path = WithSelectionExtension(*chosen);
    if (!WriteSelectionFile(path, ticked)) {
        prompts.inform("Kan inte spara filen " + path.string());
        return std::nullopt;
    }
    return path;
}

std::optional<NutrientSelection> LoadNamedSelection(ProgramState& state, Prompts& prompts)
{
    std::optional<std::filesystem::path> chosen =
        prompts.openFile(SelectionDialog(state, "Hämta näringsämnesgrupp", false));
    if (!chosen) return std::nullopt;
    // The extension is forced here too, so a picked file with another extension makes the read use
    // a different path.
    state.nutrientSelection = ReadSelectionFile(WithSelectionExtension(*chosen));
    return state.nutrientSelection;
}

}  // namespace velmora
