#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/foodtables.h"
#include "core/nutrients.h"
#include "language/languagetexts.h"

namespace velmora {

// Per cent of a food's energy from protein, fat, carbohydrate and alcohol.
struct Per100gEnergySplit {
    float protein = 0;
    float fat = 0;
    float carbohydrate = 0;
    float alcohol = 0;
    float Sum() const { return protein + fat + carbohydrate + alcohol; }
};

struct Per100gSlice {
    std::string label;
    unsigned colour = 0;  // 0xRRGGBB
    float value = 0;
};

// One pane of the per-100-g window: its lines and the pie below it.
struct Per100gPane {
    std::vector<std::string> lines;
    Per100gEnergySplit split;
    std::vector<Per100gSlice> pie;
};

// The food name, an empty line, then "label     value" for each nutrient shown. The label is cut or
// padded to 10 characters; a missing value shows as "-".
std::vector<std::string> Per100gLines(const FoodRecord& food, const NutrientText& text,
                                      const NutrientSelection& selection, bool allNutrients);

// A missing value counts as 0: it is not a negative amount of energy.
Per100gEnergySplit Per100gSplit(const NutrientVector& per100g, int alcoholFactor);

// Nothing when the shares sum to 10 or less; "Alko" only when alcohol is above 1 per cent.
std::vector<Per100gSlice> Per100gPie(const Per100gEnergySplit& split, const LanguageTexts& texts);

Per100gPane BuildPer100gPane(const FoodRecord& food, const NutrientText& text, const NutrientSelection& selection,
                             bool allNutrients, int alcoholFactor, const LanguageTexts& texts);

// The two panes and the lock: a new food goes left and the old left pane moves right, unless the
// left pane is locked, when the new food replaces only the right pane.
struct Per100gView {
    Per100gPane left;
    Per100gPane right;
    bool lockLeft = false;
    bool showAll = false;

    void Show(Per100gPane pane);
};

inline constexpr std::string_view kPer100gNotFoundPrefix = "Livsmedel med nr ";
std::string Per100gNotFoundText(std::string_view code);

// The food of the first of the national, manufacturers', own and product tables that has the code.
std::optional<FoodRecord> FindPer100gFood(FoodTables& tables, std::string_view code);

}  // namespace velmora
