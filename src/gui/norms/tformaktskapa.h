/*
 * Declares the activity table window. It shares ProgramState and Prompts by reference with the
 * rest of the program, fills its grid from the state with FillGrid, and writes unlocked edits
 * straight back into that state.
 */
#pragma once

#include <QWidget>

#include "program/programstate.h"
#include "core/prompts.h"

class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace velmora {

// "Aktiviteter med BMR-faktor.": the activity table, editable behind the password.
class TFormAktskapa : public QWidget {
    Q_OBJECT
public:
    TFormAktskapa(ProgramState& state, Prompts& prompts, QWidget* parent = nullptr);

    void ShowFromMenu();
    void FillGrid();

private:
    void Unlock();
    void CellEdited(int row, int column, const QString& text);

    ProgramState& m_state;
    Prompts& m_prompts;
    bool m_filling = false;

    QTableWidget* StringGrid1;
    QPushButton* Button2;
    QPlainTextEdit* Memo1;
    QPushButton* Button1;
};

} // namespace velmora
