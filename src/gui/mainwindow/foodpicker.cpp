/*
 * Builds the food-search half of the main window and keeps it in step with the picker part of the
 * shared program state. Searching, filtering, favourites, recent foods and product-database
 * loading are each done by a state function first; the widget then redraws its list and boxes from
 * `m_state.picker`. List rows mirror `picker.shown` index for index, so a row number is also the
 * entry's index there. Choosing a row, by OK, double-click or Enter, hands that index to the state
 * and emits `foodAdded` with the meal row that received it. The context menu acts on the entry
 * stored by `SetContextEntry`, or asks for windows that live elsewhere through signals.
 */
#include "mainwindow/foodpicker.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <functional>

#include "program/foodlist_ops.h"
#include "program/startfiles.h"
#include "widgets/fooddrag.h"
#include "widgets/keyboard.h"
#include "widgets/text.h"

namespace velmora {
namespace {


// Return and the keypad's Enter count alike.
bool IsEnter(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

}  // namespace

FoodPicker::FoodPicker(ProgramState& state, Prompts& prompts, QWidget* parent)
    : QWidget(parent), m_state(state), m_prompts(prompts)
{
    setObjectName("FoodPicker");

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setClearButtonEnabled(true);
    // The filter sees the box's focus and keys before the box does, so Enter never reaches it.
    Edit1->installEventFilter(this);
    Button3 = new QPushButton("OK", this);
    Button3->setObjectName("Button3");
    Button3->setAutoDefault(false);

    auto* list = new FoodDragList(this);
    ListBoxLivs = list;
    ListBoxLivs->setObjectName("ListBoxLivs");
    ListBoxLivs->setUniformItemSizes(true);
    ListBoxLivs->setDragEnabled(true);
    ListBoxLivs->setDragDropMode(QAbstractItemView::DragOnly);
    ListBoxLivs->installEventFilter(this);
    // A right-click on the list reports the row under the pointer and the global point where the
    // menu opens.
    list->onContextMenu = [this](int row, const QPoint& at) { openContextMenu(row, at); };

    ComboBoxSLVgrupp = new QComboBox(this);
    ComboBoxSLVgrupp->setObjectName("ComboBoxSLVgrupp");
    CheckBoxSvensk = new QCheckBox("Svensk mat", this);
    CheckBoxSvensk->setObjectName("CheckBoxSvensk");
    CheckBoxNorsk = new QCheckBox("Norsk mat", this);
    CheckBoxNorsk->setObjectName("CheckBoxNorsk");
    CheckBoxDansk = new QCheckBox("Dansk mat", this);
    CheckBoxDansk->setObjectName("CheckBoxDansk");
    CheckBoxDabas = new QCheckBox("DABAS", this);
    CheckBoxDabas->setObjectName("CheckBoxDabas");
    ComboBoxDabas = new QComboBox(this);
    ComboBoxDabas->setObjectName("ComboBoxDabas");
    ComboBoxDabas->setVisible(false);  // exists for the user once the products are loaded
    ButtonFavoriter = new QPushButton("Favoriter", this);
    ButtonFavoriter->setObjectName("ButtonFavoriter");
    ButtonSenaste = new QPushButton("Senaste", this);
    ButtonSenaste->setObjectName("ButtonSenaste");

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(Edit1, 1);
    searchRow->addWidget(Button3);
    auto* origins = new QHBoxLayout;
    origins->addWidget(CheckBoxSvensk);
    origins->addWidget(CheckBoxNorsk);
    origins->addWidget(CheckBoxDansk);
    origins->addStretch(1);
    auto* dabasRow = new QHBoxLayout;
    dabasRow->addWidget(CheckBoxDabas);
    dabasRow->addWidget(ComboBoxDabas, 1);
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(ButtonFavoriter);
    listButtons->addWidget(ButtonSenaste);
    listButtons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(searchRow);
    layout->addWidget(ListBoxLivs, 1);
    layout->addWidget(ComboBoxSLVgrupp);
    layout->addLayout(origins);
    layout->addLayout(dabasRow);
    layout->addLayout(listButtons);

    // The country code decides whether the three origin boxes are offered at all.
    if (HidesOriginChoice(m_state.CountryCode)) {
        CheckBoxSvensk->hide();
        CheckBoxNorsk->hide();
        CheckBoxDansk->hide();
    }

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    auto item = [this](const char* name, const QString& caption) {
        QAction* action = PopupMenu1->addAction(caption);
        action->setObjectName(name);
        return action;
    };
    // Each entry's object name is set through `item`; `tabort` is kept as a member because its
    // visibility changes each time the menu opens.
    QAction* per100g = item("Visanringenper100g1", "Visa näringen per 100g");
    QAction* addFavourite = item("illfavoriter1", "Lägg denna artikel i favoritlistan");
    QAction* www = item("Artikelnswww1", "Produktinfo via www");
    tabort = item("tabort", "Ta bort denna artikel från favoritlistan");
    QAction* editFood = item("ndrailivsmedelstabellen1", "Ändra i livsmedelstabellen");
    QAction* weights = item("S1", "Standardvikter");
    QAction* expired = item("VisavenartiklarsomUTGTT1", "Visa även artiklar som UTGÅTT");
    // Their windows are not part of the program yet.
    for (QAction* later : {per100g, editFood, weights}) later->setEnabled(false);
    AssignAccessLetters(PopupMenu1);

    // `Timer1` delays the search after typing; `TimerDabasInlasning` delays the product-database
    // loading by a second after the box is checked.
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setSingleShot(true);
    Timer1->setInterval(500);
    TimerDabasInlasning = new QTimer(this);
    TimerDabasInlasning->setObjectName("TimerDabasInlasning");
    TimerDabasInlasning->setSingleShot(true);
    TimerDabasInlasning->setInterval(1000);

    connect(Edit1, &QLineEdit::textEdited, this, [this] {
        // Keys typed while the timer runs don't restart it: the list follows typing at most
        // twice a second and shows the final text half a second after the last key.
        if (!Timer1->isActive()) Timer1->start();
    });
    // Keys at 0, 200 and 400 ms give one search at 500 ms with the text as it stands then.
    connect(Timer1, &QTimer::timeout, this, &FoodPicker::quickSearch);
    connect(Button3, &QPushButton::clicked, this, [this] { chooseRow(ListBoxLivs->currentRow()); });
    connect(ListBoxLivs, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* clicked) { chooseRow(ListBoxLivs->row(clicked)); });
    connect(ListBoxLivs, &QListWidget::itemClicked, this, &FoodPicker::foodListClicked);
    for (QCheckBox* box : {CheckBoxSvensk, CheckBoxNorsk, CheckBoxDansk}) {
        connect(box, &QCheckBox::toggled, this, &FoodPicker::originClicked);
    }
    connect(ComboBoxSLVgrupp, &QComboBox::activated, this, &FoodPicker::groupChosen);
    connect(CheckBoxDabas, &QCheckBox::clicked, this, &FoodPicker::dabasClicked);
    connect(TimerDabasInlasning, &QTimer::timeout, this, &FoodPicker::loadDabas);
    connect(ComboBoxDabas, &QComboBox::activated, this, &FoodPicker::companyChosen);
    connect(ButtonFavoriter, &QPushButton::clicked, this, [this] {
        ShowFavourites(m_state);
        redrawList(true);
        ListBoxLivs->setFocus();
    });
    connect(ButtonSenaste, &QPushButton::clicked, this, [this] {
        ShowRecentFoods(m_state);
        redrawList(true);
        ListBoxLivs->setFocus();
    });

