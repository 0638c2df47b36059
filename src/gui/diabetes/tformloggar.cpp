/*
 * Shows one day's log entries of one kind (clock time and value) in an editable two-column grid
 * with kLogEntriesPerDay rows. Each typed cell goes through SetLogText into the state. The grid is
 * then refilled from CurrentDayLog, which also happens whenever the Insulin view refresh or the
 * calculationCleared notice fires. m_filling separates refills from user edits, since both raise
 * itemChanged. TFormGlukos and TFormInsulin only choose the kind, the value heading and the window
 * title.
 */
#include "diabetes/tformloggar.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "diabetes/diabetestext.h"
#include "platform/queuedmessages.h"
#include "widgets/controls.h"

namespace velmora {

LogWindow::LogWindow(ProgramState& state, Prompts& prompts, LogKind kind, const QString& valueHeading, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint),
      m_state(state),
      m_messages(new QueuedMessages(prompts, this)),
      m_kind(kind)
{
    // Every cell gets an item here, so the itemChanged handler and the refill always find an item.
    StringGrid1 = new QTableWidget(kLogEntriesPerDay, 2, this);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->setHorizontalHeaderLabels({Q(m_state.texts.clock), valueHeading});
    StringGrid1->setColumnWidth(0, 80);
    StringGrid1->setColumnWidth(1, 110);
    for (int r = 0; r < kLogEntriesPerDay; ++r) {
        for (int c = 0; c < 2; ++c) StringGrid1->setItem(r, c, new QTableWidgetItem);
    }
    // The delegate is given kLogTextCapacity as an int, which caps the text typed into a cell.
    StringGrid1->setItemDelegate(new DiabetesTextDelegate(StringGrid1, static_cast<int>(kLogTextCapacity)));
    StringGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // 190 is the two column widths (80 + 110), plus the row header, both frame edges and 18 pixels
    // more.
    StringGrid1->setFixedWidth(190 + StringGrid1->verticalHeader()->sizeHint().width() + 2 * StringGrid1->frameWidth() + 18);
    StringGrid1->setMinimumHeight(300);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(StringGrid1);

    connect(StringGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // Refresh writes every cell and each write raises itemChanged; without this guard each
        // refilled value would be stored back as an edit.
        if (m_filling) return;
        // logChanged is emitted only when SetLogText accepts the text, but the grid is refilled
        // either way.
        if (SetLogText(m_state, *m_messages, m_kind, item->row(), item->column(), S(item->text()))) emit logChanged();
        // A refused text goes back to what is kept, and a cut one shows its cut.
        Refresh();
    });
    // Both the glucose and the insulin window listen to the View::Insulin refresh.
    m_refreshed = m_state.views.refresh.Subscribe(View::Insulin, [this] { Refresh(); });
    m_cleared = m_state.views.calculationCleared.Subscribe([this] { Refresh(); });
    Refresh();
    resize(260, 520);
}

void LogWindow::Refresh()
{
    const auto& day = CurrentDayLog(m_state, m_kind);
    // Stays set for the whole loop so that none of the 2 × kLogEntriesPerDay cell writes reaches
    // SetLogText.
    m_filling = true;
    for (int r = 0; r < kLogEntriesPerDay; ++r) {
        const LogEntry& entry = day[static_cast<std::size_t>(r)];
        SetCellText(StringGrid1, r, 0, Q(entry.time));
        SetCellText(StringGrid1, r, 1, Q(entry.value));
    }
    m_filling = false;
}

TFormGlukos::TFormGlukos(ProgramState& state, Prompts& prompts, QWidget* parent)
    : LogWindow(state, prompts, LogKind::Glucose, "Glukos mmol/l", parent)
{
    setObjectName("FormGlukos");
    setWindowTitle("Blodsocker");
}

TFormInsulin::TFormInsulin(ProgramState& state, Prompts& prompts, QWidget* parent)
    : LogWindow(state, prompts, LogKind::Insulin, "Insulindos IE", parent)
{
    setObjectName("FormInsulin");
    setWindowTitle("Insulin");
}

}  // namespace velmora
