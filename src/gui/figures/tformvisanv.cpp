/*
 * Shows two foods side by side per 100 g, each as a list of nutrient lines and an energy pie
 * chart. m_view holds both panes. ShowFood looks a food up, has m_view.Show place the built pane,
 * and Redraw copies both panes' lines and slices into the widgets. The two checkboxes only set
 * flags in m_view, which the next ShowFood uses. Choosing a line in one list chooses the same line
 * in the other.
 */
#include "figures/tformvisanv.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QFont>
#include <QGridLayout>
#include <QListWidget>
#include <QPieSeries>
#include <QPieSlice>

#include "widgets/charts.h"
#include "widgets/controls.h"

namespace velmora {
namespace {

// A list pane with a fixed-pitch font, so figures in the lines stay in columns, at least 260
// pixels wide.
QListWidget* Pane(const char* name, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    QFont fixed("Monospace");
    fixed.setStyleHint(QFont::TypeWriter);
    list->setFont(fixed);
    list->setMinimumWidth(260);
    return list;
}

void FillList(QListWidget* list, const std::vector<std::string>& lines)
{
    // Cleared first, so each fill replaces the pane's lines rather than adding to them.
    list->clear();
    for (const std::string& line : lines) list->addItem(Q(line));
}

}  // namespace

TFormVisaNv::TFormVisaNv(ProgramState& state, Prompts& prompts, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), m_state(state), m_prompts(prompts)
{
    setObjectName("FormVisaNv");
    setWindowTitle("Näring per 100 g");
    auto* layout = new QGridLayout(this);
    ListBoxVisaNv = Pane("ListBoxVisaNv", this);
    ListBoxVisaNv1 = Pane("ListBoxVisaNv1", this);
    ChartEnergi = MakePieChartView("ChartEnergi", "PieSeries1", PieSeries1, this, QSize(220, 200), "Energifördelning");
    ChartEnergi2 = MakePieChartView("ChartEnergi2", "PieSeries2", PieSeries2, this, QSize(220, 200), "Energifördelning");
    CheckBoxVisaAllaNv = new QCheckBox("Visa alla näringsämnen", this);
    CheckBoxVisaAllaNv->setObjectName("CheckBoxVisaAllaNv");
    CheckBoxLatsta = new QCheckBox("Lås vänstra fönstret", this);
    CheckBoxLatsta->setObjectName("CheckBoxLatsta");
    CheckBoxStayOnTop = new QCheckBox("Stäng detta fönster automatiskt", this);
    CheckBoxStayOnTop->setObjectName("CheckBoxStayOnTop");
    layout->addWidget(ListBoxVisaNv, 0, 0);
    layout->addWidget(ListBoxVisaNv1, 0, 1);
    layout->addWidget(ChartEnergi, 1, 0);
    layout->addWidget(ChartEnergi2, 1, 1);
    layout->addWidget(CheckBoxVisaAllaNv, 2, 0);
    layout->addWidget(CheckBoxLatsta, 2, 1);
    layout->addWidget(CheckBoxStayOnTop, 3, 0);
    layout->setRowStretch(0, 3);
    layout->setRowStretch(1, 2);
    resize(640, 760);

    // Neither toggle redraws; showAll and lockLeft take effect at the next ShowFood.
    connect(CheckBoxVisaAllaNv, &QCheckBox::toggled, this, [this](bool on) { m_view.showAll = on; });
    connect(CheckBoxLatsta, &QCheckBox::toggled, this, [this](bool on) { m_view.lockLeft = on; });
    // A line chosen in one pane is chosen in the other too, for comparing the same nutrient.
    connect(ListBoxVisaNv, &QListWidget::currentRowChanged, this, [this](int row) {
        // A row past the other list's end is not copied. The ping-pong ends because setCurrentRow
        // to the row already current emits no new currentRowChanged.
        if (row < ListBoxVisaNv1->count()) ListBoxVisaNv1->setCurrentRow(row);
    });
    connect(ListBoxVisaNv1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < ListBoxVisaNv->count()) ListBoxVisaNv->setCurrentRow(row);
    });
}

void TFormVisaNv::ShowFood(const std::string& code)
{
    // A code not in the tables only brings a message; both panes keep what they showed.
    std::optional<FoodRecord> food = FindPer100gFood(m_state.foodTables, code);
    if (!food) {
        m_prompts.inform(Per100gNotFoundText(code));
        return;
    }
    // showAll is read here, so the checkbox's state when the food is opened decides which
    // nutrients the pane holds.
    m_view.Show(BuildPer100gPane(*food, m_state.nutrientText, m_state.nutrientSelection, m_view.showAll,
                                 m_state.energyFactors.alcohol, m_state.texts));
    // Read before Redraw, because FillList clears the lists and so loses the selection; it is put
    // back in both panes after showing.
    const int selected = ListBoxVisaNv->currentRow();
    Redraw();
    ShowFromMenu(this);
    if (selected >= 0) {
        ListBoxVisaNv->setCurrentRow(selected);
        ListBoxVisaNv1->setCurrentRow(selected);
    }
}

void TFormVisaNv::MainWindowClicked()
{
    // Hides only while the box captioned "Stäng detta fönster automatiskt" is checked.
    if (CheckBoxStayOnTop->isChecked()) hide();
}

void TFormVisaNv::Redraw()
{
    FillList(ListBoxVisaNv, m_view.left.lines);
    FillList(ListBoxVisaNv1, m_view.right.lines);
    FillPie(PieSeries1, m_view.left);
    FillPie(PieSeries2, m_view.right);
}

void TFormVisaNv::FillPie(QPieSeries* series, const Per100gPane& pane)
{
    // Old slices are removed so that the pie shows only the current pane.
    series->clear();
    for (const Per100gSlice& slice : pane.pie) {
        QPieSlice* drawn = series->append(Q(slice.label), slice.value);
        // slice.colour is taken as a QRgb value.
        drawn->setColor(QColor::fromRgb(slice.colour));
        drawn->setLabelVisible(true);
    }
}

}  // namespace velmora
