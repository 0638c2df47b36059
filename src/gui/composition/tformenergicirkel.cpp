/*
 * Shows the energy pie for the meal grid's selected row. The window subscribes to result-chart
 * refreshes at construction, but Refresh does nothing until ShowWindow has set m_opened. A window
 * that was never opened therefore draws nothing. After that, each refresh rebuilds the pie from
 * RefreshEnergyCircle.
 */
#include "composition/tformenergicirkel.h"

#include <QChart>
#include <QChartView>
#include <QPieSeries>
#include <QPieSlice>
#include <QVBoxLayout>

#include <cmath>

#include "program/composition_ops.h"
#include "widgets/charts.h"
#include "widgets/controls.h"
#include "widgets/text.h"

namespace velmora {

TFormEnergiCirkel::TFormEnergiCirkel(ProgramState& state, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), m_state(state)
{
    setObjectName("FormEnergiCirkel");
    setWindowTitle("Energifördelning");
    auto* layout = new QVBoxLayout(this);
    ChartEnergi = MakePieChartView("ChartEnergi", "PieSeriesEnergi", m_pie, this, QSize(300, 280),
                                   "Energifördelning för valt livsmedel");
    ChartEnergi->chart()->setBackgroundVisible(false);
    m_pie->setPieSize(0.55);
    layout->addWidget(ChartEnergi);
    resize(380, 360);

    // The main window's charts are redrawn at every change of the rows and of the selected row.
    m_refreshed = m_state.views.refresh.Subscribe(View::ResultCharts, [this] { Refresh(); });
}

void TFormEnergiCirkel::ShowWindow()
{
    m_opened = true;
    Refresh();
    ShowFromMenu(this);
}

void TFormEnergiCirkel::Refresh()
{
    if (!m_opened) return;
    const EnergyCircle circle = RefreshEnergyCircle(m_state);
    ChartEnergi->chart()->setTitle(Q(circle.title));
    // The pie is emptied and refilled each time, so it holds exactly the slices of the latest
    // circle.
    m_pie->clear();
    for (const Per100gSlice& slice : circle.pie) {
        QPieSlice* drawn = m_pie->append(Q(slice.label), slice.value);
        drawn->setColor(QColor::fromRgb(slice.colour));
        // The label rounds to whole per cent: 23.6 shows as 24 %.
        drawn->setLabel(Q(slice.label) + " " + QString::number(std::lround(slice.value)) + " %");
        // Slices under 0.5 would round to 0 %, so their labels stay hidden.
        drawn->setLabelVisible(slice.value >= 0.5f);
    }
}

}  // namespace velmora
