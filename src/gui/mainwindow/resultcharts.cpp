/*
 * Builds the lower part of the main window and redraws it from ProgramState whenever the
 * ResultCharts view is refreshed. The constructor assembles the button row, the bar area, the pie
 * area and the analysis column. The buttons only call state operations such as SetChartMode,
 * ShowChartView, ZoomIn or TogglePercentLabels, and Refresh then sets every control back from the
 * state. Refresh rebuilds m_bars with BuildBarChart and either fills the two pie series or sets
 * the axis and draws one page of bars. RenderBarPage reuses the existing bar sets while the series
 * numbers and the page length stay the same. The page follows the chart view's height through the
 * event filter and BarPaging.
 */
#include "mainwindow/resultcharts.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHorizontalStackedBarSeries>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>

#include "widgets/charts.h"
#include "widgets/layout.h"
#include "widgets/text.h"

namespace velmora {
namespace {

// The Rgb value is cast bit for bit to QRgb, so it is read in QRgb's layout, and fromRgb ignores
// its alpha byte.
QColor ToColor(Rgb rgb) { return QColor::fromRgb(static_cast<QRgb>(rgb)); }

// Makes a checkable tool button and puts it in the given group. A QButtonGroup is exclusive by
// default, so checking one mode button unchecks the others of its group.
QToolButton* SpeedButton(const char* name, const char* caption, QButtonGroup* group, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setCheckable(true);
    button->setAutoRaise(false);
    group->addButton(button);
    return button;
}

}  // namespace

// The four areas are built before the refresh hook is subscribed. Refresh is then called once,
// because it dereferences every control pointer and the widget would otherwise show nothing until
// the next refresh of this view. The bar and pie areas share the chart column with equal stretch,
// but Refresh shows only one of them.
ResultCharts::ResultCharts(ProgramState& state, Prompts& prompts, QWidget* parent)
    : QWidget(parent), m_state(state), m_prompts(prompts)
{
    setObjectName("ResultCharts");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(BuildButtonRow());
    auto* middle = new QHBoxLayout;
    auto* charts = new QVBoxLayout;
    charts->addWidget(BuildBarArea(), 1);
    charts->addWidget(BuildPieArea(), 1);
    middle->addLayout(charts, 1);
    middle->addWidget(BuildAnalysisButtons());
    layout->addLayout(middle, 1);

    m_refreshed = m_state.views.refresh.Subscribe(View::ResultCharts, [this] { Refresh(); });
    Refresh();
}

QWidget* ResultCharts::BuildButtonRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* label = new QLabel("Visa diagram för", row);
    label->setObjectName("Label2");
    layout->addWidget(label);
    auto* modes = new QButtonGroup(row);
    SpeedButton9 = SpeedButton("SpeedButton9", "Måltid", modes, row);
    SpeedButton10 = SpeedButton("SpeedButton10", "Dag", modes, row);
    SpeedButton11 = SpeedButton("SpeedButton11", "Dagar", modes, row);
    for (QToolButton* button : {SpeedButton9, SpeedButton10, SpeedButton11}) layout->addWidget(button);
    // "Måltid" and "Dag" ask for the day-colour window to be hidden and "Dagar" asks for it to be
    // shown. The chosen mode is stored in the state, and the buttons' checked marks are set from
    // it again in Refresh.
    connect(SpeedButton9, &QToolButton::clicked, this, [this] {
        emit dayColourWindowRequested(false);
        SetChartMode(m_state, 0);
    });
    connect(SpeedButton10, &QToolButton::clicked, this, [this] {
        emit dayColourWindowRequested(false);
        SetChartMode(m_state, 1);
    });
    connect(SpeedButton11, &QToolButton::clicked, this, [this] {
        SetChartMode(m_state, 2);
        emit dayColourWindowRequested(true);
    });
    layout->addSpacing(12);

    auto* views = new QButtonGroup(row);
    SpeedButton5 = SpeedButton("SpeedButton5", "Staplar", views, row);
    SpeedButton6 = SpeedButton("SpeedButton6", "Energicirklar", views, row);
    SpeedButton8 = SpeedButton("SpeedButton8", "Saknade värden", views, row);
    for (QToolButton* button : {SpeedButton5, SpeedButton6, SpeedButton8}) layout->addWidget(button);
    connect(SpeedButton5, &QToolButton::clicked, this, [this] { ShowChartView(m_state, ChartView::Bars); });
    connect(SpeedButton6, &QToolButton::clicked, this, [this] { ShowChartView(m_state, ChartView::EnergyPies); });
    connect(SpeedButton8, &QToolButton::clicked, this, [this] { ShowChartView(m_state, ChartView::MissingValues); });

