/*
 * Reads and writes the nutrient selection as a text file holding one slot number per line.
 * ReadSelectionFile hands the raw lines and the read outcome to ParseSelectionLines, and
 * WriteSelectionFile writes what SelectionFileLines produces. Every selection is built on
 * NoNutrientSelection, so each nutrient slot is cleared before any flag is set. The two path
 * functions give the current file location and the older one whose name is glued to the folder
 * text.
 */
#include "selection/nutrientselection.h"

#include <cctype>

#include "platform/textfile.h"

namespace velmora {
namespace {

// The whole number a line starts with (blanks before it allowed); false when it has none.
bool LeadingInteger(const std::string& line, long& value)
{
    std::size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    bool negative = false;
    // A leading sign is read, so "-5" gives -5, which the caller passes over.
    if (i < line.size() && (line[i] == '-' || line[i] == '+')) negative = line[i++] == '-';
    const std::size_t digits = i;
    value = 0;
    while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i]))) {
        // Digits past a value of 1000000 are still consumed but no longer added, which keeps the
        // value bounded. Such a number lies outside the slot range, so it is skipped.
        if (value < 1000000) value = value * 10 + (line[i] - '0');
        ++i;
    }
    // A sign with no digits after it, as in "-x", counts as no number.
    if (i == digits) return false;
    if (negative) value = -value;
    return true;
}

bool IsBlank(const std::string& line) { return line.find_first_not_of(" \t") == std::string::npos; }

}  // namespace

NutrientSelection NoNutrientSelection()
{
    NutrientSelection selection;
    for (int s = kFirstNutrientSlot; s <= kLastNutrientSlot; ++s) selection.Set(s, false);
    return selection;
}

NutrientSelection DefaultNutrientSelection()
{
    NutrientSelection selection = NoNutrientSelection();
    for (int s : kDefaultSelectionSlots) selection.Set(s, true);
    return selection;
}

NutrientSelection ParseSelectionLines(const std::vector<std::string>& lines, bool readOk)
{
    NutrientSelection selection = NoNutrientSelection();
    // A failed read adds the defaults even when some lines were read before the error.
    bool addDefault = !readOk;
    for (const std::string& line : lines) {
        if (IsBlank(line)) continue;
        long value = 0;
        if (!LeadingInteger(line, value)) {
            addDefault = true;
            // The first line without a number stops the parse; numeric lines after it are ignored.
            break;
        }
        // Numbers outside 0..86 are passed over; 0..14 name no nutrient and Set ignores them.
        if (value >= 0 && value <= kLastNutrientSlot) selection.Set(static_cast<int>(value), true);
    }
    if (addDefault) {
        for (int s : kDefaultSelectionSlots) selection.Set(s, true);
    }
    return selection;
}

std::vector<std::string> SelectionFileLines(const NutrientSelection& selection)
{
    std::vector<std::string> lines;
    for (int s = kFirstNutrientSlot; s <= kLastNutrientSlot; ++s) {
        if (HasSelectionBox(s) && selection.IsSelected(s)) lines.push_back(std::to_string(s));
    }
    return lines;
}

NutrientSelection ReadSelectionFile(const std::filesystem::path& path)
{
    std::vector<std::string> lines;
    // Any failure reported by ReadTextLines makes the parse add the default selection.
    const bool ok = static_cast<bool>(ReadTextLines(path, lines));
    return ParseSelectionLines(lines, ok);
}

Status WriteSelectionFile(const std::filesystem::path& path, const NutrientSelection& selection)
{
    return WriteTextLines(path, SelectionFileLines(selection));
}

std::filesystem::path CurrentSelectionFile(const std::filesystem::path& dataFolder,
                                           const std::filesystem::path& startFolder)
{
    // lexically_normal removes "." parts, so a start folder "." gives dataFolder/nvval.txt.
    return (dataFolder / startFolder / "nvval.txt").lexically_normal();
}

std::filesystem::path GluedSelectionFile(const std::filesystem::path& dataFolder,
                                         const std::filesystem::path& startFolder)
{
    // The name is concatenated to the folder text with no separator: a start folder "." gives
    // dataFolder/.nvval.txt.
    return dataFolder / std::filesystem::path(startFolder.string() + "nvval.txt");
}

}  // namespace velmora
