#pragma once

#include <string>
#include <vector>

#include "language/languagetexts.h"

#include "reports/reportlines.h"

namespace velmora {

// One row of the meal a recipe is printed from: the food's name (or a text row's text), the number
// of household units, the unit's name and the grams, all for the base portions.
struct RecipePrintRow {
    std::string name;
    float units = 0;
    std::string unit;
    float grams = 0;
};

// Everything the recipe printout is made of, read only.
struct RecipePrintInput {
    std::string title;
    std::string ownerName;
    std::string date;
    std::string basePortionsText;      // the recipe's base portions as typed
    std::string portionsText;          // the answer to the portions question
    std::string weightPerPortionText;  // the unscaled weight of one portion, "-" when unknown
    std::vector<RecipePrintRow> rows;
    std::vector<std::string> method;   // the working method, line by line
    std::string extraInfo;
    // The whole meal's energy (kJ, kcal) and protein, fat and carbohydrate in grams.
    float kJ = 0, kcal = 0, protein = 0, fat = 0, carbohydrate = 0;
    // Protein, fat and carbohydrate, per cent of energy.
    float proteinShare = 0, fatShare = 0, carbohydrateShare = 0;
    bool danish = false;  // tablespoons are "spsk"
    LanguageTexts texts;   // the labels of the printout
};

// One printed line: the text (food name, label or free text), the household amount and the weight.
struct RecipePrintLine {
    std::string livsmedel;
    std::string gram1;
    std::string gram2;
    bool operator==(const RecipePrintLine&) const = default;
};

// The scale of a printout: the portions asked for over the base portions. Base portions below 0.001
// count as 1, an answer below 0.01 (or none) as the base portions.
float RecipePrintScale(const std::string& basePortionsText, const std::string& portionsText);

// A household amount of `units` of `unit`, already scaled: teaspoons above 2.9 become tablespoons,
// tablespoons above 2.9 decilitres and decilitres above 9.9 litres. Empty for "port" and no unit.
std::string HouseholdAmountText(float units, const std::string& unit, bool danish);

// A weight as the printout writes it: 999 g or more in kg with two decimals, else whole grams.
std::string RecipeWeightText(float grams);

// The lines of the printout: the scaled rows, the weight total and weight per portion, the working
// method, the nutrition per base portion and the energy distribution, and the extra information.
std::vector<RecipePrintLine> RecipePrintLines(const RecipePrintInput& input);

// The printout as a one-page-group report, the amounts set in columns under a heading line.
Report RecipeReport(const RecipePrintInput& input);

}  // namespace velmora
