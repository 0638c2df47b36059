#pragma once

#include <QWidget>

#include "composition/composition.h"
#include "program/programstate.h"

class QCheckBox;
class QPlainTextEdit;

namespace velmora {

class RadioGroup;
class RankedBars;

// "Antalet gram per livsmedelsgrupp.": grams per food group of the current day or the average day.
class TFormLivsmedelsgrupper : public QWidget {
    Q_OBJECT
public:
    TFormLivsmedelsgrupper(ProgramState& state, QWidget* parent = nullptr);

    void Refresh();
    void Draw();

signals:
    // "Visa endast livsmedel ur råvarugrupperna ..." changed.
    void onlyRawFoodsToggled(bool checked);

private:
    ProgramState& m_state;
    Subscription m_refreshed;
    FoodGroupTotals m_sums;

    RankedBars* ChartLivsgrupper;
    RadioGroup* rgrupp1;
    QPlainTextEdit* Memo1;
    QCheckBox* CheckBoxEndastRavaror;
};

}  // namespace velmora
