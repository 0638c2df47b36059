#pragma once

#include <QWidget>

#include "program/programstate.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;

namespace velmora {

class RadioGroup;
class RankedBars;

// "Varifrån kommer näringen.": how much each food of the day or of all days gives of one nutrient
// (or weighs), as ranked bars.
class TFormGramTotal : public QWidget {
    Q_OBJECT
public:
    TFormGramTotal(ProgramState& state, QWidget* parent = nullptr);

    void Refresh();
    // The chosen slot; 0 for the weight.
    int ChosenSlot() const;

private:
    ProgramState& m_state;
    Subscription m_refreshed;

    QListWidget* ListBoxNv;
    RadioGroup* RadioGroup1;
    QPlainTextEdit* Memo1;
    RankedBars* Chart1;
    QLabel* Label1;
};

}  // namespace velmora
