#pragma once

#include <QWidget>

#include "program/programstate.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace velmora {

struct Prompts;

// "Måltidens näring per 100 gram": the current meal per 100 g of its weight, or of the weight it
// has after cooking, and a text-file print of it.
class TFormNvPer100g : public QWidget {
    Q_OBJECT
public:
    TFormNvPer100g(ProgramState& state, Prompts& prompts, QWidget* parent = nullptr);

    void Refresh();
    void Print();

private:
    ProgramState& m_state;
    Prompts& m_prompts;
    Subscription m_refreshed;

    QTableWidget* StringGrid1;
    QLabel* Labelkg;
    QLineEdit* EditGram;
    QLabel* Label1;
    QLineEdit* EditKorrigeradVikt;
    QPlainTextEdit* Memo1;
    QPushButton* Button1;
};

}  // namespace velmora
