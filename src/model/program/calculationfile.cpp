#include "program/calculationfile.h"

#include <algorithm>
#include <array>
#include <type_traits>
#include <unordered_set>
#include <utility>

#include "base/numbers.h"
#include "base/text.h"
#include "calcnotes/calcnotes.h"
#include "core/calcfilereader.h"
#include "core/normcompanions.h"
#include "diabetes/diabeteslogs.h"
#include "program/normcompanions.h"
#include "program/ketogenic_ops.h"
#include "program/norm_ops.h"
#include "platform/textfile.h"
#include "program/recalculate.h"
#include "program/workspace_ops.h"
#include "program/startfiles.h"

namespace velmora {
namespace {

const FileDialog kSaveDialog{"Save registration", "velmora|*.diet", ".", true};
const FileDialog kOpenDialog{"Open registration", "velmora|*.diet", ".", false};

constexpr const char* kCannotOpen = "Kan ej öppna beräkningen";

void RememberRecentFile(ProgramState& state, const std::filesystem::path& path)
{
    auto& list = state.recentCalculationFiles;
    std::erase(list, path);
    list.insert(list.begin(), path);
    WriteRecentCalculationsFile(state);
}

void RebuildMealKindLists(ProgramState& state)
{
    for (auto& list : state.picker.mealKindFoods) list.clear();
    // A list holds a name once, the first row's: later rows of a listed name are passed over before
    // their entry is made.
    std::array<std::unordered_set<std::string_view>, std::extent_v<decltype(FoodPickerState::mealKindFoods)>> listed;
    const DietCalculation& calculation = state.calculation;
    for (int d = 0; d < kDays; ++d) {
        for (int m = 0; m < kMeals; ++m) {
            auto& list = state.picker.mealKindFoods[MealKindList(m)];
            auto& names = listed[static_cast<std::size_t>(MealKindList(m))];
            for (int r = 1, last = calculation.LastUsedRow(d, m); r <= last; ++r) {
                const MealRow& row = calculation.Row(d, m, r);
                if (!row.IsUsed() || !names.insert(row.name).second) continue;
                list.push_back({row.name, FoodKeyText(row.name, row.code, FormatFixed(row.grams, 0, 0), row.unit)});
            }
        }
    }
    // Sorted once. The names of a list are distinct, and only identical names compare equal, so
    // the order is the one that adding them one by one in sorted order gives.
    for (auto& list : state.picker.mealKindFoods) {
        std::sort(list.begin(), list.end(), [](const FoodListEntry& a, const FoodListEntry& b) {
            return CompareNameTexts(a.display, b.display) < 0;
        });
    }
}

std::filesystem::path WithDietExtension(std::filesystem::path path)
{
    path.replace_extension(".diet");
    return path;
}

// Files of the data folder whose base name a calculation saved there would share: its info text
// would replace or remove them.
constexpr std::string_view kOwnFileNames[] = {
    "country",        "nvnamn",        "initdir",    "favoriter",      "senasteFiler",
    "senaste",        "losenord",      "agare",      "info",           "aktiv",
    "nvval",          "svenskvikt",    "norskvikt",  "danskvikt",      "differensfil",
    "nationaltabell", "Naringstoppen", "per100gram", "receptutskrift",
};

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b)
{
    std::error_code error;
    const bool same = std::filesystem::equivalent(a, b, error);
    return !error && same;
}

bool InFolder(const std::filesystem::path& file, const std::filesystem::path& folder)
{
    return !folder.empty() && SameFile(file.has_parent_path() ? file.parent_path() : ".", folder);
}

// The refusal of a name the data folder's own files have, or nothing.
std::optional<std::string> OwnFileClash(const ProgramState& state, const std::filesystem::path& path)
{
    if (!InFolder(path, state.dataFolder)) return std::nullopt;
    const std::string stem = path.stem().string();
    for (std::string_view own : kOwnFileNames) {
        if (EqualsIgnoreCase(stem, own)) {
            return "Namnet " + stem + " har programmets egen fil " + std::string(own) +
                   ".txt i datamappen. Välj ett annat namn på beräkningen.";
        }
    }
    return std::nullopt;
}

// A companion beside the target is the calculation's own when the target is the file it came from
// (or the program's own working copy of "Byt alla"); anything else was put there by someone else.
bool CompanionsAreOwn(const ProgramState& state, const std::filesystem::path& path)
{
    if (SameFile(path, CalculationOwnFile(state))) return true;
    return InFolder(path, state.dataFolder) && path.filename() == "bytalla.diet";
}

// Replaces or removes a companion; a foreign one only when the user says so.
enum class CompanionChange { Write, Remove };
bool MayChangeCompanion(Prompts& prompts, const std::filesystem::path& companion, bool own,
                        CompanionChange change)
{
    std::error_code error;
    if (own || !std::filesystem::exists(companion, error)) return true;
    const std::string question =
        "Filen " + companion.string() + " finns redan och hör inte till denna beräkning. " +
        (change == CompanionChange::Write ? "Vill du ersätta den?" : "Vill du ta bort den?");
    return prompts.ask(question, Buttons::YesNo) == Answer::Yes;
}

// Reads the lines into the state's emptied workspace; the rows are read in place.
CalculationFile ReadIntoState(ProgramState& state, const std::vector<std::string>& lines, bool oldFormat)
{
    CalculationFile file(std::move(state.calculation));
    FoodLookup& foods = CalculationFoods(state);
    if (oldFormat) ReadOldCalculation(lines, foods, file);
    else ReadCurrentCalculation(lines, foods, file);
    state.calculation = std::move(file.calculation);
    if (!oldFormat && lines.size() >= 12) state.saveDate = file.saveDate;
    ReadDiabetesLines(state.diabetes, file.diabetesLines);
    return file;
}

void ReportUnknownFoods(const CalculationFile& file, Prompts& prompts)
{
    if (!file.unknownFoods.empty()) prompts.inform(UnknownFoodsMessage(file.unknownFoods));
}

}  // namespace

