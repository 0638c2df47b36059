#pragma once

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace velmora {

struct Prompts;
class Table;

// An entry of a food list: the text shown and the key text behind it (name, "{code}", portion,
// "@", unit). Separator rows carry a fixed key without braces, the no-match row an empty key.
struct FoodListEntry {
    std::string display;
    std::string key;
};

// One food header of an index. The short strings are those of the source record; the rest is
// derived once when the entry is added, so that a search only compares bytes.
struct FoodIndexEntry {
    std::string code;     // 22
    std::string name;     // 80
    std::string unit;     // 16
    std::string portion;  // 8, the portion size as text
    std::string group;    // 30; national table: Grupp1, product database: the company

    std::string upperName;
    std::string upperGroup;
    std::string key;  // FoodKeyText of the entry
    bool placeholder = false;  // the name is "RESERV"
    bool expired = false;      // the name holds "UTGÅ"
    bool norwegian = false;    // "/NO"
    bool danish = false;       // "/DK"
};

// The headers of one food source in the order of its name index, up to a fixed capacity.
class FoodIndex {
public:
    explicit FoodIndex(std::size_t capacity) : m_capacity(capacity) {}

    // Cuts the texts to their capacities; false when the index is full.
    bool Add(std::string_view code, std::string_view name, std::string_view unit, std::string_view portion,
             std::string_view group = {});
    void Clear() { m_entries.clear(); }
    // Allocates the whole capacity at once, for an index about to be filled.
    void Reserve() { m_entries.reserve(m_capacity); }
    // A table larger than the capacity widens the index rather than losing foods from the list.
    void EnsureCapacity(std::size_t capacity) { m_capacity = std::max(m_capacity, capacity); }

    std::size_t Count() const { return m_entries.size(); }
    std::size_t Capacity() const { return m_capacity; }
    // Recipe entries carry the whole title in their key text, beyond the 80 characters of the name.
    void SetKey(std::size_t i, std::string key) { m_entries[i].key = std::move(key); }
    const FoodIndexEntry& operator[](std::size_t i) const { return m_entries[i]; }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

private:
    std::vector<FoodIndexEntry> m_entries;
    std::size_t m_capacity;
};

inline constexpr std::size_t kNationalIndexCapacity = 6001;
inline constexpr std::size_t kManufacturerIndexCapacity = 2001;
inline constexpr std::size_t kOwnFoodIndexCapacity = 2001;
inline constexpr std::size_t kDabasIndexCapacity = 11001;
inline constexpr std::size_t kRecipeIndexCapacity = 801;

// Which list the picker shows; only Favorit changes behaviour (the context menu's remove item).
enum class ListMode { Senaste, Namn, Favorit };

inline constexpr const char* kDabasCompanyPrompt = "  Select company";

// The food picker's state for a run: the food indexes, the lists and the filters.
struct FoodPickerState {
    FoodIndex national{kNationalIndexCapacity};
    FoodIndex manufacturers{kManufacturerIndexCapacity};
    FoodIndex ownFoods{kOwnFoodIndexCapacity};
    FoodIndex dabas{kDabasIndexCapacity};
    FoodIndex ownRecipes{kRecipeIndexCapacity};      // filled by the recipe registers
    FoodIndex generalRecipes{kRecipeIndexCapacity};

    // The food-group box: all groups (heading first) and what the origin boxes let through.
    std::vector<std::string> allGroups;
    std::vector<std::string> groups;
    int groupIndex = 0;
    // The company box of the product database; it exists once the index is loaded.
    std::vector<std::string> dabasCompanies{kDabasCompanyPrompt};
    int dabasCompanyIndex = 0;
    bool DabasLoaded = false;

    // The check boxes the search reads.
    bool swedish = false;
    bool norwegian = false;
    bool danish = false;
    bool dabasOn = false;
    bool ShowExpired = false;

    ListMode listMode = ListMode::Senaste;
    std::string LastSearchText;
    int ContextFoodIndex = -1;
    std::string ContextFoodCode;

    std::vector<FoodListEntry> shown;  // what the food list shows
    std::vector<FoodListEntry> favourites;
    std::vector<FoodListEntry> recentFoods;
    std::vector<FoodListEntry> mealKindFoods[4];  // breakfast, lunch, dinner, snacks
};

inline constexpr std::size_t kFoodListCapacity = 40;

// The list of a meal kind: 0 breakfast, 1 lunch, 2 dinner, 3 any snack.
int MealKindList(int meal);

// A list sorted by display text: the entry lands at its sorted place unless an entry with the same
// display text is there. Returns false when it was there already.
bool AddSorted(std::vector<FoodListEntry>& list, const FoodListEntry& entry);
// The same, and a list that then holds more than `capacity` loses its first entry.
void AddSortedCapped(std::vector<FoodListEntry>& list, const FoodListEntry& entry, std::size_t capacity);

// A food chosen in the food list goes to the recent foods and to the list of the current meal kind.
void RememberChosenFood(FoodPickerState& picker, int meal, const FoodListEntry& entry);

// ---- Indexes ------------------------------------------------------------------------------------

std::string FoodKeyText(std::string_view name, std::string_view code, std::string_view portion,
                        std::string_view unit);

// Refills the index from the table in the order of its index "livsmedel", in one walk. The group
// is taken only when asked for (national table, product database).
Status FillFoodIndex(Table& table, FoodIndex& index, bool withGroup,
                     const std::function<void(int)>& progress = {});



// ---- The food list --------------------------------------------------------------------------










// A food row of the shown list; separators and the no-match row are not foods.
bool IsFoodEntry(const FoodListEntry& entry);



// ---- Context menu -------------------------------------------------------------------------------

// favoriter.txt: display and key text of each favourite. Written at close, and by the desktop program
// (state.writeListsOnChange) as soon as the list changes, the emptied list included.
void WriteFavouritesList(const std::vector<FoodListEntry>& favourites, const std::filesystem::path& dataFolder);

// The product information page for a code: the product database's page for a "dab" code (by its
// 14-digit GTIN), the national food agency's page for a national food, else the manufacturer's own
// address. Empty when there is none.
std::string ProductInfoAddress(std::string_view code, bool nationalFood, std::string_view manufacturerWww);

}  // namespace velmora
