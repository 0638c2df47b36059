/*
 * The cookbook window edits one recipe apart from the main window's meal: a food search list, a
 * grid mirroring the meal rows, the recipe's header fields with a method or nutrient view, the own
 * recipe register and the command buttons. Every edit goes through a Cookbook or grid function on
 * the shared ProgramState, and the window then redraws from that state: Mirror for the grid,
 * RefreshFields for the header. m_filling is set during these redraws so the signals they fire are
 * not taken as user edits, and m_shown holds the text last written to each grid cell so that only
 * changed cells are rewritten. ShowFromMenu enters cookbook mode and closeEvent leaves it, and one
 * eventFilter routes the keys, drops and clicks of the search field, the food list, the grid, the
 * unit list and the main window's close.
 */
#include "recipes/tformkokbok.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "base/text.h"
#include "program/foodlist_ops.h"
#include "program/grid_ops.h"
#include "program/recalculate.h"
#include "program/recipe_ops.h"
#include "recipes/tformrecepttab.h"
#include "report/devices.h"
#include "reports/tformutskriftsval2.h"
#include "widgets/fooddrag.h"
#include "widgets/controls.h"
#include "widgets/keyboard.h"
#include "widgets/text.h"

namespace velmora {
namespace {

// Each textEdited restarts the single-shot timer, so the search runs once typing has paused for
// this long.
constexpr int kSearchDelayMs = 200;

// Letters and everything above them go to the food search; digits, separators and controls stay.
bool IsSearchCharacter(const QKeyEvent* event)
{
    // Keys with no text, such as Shift or the arrows, give an empty string and never start a
    // search.
    const QString text = event->text();
    if (text.isEmpty()) return false;
    // Only the first character counts: 65 is 'A', so 'a' (97) and 'Å' start a search, while '5'
    // (53), ',' (44), space (32) and DEL (127) do not.
    const char16_t code = text.at(0).unicode();
    return code >= 65 && code != 127;
}

// Enter in an open cell editor commits through the cookbook, not into the cell; a letter closes the
// editor and starts a search.
class EnterDelegate : public QStyledItemDelegate {
public:
    // enter receives the editor's text and whether the user changed it; search receives the typed
    // letter. The parent is the cookbook window, which also runs the queued commit.
    EnterDelegate(QObject* parent, std::function<void(const QString&, bool)> enter,
                  std::function<void(const QString&)> search)
        : QStyledItemDelegate(parent), m_enter(std::move(enter)), m_search(std::move(search))
    {
    }

protected:
    // Installed by the view on each cell editor it opens, so object is the open editor.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            auto* editor = qobject_cast<QLineEdit*>(object);
            if (editor && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
                // Text and modified flag are read before closeEditor, because the view closes the
                // editor once that signal is handled.
                const QString text = editor->text();
                const bool typed = editor->isModified();
                // NoHint without commitData leaves the cell's text as it was; the cookbook commit
                // and the Mirror after it write what the cell shows.
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                // The commit may ask or inform: it runs once this key event has returned.
                auto enter = m_enter;
                // The copy of m_enter travels in the lambda, so the queued call does not depend on
                // the delegate or the editor still being there.
                QMetaObject::invokeMethod(
                    parent(), [enter, text, typed] { enter(text, typed); }, Qt::QueuedConnection);
                return true;
            }
            if (editor && IsSearchCharacter(key)) {
                // RevertModelCache drops what was typed in the cell; the letter goes to the search
                // field instead.
                emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
                m_search(key->text());
                return true;
            }
        }
        // Other keys, including Escape and Tab, keep the delegate's usual handling.
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    std::function<void(const QString&, bool)> m_enter;
    std::function<void(const QString&)> m_search;
};

// Return on the main keyboard and Enter on the keypad are treated alike.
bool IsEnter(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

} // namespace

// Only textEdited is connected, which fires for user typing and not for setText, so RefreshFields
// does not feed its own values back through TakeFields.
QLineEdit* TFormKokbok::Edit(const char* name, int maxLength)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    connect(edit, &QLineEdit::textEdited, this, &TFormKokbok::TakeFields);
    return edit;
}

