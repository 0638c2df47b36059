#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include <functional>

class QToolButton;

namespace velmora {

class RankedBarsCanvas;

// Horizontal bars, the first at the top, each with its own colour and its own label, paged to the
// height of the chart so that no page holds one bar alone. Up and down arrows beside the chart turn
// the pages; they show only while the bars need more than one page.
class RankedBars : public QWidget {
    Q_OBJECT
public:
    struct Bar {
        QString label;
        double value = 0;
        QColor colour;  // invalid: the next colour of the chart's palette
    };

    // `spinName` names the arrows' container, as the window calls its spin button.
    RankedBars(const char* name, QWidget* parent, const char* spinName = "SpinButton1");

    void setTitle(const QString& title);
    // Bars from the top; the page goes back to the first.
    void setBars(QVector<Bar> bars);
    // The value marks after each bar; none when not set.
    void setValueText(std::function<QString(double)> text);
    // A fixed end of the value scale; by default the largest value.
    void setMaximum(double maximum);

    const QVector<Bar>& bars() const { return m_bars; }
    int barsPerPage() const;
    int pageCount() const;
    int page() const { return m_page; }
    // The labels of the bars on the current page, top first.
    QStringList pageLabels() const;
    // -1 previous page, +1 next page.
    void turnPage(int step);

    static QColor PaletteColour(int index);

protected:
    // Page Up and Page Down turn the pages from the keyboard.
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class RankedBarsCanvas;
    void updatePaging();

    RankedBarsCanvas* m_canvas;
    QWidget* m_spin;
    QToolButton* m_up;
    QToolButton* m_down;
    QString m_title;
    QVector<Bar> m_bars;
    std::function<QString(double)> m_valueText;
    double m_maximum = 0;
    int m_page = 0;
};

}  // namespace velmora
