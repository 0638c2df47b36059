/*
 * Shows the standard norms table in a grid; a double click makes that record current, calls
 * ChooseStandardNorm and hides the window. After Unlock the grid becomes editable with a blank row
 * for new norms; a changed row is marked in m_editedRow and written back by StoreRow when the user
 * moves to another row, double-clicks it or the window hides. The grid is reread at each showing
 * unless an edit is pending, and m_filling keeps the grid's own writes from counting as edits.
 */
#include "norms/tformnorm.h"

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "program/norm_ops.h"
#include "platform/queuedmessages.h"
#include "widgets/controls.h"

namespace velmora {
namespace {

// Column 0 carries the Nr the row had in the table, so an edited Nr still finds its record.
constexpr int kKeyRole = Qt::UserRole;

}  // namespace

TFormNorm::TFormNorm(ProgramState& state, Prompts& prompts, QWidget* parent)
    : QWidget(parent, Qt::Window), m_state(state), m_prompts(prompts),
      m_messages(new QueuedMessages(prompts, this))
{
    setObjectName("FormNorm");
    setWindowTitle("Dagsbehovet av energi och näringsämnen");
    auto* layout = new QVBoxLayout(this);

    Memo1 = MakeMemo("Memo1",
                     "Dubbelklicka på den norm du vill använda\n"
                     "\"Aktiv\" avser fysisk aktivitetsnivå PAL=1,8 och \"Inaktiv\" PAL=1,6.",
                     this, MemoLines::Wrapped);
    layout->addWidget(Memo1);

    // Seven fixed headings, then the field name of every slot after carbohydrate; m_fieldPositions
    // grows in step, so grid column c is written back to field m_fieldPositions[c].
    QStringList headings{"Nr", "Norm", "kJ", "kcal", "Prot g", "Fett g", "Kolh g"};
    const TableDef& def = NormTableDef("normer");
    m_fieldPositions = {def.FieldPosition("Nr"), def.FieldPosition("Norm"), SlotFieldPosition(slot::kJ),
                        SlotFieldPosition(slot::kcal), SlotFieldPosition(slot::protein), SlotFieldPosition(slot::fat),
                        SlotFieldPosition(slot::carbohydrate)};
    for (int s = slot::carbohydrate + 1; s <= kLastNutrientSlot; ++s) {
        m_fieldPositions.push_back(SlotFieldPosition(s));
        headings << Q(NutrientFieldName(s));
    }
    DBISAMDBGridNorm = new QTableWidget(0, static_cast<int>(headings.size()), this);
    DBISAMDBGridNorm->setObjectName("DBISAMDBGridNorm");
    DBISAMDBGridNorm->setHorizontalHeaderLabels(headings);
    DBISAMDBGridNorm->verticalHeader()->hide();
    DBISAMDBGridNorm->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBISAMDBGridNorm->setSelectionMode(QAbstractItemView::SingleSelection);
    DBISAMDBGridNorm->setColumnWidth(0, 44);
    DBISAMDBGridNorm->setColumnWidth(1, 240);
    for (int c = 2; c < DBISAMDBGridNorm->columnCount(); ++c) DBISAMDBGridNorm->setColumnWidth(c, 70);
    layout->addWidget(DBISAMDBGridNorm, 1);

    Memo2 = MakeMemo("Memo2",
                     "Ändringar sparas när man lämnar raden, så när du gjort ändringar eller tillägg ska\n"
                     "du klicka på en annan rad, t.ex. raden ovan den där du ändrat.",
                     this, MemoLines::Wrapped);
    Memo2->hide();
    layout->addWidget(Memo2);
    Button1 = new QPushButton(Q(m_state.texts.normTableHint), this);
    Button1->setObjectName("Button1");
    layout->addWidget(Button1);

    connect(Button1, &QPushButton::clicked, this, &TFormNorm::Unlock);
    connect(DBISAMDBGridNorm, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { ChooseRow(row); });
    connect(DBISAMDBGridNorm, &QTableWidget::cellChanged, this, [this](int row, int) {
        if (!m_filling) m_editedRow = row;
    });
    connect(DBISAMDBGridNorm, &QTableWidget::currentCellChanged, this, [this](int row, int, int previousRow, int) {
        if (m_editedRow >= 0 && previousRow == m_editedRow && row != previousRow) StoreRow(previousRow);
    });

    FillGrid();
    resize(900, 520);
}

// Rebuilds the grid from scratch with each record's Nr in the key role, then returns the cursor to
// the record that was current before, or to the first one. m_filling is cleared at the end rather
// than restored, so a caller cannot rely on it staying raised.
void TFormNorm::FillGrid()
{
    Table& normer = m_state.normer;
    m_filling = true;
    m_editedRow = -1;
    DBISAMDBGridNorm->setRowCount(0);
    if (normer.IsOpen()) {
        const bool hadRow = !normer.Eof();
        // Example: with the cursor on the record with Nr 4 before the walk, FindKey(4) afterwards
        // puts it back; with no current record, current stays 0 and is not searched for.
        const long long current = hadRow ? normer.FieldInt("Nr") : 0;
        normer.SetIndex("");
        const int columns = static_cast<int>(m_fieldPositions.size());
        for (normer.First(); !normer.Eof(); normer.Next()) {
            const int row = DBISAMDBGridNorm->rowCount();
            DBISAMDBGridNorm->insertRow(row);
            for (int c = 0; c < columns; ++c) {
                auto* item = new QTableWidgetItem(QString::fromStdString(normer.FieldText(m_fieldPositions[static_cast<std::size_t>(c)])));
                if (c >= 2) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                DBISAMDBGridNorm->setItem(row, c, item);
            }
            DBISAMDBGridNorm->item(row, 0)->setData(kKeyRole, normer.FieldInt("Nr"));
        }
        // The walk leaves the cursor at the end; other windows read the table's current row.
        if (!hadRow || !normer.FindKey(current)) normer.First();
    }
    // When unlocked, the blank entry row is added after the records.
    if (m_unlocked) AddBlankRow();
    m_filling = false;
}

// Appends an empty row with an item in every column and no key data; StoreRow treats such a row as
// a new record.
void TFormNorm::AddBlankRow()
{
    const bool filling = m_filling;
    m_filling = true;
    const int row = DBISAMDBGridNorm->rowCount();
    DBISAMDBGridNorm->insertRow(row);
    for (int c = 0; c < DBISAMDBGridNorm->columnCount(); ++c) DBISAMDBGridNorm->setItem(row, c, new QTableWidgetItem);
    m_filling = filling;
}

// Each showing rereads the table unless an edit is pending, which the refill would overwrite.
void TFormNorm::showEvent(QShowEvent* event)
{
    if (m_editedRow < 0) FillGrid();
    QWidget::showEvent(event);
}

void TFormNorm::hideEvent(QHideEvent* event)
{
    if (m_editedRow >= 0) StoreRow(m_editedRow);
    QWidget::hideEvent(event);
}

// Stores the row first if it is the edited one, so the chosen record holds the typed values. A row
// without key data, such as the blank row, chooses nothing; otherwise the cursor moves to the
// record, ChooseStandardNorm applies it, the title shows the norm's text and the window hides.
void TFormNorm::ChooseRow(int row)
{
    if (m_editedRow == row) StoreRow(row);
    m_messages->Flush();  // a double click is no editor's key: what storing said comes first
    QTableWidgetItem* key = DBISAMDBGridNorm->item(row, 0);
    if (!key || !key->data(kKeyRole).isValid()) return;
    Table& normer = m_state.normer;
    normer.SetIndex("");
    if (!normer.FindKey(key->data(kKeyRole).toLongLong())) return;
    ChooseStandardNorm(m_state, m_prompts);
    setWindowTitle(Q(m_state.norm.text));
    hide();
}

// UnlockNormTable decides whether editing is allowed; once it is, cells open by key or by clicking
// a selected cell, and a blank row is offered.
void TFormNorm::Unlock()
{
    if (!UnlockNormTable(m_state, m_prompts, NormTableKind::Standard)) return;
    m_unlocked = true;
    DBISAMDBGridNorm->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                                      QAbstractItemView::SelectedClicked);
    Memo2->show();
    Button1->hide();
    AddBlankRow();
}

