/*
 * Builds the carb-counting window: a ten-row grid of meals with their carbohydrate grams, a ratio
 * the user types and the resulting insulin dose, a notice for foods without a carbohydrate value,
 * and a horizontal bar chart of the doses. RefreshCarbCounting computes the rows from the state,
 * and Refresh copies them into the grid, the notice and the chart. A ratio edit goes through
 * SetMealRatio and is followed by Refresh. m_filling keeps Refresh's own cell writes from counting
 * as ratio edits, and the window is redrawn on show and on View::Insulin refreshes while visible.
 */
#include "diabetes/tformkolhydratrakning.h"

#include <algorithm>

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include "diabetes/diabetestext.h"
#include "platform/queuedmessages.h"
#include "program/diabetes_ops.h"
#include "widgets/controls.h"

namespace velmora {
namespace {

// Refresh reads counting.rows[0] to counting.rows[kRows - 1], so the rows from RefreshCarbCounting
// must number at least this many.
constexpr int kRows = 10;
constexpr int kRatioColumn = 2;

// Lists each meal with missing carbohydrate values as "name: count", for example "Lunch: 2"; when
// no meal has any, the empty string tells Refresh to hide the notice.
QString MissingNotice(const CarbCounting& counting)
{
    QStringList parts;
    for (const CarbCountingRow& row : counting.rows) {
        if (row.missingCarbohydrate > 0) parts << Q(row.name) + ": " + QString::number(row.missingCarbohydrate);
    }
    if (parts.isEmpty()) return {};
    return "Livsmedel utan kolhydratvärde räknas som 0 g, dosen kan bli för låg. Antal livsmedel som saknar "
           "värdet: " +
           parts.join(", ") + ".";
}

}  // namespace

TFormKolhydratrakning::TFormKolhydratrakning(ProgramState& state, Prompts& prompts, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint),
      m_state(state),
      m_messages(new QueuedMessages(prompts, this))
{
    setObjectName("FormKolhydratrakning");
    setWindowTitle("Beräkning av Insulindos enligt kolhydratmetoden.");
    auto* layout = new QVBoxLayout(this);

    StringGrid1 = new QTableWidget(kRows, 4, this);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->setHorizontalHeaderLabels({"Måltid", "Kolh. g", "Kolhydratkvot", "Insulindos"});
    StringGrid1->verticalHeader()->hide();
    // The heading of the current column is drawn bold: each column is wide enough for that.
    QFont bold = StringGrid1->horizontalHeader()->font();
    bold.setBold(true);
    int gridWidth = 0;
    for (int c = 0; c < 4; ++c) {
        // Each heading is measured in bold with 20 pixels added; column 0 is at least 110 pixels
        // wide and the others 95, and the widths are summed for the grid's fixed width.
        const int heading = QFontMetrics(bold).horizontalAdvance(StringGrid1->horizontalHeaderItem(c)->text()) + 20;
        StringGrid1->setColumnWidth(c, std::max(c == 0 ? 110 : 95, heading));
        gridWidth += StringGrid1->columnWidth(c);
    }
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < 4; ++c) {
            auto* item = c == 0 ? FixedItem(QString(), StringGrid1) : new QTableWidgetItem;
            if (c > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Only the ratio is the user's; the other figures follow from the meals.
            if (c != kRatioColumn) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            StringGrid1->setItem(r, c, item);
        }
    }
    FitGridHeight(StringGrid1);
    StringGrid1->setFixedWidth(gridWidth + 2 * StringGrid1->frameWidth());
    StringGrid1->setItemDelegate(new DiabetesTextDelegate(StringGrid1));
    StringGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);

    // Hidden until MissingNotice gives a text.
    LabelSaknas = new QLabel(this);
    LabelSaknas->setObjectName("LabelSaknas");
    LabelSaknas->setWordWrap(true);
    LabelSaknas->setStyleSheet("color: #b00000;");
    LabelSaknas->hide();

    Memo1 = MakeMemo("Memo1",
                     "Om kolhydratkvoten är 1:10 skriver du 10 i kolumnen \n"
                     "kolhydratkvot, om den är 1:5 skriver du 5 osv.",
                     this);
    Button1 = new QPushButton("Beräkna insulindosen", this);
    Button1->setObjectName("Button1");
    Button1->hide();
    Label1 = new QLabel("Utskrift: Håll nere ALT och tryck på PrtScr-tangenten, Starta sedan t.ex. Word och klistra in.",
                        this);
    Label1->setObjectName("Label1");
    Label1->setWordWrap(true);

    auto* chart = new QChart;
    chart->legend()->hide();
    chart->setMargins(QMargins(4, 4, 4, 4));
    m_series = new QHorizontalBarSeries;
    m_series->setObjectName("Series1");
    m_series->setLabelsVisible(false);
    chart->addSeries(m_series);
    m_categories = new QBarCategoryAxis;
    chart->addAxis(m_categories, Qt::AlignLeft);
    m_series->attachAxis(m_categories);
    auto* values = new QValueAxis;
    values->setLabelFormat("%.0f");
    chart->addAxis(values, Qt::AlignBottom);
    m_series->attachAxis(values);
    Chart1 = new QChartView(chart, this);
    Chart1->setObjectName("Chart1");
    Chart1->setRenderHint(QPainter::Antialiasing);
    Chart1->setMinimumSize(300, 280);
    // Hidden until a computation sets chartShown.
    Chart1->hide();

    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(StringGrid1);
    left->addWidget(LabelSaknas);
    left->addWidget(Memo1);
    left->addStretch(1);
    top->addLayout(left);
    top->addWidget(Chart1, 1);
    layout->addLayout(top, 1);
    layout->addWidget(Button1);
    layout->addWidget(Label1);
    // Keeps the notice no wider than the fixed-width grid, so it wraps beneath it.
    LabelSaknas->setMaximumWidth(StringGrid1->width());

    connect(StringGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!m_filling && item->column() == kRatioColumn) RatioEdited(item->row(), item->text());
    });
    connect(Button1, &QPushButton::clicked, this, &TFormKolhydratrakning::Refresh);
    // A hidden window is redrawn when it is shown again.
    m_refreshed = m_state.views.refresh.Subscribe(View::Insulin, [this] {
        if (isVisible()) Refresh();
    });
    Refresh();
    resize(820, 480);
}

