/*
 * Draws a 0 to 24 hour chart of one nutrient through the day: food bars, insulin bars and, when
 * ticked, blood-glucose points, each with a coloured text mark. Refresh gets the figures from
 * RefreshDayView for m_options, redraws the bar outlines and the glucose line, rebuilds every mark
 * and sets the value axis. UpdateMarkVisibility and PlaceMarks then position the marks in scene
 * coordinates, which is why a change of plot area reruns PlaceMarks. Check boxes and buttons
 * change m_options or show the factor, glucose and insulin windows, and the factor and glucose
 * windows call Refresh when they change. The window redraws on showing, and on the TimeOfDay
 * notice only while visible.
 */
#include "diabetes/tformdygn.h"

#include <algorithm>
#include <cmath>

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QGraphicsLineItem>
#include <QGraphicsSimpleTextItem>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValueAxis>

#include "diabetes/tformkolhkvot.h"
#include "diabetes/tformloggar.h"
#include "program/diabetes_ops.h"
#include "widgets/controls.h"
#include "widgets/labelplacement.h"
#include "widgets/layout.h"

namespace velmora {
namespace {

// One colour per series, used for its bars, marks and leader lines, and for the check-box text
// that stands in for the hidden legend.
const QColor kFoodColour(0x1f, 0x4e, 0xd8);
const QColor kInsulinColour(0x2e, 0xa0, 0x3c);
const QColor kGlucoseColour(0xd0, 0x20, 0x20);
constexpr qreal kFoodHalfWidth = 0.05;     // hours: narrow bars
constexpr qreal kInsulinHalfWidth = 0.08;  // a little wider

// Bars as one outline along the axis, which the area series fills: up, across and down again at
// each bar.
void DrawBars(QAreaSeries* series, const std::vector<DayViewBar>& bars, qreal halfWidth)
{
    // A bar at 12 h with height 30 and half-width 0.05 adds (11.95,0), (11.95,30), (12.05,30) and
    // (12.05,0); the outline starts at (0,0) and ends at (24,0).
    QList<QPointF> points;
    // Four points per bar plus the two end points.
    points.reserve(static_cast<qsizetype>(bars.size() * 4 + 2));
    points.append(QPointF(0, 0));
    for (const DayViewBar& bar : bars) {
        // Bars are cut at 0 and 24 h, so a bar at 0.03 h starts at 0.
        const qreal left = std::max<qreal>(0.0, bar.x - halfWidth);
        const qreal right = std::min<qreal>(24.0, bar.x + halfWidth);
        points.append(QPointF(left, 0));
        points.append(QPointF(left, bar.y));
        points.append(QPointF(right, bar.y));
        points.append(QPointF(right, 0));
    }
    points.append(QPointF(24, 0));
    series->upperSeries()->replace(points);
}

QAreaSeries* MakeBarSeries(const char* name, const QString& title, const QColor& colour)
{
    // Only an upper line is given; between bars the outline runs along zero, so only the bars
    // enclose an area.
    auto* upper = new QLineSeries;
    auto* series = new QAreaSeries(upper);
    series->setObjectName(name);
    series->setName(title);
    series->setColor(colour);
    series->setBorderColor(colour);
    return series;
}

QCheckBox* MarkBox(const char* name, const QString& caption, const QColor& colour, QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    // Marks start out shown, and the box text takes the series colour.
    box->setChecked(true);
    QPalette palette = box->palette();
    palette.setColor(QPalette::WindowText, colour);
    box->setPalette(palette);
    return box;
}

}  // namespace

TFormDygn::TFormDygn(ProgramState& state, TFormKolhkvot* factors, TFormGlukos* glucose, TFormInsulin* insulin,
                     QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint),
      m_state(state),
      m_factors(factors),
      m_glucose(glucose),
      m_insulin(insulin)
{
    setObjectName("FormDygn");
    setWindowTitle("Näringen under dygnet");

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    // The list shows kDayViewEntries nutrients, each row mapped to its slot by DayViewListSlot.
    for (int e = 0; e < kDayViewEntries; ++e) ListBox1->addItem(Q(m_state.nutrientText[DayViewListSlot(e)].label));
    ListBox1->setFixedWidth(150);
    Label1 = new QLabel("kcal", this);
    Label1->setObjectName("Label1");
    Memo2 = MakeMemo("Memo2", "Välj näringsämne i listan till vänster.", this);
    Label3 = new QLabel("När kolumnen klockan i måltiden är ifylld med ett klockslag visas här hur näringen fördelar "
                        "sig under dygnet.",
                        this);
    Label3->setObjectName("Label3");
    Label3->setWordWrap(true);
    Memo1 = MakeMemo("Memo1",
                     "För att skriva ut diagrammet håller du nere ALT (vänster om mellanslag) trycker på tangenten "
                     "PrtSC (höger om F12). Därefter startar du Word och klickar på Klistra In.",
                     this, MemoLines::Wrapped);
    // Three lines plus a margin.
    Memo1->setFixedHeight(Memo1->fontMetrics().lineSpacing() * 3 + 12);

    GroupBoxEtikett = new QGroupBox("Etikett", this);
    GroupBoxEtikett->setObjectName("GroupBoxEtikett");
    CheckBoxMat = MarkBox("CheckBoxMat", "&Mat", kFoodColour, GroupBoxEtikett);
    CheckBoxGlukos = MarkBox("CheckBoxGlukos", "&Glukos", kGlucoseColour, GroupBoxEtikett);
    CheckBoxInsulin = MarkBox("CheckBoxInsulin", "&Insulin", kInsulinColour, GroupBoxEtikett);
    auto* marks = new QHBoxLayout(GroupBoxEtikett);
    for (QCheckBox* box : {CheckBoxMat, CheckBoxGlukos, CheckBoxInsulin}) marks->addWidget(box);

    CheckBoxKolhberakning = new QCheckBox("&Förslag insulindos", this);
    CheckBoxKolhberakning->setObjectName("CheckBoxKolhberakning");
    ButtonOka = new QPushButton("Skala &+", this);
    ButtonOka->setObjectName("ButtonOka");
    ButtonMinska = new QPushButton("Skala &-", this);
    ButtonMinska->setObjectName("ButtonMinska");
    // The scale buttons appear only while dose suggestions are ticked; their space is kept while
    // they are hidden.
    ButtonOka->hide();
    ButtonMinska->hide();
    KeepSpaceWhenHidden({ButtonOka, ButtonMinska});
    CheckBoxBlodsocker = new QCheckBox("Visa &blodsocker", this);
    CheckBoxBlodsocker->setObjectName("CheckBoxBlodsocker");
    // The insulin log has no other way in: both log windows get their buttons.
    BitBtnInsulin = new QPushButton("I&nsulin", this);
    BitBtnInsulin->setObjectName("BitBtnInsulin");
    BitBtnGlukos = new QPushButton("Bl&odsocker", this);
    BitBtnGlukos->setObjectName("BitBtnGlukos");
    BitBtnGlukos->setToolTip("Lägg in blodsockervärden");

    m_chart = new QChart;
    m_chart->legend()->hide();
    m_hours = new QValueAxis;
    m_hours->setRange(0, 24);
    // 13 ticks across 24 h give one tick every 2 hours.
    m_hours->setTickCount(13);
    m_hours->setLabelFormat("%.0f");
    m_hours->setTitleText(Q(m_state.texts.clock));
    m_values = new QValueAxis;
    // The value range is set in each Refresh.
    m_values->setLabelFormat("%.0f");
    m_chart->addAxis(m_hours, Qt::AlignBottom);
    m_chart->addAxis(m_values, Qt::AlignLeft);
    Series3 = MakeBarSeries("Series3", "Insulin", kInsulinColour);
    Series1 = MakeBarSeries("Series1", "Mat", kFoodColour);
    Series4 = new QLineSeries;
    Series4->setObjectName("Series4");
    Series4->setName("Blodsocker");
    Series4->setColor(kGlucoseColour);
    Series4->setPointsVisible(true);
    Series4->setMarkerSize(8);
    // All three series share both axes, so any point maps to the scene the same way.
    for (QAbstractSeries* series : std::initializer_list<QAbstractSeries*>{Series3, Series1, Series4}) {
        m_chart->addSeries(series);
        series->attachAxis(m_hours);
        series->attachAxis(m_values);
    }
    Chart1 = new QChartView(m_chart, this);
    Chart1->setObjectName("Chart1");
    Chart1->setRenderHint(QPainter::Antialiasing);
    Chart1->setMinimumSize(620, 380);
    // Mark positions are scene coordinates, so they must be redone whenever the plot area moves or
    // is resized.
    connect(m_chart, &QChart::plotAreaChanged, this, [this] { PlaceMarks(); });

    auto* left = new QVBoxLayout;
    left->addWidget(Label1);
    left->addWidget(ListBox1, 1);
    auto* controls = new QHBoxLayout;
    controls->addWidget(GroupBoxEtikett);
    controls->addWidget(CheckBoxKolhberakning);
    controls->addWidget(ButtonOka);
    controls->addWidget(ButtonMinska);
    controls->addWidget(CheckBoxBlodsocker);
    controls->addWidget(BitBtnInsulin);
    controls->addWidget(BitBtnGlukos);
    controls->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(Label3);
    right->addWidget(Memo2);
    right->addWidget(Chart1, 1);
    right->addLayout(controls);
    right->addWidget(Memo1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right, 1);

    // The list starts on the nutrient shown, so that its first focus does not choose another one.
    ListBox1->setCurrentRow(DayViewListEntry(m_options.slot));
    Label1->setText(Q(m_state.nutrientText[m_options.slot].label));
    connect(ListBox1, &QListWidget::currentRowChanged, this, &TFormDygn::NutrientChosen);
    // These boxes only show or hide marks; no new figures are needed.
    for (QCheckBox* box : {CheckBoxMat, CheckBoxGlukos, CheckBoxInsulin})
        connect(box, &QCheckBox::toggled, this, &TFormDygn::UpdateMarkVisibility);
    connect(CheckBoxKolhberakning, &QCheckBox::toggled, this, [this](bool ticked) {
        // Dose suggestions change the figures, so the factor window and the scale buttons follow
        // the tick and the chart is redrawn.
        m_options.suggestDoses = ticked;
        if (m_factors) m_factors->setVisible(ticked);
        ButtonOka->setVisible(ticked);
        ButtonMinska->setVisible(ticked);
        Refresh();
    });
    connect(ButtonOka, &QPushButton::clicked, this, [this] {
        // Each press multiplies the insulin scale by 1.1, so two presses give about 1.21, and a
        // press of + followed by - returns to the start.
        m_options.insulinScale *= 1.1f;
        Refresh();
    });
    connect(ButtonMinska, &QPushButton::clicked, this, [this] {
        m_options.insulinScale /= 1.1f;
        Refresh();
    });
    connect(CheckBoxBlodsocker, &QCheckBox::toggled, this, [this](bool ticked) {
        if (m_glucose) m_glucose->setVisible(ticked);
        Refresh();
    });
    connect(BitBtnInsulin, &QPushButton::clicked, this, [this] {
        // The log buttons only toggle their window; the glucose log reports its changes through
        // logChanged.
        if (m_insulin) m_insulin->setVisible(!m_insulin->isVisible());
    });
    connect(BitBtnGlukos, &QPushButton::clicked, this, [this] {
        if (m_glucose) m_glucose->setVisible(!m_glucose->isVisible());
    });
    // Each connection is skipped when its window pointer is null.
    if (m_factors) connect(m_factors, &TFormKolhkvot::factorsChanged, this, &TFormDygn::Refresh);
    if (m_glucose) connect(m_glucose, &LogWindow::logChanged, this, &TFormDygn::Refresh);
    // A hidden view is redrawn when it is shown again.
    m_refreshed = m_state.views.refresh.Subscribe(View::TimeOfDay, [this] {
        // Notices during start-up or while the window is hidden are ignored; showEvent redraws it
        // when it is shown.
        if (!m_state.StartupInProgress && isVisible()) Refresh();
    });
    resize(1000, 640);
}

void TFormDygn::ShowFromButton()
{
    Refresh();
    ShowFromMenu(this);
}

void TFormDygn::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Every showing redraws, which covers notices skipped while hidden.
    Refresh();
}

