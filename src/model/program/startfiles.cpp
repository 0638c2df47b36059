/*
 * Reads and writes the small text files of the data folder. ReadStartFiles takes the country code,
 * favourites, recent calculation paths, recent foods, owner name and dialog start folder, each
 * file optional; ApplyCountryCode changes only the breakfast names, and only for known codes.
 * StartLanguageFor maps a country code to its start settings. The recent calculation list is
 * written at close, or on each change when writeListsOnChange is set, capped at
 * kRecentFilesWritten paths.
 */
#include "program/startfiles.h"

#include <vector>

#include "program/programstate.h"
#include "base/text.h"
#include "platform/datafolder.h"
#include "platform/textfile.h"

namespace velmora {
namespace {

// Lines of an optional file: nothing when it is missing, what was read before a broken line.
std::vector<std::string> OptionalLines(const ProgramState& state, std::string_view name)
{
    std::vector<std::string> lines;
    // The read status is ignored, so a missing file simply gives no lines.
    ReadTextLines(FindSmallFile(state.dataFolder, name), lines);
    return lines;
}

std::string Trimmed(std::string_view text)
{
    // Only spaces and tabs are trimmed; an all-blank line gives an empty string.
    auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

// Pairs of lines, display text then key text, into a list sorted by display text. An unpaired last
// line is dropped.
void ReadPairs(const ProgramState& state, std::string_view name, std::vector<FoodListEntry>& list)
{
    const std::vector<std::string> lines = OptionalLines(state, name);
    // The i + 1 test keeps to whole pairs: five lines give two entries and the fifth is dropped.
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2) AddSorted(list, {lines[i], lines[i + 1]});
}

}  // namespace

void ApplyCountryCode(ProgramState& state, std::string_view code)
{
    state.CountryCode = std::string(code);
    std::string shortName;
    std::string longName;
    // An unknown code is still stored in CountryCode but returns before touching the meal names.
    if (code == "S" || code == "X") {
        shortName = longName = "Frukost";
    } else if (code == "D") {
        shortName = "M-mad";
        longName = "Morgenmad";
    } else if (code == "E") {
        shortName = "B-fast";
        longName = "BreakFast";
    } else {
        return;
    }
    state.texts.mealShortNames[0] = shortName;
    state.texts.mealLongNames[0] = longName;
    // The shown current meal name follows only when breakfast is the selected meal.
    if (state.CurrentMeal == 0) state.currentMealName = longName;
}

void ReadCountryFile(ProgramState& state)
{
    const std::vector<std::string> lines = OptionalLines(state, "country.txt");
    if (lines.empty()) return;
    // Only the first line counts: " s " becomes "S".
    const std::string code = UpperCase(Trimmed(lines.front()));
    if (!code.empty()) ApplyCountryCode(state, code);
}

bool HidesOriginChoice(std::string_view countryCode) { return countryCode == "X"; }

std::optional<StartLanguage> StartLanguageFor(std::string_view countryCode)
{
    // S and X share the Swedish start; E keeps the Swedish origin box but searches with "Find".
    if (countryCode == "S" || countryCode == "X") return StartLanguage{OriginBox::Svensk, "Sök", 1, "svenska"};
    if (countryCode == "N") return StartLanguage{OriginBox::Norsk, "Sök", 4, "norska"};
    if (countryCode == "D") return StartLanguage{OriginBox::Dansk, "Sök", 3, "danska"};
    if (countryCode == "E") return StartLanguage{OriginBox::Svensk, "Find", 2, "engelska"};
    return std::nullopt;
}

void ReadStartFiles(ProgramState& state)
{
    ReadCountryFile(state);

    ReadPairs(state, "favoriter.txt", state.picker.favourites);
    for (const std::string& line : OptionalLines(state, "senasteFiler.txt")) {
        // Blank lines are skipped; a kept line is stored untrimmed.
        if (!Trimmed(line).empty()) state.recentCalculationFiles.emplace_back(line);
    }
    // The picker starts in the recent-foods mode whatever the files held.
    state.picker.listMode = ListMode::Senaste;
    ReadPairs(state, "senaste.txt", state.picker.recentFoods);

    const std::vector<std::string> owner = OptionalLines(state, "agare.txt");
    if (!owner.empty()) state.OwnerName = Trimmed(owner.front());

    // Reset first, so a missing or blank initdir.txt leaves ".", while a kept first line is used
    // untrimmed.
    state.fileDialogStartFolder = ".";
    const std::vector<std::string> initdir = OptionalLines(state, "initdir.txt");
    if (!initdir.empty() && !Trimmed(initdir.front()).empty()) state.fileDialogStartFolder = initdir.front();
}

namespace {

void WriteRecentCalculations(const ProgramState& state)
{
    std::vector<std::string> lines;
    for (const auto& path : state.recentCalculationFiles) {
        // Stops at the cap: with 60 recent paths only the first kRecentFilesWritten are written.
        if (lines.size() == kRecentFilesWritten) break;
        lines.push_back(path.string());
    }
    WriteTextLines(FindSmallFile(state.dataFolder, "senasteFiler.txt"), lines);
}

}  // namespace

void WriteRecentCalculationsFile(const ProgramState& state)
{
    // No emptiness test here, so removing the last entry writes an empty file; nothing is written
    // while no data folder is set.
    if (state.writeListsOnChange && !state.dataFolder.empty()) WriteRecentCalculations(state);
}

void WriteCloseFiles(const ProgramState& state)
{
    // Empty lists are skipped at close, so their files keep their last contents.
    if (!state.picker.favourites.empty()) WriteFavouritesList(state.picker.favourites, state.dataFolder);
    if (!state.recentCalculationFiles.empty()) WriteRecentCalculations(state);
}

}  // namespace velmora
