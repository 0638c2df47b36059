/*
 * Starts a run on a data folder and moves the settings to and from the parameter file.
 * StartSession seeds the folder, opens and upgrades the tables database, opens food and norm
 * tables, reads start files and the selection, builds the food and recipe indexes, then reads
 * nutrient names, password and parameters before starting an empty calculation and loading the
 * start norm. Each failing required step returns its status at once. LoadParameterFile fills the
 * settings cells and ApplySettings turns them into numbers; SaveParameterFile writes the cells
 * back.
 */
#include "program/session.h"

#include "base/numbers.h"
#include "core/editlock.h"
#include "core/nutrientnames.h"
#include "program/workspace_ops.h"
#include "program/selection_ops.h"
#include "program/startfiles.h"
#include "program/foodlist_ops.h"
#include "program/norm_ops.h"
#include "platform/datafolder.h"
#include "platform/tablesources.h"
#include "platform/textfile.h"
#include "program/recipe_ops.h"

namespace velmora {

void ApplySettings(ProgramState& state)
{
    // Meal share cells are per cents: a cell that parses as 25 gives a share of 0.25.
    for (std::size_t m = 0; m < kMeals; ++m) state.MealShares[m] = ParseDecimal(state.settings.mealShareCells[m]) / 100.0f;
    const auto& cells = state.settings.idealCells;
    IdealEnergyShares& ideal = state.idealShares;
    // The six ideal cells stay per cents, unlike the meal shares.
    ideal.protein = ParseDecimal(cells[0]);
    ideal.fat = ParseDecimal(cells[1]);
    ideal.carbohydrate = ParseDecimal(cells[2]);
    ideal.monounsaturated = ParseDecimal(cells[3]);
    ideal.polyunsaturated = ParseDecimal(cells[4]);
    ideal.saturated = ParseDecimal(cells[5]);
}

bool LoadParameterFile(ProgramState& state, const std::filesystem::path& path)
{
    std::vector<std::string> lines;
    if (!ReadTextLines(path, lines)) return false;
    lines.resize(15);
    for (std::size_t m = 0; m < kMeals; ++m) state.settings.mealShareCells[m] = lines[m];
    for (std::size_t k = 0; k < 6; ++k) state.settings.idealCells[k] = lines[9 + k];
    ApplySettings(state);
    return true;
}

Status SaveParameterFile(const ProgramState& state, const std::filesystem::path& path)
{
    // Meal cells then ideal cells: with nine meals this is the layout LoadParameterFile reads
    // back.
    std::vector<std::string> lines(state.settings.mealShareCells.begin(), state.settings.mealShareCells.end());
    lines.insert(lines.end(), state.settings.idealCells.begin(), state.settings.idealCells.end());
    return WriteTextLines(path, lines);
}

Status SeedDataFolder(const std::filesystem::path& folder, const std::filesystem::path& shipped,
                      std::vector<std::string>& created)
{
    return SeedDataFolder(folder, shipped, ShippedTableDefs(), created);
}

Status StartSession(ProgramState& state, const std::filesystem::path& dataFolder, std::vector<std::string>* created)
{
    std::vector<std::string> added;
    // The created list is filled only after seeding succeeded.
    if (Status status = SeedDataFolder(dataFolder, ShippedDataFolder(), added); !status) return status;
    if (created) *created = added;
    state.dataFolder = dataFolder;
    // When a later step returns an error, StartupInProgress stays true; only a finished start
    // clears it.
    state.StartupInProgress = true;

    if (Status status = state.database.Open(dataFolder / kTablesFile); !status) return status;
    if (Status status = UpgradeTablesDatabase(state.database, ShippedTableDefs(), ShippedDataFolder() / "tables"); !status) {
        return status;
    }
    if (Status status = OpenFoodTables(state.database, state.foodTables); !status) return status;
    if (Status status = OpenNormTables(state); !status) return status;
    ReadStartFiles(state);
    LoadCurrentSelection(state);
    BuildFoodIndexes(state);
    RebuildRecipeIndexes(state);
    FilterOriginGroups(state);
    // Unlike the optional files, failing to read the nutrient names ends the start with that
    // status.
    if (Status status = ReadNutrientNames(FindSmallFile(dataFolder, "nvnamn.txt"), state.nutrientText); !status) return status;

    std::vector<std::string> passwordLines;
    // A missing password file, or one giving no password, leaves accessPassword as it was.
    if (ReadTextLines(FindSmallFile(dataFolder, "losenord.txt"), passwordLines)) {
        if (std::optional<std::string> password = TableEditPasswordFrom(passwordLines))
            state.norm.accessPassword = *password;
    }
    // The result is ignored: without a readable parameter file the settings stay as they were.
    LoadParameterFile(state, FindSmallFile(dataFolder, "velmora.para"));

    SilentPrompts quiet;
    // NewCalculation gets quiet prompts in place of the user's, since nothing can be decided
    // during the start.
    NewCalculation(state, quiet);
    LoadStartNorm(state);
    state.StartupInProgress = false;
    return Status::Ok();
}

}  // namespace velmora
