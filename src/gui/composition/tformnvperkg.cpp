/*
 * Shows nutrients per kilogram of body weight in a table. Nothing is filled until ShowWindow sets
 * m_opened. After that, each PerKg view notice, including those caused by editing the body weight,
 * refills the grid from RefreshPerKg. The first row of that result becomes the column headings and
 * the remaining rows become the table rows.
 */
#include "composition/tformnvperkg.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include "program/composition_ops.h"
#include "program/recalculate.h"
#include "widgets/controls.h"
#include "widgets/text.h"

namespace velmora {

TFormNvPerKg::TFormNvPerKg(ProgramState& state, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), m_state(state)
{
    setObjectName("FormNvPerKg");
    setWindowTitle("Näring per kg kroppsvikt");
    auto* layout = new QGridLayout(this);
    Labelkg = new QLabel("&Kroppsvikt i kg:", this);
    Labelkg->setObjectName("Labelkg");
    // The body weight starts at 10 kg.
    Editkg = new QLineEdit("10", this);
    Editkg->setObjectName("Editkg");
    Editkg->setMaximumWidth(80);
    Labelkg->setBuddy(Editkg);
    layout->addWidget(Labelkg, 0, 0);
    layout->addWidget(Editkg, 0, 1, Qt::AlignLeft);

    StringGrid1 = new QTableWidget(0, kPerKgColumns, this);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionMode(QAbstractItemView::NoSelection);
    StringGrid1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    StringGrid1->setColumnWidth(0, 130);
    StringGrid1->setColumnWidth(1, 200);
    // Every column after the first two is 110 pixels wide.
    for (int c = 2; c < kPerKgColumns; ++c) StringGrid1->setColumnWidth(c, 110);
    layout->addWidget(StringGrid1, 1, 0, 1, 3);
    layout->setColumnStretch(2, 1);
    resize(720, 560);

    // Typing a weight recalculates the state, which reaches Refresh through the PerKg
    // subscription.
    connect(Editkg, &QLineEdit::textChanged, this, [this] { Recalculate(m_state); });
    m_refreshed = m_state.views.refresh.Subscribe(View::PerKg, [this] { Refresh(); });
}

void TFormNvPerKg::ShowWindow()
{
    // Set before Refresh, which returns early while it is false.
    m_opened = true;
    Refresh();
    ShowFromMenu(this);
}

void TFormNvPerKg::Refresh()
{
    if (!m_opened) return;
    const std::optional<std::vector<PerKgRow>> grid = RefreshPerKg(m_state, S(Editkg->text()));
    // With no result, the grid keeps what it showed before.
    if (!grid) return;
    QStringList headings;
    for (const std::string& cell : grid->front()) headings << Q(cell);
    StringGrid1->setHorizontalHeaderLabels(headings);
    // Row 0 of the result holds the headings. A result of 5 rows therefore fills 4 grid rows, with
    // grid row r taken from result row r + 1.
    const int rows = static_cast<int>(grid->size()) - 1;
    if (StringGrid1->rowCount() != rows) StringGrid1->setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        const PerKgRow& row = (*grid)[static_cast<std::size_t>(r + 1)];
        for (int c = 0; c < kPerKgColumns; ++c) {
            SetCellText(StringGrid1, r, c, Q(row[static_cast<std::size_t>(c)]));
            // Every column except the first (label) column is right-aligned.
            if (QTableWidgetItem* item = StringGrid1->item(r, c); item && c > 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
    }
}

}  // namespace velmora
