#pragma once

#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>

#include "reports/reportlines.h"

class QPagedPaintDevice;
class QPainter;

namespace velmora {

// The report's fonts: a metric-compatible free monospace face in place of the usual Courier.
QFont ReportFont(double points, bool bold = false);
inline constexpr double kTitlePoints = 16;
inline constexpr double kLinePoints = 9;
inline constexpr double kInfoPoints = 10;

// Report pixels (96 per inch), in which the bar row's positions are given, in millimetres.
constexpr double ReportPixelMm(double px)
{
    return px * 25.4 / 96.0;
}

// One bar row: label, bar with its 50/100/150 % lines, per cent and recommended amount, in `row`
// (its left edge is the report's left margin).
void PaintBarRow(QPainter& painter, const QRectF& row, const BarFields& bar, const QFont& font);
// An energy pie with its title and labelled slices in `area`; an empty pie when the shares are too
// small to draw.
void PaintPie(QPainter& painter, const QRectF& area, const PieShares& shares, const QString& title);

inline const QString kActualPieTitle = QStringLiteral("Energifördelning, VERKLIG");
inline const QString kIdealPieTitle = QStringLiteral("Energifördelning, IDEAL");

// The two pies under a page group: its actual distribution and, unless the page names another, the
// ideal one.
struct PagePie {
    PieShares shares;
    QString title;
};
inline PagePie FirstPie(const ReportPage& page)
{
    return {page.pie.value_or(PieShares{}),
            page.pieTitle.empty() ? kActualPieTitle : QString::fromStdString(page.pieTitle)};
}
inline PagePie SecondPie(const ReportPage& page)
{
    if (!page.secondPie) return {kIdealPie, kIdealPieTitle};
    return {*page.secondPie,
            page.secondPieTitle.empty() ? kIdealPieTitle : QString::fromStdString(page.secondPieTitle)};
}

// Pictures for the devices that embed them (RTF, spreadsheet, HTML), at `dpi`. The bar picture
// holds the bar and its reference lines only, from the bar's left end (kBarX) over kBarMaxWidth.
QImage BarImage(const BarFields& bar, int dpi = 96);
QImage PieImage(const PieShares& shares, const QString& title, int dpi = 150);
QByteArray PngBytes(const QImage& image);

// Draws the report on A4 portrait pages (left margin 12.7 mm, the others 6.35 mm): each page group
// starts a new page under its header (title, title label, date), bar rows are drawn as bars, the
// pies follow each group when the report asks for them, and the information text closes the
// report. A report in the recipe layout is set in Liberation Sans instead: the date and the owner
// at the top right, the title, the column heading, and each food with its weight right-aligned at
// 171 mm and its household amount from 174 mm from the paper's left edge (6.35 mm margins). Sets the
// device's page layout. Returns the number of pages, 0 when painting failed.
int RenderReport(const Report& report, QPagedPaintDevice& device);

} // namespace velmora
