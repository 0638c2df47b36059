#pragma once

#include "foodtables/foodtablewindow.h"

namespace velmora {

// "Egna livsmedel, näring per 100g": the user's own foods, behind the table password; "Klar" makes
// the changes reach the food list.
class TFormEgna : public FoodTableWindow {
    Q_OBJECT
public:
    TFormEgna(ProgramState& state, Prompts& prompts, QWidget* parent = nullptr);

protected:
    void Unlocked() override;

private:
    QPushButton* ButtonKlar;
    QPushButton* ButtonSlutet;
};

// "Fabrikanter, näring per 100g": the manufacturers' products, after a question.
class TFormFabrikant : public FoodTableWindow {
    Q_OBJECT
public:
    TFormFabrikant(ProgramState& state, Prompts& prompts, QWidget* parent = nullptr);
};

// The commercial product database, behind the fixed password.
class TFormDabas : public FoodTableWindow {
    Q_OBJECT
public:
    TFormDabas(ProgramState& state, Prompts& prompts, QWidget* parent = nullptr);
};

// "Näring per 100 gram": the national table, editable after a question; a food can be copied into
// the own foods, and "Alfasökning" finds a food by the start of its name.
class TFormTab : public FoodTableWindow {
    Q_OBJECT
public:
    TFormTab(ProgramState& state, Prompts& prompts, QWidget* parent = nullptr);

private:
    void CopyToOwnFoods();
    void SearchByName();

    QPushButton* Button2;
    QPushButton* Button3;
};

}  // namespace velmora
