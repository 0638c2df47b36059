/*
 * Keeps the food picker's lists and indexes. Chosen foods go into sorted lists without duplicates,
 * one for recent foods and one per meal kind. A header index per food table is filled in one walk
 * over the table. The file also builds the key text that ties a list entry to its food, writes the
 * favourites file and gives the address of a food's information page.
 */
#include "foodpicker/foodlist.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "base/text.h"
#include "core/prompts.h"
#include "platform/datafolder.h"
#include "platform/tablestore.h"
#include "platform/textfile.h"

namespace velmora {

// Meals past 3 all share the snack list: meal 5 gives 3, and a negative meal gives 0.
int MealKindList(int meal) { return std::clamp(meal, 0, 3); }

bool AddSorted(std::vector<FoodListEntry>& list, const FoodListEntry& entry)
{
    // Duplicates are found by display text alone, with a linear scan done before the sorted
    // search.
    for (const FoodListEntry& existing : list) {
        if (existing.display == entry.display) return false;
    }
    // upper_bound places the entry after any entries that compare equal by CompareNameTexts, which
    // keeps the list sorted by that comparison.
    auto place = std::upper_bound(list.begin(), list.end(), entry, [](const FoodListEntry& a, const FoodListEntry& b) {
        return CompareNameTexts(a.display, b.display) < 0;
    });
    list.insert(place, entry);
    return true;
}

void AddSortedCapped(std::vector<FoodListEntry>& list, const FoodListEntry& entry, std::size_t capacity)
{
    // Trimming comes from the front, so the entries dropped are the first in sort order, whichever
    // was chosen last.
    AddSorted(list, entry);
    while (list.size() > capacity) list.erase(list.begin());
}

void RememberChosenFood(FoodPickerState& picker, int meal, const FoodListEntry& entry)
{
    AddSortedCapped(picker.recentFoods, entry, kFoodListCapacity);
    AddSortedCapped(picker.mealKindFoods[MealKindList(meal)], entry, kFoodListCapacity);
}

// ---- Indexes ------------------------------------------------------------------------------------

std::string FoodKeyText(std::string_view name, std::string_view code, std::string_view portion, std::string_view unit)
{
    std::string key;
    key.reserve(name.size() + code.size() + portion.size() + unit.size() + 3);
    // Name "Bröd", code "A1", portion "1" and unit "st" give "Bröd{A1}1@st"; IsFoodEntry relies on
    // the braces.
    key.append(name).append("{").append(code).append("}").append(portion).append("@").append(unit);
    return key;
}

bool FoodIndex::Add(std::string_view code, std::string_view name, std::string_view unit, std::string_view portion,
                    std::string_view group)
{
    // The check comes before emplace_back, so a full index never grows past its capacity.
    if (m_entries.size() >= m_capacity) return false;
    FoodIndexEntry& entry = m_entries.emplace_back();
    AssignShort(entry.code, code, 22);
    AssignShort(entry.name, name, 80);
    AssignShort(entry.unit, unit, 16);
    AssignShort(entry.portion, portion, 8);
    AssignShort(entry.group, group, 30);
    // The uppercase copies and flags come from the cut name, so a mark beyond the 80 characters is
    // not seen.
    entry.upperName = UpperCase(entry.name);
    entry.upperGroup = UpperCase(entry.group);
    entry.key = FoodKeyText(entry.name, entry.code, entry.portion, entry.unit);
    entry.placeholder = entry.upperName == "RESERV";
    entry.expired = ContainsText(entry.upperName, "UTGÅ");
    entry.norwegian = ContainsText(entry.upperName, "/NO");
    entry.danish = ContainsText(entry.upperName, "/DK");
    return true;
}

Status FillFoodIndex(Table& table, FoodIndex& index, bool withGroup, const std::function<void(int)>& progress)
{
    index.Clear();
    if (!table.IsOpen()) return Status::Ok();
    if (Status status = table.SetIndex("livsmedel"); !status) return status;
    // Widening before Reserve lets one allocation hold every record of the table.
    index.EnsureCapacity(static_cast<std::size_t>(table.RecordCount()));
    index.Reserve();
    std::vector<int> fields{table.FieldPosition("kod"), table.FieldPosition("livsmedel"), table.FieldPosition("enhet"),
                            table.FieldPosition("portionsstorlek")};
    if (withGroup) fields.push_back(table.FieldPosition("grupp1"));
    int read = 0;
    Status status = table.ReadFieldTexts(fields, [&](const std::vector<std::string>& f) {
        // The callback returns false once the index refuses an entry. The group column exists only
        // when withGroup added it, hence the empty view otherwise.
        if (!index.Add(f[0], f[1], f[2], f[3], withGroup ? std::string_view(f[4]) : std::string_view())) return false;
        ++read;
        if (progress) progress(read);
        return true;
    });
    // The table's index is reset to none whatever the walk returned.
    table.SetIndex("");
    return status;
}

bool IsFoodEntry(const FoodListEntry& entry)
{
    // An entry is a food only when its key has a '{' and a '}' after it; separator keys and the
    // empty no-match key fail.
    auto open = entry.key.find('{');
    return open != std::string::npos && entry.key.find('}', open) != std::string::npos;
}

// ---- Context menu -------------------------------------------------------------------------------

void WriteFavouritesList(const std::vector<FoodListEntry>& favourites, const std::filesystem::path& dataFolder)
{
    std::vector<std::string> lines;
    lines.reserve(favourites.size() * 2);
    for (const FoodListEntry& entry : favourites) {
        lines.push_back(entry.display);
        lines.push_back(entry.key);
    }
    // Display and key alternate, two lines per favourite, in list order.
    WriteTextLines(FindSmallFile(dataFolder, "favoriter.txt"), lines);
}

namespace {
constexpr std::string_view kNationalFoodPage = "https://soknaringsinnehall.livsmedelsverket.se/Home/FoodDetails/";
constexpr std::string_view kProductPage = "https://www.dabas.com/productsheet/";
}  // namespace

std::string ProductInfoAddress(std::string_view code, bool nationalFood, std::string_view manufacturerWww)
{
    // A "dab" code always goes to the product page, whatever nationalFood says.
    if (code.starts_with("dab")) {
        std::string gtin(code.substr(3));
        // A shorter GTIN gets leading zeros, so "dab12345" gives 00000000012345; a longer one is
        // used as it stands.
        if (gtin.size() < 14) gtin.insert(0, 14 - gtin.size(), '0');
        return std::string(kProductPage) + gtin;
    }
    if (nationalFood) return std::string(kNationalFoodPage) + std::string(code);
    return std::string(manufacturerWww);
}

}  // namespace velmora
