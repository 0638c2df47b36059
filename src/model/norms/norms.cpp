#include "norms/norms.h"

#include <cmath>

#include "base/numbers.h"
#include "base/text.h"

namespace velmora {
namespace {

constexpr std::size_t I(int slot) { return static_cast<std::size_t>(SlotIndex(slot)); }

std::string Whole(float value) { return FormatFixed(value, 0, 0); }

}  // namespace

std::optional<int> WholeNumberCell(std::string_view text)
{
    std::size_t start = text.find_first_not_of(" \t");
    std::size_t end = text.find_last_not_of(" \t");
    if (start == std::string_view::npos) return std::nullopt;
    text = text.substr(start, end - start + 1);
    std::size_t i = 0;
    bool negative = false;
    if (text[0] == '+' || text[0] == '-') {
        negative = text[0] == '-';
        i = 1;
    }
    if (i >= text.size() || text.size() - i > 9) return std::nullopt;
    int value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

int NormGroupNumber(bool man, int age)
{
    if (age >= 2 && age <= 5) return 24;
    if (age >= 6 && age <= 9) return 25;
    int group = 0;
    if (age >= 10 && age <= 13) group = 1;
    else if (age >= 14 && age <= 17) group = 2;
    else if (age >= 18 && age <= 30) group = 3;
    else if (age >= 31 && age <= 60) group = 4;
    else if (age >= 61 && age <= 74) group = 5;
    else if (age >= 75 && age <= 110) group = 6;
    if (group == 0) return 0;
    return man ? group : group + 10;
}

NormRow ReadNormRow(const Table& table)
{
    NormRow row;
    row.nr = table.FieldInt("Nr");
    row.name = CutToCapacity(table.FieldText("Norm"), 80);
    for (int slot = kFirstNutrientSlot; slot <= kLastNutrientSlot; ++slot) {
        row.values[I(slot)] = static_cast<float>(table.FieldFloat(SlotFieldPosition(slot)));
    }
    return row;
}

void CheckNormEnergy(const NutrientVector& norm, const std::string& name, Prompts& prompts)
{
    const float kJ = norm[I(slot::kJ)], kcal = norm[I(slot::kcal)];
    if (std::fabs(kJ - 4.21f * kcal) > 200.0f) {
        prompts.inform("För stor skillnad mellan kJ (" + Whole(kJ) + ") och kcal (" + Whole(kcal) +
                       "). Om du ändrat normen kolla den, kontakta annars Brennvik");
    }
    const float e = 17.0f * norm[I(slot::protein)] + 37.0f * norm[I(slot::fat)] + 17.0f * norm[I(slot::carbohydrate)];
    if (std::fabs(kJ - e) > 50.0f) {
        prompts.inform(name + "    För stor skillnad mellan kJ (" + Whole(kJ) + ") och energigivare (" + Whole(e) +
                       "). Om du ändrat normen kolla den, kontakta annars Brennvik");
    }
}

}  // namespace velmora
