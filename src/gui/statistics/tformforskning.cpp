/*
 * Provides the diet registration worksheet. RegistrationModel shows the RegistrationState sheet in
 * a QTableView, mapping model row and column r, c to sheet r + 1, c + 1 and reading each cell from
 * the sheet when asked. TFormForskning owns the RegistrationState and the model; each edit,
 * whether a keystroke from the LiveEditDelegate or a change through setData, marks the
 * registration dirty and adds its cell to a pending set that a single-shot 500 ms timer hands to
 * RecomputeRegistrationRow. Every menu and row command, hiding, and "Visa resultat" first flush
 * that set, so they work on recomputed rows. Subscriptions to the registration's reset, row, fill
 * and caption notices drive the model, the grid's focus and the title.
 */
#include "statistics/tformforskning.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "program/registration_ops.h"
#include "widgets/controls.h"
#include "widgets/keyboard.h"
#include "widgets/layout.h"
#include "widgets/text.h"

namespace velmora {
namespace {

// The timer starts with the first pending edit and is not restarted by later ones, so a burst of
// typing is recomputed 500 ms after its first keystroke.
constexpr int kRecomputeDelayMs = 500;

const char* const kHelpLines[] = {
    "Här kan du kostregistrera en eller flera personer under en eller flera dagar.",
    "När detta fönster är synligt kommer de livsmedel du väljer att hamna på första",
    "lediga rad i rutnätet i stället för i de vanliga måltiderna.",
    "",
    "När du fyller i gramrutan beräknas näringen för valda näringsämnen. Om du",
    "högerklickar på ett valt livsmedel får du info om vikter.",
    "",
    "När du väljer ett nytt livsmedel kopieras kolumnerna 2-5 från raden ovanför",
    "automatiskt, vilket gör att du endast behöver göra ändringar i dessa när ",
    "t.ex. en dag, person eller måltid ändras.",
    "",
    "Du sparar och hämtar registreringar under Arkiv i detta fönster, ej i huvudföntret.",
    "Registreringarna sparas i så kallat skv-format för att kunna läsas direkt av",
    "Excel.",
    "",
    "Bestäm från början vilka näringsämnen du vill räkna med eftersom detta inte",
    "går att ändra när du väl börjat. Detta är särskilt viktigt att tänka på om du ",
    "hämtar en registrering och fortsätter att mata in uppgifter.",
    "",
    "Om du vill se en sammanställning av vad du matat in klickar du på",
    "knappen \"Visa resultat\".",
};

// The help lines are joined with newlines into the single text shown in Memo3.
QString HelpText()
{
    QStringList lines;
    for (const char* line : kHelpLines)
        lines << QString::fromUtf8(line);
    return lines.join('\n');
}

} // namespace

// ---- RegistrationModel ----

RegistrationModel::RegistrationModel(ProgramState& state, RegistrationState& registration, QObject* parent)
    : QAbstractTableModel(parent), m_state(state), m_registration(registration),
      m_rows(registration.sheet.RowCount())
{
}

int RegistrationModel::rowCount(const QModelIndex& parent) const
{
    // The count the views were last told about, not the sheet's live count, so FollowRowCount can
    // report the difference as inserted or removed rows.
    return parent.isValid() ? 0 : m_rows;
}

int RegistrationModel::columnCount(const QModelIndex& parent) const
{
    // Sheet column 0 holds the row numbers, which the vertical heading shows instead, so the model
    // has one column fewer than the sheet.
    return parent.isValid() ? 0 : kRegistrationColumns - 1;
}

QVariant RegistrationModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    // Display and edit roles give the same sheet text, so an editor opens with the cell's current
    // content.
    return Q(m_registration.sheet.Cell(SheetRow(index), SheetColumn(index)));
}

