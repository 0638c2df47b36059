#pragma once

#include <filesystem>
#include <optional>

#include "base/result.h"
#include "core/prompts.h"
#include "diabetes/ketogenic.h"
#include "program/programstate.h"

namespace velmora {

// The operations of "Kalkylering Ketogen kost" on the run's state.

// Reads state.ketogenic's inputs into its figures, DraftNorm and the norm texts. Tells nobody:
// returns the first wrong input; the figures are then cleared and nothing else changes.
std::optional<KetogenicInputError> ComputeKetogenicNorm(ProgramState& state);

// "Verkställ": the norm texts become ActiveNorm (with the ideal energy shares derived from it),
// the chosen number of meals get equal shares, and the totals follow. Refused, with the reason
// told, while an input is wrong or no norm has been computed.
bool ApplyKetogenicNorm(ProgramState& state, Prompts& prompts);

// The ".ketogen" companion of a calculation whose norm kind is "ketogennorm".
Status SaveKetogenicFile(const ProgramState& state, const std::filesystem::path& path);
// Restores the window exactly as stored; the norm in force stays the ".norm" file's. Inputs that
// are valid give back the results and the equal meal shares of their meal count.
void LoadKetogenicFile(ProgramState& state, const std::filesystem::path& path);

// Registers ".ketogen" for "ketogennorm". Safe to call more than once.
void RegisterKetogenicCompanion();

}  // namespace velmora
