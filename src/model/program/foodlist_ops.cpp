/*
 * Builds the food picker's lists in state.picker. BuildFoodIndexes fills the national,
 * manufacturer and own-food indexes and the group box; LoadDabasIndex fills the product database
 * index once, on demand. FillFoodList rewrites picker.shown through ListWriter: for each source it
 * lists prefix matches, then the remaining contains matches, with a separator row between sources.
 * The group, favourites, recent and meal-kind lists replace picker.shown outright. Context actions
 * use the index stored by SetContextEntry, and favourites changes may be written straight to the
 * data folder.
 */
#include "program/foodlist_ops.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "base/text.h"
#include "core/prompts.h"
#include "platform/datafolder.h"
#include "platform/tablestore.h"
#include "platform/textfile.h"
#include "program/programstate.h"
#include "program/recalculate.h"
#include "program/workspace_ops.h"

namespace velmora {
namespace {

// The group box is a sorted list under its heading; "Bröd" is always there.
void BuildGroupList(ProgramState& state)
{
    FoodPickerState& picker = state.picker;
    // "Bröd" is added before sorting, then adjacent equal names are dropped, so it appears once
    // even when an entry carries it. The heading goes at index 0, which FilterOriginGroups skips
    // by starting at 1.
    std::vector<std::string> names{"Bröd"};
    for (const FoodIndexEntry& entry : picker.national) {
        if (!entry.group.empty()) names.push_back(entry.group);
    }
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return CompareNameTexts(a, b) < 0; });
    names.erase(std::unique(names.begin(), names.end()), names.end());
    picker.allGroups.clear();
    picker.allGroups.reserve(names.size() + 1);
    picker.allGroups.push_back(state.texts.foodGroupHeading);
    picker.allGroups.insert(picker.allGroups.end(), names.begin(), names.end());
}

}  // namespace

namespace {

constexpr std::string_view kNoMatch = "Ingen träff på  ";

// display is the row the user sees; key is what the entry carries, and it differs from display.
struct Separator {
    std::string_view display;
    std::string_view key;
};

constexpr Separator kManufacturerSeparator{"           --- FABRIKANTER (+ = wwwinfo) ---", " --- FABRIKANTER ---"};
constexpr Separator kOwnSeparator{"                         --- EGNA VÄRDEN ---", " --- EGNA VÄRDEN ---"};
constexpr Separator kDabasSeparator{"                         --- DABAS ---", " --- DABAS ---"};
constexpr Separator kDabasOffSeparator{"                         --- DABAS EJ AKTIVERAD ---",
                                       "         --- DABAS EJ AKTIVERAD ---"};
constexpr Separator kOwnRecipeSeparator{"                         --- RECEPT EGNA ---", " --- RECEPT EGNA---"};
constexpr Separator kGeneralRecipeSeparator{"                         --- RECEPT ALLMÄNNA ---", " --- RECEPT ALLMÄNNA---"};

// Each flag turns on one test in Passes; with all three false, every entry passes.
struct Filters {
    bool notPlaceholder = false;
    bool expiry = false;
    bool origin = false;
};

// Overwrites the list's entries in place, so that a search that follows another reuses their
// buffers instead of allocating every text anew.
class ListWriter {
public:
    explicit ListWriter(std::vector<FoodListEntry>& list) : m_list(list) {}
    // Trimming happens here, so leftover entries of a longer earlier list stay in place until the
    // writer goes out of scope.
    ~ListWriter() { m_list.resize(m_count); }
    void Put(std::string_view display, std::string_view key)
    {
        if (m_count < m_list.size()) {
            m_list[m_count].display.assign(display);
            m_list[m_count].key.assign(key);
        } else {
            m_list.push_back({std::string(display), std::string(key)});
        }
        ++m_count;
    }

private:
    std::vector<FoodListEntry>& m_list;
    std::size_t m_count = 0;
};

struct Search {
    // The text is upper-cased once. The first blank splits it: "KÖTT SOPPA" gives w1 "KÖTT" and w2
    // "SOPPA". Everything after that blank, further blanks included, stays in w2. The views point
    // into this object's s.
    explicit Search(std::string_view text) : s(UpperCase(text))
    {
        if (auto blank = s.find(' '); blank != std::string::npos) {
            twoWords = true;
            w1 = std::string_view(s).substr(0, blank);
            w2 = std::string_view(s).substr(blank + 1);
        }
        // "/ABC" gives company "ABC". This is the form SearchDabasCompany builds.
        if (!s.empty() && s.front() == '/') company = std::string_view(s).substr(1);
    }
    bool Prefix(const FoodIndexEntry& e) const
    {
        // This is a byte comparison, so upperName must be upper-cased the same way as the search
        // text.
        return e.upperName.size() >= s.size() && std::memcmp(e.upperName.data(), s.data(), s.size()) == 0;
    }
    bool Contains(const FoodIndexEntry& e) const
    {
        std::string_view n = e.upperName;
        // With two words, both must occur somewhere in the name, in any order.
        if (!twoWords) return n.find(s) != std::string_view::npos;
        return n.find(w1) != std::string_view::npos && n.find(w2) != std::string_view::npos;
    }

