#pragma once

#include <QSize>
#include <QString>

#include <vector>

#include "results/chartdata.h"

class QChartView;
class QPieSeries;
class QWidget;

namespace velmora {

// A pie chart without legend, its one series named for tests, drawn antialiased.
QChartView* MakePieChartView(const char* viewName, const char* seriesName, QPieSeries*& series,
                             QWidget* parent, QSize minimum, const QString& title = {});

// Replaces the slices of a pie: coloured, white-edged and labelled with their marks.
void FillPieSeries(QPieSeries* series, const std::vector<PieSlice>& slices);

} // namespace velmora
