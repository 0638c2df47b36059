/*
 * Paints a Report onto a Qt paged device such as the PDF writer, and makes the bar and pie
 * pictures that other file formats embed. RenderReport picks the layout: recipe reports go to
 * RecipePagePainter with a proportional face, and all others to PagePainter. PagePainter walks the
 * lines by page group, starts a page when the group changes or the next line would not fit, and
 * ends each group with its two pies. Both painters keep a running vertical position m_y in device
 * pixels and count pages; the count is returned, and 0 means the painter could not begin or end on
 * the device.
 */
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

// Indexed by a slice's part, the same index that picks its name from kPieSliceNames.
const QColor kSliceColours[] = {QColor(0, 153, 0), QColor(204, 0, 0), QColor(0, 51, 204), QColor(230, 190, 0)};
const QColor kBarColour(70, 110, 180);
const QColor kReferenceColour(120, 120, 120);

// Device pixels of a length in millimetres on this painter's device.
double Mm(const QPainter& painter, double mm) { return mm * painter.device()->logicalDpiX() / 25.4; }

}  // namespace

// Liberation Mono with a typewriter hint and fixed pitch, so that a substitute face is also
// monospaced and the report's text columns keep lining up.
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
    // The bar fills 62% of the row height, centred vertically. A zero width draws no bar, but the
    // reference lines are drawn at full height in every case.
    const double barHeight = height * 0.62;
    const double barTop = top + (height - barHeight) / 2;
    if (drawing.width > 0) painter.fillRect(QRectF(left + kBarX * k, barTop, drawing.width * k, barHeight), kBarColour);
    QPen reference(kReferenceColour);
    // The reference lines are 0.75 report pixel wide, but never thinner than one device pixel.
    reference.setWidthF(std::max(1.0, k * 0.75));
    painter.setPen(reference);
    for (int x : kBarReferenceX) painter.drawLine(QPointF(left + x * k, top), QPointF(left + x * k, top + height));
}

}  // namespace

