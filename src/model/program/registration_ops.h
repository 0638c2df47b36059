#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/subscriptions.h"
#include "core/foodlookup.h"
#include "core/prompts.h"
#include "program/programstate.h"
#include "statistics/registration.h"

namespace velmora {

// The diet registration of a survey: the sheet, its file and its summary. The registration
// window owns it for the run.
struct RegistrationState {
    RegistrationState() = default;
    RegistrationState(const RegistrationState&) = delete;
    RegistrationState& operator=(const RegistrationState&) = delete;
    ~RegistrationState();

    RegistrationSheet sheet;
    bool RegistrationDirty = false;
    bool summaryVisible = false;
    RegistrationSummary summary;
    std::filesystem::path file; // the file opened or saved last

    // The whole sheet changed (new, opened, recomputed): views read it anew.
    Event<> sheetReset;
    // The cells of one row changed.
    Event<int> rowChanged;
    // AddRegistrationRow filled this row: the sheet selects its grams and takes the focus.
    Event<int> rowFilled;
    Event<> summaryChanged;
    Event<const std::string&> captionChanged;
};

// While the registration window is shown, AddFood hands the program's foods to its sheet.
void ShowRegistration(const ProgramState& state, RegistrationState* shown); // nullptr: hidden
RegistrationState* ShownRegistration(const ProgramState& state);

inline constexpr const char* kRegistrationFilter = "excel semikolon|*.skv";
inline constexpr const char* kDecideNutrientsMessage =
    "Bestäm vilka näringsämnen du vill räkna med, du kan inte ändra det sedan.";

// A food chosen in the main window while the registration window is shown: the first free row
// gets it (grams 100, its values per 100 g and its units); ID, day, day ID and meal come from the
// row above.
void AddRegistrationRow(ProgramState& state, RegistrationState& registration, Prompts& prompts,
                        const FoodRecord& food, std::string_view code);
// The amounts of an edited row from its grams (only an edit of the grams column changes them).
void RecomputeRegistrationRow(ProgramState& state, RegistrationState& registration, int row, int column);
// The weights list of a row; empty for the heading row.
std::vector<std::string> ShowRegistrationWeights(const RegistrationState& registration, int row);
void DeleteRegistrationRow(ProgramState& state, RegistrationState& registration, int row);
void InsertRegistrationRow(ProgramState& state, RegistrationState& registration, int row);
// Empties the sheet, asking first whether changed work should be saved. False when the user
// cancelled or the save did not happen: the sheet then stays as it was.
bool NewRegistration(ProgramState& state, RegistrationState& registration, Prompts& prompts);
// False when the dialog was cancelled or the write failed (the work then stays unsaved).
bool SaveRegistration(ProgramState& state, RegistrationState& registration, Prompts& prompts);
// "Hämta", and with newValues "Hämta med nya nv.": only the first eight columns are read and every
// row's units and values come afresh from the food tables. A file that cannot be read correctly
// is refused and the sheet stays as it was.
bool OpenRegistration(ProgramState& state, RegistrationState& registration, Prompts& prompts,
                      bool newValues = false);
void SummarizeRegistration(ProgramState& state, RegistrationState& registration);
// "Till Excel": refuses the registration's own file as its target.
bool ExportSummary(ProgramState& state, RegistrationState& registration, Prompts& prompts);

// Fills every row's units and values afresh from the food tables by its code (national table,
// manufacturers, own foods, product database), the nutrient columns those of the selection, then
// the amounts from its grams. Returns the codes that no table holds.
std::set<std::string> RecomputeRegistrationSheet(RegistrationSheet& sheet, FoodLookup& foods,
                                                 const NutrientSelection& selection,
                                                 const NutrientText& text);

// The message that more nutrients are selected than the sheet has room for; empty when they fit.
std::string TooManyNutrientsMessage(const NutrientSelection& selection);

} // namespace velmora