QVariant RegistrationModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    const RegistrationSheet& sheet = m_registration.sheet;
    const int column = section + 1;
    // Columns from firstAmount up to unit are nutrient columns, amounts first and per-100 g values
    // from firstPer100; rank is the offset within its block. Column firstPer100 + 2 has rank 2 and
    // is headed with the third nutrient's label plus " /100 g"; a rank beyond the sheet's
    // nutrients gives no heading.
    if (column >= regcol::firstAmount && column < regcol::unit) {
        const int rank =
            column < regcol::firstPer100 ? column - regcol::firstAmount : column - regcol::firstPer100;
        if (rank < 0 || rank >= static_cast<int>(sheet.nutrients.size())) return {};
        const QString label = Q(m_state.nutrientText[sheet.nutrients[static_cast<std::size_t>(rank)]].label);
        return column < regcol::firstPer100 ? label : label + " /100 g";
    }
    // All other columns take the sheet's own heading for that sheet column.
    return Q(sheet.Heading(m_state.nutrientText)[static_cast<std::size_t>(column)]);
}

Qt::ItemFlags RegistrationModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    // Every valid cell is editable.
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

bool RegistrationModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole) return false;
    const int row = SheetRow(index), column = SheetColumn(index);
    const std::string text = S(value.toString());
    RegistrationSheet& sheet = m_registration.sheet;
    // Compared before the write, so cellEdited is emitted only when the text really changed, while
    // dataChanged is always emitted.
    const bool changed = sheet.Cell(row, column) != text;
    sheet.SetCell(row, column, text);
    // Writing a cell may change the sheet's row count, so the views are told of added or removed
    // rows before the cell change.
    FollowRowCount();
    emit dataChanged(index, index);
    if (changed) emit cellEdited(row, column);
    return true;
}

