/*
 * Builds the settings window, where two grids edit the meal shares and the ideal energy
 * distribution as text cells in the program state, and radio buttons switch whole-day mode.
 * Refresh copies state cells into a grid only when they differ from the copy last shown, and sets
 * m_filling so the resulting cellChanged signals are ignored. Typed cells go straight into the
 * state through CellEdited. "Verkställ" first copies every grid cell into the state, then calls
 * ApplySettingsWindow.
 */
#include "mainwindow/tforminst.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "program/settings_ops.h"
#include "widgets/controls.h"

namespace velmora {
namespace {

// The window's explanations sit on its background, without a frame.
QPlainTextEdit* SettingsMemo(const char* name, const QString& text, QWidget* parent)
{
    QPlainTextEdit* memo = MakeMemo(name, text, parent, MemoLines::Wrapped);
    memo->setFrameShape(QFrame::NoFrame);
    return memo;
}

// Row 0 is the heading; column 0 holds the fixed row names, column 1 the editable per cents.
QTableWidget* Grid(const char* name, const QString& heading, const QStringList& rowNames, QWidget* parent)
{
    // One row per name plus the heading row, so the nine meal names give a 10 by 2 table.
    auto* grid = new QTableWidget(static_cast<int>(rowNames.size()) + 1, 2, parent);
    grid->setObjectName(name);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grid->setColumnWidth(1, 120);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 8);
    grid->setWordWrap(false);
    grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    auto fixed = [grid](int row, int column, const QString& text) {
        auto* item = new QTableWidgetItem(text);
        // Only ItemIsEnabled is set, so fixed cells can be neither selected nor edited, and input
        // is possible only in column 1 below the heading.
        item->setFlags(Qt::ItemIsEnabled);
        item->setBackground(grid->palette().button());
        grid->setItem(row, column, item);
    };
    fixed(0, 0, QString());
    fixed(0, 1, heading);
    for (int r = 0; r < rowNames.size(); ++r) {
        fixed(r + 1, 0, rowNames[r]);
        grid->setItem(r + 1, 1, new QTableWidgetItem);
    }
    // The table is made exactly as tall as its frame plus all rows, so with the scroll bar off
    // every row stays visible.
    int height = 2 * grid->frameWidth();
    for (int r = 0; r < grid->rowCount(); ++r) height += grid->rowHeight(r);
    grid->setFixedHeight(height);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return grid;
}

// Cell i goes to row i + 1 of column 1, so the grid needs at least N + 1 rows; the grids built
// here have 10 and 7 rows, matching the 9 and 6 state cells.
template <std::size_t N>
void FillColumn(QTableWidget* grid, const std::array<std::string, N>& cells)
{
    for (std::size_t i = 0; i < N; ++i) grid->item(static_cast<int>(i) + 1, 1)->setText(Q(cells[i]));
}

}  // namespace