// Auto-default is off so a focused button does not become the window's default button that Enter
// would press.
QPushButton* TFormKokbok::Button(const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

// m_preview shows a report in the print preview with this window as its parent.
TFormKokbok::TFormKokbok(ProgramState& state, QMainWindow* mainWindow, QWidget* parent)
    : QWidget(parent, Qt::Window), m_state(state), m_main(mainWindow),
      m_preview([this](const Report& report) { PreviewReport(report, this); })
{
    setObjectName("FormKokbok");
    setWindowTitle("Kokbok");

    // Search and food list.
    Edit1 = new QLineEdit("Keyword", this);
    Edit1->setObjectName("Edit1");
    Edit1->setToolTip("Skriv sökord här.");
    Edit1->installEventFilter(this);
    Button3 = Button("Button3", "OK");
    // Foods are only dragged out of this list, into the meal grid; the right-click menu is built
    // by the connection further down.
    ListBoxLivs = new FoodDragList(this);
    ListBoxLivs->setObjectName("ListBoxLivs");
    ListBoxLivs->setToolTip("Dubbelklicka för att välja livsmedel, höger klick visar näring per 100g");
    ListBoxLivs->setUniformItemSizes(true);
    ListBoxLivs->setDragEnabled(true);
    ListBoxLivs->setDragDropMode(QAbstractItemView::DragOnly);
    ListBoxLivs->setContextMenuPolicy(Qt::CustomContextMenu);
    ListBoxLivs->installEventFilter(this);
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setSingleShot(true);
    Timer1->setInterval(kSearchDelayMs);

    // The mirrored meal grid: table row r - 1 shows meal row r.
    StringGridMaltid = new QTableWidget(kLastRow, kGridColumns, this);
    StringGridMaltid->setObjectName("StringGridMaltid");
    StringGridMaltid->setToolTip("Högerklick visar enhetsvikter. Skriv gram, antal eller klockslag+ Enter");
    StringGridMaltid->setHorizontalHeaderLabels({"Livsmedel", "Antal", "Enhet", "Gram", "klockan"});
    StringGridMaltid->verticalHeader()->hide();
    StringGridMaltid->verticalHeader()->setDefaultSectionSize(StringGridMaltid->fontMetrics().height() + 6);
    StringGridMaltid->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGridMaltid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                                      QAbstractItemView::EditKeyPressed);
    StringGridMaltid->setWordWrap(false);
    // Every numeric column gets the width of "00000,0", a five-digit value with one decimal.
    const int digits = StringGridMaltid->fontMetrics().horizontalAdvance("00000,0");
    for (int c = 1; c < kGridColumns; ++c)
        StringGridMaltid->setColumnWidth(c, digits);
    StringGridMaltid->horizontalHeader()->setSectionResizeMode(kColumnName, QHeaderView::Stretch);
    // Each cell gets an item now, so Mirror, ShowUnitList and the itemChanged handler can use
    // item() without a null check. Name and unit cells cannot be edited; units are chosen from the
    // unit list.
    for (int r = 0; r < kLastRow; ++r) {
        for (int c = 0; c < kGridColumns; ++c) {
            auto* item = new QTableWidgetItem;
            Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            if (c != kColumnName && c != kColumnUnit) flags |= Qt::ItemIsEditable;
            item->setFlags(flags);
            item->setTextAlignment((c == kColumnName || c == kColumnUnit ? Qt::AlignLeft : Qt::AlignRight) |
                                   Qt::AlignVCenter);
            StringGridMaltid->setItem(r, c, item);
        }
    }
    // Enter in an open cell editor commits through CookbookCommitCell with the typed flag, then
    // AfterEdit redraws; a letter moves to the search instead.
    StringGridMaltid->setItemDelegate(new EnterDelegate(
        this,
        [this](const QString& text, bool typed) {
            CookbookCommitCell(m_state, m_switch, text.toStdString(), typed);
            AfterEdit();
        },
        [this](const QString& text) { StartSearchWith(text); }));
    // Drops land on the viewport, so it accepts them and is filtered for drops and right clicks,
    // while the table itself is filtered for keys.
    StringGridMaltid->setAcceptDrops(true);
    StringGridMaltid->viewport()->setAcceptDrops(true);
    StringGridMaltid->installEventFilter(this);
    StringGridMaltid->viewport()->installEventFilter(this);

    // A floating unit list inside this window, hidden until a right click on a grid row; clicks on
    // its viewport come to eventFilter.
    ListBoxVikter = new QListWidget(this);
    ListBoxVikter->setObjectName("ListBoxVikter");
    ListBoxVikter->setToolTip("Klicka på önskad enhet");
    ListBoxVikter->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    ListBoxVikter->setFrameShape(QFrame::Box);
    ListBoxVikter->hide();
    ListBoxVikter->viewport()->installEventFilter(this);

    Button4 = Button("Button4", "+");
    Button5 = Button("Button5", "-");
    Button6 = Button("Button6", "Ta bort &rad");
    buttontomrad = Button("buttontomrad", "Tom ra&d");
    // The + and - buttons are kept to about six "+" widths plus a margin.
    for (QPushButton* small : {Button4, Button5})
        small->setMaximumWidth(small->fontMetrics().horizontalAdvance("+") * 6 + 16);
    LabelGramTot = new QLabel(this);
    LabelGramTot->setObjectName("LabelGramTot");

    // The recipe header.
    EditRubrik = Edit("EditRubrik", 100);
    EditPort = Edit("EditPort", 6);
    EditPort->setMaximumWidth(EditPort->fontMetrics().horizontalAdvance("0000000") + 16);
    EditGrupp1 = Edit("EditGrupp1", 30);
    EditGrupp2 = Edit("EditGrupp2", 30);
    // The heading text comes from the program's language texts and is set again whenever the view
    // between method and nutrients changes.
    Label6 = new QLabel(Q(m_state.texts.recipeMethod), this);
    Label6->setObjectName("Label6");
    QFont heading = Label6->font();
    heading.setBold(true);
    Label6->setFont(heading);
    MemoIngred = new QPlainTextEdit(this);
    MemoIngred->setObjectName("MemoIngred");
    // textChanged also fires on setPlainText, so TakeFields relies on m_filling to skip
    // RefreshFields' own writes.
    connect(MemoIngred, &QPlainTextEdit::textChanged, this, &TFormKokbok::TakeFields);
    // Nutrient view with three columns that the user cannot edit; it replaces the method text
    // while ButtonNaring's view is chosen.
    StringGrid1 = new QTableWidget(kNutrientViewRows, 3, this);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->verticalHeader()->setDefaultSectionSize(StringGrid1->fontMetrics().height() + 4);
    StringGrid1->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    StringGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    StringGrid1->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    StringGrid1->hide();
    LabelExtra = new QLabel("E&xtra info", this);
    LabelExtra->setObjectName("LabelExtra");
    EditExtra1 = Edit("EditExtra1", 250);
    LabelExtra->setBuddy(EditExtra1);

    // The own register and the commands.
    DBISAMDBGridRecept = new RecipeGrid(state, RecipeRegister::Own, this);
    DBISAMDBGridRecept->setObjectName("DBISAMDBGridRecept");
    // Print choices with indexes 0 to 3 (paper, PDF, Word, cancel), shown only after ButtonSkriv.
    RadioGroup1 =
        new RadioGroup("RadioGroup1", "Välj", {"&Papper", "PD&F", "&Word", "Avbr&yt"}, this, Qt::Horizontal);
    RadioGroup1->hide();
    Button1 = Button("Button1", "&Nytt recept");
    ButtonSpara = Button("ButtonSpara", "&Spara i egna recept");
    ButtonSkriv = Button("ButtonSkriv", "S&kriv");
    ButtonNaring = Button("ButtonNaring", "N&äring");
    ButtonArbetsgang = Button("ButtonArbetsgang", "&Arbetsgang");
    ButtonTaBort = Button("ButtonTaBort", "Ta &bort detta recept");
    Button2 = Button("Button2", "Stor recept&tabell");
    ButtonSkrivRecept = Button("ButtonSkrivRecept", "Skriv receptre&gister");
    Buttonx = Button("Buttonx", "--->");
    Buttonx->setToolTip("Arbeta i huvudbilden medan kokboken är öppen");

    // Layout: search and foods on the left, the recipe in the middle, its header on the right; the
    // register and the commands below.
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(Edit1, 1);
    searchRow->addWidget(Button3);
    auto* foods = new QWidget(this);
    auto* foodsLayout = new QVBoxLayout(foods);
    foodsLayout->setContentsMargins(0, 0, 0, 0);
    foodsLayout->addLayout(searchRow);
    foodsLayout->addWidget(ListBoxLivs, 1);

    auto* rowButtons = new QHBoxLayout;
    for (QPushButton* b : {Button4, Button5, Button6, buttontomrad})
        rowButtons->addWidget(b);
    rowButtons->addStretch(1);
    auto* recipe = new QWidget(this);
    auto* recipeLayout = new QVBoxLayout(recipe);
    recipeLayout->setContentsMargins(0, 0, 0, 0);
    recipeLayout->addWidget(StringGridMaltid, 1);
    recipeLayout->addLayout(rowButtons);
    recipeLayout->addWidget(LabelGramTot);

    // Each header label gets an object name built from its field, such as "LabelEditRubrik", so
    // the window's texts can address it.
    auto label = [this](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, this);
        l->setObjectName("Label" + buddy->objectName());
        l->setBuddy(buddy);
        return l;
    };
    auto* form = new QFormLayout;
    form->addRow(label("R&ubrik", EditRubrik), EditRubrik);
    form->addRow(label("P&ort", EditPort), EditPort);
    form->addRow(label("Grupp&1", EditGrupp1), EditGrupp1);
    form->addRow(label("Grupp&2", EditGrupp2), EditGrupp2);
    auto* extraRow = new QHBoxLayout;
    extraRow->addWidget(LabelExtra);
    extraRow->addWidget(EditExtra1, 1);
    auto* header = new QWidget(this);
    auto* headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->addLayout(form);
    headerLayout->addWidget(Label6);
    headerLayout->addWidget(MemoIngred, 1);
    headerLayout->addWidget(StringGrid1, 1);
    headerLayout->addLayout(extraRow);

    // Smallest sizes at which each part is still of use: a food name, the grid's five columns, a
    // readable header, and a few rows of the recipe and of the register.
    const QFontMetrics metrics = fontMetrics();
    const int rowHeight = metrics.height() + 6;
    foods->setMinimumWidth(metrics.horizontalAdvance("Barnmat fruktpuré äpple banan") + 32);
    recipe->setMinimumWidth(metrics.horizontalAdvance("Livsmedel") * 3 + 4 * digits + 24);
    header->setMinimumWidth(metrics.horizontalAdvance("Grupp2  Ett gruppnamn på trettio tecken"));
    StringGridMaltid->setMinimumHeight(rowHeight * 9);
    MemoIngred->setMinimumHeight(rowHeight * 4);
    StringGrid1->setMinimumHeight(rowHeight * 4);
    DBISAMDBGridRecept->setMinimumSize(metrics.horizontalAdvance("Rubrik") * 12, rowHeight * 6);

    // Children cannot be collapsed, so no part can be dragged down to nothing below its minimum
    // size.
    auto* top = new QSplitter(Qt::Horizontal, this);
    top->setObjectName("SplitterKokbok");
    top->setChildrenCollapsible(false);
    top->addWidget(foods);
    top->addWidget(recipe);
    top->addWidget(header);
    top->setStretchFactor(0, 3);
    top->setStretchFactor(1, 4);
    top->setStretchFactor(2, 3);

    // Nine buttons in three columns: index i goes to row i / 3 and column i % 3, so ButtonTaBort
    // (5) sits in row 1, column 2 and Buttonx (8) in row 2, column 2.
    auto* commands = new QGridLayout;
    const std::array<QPushButton*, 9> buttons{Button1,      ButtonSpara,       ButtonSkriv,
                                              ButtonNaring, ButtonArbetsgang,  ButtonTaBort,
                                              Button2,      ButtonSkrivRecept, Buttonx};
    for (std::size_t i = 0; i < buttons.size(); ++i)
        commands->addWidget(buttons[i], static_cast<int>(i / 3), static_cast<int>(i % 3));
    auto* commandColumn = new QVBoxLayout;
    commandColumn->addLayout(commands);
    commandColumn->addWidget(RadioGroup1);
    commandColumn->addStretch(1);
    auto* bottom = new QWidget(this);
    auto* bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    bottomLayout->addWidget(DBISAMDBGridRecept, 1);
    bottomLayout->addLayout(commandColumn);

    auto* whole = new QSplitter(Qt::Vertical, this);
    whole->setChildrenCollapsible(false);
    whole->addWidget(top);
    whole->addWidget(bottom);
    whole->setStretchFactor(0, 3);
    whole->setStretchFactor(1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(whole);
    // A starting size; KeepOnScreen shrinks it to the screen each time the cookbook is opened.
    resize(1280, 820);

    // Searching and adding.
    connect(Edit1, &QLineEdit::textEdited, Timer1, qOverload<>(&QTimer::start));
    connect(Timer1, &QTimer::timeout, this, &TFormKokbok::SearchNow);
    connect(Button3, &QPushButton::clicked, this, &TFormKokbok::AddSelected);
    connect(ListBoxLivs, &QListWidget::itemDoubleClicked, this, &TFormKokbok::AddSelected);
    // The right-clicked row becomes current first; the menu opens only when SetContextEntry
    // accepts that list row, so rows it refuses get no menu.
    connect(ListBoxLivs, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QListWidgetItem* item = ListBoxLivs->itemAt(at);
        if (!item || !m_foodMenu) return;
        ListBoxLivs->setCurrentItem(item);
        if (SetContextEntry(m_state, ListBoxLivs->row(item)))
            m_foodMenu->popup(ListBoxLivs->viewport()->mapToGlobal(at));
    });

    // The grid.
    connect(StringGridMaltid, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        if (!m_filling && row >= 0 && column >= 0) SelectGridCell(m_state, row + 1, column);
    });
    // A click recalculates before the nutrient view is redrawn, and closes any open unit list.
    connect(StringGridMaltid, &QTableWidget::cellClicked, this, [this] {
        ListBoxVikter->hide();
        Recalculate(m_state);
        RefreshNutrients();
    });
    connect(StringGridMaltid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // Typing left in a cell without Enter is not taken; the next mirror shows the row again.
        if (!m_filling)
            m_shown[static_cast<std::size_t>(item->row())][static_cast<std::size_t>(item->column())].assign(
                1, '\x01');
    });
    // Each row command changes the state and then AfterEdit redraws the grid and nutrients and
    // returns focus to the search field.
    connect(Button4, &QPushButton::clicked, this, [this] {
        CookbookIncrease(m_state, m_switch);
        AfterEdit();
    });
    connect(Button5, &QPushButton::clicked, this, [this] {
        CookbookDecrease(m_state, m_switch);
        AfterEdit();
    });
    connect(Button6, &QPushButton::clicked, this, [this] {
        CookbookDeleteRow(m_state);
        AfterEdit();
    });
    connect(buttontomrad, &QPushButton::clicked, this, [this] {
        InsertEmptyRow(m_state, m_switch);
        AfterEdit();
    });

    // Header views and commands.
    connect(ButtonNaring, &QPushButton::clicked, this, &TFormKokbok::ShowNutrients);
    connect(ButtonArbetsgang, &QPushButton::clicked, this, &TFormKokbok::ShowMethod);
    // The fields are reloaded only when a new recipe was really started; focus returns to the
    // search either way.
    connect(Button1, &QPushButton::clicked, this, [this] {
        if (NewRecipe(m_state, m_switch, m_cookbook)) RefreshFields();
        Edit1->setFocus();
    });
    // A refused save changes nothing; a saved one empties the food list and reloads the register
    // grid.
    connect(ButtonSpara, &QPushButton::clicked, this, [this] {
        if (!SaveCookbookRecipe(m_state, m_switch, m_cookbook)) return;
        ListBoxLivs->clear();
        DBISAMDBGridRecept->Reload();
    });
    connect(ButtonTaBort, &QPushButton::clicked, this, [this] {
        if (DeleteCookbookRecipe(m_state, m_switch, m_cookbook)) RefreshFields();
        DBISAMDBGridRecept->Reload();
    });
    connect(ButtonSkriv, &QPushButton::clicked, this, [this] {
        ShowMethod();
        // An exclusive group cannot have every button unchecked, so exclusivity is off while they
        // are cleared and then restored.
        if (auto* group = RadioGroup1->findChild<QButtonGroup*>()) {
            group->setExclusive(false);
            for (QAbstractButton* b : group->buttons())
                b->setChecked(false);
            group->setExclusive(true);
        }
        RadioGroup1->show();
        RadioGroup1->Button(0)->setFocus();
    });
    connect(RadioGroup1, &RadioGroup::itemClicked, this, &TFormKokbok::PrintChosen);
    // The register list file follows the order the register grid shows now.
    connect(ButtonSkrivRecept, &QPushButton::clicked, this,
            [this] { WriteRecipeRegisterListFile(m_state, m_switch, DBISAMDBGridRecept->Order()); });
    connect(Buttonx, &QPushButton::clicked, this, &TFormKokbok::AllowMainWindow);
    // A double click with no selected title does nothing.
    connect(DBISAMDBGridRecept, &QTableWidget::cellDoubleClicked, this, [this] {
        const std::string title = DBISAMDBGridRecept->SelectedTitle();
        if (!title.empty()) LoadTitle(title);
    });

    CloseOnEscape(this);
    // Closing the main window while the cookbook is open closes the cookbook first, so that the
    // main window's own calculation is back before it asks about saving it.
    if (m_main) m_main->installEventFilter(this);
    // The heading follows whichever view is showing; the grid is mirrored only while the window is
    // visible, and ShowFromMenu mirrors on opening.
    m_refreshed = m_state.views.refresh.Subscribe(View::GramTotals, [this] {
        // The heading above the method or the nutrients is a language text.
        Label6->setText(Q(StringGrid1->isHidden() ? m_state.texts.recipeMethod : m_state.texts.recipeNutritionPerPortion));
        if (isVisible()) Mirror();
    });
    // The own register is reloaded only while the window is visible; ShowFromMenu reloads it on
    // opening.
    m_registersChanged = m_state.views.recipeRegistersChanged.Subscribe([this] {
        if (isVisible()) DBISAMDBGridRecept->Reload();
    });
}

