/*
 * Shows one meal of the chosen day as an editable table, with a button for each meal, a day box
 * and row buttons below. The table is a view of `ProgramState`: cell edits, keys, drops, button
 * clicks and unit choices each call a state function. The state then redraws the grid through the
 * `refresh` subscription, or moves its focus through `focusRow`. `m_shown` caches the text last
 * written to each cell, so a refresh writes only the cells that changed. `m_refreshing` tells the
 * table's change signals apart from the grid's own writing. Keys in an open cell editor reach
 * `editorKey` through `MealGridDelegate`; keys on the table itself reach `gridKey` through this
 * widget's event filter.
 */
#include "mainwindow/mealgrid.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "program/recalculate.h"
#include "program/workspace_ops.h"
#include "program/grid_ops.h"
#include "widgets/fooddrag.h"
#include "widgets/text.h"

namespace velmora {
namespace {

// Time, in milliseconds, that the right-click hint stays up before the timer hides it.
constexpr int kFirstFoodHintMs = 3000;

struct MealButtonDesign {
    const char* name;
    const char* caption;
};
// Index m gives the object name and caption of the button for meal m; the same m is the button's
// id in the group and the meal number passed to the state.
constexpr std::array<MealButtonDesign, kMeals> kMealButtons{{
    {"SpeedButton1", "Frukost"},
    {"SpeedButton2", "Lunch"},
    {"SpeedButton3", "Middag"},
    {"SpeedButton4", "Mm1"},
    {"SpeedButton12", "Mm2"},
    {"SpeedButton13", "Mm3"},
    {"SpeedButton14", "Mm4"},
    {"SpeedButton15", "Mm5"},
    {"SpeedButton16", "Mm6"},
}};

// Starting widths per column; the name column is later set to stretch, so its width here is only
// its first size.
constexpr std::array<int, kGridColumns> kColumnWidths{248, 47, 50, 45, 50};

// Letters and everything above them go to the food search; digits, separators and controls stay.
bool IsSearchCharacter(const QKeyEvent* event)
{
    // A key with no text, such as an arrow or F1, is never a search character.
    const QString text = event->text();
    if (text.isEmpty()) return false;
    const char16_t code = text.at(0).unicode();
    // Examples: 'A' (65) and 'ö' go to the search, while '5' (53), '.' (46) and Space (32) stay in
    // the grid.
    return code >= 65 && code != 127;
}

}  // namespace

// Hands the editor's keys to the grid before the default editing keys apply, so that Enter and the
// arrows commit through the model rather than into the cell.
class MealGridDelegate : public QStyledItemDelegate {
public:
    // The grid is both the delegate's parent and the receiver of its editor keys.
    explicit MealGridDelegate(MealGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

protected:
    // Keys that `editorKey` takes are consumed here; all others reach the editor's default
    // handling.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            if (auto* editor = qobject_cast<QLineEdit*>(object)) {
                if (m_grid->editorKey(editor, static_cast<QKeyEvent*>(event))) return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    MealGrid* m_grid;
};

MealGrid::MealGrid(ProgramState& state, Prompts& prompts, QWidget* parent)
    : QWidget(parent), m_state(state), m_prompts(prompts)
{
    setObjectName("MealGrid");
    // Set while the table is being built, so that filling the cells is not taken for typing.
    m_refreshing = true;

    // Meal buttons and the day box.
    auto* top = new QHBoxLayout;
    top->setSpacing(1);
    m_mealGroup = new QButtonGroup(this);
    m_mealGroup->setExclusive(true);
    for (int m = 0; m < kMeals; ++m) {
        auto* button = new QToolButton(this);
        button->setObjectName(kMealButtons[static_cast<std::size_t>(m)].name);
        button->setText(kMealButtons[static_cast<std::size_t>(m)].caption);
        button->setCheckable(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        m_mealGroup->addButton(button, m);
        m_mealButtons[static_cast<std::size_t>(m)] = button;
        top->addWidget(button);
    }
    // Breakfast starts checked; the first `refresh` then checks the button of the state's current
    // meal.
    m_mealButtons[0]->setChecked(true);
    connect(m_mealGroup, &QButtonGroup::idClicked, this, &MealGrid::mealButtonClicked);

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    // Placeholder texts; `refresh` replaces them with `DayBoxTexts`, and item index d is day d.
    for (int d = 1; d <= kDays; ++d) ComboBox1->addItem(QString("dag%1").arg(d));
    ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this](int index) { ChooseDay(m_state, index); });
    top->addSpacing(4);
    top->addWidget(ComboBox1);