// Existing rows are found by their key Nr and edited; new rows are appended once column 0 has
// text. An empty name keeps the row pending with a message, and a failed Post is reported and
// cancelled with the typed text left in the grid.
void TFormNorm::StoreRow(int row)
{
    m_editedRow = -1;
    Table& normer = m_state.normer;
    QTableWidgetItem* key = DBISAMDBGridNorm->item(row, 0);
    if (!normer.IsOpen() || !key) return;
    const bool existing = key->data(kKeyRole).isValid();
    if (!existing && key->text().trimmed().isEmpty()) return;  // a new row is stored once it has a number
    // A norm without a name could not be told apart among the standard norms; the row waits for one.
    const QTableWidgetItem* name = DBISAMDBGridNorm->item(row, 1);
    if (!name || name->text().trimmed().isEmpty()) {
        m_messages->inform(kNormNameMissing);
        m_editedRow = row;
        return;
    }
    if (existing) {
        normer.SetIndex("");
        if (!normer.FindKey(key->data(kKeyRole).toLongLong())) return;
        normer.Edit();
    } else {
        normer.Append();
    }
    for (int c = 0; c < DBISAMDBGridNorm->columnCount(); ++c) {
        QTableWidgetItem* item = DBISAMDBGridNorm->item(row, c);
        normer.SetFieldText(m_fieldPositions[static_cast<std::size_t>(c)], item ? item->text().toStdString() : std::string());
    }
    if (Status status = normer.Post(); !status) {
        m_messages->inform(status.message);
        normer.Cancel();
        return;
    }
    m_filling = true;
    // The key takes the typed Nr, so a later store of a changed Nr finds the record under its new
    // number.
    key->setData(kKeyRole, static_cast<long long>(key->text().trimmed().toLongLong()));
    m_filling = false;
    // Only storing the last row, the blank entry row, adds a new blank one.
    if (!existing && row == DBISAMDBGridNorm->rowCount() - 1) AddBlankRow();
}

}  // namespace velmora