TFormKokbok::~TFormKokbok() = default;

// A null table connects nothing, so Button2 stays without an action.
void TFormKokbok::SetLargeTable(TFormReceptTabStor* large)
{
    m_large = large;
    if (!large) return;
    // In cookbook mode a title picked in the large table loads into the cookbook; otherwise it
    // loads the own recipe into the meal.
    large->SetLoader([this](const std::string& title) {
        if (m_state.recipes.CookbookMode)
            LoadTitle(title);
        else
            LoadRecipe(m_state, m_switch, {RecipeRegister::Own, title});
    });
    connect(Button2, &QPushButton::clicked, large, &TFormReceptTabStor::ShowFromMenu);
}

// When the cookbook is already open the window is only shown again, with its state untouched.
void TFormKokbok::ShowFromMenu()
{
    if (m_state.recipes.CookbookMode) {
        velmora::ShowFromMenu(this);
        return;
    }
    // The main window is disabled only as long as the user has not chosen to keep it usable
    // through Buttonx.
    if (m_cookbook.KeepMainWindowDisabled) SetMainWindowEnabled(false);
    OpenCookbook(m_state, m_cookbook);
    // Every cell is marked stale with a one-character string, so the first Mirror rewrites all
    // cells, unless the mirrored text is that same character.
    m_shown = {};
    for (auto& row : m_shown) {
        for (std::string& cell : row)
            cell.assign(1, '\x01');
    }
    // The window opens on the method view with the print choices hidden, placed on screen before
    // it is shown and mirrored afterwards.
    RefreshFields();
    ShowMethod();
    RadioGroup1->hide();
    KeepOnScreen();
    velmora::ShowFromMenu(this);
    Mirror();
    FillFoodList();
    DBISAMDBGridRecept->Reload();
    Edit1->setFocus();
    Edit1->selectAll();
}