    // The grid: table row r - 1 shows meal row r; the heading is the horizontal header.
    StringGridMaltid = new QTableWidget(kLastRow, kGridColumns, this);
    StringGridMaltid->setObjectName("StringGridMaltid");
    StringGridMaltid->setHorizontalHeaderLabels({"Livsmedel", "Antal", "Enhet", "Gram", "klockan"});
    StringGridMaltid->verticalHeader()->hide();
    // Rows are six pixels taller than the font's line height.
    StringGridMaltid->verticalHeader()->setDefaultSectionSize(StringGridMaltid->fontMetrics().height() + 6);
    StringGridMaltid->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGridMaltid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    StringGridMaltid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                                      QAbstractItemView::EditKeyPressed);
    StringGridMaltid->setWordWrap(false);
    for (int c = 0; c < kGridColumns; ++c) StringGridMaltid->setColumnWidth(c, kColumnWidths[static_cast<std::size_t>(c)]);
    StringGridMaltid->horizontalHeader()->setSectionResizeMode(kColumnName, QHeaderView::Stretch);
    StringGridMaltid->horizontalHeader()->setHighlightSections(false);
    for (int r = 0; r < kLastRow; ++r) {
        for (int c = 0; c < kGridColumns; ++c) {
            auto* item = new QTableWidgetItem;
            Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            // Name and unit cells can't be edited: the name comes from the chosen food and the
            // unit from the unit list.
            if (c != kColumnName && c != kColumnUnit) flags |= Qt::ItemIsEditable;
            item->setFlags(flags);
            if (c != kColumnName) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (c == kColumnUnit) item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            StringGridMaltid->setItem(r, c, item);
        }
    }
    m_delegate = new MealGridDelegate(this);
    StringGridMaltid->setItemDelegate(m_delegate);
    // The table and its viewport both accept drops, and the filter on the viewport handles them.
    StringGridMaltid->setAcceptDrops(true);
    StringGridMaltid->viewport()->setAcceptDrops(true);
    StringGridMaltid->installEventFilter(this);
    StringGridMaltid->viewport()->installEventFilter(this);
    connect(StringGridMaltid, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        // A row or column of -1, meaning no current cell, is not passed on to the state.
        if (row >= 0 && column >= 0) SelectGridCell(m_state, row + 1, column);
    });
    connect(StringGridMaltid, &QTableWidget::cellClicked, this, [this] {
        hideUnitList();
        // A click also closes any open unit list and recalculates.
        Recalculate(m_state);
    });
    // Typing left in a cell without Enter is not committed; the next refresh shows the row again.
    connect(StringGridMaltid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // Text written by `refresh` itself is not marked as typed.
        if (m_refreshing) return;
        // A text no row can show, so that the next refresh rewrites the cell.
        m_shown[static_cast<std::size_t>(item->row())][static_cast<std::size_t>(item->column())].assign(1, '\x01');
    });

    // Row buttons.
    auto* bottom = new QHBoxLayout;
    // `bottom` is captured by reference, so this helper is only good inside the constructor.
    auto addButton = [&](QPushButton*& button, const char* name, const char* caption) {
        button = new QPushButton(caption, this);
        button->setObjectName(name);
        bottom->addWidget(button);
    };
    addButton(Button4, "Button4", "+");
    addButton(Button5, "Button5", "-");
    addButton(Button6, "Button6", "Ta bort rad");
    addButton(ButtonBytAlla, "ButtonBytAlla", "Byt alla");
    addButton(ButtonAngra, "ButtonAngra", "Ångra");
    bottom->addStretch();
    // Plus and minus are kept narrow: six times the width of a "+" glyph.
    Button4->setMaximumWidth(Button4->fontMetrics().horizontalAdvance("+") * 6);
    Button5->setMaximumWidth(Button4->maximumWidth());
    connect(Button4, &QPushButton::clicked, this, [this] {
        IncreaseGrams(m_state, m_prompts);
        emit searchFocusRequested();
    });
    connect(Button5, &QPushButton::clicked, this, [this] {
        DecreaseGrams(m_state, m_prompts);
        emit searchFocusRequested();
    });
    connect(Button6, &QPushButton::clicked, this, [this] {
        DeleteGridRow(m_state);
        emit searchFocusRequested();
    });
    connect(ButtonBytAlla, &QPushButton::clicked, this, [this] {
        // Without a food source set, `ReplaceEverywhere` gets no food.
        ReplaceEverywhere(m_state, m_prompts, m_selectedFood ? m_selectedFood() : std::nullopt);
    });
    connect(ButtonAngra, &QPushButton::clicked, this, [this] { Undo(m_state); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addLayout(top);
    layout->addWidget(StringGridMaltid, 1);
    layout->addLayout(bottom);

    // The unit list floats over the grid below the pointer.
    ListBoxVikter = new QListWidget(this);
    ListBoxVikter->setObjectName("ListBoxVikter");
    ListBoxVikter->setToolTip("Klicka på önskad enhet");
    ListBoxVikter->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    ListBoxVikter->setStyleSheet("QListWidget { background: #c8e6fa; color: black; }");
    ListBoxVikter->setFrameShape(QFrame::Box);
    ListBoxVikter->hide();
    ListBoxVikter->viewport()->installEventFilter(this);

    PopupMenuMaltid = new QMenu(this);
    PopupMenuMaltid->setObjectName("PopupMenuMaltid");

    MemoHogerklick = new QLabel("Högerklick på livsmedlet visar olika enheter", this);
    MemoHogerklick->setObjectName("MemoHogerklick");
    MemoHogerklick->setStyleSheet("QLabel { background: #ffffc0; color: black; border: 1px solid gray; padding: 4px; }");
    MemoHogerklick->hide();
    TimerHogerKlick = new QTimer(this);
    TimerHogerKlick->setObjectName("TimerHogerKlick");
    TimerHogerKlick->setSingleShot(true);
    TimerHogerKlick->setInterval(kFirstFoodHintMs);
    connect(TimerHogerKlick, &QTimer::timeout, MemoHogerklick, &QLabel::hide);

    // Menu "Redigera".
    auto makeAction = [this](QAction*& action, const char* name, const char* caption, auto operation) {
        action = new QAction(caption, this);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, [this, operation] { operation(m_state, m_prompts); });
    };
    makeAction(Kopieradennamltid2, "Kopieradennamltid2", "Kopiera denna måltid", &CopyMeal);
    makeAction(Klistraindennamltid1, "Klistraindennamltid1", "Klistra in måltid", &PasteMeal);
    makeAction(Kopieradag1, "Kopieradag1", "Kopiera dag", &CopyDay);
    makeAction(klistraindag, "klistraindag", "Klistra in dag", &PasteDay);

    // The cells are built; from here on `itemChanged` marks typed cells.
    m_refreshing = false;

    // The subscription handles are kept as members, so they end when the grid is destroyed.
    m_refreshed = m_state.views.refresh.Subscribe(View::MealGrid, [this] { refresh(); });
    m_focusRow = m_state.views.focusRow.Subscribe([this](int row) { focusRow(row); });
    m_firstFoodHint = m_state.views.firstFoodHint.Subscribe([this] { showFirstFoodHint(); });
    // The first refresh writes every non-empty row and the state's meal, day and cell.
    refresh();
}