    CheckboxAlkohol = new QCheckBox("Räkna med Alkohol", row);
    CheckboxAlkohol->setObjectName("CheckboxAlkohol");
    layout->addWidget(CheckboxAlkohol);
    // The checkbox listens to clicked rather than toggled. The setChecked in Refresh does not emit
    // clicked, so only a user's click changes whether alcohol counts.
    connect(CheckboxAlkohol, &QCheckBox::clicked, this, [this](bool checked) { CountAlcohol(m_state, checked); });
    layout->addStretch(1);

    ButtonProcent = new QPushButton(row);
    ButtonProcent->setObjectName("ButtonProcent");
    ButtonProcent->setToolTip("Växla mellan mängd och procent i staplarnas texter");
    connect(ButtonProcent, &QPushButton::clicked, this, [this] { TogglePercentLabels(m_state); });
    Button1 = new QPushButton("Zoom -", row);
    Button1->setObjectName("Button1");
    Button2 = new QPushButton("Zoom +", row);
    Button2->setObjectName("Button2");
    // Zooming changes only the value axis, so ApplyAxis runs directly instead of a full Refresh.
    // ApplyAxis also hides "Zoom +" once ZoomInShown turns false.
    connect(Button1, &QPushButton::clicked, this, [this] {
        ZoomOut(m_state.charts);
        ApplyAxis();
    });
    connect(Button2, &QPushButton::clicked, this, [this] {
        ZoomIn(m_state.charts);
        ApplyAxis();
    });
    for (QPushButton* button : {ButtonProcent, Button1, Button2}) layout->addWidget(button);
    // "Zoom +" hides at the smallest scale; "Zoom -" must stay where it was for the next click.
    KeepSpaceWhenHidden({Button2});

    // The price box is read-only and takes no focus because it only displays PriceText.
    EditPris = new QLineEdit(row);
    EditPris->setObjectName("EditPris");
    EditPris->setReadOnly(true);
    EditPris->setFocusPolicy(Qt::NoFocus);
    EditPris->setMaximumWidth(140);
    // Its minimum width fits the sample text "00000,00 kr" in the box's own font, plus 12 pixels.
    EditPris->setMinimumWidth(EditPris->fontMetrics().horizontalAdvance("00000,00 kr") + 12);
    layout->addWidget(EditPris);
    return row;
}

