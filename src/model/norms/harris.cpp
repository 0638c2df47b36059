/*
 * Computes the Harris-Benedict window's energy need and BMI texts from four typed cells: age,
 * weight, height and activity factor. Each cell is read with ParseDecimal. Both texts fall back to
 * "- - -" when an input is out of range or the arithmetic gives no usable figure.
 */
#include "norms/harris.h"

#include <cmath>

#include "base/numbers.h"
#include "norms/energynorm.h"
#include "norms/norms.h"
#include "platform/textfile.h"

namespace velmora {
std::optional<float> HarrisEnergyNeed(const HarrisInputs& inputs)
{
    const float age = ParseDecimal(inputs.cells[0]);
    const float weight = ParseDecimal(inputs.cells[1]);
    const float height = ParseDecimal(inputs.cells[2]);
    const float factor = ParseDecimal(inputs.cells[3]);
    // The negated test also refuses NaN in any cell.
    if (!(age > 9.0f && weight > 9.0f && height > 100.0f && factor > 0.9f)) return std::nullopt;
    // A man of 30 years, 70 kg and 175 cm gets 66.5 + 959 + 875 - 204 = 1696.5. With factor 1.5,
    // that gives a need of 2544.75.
    const float bmr = inputs.sex == Sex::Man ? 66.5f + 13.7f * weight + 5.0f * height - 6.8f * age
                                      : 655.1f + 9.6f * weight + 1.8f * height - 4.7f * age;
    float need = bmr * factor;
    // Unit 0 gives the need in kJ; any other unit leaves it in kcal.
    if (inputs.unit == 0) need = need * kKcalToKj;
    // A very old age drives the equations below zero; that is no need to build a norm on.
    if (!(need > 0.0f) || !UsableEnergy(need)) return std::nullopt;
    return need;
}

std::string HarrisFigureText(std::optional<float> need)
{
    return need ? WholeText(*need) : "- - -";
}

std::string HarrisBmiText(const HarrisInputs& inputs)
{
    const float weight = ParseDecimal(inputs.cells[1]);
    const float height = ParseDecimal(inputs.cells[2]);
    if (!(weight > 10.0f && height > 100.0f)) return "- - -";
    // Height is in centimetres, so 70 kg at 175 cm gives 700000 / 30625 = 22.9.
    const float bmi = weight * 10000.0f / (height * height);
    if (!std::isfinite(bmi)) return "- - -";
    return "BMI " + FormatFixed(bmi, 0, 1);
}

} // namespace velmora
