#pragma once

#include <QWidget>

#include "program/programstate.h"

class QBarSet;
class QBarCategoryAxis;
class QChartView;
class QLabel;
class QPieSeries;

namespace velmora {

class RadioGroup;
class RankedBars;

// "Fettsammansättning energi %": the share of the energy from saturated, mono- and polyunsaturated
// fat (bars or a pie), or from omega-3 and omega-6 with their ratio, for the scope of the main
// window's charts.
class TFormFettStapel : public QWidget {
    Q_OBJECT
public:
    TFormFettStapel(ProgramState& state, QWidget* parent = nullptr);

    void Refresh();

private:
    ProgramState& m_state;
    Subscription m_refreshed;

    RadioGroup* RadioGroupFett;
    RankedBars* ChartFettStapel;
    QChartView* ChartFettCirkel;
    QPieSeries* m_pie = nullptr;
    QWidget* m_omegaPanel;
    RankedBars* ChartOmega;
    QChartView* ChartKvot;
    QBarSet* m_ratio = nullptr;
    QBarCategoryAxis* m_ratioAxis = nullptr;
    QLabel* Label1;
};

}  // namespace velmora
