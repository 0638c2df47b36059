/*
 * Draws a paged horizontal bar chart. RankedBars holds the bars, the page number and the arrow
 * buttons; RankedBarsCanvas, a friend child, paints the current page from those fields. Bars per
 * page come from RankedBarsPerPage applied to the canvas's plot height, so every change that can
 * alter it (resize, title, bars) goes through updatePaging. updatePaging re-clamps the page, shows
 * or hides the arrows and repaints. Arrow clicks and Page Up/Down both end in turnPage.
 */
#include "widgets/rankedbars.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "composition/composition.h"

namespace velmora {

class RankedBarsCanvas : public QWidget {
public:
    explicit RankedBarsCanvas(RankedBars* owner) : QWidget(owner), m_owner(owner)
    {
        setObjectName("RankedBarsCanvas");
        setMinimumSize(200, 60);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
    }

    // The height the bars share: the canvas less its title.
    int plotHeight() const { return std::max(0, height() - titleHeight() - 2 * kMargin); }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        // The plot height, and so the bars per page, follows the size; updatePaging keeps the page
        // in range after the change.
        m_owner->updatePaging();
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        int top = kMargin;
        // A title pushes the bars down by its wrapped height; without one they start at the
        // margin.
        if (!m_owner->m_title.isEmpty()) {
            QFont bold = font();
            bold.setBold(true);
            painter.setFont(bold);
            painter.drawText(QRect(kMargin, top, width() - 2 * kMargin, titleHeight()), Qt::AlignCenter | Qt::TextWordWrap,
                             m_owner->m_title);
            top += titleHeight();
        }
        const int perPage = m_owner->barsPerPage();
        // The row height below divides by perPage, so nothing is drawn when no bar fits.
        if (perPage <= 0) return;
        const QVector<RankedBars::Bar>& bars = m_owner->m_bars;
        const int first = m_owner->m_page * perPage;
        // The last page may be short: with 23 bars and 10 per page, page 2 starts at 20 and holds
        // 3.
        const int count = std::min(perPage, static_cast<int>(bars.size()) - first);

        // Labels in a fixed font, so that the amounts at their ends line up.
        QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        painter.setFont(fixed);
        const QFontMetrics metrics(fixed);
        int labelWidth = 0;
        for (int i = first; i < first + count; ++i) labelWidth = std::max(labelWidth, metrics.horizontalAdvance(bars[i].label));
        // Leaves 8 px after the widest label on this page, but labels never take more than half
        // the width; longer ones are elided in the middle.
        labelWidth = std::min(labelWidth + 8, width() / 2);
        int markWidth = 0;
        if (m_owner->m_valueText) {
            for (int i = first; i < first + count; ++i) {
                markWidth = std::max(markWidth, metrics.horizontalAdvance(m_owner->m_valueText(bars[i].value)) + 8);
            }
        }
        double maximum = m_owner->m_maximum;
        // Without a fixed maximum, the largest value over all bars is used, not just this page's,
        // so bar lengths compare across pages.
        if (maximum <= 0) {
            for (const RankedBars::Bar& bar : bars) maximum = std::max(maximum, bar.value);
        }
        const int barLeft = kMargin + labelWidth;
        // At least 1, so a narrow canvas never yields a negative bar length.
        const int barRoom = std::max(1, width() - barLeft - markWidth - kMargin);
        // Rows divide the plot by the full page size even on a short last page, so spacing is the
        // same on every page.
        const double rowHeight = static_cast<double>(plotHeight()) / perPage;
        painter.setPen(QColor(0x80, 0x80, 0x80));
        painter.drawLine(barLeft, top, barLeft, top + plotHeight());
        for (int i = 0; i < count; ++i) {
            const RankedBars::Bar& bar = bars[first + i];
            const QRectF row(0, top + i * rowHeight, width(), rowHeight);
            painter.setPen(Qt::black);
            painter.drawText(QRectF(kMargin, row.top(), labelWidth - 8, row.height()),
                             Qt::AlignRight | Qt::AlignVCenter, metrics.elidedText(bar.label, Qt::ElideMiddle, labelWidth - 8));
            // Share of the maximum, clamped to 0..1. A value of 30 against 120 fills a quarter of
            // barRoom; values above a fixed maximum stop at full length.
            const double share = maximum > 0 ? std::clamp(bar.value / maximum, 0.0, 1.0) : 0.0;
            // 70 % of the row, but never thicker than 22 px.
            const double thickness = std::min(rowHeight * 0.7, 22.0);
            const QRectF rect(barLeft, row.center().y() - thickness / 2, share * barRoom, thickness);
            painter.setPen(QColor(0x40, 0x40, 0x40));
            // The palette index is the bar's position over all pages, so a bar keeps its colour as
            // pages turn.
            painter.setBrush(bar.colour.isValid() ? bar.colour : RankedBars::PaletteColour(first + i));
            // A bar under one pixel wide is not drawn, but its value mark still is.
            if (rect.width() >= 1) painter.drawRect(rect);
            if (m_owner->m_valueText) {
                painter.setPen(Qt::black);
                painter.drawText(QRectF(rect.right() + 4, row.top(), markWidth, row.height()), Qt::AlignLeft | Qt::AlignVCenter,
                                 m_owner->m_valueText(bar.value));
            }
        }
    }

private:
    static constexpr int kMargin = 4;
    // A long title wraps rather than losing its ends on a narrow chart.
    int titleHeight() const
    {
        if (m_owner->m_title.isEmpty()) return 0;
        QFont bold = font();
        bold.setBold(true);
        // Measured at the canvas width less margins (at least 1), in a box tall enough that
        // wrapping alone sets the height; 6 px of padding is added.
        const QRect box = QFontMetrics(bold).boundingRect(QRect(0, 0, std::max(width() - 2 * kMargin, 1), 10000),
                                                          Qt::AlignCenter | Qt::TextWordWrap, m_owner->m_title);
        return box.height() + 6;
    }