void TFormDygn::NutrientChosen(int entry)
{
    const int slot = DayViewListSlot(entry);
    // A negative slot leaves the current nutrient unchanged.
    if (slot < 0) return;
    m_options.slot = slot;
    Label1->setText(Q(m_state.nutrientText[slot].label));
    Refresh();
}

void TFormDygn::Refresh()
{
    const DayViewFigures view = RefreshDayView(m_state, m_options);
    setWindowTitle(Q(view.title));
    // The old marks' graphics items belong to the chart scene, so they are deleted before the list
    // is cleared; otherwise they would stay drawn.
    for (Mark& mark : m_marks) {
        delete mark.item;
        delete mark.leader;
    }
    m_marks.clear();
    // Copies kept for PlaceMarks, which rebuilds the bar rectangles from them each time it runs.
    m_food = view.food;
    m_doses = view.insulin;

    DrawBars(Series1, view.food, kFoodHalfWidth);
    DrawBars(Series3, view.insulin, kInsulinHalfWidth);
    // top tracks the largest value among the drawn bars and glucose points.
    float top = 0;
    for (const DayViewBar& bar : view.food) {
        AddMark(0, QPointF(bar.x, bar.y), Q(bar.mark));
        top = std::max(top, bar.y);
    }
    for (const DayViewBar& bar : view.insulin) {
        AddMark(1, QPointF(bar.x, bar.y), Q(bar.mark));
        top = std::max(top, bar.y);
    }
    QList<QPointF> points;
    // Glucose points and their marks exist only while "Visa blodsocker" is ticked; otherwise the
    // line is emptied.
    if (CheckBoxBlodsocker->isChecked()) {
        for (const GlucosePoint& point : CurrentGlucosePoints(m_state)) {
            points.append(QPointF(point.hours, point.value));
            AddMark(2, QPointF(point.hours, point.value), Q(GlucoseMark(point)));
            top = std::max(top, point.value);
        }
    }
    Series4->replace(points);
    // 15 % headroom above the tallest value, so 40 becomes 46 before applyNiceNumbers rounds the
    // range; with nothing to show, the range is 0 to 100.
    m_values->setRange(0, top > 0 ? top * 1.15 : 100);
    m_values->applyNiceNumbers();
    // Applies the mark boxes to the new marks, then places them.
    UpdateMarkVisibility();
}

