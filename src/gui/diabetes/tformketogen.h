#pragma once

#include <QWidget>

#include "core/prompts.h"
#include "program/programstate.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace velmora {

class QueuedMessages;
class RadioGroup;

// "Kalkylering Ketogen kost": energy, fat, protein and carbohydrate of a ketogenic diet from the
// child's weight and the diet's ratio, and a norm built on them that "Verkställ" puts in force.
class TFormKetogen : public QWidget {
    Q_OBJECT
public:
    TFormKetogen(ProgramState& state, Prompts& prompts, QWidget* parent = nullptr);

    // The menu command: the nutrient headings, then the window.
    void ShowFromMenu();
    // Redraws the inputs, the results and the norm row from the state (a loaded ".ketogen" file).
    void Refresh();

signals:
    // "Balansera måltiden": the per-meal figures are to become the targets of the current meal.
    void balanceMealRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FillHeadings();
    void Recompute();
    void InputLeft(int row);

    ProgramState& m_state;
    Prompts& m_prompts;
    // Messages of what the user types, shown once the editor's event has returned.
    QueuedMessages* m_messages;
    Subscription m_refreshed;
    bool m_filling = false;

    QLabel* Label1;
    QTableWidget* StringGrid1;
    RadioGroup* RadioGroupSex;
    QLabel* LabelNormNote;
    QLabel* Label2;
    QTableWidget* StringGrid3;
    QPlainTextEdit* Memo1;
    QLabel* Label3;
    QTableWidget* StringGrid2;
    QPushButton* Button2;
    QPushButton* ButtonBalansera;
};

}  // namespace velmora
