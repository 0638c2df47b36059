#pragma once

#include <QTableWidget>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "core/prompts.h"
#include "program/programstate.h"
#include "recipes/recipeorder.h"

class QPlainTextEdit;
class QPushButton;

namespace velmora {

// The grid over one recipe register: title and the two groups. A click on a column heading sorts
// by that column, as the register's title and group indexes do.
class RecipeGrid : public QTableWidget {
    Q_OBJECT
public:
    RecipeGrid(ProgramState& state, RecipeRegister reg, QWidget* parent);
    // Rereads the register, keeping the order and, where it still exists, the selected title.
    void Reload();
    // The whole title of the selected record; empty when none is selected.
    std::string SelectedTitle() const;
    RecipeRegister Register() const { return m_register; }
    // The order a click on a column heading chose.
    RecipeOrder Order() const { return m_order; }

private:
    void SortBy(int column);
    void Fill();
    void Select(const std::string& title);

    ProgramState& m_state;
    RecipeRegister m_register;
    std::vector<RecipeHeader> m_rows;
    RecipeOrder m_order = RecipeOrder::Title;
};

// "Egna recept" and "Allmänna recept": a register's recipes, the working method and the ingredients
// of the selected one, and the button that copies it into the current meal.
class RecipeRegisterWindow : public QWidget {
    Q_OBJECT
public:
    RecipeRegisterWindow(ProgramState& state, Prompts& prompts, RecipeRegister reg, QWidget* parent);
    void ShowFromMenu();

private:
    void Preview();
    void CopyToMeal();

    ProgramState& m_state;
    Prompts& m_prompts;
    Subscription m_registersChanged;

    RecipeGrid* DBISAMDBGridRecept;
    QPlainTextEdit* Memo1;
    QPlainTextEdit* Memo2;
    QPlainTextEdit* Memo3;
    QPushButton* Button1;
};

class TFormReceptTab : public RecipeRegisterWindow {
    Q_OBJECT
public:
    TFormReceptTab(ProgramState& state, Prompts& prompts, QWidget* parent = nullptr);
};

class TFormReceptTab2 : public RecipeRegisterWindow {
    Q_OBJECT
public:
    TFormReceptTab2(ProgramState& state, Prompts& prompts, QWidget* parent = nullptr);
};

// "Recept": the own register in one large grid, always on top; a double click loads the recipe.
class TFormReceptTabStor : public QWidget {
    Q_OBJECT
public:
    TFormReceptTabStor(ProgramState& state, Prompts& prompts, QWidget* parent = nullptr);
    void ShowFromMenu();
    // What a double click does with the chosen title; by default it loads the recipe into the
    // current meal. The cookbook loads into its own recipe instead.
    using Loader = std::function<void(const std::string& title)>;
    void SetLoader(Loader loader) { m_loader = std::move(loader); }

private:
    ProgramState& m_state;
    Prompts& m_prompts;
    Subscription m_registersChanged;
    RecipeGrid* DBISAMDBGrid1;
    Loader m_loader;
};

} // namespace velmora
