#pragma once

#include "core/prompts.h"
#include "foodpicker/foodlist.h"

namespace velmora {

struct ProgramState;

// Start-up: the national table's index and its group list, then the manufacturers' and own foods.
// A table that is not open leaves its index empty.
Status BuildFoodIndexes(ProgramState& state);
// Loads the product database's index and its company list once per run; progress receives the
// number of products read so far.
void LoadDabasIndex(ProgramState& state, const std::function<void(int)>& progress = {});
// Rebuilds the shown list from all sources for a search text and returns the number of matches.
int FillFoodList(ProgramState& state, std::string_view text);
// Rebuilds the visible group box from the full group list under the origin boxes.
void FilterOriginGroups(ProgramState& state);
// A change of the group box: the national foods of that group (the heading lists nothing).
void FilterFoodGroup(ProgramState& state, int groupIndex);
// A click on an origin box (already set in the state): searches the text, remembers it as the last
// search text, resets the company box and refilters the groups. Returns the number of matches.
int OriginBoxClicked(ProgramState& state, std::string_view searchText);
// "Visa även artiklar som UTGÅTT": asks, then does what an origin box does. Returns the number of
// matches of the new search.
int AskShowExpired(ProgramState& state, Prompts& prompts, std::string_view searchText);
// "Sök på namn": a prompted word of at least two characters is searched. Returns the number of
// matches when a search ran.
std::optional<int> SearchByPrompt(ProgramState& state, Prompts& prompts);
// The "DABAS" box changed: the warning, then a search with the last search text. Returns true when
// the product index is still to be loaded (the caller starts its load timer).
bool SwitchDabas(ProgramState& state, Prompts& prompts, bool checked);
// A company chosen in the company box: that company's products. Index 0 is the prompt item.
std::optional<int> SearchDabasCompany(ProgramState& state, int companyIndex);
void ShowFavourites(ProgramState& state);
void ShowRecentFoods(ProgramState& state);
// The meal button of the current meal pressed again: the foods used in that meal kind.
void ShowMealKindList(ProgramState& state, int meal);
// Adds the shown entry at `index` to the current meal. False when it is no food.
bool ChooseFoodListEntry(ProgramState& state, Prompts& prompts, int index);
// A search-box text holding ":" goes into the first free row of the current meal as a text row.
// Returns the row.
int AddTextRow(ProgramState& state, std::string_view text);
// Remembers the entry under the mouse and the code in its key text; false when there is none.
bool SetContextEntry(ProgramState& state, int index);
// Adds the context entry to the favourites; false when it was there (or is no food).
bool AddContextEntryToFavourites(ProgramState& state);
// In favourites mode: removes the context entry and shows the favourites again.
bool RemoveContextEntryFromFavourites(ProgramState& state);
// The same, looking the code up in the tables.
std::string ProductInfoAddressFor(ProgramState& state, std::string_view code);

}  // namespace velmora
