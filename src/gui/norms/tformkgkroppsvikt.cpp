/*
 * Shows the per-kilogram norm table in a grid, takes weight, age and sex as inputs, writes them
 * into the shared ProgramState and calls ComputePerKgNorm, whose result (the draft) fills the
 * one-row grid below. A single click selects a table record and refreshes its energies; a double
 * click selects it and recomputes the norm; the activate button then puts the computed norm in
 * force. After Unlock the table becomes editable: cellChanged marks the edited row, and leaving
 * that row, double-clicking it or hiding the window writes it back through StoreRow. Code that
 * writes cells raises m_filling first, so the change signals those writes fire are not taken as
 * user edits.
 */
#include "norms/tformkgkroppsvikt.h"

#include <algorithm>

#include <QHBoxLayout>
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

} // namespace

// Builds the widgets, wires the signals, subscribes to NormWindows refreshes, then draws headings,
// table and inputs once; the QueuedMessages object is parented to this window and owned by it.
TFormKgKroppsvikt::TFormKgKroppsvikt(ProgramState& state, Prompts& prompts, QWidget* parent)
    : QWidget(parent, Qt::Window), m_state(state), m_prompts(prompts),
      m_messages(new QueuedMessages(prompts, this))
{
    setObjectName("FormKgKroppsvikt");
    setWindowTitle("Normer per kg kroppsvikt");
    auto* layout = new QVBoxLayout(this);

    Memo1 = MakeMemo("Memo1",
                     "Fyll i kroppsvikt och ålder och välj kön. Dubbelklicka sedan på den norm i tabellen "
                     "som du vill använda.\n"
                     "Normen per kg räknas om till ett dagsbehov för vikten och visas i raden längst ned, "
                     "där du kan ändra värdena.\n"
                     "Klicka på knappen Aktivera för att räkna med normen.",
                     this);
    layout->addWidget(Memo1);

    const TableDef& def = NormTableDef("normkroppsvikt");
    // Grid column c shows table field m_fieldPositions[c]: Nr, Norm, the five energy and
    // macronutrient slots, then every slot from retinol to the last nutrient. StoreRow writes
    // column c back through the same index, and FillHeadings labels the columns in this same
    // order, so the three must change together.
    m_fieldPositions = {def.FieldPosition("Nr"),
                        def.FieldPosition("Norm"),
                        SlotFieldPosition(slot::kJ),
                        SlotFieldPosition(slot::kcal),
                        SlotFieldPosition(slot::protein),
                        SlotFieldPosition(slot::fat),
                        SlotFieldPosition(slot::carbohydrate)};
    for (int s = slot::retinol; s <= kLastNutrientSlot; ++s)
        m_fieldPositions.push_back(SlotFieldPosition(s));
    DBISAMDBGridKgKroppsvikt = new QTableWidget(0, static_cast<int>(m_fieldPositions.size()), this);
    DBISAMDBGridKgKroppsvikt->setObjectName("DBISAMDBGridKgKroppsvikt");
    DBISAMDBGridKgKroppsvikt->verticalHeader()->hide();
    // The table stays read-only and row-selecting until Unlock changes both settings.
    DBISAMDBGridKgKroppsvikt->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBISAMDBGridKgKroppsvikt->setSelectionMode(QAbstractItemView::SingleSelection);
    DBISAMDBGridKgKroppsvikt->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBISAMDBGridKgKroppsvikt->setColumnWidth(0, 40);
    DBISAMDBGridKgKroppsvikt->setColumnWidth(1, 220);
    for (int c = 2; c < DBISAMDBGridKgKroppsvikt->columnCount(); ++c)
        DBISAMDBGridKgKroppsvikt->setColumnWidth(c, 70);
    layout->addWidget(DBISAMDBGridKgKroppsvikt, 1);

    auto* inputs = new QHBoxLayout;
    StringGridkg = LabelledGrid("StringGridkg", {"Kroppsvikt, kg"}, 110, 60, this);
    StringGridalder = LabelledGrid("StringGridalder", {"Ålder"}, 110, 60, this);
    RadioGroup1 = new RadioGroup("RadioGroup1", QString(), {"Kvinna", "Man"}, this, Qt::Horizontal);
    inputs->addWidget(StringGridkg);
    inputs->addWidget(StringGridalder);
    inputs->addWidget(RadioGroup1);
    inputs->addStretch(1);
    layout->addLayout(inputs);

    // One row with a right-aligned item created in every nutrient column up front, so the row
    // always has a cell to write into; AllEditTriggers lets the user change any computed value
    // before activating.
    StringGrid2 = new QTableWidget(1, kNutrientCount, this);
    StringGrid2->setObjectName("StringGrid2");
    StringGrid2->verticalHeader()->hide();
    StringGrid2->setEditTriggers(QAbstractItemView::AllEditTriggers);
    StringGrid2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    for (int c = 0; c < kNutrientCount; ++c) {
        StringGrid2->setColumnWidth(c, 86);
        auto* item = new QTableWidgetItem;
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        StringGrid2->setItem(0, c, item);
    }
    FitGridHeight(StringGrid2);
    layout->addWidget(StringGrid2);

    ButtonAktivera = new QPushButton("Aktivera vald norm.", this);
    ButtonAktivera->setObjectName("ButtonAktivera");
    layout->addWidget(ButtonAktivera);
    Memo3 = MakeMemo("Memo3", "Om uppgift saknas för ett näringsämne används RDI från standardnormerna, NNR.",
                     this);
    layout->addWidget(Memo3);
    Memo2 = MakeMemo("Memo2",
                     "Ändra direkt i tabellen eller skriv en ny norm i den tomma raden längst ned; ange "
                     "värden per kg kroppsvikt.\n"
                     "Ändringar sparas när man lämnar raden, så klicka på en annan rad när du gjort "
                     "ändringar eller tillägg.",
                     this);
    Memo2->hide();
    layout->addWidget(Memo2);
    Button1 = new QPushButton("Klicka här för att ändra/skapa en norm.", this);
    Button1->setObjectName("Button1");
    layout->addWidget(Button1);

    // The weight and age grids share one handler: target is a reference into m_state.norm.perKg,
    // so the lambda writes straight into the state. Both the delegate's textEdited and itemChanged
    // on column 1 feed it; the equality check skips the recompute when the state already holds
    // that text, as when both signals report the same edit.
    for (QTableWidget* grid : {StringGridkg, StringGridalder}) {
        auto* live = new LiveEditDelegate(grid);
        grid->setItemDelegateForColumn(1, live);
        std::string& target = grid == StringGridkg ? m_state.norm.perKg.weight : m_state.norm.perKg.age;
        auto edited = [this, &target](const QString& text) {
            if (m_filling || target == S(text)) return;
            target = S(text);
            Recompute();
        };
        connect(live, &LiveEditDelegate::textEdited, this,
                [edited](int, int, const QString& text) { edited(text); });
        connect(grid, &QTableWidget::itemChanged, this, [edited](QTableWidgetItem* item) {
            if (item->column() == 1) edited(item->text());
        });
    }
    connect(RadioGroup1, &RadioGroup::itemClicked, this, [this](int index) {
        m_state.norm.perKg.sex = SexFromIndex(index);
        Recompute();
    });
    // Edits to the result row are written only into the state's draft and trigger no recompute.
    connect(StringGrid2, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!m_filling && item->column() < kNutrientCount)
            m_state.norm.perKg.draft[static_cast<std::size_t>(item->column())] = S(item->text());
    });
    // Refilling the grid here would also reset m_editedRow and lose track of an unsaved edit,
    // which is why the handler stops while unlocked.
    connect(DBISAMDBGridKgKroppsvikt, &QTableWidget::cellClicked, this, [this](int row, int) {
        if (m_unlocked) return; // while editing, the table's energies wait for the stored rows
        SelectTableRow(row);
        RecomputePerKgEnergies(m_state);
        FillGrid();
    });
    connect(DBISAMDBGridKgKroppsvikt, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        // The edited row is stored before it is selected, so the computation reads the saved
        // record rather than the old one.
        if (m_editedRow == row) StoreRow(row);
        SelectTableRow(row);
        Recompute();
    });
    connect(DBISAMDBGridKgKroppsvikt, &QTableWidget::cellChanged, this, [this](int row, int) {
        // Marks the row as holding unsaved user changes; the later store is triggered by leaving
        // the row, a double click or hiding.
        if (!m_filling) m_editedRow = row;
    });
    connect(DBISAMDBGridKgKroppsvikt, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previousRow, int) {
                // Only leaving the edited row for a different row stores it; moving between cells
                // of the same row does not.
                if (m_editedRow >= 0 && previousRow == m_editedRow && row != previousRow)
                    StoreRow(previousRow);
            });
    connect(ButtonAktivera, &QPushButton::clicked, this, [this] {
        // Puts the computed norm in force and shows its text as the window title.
        ActivatePerKgNorm(m_state, m_prompts);
        setWindowTitle(Q(m_state.norm.text));
    });
    connect(Button1, &QPushButton::clicked, this, &TFormKgKroppsvikt::Unlock);

    m_refreshed = m_state.views.refresh.Subscribe(View::NormWindows, [this] { Refresh(); });
    // Headings come before FillGrid, which writes cells only; Refresh then draws the inputs and
    // result row from the state without computing.
    FillHeadings();
    FillGrid();
    Refresh();
    resize(1000, 620);
}