// Outside cookbook mode nothing is left to close, so the window simply closes.
void TFormKokbok::closeEvent(QCloseEvent* event)
{
    if (!m_state.recipes.CookbookMode) {
        event->accept();
        return;
    }
    // When CloseCookbook returns false the window stays open and the mode is unchanged.
    if (!CloseCookbook(m_state, m_switch, m_cookbook)) {
        event->ignore();
        return;
    }
    // After leaving the mode the header is cleared to the state, the popups and the large table
    // are hidden, and the main window is enabled and brought forward.
    RefreshFields();
    ListBoxVikter->hide();
    if (m_large) m_large->hide();
    SetMainWindowEnabled(true);
    if (m_main) {
        m_main->raise();
        m_main->activateWindow();
    }
    event->accept();
}

// The main window's screen is used, so the cookbook opens on the same screen as the program.
void TFormKokbok::KeepOnScreen()
{
    // The whole window within the screen's free area, its title bar included.
    const QScreen* screen = m_main ? m_main->screen() : this->screen();
    if (!screen) return;
    const QRect free = screen->availableGeometry();
    // 40 pixels are allowed for the title bar. On a free area of 1920 by 1040 at (0, 0) the size
    // is capped at 1904 by 984, and a 1280-wide window keeps x between 0 and 1919 - 1280 - 8 =
    // 631.
    const int frame = 40;
    resize(std::min(width(), free.width() - 16), std::min(height(), free.height() - frame - 16));
    QPoint at = pos();
    // std::max keeps the lower bound below the upper one when the window is as wide as the free
    // area, since std::clamp needs lo <= hi.
    at.setX(std::clamp(at.x(), free.left(), std::max(free.left(), free.right() - width() - 8)));
    at.setY(std::clamp(at.y(), free.top(), std::max(free.top(), free.bottom() - height() - frame)));
    move(at);
}

