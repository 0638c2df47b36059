#pragma once

#include <QWidget>

#include "core/prompts.h"
#include "program/programstate.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;

namespace velmora {

class QueuedMessages;

// "Kolhydratfaktor": grams of carbohydrate per unit of insulin for each hour of the day, which the
// day view suggests doses from, and the 500 rule to derive a factor from the daily dose.
class TFormKolhkvot : public QWidget {
    Q_OBJECT
public:
    TFormKolhkvot(ProgramState& state, Prompts& prompts, QWidget* parent = nullptr);

    // The grid from the state (a loaded calculation brings its own factors).
    void Refresh();

signals:
    // UpdateHourlyFactors: a factor changed, the suggested doses follow.
    void factorsChanged();

private:
    void FactorEdited(int hour, const QString& text);
    void ApplyFiveHundredRule();

    ProgramState& m_state;
    QueuedMessages* m_messages;
    Subscription m_refreshed;
    bool m_filling = false;

    QTableWidget* StringGrid1;
    QCheckBox* CheckBox1;
    QPlainTextEdit* Memo1;
    QPlainTextEdit* Memo2;
    QLineEdit* Edit500;
    QLineEdit* EditDygnsdos;
    QLineEdit* Editkolhkvot;
};

}  // namespace velmora