QWidget* ResultCharts::BuildBarArea()
{
    m_barArea = new QWidget(this);
    auto* layout = new QGridLayout(m_barArea);
    layout->setContentsMargins(0, 0, 0, 0);

    m_barChart = new QChart;
    m_barChart->legend()->hide();
    m_barChart->setBackgroundRoundness(0);
    m_barChart->setMargins(QMargins(4, 4, 12, 4));
    m_barSeries = new QHorizontalStackedBarSeries(m_barChart);
    m_barSeries->setObjectName("SeriesStapel");
    // Each bar fills 0.75 of its category's height, which leaves a gap between neighbouring
    // nutrients.
    m_barSeries->setBarWidth(0.75);
    m_barChart->addSeries(m_barSeries);

    m_valueAxis = new QValueAxis(m_barChart);
    m_valueAxis->setLabelFormat("%d");
    // With dynamic ticks anchored at 0, the tick marks fall on multiples of the interval that
    // ApplyAxis picks from the zoom level.
    m_valueAxis->setTickType(QValueAxis::TicksDynamic);
    m_valueAxis->setTickAnchor(0);
    m_categoryAxis = new QBarCategoryAxis(m_barChart);
    m_categoryAxis->setGridLineVisible(false);
    // Nutrient labels are short; eliding them leaves only "..." when the chart is low.
    m_categoryAxis->setTruncateLabels(false);
    m_barChart->addAxis(m_valueAxis, Qt::AlignBottom);
    m_barChart->addAxis(m_categoryAxis, Qt::AlignLeft);
    m_barSeries->attachAxis(m_valueAxis);
    m_barSeries->attachAxis(m_categoryAxis);

    // The 100 % line: a vertical line at the value 100 across the plot, on an axis of its own.
    m_line100 = new QLineSeries(m_barChart);
    m_line100->setObjectName("Linje100");
    // The points (100,0) and (100,1) take x from the shared value axis and y from the hidden axis
    // fixed to 0..1 below. The line therefore spans the whole plot height at the value 100,
    // whatever categories the bars have.
    m_line100->append(100, 0);
    m_line100->append(100, 1);
    m_line100->setPen(QPen(Qt::black, 1.5));
    m_barChart->addSeries(m_line100);
    m_lineAxis = new QValueAxis(m_barChart);
    m_lineAxis->setRange(0, 1);
    m_lineAxis->setVisible(false);
    m_barChart->addAxis(m_lineAxis, Qt::AlignRight);
    m_line100->attachAxis(m_valueAxis);
    m_line100->attachAxis(m_lineAxis);

    ChartStapel = new QChartView(m_barChart, m_barArea);
    ChartStapel->setObjectName("ChartStapel");
    ChartStapel->setRenderHint(QPainter::Antialiasing);
    ChartStapel->setMinimumHeight(180);
    // The filter passes resizes of the chart view to ChartHeightChanged, which recalculates how
    // many bars fit on a page.
    ChartStapel->installEventFilter(this);
    layout->addWidget(ChartStapel, 0, 0);

    MemoStapel = new QLabel(m_barArea);
    MemoStapel->setObjectName("MemoStapel");
    QStringList lines;
    // Each hint line is a string_view converted with its explicit length, since a string_view does
    // not promise a terminating null.
    for (std::string_view line : kBarHintLines) lines << QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
    MemoStapel->setText(lines.join('\n'));
    MemoStapel->setStyleSheet("QLabel { background: #ff0000; color: white; padding: 6px; }");
    MemoStapel->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    // The red hint shares grid cell (0,0) with the chart view and is aligned top-right, so it lies
    // over the chart's corner instead of taking space of its own.
    layout->addWidget(MemoStapel, 0, 0, Qt::AlignRight | Qt::AlignTop);

    // SpinButton1 is a plain widget holding two arrow buttons: up turns the bar page by -1 and
    // down by +1. It sits in column 1, right of the chart.
    SpinButton1 = new QWidget(m_barArea);
    SpinButton1->setObjectName("SpinButton1");
    auto* spin = new QVBoxLayout(SpinButton1);
    spin->setContentsMargins(0, 0, 0, 0);
    spin->setSpacing(0);
    auto* up = new QToolButton(SpinButton1);
    up->setObjectName("SpinButton1Up");
    up->setArrowType(Qt::UpArrow);
    up->setToolTip("Föregående sida");
    auto* down = new QToolButton(SpinButton1);
    down->setObjectName("SpinButton1Down");
    down->setArrowType(Qt::DownArrow);
    down->setToolTip("Nästa sida");
    spin->addStretch(1);
    spin->addWidget(up);
    spin->addWidget(down);
    spin->addStretch(1);
    connect(up, &QToolButton::clicked, this, [this] { TurnBarPage(-1); });
    connect(down, &QToolButton::clicked, this, [this] { TurnBarPage(+1); });
    layout->addWidget(SpinButton1, 0, 1);
    KeepSpaceWhenHidden({SpinButton1});
    layout->setColumnStretch(0, 1);
    return m_barArea;
}

QWidget* ResultCharts::BuildPieArea()
{
    m_pieArea = new QWidget(this);
    auto* layout = new QHBoxLayout(m_pieArea);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    // RenderPie later draws the actual and the ideal energy split into PieSeries1 and PieSeries2,
    // which are handed in here together with their views.
    ChartEnergi = MakePieChartView("ChartEnergi", "PieSeries1", PieSeries1, m_pieArea, QSize(160, 160));
    ChartEnergiRek = MakePieChartView("ChartEnergiRek", "PieSeries2", PieSeries2, m_pieArea, QSize(160, 160));
    layout->addWidget(ChartEnergi, 1);
    layout->addWidget(ChartEnergiRek, 1);
    return m_pieArea;
}