void PaintBarRow(QPainter& painter, const QRectF& row, const BarFields& bar, const QFont& font)
{
    // At 600 dpi k is 6.25, so a report position of 100 pixels lands 625 device pixels in.
    const double k = painter.device()->logicalDpiX() / 96.0;  // device pixels per report pixel
    const QFontMetricsF metrics(font, painter.device());
    // Puts the text's visual middle on the row's middle: the top, plus half of the height plus
    // ascent minus descent.
    const double baseline = row.top() + (row.height() + metrics.ascent() - metrics.descent()) / 2;
    const BarDrawing drawing = DrawBar(bar);
    // save and restore leave the caller's font and pen as they were.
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
    // The circle starts below the title line plus half a line of space, with one label line
    // reserved above it.
    const double top = area.top() + titleMetrics.lineSpacing() * 1.5 + labelMetrics.lineSpacing();
    // The circle has to fit both ways: the width less two label widths and 4 mm, and the height
    // left less 1.5 label lines. It is never negative, so an area that is too small gives a
    // zero-size circle.
    const double diameter = std::max(
        0.0, std::min(area.width() - 2 * labelWidth - Mm(painter, 4), area.bottom() - top - labelMetrics.lineSpacing() * 1.5));
    const QRectF circle(area.center().x() - diameter / 2, top, diameter, diameter);
    QPen outline(Qt::black);
    outline.setWidthF(std::max(1.0, Mm(painter, 0.2)));
    painter.setPen(outline);
    const std::vector<ReportPieSlice> slices = ReportPieSlices(shares);
    // Without slices only the outline is drawn.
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
        // Qt's angles run counterclockwise from three o'clock, in sixteenths of a degree, so
        // starting at 90 with a negative span draws clockwise from twelve o'clock. Shares of 50,
        // 25 and 25 give spans of 180, 90 and 90 degrees.
        const double span = total > 0 ? 360.0 * std::max(0.0f, s.share) / total : 0;
        painter.setBrush(kSliceColours[s.part]);
        painter.setPen(outline);
        painter.drawPie(circle, static_cast<int>(std::lround(angle * 16)), static_cast<int>(std::lround(-span * 16)));
        const double middle = qDegreesToRadians(angle - span / 2);
        const double radius = diameter / 2 + labelMetrics.height() * 0.4;
        // The label anchor lies just outside the rim, at the slice's middle angle.
        const QPointF anchor(circle.center().x() + radius * std::cos(middle), circle.center().y() - radius * std::sin(middle));
        const QString label = QStringLiteral("%1 %2%").arg(kPieSliceNames[static_cast<std::size_t>(s.part)]).arg(std::lround(s.share));
        const double w = labelMetrics.horizontalAdvance(label);
        // Labels on the left half end at the anchor. Those in the upper half sit above it, and
        // those in the lower half hang below it.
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
    // The size comes from millimetres at the given resolution: 80 mm at 96 dpi is 302 pixels. The
    // resolution is stored as dots per metre (96 dpi gives 3780), so the picture keeps its
    // physical size. The white fill covers the pixels a new QImage leaves unset.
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
    // Shifting left by kBarX × k puts the bar at the image's left edge and keeps the reference
    // lines where they stand relative to the bar.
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
        // The point size converted to pixels at this resolution: at 600 dpi, 9 points are 75
        // pixels.
        pixelFont.setPixelSize(static_cast<int>(std::lround(kLinePoints * device.logicalDpiY() / 72.0)));
        m_raw = QRawFont::fromFont(pixelFont);
        // The raw font is kept only when it matches the wanted size within a pixel; otherwise it
        // is made invalid, and DrawLine falls back to drawText. The advance of "0" serves for
        // every glyph, because the face is fixed pitch.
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
            // A new page group starts a page after the previous group's pies. Within a group, a
            // line that would pass the bottom starts a page with the same title.
            if (line.page != group) {
                if (group >= 0) Footer(group);
                group = line.page;
                NewPage(group);
            } else if (m_y + m_lineHeight > m_height) {
                NewPage(group);
            }
            if (line.kind == ReportLineKind::Bar) {
                // Bar rows are painted directly, and text lines with an empty del1 only take up
                // their height.
                PaintBarRow(m_painter, QRectF(0, m_y, m_width, m_lineHeight), line.bar, m_lineFont);
            } else if (!line.del1.empty()) {
                m_painter.setFont(m_lineFont);
                DrawLine(Q(line.del1));
            }
            m_y += m_lineHeight;
        }
        // A report without lines still gives one page with its header.
        if (group >= 0) {
            Footer(group);
        } else {
            NewPage(-1);
        }
        if (m_report.info) Info(group);
        // Draws the glyphs collected on the last page; NewPage does the same for each page before
        // it.
        FlushText();
        return m_pages;
    }

