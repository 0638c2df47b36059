#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace velmora {

class FoodTables;
class NutrientText;
struct Prompts;

// The sources of the top list, in the order of its radio group.
inline constexpr int kTopListSourceCount = 5;
enum class TopListSource { National, NationalPortion, Own, Manufacturers, Dabas };

std::string_view TopListSourceItem(int source);     // the radio group's item
std::string_view TopListSourceHeading(int source);  // the heading and window caption

// The nutrient list leaves out water and ash: 70 entries in slot order.
inline constexpr int kTopListEntryCount = 70;
int TopListEntrySlot(int entry);
// -1 for water, ash and anything that is no nutrient.
int TopListSlotEntry(int slot);

// Which national foods the list shows, as the main window's origin boxes.
struct TopListLanguages {
    bool swedish = true;
    bool norwegian = false;
    bool danish = false;
};

// One food of the list, as the line shows it.
struct TopListFood {
    std::string name;
    float value = 0;    // per 100 g, or per portion
    float portion = 0;  // grams; 0 when the table gives none (below 0.5)
};

struct TopList {
    int source = 0;
    int slot = 0;  // 0 until a nutrient is chosen
    std::string heading;
    std::vector<std::string> lines;  // richest first
    std::vector<TopListFood> foods;  // the same foods in the same order
};

// Every food of the source that holds the nutrient (more than 0.011 per 100 g), largest value
// first; equal values in descending order of the rest of the line. One ordered query.
Status BuildTopList(FoodTables& tables, int source, int slot, const NutrientText& texts,
                    const TopListLanguages& languages, TopList& list);

inline constexpr const char* kTopListFileName = "Naringstoppen.txt";

// The lines of the file: an empty line, "Näringsämne <label>" cut to 24 characters, an empty line
// and the first `count` result lines (a food name a spreadsheet would take for a formula gets a
// leading "'").
std::vector<std::string> TopListFileLines(const TopList& list, const NutrientText& texts, std::size_t count);

// A line count typed by the user: a whole number from 0 up, where 9999 (the prompt's "9999=alla")
// means every line however long the list is. Anything else gives nothing.
inline constexpr long long kTopListAllLines = 9999;
std::optional<long long> ParseTopListLineCount(std::string_view text);

// "Utskrift": asks for the number of lines and writes the file into `folder`, replacing an old one.
// Returns false when nothing was written (no nutrient chosen, cancelled, not a number, write failed).
bool WriteTopListFile(const TopList& list, const NutrientText& texts, const std::filesystem::path& folder,
                      Prompts& prompts);

}  // namespace velmora
