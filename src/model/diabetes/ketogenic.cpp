/*
 * Turns the inputs of the ketogenic diet window into daily figures and a norm, and stores the
 * window's state as ".ketogen" lines. CheckKetogenicInput validates one input cell.
 * ComputeKetogenicFigures runs it over all six inputs in grid order and solves the energy balance.
 * ComputeKetogenicNorm then fills the draft norm from the `normer` row that KetogenicNormGroup
 * picks, puts the figures into energy and the three energy nutrients, and refreshes the norm
 * texts. KetogenicFileLines and ReadKetogenicFileLines write and restore the sex, inputs and norm
 * texts, and reading recomputes the figures from the restored inputs.
 */
#include "diabetes/ketogenic.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/numbers.h"
#include "norms/norms.h"

namespace velmora {
namespace {

// Index of a slot in a NutrientVector, and of an input in the cells array.
constexpr std::size_t I(int slot) { return static_cast<std::size_t>(SlotIndex(slot)); }
constexpr std::size_t Row(KetogenicInput input) { return static_cast<std::size_t>(input); }

// Lines of a ".ketogen" file: the sex, the six inputs, the norm texts and ten "dummy" lines. Files
// of fewer than 103 lines come from the older layout of 66 norm texts.
constexpr std::size_t kFirstNormLine = 1 + kKetogenicInputCount;
constexpr std::size_t kOlderNormTexts = 66;
// KetogenicFileLines writes 1 + 6 + 87 + 10 = 104 lines; a file shorter than this bound is read as
// holding 66 norm texts.
constexpr std::size_t kCurrentLayoutLines = 103;

const char* const kAgeMessage = "Skriv ålder som ett heltal.";

// The `normer` rows of children, which the table of boys and girls does not reach below 10 years.
constexpr int kChildren2To5 = 24;
constexpr int kChildren6To9 = 25;

// `empty` is true for a cell with no characters or only blanks and tabs.
KetogenicInputError Wrong(KetogenicInput input, std::string message, const std::string& cell)
{
    const bool empty = cell.find_first_not_of(" \t") == std::string::npos;
    return {input, std::move(message), empty};
}

// A number above 0 and at most `max`; NaN, infinities and unreadable texts fail the test too.
std::optional<float> PositiveUpTo(const std::string& cell, float max)
{
    float value = 0;
    // The comparison is negated so that NaN, which fails every comparison, is refused.
    if (!TryParseDecimal(cell, value) || !(value > 0.0f && value <= max)) return std::nullopt;
    return value;
}

// A norm value as the norm grid shows it: with the slot's display decimals.
std::string NormText(float value, const NutrientText& nutrientText, std::size_t index)
{
    // The vector index is mapped back to its slot to find that slot's decimals.
    return FormatFixed(value, 0, nutrientText[IndexSlot(static_cast<int>(index))].decimals);
}

}  // namespace

KetogenicFigures KetogenicFigures::PerMeal() const
{
    // Figures from ComputeKetogenicFigures have at least one meal, so the divisor is positive:
    // 1600 kcal over 4 meals gives 400 kcal per meal.
    const float m = static_cast<float>(meals);
    return {kcal / m, fat / m, protein / m, carbohydrate / m, meals};
}

int KetogenicNormGroup(Sex sex, int age)
{
    // Ages outside 0..110 give 0, which names no row; ages 0..5 all get the 2-5 row.
    if (age < 0 || age > kKetogenicMaxAge) return 0;
    if (age <= 5) return kChildren2To5;
    if (age <= 9) return kChildren6To9;
    // Upper age of each group; a boy is a child up to 14, a girl up to 13.
    static constexpr int kMen[] = {14, 18, 30, 60, 75, 110};
    static constexpr int kWomen[] = {13, 17, 30, 60, 74, 110};
    const int* upper = sex == Sex::Man ? kMen : kWomen;
    // Walks the upper ages until the age fits; the last bound is 110, so the walk stops inside the
    // array. Example: a girl of 14 is past 13 but within 17, so group 2 and row 12; a boy of 10
    // gets row 1. Boys get rows 1..6 and girls rows 11..16.
    int group = 1;
    while (age > upper[group - 1]) ++group;
    return sex == Sex::Man ? group : group + 10;
}

std::string KetogenicNormNote(int age)
{
    // Only ages 0 and 1, which KetogenicNormGroup gives the 2-5 row.
    if (age < 0 || age > 1) return {};
    return "För barn under 2 år används normen för barn 2-5 år.";
}

std::optional<KetogenicInputError> CheckKetogenicInput(const std::array<std::string, kKetogenicInputCount>& cells,
                                                       KetogenicInput input, float* value)
{
    const std::string& cell = cells[Row(input)];
    float number = 0;
    std::optional<std::string> message;
    switch (input) {
    case KetogenicInput::Age: {
        const std::optional<int> age = WholeNumberCell(cell);
        if (!age) message = kAgeMessage;
        else if (*age < 0 || *age > kKetogenicMaxAge) message = "Skriv ålder som ett heltal från 0 till 110.";
        else number = static_cast<float>(*age);
        break;
    }
    case KetogenicInput::Weight:
        if (auto v = PositiveUpTo(cell, kKetogenicMaxWeight)) number = *v;
        else message = "Skriv önskvärd vikt i kg, ett tal över 0 och högst 250.";
        break;
    case KetogenicInput::KcalPerKg:
        if (auto v = PositiveUpTo(cell, kKetogenicMaxKcalPerKg)) number = *v;
        else message = "Skriv kalorier/kg, ett tal över 0 och högst 200.";
        break;
    case KetogenicInput::ProteinPerKg:
        if (auto v = PositiveUpTo(cell, kKetogenicMaxProteinPerKg)) number = *v;
        else message = "Skriv gram protein/kg, ett tal över 0 och högst 10.";
        break;
    case KetogenicInput::Ratio:
        if (auto v = PositiveUpTo(cell, kKetogenicMaxRatio)) number = *v;
        else message = "Skriv ratio som ett tal över 0 och högst 10, t.ex. 4 för 4:1.";
        break;
    case KetogenicInput::Meals:
        // Fewer than one meal counts as one; a count the meal shares cannot be divided into is refused.
        if (TryParseDecimal(cell, number) && std::isfinite(number)) {
            number = std::max(number, 1.0f);
            if (number <= static_cast<float>(kKetogenicMaxMeals) && number == std::floor(number)) break;
        }
        message = "Skriv antal måltider per dag som ett heltal från 1 till 9.";
        break;
    }
    if (message) return Wrong(input, std::move(*message), cell);
    // *value is written only for a valid input; on error it keeps what it held.
    if (value) *value = number;
    return std::nullopt;
}

KetogenicOutcome ComputeKetogenicFigures(const std::array<std::string, kKetogenicInputCount>& cells)
{
    std::array<float, kKetogenicInputCount> v{};
    for (std::size_t i = 0; i < kKetogenicInputCount; ++i) {
        // Stops at the first wrong input in grid order, so later cells are not checked.
        if (auto error = CheckKetogenicInput(cells, static_cast<KetogenicInput>(i), &v[i])) return {std::nullopt, error};
    }
    const float weight = v[Row(KetogenicInput::Weight)], kcalPerKg = v[Row(KetogenicInput::KcalPerKg)];
    const float proteinPerKg = v[Row(KetogenicInput::ProteinPerKg)], ratio = v[Row(KetogenicInput::Ratio)];

    // 9 kcal per gram of fat, 4 per gram of protein and carbohydrate, and fat = R (protein + carbohydrate).
    KetogenicFigures figures;
    figures.kcal = weight * kcalPerKg;
    figures.protein = weight * proteinPerKg;
    // From kcal = 9 fat + 4 (protein + carbohydrate) and fat = R (protein + carbohydrate), protein
    // + carbohydrate = kcal / (9R + 4). Example: 20 kg at 80 kcal/kg is 1600 kcal, and 1.5 g/kg
    // gives 30 g protein. Ratio 4 gives 1600 / 40 = 40 g, so 10 g carbohydrate and 160 g fat (1440
    // + 160 = 1600 kcal).
    figures.carbohydrate = figures.kcal / (9.0f * ratio + 4.0f) - figures.protein;
    figures.fat = (figures.carbohydrate + figures.protein) * ratio;
    // The meal count has been checked to be whole, so the cast loses nothing.
    figures.meals = static_cast<int>(v[Row(KetogenicInput::Meals)]);
    return {figures, std::nullopt};
}

std::array<std::string, kMeals> KetogenicMealShareCells(int meals)
{
    std::array<std::string, kMeals> cells;
    cells.fill("0");
    if (meals >= 1 && meals <= kKetogenicMaxMeals) {
        // Rounded to no decimals: 3 meals give "33" each and 6 give "17"; a count outside 1..9
        // leaves every cell "0".
        const std::string share = FormatFixed(100.0 / meals, 0, 0);
        for (int m = 0; m < meals; ++m)
            cells[static_cast<std::size_t>(m)] = share;
    }
    return cells;
}

std::optional<KetogenicInputError> ComputeKetogenicNorm(KetogenicState& ketogenic, NutrientVector& draft,
                                                        Table& normer, const NutrientText& nutrientText)
{
    KetogenicOutcome outcome = ComputeKetogenicFigures(ketogenic.cells);
    if (outcome.error) {
        // Figures of the inputs before would stand beside an input they were not computed from.
        ketogenic.figures.reset();
        return outcome.error;
    }
    const KetogenicFigures& figures = *outcome.figures;
    ketogenic.figures = figures;

    if (normer.IsOpen()) {
        // The dereference holds because ComputeKetogenicFigures has just accepted this age cell.
        const int age = *WholeNumberCell(ketogenic.cells[Row(KetogenicInput::Age)]);
        // Looks up the group's row in the default index. If the row is not found, the first row is
        // used; an empty table leaves the draft's vitamins and minerals as they were.
        normer.SetIndex("");
        normer.FindKey(static_cast<long long>(KetogenicNormGroup(ketogenic.sex, age)));
        if (normer.Eof()) normer.First();
        if (!normer.Eof()) {
            const NormRow row = ReadNormRow(normer);
            for (int slot = kFirstNutrientSlot; slot <= slot::selenium; ++slot) draft[I(slot)] = row.values[I(slot)];
        }
    }
    // Set after the row copy, so the figures win over any value the row gave these slots.
    draft[I(slot::kJ)] = figures.kcal * kKcalToKj;
    draft[I(slot::kcal)] = figures.kcal;
    draft[I(slot::protein)] = figures.protein;
    draft[I(slot::fat)] = figures.fat;
    draft[I(slot::carbohydrate)] = figures.carbohydrate;
    for (std::size_t i = 0; i < kKetogenicNormTexts; ++i) {
        // Texts past the last nutrient are left empty.
        ketogenic.normTexts[i] = i < kNutrientCount ? NormText(draft[i], nutrientText, i) : std::string();
    }
    return std::nullopt;
}

bool KetogenicNormMissing(const KetogenicState& ketogenic)
{
    // True only when every nutrient text reads as zero.
    return std::none_of(ketogenic.normTexts.begin(), ketogenic.normTexts.begin() + kNutrientCount,
                        [](const std::string& text) { return ParseDecimal(text) != 0.0f; });
}

std::string KetogenicNormText(const KetogenicState& ketogenic, const KetogenicFigures& figures)
{
    return "Ketogen norm: " + std::to_string(figures.meals) + " måltider/dag, " + std::string(SexText(ketogenic.sex)) +
           "  " + ketogenic.cells[Row(KetogenicInput::Age)] + " år, " + FormatFixed(figures.kcal, 0, 2) + " kcal/dag";
}

std::vector<std::string> KetogenicFileLines(const KetogenicState& ketogenic)
{
    std::vector<std::string> lines{std::string(SexText(ketogenic.sex))};
    lines.insert(lines.end(), ketogenic.cells.begin(), ketogenic.cells.end());
    lines.insert(lines.end(), ketogenic.normTexts.begin(), ketogenic.normTexts.end());
    // Ten filler lines close the file after the norm texts.
    lines.insert(lines.end(), 10, "dummy");
    return lines;
}

void ReadKetogenicFileLines(KetogenicState& ketogenic, const std::vector<std::string>& lines,
                            const NutrientVector& activeNorm, const NutrientText& nutrientText)
{
    if (lines.empty()) return;
    ketogenic.sex = SexFromText(lines[0]);
    // A file too short to hold every input leaves the missing inputs as they were.
    for (std::size_t i = 0; i < kKetogenicInputCount && 1 + i < lines.size(); ++i) ketogenic.cells[i] = lines[1 + i];
    // A file under 103 lines holds 66 norm texts. The columns after those, and any past the end of
    // a short file, are filled from the active norm.
    const std::size_t stored = lines.size() < kCurrentLayoutLines ? kOlderNormTexts : kKetogenicNormTexts;
    for (std::size_t i = 0; i < kKetogenicNormTexts; ++i) {
        if (i < stored && kFirstNormLine + i < lines.size()) {
            ketogenic.normTexts[i] = lines[kFirstNormLine + i];
        } else {
            ketogenic.normTexts[i] = i < kNutrientCount ? NormText(activeNorm[i], nutrientText, i) : std::string();
        }
    }
    // Figures are recomputed from the inputs rather than read; inputs that fail leave no figures.
    ketogenic.figures = ComputeKetogenicFigures(ketogenic.cells).figures;
}

}  // namespace velmora