TFormInst::TFormInst(ProgramState& state, Prompts& prompts, QWidget* parent)
    : QWidget(parent, Qt::Window), m_state(state), m_prompts(prompts)
{
    setObjectName("FormInst");
    setWindowTitle("Inställningar");
    auto* layout = new QVBoxLayout(this);

    Memo1 = SettingsMemo("Memo1", "Önskad fördelning av näringsintag\nför dagens måltider i %.", this);
    StringGrid1 = Grid("StringGrid1", "% av dagbehovet",
                       {"Frukost", "Lunch", "Middag", "M-mål 1", "M-mål 2", "M-mål 3", "M-mål 4", "M-mål 5", "M-mål 6"},
                       this);
    Memo2 = SettingsMemo("Memo2", "Ideal energifördelning i %", this);
    StringGrid2 = Grid("StringGrid2", "Ideal energi%",
                       {"Protein", "Fett", "Kolhydrat", "Enkelomättat fett", "Fleromättat fett", "Mättat fett"}, this);
    Memo3 = SettingsMemo("Memo3", "Ideal energifördelning följer normerna \noch ändras när du byter norm.", this);

    RadioGroup1 = new QGroupBox("Ska dagen delas upp i måltider?", this);
    RadioGroup1->setObjectName("RadioGroup1");
    auto* choices = new QHBoxLayout(RadioGroup1);
    m_divided = new QRadioButton("Ja", RadioGroup1);
    m_divided->setObjectName("RadioGroup1Ja");
    m_wholeDay = new QRadioButton("Nej", RadioGroup1);
    m_wholeDay->setObjectName("RadioGroup1Nej");
    choices->addWidget(m_divided);
    choices->addWidget(m_wholeDay);
    // A click writes the division choice to the state at once, without "Verkställ".
    connect(m_divided, &QRadioButton::clicked, this, [this] { SetMealDivision(m_state, true); });
    connect(m_wholeDay, &QRadioButton::clicked, this, [this] { SetMealDivision(m_state, false); });

    Button1 = new QPushButton("Verkställ", this);
    Button1->setObjectName("Button1");
    // The grids are copied into the state before ApplySettingsWindow runs, so it works on the
    // cells as they stand in the window.
    connect(Button1, &QPushButton::clicked, this, [this] {
        TakeGrids();
        ApplySettingsWindow(m_state, m_prompts);
    });
    Button3 = new QPushButton("Texter till Mattipsen", this);
    Button3->setObjectName("Button3");
    Button3->hide();

    for (QWidget* w : std::initializer_list<QWidget*>{Memo1, StringGrid1, Memo2, StringGrid2, Memo3, RadioGroup1, Button1, Button3}) {
        layout->addWidget(w);
    }
    layout->addStretch(1);

    for (QTableWidget* grid : {StringGrid1, StringGrid2}) {
        connect(grid, &QTableWidget::cellChanged, this, [this, grid](int row, int column) { CellEdited(grid, row, column); });
    }
    // The subscription is kept in m_refreshed; the direct call fills the window from the state at
    // creation.
    m_refreshed = m_state.views.refresh.Subscribe(View::SettingsWindow, [this] { Refresh(); });
    Refresh();
    resize(340, sizeHint().height());
}

void TFormInst::Refresh()
{
    // setText during the fill fires cellChanged, and this flag makes CellEdited return without
    // writing back.
    m_filling = true;
    // A column is rewritten only when the state differs from what was last shown, so a norm change
    // that alters only the ideal cells leaves typing in the meal grid untouched.
    if (m_state.settings.mealShareCells != m_shownShareCells) {
        m_shownShareCells = m_state.settings.mealShareCells;
        FillColumn(StringGrid1, m_shownShareCells);
    }
    if (m_state.settings.idealCells != m_shownIdealCells) {
        m_shownIdealCells = m_state.settings.idealCells;
        FillColumn(StringGrid2, m_shownIdealCells);
    }
    m_filling = false;
    (m_state.calculation.wholeDay ? m_wholeDay : m_divided)->setChecked(true);
}

// The meal shares are read from the grid by every recalculation, so a typed cell counts from now
// on; the ideal distribution and the file wait for "Verkställ".
void TFormInst::CellEdited(QTableWidget* grid, int row, int column)
{
    // Programmatic fills, the row-name column and the heading row are skipped.
    if (m_filling || column != 1 || row < 1) return;
    const std::string text = grid->item(row, column)->text().toStdString();
    // Grid row 3 maps to cell index 2, because row 0 is the heading.
    const auto i = static_cast<std::size_t>(row - 1);
    if (grid == StringGrid1 && i < m_state.settings.mealShareCells.size()) {
        // The shown copy is updated too, so a later Refresh sees no difference and does not
        // overwrite the typed text.
        m_state.settings.mealShareCells[i] = m_shownShareCells[i] = text;
    } else if (grid == StringGrid2 && i < m_state.settings.idealCells.size()) {
        m_state.settings.idealCells[i] = m_shownIdealCells[i] = text;
    }
}

void TFormInst::TakeGrids()
{
    for (std::size_t i = 0; i < m_state.settings.mealShareCells.size(); ++i) {
        m_state.settings.mealShareCells[i] = StringGrid1->item(static_cast<int>(i) + 1, 1)->text().toStdString();
    }
    for (std::size_t i = 0; i < m_state.settings.idealCells.size(); ++i) {
        m_state.settings.idealCells[i] = StringGrid2->item(static_cast<int>(i) + 1, 1)->text().toStdString();
    }
    // With the shown copies equal to the state, the next Refresh rewrites a grid only if applying
    // changed that state again.
    m_shownShareCells = m_state.settings.mealShareCells;
    m_shownIdealCells = m_state.settings.idealCells;
}

}  // namespace velmora
