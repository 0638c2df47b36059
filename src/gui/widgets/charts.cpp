/*
 * MakePieChartView builds a legendless pie chart view and hands its series back through the
 * reference parameter. FillPieSeries later replaces that series' slices.
 */
#include "widgets/charts.h"

#include <QChart>
#include <QChartView>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>

namespace velmora {

QChartView* MakePieChartView(const char* viewName, const char* seriesName, QPieSeries*& series,
                             QWidget* parent, QSize minimum, const QString& title)
{
    auto* chart = new QChart;
    chart->legend()->hide();
    chart->setBackgroundRoundness(0);
    if (!title.isEmpty()) chart->setTitle(title);
    series = new QPieSeries(chart);
    series->setObjectName(seriesName);
    // The pie takes 0.6 of the chart's plot area.
    series->setPieSize(0.6);
    chart->addSeries(series);
    auto* view = new QChartView(chart, parent);
    view->setObjectName(viewName);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(minimum);
    return view;
}

void FillPieSeries(QPieSeries* series, const std::vector<PieSlice>& slices)
{
    series->clear();
    for (const PieSlice& s : slices) {
        auto* slice = series->append(QString::fromStdString(s.text), s.value);
        // The slice colour is a packed RGB value taken as a QRgb.
        slice->setColor(QColor::fromRgb(static_cast<QRgb>(s.colour)));
        slice->setBorderColor(Qt::white);
        slice->setLabelVisible(true);
    }
}

} // namespace velmora