// Redrawing on show brings in the refreshes the subscription skipped while the window was hidden.
void TFormKolhydratrakning::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    Refresh();
}

// Refresh shows the dose computed from the new ratio, or the stored ratio when SetMealRatio did
// not take the text.
void TFormKolhydratrakning::RatioEdited(int row, const QString& text)
{
    SetMealRatio(m_state, *m_messages, row, S(text));
    Refresh();
}

// A new bar set is built on each call; clearing the series below deletes the previous set, so only
// the newest one is shown.
void TFormKolhydratrakning::Refresh()
{
    const CarbCounting counting = RefreshCarbCounting(m_state);
    m_filling = true;
    QStringList labels;
    auto* set = new QBarSet("Insulindos");
    set->setColor(QColor(0x90, 0xee, 0x90));
    for (int r = 0; r < kRows; ++r) {
        const CarbCountingRow& row = counting.rows[static_cast<std::size_t>(r)];
        SetCellText(StringGrid1, r, 0, Q(row.name));
        SetCellText(StringGrid1, r, 1, Q(row.carbohydrateText));
        SetCellText(StringGrid1, r, kRatioColumn, Q(row.ratio));
        SetCellText(StringGrid1, r, 3, Q(row.doseText));
        QTableWidgetItem* carbohydrate = StringGrid1->item(r, 1);
        // Meals with missing carbohydrate values get dark red text and a tooltip with the count;
        // the others go back to the default brush.
        carbohydrate->setForeground(row.missingCarbohydrate > 0 ? QBrush(QColor(0xb0, 0, 0)) : QBrush());
        carbohydrate->setToolTip(row.missingCarbohydrate > 0
                                     ? QString::number(row.missingCarbohydrate) + " livsmedel saknar kolhydratvärde"
                                     : QString());
        // The axis runs upwards: the first row's bar goes last, to sit at the top as in the grid.
        labels.prepend(Q(row.barLabel));
        // Inserting at 0 reverses the order together with prepend; a meal without a dose is drawn
        // as a bar of 0.
        set->insert(0, row.dose.value_or(0.0f));
    }
    m_filling = false;
    const QString notice = MissingNotice(counting);
    LabelSaknas->setText(notice);
    LabelSaknas->setVisible(!notice.isEmpty());

    // Series and categories are emptied before the new labels and set are added, so bars and
    // labels stay in step.
    m_series->clear();
    m_categories->clear();
    m_categories->append(labels);
    m_series->append(set);
    // The value axis runs to the largest dose plus 10 percent, for example 0 to 6.6 for a largest
    // dose of 6, and to 1 when no dose is above zero so the range is never 0 to 0.
    float largest = 0;
    for (const CarbCountingRow& row : counting.rows) largest = std::max(largest, row.dose.value_or(0.0f));
    // Of the attached axes only the value axis is rescaled; the category axis is skipped by the
    // cast.
    for (QAbstractAxis* axis : m_series->attachedAxes()) {
        if (auto* values = qobject_cast<QValueAxis*>(axis)) {
            values->setRange(0, largest > 0 ? largest * 1.1 : 1);
            values->applyNiceNumbers();
        }
    }
    Chart1->setVisible(counting.chartShown);
}

}  // namespace velmora
