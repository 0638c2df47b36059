#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "base/result.h"
#include "core/nutrients.h"

namespace velmora {

// kJ, kcal, protein, fat, carbohydrates, vitamin C, calcium, iron and fibre: what is counted when
// no selection file can be read.
inline constexpr std::array<int, 9> kDefaultSelectionSlots{slot::kJ,       slot::kcal,    slot::protein,
                                                           slot::fat,      slot::carbohydrate,
                                                           slot::vitaminC, slot::calcium, slot::iron,
                                                           slot::fibre};

NutrientSelection DefaultNutrientSelection();
NutrientSelection NoNutrientSelection();

// Every nutrient slot but ash has a check box in the selection window.
constexpr bool HasSelectionBox(int slot) { return IsNutrientSlot(slot) && slot != slot::ash; }

// The lines of a selection file as read (readOk false when the file was missing or a read error
// ended it). Each line's leading whole number flags that slot; blank lines are passed over. A
// line without a number ends the read, and then, as for a missing file, the default selection
// is added to what was read.
NutrientSelection ParseSelectionLines(const std::vector<std::string>& lines, bool readOk);
// One slot number a line, in slot order; ash is never written.
std::vector<std::string> SelectionFileLines(const NutrientSelection& selection);

NutrientSelection ReadSelectionFile(const std::filesystem::path& path);
Status WriteSelectionFile(const std::filesystem::path& path, const NutrientSelection& selection);

// The file of the current selection: "nvval.txt" in the dialog start folder, resolved against the
// data folder. Older versions glued the name to the folder text without a separator, which put the
// file beside the folder instead of in it (".nvval.txt" with the start folder "."); that name is
// still read when the proper one does not exist.
std::filesystem::path CurrentSelectionFile(const std::filesystem::path& dataFolder,
                                           const std::filesystem::path& startFolder);
std::filesystem::path GluedSelectionFile(const std::filesystem::path& dataFolder,
                                         const std::filesystem::path& startFolder);

// Extension of named selections.
inline constexpr const char* kNamedSelectionExtension = ".nvval";

}  // namespace velmora
