#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// The own register ("recept", "Egna recept") and the general one ("recept2", "Allmänna recept").
enum class RecipeRegister { Own, General };

std::string_view RecipeTableName(RecipeRegister reg);    // "recept" / "recept2"
std::string_view RecipeCodePrefix(RecipeRegister reg);   // "receptegna" / "receptallm"
std::string_view RecipeRegisterWord(RecipeRegister reg); // "egna" / "allm", as LastRecipeRegister holds it

// A recipe named by its register and its whole title.
struct RecipeRef {
    RecipeRegister reg = RecipeRegister::Own;
    std::string title;
    bool operator==(const RecipeRef&) const = default;
};

// The header of one stored recipe, as the register lists and windows show it.
struct RecipeHeader {
    std::string title; // the whole Rubrik, up to 100 characters
    std::string group1;
    std::string group2;
    std::string portions; // GrundPort as text, empty when the field is empty
};

inline constexpr std::size_t kRecipeIndexEntries = 801;

// The headers of one register in title order, at most kRecipeIndexEntries. The food list's entry N
// of a register has the code prefix + N; entry N here is the same recipe.
struct RecipeIndex {
    std::vector<RecipeHeader> headers;
    std::size_t total = 0; // records in the register, including those beyond the capacity
};

// Sorts headers by title in the program's name order (national letters after Z), ties by byte order.
void SortRecipeHeaders(std::vector<RecipeHeader>& headers);

// A food-list code or key text that names a recipe ("receptegna12", or a whole key text
// "Title{receptegna12}4@"). A key text names the recipe by its title (the text before the braces),
// so that a remembered entry finds the same recipe after the lists are rebuilt; a bare code names
// entry N of the register's index.
bool IsRecipeCode(std::string_view code);
std::optional<RecipeRef> RecipeRefFromKey(std::string_view keyOrCode, const RecipeIndex& own,
                                          const RecipeIndex& general);

// The key text of a recipe entry of the food list: the whole title, so that it names the recipe.
std::string RecipeKeyText(RecipeRegister reg, std::size_t position, const RecipeHeader& header);

// What the editor holds: the header of the recipe being worked on.
struct CurrentRecipeFields {
    std::string title;    // EditRubrik
    std::string group1;   // EditGrupp1
    std::string group2;   // EditGrupp2
    std::string portions; // EditPort
    std::string method;   // MemoIngred, the working method
    std::string extra1;   // EditExtra1
    std::string extra2;   // EditExtra2
};

// The recipe state of a run.
struct RecipeState {
    RecipeIndex own;
    RecipeIndex general;
    std::optional<RecipeRegister> LastRecipeRegister; // of the recipe last loaded
    int MarkRecipeBounds = 0;                         // 0 not asked yet, 1 markers, 2 none
    bool CookbookMode = false;
    bool RecipeChanged = false;
    CurrentRecipeFields CurrentRecipe;
    std::string PrintPortionsText; // the portions last asked for in a recipe printout

    const RecipeIndex& Index(RecipeRegister reg) const { return reg == RecipeRegister::Own ? own : general; }
    RecipeIndex& Index(RecipeRegister reg) { return reg == RecipeRegister::Own ? own : general; }
};

// A title that cannot be stored: empty, or holding a character that would corrupt the ingredient
// text of a recipe loaded with markers ("!", ";", "/", "@") or a food-list key ("{", "}").
std::optional<std::string> RecipeTitleProblem(std::string_view title, std::string_view emptyTitleMessage = {});

} // namespace velmora