FoodLookup& CalculationFoods(ProgramState& state)
{
    const Database::ChangeStamp now = state.database.Changes();
    if (!state.foodLookup || now != state.foodLookupStamp) {
        state.foodLookup = std::make_unique<MemoryFoodLookup>(state.foodTables);
        state.foodLookupStamp = now;
    }
    return *state.foodLookup;
}

const NormCompanion* SavedCompanionOf(const ProgramState& state, const NormCompanion** skipped)
{
    const NormCompanion* companion = CompanionOf(state.norm.kind);
    if (companion && state.norm.kind == "aktivnorm" && !state.norm.activity.gaveNorm) {
        if (skipped) *skipped = companion;
        return nullptr;
    }
    return companion;
}

std::filesystem::path CalculationOwnFile(const ProgramState& state)
{
    return state.calculationFile;
}

const NormCompanion* CompanionOf(std::string_view kind)
{
    RegisterNormCompanions();
    RegisterKetogenicCompanion();
    return FindNormCompanion(kind);
}

void ReadCalculationCompanions(ProgramState& state, const std::filesystem::path& path)
{
    if (std::filesystem::exists(CompanionPath(path, ".txt"))) {
        std::vector<std::string> info;
        ReadTextLines(CompanionPath(path, ".txt"), info);
        state.infoText = std::move(info);
    }
    if (std::filesystem::exists(CompanionPath(path, ".dnamn"))) {
        std::vector<std::string> names;
        ReadTextLines(CompanionPath(path, ".dnamn"), names);
        for (std::size_t d = 0; d < names.size() && d < state.calculation.dayNames.size(); ++d) {
            state.calculation.dayNames[d] = names[d];
        }
        // The names are the file's own, to be kept as edited ones (the recovery copy writes them).
        state.calculation.dayNamesEdited = true;
    }
    if (std::filesystem::exists(CompanionPath(path, ".norm"))) {
        std::vector<std::string> normLines;
        ReadTextLines(CompanionPath(path, ".norm"), normLines);
        ReadNormFileLines(state, normLines);
        if (const NormCompanion* companion = CompanionOf(state.norm.kind)) {
            std::filesystem::path companionPath = CompanionPath(path, companion->extension);
            if (std::filesystem::exists(companionPath)) {
                // The window's file fills the window. The norm in force stays the one saved with the
                // calculation: worked out again, it would take the energy shares of whatever norm was
                // in force before the load.
                companion->load(state, companionPath);
                ReadNormFileLines(state, normLines);
            } else if (state.norm.kind == "aktivnorm") {
                state.norm.activity.gaveNorm = false;
            }
        }
        DeriveIdealShares(state);
    }
}

