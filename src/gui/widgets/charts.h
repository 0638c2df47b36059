#pragma once

#include <QSize>
#include <QString>

class QChartView;
class QPieSeries;
class QWidget;

namespace velmora {

// A pie chart without legend, its one series named for tests, drawn antialiased.
QChartView* MakePieChartView(const char* viewName, const char* seriesName, QPieSeries*& series, QWidget* parent,
                             QSize minimum, const QString& title = {});

}  // namespace velmora