    // Removing from favourites is offered only while the list shows the favourites.
    connect(PopupMenu1, &QMenu::aboutToShow, this,
            [this] { tabort->setVisible(m_state.picker.listMode == ListMode::Favorit); });
    // The code is read when a command runs, not when it is connected, so it names the entry the
    // last right-click stored.
    auto code = [this] { return Q(m_state.picker.ContextFoodCode); };
    connect(per100g, &QAction::triggered, this, [this, code] { emit showPer100gRequested(code()); });
    connect(editFood, &QAction::triggered, this, [this, code] { emit editFoodRequested(code()); });
    connect(weights, &QAction::triggered, this, [this, code] { emit standardWeightsRequested(code()); });
    connect(addFavourite, &QAction::triggered, this, [this] { AddContextEntryToFavourites(m_state); });
    connect(www, &QAction::triggered, this, [this] {
        const std::string address = ProductInfoAddressFor(m_state, m_state.picker.ContextFoodCode);
        if (!address.empty()) QDesktopServices::openUrl(QUrl(Q(address)));  // a failure is ignored
    });
    connect(tabort, &QAction::triggered, this, [this] {
        if (RemoveContextEntryFromFavourites(m_state)) redrawList(true);
    });
    connect(expired, &QAction::triggered, this,
            [this] { afterOriginSearch(AskShowExpired(m_state, m_prompts, Edit1->text().toStdString())); });

