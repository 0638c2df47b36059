#pragma once

#include <QWidget>

#include "core/prompts.h"
#include "program/programstate.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace velmora {

// "Info": free text kept with the calculation, saved beside its file.
class TFormInfo : public QWidget {
    Q_OBJECT
public:
    explicit TFormInfo(ProgramState& state, QWidget* parent = nullptr);
    // Shows the state's text (a loaded or new calculation).
    void Refresh();

private:
    ProgramState& m_state;
    Subscription m_refreshed;
    Subscription m_cleared;
    bool m_filling = false;

    QLabel* Label1;
    QPlainTextEdit* MemoInfo;
};

// "Dagsnamn för utskrift": names of the days for the printouts.
class TFormDagsnamn : public QWidget {
    Q_OBJECT
public:
    TFormDagsnamn(ProgramState& state, Prompts& prompts, QWidget* parent = nullptr);
    // The menu "Namnge dagar": the current names in the grid, then the window.
    void ShowFromMenu();

private:
    void TakeNames();

    ProgramState& m_state;
    Prompts& m_prompts;

    QPlainTextEdit* Memo1;
    QTableWidget* StringGrid1;
    QPushButton* Button1;
};

}  // namespace velmora