// The subscriptions end with the grid: the state outlives the window in tests.
MealGrid::~MealGrid() = default;

void MealGrid::setSelectedFoodSource(std::function<std::optional<FoodListEntry>()> source)
{
    m_selectedFood = std::move(source);
}

QList<QAction*> MealGrid::editActions() const
{
    // The order here is the order in which the caller receives the copy and paste actions.
    return {Kopieradennamltid2, Klistraindennamltid1, Kopieradag1, klistraindag};
}

void MealGrid::refresh()
{
    // The flag stays set for the whole redraw, so none of its own cell writes is marked as typed.
    m_refreshing = true;
    refreshCells();
    refreshButtons();
    {
        // Blocking the box keeps `setCurrentIndex` from calling `ChooseDay` back.
        QSignalBlocker block(ComboBox1);
        const auto days = DayBoxTexts(m_state);
        for (int d = 0; d < kDays; ++d) {
            const QString text = Q(days[static_cast<std::size_t>(d)]);
            if (ComboBox1->itemText(d) != text) ComboBox1->setItemText(d, text);
        }
        ComboBox1->setCurrentIndex(m_state.CurrentDay);
    }
    // The state counts rows from 1: `CurrentRow` 1 is table row 0.
    const int row = m_state.CurrentRow - 1, column = m_state.grid.CurrentColumn;
    // The cell is set only when it differs, so an unchanged position emits no
    // `currentCellChanged`.
    if (StringGridMaltid->currentRow() != row || StringGridMaltid->currentColumn() != column) {
        StringGridMaltid->setCurrentCell(row, column);
    }
    m_refreshing = false;
}

