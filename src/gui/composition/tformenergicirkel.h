#pragma once

#include <QWidget>

#include "program/programstate.h"

class QChartView;
class QPieSeries;

namespace velmora {

// "Energifördelning": a pie of where the energy of the food on the selected row of the meal grid
// comes from. It follows the selected row once it has been opened.
class TFormEnergiCirkel : public QWidget {
    Q_OBJECT
public:
    TFormEnergiCirkel(ProgramState& state, QWidget* parent = nullptr);

    void ShowWindow();
    void Refresh();

private:
    ProgramState& m_state;
    Subscription m_refreshed;
    bool m_opened = false;

    QChartView* ChartEnergi;
    QPieSeries* m_pie = nullptr;
};

}  // namespace velmora
