/*
 * Estimates a person's daily energy need in kcal, and the BMI when weight and height allow it,
 * from the texts of the personal-norm window. A basal rate per kilogram is converted to kcal,
 * scaled up or down by BMI and age band, then raised by work and leisure levels; in the sick state
 * the result is replaced by a sick basal rate. The BMI also places a marker on a scale from 18.5
 * to 35.
 */
#include "norms/person.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "base/text.h"
#include "norms/energynorm.h"
#include "norms/norms.h"
#include "platform/textfile.h"

namespace velmora {
namespace {

// kcal per day that each work and leisure level adds.
constexpr float kWorkAdds[4] = {-150.0f, 0.0f, 300.0f, 500.0f};
constexpr float kLeisureAdds[4] = {-150.0f, 0.0f, 200.0f, 300.0f};
// Sick basal rates in kJ per kg and day for categories 0 to 2; category 3 uses the typed
// specialSick instead.
constexpr float kSickBasal[3] = {120.0f, 140.0f, 170.0f};

// Clamping keeps an out-of-range radio index inside the four-entry tables.
int Level(int index)
{
    return std::clamp(index, 0, 3);
}

} // namespace

PersonEnergy PersonEnergyNeed(const PersonProfile& profile)
{
    const float age = ParseDecimal(profile.age);
    const float weight = ParseDecimal(profile.weight);
    const float height = ParseDecimal(profile.height);
    const float basal = ParseDecimal(profile.healthyBasal);
    const bool man = profile.sex == Sex::Man;

    PersonEnergy result;
    // A basal rate of 140 kJ per kg at 70 kg gives 9800 / 4.184 ≈ 2342 kcal.
    float e = basal * weight / 4.184f;
    // A height of 100 cm or less gives no BMI and makes the need 0. Work and leisure are then not
    // added, because of the e > 1 guards.
    if (height > 100.0f) {
        const float bmi = weight * 10000.0f / (height * height);
        if (std::isfinite(bmi)) {
            if (man) {
                if (bmi < 20.0f) e = e * 1.1f;
                if (bmi > 25.0f) e = e * 0.9f;
            } else {
                if (bmi < 18.5f) e = e * 1.1f;
                if (bmi > 24.0f) e = e * 0.9f;
            }
            if (weight > 10.0f) result.bmi = bmi;
        }
    } else {
        e = 0;
    }
    // Ages 18 to 30 add 10 % and ages over 70 take off 10 %; age 11 or less zeroes the need. A man
    // of 25, 70 kg and 175 cm (BMI 22.9, unchanged) at 2342 kcal reaches 2576, plus 300 for work
    // level 2.
    if (age > 11.0f) {
        if (age > 17.9f && age < 30.1f) e = e * 1.1f;
        if (age > 70.0f) e = e * 0.9f;
    } else {
        e = 0;
    }
    if (e > 1.0f) e = e + kWorkAdds[Level(profile.workLevel)];
    if (e > 1.0f) e = e + kLeisureAdds[Level(profile.leisureLevel)];
    // The sick rate replaces e completely, so it ignores the BMI, the age, the activity levels and
    // the zeroing above.
    if (profile.healthState == 1) {
        const int category = Level(profile.sickCategory);
        const float sick = category == 3 ? ParseDecimal(profile.specialSick) : kSickBasal[category];
        e = sick * weight / 4.184f;
    }
    result.kcal = UsableEnergy(e) ? e : 0.0f;
    return result;
}

std::string PersonNeedText(float kcal)
{
    if (kcal <= 0.1f) return "- - - -  kcal /  kJ";
    return WholeText(kcal) + " kcal / " + WholeText(kcal * kKcalToKj) + " kJ";
}

BmiMarker BmiScalePosition(std::optional<float> bmi)
{
    BmiMarker marker;
    const float low = kBmiScaleEdges[0], high = kBmiScaleEdges[3];
    if (!bmi || !std::isfinite(*bmi)) {
        marker.caption = "BMI - - -";
        return marker;
    }
    marker.caption = "BMI " + FormatFixed(*bmi, 0, 1);
    marker.value = std::clamp(*bmi, low, high);
    // The fraction runs over 18.5 to 35; BMI 22.9 gives (22.9 − 18.5) / 16.5 ≈ 0.26.
    marker.fraction = (marker.value - low) / (high - low);
    return marker;
}

} // namespace velmora
