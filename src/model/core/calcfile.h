#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "core/foodlookup.h"
#include "core/nutrients.h"
#include "core/workspace.h"

namespace velmora {

// A food code of a calculation file that no table holds, where the file put it (0-based day and
// meal, row 1..).
struct UnknownFood {
    int day = 0;
    int meal = 0;
    int row = 0;
    std::string code;
};

// A ".diet" file as read, apart from any run: the rows, the header and the diabetes lines, which
// their own reader takes apart.
struct CalculationFile {
    CalculationFile() = default;
    // Reads into rows that exist already (emptied), sparing the allocation of a workspace.
    explicit CalculationFile(DietCalculation into) : calculation(std::move(into)) {}

    // Empties it for the next read, touching only the rows the last one filled.
    void Reset();

    DietCalculation calculation;  // rows and whole-day mode
    std::string saveDate;
    std::vector<std::string> diabetesLines;  // "*glukos/", "*insulin/", "*kolhydratkvotmaltid/", "*kolhkvot/"
    std::vector<UnknownFood> unknownFoods;
    bool oldFormat = false;
    bool complete = true;  // false when the lines ended inside a row or before the header did
};

// Reads the lines of a ".diet" file of either format into `file`, whose rows must be empty.
void ReadCalculation(const std::vector<std::string>& lines, FoodLookup& foods, CalculationFile& file);
CalculationFile ReadCalculation(const std::vector<std::string>& lines, FoodLookup& foods);
// The two formats, read as such.
void ReadCurrentCalculation(const std::vector<std::string>& lines, FoodLookup& foods, CalculationFile& file);
void ReadOldCalculation(const std::vector<std::string>& lines, FoodLookup& foods, CalculationFile& file);
// An old file has no header: its first line is a code, which reads as 0 for an empty row.
bool IsOldFormat(const std::vector<std::string>& lines);

// The lines of a ".diet" file: header, the used rows of every meal, then the diabetes lines.
std::vector<std::string> CalculationFileLines(const DietCalculation& calculation, const std::string& saveDate,
                                              const std::vector<std::string>& diabetesLines);

// What a loaded file tells about foods no table holds: one line a food, the first `shown` of
// them, and how many more there were. Empty when there are none.
inline constexpr std::size_t kUnknownFoodsShown = 20;
std::string UnknownFoodsMessage(const std::vector<UnknownFood>& unknown, std::size_t shown = kUnknownFoodsShown);

// The ".norm" file: ten reserved lines, the norm kind, its text and the 72 values.
struct NormFile {
    std::optional<std::string> kind;  // absent when the file ended before it
    std::optional<std::string> text;  // the whole caption; the norm row's name is cut to 80 characters
    std::vector<float> values;        // as many as the file held, at most 72
};
NormFile ReadNormFile(const std::vector<std::string>& lines);
std::vector<std::string> NormFileLines(std::string_view kind, std::string_view text, const NutrientVector& norm);

// Companion file names of a calculation.
std::filesystem::path CompanionPath(const std::filesystem::path& dietFile, std::string_view extension);

}  // namespace velmora