void MealGrid::refreshCells()
{
    const Meal& meal = m_state.calculation.MealView(m_state.CurrentDay, m_state.CurrentMeal);
    for (int r = 1; r <= kLastRow; ++r) {
        auto& shown = m_shown[static_cast<std::size_t>(r - 1)];
        const MealRow& row = meal[r];
        // An empty row clears only the cells the cache still holds text for; a second refresh of
        // the same empty row writes nothing.
        if (row.IsEmpty()) {
            for (int c = 0; c < kGridColumns; ++c) {
                if (shown[static_cast<std::size_t>(c)].empty()) continue;
                StringGridMaltid->item(r - 1, c)->setText(QString());
                shown[static_cast<std::size_t>(c)].clear();
            }
            continue;
        }
        auto texts = GridCellTexts(row);
        for (int c = 0; c < kGridColumns; ++c) {
            std::string& text = texts[static_cast<std::size_t>(c)];
            // A cell marked as typed holds a text no row produces, so this comparison fails and
            // the cell is written again.
            if (text == shown[static_cast<std::size_t>(c)]) continue;
            StringGridMaltid->item(r - 1, c)->setText(Q(text));
            shown[static_cast<std::size_t>(c)] = std::move(text);
        }
    }

    // Each row has the colour of its bar while the chart shows the meal.
    const int colourMode = m_state.ChartMode == 0 ? 0 : 1;
    if (colourMode != m_colourMode) {
        m_colourMode = colourMode;
        for (int r = 1; r <= kLastRow; ++r) {
            const QColor colour(GridRowColour(m_state.ChartMode, r));
            for (int c = 0; c < kGridColumns; ++c) StringGridMaltid->item(r - 1, c)->setForeground(colour);
        }
    }
}

void MealGrid::refreshButtons()
{
    const bool wholeDay = m_state.calculation.wholeDay;
    m_mealButtons[0]->setText(Q(FirstMealButtonCaption(m_state)));
    for (int m = 0; m < kMeals; ++m) {
        QToolButton* button = m_mealButtons[static_cast<std::size_t>(m)];
        // In whole-day mode only the first button is shown, with the caption
        // `FirstMealButtonCaption` gives it.
        if (m > 0) button->setVisible(!wholeDay);
        QFont font = button->font();
        const bool bold = MealButtonBold(m_state, m);
        if (font.bold() != bold) {
            font.setBold(bold);
            button->setFont(font);
        }
        // In the day chart the buttons carry the colours of their bar segments.
        QPalette palette = this->palette();
        // Meal m takes its colour from `MealColour[m + 1]`; in other modes the button keeps the
        // widget's own text colour.
        if (m_state.ChartMode == 1) palette.setColor(QPalette::ButtonText, QColor(MealColour[static_cast<std::size_t>(m + 1)]));
        // The palette is set only when the text colour changes, so an unchanged refresh does not
        // restyle each button.
        if (button->palette().color(QPalette::ButtonText) != palette.color(QPalette::ButtonText)) button->setPalette(palette);
    }
    // A current meal outside 0..kMeals-1 is clamped, so -1 checks the first button.
    m_mealButtons[static_cast<std::size_t>(std::clamp(m_state.CurrentMeal, 0, kMeals - 1))]->setChecked(true);
}

QString MealGrid::cellText(int row, int column) const
{
    // `row` counts from 1, as in the state.
    const QTableWidgetItem* item = StringGridMaltid->item(row - 1, column);
    return item ? item->text() : QString();
}

void MealGrid::commitCell(const QString& text, CommitKey key, bool typed)
{
    CommitGridCell(m_state, m_prompts, text.toStdString(), key, typed);
    // Only Enter hands the focus to the search box; an arrow commit leaves it in the grid.
    if (key == CommitKey::Enter) emit searchFocusRequested();
}

