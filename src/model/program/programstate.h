#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/foodlookup.h"
#include "core/foodtables.h"
#include "core/nutrients.h"
#include "core/recalculate.h"
#include "core/workspace.h"
#include "diabetes/diabeteslogs.h"
#include "diabetes/ketogenic.h"
#include "foodpicker/foodlist.h"
#include "language/languagetexts.h"
#include "mealgrid/mealgrid_ops.h"
#include "norms/normstate.h"
#include "platform/tablestore.h"
#include "program/views.h"
#include "recipes/recipeindex.h"
#include "results/chartdata.h"

namespace velmora {

// The two tables of the settings window, as typed.
struct Settings {
    std::array<std::string, kMeals> mealShareCells{"25", "30", "30", "15", "0", "0", "0", "0", "0"};
    std::array<std::string, 6> idealCells{"15", "30", "55", "12.5", "7.5", "10"};  // file order
};

// What the program holds for one run. Windows read it and change it through model operations.
struct ProgramState {
    ProgramState();

    // The calculation and the position in it.
    DietCalculation calculation;
    int CurrentDay = 0;
    int CurrentMeal = 0;
    int CurrentRow = 1;
    int ChartMode = 0;
    bool CalculationDirty = false;
    std::unique_ptr<KeptRows> UndoSnapshot;
    std::vector<std::string> infoText;
    DiabetesData diabetes;
    std::string saveDate;  // of the file last loaded
    // The file the calculation was read from or last saved to; empty for a new calculation. The
    // captions show it as text beside other texts, so only this tells the name for certain.
    std::filesystem::path calculationFile;

    // Results.
    std::unique_ptr<CalculationTotals> totals = std::make_unique<CalculationTotals>();
    std::array<float, kMeals> MealShares{0.25f, 0.30f, 0.30f, 0.15f, 0, 0, 0, 0, 0};

    // Norm in force and the catalogue.
    NormState norm;
    KetogenicState ketogenic;
    IdealEnergyShares idealShares;
    NutrientText nutrientText;
    NutrientSelection nutrientSelection;
    EnergyFactors energyFactors;
    Settings settings;
    LanguageTexts texts;

    // Tables and files.
    std::filesystem::path dataFolder;
    Database database;
    FoodTables foodTables;
    // The foods of the tables in memory, for reading calculation files (CalculationFoods).
    std::unique_ptr<MemoryFoodLookup> foodLookup;
    Database::ChangeStamp foodLookupStamp;
    Table normer;      // its current row is the one the standard-norm window points at
    Table normPerKg;
    std::filesystem::path fileDialogStartFolder = ".";
    std::optional<std::filesystem::path> presetFileName;
    std::vector<std::filesystem::path> recentCalculationFiles;  // newest first
    // The desktop program writes favoriter.txt and senasteFiler.txt as soon as they change; the
    // command line reads calculations without touching the user's lists.
    bool writeListsOnChange = false;
    bool newCalculationCancelled = false;

    // Main-window subsystems.
    FoodPickerState picker;
    GridState grid;
    ChartState charts;
    RecipeState recipes;

    bool StartupInProgress = false;
    std::string CountryCode = "S";  // country.txt
    std::string OwnerName;          // agare.txt: printed at the top of reports; empty unless configured
    bool firstFoodHintPending = true;
    std::string currentMealName;
    std::string mainCaption;

    // Windows subscribe here; Recalculate refreshes them last, in the order of View.
    ViewEvents views;

    // The long name ("Mellanmål 1") and the short one ("Mellanmål1"); meal 0 is "Hela dagen" in
    // whole-day mode.
    std::string MealName(int meal) const;
    std::string MealShortName(int meal) const;
};

}  // namespace velmora