QWidget* ResultCharts::BuildAnalysisButtons()
{
    auto* column = new QWidget(this);
    column->setObjectName("PanelAnalys");
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    struct Entry {
        const char* name;
        const char* caption;
        bool shown;
    };
    // Their windows are not part of the program yet; the buttons keep their places meanwhile.
    const Entry entries[] = {
        {"ButtonVisaSiffror", "Näringen i siffror", true}, {"Button8", "Tidsdiagram", true},
        {"ButtonFett", "Fettsammansättning", true},        {"ButtonNvPerKg", "Per kg kroppsvikt", true},
        {"ButtonEnergiCirkel", "Livsmedelscirkel", true},  {"ButtonNv100g", "Näring per 100g", true},
        {"ButtonSalt", "Salt", true},                      {"ButtonGram", "Näring per livsmedel", true},
        {"ButtonLivsGrupper", "Livsmedelsgrupper", false}, {"ButtonInsulin", "Insulin", false},
    };
    // Every analysis button starts disabled, and the entries marked not shown are also hidden. A
    // click emits analysisRequested with the button's object name, captured as a QString for each
    // button. The main window enables and serves "ButtonVisaSiffror".
    for (const Entry& entry : entries) {
        auto* button = new QPushButton(entry.caption, column);
        button->setObjectName(entry.name);
        button->setEnabled(false);
        button->setVisible(entry.shown);
        const QString name = entry.name;
        connect(button, &QPushButton::clicked, this, [this, name] { emit analysisRequested(name); });
        layout->addWidget(button);
    }
    layout->addStretch(1);
    return column;
}

void ResultCharts::Refresh()
{
    const ChartState& charts = m_state.charts;
    // The pie view and the two bar views exclude each other. The alcohol checkbox appears only
    // with the pies and "Saknade värden" only with the bars.
    const bool pies = charts.view == ChartView::EnergyPies;

    SpeedButton9->setChecked(m_state.ChartMode == 0);
    SpeedButton10->setChecked(m_state.ChartMode == 1);
    SpeedButton11->setChecked(m_state.ChartMode == 2);
    SpeedButton5->setChecked(charts.view == ChartView::Bars);
    SpeedButton6->setChecked(pies);
    SpeedButton8->setChecked(charts.view == ChartView::MissingValues);
    CheckboxAlkohol->setChecked(m_state.energyFactors.CountsAlcohol());
    CheckboxAlkohol->setVisible(pies);
    SpeedButton8->setVisible(!pies);
    ButtonProcent->setText(Q(charts.percentButtonCaption));
    EditPris->setText(Q(PriceText(m_state)));
    m_barArea->setVisible(!pies);
    m_pieArea->setVisible(pies);
    MemoStapel->setVisible(BarHintShown(m_state));

    // m_bars is rebuilt even while the pies are shown. The colour of "Saknade värden" depends on
    // anyMissing, and the paging and the resize handler read barSlots.
    m_bars = BuildBarChart(m_state);
    QPalette palette = SpeedButton8->palette();
    palette.setColor(QPalette::ButtonText, ToColor(m_bars.anyMissing ? kMissingMarked : kMissingClear));
    SpeedButton8->setPalette(palette);

    if (pies) {
        const EnergyPies energy = BuildEnergyPies(m_state);
        ChartEnergi->chart()->setTitle(Q(m_state.texts.actualPieTitle));
        ChartEnergiRek->chart()->setTitle(Q(m_state.texts.idealPieTitle));
        RenderPie(PieSeries1, energy.actual);
        RenderPie(PieSeries2, energy.ideal);
    } else {
        // ApplyAxis runs after the rebuild because it reads valueAxisLabels from the new m_bars.
        m_barChart->setTitle(Q(m_bars.title));
        ApplyAxis();
        RenderBarPage();
    }
}