// Headings are rebuilt from the state's nutrient labels at every showing; the table is refilled
// only when no row holds unsaved edits, since FillGrid would overwrite them.
void TFormKgKroppsvikt::ShowFromMenu()
{
    FillHeadings();
    if (m_editedRow < 0) FillGrid();
    // A window that never computed would activate an empty row, so it starts from its inputs.
    const auto& draft = m_state.norm.perKg.draft;
    if (std::all_of(draft.begin(), draft.end(), [](const std::string& v) { return v.empty(); })) Recompute();
    velmora::ShowFromMenu(this);
}

void TFormKgKroppsvikt::FillHeadings()
{
    // The result grid gets a heading for every slot from first to last, while the table gets its
    // seven fixed headings plus only the slots from retinol on, matching m_fieldPositions.
    QStringList tableHeadings{"Nr", "Norm", "kJ", "kcal", "Prot g", "Fett g", "Kolh g"};
    QStringList headings;
    for (int slot = kFirstNutrientSlot; slot <= kLastNutrientSlot; ++slot) {
        headings << Q(m_state.nutrientText[slot].label);
        if (slot >= slot::retinol) tableHeadings << Q(m_state.nutrientText[slot].label);
    }
    DBISAMDBGridKgKroppsvikt->setHorizontalHeaderLabels(tableHeadings);
    StringGrid2->setHorizontalHeaderLabels(headings);
}