    std::string s;
    bool twoWords = false;
    std::string_view w1, w2;
    std::string_view company;  // the text after a leading "/": a company of the product database
};

bool Passes(const FoodIndexEntry& e, const Filters& filters, const FoodPickerState& picker)
{
    // Origin test: a Norwegian entry needs the Norwegian box and a Danish one the Danish box. An
    // entry marked neither counts as Swedish. An entry marked both needs both boxes.
    if (filters.notPlaceholder && e.placeholder) return false;
    if (filters.expiry && !picker.ShowExpired && e.expired) return false;
    if (filters.origin) {
        if (e.norwegian && !picker.norwegian) return false;
        if (e.danish && !picker.danish) return false;
        if (!e.norwegian && !e.danish && !picker.swedish) return false;
    }
    return true;
}

}  // namespace

namespace {
// The desktop program writes the list as soon as it changes, so that a crash cannot lose it.
void FavouritesChanged(const ProgramState& state)
{
    if (state.writeListsOnChange && !state.dataFolder.empty()) WriteFavouritesList(state.picker.favourites, state.dataFolder);
}
}  // namespace

Status BuildFoodIndexes(ProgramState& state)
{
    FoodPickerState& picker = state.picker;
    FoodTables& tables = state.foodTables;
    // status keeps the first failure; a later failure never replaces it. The group list is built
    // right after the national index, because it reads that index.
    Status status = FillFoodIndex(tables[FoodSource::Nalvex100], picker.national, true);
    BuildGroupList(state);
    if (Status next = FillFoodIndex(tables[FoodSource::Fabrikant], picker.manufacturers, false); status && !next) {
        status = next;
    }
    if (Status next = FillFoodIndex(tables[FoodSource::Egna], picker.ownFoods, false); status && !next) status = next;
    return status;
}

void LoadDabasIndex(ProgramState& state, const std::function<void(int)>& progress)
{
    FoodPickerState& picker = state.picker;
    // Companies are appended in the order they first appear; the set, seeded with the list as it
    // stands, skips names already present.
    if (picker.DabasLoaded) return;
    FillFoodIndex(state.foodTables[FoodSource::Dabas], picker.dabas, true, progress);
    std::unordered_set<std::string> listed(picker.dabasCompanies.begin(), picker.dabasCompanies.end());
    for (const FoodIndexEntry& entry : picker.dabas) {
        if (!entry.group.empty() && listed.insert(entry.group).second) picker.dabasCompanies.push_back(entry.group);
    }
    picker.DabasLoaded = true;
}

int FillFoodList(ProgramState& state, std::string_view text)
{
    FoodPickerState& picker = state.picker;
    // A name search always resets the group box and puts the list back into name mode.
    picker.groupIndex = 0;
    picker.listMode = ListMode::Namn;
    int count = 0;
    {
        ListWriter out(picker.shown);
        const Search search(text);

        auto scan = [&](const FoodIndex& index, const Filters& prefixFilters, const Filters& containsFilters,
                        bool byCompany) {
            // An empty search adds no entries, but the separators are still written and the
            // no-match row follows with an empty text.
            if (search.s.empty()) return;
            // The company box searches "/" + company; products whose names don't carry the company
            // are found by their company field.
            auto first = [&](const FoodIndexEntry& e) {
                // A company match counts only for the product database scan and only when the
                // search began with "/".
                return search.Prefix(e) || (byCompany && !search.company.empty() && e.upperGroup == search.company);
            };
            for (const FoodIndexEntry& e : index) {
                if (first(e) && Passes(e, prefixFilters, picker)) {
                    out.Put(e.name, e.key);
                    ++count;
                }
            }
            // Entries that matched the first pass are skipped here, so no entry is listed twice.
            // This pass uses its own filters: national placeholders are hidden among prefix
            // matches but may show among contains matches.
            for (const FoodIndexEntry& e : index) {
                if (!first(e) && search.Contains(e) && Passes(e, containsFilters, picker)) {
                    out.Put(e.name, e.key);
                    ++count;
                }
            }
        };

        // count holds only matched entries; separator rows are never counted.
        scan(picker.national, {true, true, true}, {false, true, true}, false);
        out.Put(kManufacturerSeparator.display, kManufacturerSeparator.key);
        scan(picker.manufacturers, {true, true, false}, {false, true, false}, false);
        out.Put(kOwnSeparator.display, kOwnSeparator.key);
        scan(picker.ownFoods, {true, false, false}, {}, false);
        if (picker.dabasOn) {
            out.Put(kDabasSeparator.display, kDabasSeparator.key);
            scan(picker.dabas, {true, false, false}, {}, true);
        } else {
            out.Put(kDabasOffSeparator.display, kDabasOffSeparator.key);
        }
        out.Put(kOwnRecipeSeparator.display, kOwnRecipeSeparator.key);
        scan(picker.ownRecipes, {}, {}, false);
        out.Put(kGeneralRecipeSeparator.display, kGeneralRecipeSeparator.key);
        scan(picker.generalRecipes, {}, {}, false);

        // The no-match row has an empty key.
        if (count == 0) out.Put(std::string(kNoMatch) + search.s, "");
    }
    // count is returned after the block ends, so picker.shown has already been trimmed by
    // ListWriter.
    return count;
}