std::vector<std::string> CalculationFileLines(const ProgramState& state, const std::string& saveDate)
{
    return CalculationFileLines(state.calculation, saveDate, DiabetesLines(state.diabetes));
}

std::vector<std::string> NormFileLines(const ProgramState& state)
{
    return NormFileLines(state.norm.kind, state.norm.text, state.norm.activeNorm);
}

void ReadNormFileLines(ProgramState& state, const std::vector<std::string>& lines)
{
    NormFile norm = ReadNormFile(lines);
    if (norm.kind) state.norm.kind = *norm.kind;
    if (!norm.text) return;
    // The caption is the whole line: only the row name has a capacity.
    state.norm.currentRow.name = CutToCapacity(*norm.text, 80);
    state.norm.text = *norm.text;
    for (std::size_t i = 0; i < norm.values.size(); ++i) {
        state.norm.activeNorm[i] = norm.values[i];
        state.norm.currentRow.values[i] = norm.values[i];
    }
}

bool ReadCalculationLines(ProgramState& state, const std::vector<std::string>& lines)
{
    return ReadIntoState(state, lines, false).complete;
}

bool ReadOldCalculationLines(ProgramState& state, Prompts& prompts, const std::vector<std::string>& lines)
{
    CalculationFile file = ReadIntoState(state, lines, true);
    ReportUnknownFoods(file, prompts);
    return file.complete;
}

bool SaveCalculation(ProgramState& state, Prompts& prompts, UntimedEntries untimed)
{
    if (untimed == UntimedEntries::Ask) {
        const UntimedLogEntries entries = FindUntimedLogEntries(state.diabetes);
        if (entries.count > 0 &&
            prompts.ask(UntimedLogEntriesQuestion(entries), Buttons::YesNo) != Answer::Yes)
            return false;
    }
    std::filesystem::path path;
    if (state.presetFileName) {
        path = *state.presetFileName;
    } else {
        FileDialog dialog = kSaveDialog;
        dialog.startFolder = state.fileDialogStartFolder;
        auto chosen = prompts.saveFile(dialog);
        if (!chosen) return false;
        path = *chosen;
    }
    path = WithDietExtension(path);
    if (std::optional<std::string> clash = OwnFileClash(state, path)) {
        prompts.inform(*clash);
        return false;
    }
    const bool ownCompanions = CompanionsAreOwn(state, path);
    RememberRecentFile(state, path);

    bool lossy = false;
    Status written = WriteTextLines(path, CalculationFileLines(state, TodayText()), &lossy);
    if (!written) {
        // The companions stay as they were too, so that they keep matching the old file.
        prompts.inform("Kan ej spara beräkningen");
        return false;
    }
    state.mainCaption = path.string() + "   " + state.norm.text;
    state.calculation.fileText = path.string();
    state.calculationFile = path;
    state.CalculationDirty = false;
    state.views.captionChanged.Notify(state.mainCaption);
    if (lossy) prompts.inform("Tecken som inte kan lagras i filen sparades som \"?\".");

    // A companion that holds nothing any more is removed, or it would come back with the next load.
    // A file of the same name that came from elsewhere (a user's notes X.txt) is not ours to remove.
    std::error_code ignored;
    const std::filesystem::path infoPath = CompanionPath(path, ".txt");
    if (InfoTextIsEmpty(state.infoText)) {
        if (MayChangeCompanion(prompts, infoPath, ownCompanions, CompanionChange::Remove))
            std::filesystem::remove(infoPath, ignored);
    } else if (MayChangeCompanion(prompts, infoPath, ownCompanions, CompanionChange::Write)) {
        WriteTextLines(infoPath, state.infoText);
    }
    const std::filesystem::path namesPath = CompanionPath(path, ".dnamn");
    if (DayNamesAreDefault(state.calculation)) {
        if (MayChangeCompanion(prompts, namesPath, ownCompanions, CompanionChange::Remove))
            std::filesystem::remove(namesPath, ignored);
    } else if (MayChangeCompanion(prompts, namesPath, ownCompanions, CompanionChange::Write)) {
        std::vector<std::string> names(state.calculation.dayNames.begin(), state.calculation.dayNames.end());
        if (!WriteTextLines(namesPath, names)) prompts.inform("Kan ej spara dagsnamnen.");
    }
    if (!WriteTextLines(CompanionPath(path, ".norm"), NormFileLines(state))) prompts.inform("Kan ej spara aktuell norm");
    const NormCompanion* skipped = nullptr;
    if (const NormCompanion* companion = SavedCompanionOf(state, &skipped)) {
        Status saved = companion->save(state, CompanionPath(path, companion->extension));
        if (!saved) prompts.inform(saved.message);
    } else if (skipped) {
        // A list left there would give the calculation its norm at the next load.
        const std::filesystem::path stale = CompanionPath(path, skipped->extension);
        if (MayChangeCompanion(prompts, stale, ownCompanions, CompanionChange::Remove))
            std::filesystem::remove(stale, ignored);
    }
    return true;
}

