#pragma once

#include <filesystem>

#include "base/result.h"
#include "core/prompts.h"
#include "norms/activities.h"

namespace velmora {

struct ProgramState;

// Recomputes every row and total, puts the result in force as the norm and recalculates.
void RecomputeActivities(ProgramState& state);
// Fills the first empty row; nothing without an entry; a full list is reported and kept.
bool AddActivity(ProgramState& state, Prompts& prompts, const ActivityTableEntry* entry);
// Row 1..39; the rows below move up.
void RemoveActivity(ProgramState& state, int row);
// Changes the minutes of a row that holds an activity; below half a minute gives 0.
void AdjustMinutes(ProgramState& state, int row, int change);
// Enter in a list: only the minutes column (2) takes a typed value; false after the message.
bool CommitActivityCell(ProgramState& state, Prompts& prompts, int row, int column, const std::string& text);
ActivityChart ActivityChartValues(const ProgramState& state);
// "aktiv.txt" in the data folder: read at start-up (errors reported, the table then stays empty)
// and written back by "Spara".
Status ReadActivityTable(ProgramState& state, const std::filesystem::path& path);
void LoadActivityTable(ProgramState& state, Prompts& prompts);
bool SaveActivityTable(ProgramState& state, Prompts& prompts);
// ".akt": the window's inputs and rows; loading puts its norm in force.
Status SaveActivityFile(const ProgramState& state, const std::filesystem::path& path);
Status LoadActivityFile(ProgramState& state, const std::filesystem::path& path);
// The "Arkiv" menu: the same files through a file dialog.
void LoadActivityListCommand(ProgramState& state, Prompts& prompts);
void SaveActivityListCommand(ProgramState& state, Prompts& prompts);

}  // namespace velmora
