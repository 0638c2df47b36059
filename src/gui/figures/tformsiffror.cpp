/*
 * Shows the grid from BuildRowFigures read-only, in a fixed font. Row 0 of that grid becomes the
 * column headings and the remaining rows become table rows. The window subscribes to
 * View::RowFigures refreshes, but Refresh does nothing until ShowFigures has set m_filling.
 * Nothing clears the flag afterwards, so after the first showing every refresh rebuilds the
 * figures, even while the window is hidden.
 */
#include "figures/tformsiffror.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "program/smallviews.h"
#include "widgets/controls.h"

namespace velmora {

TFormsiffror::TFormsiffror(ProgramState& state, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), m_state(state)
{
    setObjectName("Formsiffror");
    setWindowTitle("Klicka på en rad i måltiden för att se radens näring.");
    auto* layout = new QVBoxLayout(this);
    // One table row fewer than the grid, because the grid's row 0 goes into the header.
    StringGrid1 = new QTableWidget(kRowFigureRows - 1, kRowFigureColumns, this);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionMode(QAbstractItemView::NoSelection);
    StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    StringGrid1->setColumnWidth(0, 130);
    StringGrid1->setColumnWidth(1, 260);
    for (int c = 2; c < kRowFigureColumns; ++c) StringGrid1->setColumnWidth(c, 110);
    // Figures line up on their decimal point in a fixed font.
    QFont fixed("Monospace");
    fixed.setStyleHint(QFont::TypeWriter);
    StringGrid1->setFont(fixed);
    layout->addWidget(StringGrid1);
    resize(900, 600);

    m_refreshed = m_state.views.refresh.Subscribe(View::RowFigures, [this] { Refresh(); });
}

void TFormsiffror::ShowFigures()
{
    // Set before Refresh so that this first call fills the grid; it is never cleared again.
    m_filling = true;
    Refresh();
    ShowFromMenu(this);
}

void TFormsiffror::Refresh()
{
    // Before the first ShowFigures a refresh skips the BuildRowFigures call altogether.
    if (!m_filling) return;
    const RowFigureGrid grid = BuildRowFigures(m_state);
    // Row 0 is the grid's heading.
    QStringList headings;
    for (const std::string& cell : grid[0]) headings << Q(cell);
    StringGrid1->setHorizontalHeaderLabels(headings);
    // Grid row r goes to table row r − 1; for example, grid row 1 fills the top table row.
    for (int r = 1; r < kRowFigureRows; ++r) {
        for (int c = 0; c < kRowFigureColumns; ++c) {
            SetCellText(StringGrid1, r - 1, c, Q(grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]));
            // Column 0 keeps its default alignment; every figure column is right-aligned. The item
            // check guards against a cell SetCellText left without an item.
            if (QTableWidgetItem* item = StringGrid1->item(r - 1, c); item && c > 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
    }
}

}  // namespace velmora