LoadResult LoadOldCalculation(ProgramState& state, Prompts& prompts, const std::filesystem::path& path)
{
    std::vector<std::string> lines;
    Status read = ReadCalculationFileLines(path, lines);
    bool complete = ReadOldCalculationLines(state, prompts, lines);
    state.mainCaption = path.string() + "   " + state.norm.text;
    Recalculate(state);
    if (read && complete) state.calculationFile = path;
    if (!read || !complete) {
        prompts.inform(kCannotOpen);
        return LoadResult::Failed;
    }
    return LoadResult::Loaded;
}

LoadResult LoadCalculation(ProgramState& state, Prompts& prompts)
{
    // The preset names the file to open. It is taken before the save question, so that saving the
    // open calculation first can never write over the file the user asked to open, and so that
    // it is gone however the command ends.
    std::optional<std::filesystem::path> chosen = std::exchange(state.presetFileName, std::nullopt);
    if (!NewCalculation(state, prompts)) return LoadResult::Cancelled;

    // The chart titles name "one day" instead of breakfast while a file is read.
    state.charts.calculationLoading = true;
    struct LoadingEnds {
        ProgramState& state;
        ~LoadingEnds() { state.charts.calculationLoading = false; }
    } loadingEnds{state};

    if (!chosen) {
        FileDialog dialog = kOpenDialog;
        dialog.startFolder = state.fileDialogStartFolder;
        chosen = prompts.openFile(dialog);
    }
    LoadResult result = LoadResult::Cancelled;
    if (chosen) {
        const std::filesystem::path path = *chosen;
        // A file that cannot be read, or is no text at all, is refused before anything of it or of
        // its companions is taken.
        std::vector<std::string> lines;
        Status read = ReadCalculationFileLines(path, lines);
        if (!read && lines.empty()) {
            Recalculate(state);
            const std::optional<std::string> tooLarge = CalculationFileTooLarge(path);
            prompts.inform(tooLarge ? std::string(kCannotOpen) + ". " + *tooLarge : std::string(kCannotOpen));
            result = LoadResult::Failed;
        } else if (IsOldFormat(lines)) {
            ReadCalculationCompanions(state, path);
            result = LoadOldCalculation(state, prompts, path);
            if (result == LoadResult::Loaded) RememberRecentFile(state, path);
            return result;
        } else {
            ReadCalculationCompanions(state, path);
            CalculationFile file = ReadIntoState(state, lines, false);
            const bool complete = file.complete && read.ok;
            if (complete) {
                state.mainCaption = path.string() + "   " + state.norm.text + "  /" + state.saveDate;
                state.calculation.fileText = path.string() + "   " + state.saveDate;
                state.calculationFile = path;
            }
            // What was read up to a fault stays, and the views show exactly that.
            Recalculate(state);
            ReportUnknownFoods(file, prompts);
            if (complete) {
                RememberRecentFile(state, path);
                result = LoadResult::Loaded;
            } else {
                prompts.inform(kCannotOpen);
                result = LoadResult::Failed;
            }
        }
    } else {
        // The calculation was emptied above: the views must not go on showing the old one.
        Recalculate(state);
    }
    RebuildMealKindLists(state);
    state.CalculationDirty = false;
    return result;
}

}  // namespace velmora
