#include "report/renderer.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace velmora {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

const QColor kSliceColours[] = {QColor(0, 153, 0), QColor(204, 0, 0), QColor(0, 51, 204), QColor(230, 190, 0)};
const QColor kBarColour(70, 110, 180);
const QColor kReferenceColour(120, 120, 120);

// Device pixels of a length in millimetres on this painter's device.
double Mm(const QPainter& painter, double mm) { return mm * painter.device()->logicalDpiX() / 25.4; }

}  // namespace

QFont ReportFont(double points, bool bold)
{
    QFont font(QStringLiteral("Liberation Mono"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

namespace {

// The bar and the 50/100/150 % lines; `left` is where the report's bar row starts, k device pixels
// per report pixel.
void PaintBarGraph(QPainter& painter, double left, double top, double height, const BarDrawing& drawing, double k)
{
    const double barHeight = height * 0.62;
    const double barTop = top + (height - barHeight) / 2;
    if (drawing.width > 0) painter.fillRect(QRectF(left + kBarX * k, barTop, drawing.width * k, barHeight), kBarColour);
    QPen reference(kReferenceColour);
    reference.setWidthF(std::max(1.0, k * 0.75));
    painter.setPen(reference);
    for (int x : kBarReferenceX) painter.drawLine(QPointF(left + x * k, top), QPointF(left + x * k, top + height));
}

}  // namespace

void PaintBarRow(QPainter& painter, const QRectF& row, const BarFields& bar, const QFont& font)
{
    const double k = painter.device()->logicalDpiX() / 96.0;  // device pixels per report pixel
    const QFontMetricsF metrics(font, painter.device());
    const double baseline = row.top() + (row.height() + metrics.ascent() - metrics.descent()) / 2;
    const BarDrawing drawing = DrawBar(bar);
    painter.save();
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(row.left() + kBarLabelX * k, baseline), Q(bar.label));
    PaintBarGraph(painter, row.left(), row.top(), row.height(), drawing, k);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(row.left() + kBarPercentX * k, baseline), Q(drawing.percentText));
    painter.drawText(QPointF(row.left() + kBarRecommendedX * k, baseline), Q(bar.recommended));
    painter.restore();
}

void PaintPie(QPainter& painter, const QRectF& area, const PieShares& shares, const QString& title)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont titleFont = ReportFont(kLinePoints, true);
    const QFont labelFont = ReportFont(kLinePoints * 0.9);
    const QFontMetricsF titleMetrics(titleFont, painter.device());
    const QFontMetricsF labelMetrics(labelFont, painter.device());
    painter.setFont(titleFont);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(area.left(), area.top(), area.width(), titleMetrics.lineSpacing()), Qt::AlignHCenter, title);

    // Room for a label of "Kolh 55%" on either side and above and below.
    const double labelWidth = labelMetrics.horizontalAdvance(QStringLiteral("Kolh 100%"));
    const double top = area.top() + titleMetrics.lineSpacing() * 1.5 + labelMetrics.lineSpacing();
    const double diameter = std::max(
        0.0, std::min(area.width() - 2 * labelWidth - Mm(painter, 4), area.bottom() - top - labelMetrics.lineSpacing() * 1.5));
    const QRectF circle(area.center().x() - diameter / 2, top, diameter, diameter);
    QPen outline(Qt::black);
    outline.setWidthF(std::max(1.0, Mm(painter, 0.2)));
    painter.setPen(outline);
    const std::vector<ReportPieSlice> slices = ReportPieSlices(shares);
    if (slices.empty()) {
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(circle);
        painter.restore();
        return;
    }
    double total = 0;
    for (const ReportPieSlice& s : slices) total += std::max(0.0f, s.share);
    double angle = 90.0;  // from twelve o'clock, clockwise
    painter.setFont(labelFont);
    for (const ReportPieSlice& s : slices) {
        const double span = total > 0 ? 360.0 * std::max(0.0f, s.share) / total : 0;
        painter.setBrush(kSliceColours[s.part]);
        painter.setPen(outline);
        painter.drawPie(circle, static_cast<int>(std::lround(angle * 16)), static_cast<int>(std::lround(-span * 16)));
        const double middle = qDegreesToRadians(angle - span / 2);
        const double radius = diameter / 2 + labelMetrics.height() * 0.4;
        const QPointF anchor(circle.center().x() + radius * std::cos(middle), circle.center().y() - radius * std::sin(middle));
        const QString label = QStringLiteral("%1 %2%").arg(kPieSliceNames[static_cast<std::size_t>(s.part)]).arg(std::lround(s.share));
        const double w = labelMetrics.horizontalAdvance(label);
        const double x = std::cos(middle) >= 0 ? anchor.x() : anchor.x() - w;
        const double y = anchor.y() + (std::sin(middle) >= 0 ? -labelMetrics.descent() : labelMetrics.ascent());
        painter.setPen(Qt::black);
        painter.drawText(QPointF(x, y), label);
        angle -= span;
    }
    painter.restore();
}