// Copies every record into the grid with its Nr in the key role and reselects the row whose Nr
// equals perKgRowNr. m_filling is saved and restored, so a caller that already raised it keeps it
// raised. m_editedRow is cleared, so a pending edit is no longer tracked after a refill.
void TFormKgKroppsvikt::FillGrid()
{
    Table& table = m_state.normPerKg;
    const bool filling = m_filling;
    m_filling = true;
    m_editedRow = -1;
    int rows = 0;
    int currentRow = -1;
    if (table.IsOpen()) {
        const long long current = m_state.norm.perKg.perKgRowNr;
        // The walk uses the empty index name, the same one SelectTableRow and StoreRow use before
        // FindKey.
        table.SetIndex("");
        const int columns = static_cast<int>(m_fieldPositions.size());
        // Rows are rewritten in place: a click refills the energies between the two clicks of a
        // double click, which must still find its cell.
        for (table.First(); !table.Eof(); table.Next(), ++rows) {
            // Rows are inserted only when the table has more records than the grid has rows;
            // surplus rows are cut by setRowCount after the loop.
            if (rows >= DBISAMDBGridKgKroppsvikt->rowCount()) DBISAMDBGridKgKroppsvikt->insertRow(rows);
            for (int c = 0; c < columns; ++c) {
                SetCellText(DBISAMDBGridKgKroppsvikt, rows, c,
                            Q(table.FieldText(m_fieldPositions[static_cast<std::size_t>(c)])));
                if (c >= 2)
                    DBISAMDBGridKgKroppsvikt->item(rows, c)->setTextAlignment(Qt::AlignRight |
                                                                              Qt::AlignVCenter);
            }
            const long long nr = table.FieldInt("Nr");
            // The key keeps the Nr read from the table, independent of any later change to the
            // cell text.
            DBISAMDBGridKgKroppsvikt->item(rows, 0)->setData(kKeyRole, nr);
            if (nr == current) currentRow = rows;
        }
        // The walk ends past the last record; the computation reads the current one.
        if (!table.FindKey(current)) table.First();
    }
    DBISAMDBGridKgKroppsvikt->setRowCount(rows);
    // When unlocked, the blank entry row is added back after the trim.
    if (m_unlocked) AddBlankRow();
    if (currentRow >= 0 && DBISAMDBGridKgKroppsvikt->currentRow() != currentRow)
        DBISAMDBGridKgKroppsvikt->selectRow(currentRow);
    m_filling = filling;
}