void ResultCharts::RenderBarPage()
{
    const int barCount = static_cast<int>(m_bars.barSlots.size());
    // CurrentPage gives the first bar index and the count of bars that fit on the shown page; the
    // page buttons appear only when PageButtonsShown says more than one page is needed.
    const PageRange page = CurrentPage(m_paging, barCount);
    SpinButton1->setVisible(PageButtonsShown(m_paging, barCount));

    // A horizontal bar chart draws its first category at the bottom; the first nutrient goes on top.
    auto bar = [&page](int position) { return static_cast<std::size_t>(page.first + page.count - 1 - position); };

    // Category labels must differ; two nutrients may show the same text (both energies in per cent).
    QStringList categories;
    for (int p = 0; p < page.count; ++p) {
        QString label = Q(m_bars.labels[bar(p)]);
        while (categories.contains(label)) label += QChar(0x200B);
        categories << label;
    }

    std::vector<int> numbers;
    numbers.reserve(m_bars.series.size());
    for (const BarSeries& s : m_bars.series) numbers.push_back(s.number);
    // The sets are rebuilt when the series numbers or the page length differ from the last build.
    // m_setValueCount starts at -1, so the first call always builds.
    if (numbers != m_setNumbers || page.count != m_setValueCount) {
        // The set of series or the bar count changed: build the sets anew.
        m_barSeries->clear();
        m_sets.clear();
        QList<QBarSet*> sets;
        for (const BarSeries& s : m_bars.series) {
            auto* set = new QBarSet(QString::number(s.number));
            set->setObjectName(QString("Series%1").arg(s.number));
            set->setColor(ToColor(BarSeriesColour(s.number)));
            set->setBorderColor(ToColor(BarSeriesColour(s.number)));
            // Each set holds one value per page position, read through bar() in the same
            // top-to-bottom order as the categories.
            for (int p = 0; p < page.count; ++p) *set << s.values[bar(p)];
            sets << set;
            m_sets.push_back(set);
        }
        // A chart with no series appends nothing and leaves the series empty.
        if (!sets.isEmpty()) m_barSeries->append(sets);
        m_setNumbers = std::move(numbers);
        m_setValueCount = page.count;
    } else {
        // The series numbers are equal here, so m_sets[i] belongs to m_bars.series[i]. Only the
        // values that changed are replaced in place.
        for (std::size_t i = 0; i < m_sets.size(); ++i) {
            const std::vector<float>& values = m_bars.series[i].values;
            for (int p = 0; p < page.count; ++p) {
                const qreal value = values[bar(p)];
                if (m_sets[i]->at(p) != value) m_sets[i]->replace(p, value);
            }
        }
    }
    // The categories are set only when they differ, so an unchanged page leaves the axis as it is.
    if (m_categoryAxis->categories() != categories) m_categoryAxis->setCategories(categories);
}

void ResultCharts::RenderPie(QPieSeries* series, const std::vector<PieSlice>& slices)
{
    FillPieSeries(series, slices);
}

void ResultCharts::ApplyAxis()
{
    // Example: an axis maximum of 300 gives ticks 50 apart (0, 50, ..., 300), and 400 gives ticks
    // 100 apart.
    const int maximum = m_state.charts.axisMaximum;
    m_valueAxis->setRange(0, maximum);
    m_valueAxis->setTickInterval(maximum <= 300 ? 50 : 100);
    m_valueAxis->setLabelsVisible(m_bars.valueAxisLabels);
    Button2->setVisible(ZoomInShown(m_state.charts));
}

bool ResultCharts::eventFilter(QObject* watched, QEvent* event)
{
    // Only resizes of the bar chart view are acted on. Every event still goes on to the base
    // filter, so nothing is swallowed.
    if (watched == ChartStapel && event->type() == QEvent::Resize) ChartHeightChanged();
    return QWidget::eventFilter(watched, event);
}

void ResultCharts::ChartHeightChanged()
{
    // The page is compared before and after the new height. The bars are drawn again only if the
    // first bar or the bar count changed; otherwise only the page buttons' visibility is updated.
    const int barCount = static_cast<int>(m_bars.barSlots.size());
    const PageRange before = CurrentPage(m_paging, barCount);
    SetChartHeight(m_paging, ChartStapel->height(), barCount);
    const PageRange after = CurrentPage(m_paging, barCount);
    if (before.first != after.first || before.count != after.count) RenderBarPage();
    else SpinButton1->setVisible(PageButtonsShown(m_paging, barCount));
}

void ResultCharts::TurnBarPage(int step)
{
    // TurnPage moves the page by step within the bar count. The page is redrawn at once, because
    // turning changes no state that would trigger a Refresh.
    TurnPage(m_paging, step, static_cast<int>(m_bars.barSlots.size()));
    RenderBarPage();
}

}  // namespace velmora
