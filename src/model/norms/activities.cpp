/*
 * Computes the activity windows' figures. These are a basal metabolic rate from sex, age and
 * weight by age-banded linear equations, the kJ texts of a list row, and the groups and table
 * entries offered for choosing. ActivityGroups and OfferedActivities both filter through
 * IsOffered, so short-named entries appear in neither. ActivityState is only read here.
 */
#include "norms/activities.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "core/editlock.h"
#include "base/text.h"
#include "norms/energynorm.h"
#include "norms/norms.h"
#include "platform/datafolder.h"
#include "platform/textfile.h"

namespace velmora {
namespace {

// One age band: lastAge is the oldest whole year it covers. The bands are searched in rising
// order, so the first band whose lastAge is at least the age applies.
struct BasalEquation {
    int lastAge;
    float manSlope, manConstant, womanSlope, womanConstant;
};
constexpr BasalEquation kBasalEquations[] = {
    {3, 60.9f, -54.0f, 61.0f, -51.0f},  {10, 22.7f, 495.0f, 22.5f, 499.0f},
    {18, 17.5f, 651.0f, 12.2f, 746.0f}, {30, 15.3f, 679.0f, 14.7f, 496.0f},
    {60, 11.6f, 879.0f, 8.7f, 829.0f},  {110, 13.5f, 487.0f, 10.5f, 596.0f},
};

} // namespace

int RoundedAge(float age)
{
    const float rounded = std::round(age);
    // The negated range test also turns NaN into -1, and the upper bound keeps the cast to int in
    // range.
    if (!(rounded >= 0.0f && rounded <= 1000.0f)) return -1;
    return static_cast<int>(rounded);
}

bool ActivityTableEntry::IsOffered() const
{
    return CharacterCount(name) >= 3;
}

std::optional<float> BasalMetabolicRate(bool man, float age, float weight)
{
    const int years = RoundedAge(age);
    // A woman of 30.4 years and 60 kg rounds to 30 and gets 14.7 * 60 + 496 = 1378.
    if (years < 0 || years > 110) return std::nullopt;
    for (const BasalEquation& eq : kBasalEquations) {
        if (years <= eq.lastAge) {
            return man ? eq.manSlope * weight + eq.manConstant : eq.womanSlope * weight + eq.womanConstant;
        }
    }
    // This is not reached for years 0..110, since the last band ends at 110.
    return std::nullopt;
}

std::string ActivityLabel(const ActivityTableEntry& entry)
{
    return entry.name + " (" + entry.factor + ")";
}

ActivityKjTexts ActivityRowKj(const ActivityRow& row)
{
    if (row.IsEmpty()) return {};
    // The row's kcal texts are parsed back, scaled by kKcalToKj and shown as whole numbers; an
    // empty row gives two empty texts.
    return {WholeText(ParseDecimal(row.energyPerMinute) * kKcalToKj),
            WholeText(ParseDecimal(row.energy) * kKcalToKj)};
}

std::vector<std::string> ActivityGroups(const ActivityState& activities)
{
    // The all-groups entry is seeded first, so a table group spelled like it in another letter
    // case is not added a second time.
    std::vector<std::string> groups{kAllActivityGroups};
    for (const ActivityTableEntry& entry : activities.table) {
        if (!entry.IsOffered() || entry.group.empty()) continue;
        const bool known = std::any_of(groups.begin(), groups.end(), [&](const std::string& group) {
            return EqualsIgnoreCase(group, entry.group);
        });
        if (!known) groups.push_back(entry.group);
    }
    std::sort(groups.begin(), groups.end(),
              [](const std::string& a, const std::string& b) { return CompareNameTexts(a, b) < 0; });
    return groups;
}

std::vector<int> OfferedActivities(const ActivityState& activities, const std::string& group)
{
    // Here an entry matches its group by exact text.
    const bool all = group == kAllActivityGroups;
    std::vector<int> offered;
    for (int i = 0; i < kActivityTableRows; ++i) {
        const ActivityTableEntry& entry = activities.table[static_cast<std::size_t>(i)];
        if (entry.IsOffered() && (all || entry.group == group)) offered.push_back(i);
    }
    // Each offered label is built once rather than per comparison. stable_sort keeps entries with
    // equal labels in table order.
    std::vector<std::string> labels(activities.table.size());
    for (int i : offered)
        labels[static_cast<std::size_t>(i)] = ActivityLabel(activities.table[static_cast<std::size_t>(i)]);
    std::stable_sort(offered.begin(), offered.end(), [&](int a, int b) {
        return CompareNameTexts(labels[static_cast<std::size_t>(a)], labels[static_cast<std::size_t>(b)]) < 0;
    });
    return offered;
}

bool UnlockActivityTable(Prompts& prompts)
{
    return AskPassword(prompts, kDefaultTableEditPassword, "Fel lösenord!");
}

} // namespace velmora
