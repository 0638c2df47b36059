/*
 * Handles the diet registration sheet: adding, recomputing, inserting and deleting rows, starting,
 * saving and opening ".skv" project files, and exporting the summary. Each row change sets the
 * dirty flag and refreshes the summary while it is visible. Listeners hear of changes through the
 * registration's rowChanged, rowFilled, sheetReset, captionChanged and summaryChanged
 * notifications. A process-wide map ties each program state to the registration shown for it, and
 * a registration takes itself out of the map when destroyed. New and Open check the dirty flag
 * first, so unsaved work is offered for saving. Open can keep the file's values or refill them
 * from the food tables and the current nutrient selection.
 */
#include "program/registration_ops.h"

#include "core/foodtables.h"
#include "program/calculationfile.h"

namespace velmora {
namespace {

// The shown registration of each program state (one in the desktop program).
std::map<const ProgramState*, RegistrationState*>& Shown()
{
    // Built on first use. Keys and values are addresses, so an entry means something only while
    // both objects live; the registration side is cleared by its destructor.
    static std::map<const ProgramState*, RegistrationState*> shown;
    return shown;
}

std::filesystem::path WithSkvExtension(std::filesystem::path path)
{
    // Any extension the user typed is replaced and a missing one added: both "dag.txt" and "dag"
    // become "dag.skv".
    path.replace_extension(".skv");
    return path;
}

void SummarizeIfShown(ProgramState& state, RegistrationState& registration)
{
    if (registration.summaryVisible) SummarizeRegistration(state, registration);
}

// An empty sheet takes its nutrient columns from the selection in force; one with rows keeps its own.
void FollowSelectionWhileEmpty(const ProgramState& state, RegistrationSheet& sheet)
{
    // A sheet with rows keeps its columns, so the nutrient columns stay matched to the values
    // already in them.
    if (sheet.UsedRows() == 0) sheet.nutrients = RegistrationSlots(state.nutrientSelection);
}

FileDialog RegistrationDialog(const ProgramState& state, const char* title, const char* filter)
{
    FileDialog dialog;
    dialog.title = title;
    dialog.filter = filter;
    dialog.startFolder = state.fileDialogStartFolder;
    return dialog;
}

} // namespace

RegistrationState::~RegistrationState()
{
    // Removes every entry that points to this registration, so the map holds no pointer to it once
    // it is gone.
    std::erase_if(Shown(), [this](const auto& entry) { return entry.second == this; });
}

void ShowRegistration(const ProgramState& state, RegistrationState* shown)
{
    if (shown) {
        // A null registration removes the entry, after which ShownRegistration returns null for
        // this state.
        Shown()[&state] = shown;
    } else {
        Shown().erase(&state);
    }
}

RegistrationState* ShownRegistration(const ProgramState& state)
{
    auto found = Shown().find(&state);
    return found == Shown().end() ? nullptr : found->second;
}

std::string TooManyNutrientsMessage(const NutrientSelection& selection)
{
    const int selected = selection.SelectedCount();
    // An empty text means the selection fits; above the limit, only the first
    // kRegistrationMaxNutrients selected nutrients are used.
    if (selected <= kRegistrationMaxNutrients) return {};
    return "Registreringen har plats för " + std::to_string(kRegistrationMaxNutrients) + " näringsämnen; " +
           std::to_string(selected) + " är valda. De första " + std::to_string(kRegistrationMaxNutrients) +
           " räknas med.";
}

void AddRegistrationRow(ProgramState& state, RegistrationState& registration, Prompts& prompts,
                        const FoodRecord& food, std::string_view code)
{
    RegistrationSheet& sheet = registration.sheet;
    registration.RegistrationDirty = true;
    FollowSelectionWhileEmpty(state, sheet);
    const int row = sheet.FirstFreeRow();
    FillRegistrationFood(sheet, row, food, code);
    // The first row gets a hint. Each later row copies the id through meal columns from the row
    // above, so those values are typed once and carried down. The loop relies on regcol::id to
    // regcol::meal being consecutive columns.
    if (row == 1) {
        prompts.inform("Om du fyller i Id, Dagnr, DagId och Måltid så kopieras de vid nästa livsmedelsval");
    } else {
        for (int c = regcol::id; c <= regcol::meal; ++c) {
            const std::string above(sheet.Cell(row - 1, c));
            sheet.SetCell(row, c, above);
        }
    }
    // Listeners hear of the changed row first, then of the newly filled one.
    registration.rowChanged.Notify(row);
    registration.rowFilled.Notify(row);
    SummarizeIfShown(state, registration);
}

void RecomputeRegistrationRow(ProgramState& state, RegistrationState& registration, int row, int column)
{
    // Only a change of grams alters the nutrient amounts; edits in other columns are left as
    // typed.
    if (column != regcol::grams) return;
    RecomputeRegistrationAmounts(registration.sheet, row, state.nutrientText);
    registration.rowChanged.Notify(row);
    SummarizeIfShown(state, registration);
}

std::vector<std::string> ShowRegistrationWeights(const RegistrationState& registration, int row)
{
    // Rows are numbered from 1; a row number below that gives no weights.
    if (row < 1) return {};
    return RegistrationWeights(registration.sheet, row);
}

void DeleteRegistrationRow(ProgramState& state, RegistrationState& registration, int row)
{
    registration.RegistrationDirty = true;
    registration.sheet.DeleteRow(row);
    SummarizeIfShown(state, registration);
}

void InsertRegistrationRow(ProgramState& state, RegistrationState& registration, int row)
{
    registration.RegistrationDirty = true;
    registration.sheet.InsertRow(row);
    SummarizeIfShown(state, registration);
}

bool NewRegistration(ProgramState& state, RegistrationState& registration, Prompts& prompts)
{
    if (registration.RegistrationDirty) {
        const Answer answer =
            prompts.ask("Vill du spara pågående registrering innan ny startas?", Buttons::YesNoCancel);
        // Cancel changes nothing; No falls through and discards the sheet.
        if (answer == Answer::Cancel) return false;
        // A save that did not happen keeps the sheet: the user asked for the work to be kept.
        if (answer == Answer::Yes && !SaveRegistration(state, registration, prompts)) return false;
    }
    registration.sheet.Clear();
    // After clearing, the nutrient columns follow the current selection.
    registration.sheet.nutrients = RegistrationSlots(state.nutrientSelection);
    registration.RegistrationDirty = false;
    registration.file.clear();
    registration.sheetReset.Notify();
    registration.captionChanged.Notify("Kostregistrering");
    SummarizeIfShown(state, registration);
    return true;
}

bool SaveRegistration(ProgramState& state, RegistrationState& registration, Prompts& prompts)
{
    FileDialog dialog = RegistrationDialog(state, "Spara projekt", kRegistrationFilter);
    dialog.confirmOverwrite = true;
    const std::optional<std::filesystem::path> chosen = prompts.saveFile(dialog);
    // A cancelled dialog returns false and leaves the dirty flag set.
    if (!chosen) return false;
    const std::filesystem::path path = WithSkvExtension(*chosen);
    bool lossy = false;
    int rows = 0;
    // The flag is cleared only once the file is written: after a failed write the work is still
    // unsaved and "Ny" or "Hämta" asks about it again.
    const Status written = WriteRegistrationFile(path, registration.sheet, state.nutrientText, &lossy, &rows);
    if (!written) {
        prompts.inform("Kan ej spara beräkningen");
        return false;
    }
    registration.RegistrationDirty = false;
    registration.file = path;
    registration.captionChanged.Notify(path.string());
    prompts.inform(std::to_string(rows) + " rader sparade.");
    if (lossy) prompts.inform("Tecken som inte kan lagras i filen sparades som \"?\".");
    return true;
}

bool OpenRegistration(ProgramState& state, RegistrationState& registration, Prompts& prompts, bool newValues)
{
    // NewRegistration offers a save and clears the sheet. Its Cancel, or a failed save, stops the
    // open. After a No the sheet is already cleared, even if the file dialog is then cancelled.
    if (registration.RegistrationDirty && !NewRegistration(state, registration, prompts)) return false;
    const std::optional<std::filesystem::path> chosen =
        prompts.openFile(RegistrationDialog(state, "Öppna registrering", kRegistrationFilter));
    if (!chosen) return false;
    const std::filesystem::path path = WithSkvExtension(*chosen);
    // The file is read into a separate sheet, so a failed read leaves the shown sheet as it was.
    RegistrationSheet read;
    const Status status = ReadRegistrationFile(
        path, state.nutrientText, newValues ? RegistrationRead::FirstEight : RegistrationRead::Full, read);
    if (!status) {
        prompts.inform("Kan ej läsa filen\n" + status.message);
        return false;
    }
    std::set<std::string> unknown;
    if (newValues) {
        FoodLookup& foods = CalculationFoods(state);
        unknown = RecomputeRegistrationSheet(read, foods, state.nutrientSelection, state.nutrientText);
    }
    registration.sheet = std::move(read);
    // Values taken afresh differ from the file: they are work still to be saved.
    registration.RegistrationDirty = newValues;
    registration.file = path;
    registration.sheetReset.Notify();
    registration.captionChanged.Notify(path.string());
    SummarizeIfShown(state, registration);
    if (newValues) {
        if (std::string message = TooManyNutrientsMessage(state.nutrientSelection); !message.empty())
            prompts.inform(message);
        if (!unknown.empty()) {
            std::string message = "Livsmedel som inte finns i registren (raderna saknar värden):";
            for (const std::string& code : unknown)
                message += " " + code;
            prompts.inform(message);
        }
    } else {
        // Values kept from the file were computed with the nutrients selected when it was saved,
        // hence the reminder.
        prompts.inform("Kolla att du räknar med samma näringsämnen som tidgare, annars blir det fel.");
    }
    return true;
}

void SummarizeRegistration(ProgramState& state, RegistrationState& registration)
{
    // The summary is always rebuilt from the whole sheet with the current selection.
    registration.summary = SummarizeRegistrationSheet(registration.sheet, state.nutrientSelection);
    registration.summaryChanged.Notify();
}

bool ExportSummary(ProgramState& state, RegistrationState& registration, Prompts& prompts)
{
    prompts.inform("Använd INTE samma namn som kostundersökningen har, då finns risk för sammanblanding av "
                   "excel-filer, så kallade skv-filer.");
    FileDialog dialog = RegistrationDialog(state, "Spara till Excel", "semikolon|*.skv");
    dialog.confirmOverwrite = true;
    const std::optional<std::filesystem::path> chosen = prompts.saveFile(dialog);
    if (!chosen) return false;
    const std::filesystem::path path = WithSkvExtension(*chosen);
    // The export would replace the registration's own project file with the summary, so a name
    // matching it is refused.
    if (!registration.file.empty() && SameRegistrationFile(path, registration.file)) {
        prompts.inform("Sammanställningen sparades inte: " + path.filename().string() +
                       " är kostundersökningens egen fil. Välj ett annat namn.");
        return false;
    }
    if (!WriteSummaryExport(path, registration.summary)) {
        prompts.inform("Kan ej skriva till filen");
        return false;
    }
    // The count reported is of summary rows, not sheet rows.
    prompts.inform(std::to_string(registration.summary.rows.size()) + " rader sparade.");
    return true;
}

std::set<std::string> RecomputeRegistrationSheet(RegistrationSheet& sheet, FoodLookup& foods,
                                                 const NutrientSelection& selection, const NutrientText& text)
{
    std::set<std::string> unknown;
    // The columns follow the current selection before any row is refilled, so every refilled row
    // matches them.
    sheet.nutrients = RegistrationSlots(selection);
    for (int row = 1; row <= sheet.UsedRows(); ++row) {
        const std::string code(sheet.Cell(row, regcol::code));
        // Rows without a code are left as they are.
        if (code.empty()) continue;
        if (const FoundFood* found = foods.Find(code, kAddOrder)) {
            // Grams and name are kept across FillRegistrationFood and written back. The user's
            // amount and name text survive the refill, and the amounts are then recomputed from
            // those grams.
            const std::string grams(sheet.Cell(row, regcol::grams));
            const std::string name(sheet.Cell(row, regcol::name));
            FillRegistrationFood(sheet, row, found->food, code);
            sheet.SetCell(row, regcol::grams, grams);
            sheet.SetCell(row, regcol::name, name);
            RecomputeRegistrationAmounts(sheet, row, text);
        } else {
            // A code no table holds loses its food values and is reported once, since the set
            // keeps duplicates out.
            ClearRegistrationFood(sheet, row);
            unknown.insert(code);
        }
    }
    return unknown;
}

} // namespace velmora
