#pragma once

#include <array>
#include <string>

#include "language/languageblocks.h"

namespace velmora {

// The language-dependent texts the model shows. Every entry is set by the translation blocks under
// its key (the member's name; the meal names as mealShortName0 .. mealLongName8): the start values
// come from the Swedish table, and the language switch replaces them.
struct LanguageTexts {
    LanguageTexts() { SwitchLanguageTexts(*this, kLanguageSwedish); }

    int languageCode = kLanguageSwedish;
    // Short names head meals in printouts and the period chart; long names name the meal being edited.
    std::array<std::string, 9> mealShortNames;
    std::array<std::string, 9> mealLongNames;
    std::string wholeDay;
    std::string saveBeforeNew;
    std::string foodGroupHeading;
    std::string showExpiredQuestion;
    // Energy pies of the result display.
    std::string pieProtein;
    std::string pieFat;
    std::string pieCarbohydrate;
    std::string pieAlcohol;
    std::string pieAlcoholMax;
    std::string actualPieTitle;
    std::string idealPieTitle;
    std::string dayColourHeading;
    // The bar chart's title: the missing-values view, a meal (its word, or the loading word for the
    // first meal while a file loads, then the day), a whole day, and the period whole or for one meal.
    std::string chartMissingTitle;
    std::string chartMealTitle;
    std::array<std::string, 9> chartMealWords;
    std::string chartLoadingWord;
    std::string chartDayTitle;
    std::string chartPeriodTitle;
    std::string chartMealPeriodTitle;
    std::string chartMealPeriodEnd;
    // The need columns: the recommended intake and the per cent of it.
    std::string rdi;
    std::string percentOfRdi;
    // Fat composition.
    std::string fatSaturated;
    std::string fatMonounsaturated;
    std::string fatPolyunsaturated;
    std::string fatOther;
    // Carbohydrate counting.
    std::string clock;
    std::string carbohydrateFactor;
    // Salt.
    std::string saltDayAverage;
    std::string saltAdvice;
    std::string saltThisDay;
    std::string saltMissing;
    // Recipes and the cookbook.
    std::string recipeMethod;
    std::string recipeNutritionPerPortion;
    std::string recipesPrinted;
    std::string cookbookKeepMainWindow;
    std::string portionsToMake;
    std::string basicRecipeIs;
    std::string recipeFood;
    std::string recipeWeight;
    std::string weightPerPortion;
    std::string nutritionPerPortion;
    std::string energyDistribution;
    std::string saveRecipe;
    std::string deleteQuestion;
    std::string addedToOwnRegister;
    std::string headingRequired;
    std::string replaceRecipe;
    // A recipe into a meal.
    std::string recipeIsFor;
    std::string divideToOnePortion;
    std::string markRecipeInMeal;
    // A meal or recipe into the food table.
    std::string mealIntoTable;
    std::string newFoodName;
    std::string per100Grams;
    std::string finishedRecipeWeight;
    std::string foodAddedRestart;
    std::string recipePortionsPrompt;
    // Mailing a calculation.
    std::string mailHelp;
    // Statistics.
    std::string statisticsWhereFile;
    std::string statisticsHelp;
    // Norms and activities.
    std::string normTableHint;
    std::string yourActivities;
    std::string intakeAndExpenditure;
    std::string intake;
    std::string expenditure;
    std::string minutes;
    // Food-table maintenance.
    std::string tableChangesIrreversible;
    std::string copyFoodQuestion;
    std::string copiedToOwnTable;
    std::string alphabeticSearch;
    std::string searchWordEnter;
};

}  // namespace velmora