void RegistrationModel::Reset()
{
    beginResetModel();
    m_rows = m_registration.sheet.RowCount();
    endResetModel();
    // Reset can follow a change of the sheet's nutrients, so the column headings are refreshed
    // too.
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void RegistrationModel::FollowRowCount()
{
    const int rows = m_registration.sheet.RowCount();
    // Rows are added or removed only at the end: with 10 rows known and 12 in the sheet, model
    // rows 10 and 11 are reported inserted.
    if (rows > m_rows) {
        beginInsertRows({}, m_rows, rows - 1);
        m_rows = rows;
        endInsertRows();
    } else if (rows < m_rows) {
        beginRemoveRows({}, rows, m_rows - 1);
        m_rows = rows;
        endRemoveRows();
    }
}

void RegistrationModel::RowChanged(int sheetRow)
{
    FollowRowCount();
    // The whole row is repainted, from sheet column 1 to the last.
    emit dataChanged(IndexOf(sheetRow, 1), IndexOf(sheetRow, kRegistrationColumns - 1));
}

void RegistrationModel::RowInserted(int sheetRow)
{
    FollowRowCount();
    // Rows from the inserted one to the last have moved down one, so all of them are repainted;
    // IndexOf(m_rows, ...) is the last model row.
    emit dataChanged(IndexOf(sheetRow, 1), IndexOf(m_rows, kRegistrationColumns - 1));
}

void RegistrationModel::RowRemoved(int sheetRow)
{
    // Removal shifts the rows below up, which needs the same repaint from that row to the end.
    RowInserted(sheetRow);
}

// ---- TFormForskning ----

TFormForskning::TFormForskning(ProgramState& state, Prompts& prompts, QWidget* parent)
    : QWidget(parent, Qt::Tool), m_state(state), m_prompts(prompts),
      m_model(new RegistrationModel(state, m_registration, this))
{
    setObjectName("FormForskning");
    setWindowTitle("Kostregistrering");
    // A tool window of the main window: it stays over it while foods are chosen there.
    RegistrationState& registration = m_registration;
    // The sheet's nutrient slots come from the nutrient selection current when the window is
    // built.
    registration.sheet.nutrients = RegistrationSlots(state.nutrientSelection);

    auto* layout = new QVBoxLayout(this);
    m_menu = new QMenuBar(this);
    m_menu->setObjectName("MainMenu1");
    QMenu* file = m_menu->addMenu("Arkiv");
    file->menuAction()->setObjectName("Arkiv1");
    auto item = [this](QMenu* menu, const char* name, const QString& caption) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(name);
        return action;
    };
    connect(item(file, "ny", "Ny"), &QAction::triggered, this, &TFormForskning::NewCommand);
    connect(item(file, "hamta", "Hämta"), &QAction::triggered, this, [this] { OpenCommand(false); });
    connect(item(file, "spara", "Spara"), &QAction::triggered, this, &TFormForskning::SaveCommand);
    file->addSeparator();
    // The same command as Hämta, asking OpenRegistration to work with new values.
    connect(item(file, "Hmtamednyanv1", "Hämta med nya nv."), &QAction::triggered, this,
            [this] { OpenCommand(true); });
    QAction* help = m_menu->addAction("Hjälp");
    help->setObjectName("Hjlp1");
    layout->setMenuBar(m_menu);
    // Access letters are assigned after all menu items exist.
    AssignAccessLetters(m_menu);
    AssignAccessLetters(file);

    auto* memos = new QHBoxLayout;
    Memo1 = MakeMemo(
        "Memo1",
        "Denna funktion är avsedd för forskning/kostundersökningar. Kontakta oss om du vill veta mer.", this,
        MemoLines::Wrapped);
    Memo2 = MakeMemo(
        "Memo2",
        "OBS! Innan du börjar, bestäm vilka näringsämnen som ska med, du kan inte ändra detta senare.", this,
        MemoLines::Wrapped);
    Memo2->setStyleSheet("QPlainTextEdit#Memo2 { color: #b00000; }");
    // Two lines each where the window is narrow.
    for (QPlainTextEdit* memo : {Memo1, Memo2})
        memo->setFixedHeight(memo->fontMetrics().lineSpacing() * 2 + 14);
    memos->addWidget(Memo1, 1);
    memos->addWidget(Memo2, 1);
    layout->addLayout(memos);

    auto* helpBox = new QVBoxLayout;
    Memo3 = MakeMemo("Memo3", HelpText(), this);
    Button4 = new QPushButton("Stäng", this);
    Button4->setObjectName("Button4");
    helpBox->addWidget(Memo3);
    helpBox->addWidget(Button4, 0, Qt::AlignLeft);
    layout->addLayout(helpBox);
    // The help text and its close button stay hidden until Hjälp is chosen.
    Memo3->hide();
    Button4->hide();
    connect(help, &QAction::triggered, this, [this] {
        Memo3->show();
        Button4->show();
        Button4->setFocus();
    });
    connect(Button4, &QPushButton::clicked, this, [this] {
        Memo3->hide();
        Button4->hide();
        Grid1->setFocus();
    });

    Grid1 = new QTableView(this);
    Grid1->setObjectName("Grid1");
    Grid1->setModel(m_model);
    Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Typing in a cell starts editing, as do double-click and the edit key.
    Grid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                           QAbstractItemView::EditKeyPressed);
    Grid1->verticalHeader()->setDefaultSectionSize(Grid1->fontMetrics().height() + 6);
    Grid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Grid1->horizontalHeader()->setDefaultSectionSize(72);
    // Model columns are sheet columns minus one.
    Grid1->setColumnWidth(regcol::name - 1, 240);
    Grid1->setColumnWidth(regcol::meal - 1, 90);
    Grid1->setMinimumSize(720, 320);
    auto* delegate = new LiveEditDelegate(Grid1);
    Grid1->setItemDelegate(delegate);
    layout->addWidget(Grid1, 1);
    // Each keystroke goes into the sheet at once, and the row is recomputed half a second later.
    connect(delegate, &LiveEditDelegate::textEdited, this, [this](int row, int column, const QString& text) {
        // The delegate reports model coordinates, hence + 1; writing straight to the sheet
        // bypasses setData, so CellEdited is called here directly.
        m_registration.sheet.SetCell(row + 1, column + 1, S(text));
        CellEdited(row + 1, column + 1);
    });
    // Enter in a cell editor commits it and goes back to the food search for the next food.
    connect(delegate, &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                // The SubmitModelCache hint is the one that sends focus back to the food search.
                if (hint == QAbstractItemDelegate::SubmitModelCache) emit searchFocusRequested();
            });
    // Edits committed through setData reach the same pending set as keystrokes.
    connect(m_model, &RegistrationModel::cellEdited, this, &TFormForskning::CellEdited);
    // The grid is watched for keys, its viewport for mouse presses.
    Grid1->installEventFilter(this);
    Grid1->viewport()->installEventFilter(this);

    ListBoxVikter = new QListWidget(this);
    ListBoxVikter->setObjectName("ListBoxVikter");
    ListBoxVikter->setToolTip("Klicka på önskad enhet");
    ListBoxVikter->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    ListBoxVikter->setStyleSheet("QListWidget#ListBoxVikter { background: #cfe8ff; }");
    // Without focus the weight list never takes focus from the grid.
    ListBoxVikter->setFocusPolicy(Qt::NoFocus);
    ListBoxVikter->hide();

    auto* buttons = new QHBoxLayout;
    Button1 = new QPushButton("Ta &bort rad", this);
    Button1->setObjectName("Button1");
    Button2 = new QPushButton("Skjut &in tom rad", this);
    Button2->setObjectName("Button2");
    Button3 = new QPushButton("&Visa resultat", this);
    Button3->setObjectName("Button3");
    for (QPushButton* button : {Button1, Button2, Button3})
        buttons->addWidget(button);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(Button1, &QPushButton::clicked, this, &TFormForskning::DeleteRowCommand);
    connect(Button2, &QPushButton::clicked, this, &TFormForskning::InsertRowCommand);
    connect(Button3, &QPushButton::clicked, this, [this] {
        // Pending rows are recomputed before the summary is requested, so it is built from current
        // values.
        RecomputePending();
        emit summaryRequested();
    });

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setSingleShot(true);
    Timer1->setInterval(kRecomputeDelayMs);
    connect(Timer1, &QTimer::timeout, this, &TFormForskning::RecomputePending);

    m_reset = registration.sheetReset.Subscribe([this] {
        // Pending cells refer to the old sheet, so they are dropped rather than recomputed on the
        // new one.
        m_pending.clear();
        m_model->Reset();
    });
    m_rowChanged = registration.rowChanged.Subscribe([this](int row) { m_model->RowChanged(row); });
    m_rowFilled = registration.rowFilled.Subscribe([this](int row) { FocusRow(row); });
    m_caption = registration.captionChanged.Subscribe(
        [this](const std::string& caption) { setWindowTitle(Q(caption)); });

    KeepCaptionsReadable(this);
    resize(1100, 700);
}

