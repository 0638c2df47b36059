#pragma once

#include <filesystem>
#include <optional>

#include "core/nutrients.h"
#include "core/prompts.h"
#include "program/programstate.h"

namespace velmora {

// Where the run keeps its current selection (see CurrentSelectionFile).
std::filesystem::path SelectionFilePath(const ProgramState& state);

// At start: the current selection file, or the default selection when it is missing or unreadable.
void LoadCurrentSelection(ProgramState& state);

// "OK" of the selection window: the ticked set becomes the selection, is stored in the current
// selection file (a write error is not reported: the selection still applies for the run) and the
// totals and views follow.
void ApplyNutrientSelection(ProgramState& state, const NutrientSelection& ticked);

// "Spara": asks for a ".nvval" file and stores the ticked set there; the ticked set becomes the
// selection at once, the views follow with "OK". Returns the file written, nothing when the dialog
// was cancelled or the write failed (which is reported).
std::optional<std::filesystem::path> SaveNamedSelection(ProgramState& state, Prompts& prompts,
                                                        const NutrientSelection& ticked);

// "Hämta": asks for a ".nvval" file and makes what it holds the selection (the views follow with
// "OK"). Returns the selection read, nothing when the dialog was cancelled.
std::optional<NutrientSelection> LoadNamedSelection(ProgramState& state, Prompts& prompts);

}  // namespace velmora