private:
    // Monospace text is collected per page and drawn as one glyph run when the page is done: the
    // glyphs are looked up and placed at the font's fixed advance, which skips the text layout and
    // the per-call work of the paint engine that dominate the time of a long report.
    void DrawLine(const QString& text, double x = 0)
    {
        // m_ascent is set by NewPage, so a page must have begun before DrawLine is called.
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
            // Spaces are skipped but still counted in i, so the glyphs after them keep their
            // columns: the glyph at i lands i advances from x.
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
        // The positions are absolute, so the run is drawn at the origin.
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
        // A page with an empty title borrows the first non-empty title among all pages.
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
        // The old page's glyphs are drawn before the device moves on. The first page needs no
        // newPage, since the device starts on one.
        FlushText();
        if (m_pages > 0) m_device.newPage();
        ++m_pages;
        m_y = 0;
        const QFontMetricsF small(m_headerFont, &m_device);
        const QFontMetricsF big(m_titleFont, &m_device);
        m_painter.setPen(Qt::black);
        m_painter.setFont(m_headerFont);
        // The header line has the date on the left and the title label right-aligned, followed by
        // the page title in the big font and half a small line of space.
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
        // Without pies nothing is added at the end of a group.
        if (!m_report.pies) return;
        // The two pies need 56 mm after a blank line. When that does not fit, they start a new
        // page that carries the same group's title.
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
        // A blank line comes first, then each info line in its own font, with a new page whenever
        // the next line would not fit.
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

namespace {

// The recipe printout: A4 portrait with 6.35 mm margins all round, set in a proportional sans face.
// Places on the page are given in millimetres from the paper's left edge.
constexpr double kRecipeMarginMm = 6.35;
constexpr double kRecipeWeightEndMm = 171; // the weights end here, right-aligned
constexpr double kRecipeNameEndMm = 147;   // names stop short of the longest weight
constexpr double kRecipeUnitStartMm = 174; // household amounts start here

QFont RecipeFont(double points, bool bold = false, bool italic = false)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QString Trimmed(const std::string& text)
{
    return Q(text).trimmed();
}

class RecipePagePainter {
public:
    RecipePagePainter(const Report& report, QPagedPaintDevice& device, QPainter& painter)
        : m_report(report), m_device(device), m_painter(painter), m_small(RecipeFont(10, false, true)),
          m_title(RecipeFont(16, true)), m_line(RecipeFont(12)), m_bold(RecipeFont(12, true))
    {
        m_width = device.width();
        m_height = device.height();
        // Device pixels per millimetre, about 23.6 at 600 dpi.
        m_k = device.logicalDpiX() / 25.4;
    }

    int Paint()
    {
        // The column heading stands under the title on every page.
        for (const ReportLine& line : m_report.lines) {
            // The first heading line with two cells is the column heading. It is skipped in the
            // body and drawn by NewPage on every page.
            if (line.heading && line.cells.size() == 2) {
                m_heading = &line;
                break;
            }
        }
        NewPage();
        const QFontMetricsF metrics(m_line, &m_device);
        for (const ReportLine& line : m_report.lines) {
            if (&line == m_heading) continue;
            // A line with three cells is a food row. Every other line is its del1 text wrapped to
            // the page width, in bold when it is a heading.
            if (line.cells.size() == 3) {
                Row(line);
                continue;
            }
            const QFont& font = line.heading ? m_bold : m_line;
            const QString text = Q(line.del1);
            const QRectF area(0, 0, m_width, m_height);
            // A blank text still takes one line's height.
            const double height =
                text.trimmed().isEmpty()
                    ? metrics.lineSpacing()
                    : QFontMetricsF(font, &m_device).boundingRect(area, Qt::TextWordWrap, text).height();
            Room(height);
            m_painter.setFont(font);
            m_painter.drawText(QRectF(0, m_y, m_width, height), Qt::TextWordWrap, text);
            m_y += height;
        }
        return m_pages;
    }

private:
    // Positions are given from the paper edge, but painting starts at the margin: 171 mm becomes
    // (171 − 6.35) × 23.6 ≈ 3889 pixels at 600 dpi.
    double X(double mmFromEdge) const { return (mmFromEdge - kRecipeMarginMm) * m_k; }

    void Room(double height)
    {
        // A page breaks only when something already stands below the header, so a block taller
        // than a whole page is drawn where it is instead of breaking again.
        if (m_y + height > m_height && m_y > m_bodyTop) NewPage();
    }

    // A food row: the name (broken over lines if it is long), the weight ending at one place and the
    // household amount starting at another.
    void Row(const ReportLine& line)
    {
        const QString name = Q(line.cells[0].text);
        const QString weight = Trimmed(line.cells[1].text);
        const QString unit = Trimmed(line.cells[2].text);
        const QFontMetricsF metrics(m_line, &m_device);
        const QRectF nameArea(0, 0, X(kRecipeNameEndMm), m_height);
        // The row is as tall as its wrapped name, and at least one line.
        const double height =
            std::max(metrics.lineSpacing(), metrics.boundingRect(nameArea, Qt::TextWordWrap, name).height());
        Room(height);
        m_painter.setFont(m_line);
        m_painter.drawText(QRectF(0, m_y, X(kRecipeNameEndMm), height), Qt::TextWordWrap, name);
        // The weight and the unit stand on the baseline of the name's first line.
        const double baseline = m_y + metrics.ascent();
        if (!weight.isEmpty())
            m_painter.drawText(QPointF(X(kRecipeWeightEndMm) - metrics.horizontalAdvance(weight), baseline),
                               weight);
        if (!unit.isEmpty()) m_painter.drawText(QPointF(X(kRecipeUnitStartMm), baseline), unit);
        m_y += height;
    }

    void NewPage()
    {
        if (m_pages > 0) m_device.newPage();
        ++m_pages;
        m_painter.setPen(Qt::black);
        // Top line: the date at the right edge, the owner's name right-aligned before it.
        const QFontMetricsF small(m_small, &m_device);
        m_painter.setFont(m_small);
        const QString date = Q(m_report.date);
        const double dateWidth = small.horizontalAdvance(date);
        // The owner label ends 6 mm before the date.
        m_painter.drawText(QPointF(m_width - dateWidth, small.ascent()), date);
        const QString owner = Q(m_report.titleLabel);
        m_painter.drawText(
            QPointF(m_width - dateWidth - 6 * m_k - small.horizontalAdvance(owner), small.ascent()), owner);
        m_y = small.lineSpacing() * 1.5;

        const QFontMetricsF big(m_title, &m_device);
        m_painter.setFont(m_title);
        // Every page carries the first page's title, wrapped and clipped to three title lines.
        const QString title = m_report.pages.empty() ? QString() : Q(m_report.pages.front().title);
        m_painter.drawText(QRectF(0, m_y, m_width, big.lineSpacing() * 3), Qt::TextWordWrap, title, nullptr);
        // m_y moves down by the title's wrapped height; an empty title still takes one line.
        m_y +=
            big.boundingRect(QRectF(0, 0, m_width, m_height), Qt::TextWordWrap, title.isEmpty() ? " " : title)
                .height();
        m_y += small.lineSpacing() * 0.5;

        if (m_heading) {
            const QFontMetricsF bold(m_bold, &m_device);
            m_painter.setFont(m_bold);
            m_painter.drawText(QPointF(0, m_y + bold.ascent()), Q(m_heading->cells[0].text));
            const QString portions = Trimmed(m_heading->cells[1].text);
            m_painter.drawText(
                QPointF(X(kRecipeWeightEndMm) - bold.horizontalAdvance(portions), m_y + bold.ascent()),
                portions);
            m_y += bold.lineSpacing();
        }
        // Room breaks a page only when m_y is below this point.
        m_bodyTop = m_y;
    }

    const Report& m_report;
    QPagedPaintDevice& m_device;
    QPainter& m_painter;
    QFont m_small, m_title, m_line, m_bold;
    const ReportLine* m_heading = nullptr;
    double m_width = 0, m_height = 0, m_k = 1, m_y = 0, m_bodyTop = 0;
    int m_pages = 0;
};

int RenderRecipeReport(const Report& report, QPagedPaintDevice& device)
{
    // A4 portrait with the recipe margin on every side; the positions given to X assume these
    // margins.
    device.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                    QMarginsF(kRecipeMarginMm, kRecipeMarginMm, kRecipeMarginMm, kRecipeMarginMm),
                    QPageLayout::Millimeter));
    QPainter painter;
    // A painter that cannot begin or end on the device gives 0 pages.
    if (!painter.begin(&device)) return 0;
    const int pages = RecipePagePainter(report, device, painter).Paint();
    if (!painter.end()) return 0;
    return pages;
}

} // namespace

int RenderReport(const Report& report, QPagedPaintDevice& device)
{
    // The standard layout has a 12.7 mm left margin and 6.35 mm on the other sides.
    if (report.layout == ReportLayout::Recipe) return RenderRecipeReport(report, device);
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(12.7, 6.35, 6.35, 6.35),
                                     QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&device)) return 0;
    const int pages = PagePainter(report, device, painter).Paint();
    if (!painter.end()) return 0;
    return pages;
}

}  // namespace velmora
