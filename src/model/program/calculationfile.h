#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/calcfile.h"
#include "core/normcompanions.h"
#include "core/prompts.h"
#include "platform/clock.h"
#include "program/programstate.h"

namespace velmora {

// What saving does with glucose readings and insulin doses that have no clock time, which the file
// cannot keep.
enum class UntimedEntries {
    Ask,  // tell how many there are and on which days, and write only if the user agrees
    Drop, // for a round trip through the file that puts the entries back itself
};
// "Spara Beräkning": true when the calculation was written. A name that one of the data folder's
// own files has there is refused, and an info text or day-names file beside the target that did not
// come with this calculation is only replaced or removed when the user says so.
bool SaveCalculation(ProgramState& state, Prompts& prompts, UntimedEntries untimed = UntimedEntries::Ask);
// The file the calculation was loaded from or last saved to; empty for a new one.
std::filesystem::path CalculationOwnFile(const ProgramState& state);

enum class LoadResult {
    Loaded,     // the file is the calculation now
    Cancelled,  // the save question or the open dialog was cancelled; nothing was read
    Failed,     // the file could not be read ("Kan ej öppna beräkningen" was shown)
};
// Where calculation files of the run find their foods: every food of the tables in memory, read at
// the first use and again once a table was changed.
FoodLookup& CalculationFoods(ProgramState& state);

// "Hämta beräkning".
LoadResult LoadCalculation(ProgramState& state, Prompts& prompts);
// Reads a file of the old format (no header, 30 rows a meal) into the workspace.
LoadResult LoadOldCalculation(ProgramState& state, Prompts& prompts, const std::filesystem::path& path);

// The lines of the ".diet" file of the state's calculation, and the reading of such lines into the
// state's emptied workspace (true when every line could be read; what was read stays otherwise).
std::vector<std::string> CalculationFileLines(const ProgramState& state, const std::string& saveDate);
bool ReadCalculationLines(ProgramState& state, const std::vector<std::string>& lines);
bool ReadOldCalculationLines(ProgramState& state, Prompts& prompts, const std::vector<std::string>& lines);

// The companions of a ".diet" file that exist beside it: the info text, the day names, and the norm
// with the file of the window that made it. Errors are ignored; what was read stays.
void ReadCalculationCompanions(ProgramState& state, const std::filesystem::path& dietFile);
// The companion file of a norm kind, once the norm windows' kinds are registered.
const NormCompanion* CompanionOf(std::string_view kind);
// The companion saved beside a calculation: its norm kind's, unless what that companion would hold
// did not give the norm in force (an activity norm read without its list). Then none is saved, and
// `skipped` names the one whose file must not stay beside the calculation.
const NormCompanion* SavedCompanionOf(const ProgramState& state, const NormCompanion** skipped = nullptr);

std::vector<std::string> NormFileLines(const ProgramState& state);
void ReadNormFileLines(ProgramState& state, const std::vector<std::string>& lines);

}  // namespace velmora