// Appends an empty row with an item in every column and no key data; StoreRow treats a row without
// key data as a new record.
void TFormKgKroppsvikt::AddBlankRow()
{
    const bool filling = m_filling;
    m_filling = true;
    const int row = DBISAMDBGridKgKroppsvikt->rowCount();
    DBISAMDBGridKgKroppsvikt->insertRow(row);
    for (int c = 0; c < DBISAMDBGridKgKroppsvikt->columnCount(); ++c) {
        DBISAMDBGridKgKroppsvikt->setItem(row, c, new QTableWidgetItem);
    }
    m_filling = filling;
}

// Rows without key data, such as the blank entry row, select nothing. Otherwise the row's Nr
// becomes perKgRowNr and the table cursor moves to that record.
void TFormKgKroppsvikt::SelectTableRow(int row)
{
    QTableWidgetItem* key = DBISAMDBGridKgKroppsvikt->item(row, 0);
    if (!key || !key->data(kKeyRole).isValid()) return;
    const long long nr = key->data(kKeyRole).toLongLong();
    m_state.norm.perKg.perKgRowNr = nr;
    Table& table = m_state.normPerKg;
    table.SetIndex("");
    table.FindKey(nr);
}

// Computes the norm from the state, reporting through the queued messages, then redraws the
// inputs. The grid is refilled only when no edit is pending, so unsaved cells are not overwritten.
void TFormKgKroppsvikt::Recompute()
{
    ComputePerKgNorm(m_state, *m_messages);
    if (m_editedRow < 0) FillGrid(); // the energies per kilogram were written back
    Refresh();
}

// Writes the state into the controls under m_filling, so their change signals are not taken as
// edits. A weight or age grid that IsEditing reports as being edited keeps its text.
void TFormKgKroppsvikt::Refresh()
{
    const PerKgInputs& inputs = m_state.norm.perKg;
    const bool filling = m_filling;
    m_filling = true;
    RadioGroup1->SetItemIndex(SexIndex(inputs.sex));
    for (QTableWidget* grid : {StringGridkg, StringGridalder}) {
        const bool typing = IsEditing(grid);
        if (!typing) SetCellText(grid, 0, 1, Q(grid == StringGridkg ? inputs.weight : inputs.age));
    }
    for (int c = 0; c < kNutrientCount; ++c)
        SetCellText(StringGrid2, 0, c, Q(inputs.draft[static_cast<std::size_t>(c)]));
    ButtonAktivera->setText(Q(inputs.activateCaption));
    m_filling = filling;
}