void TFormKokbok::SetMainWindowEnabled(bool enabled)
{
    // The main window's own controls only: the windows it owns, this one among them, stay usable.
    if (!m_main) return;
    if (QWidget* central = m_main->centralWidget()) central->setEnabled(enabled);
    if (QMenuBar* menu = m_main->menuBar()) menu->setEnabled(enabled);
}

// Only Yes lets the main window be used; No and Cancel leave everything as it is.
void TFormKokbok::AllowMainWindow()
{
    if (m_switch.ask(m_state.texts.cookbookKeepMainWindow, Buttons::YesNoCancel) != Answer::Yes) {
        return;
    }
    // Cleared for the rest of the session, so a later ShowFromMenu does not disable the main
    // window again.
    m_cookbook.KeepMainWindowDisabled = false;
    SetMainWindowEnabled(true);
    if (m_main) {
        m_main->raise();
        m_main->activateWindow();
    }
}

// m_filling stops the itemChanged and currentCellChanged handlers from treating this redraw as
// user input.
void TFormKokbok::Mirror()
{
    m_filling = true;
    const MirroredGrid grid = MirrorMealGrid(m_state);
    for (int r = 0; r < kLastRow; ++r) {
        for (int c = 0; c < kGridColumns; ++c) {
            const std::string& text = grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            std::string& shown = m_shown[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            // Unchanged cells are skipped; an edited cell was marked stale by itemChanged and is
            // rewritten here.
            if (text == shown) continue;
            StringGridMaltid->item(r, c)->setText(Q(text));
            shown = text;
        }
    }
    // The state's current row is clamped to 1..kLastRow and made zero-based, so CurrentRow 0
    // selects table row 0; the column is clamped to the grid's columns.
    const int row = std::clamp(m_state.CurrentRow, 1, kLastRow) - 1;
    const int column = std::clamp(m_state.grid.CurrentColumn, 0, kGridColumns - 1);
    if (StringGridMaltid->currentRow() != row || StringGridMaltid->currentColumn() != column)
        StringGridMaltid->setCurrentCell(row, column);
    m_filling = false;
    // The gram totals are redrawn after every mirror, once m_filling is cleared again.
    RefreshGramTotals();
}

void TFormKokbok::RefreshGramTotals()
{
    LabelGramTot->setText(Q(velmora::RefreshGramTotals(m_state, m_cookbook).label));
}

// setText runs only for changed fields, so unchanged fields keep their cursor and do not fire
// signals.
void TFormKokbok::RefreshFields()
{
    m_filling = true;
    const CurrentRecipeFields& fields = m_cookbook.fields;
    const std::pair<QLineEdit*, const std::string*> edits[] = {{EditRubrik, &fields.title},
                                                               {EditPort, &fields.portions},
                                                               {EditGrupp1, &fields.group1},
                                                               {EditGrupp2, &fields.group2},
                                                               {EditExtra1, &fields.extra1}};
    for (const auto& [edit, text] : edits) {
        if (edit->text() != Q(*text)) edit->setText(Q(*text));
    }
    if (MemoIngred->toPlainText() != Q(fields.method)) MemoIngred->setPlainText(Q(fields.method));
    m_filling = false;
    RefreshGramTotals();
}

void TFormKokbok::TakeFields()
{
    // Edits from RefreshFields and edits outside cookbook mode are ignored.
    if (m_filling || !m_state.recipes.CookbookMode) return;
    // All six header fields are sent together, whichever one changed.
    CurrentRecipeFields fields;
    fields.title = S(EditRubrik->text());
    fields.portions = S(EditPort->text());
    fields.group1 = S(EditGrupp1->text());
    fields.group2 = S(EditGrupp2->text());
    fields.method = S(MemoIngred->toPlainText());
    fields.extra1 = S(EditExtra1->text());
    CookbookHeaderEdited(m_state, m_cookbook, fields);
    RefreshGramTotals();
    if (StringGrid1->isVisible()) RefreshNutrients();
}

// Nothing is computed while the method view is showing; ShowNutrients calls this once the grid is
// visible.
void TFormKokbok::RefreshNutrients()
{
    if (!StringGrid1->isVisible()) return;
    const NutrientViewGrid grid = CookbookNutrientView(m_state, m_cookbook.fields.portions);
    for (int r = 0; r < kNutrientViewRows; ++r) {
        for (int c = 0; c < 3; ++c) {
            QTableWidgetItem* item = StringGrid1->item(r, c);
            // Items are created on first use; cells outside row 0 and column 0 are right-aligned
            // for the numbers.
            if (!item) {
                item = new QTableWidgetItem;
                if (c > 0 && r > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                StringGrid1->setItem(r, c, item);
            }
            const QString text = Q(grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
            if (item->text() != text) item->setText(text);
        }
    }
}

void TFormKokbok::ShowNutrients()
{
    // The method text and the extra field give way to the nutrient grid.
    MemoIngred->hide();
    LabelExtra->hide();
    EditExtra1->hide();
    Label6->setText(Q(m_state.texts.recipeNutritionPerPortion));
    StringGrid1->show();
    RefreshNutrients();
}

void TFormKokbok::ShowMethod()
{
    MemoIngred->show();
    LabelExtra->show();
    EditExtra1->show();
    Label6->setText(Q(m_state.texts.recipeMethod));
    StringGrid1->hide();
}

// Updates are held off while the list is rebuilt from the picker state, so it is redrawn once.
void TFormKokbok::FillFoodList()
{
    ListBoxLivs->setUpdatesEnabled(false);
    ListBoxLivs->clear();
    // Non-food entries keep only Enabled and Selectable, which leaves out the drag flag, so they
    // can be selected but not dragged into the grid.
    const Qt::ItemFlags notFood = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    for (const FoodListEntry& entry : m_state.picker.shown) {
        auto* row = new QListWidgetItem(Q(entry.display), ListBoxLivs);
        row->setData(kFoodKeyRole, Q(entry.key));
        if (!IsFoodEntry(entry)) row->setFlags(notFood);
    }
    ListBoxLivs->setUpdatesEnabled(true);
}

// Stopping the timer matters when SearchEnter calls this directly, so the same search does not run
// again. The follower lets the main window's food list follow the new results.
void TFormKokbok::SearchNow()
{
    Timer1->stop();
    velmora::FillFoodList(m_state, S(Edit1->text()));
    if (m_foodListChanged) m_foodListChanged();
    FillFoodList();
}

void TFormKokbok::StartSearchWith(const QString& text)
{
    // A letter typed in the grid starts the next search, as it does in the main window.
    Edit1->setText(text);
    Edit1->setFocus();
    Timer1->start();
}

// A pending search runs first, so Enter acts on the results of the text as typed.
void TFormKokbok::SearchEnter()
{
    if (Timer1->isActive()) SearchNow();
    const QString text = Edit1->text();
    // Text with a colon is added to the recipe as a text row instead of being searched.
    if (text.contains(':')) {
        CookbookAddTextRow(m_state, S(text));
        AfterEdit();
        return;
    }
    // Otherwise focus moves to the food list with the first entry chosen, where the next Enter
    // adds it.
    if (ListBoxLivs->count() > 0) ListBoxLivs->setCurrentRow(0);
    ListBoxLivs->setFocus();
}

void TFormKokbok::AddSelected()
{
    const int row = ListBoxLivs->currentRow();
    // With no current entry nothing is added.
    if (row < 0) return;
    if (!CookbookAddEntry(m_state, m_switch, m_cookbook, row)) return;
    RefreshFields();
    Mirror();
    StringGridMaltid->setFocus();
}

void TFormKokbok::LoadTitle(const std::string& title)
{
    // A load that fails or is refused leaves the window as it was.
    if (!LoadRecipeIntoCookbook(m_state, m_switch, m_cookbook, title)) return;
    RefreshFields();
    Mirror();
    RefreshNutrients();
}

// The search field gets the focus after each edit, ready for the next food.
void TFormKokbok::AfterEdit()
{
    Mirror();
    RefreshNutrients();
    Edit1->setFocus();
}

// Enter with no editor open: the current cell's text is committed as not typed, or an empty string
// when no cell is current.
void TFormKokbok::GridEnter()
{
    const QTableWidgetItem* item = StringGridMaltid->currentItem();
    CookbookCommitCell(m_state, m_switch, item ? S(item->text()) : std::string(), false);
    AfterEdit();
}

void TFormKokbok::PrintChosen(int index)
{
    RadioGroup1->hide();
    // Index 3, and any index outside 0..2, only hides the choices.
    if (index < 0 || index > 2) return; // "Avbryt"
    const std::optional<Report> report = CookbookRecipeReport(m_state, m_switch, m_cookbook);
    if (!report) return;
    if (index == 0) {
        m_preview(*report);
        return;
    }
    // Index 1 writes a PDF and index 2 an RTF file for the "Word" choice; without that device
    // nothing is written.
    if (ReportDevice* device = FindReportDevice(index == 1 ? "pdf" : "rtf"))
        WriteReportToChosenFile(*report, *device, m_state, m_switch);
}

void TFormKokbok::ShowUnitList(int row, const QPoint& viewportPos)
{
    ListBoxVikter->hide();
    ListBoxVikter->clear();
    // The clicked row becomes current in both the table and the state, keeping the current column
    // or column 0 when none is set.
    StringGridMaltid->setCurrentCell(row, std::max(StringGridMaltid->currentColumn(), 0));
    SelectGridCell(m_state, row + 1, std::max(StringGridMaltid->currentColumn(), 0));
    const std::vector<std::string> lines = UnitListLines(m_state, row + 1);
    // A row with no unit lines shows no list.
    if (lines.empty()) return;
    for (const std::string& line : lines)
        ListBoxVikter->addItem(Q(line));
    const QFontMetrics metrics(ListBoxVikter->font());
    int width = 0;
    for (const std::string& line : lines)
        width = std::max(width, metrics.horizontalAdvance(Q(line)));
    const int frame = 2 * ListBoxVikter->frameWidth();
    // Width is the widest line plus frame and 16 pixels; height is one row hint per line plus the
    // frame; both are capped to this window's size.
    const int height = ListBoxVikter->sizeHintForRow(0) * static_cast<int>(lines.size()) + frame;
    ListBoxVikter->resize(std::min(width + frame + 16, this->width()), std::min(height, this->height()));
    // Beside the row, kept inside the window.
    QPoint at = StringGridMaltid->viewport()->mapTo(this, viewportPos) + QPoint(12, 6);
    at.setX(std::clamp(at.x(), 0, std::max(0, this->width() - ListBoxVikter->width())));
    at.setY(std::clamp(at.y(), 0, std::max(0, this->height() - ListBoxVikter->height())));
    ListBoxVikter->move(at);
    ListBoxVikter->show();
    ListBoxVikter->raise();
}

void TFormKokbok::UnitClicked(const QPoint& pos)
{
    const QListWidgetItem* item = ListBoxVikter->itemAt(pos);
    // A click outside any line gives index -1 and empty text to CookbookChooseUnit.
    const int index = item ? ListBoxVikter->row(item) : -1;
    const UnitChoice choice = CookbookChooseUnit(m_state, index, item ? S(item->text()) : std::string());
    // KeepList leaves the list open; any other choice closes it, and only a chosen unit redraws
    // the grid and nutrients.
    if (choice == UnitChoice::KeepList) return;
    ListBoxVikter->hide();
    if (choice == UnitChoice::UnitChosen) {
        Mirror();
        RefreshNutrients();
        StringGridMaltid->setFocus();
    }
}

bool TFormKokbok::eventFilter(QObject* watched, QEvent* event)
{
    // Only while the cookbook is open: if it refuses to close, the main window's close is ignored
    // and the event consumed, so both stay open; otherwise the main window goes on closing.
    if (watched == m_main && event->type() == QEvent::Close && m_state.recipes.CookbookMode) {
        if (!close()) {
            event->ignore();
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Any key in the search field closes the unit list first.
        if (watched == Edit1) {
            ListBoxVikter->hide();
            if (IsEnter(key)) {
                SearchEnter();
                return true;
            }
        } else if (watched == ListBoxLivs) {
            if (IsEnter(key)) {
                AddSelected();
                return true;
            }
            // Escape in the food list moves back to the search field instead of closing the
            // window.
            if (key->key() == Qt::Key_Escape) {
                Edit1->setFocus();
                return true;
            }
        } else if (watched == StringGridMaltid && IsEnter(key)) {
            GridEnter();
            return true;
        } else if (watched == StringGridMaltid && IsSearchCharacter(key)) {
            StartSearchWith(key->text());
            return true;
        }
    }
    if (watched == StringGridMaltid->viewport()) {
        // Drag and drop events are handled first: a dropped food goes into the recipe at the drop
        // row and the grid is mirrored.
        const bool dragOrDrop = HandleFoodDrop(StringGridMaltid, event, [this](const FoodListEntry& entry, int row) {
            CookbookDropEntry(m_state, m_switch, entry, row);
            Mirror();
        });
        if (dragOrDrop) return true;
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // Only the right button opens the unit list; other presses keep the table's usual
            // handling.
            if (mouse->button() != Qt::RightButton) break;
            const int row = StringGridMaltid->rowAt(mouse->position().toPoint().y());
            if (row >= 0) ShowUnitList(row, mouse->position().toPoint());
            // A right press is consumed even off the rows, so the table never sees it.
            return true;
        }
        default:
            break;
        }
    }
    // The release, not the press, chooses from the unit list.
    if (watched == ListBoxVikter->viewport() && event->type() == QEvent::MouseButtonRelease) {
        UnitClicked(static_cast<QMouseEvent*>(event)->position().toPoint());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace velmora
