/*
 * Builds the per-100-g pane of one food from three pieces: the text lines of its nutrients, the
 * share of its energy from protein, fat, carbohydrate and alcohol, and the pie slices drawn from
 * those shares. BuildPer100gPane runs the steps in that order because the pie reads the split.
 * Per100gView holds two such panes and shifts them on each new food. The lookup and message
 * helpers find the food and word the not-found text.
 */
#include "figures/per100g.h"

#include "base/numbers.h"
#include "base/text.h"

namespace velmora {
namespace {

constexpr std::size_t kLabelWidth = 10;

float Grams(const NutrientVector& values, int slot)
{
    // A negative value marks a missing amount; it counts as 0 grams so it never lowers the energy
    // total.
    const float value = values[static_cast<std::size_t>(SlotIndex(slot))];
    return value < 0 ? 0.0f : value;
}

}  // namespace

std::vector<std::string> Per100gLines(const FoodRecord& food, const NutrientText& text,
                                      const NutrientSelection& selection, bool allNutrients)
{
    std::vector<std::string> lines{food.name, ""};
    for (int slot = kFirstNutrientSlot; slot <= kLastNutrientSlot; ++slot) {
        if (!allNutrients && !selection.IsSelected(slot)) continue;
        std::string label = CutToCapacity(text[slot].label, kLabelWidth);
        // Pads with spaces up to kLabelWidth as CharacterCount measures the label, so "Fett" (4)
        // gets 6 spaces.
        label.append(kLabelWidth - CharacterCount(label), ' ');
        const float value = food.nutrients[static_cast<std::size_t>(SlotIndex(slot))];
        lines.push_back(label + (value < 0 ? std::string("-") : FormatFixed(value, 0, text[slot].decimals)));
    }
    return lines;
}

Per100gEnergySplit Per100gSplit(const NutrientVector& per100g, int alcoholFactor)
{
    const float protein = Grams(per100g, slot::protein);
    const float fat = Grams(per100g, slot::fat);
    const float carbohydrate = Grams(per100g, slot::carbohydrate);
    const float alcohol = Grams(per100g, slot::alcohol);
    // Alcohol uses the caller's alcoholFactor instead of a fixed factor, and the same factor
    // scales its share below.
    const float total = protein * EnergyFactors::protein + fat * EnergyFactors::fat +
                        carbohydrate * EnergyFactors::carbohydrate + alcohol * static_cast<float>(alcoholFactor);
    Per100gEnergySplit split;
    // A total of 5 or less leaves every share 0, so a food with almost no energy is never divided
    // by a tiny total and gets no pie.
    if (total <= 5) return split;
    split.protein = protein * 170000.0f / total;
    split.fat = fat * 370000.0f / total;
    split.carbohydrate = carbohydrate * 170000.0f / total;
    split.alcohol = alcohol * 100.0f * static_cast<float>(alcoholFactor) / total;
    return split;
}

std::vector<Per100gSlice> Per100gPie(const Per100gEnergySplit& split, const LanguageTexts& texts)
{
    // An empty pie is returned whenever the split is all zeros, which covers the low-energy case
    // above.
    if (split.Sum() <= 10) return {};
    std::vector<Per100gSlice> pie{{texts.pieProtein, 0x008000, split.protein},
                                  {texts.pieFat, 0xFF0000, split.fat},
                                  {texts.pieCarbohydrate, 0x0000FF, split.carbohydrate}};
    if (split.alcohol > 1) pie.push_back({texts.pieAlcohol, 0xFFFF00, split.alcohol});
    return pie;
}

Per100gPane BuildPer100gPane(const FoodRecord& food, const NutrientText& text, const NutrientSelection& selection,
                             bool allNutrients, int alcoholFactor, const LanguageTexts& texts)
{
    Per100gPane pane;
    pane.lines = Per100gLines(food, text, selection, allNutrients);
    pane.split = Per100gSplit(food.nutrients, alcoholFactor);
    pane.pie = Per100gPie(pane.split, texts);
    return pane;
}

void Per100gView::Show(Per100gPane pane)
{
    // With the left pane locked only the right pane changes; otherwise the old left pane moves
    // right and the previous right pane is dropped.
    if (lockLeft) {
        right = std::move(pane);
        return;
    }
    right = std::move(left);
    left = std::move(pane);
}

std::string Per100gNotFoundText(std::string_view code)
{
    // For code "42" this gives "Livsmedel med nr 42 finns ej."
    return std::string(kPer100gNotFoundPrefix) + std::string(code) + " finns ej.";
}

std::optional<FoodRecord> FindPer100gFood(FoodTables& tables, std::string_view code)
{
    const std::optional<FoodSource> source = FindFood(tables, code, kAddOrder);
    if (!source) return std::nullopt;
    return ReadFoodRecord(tables[*source]);
}

}  // namespace velmora
