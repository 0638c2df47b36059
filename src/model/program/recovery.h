#pragma once

#include <filesystem>
#include <string_view>

#include "base/result.h"

namespace velmora {

struct ProgramState;
struct Prompts;

// While the open calculation has unsaved changes, the desktop program keeps a copy of it in the data
// folder, so that a crash or a killed session loses at most the last half minute of work. The copy
// lives in a folder of its own under a name the save dialog never gives (it adds ".diet" to the
// user's name, and nothing of the user's is kept there), so it never takes the place of a file of the
// user's. It holds the ".diet" lines, the norm with its companion, the info text and the day names.
inline constexpr std::string_view kRecoveryFolderName = "aterstall";
inline constexpr int kRecoveryIntervalMs = 30 * 1000;
inline constexpr const char* kRecoveryQuestion = "Återställ osparad beräkning?";

// The ".diet" file of the copy; its companions sit beside it.
std::filesystem::path RecoveryFile(const ProgramState& state);
bool HasRecoveryCopy(const ProgramState& state);

// Writes the copy of the current calculation, each file atomically. Refuses when the calculation's
// own file lies in the recovery folder.
Status WriteRecoveryCopy(const ProgramState& state);
// Deletes the copy (a normal close, a successful save, or a calculation that was left unsaved on
// purpose).
void RemoveRecoveryCopy(const ProgramState& state);

// At start, after a run that did not end normally: asks kRecoveryQuestion. Yes restores the copy as
// a changed calculation without a file name (saving asks for one) and keeps the copy until the next
// write or removal; No deletes it. True when a calculation was restored.
bool OfferRecovery(ProgramState& state, Prompts& prompts);

} // namespace velmora
