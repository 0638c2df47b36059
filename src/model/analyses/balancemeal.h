#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/result.h"
#include "core/nutrients.h"
#include "core/workspace.h"

namespace velmora {

// What one nutrient of the meal should come to, in the nutrient's own unit (kcal, g, mg ...). A
// second slot makes the target the sum of the two (protein plus carbohydrate for a ketogenic ratio).
struct BalanceTarget {
    int slot = 0;
    float value = 0;
    float weight = 1;
    int addedSlot = 0;
};

struct BalanceBounds {
    float minimum = 0;
    float maximum = 1000;
};

inline constexpr float kBalanceMaxGrams = 1000.0f;
// A target counts as met when the meal comes within this share of it.
inline constexpr float kBalanceExactPercent = 0.5f;

struct BalanceRequest {
    std::vector<BalanceTarget> targets;
    std::vector<int> lockedRows;         // rows 1..199 whose grams stay
    std::map<int, BalanceBounds> bounds; // by row; rows not named get 0..1000 g
};

struct BalanceRowResult {
    int row = 0;
    std::string code;
    std::string name;
    float grams = 0;    // today's
    float newGrams = 0; // proposed; equal to grams for locked and text rows
    bool locked = false;
    bool text = false;
};

struct BalanceTargetResult {
    BalanceTarget target;
    float achieved = 0;
    float deviation = 0; // per cent of the target, negative below it
};

struct BalanceResult {
    std::vector<BalanceRowResult> rows; // every used row of the meal, in row order
    std::vector<BalanceTargetResult> targets;
    bool exact = false; // every target met within kBalanceExactPercent
};

// The targets of a ketogenic meal: the energy, and fat and protein plus carbohydrate in the ratio
// (grams of fat per gram of protein and carbohydrate) at 9 and 4 kcal per gram.
std::vector<BalanceTarget> KetogenicBalanceTargets(float ratio, float kcal);

// The name of a target for messages and tables: the nutrient's label ("Fett g"), two joined by "+".
std::string BalanceTargetName(const BalanceTarget& target, const NutrientText& texts);

// Finds the grams of the meal's free food rows that bring it closest to the targets: the weighted sum
// of the relative deviations is smallest, within each row's bounds, and among equally close answers
// the one nearest today's grams wins. Text rows and locked rows keep their grams. Refuses input it
// cannot answer (no free row, a nutrient no free row has a value for, a negative target, bounds the
// wrong way round, a row outside the meal) with a message and no result; targets that cannot all be
// met still give the closest grams, with `exact` false.
Status BalanceMeal(const Meal& meal, const BalanceRequest& request, const NutrientText& texts,
                   BalanceResult& result);

} // namespace velmora
