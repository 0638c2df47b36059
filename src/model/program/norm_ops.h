#pragma once

#include <filesystem>

#include "base/result.h"
#include "core/prompts.h"
#include "norms/energynorm.h"
#include "norms/harris.h"
#include "norms/norms.h"
#include "norms/person.h"

namespace velmora {

struct ProgramState;

// Opens `normer` and `normkroppsvikt` of the state's database.
Status OpenNormTables(ProgramState& state);
// The norm in force at start: row 18 (or the table's current row when it does not exist).
void LoadStartNorm(ProgramState& state);
// Makes the current row of state.normer the norm in force (a double click in the standard-norm window).
void ChooseStandardNorm(ProgramState& state, Prompts& prompts);
void DeriveIdealShares(ProgramState& state);
// Own energy norm.
void ComputeOwnNorm(ProgramState& state, Prompts& prompts);
void ApplyOwnNorm(ProgramState& state);
void SaveOwnNormAsTableRow(ProgramState& state, Prompts& prompts);
Status SaveOwnNormFile(const ProgramState& state, const std::filesystem::path& path);
void LoadOwnNormFile(ProgramState& state, const std::filesystem::path& path);
// Norm per kilogram body weight.
void RecomputePerKgEnergies(ProgramState& state);
void ComputePerKgNorm(ProgramState& state, Prompts& prompts);
void ActivatePerKgNorm(ProgramState& state, Prompts& prompts);
Status SavePerKgFile(const ProgramState& state, const std::filesystem::path& path);
void LoadPerKgFile(ProgramState& state, const std::filesystem::path& path);
// The password question that makes a norm table editable; true when unlocked.
bool UnlockNormTable(const ProgramState& state, Prompts& prompts, NormTableKind kind);
// The standard norm of a group becomes the current norm row and the norm in force for the slots up
// to selenium; without a group, or a row for it, nothing changes.
void TakeGroupRowIntoNorm(ProgramState& state, int group);
// OK of the window with the figure it shows: true when the norm was put in force (the window then
// hides), false after one of its messages.
bool ApplyHarrisNorm(ProgramState& state, Prompts& prompts, const HarrisInputs& inputs,
                     const std::string& shownFigure);
// ".harris": the window's inputs beside a calculation (state.norm.harris).
Status SaveHarrisFile(const ProgramState& state, const std::filesystem::path& path);
void LoadHarrisFile(ProgramState& state, const std::filesystem::path& path);
// OK of the window: true when the norm was put in force, false after "Personuppgifter ej godkända.".
bool ApplyPersonNorm(ProgramState& state, Prompts& prompts, const PersonProfile& profile);
// ".pers": the window's inputs beside a calculation (state.norm.person).
Status SavePersonFile(const ProgramState& state, const std::filesystem::path& path);
void LoadPersonFile(ProgramState& state, const std::filesystem::path& path);

}  // namespace velmora