void TFormDygn::AddMark(int series, QPointF value, const QString& text)
{
    auto* item = new QGraphicsSimpleTextItem(text, m_chart);
    // Series 0 is food, 1 is insulin and any other value is glucose.
    const QColor colour = series == 0 ? kFoodColour : series == 1 ? kInsulinColour : kGlucoseColour;
    item->setBrush(colour);
    auto* leader = new QGraphicsLineItem(m_chart);
    leader->setPen(QPen(colour, 1, Qt::DotLine));
    // The leader stays hidden until PlaceMarks moves its mark away from the point.
    leader->setVisible(false);
    m_marks.push_back({item, leader, value, series});
}

void TFormDygn::PlaceMarks()
{
    // Food and glucose marks want to sit above their point, the insulin marks left of the bar's top.
    // Marks that would cover each other or a bar are moved apart, with a line back to their point.
    const QRectF area = m_chart->plotArea();
    auto toScene = [this](qreal hours, qreal value) { return m_chart->mapToPosition(QPointF(hours, value), Series1); };
    QVector<QRectF> bars;
    // Bars whose mark box is unticked are not treated as obstacles.
    auto addBars = [&](const std::vector<DayViewBar>& shown, qreal halfWidth, const QCheckBox* box) {
        if (!box->isChecked()) return;
        // Each bar's rectangle in scene coordinates, from its top-left corner to its right end on
        // the zero line.
        for (const DayViewBar& bar : shown) bars.push_back(QRectF(toScene(bar.x - halfWidth, bar.y), toScene(bar.x + halfWidth, 0)).normalized());
    };
    addBars(m_food, kFoodHalfWidth, CheckBoxMat);
    addBars(m_doses, kInsulinHalfWidth, CheckBoxInsulin);

    QVector<QRectF> wanted;
    std::vector<Mark*> shown;
    for (Mark& mark : m_marks) {
        // Leaders are reset here, and shown again below only for marks that were moved.
        mark.leader->setVisible(false);
        // Hidden marks are skipped, so wanted, shown and placed stay index-aligned over the
        // visible marks only.
        if (!mark.item->isVisible()) continue;
        const QPointF at = toScene(mark.value.x(), mark.value.y());
        const QRectF box = mark.item->boundingRect();
        qreal x = at.x() - box.width() / 2;
        // The default spot is centred over the point, 2 px above it.
        qreal y = at.y() - box.height() - 2;
        if (mark.series == 1) {
            // An insulin mark's right edge sits 6 px left of its bar's left edge, vertically
            // centred on the bar's top.
            x = toScene(mark.value.x() - kInsulinHalfWidth, 0).x() - box.width() - 6;
            y = at.y() - box.height() / 2;
        }
        // Marks at the ends of the day stay inside the chart.
        x = std::clamp(x, area.left() - 30, std::max(area.left() - 30, area.right() + 20 - box.width()));
        wanted.push_back(QRectF(x, y, box.width(), box.height()));
        shown.push_back(&mark);
    }
    // Marks may sit anywhere from the chart's top down to the plot area's bottom, in a band
    // widened 30 px left and 20 px right, matching the clamp above.
    const QRectF bounds(area.left() - 30, m_chart->rect().top(), area.width() + 50, area.bottom() - m_chart->rect().top());
    const QVector<QRectF> placed = SeparateLabels(wanted, bars, bounds);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        Mark& mark = *shown[i];
        const QRectF& place = placed[static_cast<qsizetype>(i)];
        mark.item->setPos(place.topLeft());
        // A mark moved more than 3 px vertically gets a dotted leader from its point to the box:
        // to its bottom edge if the box lies above the point, otherwise to its top, with the x
        // kept within the box.
        if (std::abs(place.top() - wanted[static_cast<qsizetype>(i)].top()) > 3) {
            const QPointF at = toScene(mark.value.x(), mark.value.y());
            const QPointF end(std::clamp(at.x(), place.left(), place.right()),
                              place.bottom() < at.y() ? place.bottom() : place.top());
            mark.leader->setLine(QLineF(at, end));
            mark.leader->setVisible(true);
        }
    }
}

void TFormDygn::UpdateMarkVisibility()
{
    // Indexed by Mark::series: 0 food, 1 insulin, 2 glucose.
    const bool shown[] = {CheckBoxMat->isChecked(), CheckBoxInsulin->isChecked(), CheckBoxGlukos->isChecked()};
    for (const Mark& mark : m_marks) mark.item->setVisible(shown[mark.series]);
    // Placement depends on which marks are visible, so it is redone after every change.
    PlaceMarks();
}

}  // namespace velmora
