#pragma once

#include <array>
#include <string>

namespace velmora {

// LanguageCode: 1 svenska, 2 engelska, 3 danska, 4 norska.
inline constexpr int kLanguageDanish = 3;

// The language-dependent texts the model shows; start values are Swedish and the language switch
// replaces them.
struct LanguageTexts {
    int languageCode = 1;
    // Short names head meals in printouts and the period chart; long names name the meal being edited.
    std::array<std::string, 9> mealShortNames{"Frukost",    "Lunch",      "Middag",     "Mellanmål1", "Mellanmål2",
                                              "Mellanmål3", "Mellanmål4", "Mellanmål5", "Mellanmål6"};
    std::array<std::string, 9> mealLongNames{"Frukost",     "Lunch",       "Middag",      "Mellanmål 1", "Mellanmål 2",
                                             "Mellanmål 3", "Mellanmål 4", "Mellanmål 5", "Mellanmål 6"};
    std::string wholeDay = "Hela dagen";
    std::string saveBeforeNew = "Vill du spara denna beräkning innan en ny startas?";
    std::string foodGroupHeading = " Livsmedelsgrupper";
    std::string showExpiredQuestion = "Visa också artiklar som UTGÅTT";
    // Energy pies of the result display.
    std::string pieProtein = "Prot";
    std::string pieFat = "Fett";
    std::string pieCarbohydrate = "Kolh";
    std::string pieAlcohol = "Alko";
    std::string pieAlcoholMax = "Alko max";
    std::string actualPieTitle = "Energifördelning VERKLIG";
    std::string idealPieTitle = "Energifördelning IDEAL";
    std::string dayColourHeading = "DAG-FÄRG";
};

}  // namespace velmora
