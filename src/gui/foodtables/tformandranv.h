#pragma once

#include <QWidget>

#include <optional>

#include "core/prompts.h"
#include "foodtables/foodedit.h"
#include "foodtables/standardweights.h"
#include "program/programstate.h"

class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace velmora {

// "Ändra i livsmedelstabell": name, unit, grams per unit, group, waste and the nutrient values of one
// food of whichever table holds it.
class TFormAndraNv : public QWidget {
    Q_OBJECT
public:
    TFormAndraNv(ProgramState& state, Prompts& prompts, QWidget* parent = nullptr);

    // Fills the window with the food and shows it; a code no table has gives the message instead.
    void ShowFood(const std::string& code);

private:
    void Fill();
    void Apply();

    ProgramState& m_state;
    Prompts& m_prompts;
    std::optional<FoodEdit> m_edit;

    QTableWidget* StringGrid1;
    QPlainTextEdit* Memo1;
    QPushButton* ButtonVerstall;
    QPushButton* ButtonAvbryt;
};

// "Standardvikter": the units and unit weights of national foods, two at a time, and the copy of
// one food's weights onto another.
class TForm2 : public QWidget {
    Q_OBJECT
public:
    TForm2(ProgramState& state, Prompts& prompts, QWidget* parent = nullptr);

    // Fills the first grid with the food and shows the window; a code the national table does not
    // have empties the first grid and disables its "Spara".
    void ShowFood(const std::string& code);

private:
    WeightGrid Read(const QTableWidget* grid) const;
    void Write(QTableWidget* grid, const WeightGrid& weights);
    void Save(QTableWidget* grid);
    void UpdateButtons();

    ProgramState& m_state;
    Prompts& m_prompts;

    QTableWidget* StringGridVikt1;
    QTableWidget* StringGridVikt2;
    QPushButton* ButtonFlyttaHela;
    QPushButton* ButtonViktflytt;
    QPushButton* ButtonSpara1;
    QPushButton* ButtonSpara2;
    QPlainTextEdit* Memo1;
};

}  // namespace velmora