void FilterOriginGroups(ProgramState& state)
{
    FoodPickerState& picker = state.picker;
    picker.groups.clear();
    picker.groups.push_back(state.texts.foodGroupHeading);
    for (std::size_t i = 1; i < picker.allGroups.size(); ++i) {
        const std::string& name = picker.allGroups[i];
        if (name.empty()) continue;
        // Norwegian groups are marked as written; there are no Danish groups of their own.
        const bool norwegian = name.find("/No") != std::string::npos;
        if (norwegian ? !picker.norwegian : !picker.swedish) continue;
        picker.groups.push_back(name);
    }
    // The rebuilt box starts at its heading again.
    picker.groupIndex = 0;
}

void FilterFoodGroup(ProgramState& state, int groupIndex)
{
    FoodPickerState& picker = state.picker;
    // The list is cleared first, so a bad index, or index 0 (the heading), leaves it empty.
    picker.shown.clear();
    if (groupIndex < 0 || groupIndex >= static_cast<int>(picker.groups.size())) return;
    picker.groupIndex = groupIndex;
    if (groupIndex == 0) return;  // the heading
    const std::string g = UpperCase(picker.groups[static_cast<std::size_t>(groupIndex)]);
    // Names shorter than 3 characters (as CharacterCount counts them) must equal the group: "AB"
    // matches only "AB". Longer names may occur anywhere in it, so "ABC" also matches "XABCY".
    const bool exact = CharacterCount(g) < 3;
    for (const FoodIndexEntry& e : picker.national) {
        if (exact ? e.upperGroup == g : ContainsText(e.upperGroup, g)) picker.shown.push_back({e.name, e.key});
    }
}

int OriginBoxClicked(ProgramState& state, std::string_view searchText)
{
    const int count = FillFoodList(state, searchText);
    state.picker.LastSearchText = std::string(searchText);
    // The name list, the remembered search text, the company choice and the group box are all
    // refreshed together after an origin box changes.
    state.picker.dabasCompanyIndex = 0;
    FilterOriginGroups(state);
    return count;
}

int AskShowExpired(ProgramState& state, Prompts& prompts, std::string_view searchText)
{
    // Cancel, or any other answer, keeps ShowExpired as it was, but the list is still rebuilt.
    switch (prompts.ask(state.texts.showExpiredQuestion, Buttons::YesNoCancel)) {
    case Answer::Yes: state.picker.ShowExpired = true; break;
    case Answer::No: state.picker.ShowExpired = false; break;
    default: break;
    }
    return OriginBoxClicked(state, searchText);
}

std::optional<int> SearchByPrompt(ProgramState& state, Prompts& prompts)
{
    auto word = prompts.input("Skriv ett ord att söka på (t.ex. soppa)", state.texts.searchWordEnter, "");
    if (!word) return std::nullopt;
    // Cancel and texts under two characters both give nullopt; only the short text gets a message.
    if (CharacterCount(*word) < 2) {
        prompts.inform("Minst två tecken behövs för att söka");
        return std::nullopt;
    }
    const int count = FillFoodList(state, *word);
    state.picker.LastSearchText = *word;
    return count;
}