void MealGrid::commitFromEditor(const QString& text, CommitKey key, bool typed, int step)
{
    // Queued, so the commit runs after the delegate has closed the editor and finished with its
    // key.
    QMetaObject::invokeMethod(
        this,
        [this, text, key, typed, step] {
            commitCell(text, key, typed);
            if (step == 0) return;
            // The step is counted from the row as it stands after the commit: at row 1, step -1
            // gives clamp(-1) = table row 0, so the cursor stays on the top row.
            const int next = std::clamp(m_state.CurrentRow - 1 + step, 0, kLastRow - 1);
            StringGridMaltid->setCurrentCell(next, m_state.grid.CurrentColumn);
        },
        Qt::QueuedConnection);
}

bool MealGrid::editorKey(QLineEdit* editor, QKeyEvent* event)
{
    const int key = event->key();
    auto close = [&] { emit m_delegate->closeEditor(editor, QAbstractItemDelegate::NoHint); };
    // The editor is modified once the user typed in it, even when the text ends as it was shown.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Text and modified flag are read before `close`, because the editor is not used after it
        // closes.
        const QString text = editor->text();
        const bool typed = editor->isModified();
        close();
        commitFromEditor(text, CommitKey::Enter, typed, 0);
        return true;
    }
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        const QString text = editor->text();
        const bool typed = editor->isModified();
        close();
        commitFromEditor(text, CommitKey::Arrow, typed, key == Qt::Key_Up ? -1 : 1);
        return true;
    }
    // Escape closes the editor without committing; what was typed is not kept.
    if (key == Qt::Key_Escape) {
        close();
        emit searchFocusRequested();
        return true;
    }
    // A letter closes the editor and goes to the food search instead of into the cell.
    if (IsSearchCharacter(event)) {
        close();
        emit forwardTyping(event->text());
        return true;
    }
    return false;
}

bool MealGrid::gridKey(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // On the table itself no editor is open, so Enter commits the text the cell already shows.
        commitCell(cellText(m_state.CurrentRow, m_state.grid.CurrentColumn), CommitKey::Enter);
        return true;
    }
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        commitCell(cellText(m_state.CurrentRow, m_state.grid.CurrentColumn), CommitKey::Arrow);
        return false;  // the grid moves on
    }
    if (key == Qt::Key_Escape) {
        emit searchFocusRequested();
        return true;
    }
    if (IsSearchCharacter(event)) {
        emit forwardTyping(event->text());
        return true;
    }
    return false;
}