namespace {

QImage BlankImage(double widthMm, double heightMm, int dpi)
{
    QImage image(static_cast<int>(std::lround(widthMm * dpi / 25.4)), static_cast<int>(std::lround(heightMm * dpi / 25.4)),
                 QImage::Format_RGB32);
    image.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(dpi / 0.0254)));
    image.fill(Qt::white);
    return image;
}

}  // namespace

QImage BarImage(const BarFields& bar, int dpi)
{
    QImage image = BlankImage(ReportPixelMm(kBarMaxWidth), 3.6, dpi);
    QPainter painter(&image);
    const double k = dpi / 96.0;
    PaintBarGraph(painter, -kBarX * k, 0, image.height(), DrawBar(bar), k);
    return image;
}

QImage PieImage(const PieShares& shares, const QString& title, int dpi)
{
    QImage image = BlankImage(80, 62, dpi);
    QPainter painter(&image);
    PaintPie(painter, QRectF(0, 0, image.width(), image.height()), shares, title);
    return image;
}

QByteArray PngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

namespace {

// Lays the report out page by page while it paints.
class PagePainter {
public:
    PagePainter(const Report& report, QPagedPaintDevice& device, QPainter& painter)
        : m_report(report), m_device(device), m_painter(painter), m_lineFont(ReportFont(kLinePoints)),
          m_headerFont(ReportFont(kLinePoints)), m_titleFont(ReportFont(kTitlePoints, true)), m_infoFont(ReportFont(kInfoPoints))
    {
        m_width = device.width();
        m_height = device.height();
        m_lineHeight = QFontMetricsF(m_lineFont, &device).lineSpacing();
        // The line font at the device's resolution, for glyph runs.
        QFont pixelFont = m_lineFont;
        pixelFont.setPixelSize(static_cast<int>(std::lround(kLinePoints * device.logicalDpiY() / 72.0)));
        m_raw = QRawFont::fromFont(pixelFont);
        if (m_raw.isValid() && std::abs(m_raw.pixelSize() - kLinePoints * device.logicalDpiY() / 72.0) < 1) {
            m_advance = m_raw.advancesForGlyphIndexes({m_raw.glyphIndexesForString(QStringLiteral("0")).value(0)}).value(0).x();
        } else {
            m_raw = QRawFont();
        }
    }

    int Paint()
    {
        int group = -1;
        for (const ReportLine& line : m_report.lines) {
            if (line.page != group) {
                if (group >= 0) Footer(group);
                group = line.page;
                NewPage(group);
            } else if (m_y + m_lineHeight > m_height) {
                NewPage(group);
            }
            if (line.kind == ReportLineKind::Bar) {
                PaintBarRow(m_painter, QRectF(0, m_y, m_width, m_lineHeight), line.bar, m_lineFont);
            } else if (!line.del1.empty()) {
                m_painter.setFont(m_lineFont);
                DrawLine(Q(line.del1));
            }
            m_y += m_lineHeight;
        }
        if (group >= 0) {
            Footer(group);
        } else {
            NewPage(-1);
        }
        if (m_report.info) Info(group);
        FlushText();
        return m_pages;
    }

private:
    // Monospace text is collected per page and drawn as one glyph run when the page is done: the
    // glyphs are looked up and placed at the font's fixed advance, which skips the text layout and
    // the per-call work of the paint engine that dominate the time of a long report.
    void DrawLine(const QString& text, double x = 0)
    {
        const QPointF baseline(x, m_y + m_ascent);
        if (!m_raw.isValid()) {
            m_painter.drawText(baseline, text);
            return;
        }
        const QList<quint32> glyphs = m_raw.glyphIndexesForString(text);
        if (glyphs.contains(0u)) {  // a character the font lacks: let Qt find another font for it
            m_painter.drawText(baseline, text);
            return;
        }
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            if (text.at(i) == QLatin1Char(' ')) continue;
            m_glyphs.append(glyphs.at(i));
            m_glyphPositions.append(QPointF(baseline.x() + static_cast<double>(i) * m_advance, baseline.y()));
        }
    }