TFormForskning::~TFormForskning()
{
    // The grid reads the sheet until it goes; it goes before the sheet does.
    delete Grid1;
    delete m_model;
}

void TFormForskning::ShowFromMenu()
{
    // An empty sheet follows the nutrients chosen since.
    RegistrationState& registration = m_registration;
    // Only a sheet with no used rows takes up the current selection; once rows exist its nutrients
    // stay as they are.
    if (registration.sheet.UsedRows() == 0) {
        registration.sheet.nutrients = RegistrationSlots(m_state.nutrientSelection);
        m_model->Reset();
    }
    velmora::ShowFromMenu(this);
    Grid1->setFocus();
}

void TFormForskning::showEvent(QShowEvent* event)
{
    // While shown the registration is handed to ShowRegistration; hiding hands nullptr.
    ShowRegistration(m_state, &m_registration);
    QWidget::showEvent(event);
}

void TFormForskning::hideEvent(QHideEvent* event)
{
    // Pending edits are recomputed before the window stops receiving foods.
    RecomputePending();
    ShowRegistration(m_state, nullptr);
    ListBoxVikter->hide();
    QWidget::hideEvent(event);
}

bool TFormForskning::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Grid1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Return, Enter or Esc on the grid itself, outside an editor, hides the weight list, asks
        // for the search box and is consumed.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape) {
            ListBoxVikter->hide();
            emit searchFocusRequested();
            return true;
        }
    }
    if (watched == Grid1->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A right press over a cell shows that row's weights; every right press is consumed, even
        // outside cells, while other presses hide the list and go on.
        if (mouse->button() == Qt::RightButton) {
            const QModelIndex index = Grid1->indexAt(mouse->position().toPoint());
            if (index.isValid()) ShowWeights(RegistrationModel::SheetRow(index), mouse->position().toPoint());
            return true;
        }
        ListBoxVikter->hide();
    }
    return QWidget::eventFilter(watched, event);
}

void TFormForskning::CellEdited(int sheetRow, int sheetColumn)
{
    m_registration.RegistrationDirty = true;
    m_pending.insert({sheetRow, sheetColumn});
    // A running timer is left alone, so it is not pushed back by each keystroke.
    if (!Timer1->isActive()) Timer1->start();
}

