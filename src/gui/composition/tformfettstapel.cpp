/*
 * Shows how the day's fat energy is split, as ranked bars, as a pie, or as an omega-3/omega-6
 * panel with a ratio bar. Only one of these is shown at a time, chosen by the radio group. The
 * constructor builds all three views once. Refresh gets fresh figures from RefreshFatComposition,
 * hides the two views not chosen and refills only the chosen one. Refresh runs on a radio click,
 * on the FatBars view notice from the program state, and once at the end of construction, so the
 * window already has figures when it is first shown.
 */
#include "composition/tformfettstapel.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>
#include <QVBoxLayout>

#include <cmath>

#include "program/composition_ops.h"
#include "widgets/charts.h"
#include "widgets/controls.h"
#include "widgets/rankedbars.h"
#include "widgets/text.h"

namespace velmora {
namespace {

// At most one decimal: 12.25 shows as 12.3, 12.0 as 12.
QString OneDecimalAtMost(double value) { return QString::number(std::round(value * 10.0) / 10.0); }

}  // namespace

TFormFettStapel::TFormFettStapel(ProgramState& state, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), m_state(state)
{
    setObjectName("FormFettStapel");
    setWindowTitle("Fettsammansättning energi %");
    auto* layout = new QVBoxLayout(this);
    // Choices 0, 1 and 2 select the bars, the pie and the omega panel in Refresh.
    RadioGroupFett = new RadioGroup("RadioGroupFett", QString(), {"Staplar", "Cirkel", "Omega 3 + Omega 6"}, this,
                                    Qt::Horizontal);
    layout->addWidget(RadioGroupFett);

    ChartFettStapel = new RankedBars("ChartFettStapel", this, "SpinButtonFett");
    ChartFettStapel->setTitle("Fettets andel av totala energin");
    ChartFettStapel->setValueText([](double value) { return OneDecimalAtMost(value) + " energi%"; });
    ChartFettStapel->setMinimumHeight(200);
    layout->addWidget(ChartFettStapel, 1);

    // m_pie is handed to MakePieChartView here, and Refresh later clears and refills that same
    // series.
    ChartFettCirkel = MakePieChartView("ChartFettCirkel", "PieSeriesFett", m_pie, this, QSize(300, 260),
                                       "% av energin från fett");
    layout->addWidget(ChartFettCirkel, 1);

    m_omegaPanel = new QWidget(this);
    auto* omega = new QHBoxLayout(m_omegaPanel);
    omega->setContentsMargins(0, 0, 0, 0);
    ChartOmega = new RankedBars("ChartOmega", m_omegaPanel, "SpinButtonOmega");
    ChartOmega->setTitle("Gram och procent av totala energin för  omega3, omega6");
    // Unlike the fat bars, the omega values always keep one decimal, so 3 shows as 3.0.
    ChartOmega->setValueText([](double value) { return QString::number(value, 'f', 1) + " energi%"; });
    omega->addWidget(ChartOmega, 1);

    auto* ratioChart = new QChart;
    ratioChart->setTitle("Omega6 / Omega3");
    ratioChart->legend()->hide();
    ratioChart->setBackgroundRoundness(0);
    auto* series = new QBarSeries(ratioChart);
    series->setObjectName("SeriesKvot");
    m_ratio = new QBarSet("Omega6 / Omega3", series);
    m_ratio->setColor(QColor(0x90, 0xEE, 0x90));
    // One zero value gives the set an index 0, which Refresh overwrites with the ratio.
    m_ratio->append(0);
    series->append(m_ratio);
    // The ratio's mark is the category text under the bar, with one decimal.
    ratioChart->addSeries(series);
    auto* valueAxis = new QValueAxis(ratioChart);
    // The ratio axis is fixed at 0 to 20 with whole-number labels and does not follow the value.
    valueAxis->setRange(0, 20);
    valueAxis->setLabelFormat("%d");
    m_ratioAxis = new QBarCategoryAxis(ratioChart);
    // A single placeholder category, which Refresh renames to the ratio text.
    m_ratioAxis->append("0.0");
    ratioChart->addAxis(valueAxis, Qt::AlignLeft);
    ratioChart->addAxis(m_ratioAxis, Qt::AlignBottom);
    series->attachAxis(valueAxis);
    series->attachAxis(m_ratioAxis);
    ChartKvot = new QChartView(ratioChart, m_omegaPanel);
    ChartKvot->setObjectName("ChartKvot");
    ChartKvot->setRenderHint(QPainter::Antialiasing);
    ChartKvot->setMinimumSize(230, 220);
    omega->addWidget(ChartKvot);
    layout->addWidget(m_omegaPanel, 1);

    Label1 = new QLabel("Utskrift: Håll nere ALT och tryck på PrtScr-tangenten, Starta sedan t.ex. Word och klistra in.",
                        this);
    Label1->setObjectName("Label1");
    Label1->setWordWrap(true);
    layout->addWidget(Label1);
    resize(760, 440);

    connect(RadioGroupFett, &RadioGroup::itemClicked, this, [this] { Refresh(); });
    // Program-state changes to the FatBars view redraw this window.
    m_refreshed = m_state.views.refresh.Subscribe(View::FatBars, [this] { Refresh(); });
    // Filled once now, so the first showing has figures.
    Refresh();
}

void TFormFettStapel::Refresh()
{
    const FatComposition fat = RefreshFatComposition(m_state);
    const int chart = RadioGroupFett->ItemIndex();
    // Only the chosen view stays visible; the others keep their old contents until they are chosen
    // again.
    ChartFettStapel->setVisible(chart == 0);
    ChartFettCirkel->setVisible(chart == 1);
    m_omegaPanel->setVisible(chart == 2);
    if (chart == 0) {
        QVector<RankedBars::Bar> bars;
        int colour = 0;
        // Each bar takes the next palette colour, in the order the bars arrive.
        for (const RankedBar& bar : fat.bars) bars.push_back({Q(bar.label), bar.value, RankedBars::PaletteColour(colour++)});
        ChartFettStapel->setBars(std::move(bars));
    } else if (chart == 1) {
        // Cleared first, because the label loop below appends a percentage to each label and would
        // otherwise stack onto old slices.
        m_pie->clear();
        for (const FatSlice& slice : fat.pie) {
            QPieSlice* drawn = m_pie->append(Q(slice.label), slice.value);
            drawn->setColor(QColor::fromRgb(slice.colour));
            drawn->setBorderColor(Qt::black);
        }
        // The marks show each slice's part of the pie, once the pie knows its sum.
        for (QPieSlice* slice : m_pie->slices()) {
            // percentage() is a share from 0 to 1, so 0.376 becomes "label 38 %".
            slice->setLabel(slice->label() + " " + QString::number(std::lround(slice->percentage() * 100)) + " %");
            // Slices with a value of zero keep their label hidden.
            slice->setLabelVisible(slice->value() > 0);
        }
    } else {
        QVector<RankedBars::Bar> bars;
        int colour = 0;
        for (const RankedBar& bar : fat.omega) bars.push_back({Q(bar.label), bar.value, RankedBars::PaletteColour(colour++)});
        ChartOmega->setBars(std::move(bars));
        // Index 0 is the single value appended in the constructor.
        m_ratio->replace(0, fat.ratio);
        // The only category is replaced by the trimmed ratio label, which is how the ratio's
        // number appears under the bar.
        m_ratioAxis->replace(m_ratioAxis->at(0), Q(fat.ratioLabel).trimmed());
    }
}

}  // namespace velmora