    // Fills the group box from whatever groups the state already holds.
    redrawGroups();
}

// Returns a copy of the entry under the list's current row, or nothing.
std::optional<FoodListEntry> FoodPicker::selectedFood() const
{
    const int row = ListBoxLivs->currentRow();
    const auto& shown = m_state.picker.shown;
    // No current row gives -1, which the bounds check turns away just like a stale row past the
    // end of `shown`.
    if (row < 0 || row >= static_cast<int>(shown.size())) return std::nullopt;
    const FoodListEntry& entry = shown[static_cast<std::size_t>(row)];
    // Separators and the no-match row are never handed out as foods.
    if (!IsFoodEntry(entry)) return std::nullopt;
    return entry;
}

void FoodPicker::redrawList(bool selectFirst)
{
    // Updates are off while the list is rebuilt, so it repaints once at the end instead of once
    // per row.
    ListBoxLivs->setUpdatesEnabled(false);
    ListBoxLivs->clear();
    // Separators and the no-match row are shown subdued and can't be dragged.
    const Qt::ItemFlags notFood = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const QBrush subdued = ListBoxLivs->palette().brush(QPalette::Disabled, QPalette::Text);
    for (const FoodListEntry& entry : m_state.picker.shown) {
        auto* row = new QListWidgetItem(Q(entry.display), ListBoxLivs);
        // Each row carries its entry's key under `kFoodKeyRole`.
        row->setData(kFoodKeyRole, Q(entry.key));
        if (!IsFoodEntry(entry)) {
            // These flags leave out drag and drop, so only food rows can be dragged out of the
            // list.
            row->setFlags(notFood);
            row->setForeground(subdued);
        }
    }
    // With `selectFirst` false the list is left with no current row after `clear()`.
    if (selectFirst && ListBoxLivs->count() > 0) ListBoxLivs->setCurrentRow(0);
    ListBoxLivs->setUpdatesEnabled(true);
}

void FoodPicker::redrawGroups()
{
    // The blocker keeps the rebuilding from emitting the box's signals.
    const QSignalBlocker blocker(ComboBoxSLVgrupp);
    ComboBoxSLVgrupp->clear();
    for (const std::string& group : m_state.picker.groups) ComboBoxSLVgrupp->addItem(Q(group));
    // An empty group list gets index -1, which shows no group.
    ComboBoxSLVgrupp->setCurrentIndex(m_state.picker.groups.empty() ? -1 : m_state.picker.groupIndex);
}

void FoodPicker::redrawCompanies()
{
    const QSignalBlocker blocker(ComboBoxDabas);
    // The items are rebuilt only when the count differs from the state's, so a list of the same
    // length keeps its old texts and only the current index is set.
    if (ComboBoxDabas->count() != static_cast<int>(m_state.picker.dabasCompanies.size())) {
        ComboBoxDabas->clear();
        for (const std::string& company : m_state.picker.dabasCompanies) ComboBoxDabas->addItem(Q(company));
    }
    ComboBoxDabas->setCurrentIndex(m_state.picker.dabasCompanyIndex);
}

void FoodPicker::redrawFromState()
{
    redrawList(false);
    redrawGroups();
    redrawCompanies();
}

void FoodPicker::quickSearch()
{
    // Stopping the timer here means a call from `searchBoxEnter` is not followed by a second
    // search half a second later.
    Timer1->stop();
    FillFoodList(m_state, Edit1->text().toStdString());
    redrawList(false);
    redrawGroups();
}

void FoodPicker::searchBoxEnter()
{
    // A search still waiting for its timer runs now, so that Enter acts on what was typed.
    if (Timer1->isActive()) quickSearch();
    // Enter in the search box moves to the first row, ready for a second Enter that chooses it.
    if (ListBoxLivs->count() > 0) ListBoxLivs->setCurrentRow(0);
    ListBoxLivs->setFocus();
    const QString text = Edit1->text();
    // A text with a colon is also given to `AddTextRow`; the list has already moved to the first
    // row.
    if (text.contains(':')) AddTextRow(m_state, text.toStdString());
}

void FoodPicker::chooseRow(int row)
{
    // `foodAdded` carries the state's current row, read after the choice has been made.
    if (ChooseFoodListEntry(m_state, m_prompts, row)) emit foodAdded(m_state.CurrentRow);
}

bool FoodPicker::eventFilter(QObject* watched, QEvent* event)
{
    // The last search word is selected whenever the box gets the focus, so that the next food typed
    // replaces it; a click places the cursor as usual.
    if (watched == Edit1 && event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason) {
        Edit1->selectAll();
    }
    // Anything other than a key press goes on untouched once the focus case has been handled.
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == Edit1) {
        // Every key typed in the search box is reported, Enter included, before Enter is handled.
        emit searchKeyPressed();
        if (IsEnter(key)) {
            searchBoxEnter();
            return true;
        }
    } else if (watched == ListBoxLivs) {
        // Enter in the list does what the OK button does.
        if (IsEnter(key)) {
            chooseRow(ListBoxLivs->currentRow());
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            // Escape returns to the search box, where the focus rule selects the word so that it
            // can be typed over.
            Edit1->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FoodPicker::startSearchWith(const QString& text)
{
    // The key typed elsewhere begins the word: focus first, so that the text set is not selected.
    Edit1->setFocus();
    // Replacing the text after the focus has selected the old word leaves the cursor after the new
    // letter, with nothing selected.
    Edit1->setText(text);
    if (!Timer1->isActive()) Timer1->start();
}

void FoodPicker::showMealKindList(int meal)
{
    // The list chosen by the meal is shown with its first row current and the list focused.
    ShowMealKindList(m_state, meal);
    redrawList(true);
    ListBoxLivs->setFocus();
}

void FoodPicker::searchByPrompt()
{
    // A cancelled prompt or an empty result leaves the list and the focus as they were.
    if (!SearchByPrompt(m_state, m_prompts)) return;
    redrawList(true);
    redrawGroups();
    ListBoxLivs->setFocus();
}

void FoodPicker::focusSearchBox() { Edit1->setFocus(); }

void FoodPicker::applyStartLanguage()
{
    if (auto start = StartLanguageFor(m_state.CountryCode)) {
        // Any origin other than Norwegian or Danish falls back to the Swedish box.
        QCheckBox* box = start->originBox == OriginBox::Norsk  ? CheckBoxNorsk
                         : start->originBox == OriginBox::Dansk ? CheckBoxDansk
                                                                : CheckBoxSvensk;
        // Checking the box runs its click handler, as a click would.
        if (box->isChecked()) originClicked();
        else box->setChecked(true);
        Edit1->setText(Q(start->searchText));
        Edit1->selectAll();  // the hint goes away with the first key
    }
    // The first list always comes from `kStartSearchWord`, even though the search box now shows
    // the start text.
    FillFoodList(m_state, std::string(kStartSearchWord));
    redrawList(false);
    redrawGroups();
}

void FoodPicker::originClicked()
{
    FoodPickerState& picker = m_state.picker;
    // All three boxes are read each time, because each box's `toggled` lands here.
    picker.swedish = CheckBoxSvensk->isChecked();
    picker.norwegian = CheckBoxNorsk->isChecked();
    picker.danish = CheckBoxDansk->isChecked();
    afterOriginSearch(OriginBoxClicked(m_state, Edit1->text().toStdString()));
}

void FoodPicker::afterOriginSearch(int matches)
{
    redrawList(true);
    redrawGroups();
    redrawCompanies();
    // A search with no matches clears the box and puts the focus back in it for a new word.
    if (matches == 0) {
        Edit1->clear();
        Edit1->setFocus();
    } else {
        ListBoxLivs->setFocus();
    }
}

void FoodPicker::groupChosen(int index)
{
    // The search word is cleared so that the box does not seem to filter the group's list.
    Edit1->clear();
    FilterFoodGroup(m_state, index);
    redrawList(true);
    ListBoxLivs->setFocus();
}

void FoodPicker::dabasClicked(bool checked)
{
    // When `SwitchDabas` returns true the products are read after the timer's second has passed;
    // the status text set here is shown in the meantime.
    if (SwitchDabas(m_state, m_prompts, checked)) {
        TimerDabasInlasning->start();
        showStatus("Wait while reading");
    } else {
        // Otherwise the company box is flipped between shown and hidden.
        ComboBoxDabas->setVisible(!ComboBoxDabas->isVisible());
    }
    redrawList(false);
    redrawGroups();
}

void FoodPicker::loadDabas()
{
    TimerDabasInlasning->stop();
    // The callback gets the running count: 500 and 1000 show a message, 1234 does not.
    LoadDabasIndex(m_state, [this](int read) {
        // Every record would repaint thousands of times; a step of 500 still shows progress.
        if (read % 500 == 0) showStatus(QString::number(read) + " products. Wait!!!");
    });
    redrawCompanies();
    ComboBoxDabas->setVisible(true);
    // An empty text clears the status bar message.
    showStatus({});
}

void FoodPicker::companyChosen(int index)
{
    // A false result leaves the list, boxes and focus as they were.
    if (!SearchDabasCompany(m_state, index)) return;
    redrawList(true);
    redrawGroups();
    ListBoxLivs->setFocus();
}

void FoodPicker::openContextMenu(int row, const QPoint& globalPos)
{
    // The menu opens only when `SetContextEntry` accepts the row, and that entry is what its
    // commands act on.
    if (!SetContextEntry(m_state, row)) return;
    PopupMenu1->popup(globalPos);
}

void FoodPicker::showStatus(const QString& text)
{
    // Does nothing until `setStatusBar` has given it a bar.
    if (!m_statusBar) return;
    if (text.isEmpty()) {
        m_statusBar->clearMessage();
        return;
    }
    m_statusBar->show();
    m_statusBar->showMessage(text);
    // `repaint` paints at once instead of queueing an update, so the text appears even while the
    // caller keeps the event loop busy.
    m_statusBar->repaint();
}

}  // namespace velmora