    void FlushText()
    {
        if (m_glyphs.isEmpty()) return;
        QGlyphRun run;
        run.setRawFont(m_raw);
        run.setGlyphIndexes(m_glyphs);
        run.setPositions(m_glyphPositions);
        m_painter.setPen(Qt::black);
        m_painter.drawGlyphRun(QPointF(0, 0), run);
        m_glyphs.clear();
        m_glyphPositions.clear();
    }

    // PaintBarRow with the texts as glyph runs.
    void BarRow(const BarFields& bar)
    {
        const double k = m_device.logicalDpiX() / 96.0;
        const BarDrawing drawing = DrawBar(bar);
        m_painter.setPen(Qt::black);
        DrawLine(Q(bar.label), kBarLabelX * k);
        PaintBarGraph(m_painter, 0, m_y, m_lineHeight, drawing, k);
        m_painter.setPen(Qt::black);
        DrawLine(Q(drawing.percentText), kBarPercentX * k);
        DrawLine(Q(bar.recommended), kBarRecommendedX * k);
    }

    QString Title(int group) const
    {
        // Lines before the first titled page carry the first page title.
        if (group < 0 || m_report.pages.empty()) return {};
        std::string title = m_report.pages[static_cast<std::size_t>(group)].title;
        if (title.empty()) {
            for (const ReportPage& p : m_report.pages) {
                if (!p.title.empty()) {
                    title = p.title;
                    break;
                }
            }
        }
        return Q(title);
    }

    void NewPage(int group)
    {
        FlushText();
        if (m_pages > 0) m_device.newPage();
        ++m_pages;
        m_y = 0;
        const QFontMetricsF small(m_headerFont, &m_device);
        const QFontMetricsF big(m_titleFont, &m_device);
        m_painter.setPen(Qt::black);
        m_painter.setFont(m_headerFont);
        m_painter.drawText(QPointF(0, small.ascent()), Q(m_report.date));
        m_painter.drawText(QRectF(0, 0, m_width, small.lineSpacing()), Qt::AlignRight | Qt::AlignTop, Q(m_report.titleLabel));
        m_y = small.lineSpacing();
        m_painter.setFont(m_titleFont);
        m_painter.drawText(QPointF(0, m_y + big.ascent()), Title(group));
        m_y += big.lineSpacing() + small.lineSpacing() * 0.5;
        m_painter.setFont(m_lineFont);
        m_ascent = QFontMetricsF(m_lineFont, &m_device).ascent();
    }

    void Footer(int group)
    {
        if (!m_report.pies) return;
        const double height = Mm(m_painter, 56);
        m_y += m_lineHeight;
        if (m_y + height > m_height) NewPage(group);
        const double half = m_width / 2;
        const ReportPage& page = m_report.pages[static_cast<std::size_t>(group)];
        const PagePie first = FirstPie(page);
        const PagePie second = SecondPie(page);
        PaintPie(m_painter, QRectF(0, m_y, half, height), first.shares, first.title);
        PaintPie(m_painter, QRectF(half, m_y, half, height), second.shares, second.title);
        m_y += height;
        m_painter.setFont(m_lineFont);
    }

    void Info(int group)
    {
        const QFontMetricsF metrics(m_infoFont, &m_device);
        m_y += m_lineHeight;
        for (const std::string& text : *m_report.info) {
            if (m_y + metrics.lineSpacing() > m_height) NewPage(group);
            m_painter.setFont(m_infoFont);
            m_painter.drawText(QPointF(0, m_y + metrics.ascent()), Q(text));
            m_y += metrics.lineSpacing();
        }
    }

    const Report& m_report;
    QPagedPaintDevice& m_device;
    QPainter& m_painter;
    QFont m_lineFont, m_headerFont, m_titleFont, m_infoFont;
    double m_width = 0, m_height = 0, m_lineHeight = 0, m_ascent = 0, m_y = 0;
    int m_pages = 0;
    QRawFont m_raw;
    double m_advance = 0;
    QList<quint32> m_glyphs;
    QList<QPointF> m_glyphPositions;
};

}  // namespace

int RenderReport(const Report& report, QPagedPaintDevice& device)
{
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(12.7, 6.35, 6.35, 6.35),
                                     QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&device)) return 0;
    const int pages = PagePainter(report, device, painter).Paint();
    if (!painter.end()) return 0;
    return pages;
}

}  // namespace velmora