void TFormForskning::RecomputePending()
{
    Timer1->stop();
    ListBoxVikter->hide();
    // The set is taken and left empty before the loop, so cells added during recomputation wait
    // for the next run; rows are visited in ascending row, then column, order.
    const auto pending = std::exchange(m_pending, {});
    for (const auto& [row, column] : pending)
        RecomputeRegistrationRow(m_state, m_registration, row, column);
}

void TFormForskning::FocusRow(int sheetRow)
{
    // The cursor goes to the grams column of that row.
    const QModelIndex index = m_model->IndexOf(sheetRow, regcol::grams);
    Grid1->setCurrentIndex(index);
    Grid1->scrollTo(index);
    activateWindow();
    raise();
    Grid1->setFocus();
}

int TFormForskning::CurrentSheetRow() const
{
    const QModelIndex current = Grid1->currentIndex();
    // With no current cell the commands act on sheet row 1.
    return current.isValid() ? RegistrationModel::SheetRow(current) : 1;
}

void TFormForskning::NewCommand()
{
    RecomputePending();
    NewRegistration(m_state, m_registration, m_prompts);
    m_prompts.inform(kDecideNutrientsMessage);
    // The second message is shown only when TooManyNutrientsMessage returns text.
    if (std::string message = TooManyNutrientsMessage(m_state.nutrientSelection); !message.empty())
        m_prompts.inform(message);
}

void TFormForskning::OpenCommand(bool newValues)
{
    RecomputePending();
    OpenRegistration(m_state, m_registration, m_prompts, newValues);
}

void TFormForskning::SaveCommand()
{
    RecomputePending();
    SaveRegistration(m_state, m_registration, m_prompts);
}

void TFormForskning::DeleteRowCommand()
{
    RecomputePending();
    const QModelIndex current = Grid1->currentIndex();
    const int row = CurrentSheetRow();
    DeleteRegistrationRow(m_state, m_registration, row);
    m_model->RowRemoved(row);
    // The cursor is put back at the grid position the command started from.
    if (current.isValid()) Grid1->setCurrentIndex(current);
}

void TFormForskning::InsertRowCommand()
{
    RecomputePending();
    const QModelIndex current = Grid1->currentIndex();
    const int row = CurrentSheetRow();
    InsertRegistrationRow(m_state, m_registration, row);
    m_model->RowInserted(row);
    if (current.isValid()) Grid1->setCurrentIndex(current);
}

void TFormForskning::ShowWeights(int sheetRow, const QPoint& where)
{
    const std::vector<std::string> lines = ShowRegistrationWeights(m_registration, sheetRow);
    ListBoxVikter->clear();
    // With no lines the list is left empty and is not placed or shown.
    if (lines.empty()) return;
    for (const std::string& line : lines)
        ListBoxVikter->addItem(Q(line));
    int widest = 0;
    for (const std::string& line : lines)
        widest = std::max(widest, ListBoxVikter->fontMetrics().horizontalAdvance(Q(line)));
    // Width fits the widest line plus 36 pixels; height is one row's height times the line count
    // plus 8.
    ListBoxVikter->resize(widest + 36, ListBoxVikter->sizeHintForRow(0) * ListBoxVikter->count() + 8);
    // Beside the clicked row, inside the window.
    QPoint place = Grid1->viewport()->mapTo(this, where) + QPoint(24, 0);
    // Kept inside the window: in a window 1100 wide, a list 200 wide clicked at x 1000 would start
    // at 1024 and is moved to 900; the later max keeps it from going left of 0.
    place.setX(std::min(place.x(), width() - ListBoxVikter->width()));
    place.setY(std::min(place.y(), height() - ListBoxVikter->height()));
    ListBoxVikter->move(std::max(0, place.x()), std::max(0, place.y()));
    ListBoxVikter->raise();
    ListBoxVikter->show();
    // The clicked row's grams cell becomes current and the grid keeps focus.
    Grid1->setCurrentIndex(m_model->IndexOf(sheetRow, regcol::grams));
    Grid1->setFocus();
}

} // namespace velmora