// A pending row is stored on hiding, since no further row change would store it.
void TFormKgKroppsvikt::hideEvent(QHideEvent* event)
{
    if (m_editedRow >= 0) StoreRow(m_editedRow);
    QWidget::hideEvent(event);
}

// UnlockNormTable decides whether editing is allowed; on refusal nothing changes. Once unlocked,
// single cells are selected, editing starts by key or by clicking a selected cell, and a blank row
// is offered for a new norm.
void TFormKgKroppsvikt::Unlock()
{
    if (!UnlockNormTable(m_state, m_prompts, NormTableKind::PerKg)) return;
    m_unlocked = true;
    DBISAMDBGridKgKroppsvikt->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBISAMDBGridKgKroppsvikt->setEditTriggers(QAbstractItemView::EditKeyPressed |
                                              QAbstractItemView::AnyKeyPressed |
                                              QAbstractItemView::SelectedClicked);
    Memo2->show();
    Memo3->hide();
    Button1->hide();
    AddBlankRow();
}

// Writes a grid row back to the table: an existing record is found by the Nr kept in the key role
// and edited, a new row is appended. m_editedRow is cleared first, so every early return leaves
// nothing pending except a missing name, which marks the row again. Example: the user types 7 in
// column 0 of the blank row and a name in column 1; the key has no data, so Append runs, every
// column is written, and after Post the key holds 7 and a fresh blank row follows.
void TFormKgKroppsvikt::StoreRow(int row)
{
    m_editedRow = -1;
    Table& table = m_state.normPerKg;
    QTableWidgetItem* key = DBISAMDBGridKgKroppsvikt->item(row, 0);
    if (!table.IsOpen() || !key) return;
    const bool existing = key->data(kKeyRole).isValid();
    if (!existing && key->text().trimmed().isEmpty()) return; // a new row is stored once it has a number
    // A norm without a name could not be told apart in the table; the row waits for one.
    const QTableWidgetItem* name = DBISAMDBGridKgKroppsvikt->item(row, 1);
    if (!name || name->text().trimmed().isEmpty()) {
        m_messages->inform(kNormNameMissing);
        m_editedRow = row;
        return;
    }
    if (existing) {
        table.SetIndex("");
        // A record no longer found under its key is not recreated; the row stays unsaved.
        if (!table.FindKey(key->data(kKeyRole).toLongLong())) return;
        table.Edit();
    } else {
        table.Append();
    }
    for (int c = 0; c < DBISAMDBGridKgKroppsvikt->columnCount(); ++c) {
        QTableWidgetItem* item = DBISAMDBGridKgKroppsvikt->item(row, c);
        table.SetFieldText(m_fieldPositions[static_cast<std::size_t>(c)],
                           item ? S(item->text()) : std::string());
    }
    // On a failed Post the message is shown and the pending edit cancelled; the grid keeps the
    // typed text and the key keeps its old value.
    if (Status status = table.Post(); !status) {
        m_messages->inform(status.message);
        table.Cancel();
        return;
    }
    const bool filling = m_filling;
    m_filling = true;
    // The key takes the Nr as typed, so a changed Nr in an existing row is looked up under its new
    // value on the next store.
    key->setData(kKeyRole, key->text().trimmed().toLongLong());
    m_filling = filling;
    // A new blank row appears only when the stored row was the last one, the blank entry row
    // itself.
    if (!existing && row == DBISAMDBGridKgKroppsvikt->rowCount() - 1) AddBlankRow();
}

} // namespace velmora