    RankedBars* m_owner;
};

// Builds the canvas, which takes all stretch, and a column of two arrows centred between
// stretches. The arrows start hidden until updatePaging finds more than one page.
RankedBars::RankedBars(const char* name, QWidget* parent, const char* spinName) : QWidget(parent)
{
    setObjectName(name);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_canvas = new RankedBarsCanvas(this);
    layout->addWidget(m_canvas, 1);

    m_spin = new QWidget(this);
    m_spin->setObjectName(spinName);
    auto* spin = new QVBoxLayout(m_spin);
    spin->setContentsMargins(0, 0, 0, 0);
    spin->setSpacing(0);
    m_up = new QToolButton(m_spin);
    m_up->setObjectName(QString(spinName) + "Up");
    m_up->setArrowType(Qt::UpArrow);
    m_up->setToolTip("Föregående sida");
    m_down = new QToolButton(m_spin);
    m_down->setObjectName(QString(spinName) + "Down");
    m_down->setArrowType(Qt::DownArrow);
    m_down->setToolTip("Nästa sida");
    spin->addStretch(1);
    spin->addWidget(m_up);
    spin->addWidget(m_down);
    spin->addStretch(1);
    layout->addWidget(m_spin);
    connect(m_up, &QToolButton::clicked, this, [this] { turnPage(-1); });
    connect(m_down, &QToolButton::clicked, this, [this] { turnPage(+1); });
    // The arrows keep their room while hidden, so the chart does not jump as pages come and go.
    QSizePolicy keep = m_spin->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_spin->setSizePolicy(keep);
    m_spin->hide();
    // StrongFocus lets the chart take keyboard focus, so Page Up/Down reach keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
}

void RankedBars::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_PageDown || event->key() == Qt::Key_PageUp) {
        turnPage(event->key() == Qt::Key_PageDown ? +1 : -1);
        return;
    }
    QWidget::keyPressEvent(event);
}

void RankedBars::setTitle(const QString& title)
{
    // An unchanged title skips the repaint. A new one can change the title height and so the bars
    // per page.
    if (title == m_title) return;
    m_title = title;
    updatePaging();
}

void RankedBars::setBars(QVector<Bar> bars)
{
    m_bars = std::move(bars);
    // New bars always start on the first page.
    m_page = 0;
    updatePaging();
}

void RankedBars::setValueText(std::function<QString(double)> text)
{
    m_valueText = std::move(text);
    // Value marks only change widths, not the paging, so a repaint is enough.
    m_canvas->update();
}

void RankedBars::setMaximum(double maximum)
{
    m_maximum = maximum;
    m_canvas->update();
}

int RankedBars::barsPerPage() const { return RankedBarsPerPage(static_cast<int>(m_bars.size()), m_canvas->plotHeight()); }

int RankedBars::pageCount() const
{
    const int perPage = barsPerPage();
    // Rounded-up division: 23 bars at 10 per page gives 3 pages; 0 pages when no bar fits.
    return perPage > 0 ? (static_cast<int>(m_bars.size()) + perPage - 1) / perPage : 0;
}

QStringList RankedBars::pageLabels() const
{
    QStringList labels;
    const int perPage = barsPerPage();
    for (int i = m_page * perPage; i < std::min(static_cast<int>(m_bars.size()), (m_page + 1) * perPage); ++i) {
        labels << m_bars[i].label;
    }
    return labels;
}

void RankedBars::turnPage(int step)
{
    // Clamped to the existing pages, so stepping past either end stays put; with no pages the page
    // is 0.
    m_page = std::clamp(m_page + step, 0, std::max(pageCount() - 1, 0));
    updatePaging();
}

void RankedBars::updatePaging()
{
    // A shorter canvas or fewer bars can drop the page count below the current page, so the page
    // is re-clamped first.
    m_page = std::clamp(m_page, 0, std::max(pageCount() - 1, 0));
    // Arrows show only when not all bars fit on one page.
    const bool paged = barsPerPage() < m_bars.size();
    m_spin->setVisible(paged);
    m_up->setEnabled(m_page > 0);
    m_down->setEnabled(m_page + 1 < pageCount());
    m_canvas->update();
}

QColor RankedBars::PaletteColour(int index)
{
    // Distinct colours in turn, as a chart gives its bars one each.
    static const QColor kColours[] = {QColor(0xFF, 0x00, 0x00), QColor(0x00, 0x80, 0x00), QColor(0xFF, 0xFF, 0x00),
                                      QColor(0x00, 0x00, 0xFF), QColor(0xFF, 0xFF, 0xFF), QColor(0x80, 0x80, 0x80),
                                      QColor(0xFF, 0x00, 0xFF), QColor(0x00, 0x80, 0x80), QColor(0x00, 0x00, 0x80),
                                      QColor(0x80, 0x00, 0x00), QColor(0x00, 0xFF, 0x00), QColor(0x80, 0x80, 0x00),
                                      QColor(0x80, 0x00, 0x80), QColor(0xC0, 0xC0, 0xC0), QColor(0x00, 0xFF, 0xFF)};
    constexpr int kCount = static_cast<int>(std::size(kColours));
    // Wraps in both directions: with 15 colours, index 17 gives 2 and index -1 gives 14.
    return kColours[((index % kCount) + kCount) % kCount];
}

}  // namespace velmora
