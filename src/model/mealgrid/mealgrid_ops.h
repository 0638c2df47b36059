#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/workspace.h"
#include "foodpicker/foodlist.h"

namespace velmora {

struct Prompts;

// Columns of the meal grid.
inline constexpr int kColumnName = 0;
inline constexpr int kColumnAmount = 1;
inline constexpr int kColumnUnit = 2;
inline constexpr int kColumnGrams = 3;
inline constexpr int kColumnTime = 4;
inline constexpr int kGridColumns = 5;

// Meal colours as 0xRRGGBB, index 1..9 by meal (and by row, day or bar segment modulo 9); index 0 is
// black.
inline constexpr std::array<std::uint32_t, 10> MealColour{0x000000, 0x0000FF, 0xFF0000, 0x008000, 0xFF00FF,
                                                          0x800080, 0x00FF00, 0x808080, 0x00FFFF, 0x000000};

struct MealClipboard {
    bool filled = false;
    KeptMeal rows;
};

struct DayClipboard {
    bool filled = false;
    KeptDay meals;
};

// The meal grid's state for a run beside the position kept in ProgramState.
struct GridState {
    int CurrentColumn = 0;
    MealClipboard mealClipboard;
    DayClipboard dayClipboard;
};

// The five texts of a grid row: name, amount in units, unit, grams, time. An empty row shows five
// empty cells. Numbers use a decimal comma.
std::array<std::string, kGridColumns> GridCellTexts(const MealRow& row);

// Text colour of grid row r: its meal colour while the chart shows one meal, black otherwise.
std::uint32_t GridRowColour(int chartMode, int row);


enum class CommitKey { Enter, Arrow };

// Every amount the user types is checked here before a row takes it: a negative amount is refused
// with a message, one above 100 000 g asks first. False leaves the row as it was.
inline constexpr float kLargeAmountGrams = 100000.0f;
inline constexpr const char* kNegativeAmountMessage =
    "En mängd kan inte vara negativ. Raden behåller sin tidigare mängd.";
inline constexpr const char* kLargeAmountQuestion = "Är du säker?";
inline constexpr const char* kHugeAmountMessage = "Mängden är för stor. Raden behåller sin tidigare mängd.";
bool AcceptAmount(Prompts& prompts, float grams);




// The unit list of a right click on a row: name, extra units with the spoon and decilitre lines
// derived from them, waste, note, and "Vikt avser ätlig del".
std::vector<std::string> UnitListLines(const MealRow& row, bool danish);

enum class UnitChoice { HideList, KeepList, UnitChosen };







}  // namespace velmora