// Keys and context menus of the table, pointer and drop events of its viewport, and clicks in the
// unit list all pass through here.
bool MealGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == StringGridMaltid && event->type() == QEvent::KeyPress) {
        return gridKey(static_cast<QKeyEvent*>(event));
    }
    if (watched == StringGridMaltid && event->type() == QEvent::ContextMenu) {
        auto* menu = static_cast<QContextMenuEvent*>(event);
        // Only the menu key opens the menu, under the current cell's bottom-left corner; mouse
        // context events are consumed because the right press below already handled them.
        if (menu->reason() == QContextMenuEvent::Keyboard) {
            const QRect cell = StringGridMaltid->visualRect(StringGridMaltid->currentIndex());
            showPopupMenu(StringGridMaltid->viewport()->mapToGlobal(cell.isValid() ? cell.bottomLeft() : QPoint()));
        }
        return true;
    }
    if (watched == StringGridMaltid->viewport()) {
        // A drag or drop that `HandleFoodDrop` handles adds the dropped entry at the target row
        // and ends here.
        const bool dragOrDrop = HandleFoodDrop(StringGridMaltid, event, [this](const FoodListEntry& entry, int row) {
            AddFood(m_state, m_prompts, entry, row, true);
        });
        if (dragOrDrop) return true;
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::RightButton) break;
            // A right press opens the unit list when the row has units, and the menu otherwise.
            if (!showUnitList(mouse->position().toPoint())) showPopupMenu(mouse->globalPosition().toPoint());
            return true;
        }
        default:
            break;
        }
    }
    if (watched == ListBoxVikter->viewport() && event->type() == QEvent::MouseButtonRelease) {
        unitListClicked(static_cast<QMouseEvent*>(event)->position().toPoint());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void MealGrid::showPopupMenu(const QPoint& globalPos)
{
    // Nothing is shown while the menu has no actions.
    if (!PopupMenuMaltid->actions().isEmpty()) PopupMenuMaltid->popup(globalPos);
}

bool MealGrid::showUnitList(const QPoint& viewportPos)
{
    // Any earlier list is closed before it is filled again for this row.
    hideUnitList();
    ListBoxVikter->clear();
    const int tableRow = StringGridMaltid->rowAt(viewportPos.y());
    // A point below the last row gives -1, and the caller then opens the menu.
    if (tableRow < 0) return false;
    const std::vector<std::string> lines = UnitListLines(m_state, tableRow + 1);
    if (lines.empty()) return false;
    // The row becomes current, keeping the column; with no current column (-1) column 0 is used.
    StringGridMaltid->setCurrentCell(tableRow, std::max(StringGridMaltid->currentColumn(), 0));
    for (const std::string& line : lines) ListBoxVikter->addItem(Q(line));

    const QFontMetrics metrics(ListBoxVikter->font());
    int width = 0;
    for (const std::string& line : lines) width = std::max(width, metrics.horizontalAdvance(Q(line)));
    const int frame = 2 * ListBoxVikter->frameWidth();
    const int height = ListBoxVikter->sizeHintForRow(0) * static_cast<int>(lines.size()) + frame;
    // Width is the widest line plus both frames plus 16 px: a widest line of 120 px with 1 px
    // frames gives 138. Both sizes are capped at this widget's size.
    ListBoxVikter->resize(std::min(width + frame + 16, this->width()), std::min(height, this->height()));
    // Just below the pointer, kept inside the grid's area.
    QPoint at = StringGridMaltid->viewport()->mapTo(this, viewportPos) + QPoint(0, 6);
    // The upper clamp bound is held at 0 or more, so a list as wide as the widget is placed at x =
    // 0.
    at.setX(std::clamp(at.x(), 0, std::max(0, this->width() - ListBoxVikter->width())));
    at.setY(std::clamp(at.y(), 0, std::max(0, this->height() - ListBoxVikter->height())));
    ListBoxVikter->move(at);
    ListBoxVikter->show();
    ListBoxVikter->raise();
    return true;
}

void MealGrid::unitListClicked(const QPoint& pos)
{
    const QListWidgetItem* item = ListBoxVikter->itemAt(pos);
    // A click below the last item gives index -1 and an empty line, and `ChooseUnit` decides what
    // that does.
    const int index = item ? ListBoxVikter->row(item) : -1;
    const std::string line = item ? item->text().toStdString() : std::string();
    switch (ChooseUnit(m_state, index, line)) {
    case UnitChoice::HideList:
        hideUnitList();
        break;
    case UnitChoice::KeepList:
        break;
    case UnitChoice::UnitChosen:
        hideUnitList();
        StringGridMaltid->setFocus();
        break;
    }
}

// Hiding keeps the items; the next `showUnitList` clears them.
void MealGrid::hideUnitList() { ListBoxVikter->hide(); }

void MealGrid::mealButtonClicked(int meal)
{
    // The test comes before `ChooseMeal`, because afterwards the clicked meal would always be the
    // current one.
    if (IsCurrentMealButton(m_state, meal)) emit mealButtonPressedAgain(meal);
    ChooseMeal(m_state, meal);
}

void MealGrid::showFirstFoodHint()
{
    MemoHogerklick->adjustSize();
    // The hint sits 24 px in from the table's right edge, just below its header, and the timer
    // hides it after three seconds.
    const QPoint corner = StringGridMaltid->geometry().topRight();
    MemoHogerklick->move(std::max(0, corner.x() - MemoHogerklick->width() - 24),
                         corner.y() + StringGridMaltid->horizontalHeader()->height() + 4);
    MemoHogerklick->show();
    MemoHogerklick->raise();
    TimerHogerKlick->start();
}

void MealGrid::focusRow(int row)
{
    // Rows outside 1..kLastRow are ignored; a valid row gets the grams cell, scrolled into view
    // and focused.
    if (row < 1 || row > kLastRow) return;
    StringGridMaltid->setCurrentCell(row - 1, kColumnGrams);
    StringGridMaltid->scrollToItem(StringGridMaltid->item(row - 1, kColumnGrams));
    StringGridMaltid->setFocus();
}

}  // namespace velmora
