/*
 * Base window for the food tables. It shows a TableModel over the table of FoodTableDef(source) in
 * a grid that starts read-only. The event filter turns editing keys into a read-only message until
 * Unlock has passed UnlockFoodTable. Unlock then makes the model editable, shows the instructions
 * memo, hides the unlock button and calls the virtual Unlocked for subclasses. The two order
 * buttons switch the model's index. Each showing after the first reloads the model and keeps the
 * selected row.
 */
#include "foodtables/foodtablewindow.h"

#include <algorithm>
#include <map>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "foodtables/nationaledits.h"
#include "platform/queuedmessages.h"
#include "widgets/controls.h"
#include "widgets/tablemodel.h"

namespace velmora {
namespace {

// Nutrient slots 66 to 83, both inclusive, are the 18 amino-acid columns; a column's slot is its
// position + 1.
constexpr int kFirstAminoAcidSlot = 66;
constexpr int kLastAminoAcidSlot = 83;

QToolButton* OrderButton(const char* name, const QString& caption, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setCheckable(true);
    // Auto-exclusive: checking one of the two order buttons unchecks the other.
    button->setAutoExclusive(true);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

}  // namespace

FoodTableWindow::FoodTableWindow(ProgramState& state, Prompts& prompts, FoodSource source, QWidget* parent)
    : QWidget(parent, Qt::Window),
      m_state(state),
      m_prompts(prompts),
      m_messages(new QueuedMessages(prompts, this)),
      m_source(source),
      m_model(new TableModel(state.database, FoodTableDef(source), this))
{
    auto* layout = new QVBoxLayout(this);
    auto* orders = new QHBoxLayout;
    SpeedButton1 = OrderButton("SpeedButton1", "&Nummerordning", this);
    SpeedButton2 = OrderButton("SpeedButton2", "&Alfabetisk ordning", this);
    SpeedButton1->setChecked(true);
    orders->addWidget(SpeedButton1);
    orders->addWidget(SpeedButton2);
    orders->addStretch(1);
    layout->addLayout(orders);

    DBISAMDBGrid1 = new QTableView(this);
    DBISAMDBGrid1->setObjectName("DBISAMDBGrid1");
    DBISAMDBGrid1->setModel(m_model);
    DBISAMDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBISAMDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBISAMDBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows are the font height plus 6 pixels.
    DBISAMDBGrid1->verticalHeader()->setDefaultSectionSize(DBISAMDBGrid1->fontMetrics().height() + 6);
    DBISAMDBGrid1->horizontalHeader()->setDefaultSectionSize(90);
    // Key presses on the grid go through eventFilter first, which enforces the lock.
    DBISAMDBGrid1->installEventFilter(this);
    layout->addWidget(DBISAMDBGrid1, 1);

    // The amino-acid columns are titled by the nutrient names of their own slots.
    QStringList titles;
    const TableDef& def = FoodTableDef(source);
    for (int position = 0; position < static_cast<int>(def.fields.size()); ++position) {
        const int slot = position + 1;
        // Example: position 65 is slot 66, so it takes nutrientText[66].label if that is not
        // empty; position 0 is slot 1 and always takes the field name.
        titles << (slot >= kFirstAminoAcidSlot && slot <= kLastAminoAcidSlot && !state.nutrientText[slot].label.empty()
                       ? Q(state.nutrientText[slot].label)
                       : Q(def.fields[static_cast<std::size_t>(position)].name));
    }
    m_model->SetColumnTitles(titles);
    for (int column = 0; column < titles.size(); ++column) {
        // Titled columns get their title's width plus 20 pixels, but never less than 70; columns
        // 0, 1, 4 and 5 take fixed widths from kWide instead.
        const int width = DBISAMDBGrid1->fontMetrics().horizontalAdvance(titles[column]) + 20;
        // Names, codes and groups (a product's company) need room; figures fit their titles.
        static const std::map<int, int> kWide{{0, 120}, {1, 260}, {4, 170}, {5, 170}};
        auto wide = kWide.find(column);
        DBISAMDBGrid1->setColumnWidth(column, wide != kWide.end() ? wide->second : std::max(70, width));
    }

    // Hidden until Unlock; SetTexts fills it with the editing instructions.
    Memo1 = MakeMemo("Memo1", {}, this);
    Memo1->hide();
    layout->addWidget(Memo1);
    m_buttonRow = new QHBoxLayout;
    Button1 = new QPushButton(this);
    Button1->setObjectName("Button1");
    m_buttonRow->addWidget(Button1);
    m_buttonRow->addStretch(1);
    layout->addLayout(m_buttonRow);

    // An empty index name is number order; "livsmedel" is alphabetical order.
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { Order(""); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { Order("livsmedel"); });
    connect(Button1, &QPushButton::clicked, this, &FoodTableWindow::Unlock);
    connect(m_model, &TableModel::recordStored, this, [this](const QString& code) {
        // Only stored records of Nalvex100 are remembered as national edits.
        if (m_source == FoodSource::Nalvex100) RememberNationalEdit(m_state.dataFolder, S(code));
    });
    // Refused edits are reported through m_messages rather than m_prompts.
    connect(m_model, &TableModel::editRefused, this, [this](const QString& message) { m_messages->inform(S(message)); });
    resize(900, 600);
}

void FoodTableWindow::SetTexts(const QString& unlockCaption, const QStringList& instructions)
{
    Button1->setText(unlockCaption);
    Memo1->setPlainText(instructions.join('\n'));
    // Height is one line more than the instructions have; for example, 3 instructions give 4 ×
    // lineSpacing + 8 pixels.
    Memo1->setFixedHeight(Memo1->fontMetrics().lineSpacing() * (static_cast<int>(instructions.size()) + 1) + 8);
}

void FoodTableWindow::ShowFromMenu() { velmora::ShowFromMenu(this); }

void FoodTableWindow::showEvent(QShowEvent* event)
{
    // Other windows and the command line may have changed the table since it was last shown.
    const int row = DBISAMDBGrid1->currentIndex().row();
    // A new model needs no reload on the first show; later shows pick up changes made elsewhere.
    if (m_shown) m_model->Reload();
    m_shown = true;
    // With nothing selected row is −1, so row 0 is chosen. A row past the reloaded table's end
    // leaves the selection unchanged.
    SelectRow(std::max(row, 0));
    QWidget::showEvent(event);
}

std::string FoodTableWindow::SelectedCode() const
{
    const int row = DBISAMDBGrid1->currentIndex().row();
    // Column 0 holds the food's code.
    return row < 0 ? std::string() : S(m_model->Text(row, 0));
}

void FoodTableWindow::SelectRow(int row)
{
    // An empty table or a row out of range leaves the selection as it is.
    if (row < 0 || row >= m_model->rowCount()) return;
    // Keeps the column the user was in, or column 0 if none is current.
    QModelIndex index = m_model->index(row, std::max(0, DBISAMDBGrid1->currentIndex().column()));
    DBISAMDBGrid1->setCurrentIndex(index);
    DBISAMDBGrid1->scrollTo(index);
}

void FoodTableWindow::Order(const std::string& indexName)
{
    m_model->SetIndex(indexName);
    // Set explicitly, so the buttons show the active order even when Order is reached without a
    // click.
    SpeedButton1->setChecked(indexName.empty());
    SpeedButton2->setChecked(!indexName.empty());
    SelectRow(0);
}

void FoodTableWindow::Unlock()
{
    // A refused unlock leaves the window read-only and the button visible.
    if (!UnlockFoodTable(m_source, m_state.norm.accessPassword, m_prompts, m_state.texts)) return;
    m_model->SetEditable(true);
    // Single clicks no longer open an editor; a double click, the edit key or typing does.
    DBISAMDBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed);
    Memo1->show();
    Button1->hide();
    Unlocked();
}

void FoodTableWindow::AskDelete()
{
    const int row = DBISAMDBGrid1->currentIndex().row();
    if (row < 0) return;
    const std::string name = S(m_model->Text(row, 1));
    // Any answer but Yes leaves the record in place.
    if (m_prompts.ask("Vill du ta bort " + name + " ur tabellen? Det går inte att ångra.", Buttons::YesNo) != Answer::Yes) {
        return;
    }
    if (Status status = m_model->DeleteRecord(row); !status) {
        m_prompts.inform(status.message);
        return;
    }
    // Selects the row that moved up into the deleted one's place, or the new last row. On an
    // emptied table this is −1, which SelectRow ignores.
    SelectRow(std::min(row, m_model->rowCount() - 1));
}

bool FoodTableWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBISAMDBGrid1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool ctrlDelete = key->key() == Qt::Key_Delete && (key->modifiers() & Qt::ControlModifier);
        // Once unlocked, only Ctrl+Delete is intercepted; every other key reaches the grid's
        // editing.
        if (m_model->Editable()) {
            if (ctrlDelete) {
                // The question runs after the key has been handled.
                QTimer::singleShot(0, this, &FoodTableWindow::AskDelete);
                return true;
            }
            return false;
        }
        // Typing means the key produced a printable character.
        const bool typing = !key->text().isEmpty() && key->text().at(0).isPrint();
        // Plain Delete and F2 are refused too while locked, and the key is swallowed.
        if (typing || ctrlDelete || key->key() == Qt::Key_F2 || key->key() == Qt::Key_Delete) {
            m_messages->inform(FoodTableLock(m_source, m_state.norm.accessPassword).readOnlyText);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace velmora
