#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/nutrients.h"
#include "core/workspace.h"
#include "norms/sex.h"
#include "platform/tablestore.h"

namespace velmora {

// The rows of the input grid of "Kalkylering Ketogen kost".
enum class KetogenicInput { Age, Weight, KcalPerKg, ProteinPerKg, Ratio, Meals };
inline constexpr std::size_t kKetogenicInputCount = 6;
// Columns of the norm grid row kept in the ".ketogen" file; those past the last nutrient are empty.
inline constexpr std::size_t kKetogenicNormTexts = 87;

// Daily energy (kcal) and grams of a ketogenic diet, and the number of meals it is shared over.
struct KetogenicFigures {
    float kcal = 0;
    float fat = 0;
    float protein = 0;
    float carbohydrate = 0;
    int meals = 1;

    KetogenicFigures PerMeal() const;
};

// An input that cannot give a norm: which one, what to tell the user, and whether the cell is
// simply still empty (the window stays silent about those while the user is filling in).
struct KetogenicInputError {
    KetogenicInput input;
    std::string message;
    bool empty = false;
};

// What the ketogenic window holds for a run.
struct KetogenicState {
    Sex sex = Sex::Woman;
    // Age, desired weight, kcal per kg, protein per kg, ratio, meals per day, as typed.
    std::array<std::string, kKetogenicInputCount> cells{"", "", "", "1,5", "4", "4"};
    // Row 1 of the norm grid as shown (and as the user edited it).
    std::array<std::string, kKetogenicNormTexts> normTexts{};
    // The results grid; none before the first computation and while an input is wrong.
    std::optional<KetogenicFigures> figures;
};

// Bounds that keep a typed input a norm a child's diet can be built from.
inline constexpr int kKetogenicMaxAge = 110;
inline constexpr float kKetogenicMaxWeight = 250.0f;
inline constexpr float kKetogenicMaxKcalPerKg = 200.0f;
inline constexpr float kKetogenicMaxProteinPerKg = 10.0f;
inline constexpr float kKetogenicMaxRatio = 10.0f;
inline constexpr int kKetogenicMaxMeals = 9;

// The figures of the inputs, or the first input that is wrong (in grid order).
struct KetogenicOutcome {
    std::optional<KetogenicFigures> figures;
    std::optional<KetogenicInputError> error;
};
KetogenicOutcome ComputeKetogenicFigures(const std::array<std::string, kKetogenicInputCount>& cells);
// One input alone (the one the user just left); its number goes to *value when it is valid.
std::optional<KetogenicInputError> CheckKetogenicInput(const std::array<std::string, kKetogenicInputCount>& cells,
                                                       KetogenicInput input, float* value = nullptr);

// Row Nr of `normer` whose vitamins and minerals go into the ketogenic norm, for ages 0..110: the
// children's rows 24 (2-5 years, and the youngest, for whom the table has no row) and 25 (6-9 years),
// then the groups of boys and girls.
int KetogenicNormGroup(Sex sex, int age);
// What the user must know about the norm of that age: the children's norm a younger child is given.
// Empty for every other age.
std::string KetogenicNormNote(int age);

// The meal shares "Verkställ" gives M meals: M equal shares in per cent with no decimals, as the
// settings window shows them ("100", "50", "33", "25", "20", "17", "14", "13", "11"), the other
// meals "0".
std::array<std::string, kMeals> KetogenicMealShareCells(int meals);

// Reads the inputs and, when they are all valid, fills the figures, the draft norm (slots 15..65 from
// the `normer` row of the age group, energy and the three energy nutrients from the figures,
// the rest as it was) and the norm texts. Tells nobody: returns the first wrong input, and then
// only the figures change: they are cleared.
std::optional<KetogenicInputError> ComputeKetogenicNorm(KetogenicState& ketogenic, NutrientVector& draftNorm,
                                                        Table& normer, const NutrientText& nutrientText);

// An empty norm grid: "Verkställ" would put an all-zero norm in force.
bool KetogenicNormMissing(const KetogenicState& ketogenic);

// The ".ketogen" lines: the sex, the six inputs, the 87 norm texts and ten "dummy" lines.
std::vector<std::string> KetogenicFileLines(const KetogenicState& ketogenic);
// Restores the sex, the inputs and the norm texts exactly as stored (66 of them in the older layout
// of fewer than 103 lines; the columns such a file lacks show `activeNorm`), then the figures of
// the inputs. Nothing happens for no lines.
void ReadKetogenicFileLines(KetogenicState& ketogenic, const std::vector<std::string>& lines,
                            const NutrientVector& activeNorm, const NutrientText& nutrientText);

// The caption of the ketogenic norm in force.
std::string KetogenicNormText(const KetogenicState& ketogenic, const KetogenicFigures& figures);

}  // namespace velmora