bool SwitchDabas(ProgramState& state, Prompts& prompts, bool checked)
{
    state.picker.dabasOn = checked;
    // The warning is shown on every switch, off as well as on.
    prompts.inform("OBS! Dabas-produkter är ofta ofullständigt deklarerade och produkter kan utgå i kommande "
                   "uppdateringar");
    // The list is refilled at once from whatever the index holds now; true only tells the caller
    // that the index has not been loaded yet.
    const bool mustLoad = !state.picker.DabasLoaded;
    FillFoodList(state, state.picker.LastSearchText);
    return mustLoad;
}

std::optional<int> SearchDabasCompany(ProgramState& state, int companyIndex)
{
    FoodPickerState& picker = state.picker;
    // Index 0 is never searched.
    if (companyIndex <= 0 || companyIndex >= static_cast<int>(picker.dabasCompanies.size())) return std::nullopt;
    picker.dabasCompanyIndex = companyIndex;
    // The leading "/" sends the search down Search's company path.
    return FillFoodList(state, "/" + picker.dabasCompanies[static_cast<std::size_t>(companyIndex)]);
}

void ShowFavourites(ProgramState& state)
{
    state.picker.shown = state.picker.favourites;
    state.picker.listMode = ListMode::Favorit;
}

void ShowRecentFoods(ProgramState& state) { state.picker.shown = state.picker.recentFoods; }

void ShowMealKindList(ProgramState& state, int meal)
{
    state.picker.shown = state.picker.mealKindFoods[MealKindList(meal)];
}

bool ChooseFoodListEntry(ProgramState& state, Prompts& prompts, int index)
{
    const auto& shown = state.picker.shown;
    if (index < 0 || index >= static_cast<int>(shown.size())) return false;
    const FoodListEntry entry = shown[static_cast<std::size_t>(index)];  // AddFood may change the lists
    if (!IsFoodEntry(entry)) return false;
    AddFood(state, prompts, entry);
    return true;
}

int AddTextRow(ProgramState& state, std::string_view text)
{
    // The text goes into the first empty row of the current meal; Recalculate then runs on the
    // changed calculation.
    const int row = state.calculation.FirstEmptyRow(state.CurrentDay, state.CurrentMeal);
    MakeTextRow(state.calculation.Row(state.CurrentDay, state.CurrentMeal, row), text);
    state.CalculationDirty = true;
    Recalculate(state);
    return row;
}

bool SetContextEntry(ProgramState& state, int index)
{
    FoodPickerState& picker = state.picker;
    if (index < 0 || index >= static_cast<int>(picker.shown.size())) return false;
    picker.ContextFoodIndex = index;
    // The code is the part of the key between braces.
    picker.ContextFoodCode = TextBetweenBraces(picker.shown[static_cast<std::size_t>(index)].key);
    return true;
}

bool AddContextEntryToFavourites(ProgramState& state)
{
    FoodPickerState& picker = state.picker;
    const int index = picker.ContextFoodIndex;
    if (index < 0 || index >= static_cast<int>(picker.shown.size())) return false;
    const FoodListEntry entry = picker.shown[static_cast<std::size_t>(index)];
    if (!IsFoodEntry(entry)) return false;
    // Nothing is written when AddSorted reports that it did not insert.
    if (!AddSorted(picker.favourites, entry)) return false;
    FavouritesChanged(state);
    return true;
}

bool RemoveContextEntryFromFavourites(ProgramState& state)
{
    FoodPickerState& picker = state.picker;
    const int index = picker.ContextFoodIndex;
    // Only in favourites mode does the stored index point into the favourites list. After the
    // erase, the index is cleared and the list is shown again.
    if (picker.listMode != ListMode::Favorit || index < 0 || index >= static_cast<int>(picker.favourites.size())) {
        return false;
    }
    picker.favourites.erase(picker.favourites.begin() + index);
    FavouritesChanged(state);
    picker.ContextFoodIndex = -1;
    ShowFavourites(state);
    return true;
}

std::string ProductInfoAddressFor(ProgramState& state, std::string_view code)
{
    if (code.empty()) return {};
    // A code starting with "dab" gets its address without a lookup. National codes come next, then
    // manufacturer codes, which also pass the table's "www" field. Any other code gives an empty
    // text.
    if (code.starts_with("dab")) return ProductInfoAddress(code, false, {});
    static constexpr FoodSource national[] = {FoodSource::Nalvex100};
    if (FindFood(state.foodTables, code, national)) return ProductInfoAddress(code, true, {});
    static constexpr FoodSource manufacturers[] = {FoodSource::Fabrikant};
    if (FindFood(state.foodTables, code, manufacturers)) {
        return ProductInfoAddress(code, false, state.foodTables[FoodSource::Fabrikant].FieldText("www"));
    }
    return {};
}

}  // namespace velmora
