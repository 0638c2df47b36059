/*
 * Serves as the main window: it places the meal grid, the food picker and the result charts in two
 * splitters, wires their signals to one another, builds the menu bar from the kMenu table and
 * holds the recent-calculations panel and the recovery-copy timer. Each menu action is kept in
 * m_actions under its object name and starts disabled; code that connects a handler to it enables
 * it. CreateOtherWindows and CreateSmallViews create the secondary windows and enable their
 * entries, relying on the actions made by BuildMenu in the constructor. FinishStartup clears the
 * startup flag, applies the start language and recalculates. The Caption refresh hook sets the
 * title and keeps the recovery copy in step with unsaved changes, and closing asks to save, writes
 * the closing files and removes the copy.
 */
#include "mainwindow/tform1.h"

#include <string_view>

#include <QAction>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "program/calculationfile.h"
#include "program/recalculate.h"
#include "program/workspace_ops.h"
#include "calcnotes/tformdagfarger.h"
#include "calcnotes/tforminfo.h"
#include "composition/compositionwindows.h"
#include "figures/tformsiffror.h"
#include "figures/tformvisanv.h"
#include "foodtables/install.h"
#include "help/guidehelp.h"
#include "mainwindow/foodpicker.h"
#include "mainwindow/mealgrid.h"
#include "program/recovery.h"
#include "mainwindow/resultcharts.h"
#include "program/startfiles.h"
#include "mainwindow/tforminst.h"
#include "norms/tformaktiv.h"
#include "norms/tformaktskapa.h"
#include "norms/tformegennorm.h"
#include "norms/tformharris.h"
#include "norms/tformkgkroppsvikt.h"
#include "diabetes/diabeteswindows.h"
#include "diabetes/tformketogen.h"
#include "norms/tformnorm.h"
#include "norms/tformperson.h"
#include "reports/tformutskriftsval2.h"
#include "recipes/recipewindows.h"
#include "analyses/tformbalansera.h"
#include "analyses/tformjamfor.h"
#include "analyses/tformtoppen.h"
#include "statistics/install.h"
#include "platform/languageswitch.h"
#include "platform/qtlanguage.h"
#include "widgets/controls.h"
#include "widgets/keyboard.h"
#include "widgets/layout.h"
#include "widgets/text.h"

namespace velmora {
namespace {

// The program's information page on the web.
constexpr const char* kInfoPage = "https://www.velmora.se/program";

// The first item of the recent-calculations list closes it.
const QString kCloseItem = QString(40, ' ') + "CLOSE";

// One row of the menu table. name becomes the object name and the key in m_actions, a caption of
// "-" becomes a separator, and a hidden item is built but made invisible.
struct MenuItem {
    const char* name;
    const char* caption;
    int level;  // 0 top menu, 1 item, 2 item of a submenu
    bool hidden = false;
};

// The main menu in order. Items whose windows come with later work are present and disabled.
const MenuItem kMenu[] = {
    {"Arkiv1", "Arkiv", 0},
    {"Nyberkning1", "Ny beräkning", 1},
    {"Hmtaberkning1", "Hämta beräkning", 1},
    {"SparaBerkning1", "Spara Beräkning", 1},
    {"senaste1", "Tidigare beräkningar", 1},
    {"Mailaberkning1", "Maila beräkning", 1},
    {"N1", "-", 1},
    {"Utskrift1", "Utskrift", 1, true},
    {"Utskrift21", "Utskrift", 1},
    {"Utskriftrecept1", "Utskrift recept", 1, true},
    {"Utskrifttillstatistikfil1", "Utskrift till statistikfil", 1},
    {"Jamforberakningar1", "Jämför beräkningar", 1},
    {"N2", "-", 1},
    {"Extrainfo1", "Info om denna beräkning", 1},
    {"N5", "-", 1},
    {"Recept1", "Recept", 1, true},
    {"Hmtaettrecepttilldennamltid1", "Hämta ett recept till denna måltid", 1, true},
    {"N3", "-", 1},
    {"Lgguppettreceptiartikelregistret1", "Lägg upp recept i artikelregistret", 1},
    {"Divideranerettrecept1", "Dividera ner ett recept", 1},
    {"Namngedagar1", "Namnge dagar", 1},
    {"Instllningar1", "Inställningar", 1},
    {"N4", "-", 1},
    {"Radera", "Radera beräkningar", 1},
    {"namnsoek", "Sök på namn", 1, true},
    {"N6", "-", 1},
    {"ketogen", "Ketogen kost", 1, true},
    {"Kostunderskningar1", "Kostundersökningar", 1, true},
    {"Redigera1", "Redigera", 0},
    {"Kopieradennamltid2", "Kopiera denna måltid", 1},
    {"Klistraindennamltid1", "Klistra in måltid", 1},
    {"Kopieradag1", "Kopiera dag", 1},
    {"klistraindag", "Klistra in dag", 1},
    {"Kokbok2", "Kokbok", 0},
    {"Vemrdu1", "Normer", 0},
    {"Standardnormer1", "Standardnormer, SNR", 1},
    {"Aktiviteter1", "Aktiviteter", 1},
    {"veckoaktiviteter", "Aktiviteter detaljerat", 1, true},
    {"Angesjlvnskadenergifrbrukning1", "Ange själv önskad energiförbrukning", 1},
    {"HarrisBenedikt1", "Harris Benedict energy estimation", 1},
    {"Personlignorm1", "Personlig norm, BMI", 1},
    {"Perkgkroppsvikt1", "Per kg kroppsvikt", 1},
    {"Ketogenkost1", "Ketogen kost", 1, true},
    {"Vljnringsmnen1", "Välj näringsämnen", 0},
    {"Nringstoppen1", "Näringstoppen", 0},
    {"Livsmedelstabell1", "Register", 0},
    {"Livsmedelsverket1", "Nationella databaser", 1},
    {"Fabrikanter1", "Zidovids företag", 1},
    {"Egna1", "Egna", 1},
    {"Dabas1", "Dabas - livsmedelsföretag", 1},
    {"Receptregister1", "Recept egna", 1, true},
    {"Receptregister2", "Recept allmänna", 1, true},
    {"Vljsprk1", "Language", 0},
    {"Svenska1", "Svenska", 1},
    {"Danska1", "Dansk", 1},
    {"Norska1", "Norsk", 1},
    {"Engelska1", "English", 1},
    {"wwwInfo", "wwwInfo", 0},
    {"Hjlp1", "Hjälp", 0},
    {"Copyright1", "Copyright", 0},
};

}  // namespace

TForm1::TForm1(ProgramState& state, QWidget* parent) : QMainWindow(parent), m_state(state), m_prompts(this)
{
    setObjectName("Form1");
    setWindowTitle("Velmora");
    m_state.writeListsOnChange = true;

    // The three panes share the window's ProgramState and its Prompts; each redraws itself from
    // the state.
    m_grid = new MealGrid(m_state, P(), this);
    m_picker = new FoodPicker(m_state, P(), this);
    m_charts = new ResultCharts(m_state, P(), this);

    auto* top = new QSplitter(Qt::Horizontal);
    top->setObjectName("SplitterTop");
    // A pane squeezed to nothing would hide its controls; the window's minimum size keeps them.
    top->setChildrenCollapsible(false);
    top->addWidget(m_grid);
    top->addWidget(m_picker);
    // The grid gets three parts of the width to the picker's two, and the upper row and the charts
    // share the height equally.
    top->setStretchFactor(0, 3);
    top->setStretchFactor(1, 2);
    auto* whole = new QSplitter(Qt::Vertical);
    whole->setObjectName("SplitterMain");
    whole->setChildrenCollapsible(false);
    whole->addWidget(top);
    whole->addWidget(m_charts);
    whole->setStretchFactor(0, 1);
    whole->setStretchFactor(1, 1);
    setCentralWidget(whole);

    // The panes talk through signals only: typed letters start a food search, a second press of
    // the current meal button shows the meal-kind list, a key in the search hides the unit list,
    // an added food focuses its row, and a commit in the grid returns the focus to the search box.
    connect(m_grid, &MealGrid::forwardTyping, m_picker, &FoodPicker::startSearchWith);
    connect(m_grid, &MealGrid::mealButtonPressedAgain, m_picker, &FoodPicker::showMealKindList);
    connect(m_picker, &FoodPicker::searchKeyPressed, m_grid, &MealGrid::hideUnitList);
    connect(m_picker, &FoodPicker::foodAdded, m_grid, &MealGrid::focusRow);
    connect(m_grid, &MealGrid::searchFocusRequested, m_picker, &FoodPicker::focusSearchBox);
    // The grid asks the picker at the moment "Byt alla" runs, so it always gets the current
    // selection rather than one stored earlier.
    m_grid->setSelectedFoodSource([this] { return m_picker->selectedFood(); });

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    setStatusBar(StatusBar1);
    m_picker->setStatusBar(StatusBar1);

    // "Tidigare beräkningar": a list of recent files with its close button, over the main window.
    m_recentPanel = new QWidget(this, Qt::Tool);
    m_recentPanel->setObjectName("PanelTidigareFiler");
    m_recentPanel->setWindowTitle("Tidigare beräkningar");
    ListBoxTidigareFiler = new QListWidget(m_recentPanel);
    ListBoxTidigareFiler->setObjectName("ListBoxTidigareFiler");
    ButtonClose = new QPushButton("Close", m_recentPanel);
    ButtonClose->setObjectName("ButtonClose");
    auto* recentLayout = new QVBoxLayout(m_recentPanel);
    recentLayout->addWidget(ListBoxTidigareFiler);
    recentLayout->addWidget(ButtonClose);
    m_recentPanel->resize(620, 360);
    connect(ButtonClose, &QPushButton::clicked, m_recentPanel, &QWidget::hide);
    CloseOnEscape(m_recentPanel, ButtonClose);
    // Row 0 of the list is kCloseItem, and the file rows start at 1; RecentCalculationClicked maps
    // them back to file indices.
    connect(ListBoxTidigareFiler, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { RecentCalculationClicked(ListBoxTidigareFiler->row(item)); });
    connect(ListBoxTidigareFiler, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { RecentCalculationClicked(ListBoxTidigareFiler->row(item)); });

    TimerAterstall = new QTimer(this);
    TimerAterstall->setObjectName("TimerAterstall");
    // The timer is single-shot, and FollowRecoveryCopy starts it only when it is not already
    // running. The copy is therefore written one interval after the first unsaved change instead
    // of being put off by every later change.
    TimerAterstall->setSingleShot(true);
    TimerAterstall->setInterval(kRecoveryIntervalMs);
    connect(TimerAterstall, &QTimer::timeout, this, &TForm1::WriteRecoveryCopyNow);

    m_languages = new LanguageSwitch(m_state, this);
    // The language switch redraws what holds language texts: the food list's group box.
    connect(m_languages, &LanguageSwitch::switched, m_picker, &FoodPicker::redrawFromState);
    // BuildMenu runs after the panes exist, because it moves the grid's edit actions into the menu
    // "Redigera".
    BuildMenu();
    KeepCaptionsReadable(this);
    // Every refresh of the caption view sets the title and then decides whether the recovery copy
    // must be written, kept or removed.
    m_refreshed = m_state.views.refresh.Subscribe(View::Caption, [this] {
        Refresh();
        FollowRecoveryCopy();
    });
    resize(1280, 860);
}

TForm1::~TForm1() = default;

void TForm1::CreateOtherWindows()
{
    // The program's creation order; windows of later work take their places in it.
    m_norm = new TFormNorm(m_state, P(), this);
    auto* activityTable = new TFormAktskapa(m_state, P(), this);
    auto* activities = new TFormAktiv(m_state, P(), this);
    m_settings = new TFormInst(m_state, P(), this);
    auto* ownNorm = new TFormEgenNorm(m_state, P(), this);
    auto* harris = new TFormHarris(m_state, P(), this);
    auto* person = new TFormPerson(m_state, P(), this);
    auto* perKg = new TFormKgKroppsvikt(m_state, P(), this);
    auto* topList = new TFormToppen(m_state, P(), this);

    // enable looks the action up by its table name, turns it on and connects its triggered signal
    // to the given callable.
    auto enable = [this](const char* name, auto show) {
        QAction* action = m_actions[name];
        action->setEnabled(true);
        connect(action, &QAction::triggered, this, show);
    };
    enable("Aktiviteter1", [activities] { activities->ShowFromMenu(); });
    enable("Angesjlvnskadenergifrbrukning1", [ownNorm] { ownNorm->ShowFromMenu(); });
    enable("HarrisBenedikt1", [harris] { harris->ShowFromMenu(); });
    enable("Personlignorm1", [person] { person->ShowFromMenu(); });
    enable("Perkgkroppsvikt1", [perKg] { perKg->ShowFromMenu(); });
    enable("Nringstoppen1", [topList] { topList->ShowFromMenu(); });
    CloseOnEscape(topList);
    // Esc takes a window's own cancel button where it has one; the others just close.
    CloseOnEscape(ownNorm, ownNorm->findChild<QPushButton*>("ButtonAvbryt"));
    CloseOnEscape(harris, harris->findChild<QPushButton*>("Button1"));
    CloseOnEscape(person, person->findChild<QPushButton*>("ButtonAvbryt"));
    // These windows have no cancel button of their own, so Esc just closes them.
    for (QWidget* window : std::initializer_list<QWidget*>{m_norm, activityTable, activities, m_settings, perKg}) {
        CloseOnEscape(window);
    }

    // The ketogenic calculator sits with the other norm windows under Normer, where users look for it.
    auto* ketogenic = new TFormKetogen(m_state, P(), this);
    // The entry under Normer and the hidden entry "ketogen" open the same window. Only the Normer
    // entry is made visible, overriding its hidden flag in the table.
    for (const char* name : {"Ketogenkost1", "ketogen"}) enable(name, [ketogenic] { ketogenic->ShowFromMenu(); });
    m_actions["Ketogenkost1"]->setVisible(true);
    // Access letters for Normer are assigned again once the ketogenic entry has been shown there.
    AssignAccessLetters(m_actions["Vemrdu1"]->menu());
    CloseOnEscape(ketogenic);
    CreateSmallViews();
    // The windows of each subsystem, one installer a line, in the program's creation order.
    InstallCompositionWindows(*this);
    InstallDiabetesWindows(*this);
    InstallReportWindows(*this);
    InstallFoodTableWindows(*this);
    InstallRecipeWindows(*this);
    InstallStatisticsWindows(*this);
    InstallBalanceWindow(*this);
    InstallComparisonWindow(*this);
}

void TForm1::CreateSmallViews()
{
    m_figures = new TFormsiffror(m_state, this);
    auto* figuresButton = m_charts->findChild<QPushButton*>("ButtonVisaSiffror");
    // "ButtonVisaSiffror" is the only analysis button enabled here, and the handler acts on that
    // name alone, so the other buttons' requests are ignored.
    figuresButton->setEnabled(true);
    connect(m_charts, &ResultCharts::analysisRequested, this, [this](const QString& button) {
        if (button == "ButtonVisaSiffror") m_figures->ShowFigures();
    });

    m_per100g = new TFormVisaNv(m_state, P(), this);
    // The per-100 g command of the picker is enabled only if the picker has an action of that
    // name.
    if (auto* per100g = m_picker->findChild<QAction*>("Visanringenper100g1")) per100g->setEnabled(true);
    connect(m_picker, &FoodPicker::showPer100gRequested, this,
            [this](const QString& code) { m_per100g->ShowFood(S(code)); });
    connect(m_picker, &FoodPicker::foodListClicked, m_per100g, &TFormVisaNv::MainWindowClicked);
    // Clicks in the food list and in the meal grid's cells both reach the per-100 g window, so it
    // can follow what the user points at.
    connect(m_grid->findChild<QTableWidget*>("StringGridMaltid"), &QTableWidget::cellClicked, m_per100g,
            &TFormVisaNv::MainWindowClicked);

    auto* info = new TFormInfo(m_state, this);
    auto* dayNames = new TFormDagsnamn(m_state, P(), this);
    auto enable = [this](const char* name, auto show) {
        QAction* action = m_actions[name];
        action->setEnabled(true);
        connect(action, &QAction::triggered, this, show);
    };
    enable("Extrainfo1", [info] { ShowFromMenu(info); });
    enable("Namngedagar1", [dayNames] { dayNames->ShowFromMenu(); });

    // The period chart's day list: "Dagar" shows it, the other two chart modes hide it.
    auto* dayColours = new TFormDagFarger(m_state, this);
    // "Dagar" shows the day list beside the main window, and "Måltid" and "Dag" hide it.
    connect(m_charts->findChild<QToolButton*>("SpeedButton11"), &QToolButton::clicked, dayColours,
            [this, dayColours] { dayColours->ShowBeside(this); });
    for (const char* other : {"SpeedButton9", "SpeedButton10"}) {
        connect(m_charts->findChild<QToolButton*>(other), &QToolButton::clicked, dayColours, &QWidget::hide);
    }

    auto* copyright = new TFormCopyright(m_state.dataFolder, this);
    enable("Copyright1", [copyright] { ShowFromMenu(copyright); });
    // A page that cannot be opened is nothing the user has to be told about.
    enable("wwwInfo", [] { QDesktopServices::openUrl(QUrl(kInfoPage)); });
    // The guide is built in and opens offline, at the page of this window.
    enable("Hjlp1", [this] { OpenGuideFor(this); });

    for (QWidget* window : std::initializer_list<QWidget*>{m_figures, m_per100g, info, dayNames, dayColours, copyright})
        CloseOnEscape(window);
}

void TForm1::FinishStartup()
{
    // The startup flag is cleared before the language switch or the Recalculate below runs.
    m_state.StartupInProgress = false;
    m_picker->applyStartLanguage();
    // The switch recalculates; without one the start has to.
    if (auto start = StartLanguageFor(m_state.CountryCode)) {
        m_languages->Switch(start->language);
    } else {
        ApplyQtLanguage(m_state.texts.languageCode);
        Recalculate(m_state);
    }
    // Until the first change the caption is the start norm's, as its window set it.
    m_state.mainCaption = m_state.norm.text;
    // The title is set from the norm's caption assigned just above.
    Refresh();
}

QAction* TForm1::Action(const QString& name) const
{
    // find is used instead of operator[], so an unknown name gives nullptr rather than adding an
    // empty entry.
    auto it = m_actions.find(name);
    return it == m_actions.end() ? nullptr : it->second;
}

namespace {
// Entries of the menu bar that are commands rather than menus.
bool IsMenuBarCommand(std::string_view name)
{
    // A linear scan of six names. For example, "Hjlp1" gives true and "Arkiv1" gives false.
    for (std::string_view command : {"Kokbok2", "Vljnringsmnen1", "Nringstoppen1", "wwwInfo", "Hjlp1", "Copyright1"}) {
        if (name == command) return true;
    }
    return false;
}
}  // namespace

void TForm1::BuildMenu()
{
    // A single pass over kMenu: top is the menu last opened by a level-0 entry, and the items that
    // follow are added to it.
    QMenuBar* bar = menuBar();
    bar->setObjectName("MainMenu1");
    QMenu* top = nullptr;
    QMenu* sub = nullptr;
    for (const MenuItem& item : kMenu) {
        if (item.level == 0 && IsMenuBarCommand(item.name)) {
            // An entry of the menu bar itself that runs a command: a menu would open empty.
            QAction* command = bar->addAction(QString::fromUtf8(item.caption));
            command->setObjectName(item.name);
            command->setEnabled(false);
            m_actions[item.name] = command;
            top = nullptr;
            sub = nullptr;
            continue;
        }
        if (item.level == 0) {
            top = bar->addMenu(QString::fromUtf8(item.caption));
            top->setObjectName(item.name);
            top->menuAction()->setObjectName(item.name);
            m_actions[item.name] = top->menuAction();
            sub = nullptr;
            continue;
        }
        QMenu* into = item.level == 2 && sub ? sub : top;
        // A separator is a QAction too, so it gets its name and is stored like the other items.
        QAction* action = QString(item.caption) == "-" ? into->addSeparator() : into->addAction(QString::fromUtf8(item.caption));
        action->setObjectName(item.name);
        action->setVisible(!item.hidden);
        action->setEnabled(false);
        m_actions[item.name] = action;
    }
    // The Language entry is hidden for the country codes that HidesOriginChoice names.
    m_actions["Vljsprk1"]->setVisible(!HidesOriginChoice(m_state.CountryCode));

    // The copy and paste commands belong to the meal grid.
    QMenu* edit = bar->findChild<QMenu*>("Redigera1");
    // Each grid action replaces the disabled placeholder of the same object name at the same
    // place. m_actions is then pointed at the grid's action, so a lookup by name finds the working
    // command.
    for (QAction* action : m_grid->editActions()) {
        QAction* placeholder = m_actions[action->objectName()];
        edit->insertAction(placeholder, action);
        edit->removeAction(placeholder);
        placeholder->deleteLater();
        m_actions[action->objectName()] = action;
    }

    auto enable = [this](const char* name, auto slot) {
        QAction* action = m_actions[name];
        action->setEnabled(true);
        connect(action, &QAction::triggered, this, slot);
    };
    enable("Nyberkning1", [this] { NewCalculationCommand(); });
    enable("Hmtaberkning1", [this] { LoadCommand(); });
    enable("SparaBerkning1", [this] { SaveCommand(); });
    enable("senaste1", [this] { ShowRecentCalculations(); });
    enable("Radera", [this] { DeleteCalculations(); });
    enable("Mailaberkning1", [this] { P().inform(m_state.texts.mailHelp); });
    // Each language entry captures its code by value, and the switch later recalculates and
    // redraws.
    for (auto [name, language] : {std::pair{"Svenska1", kLanguageSwedish}, std::pair{"Engelska1", kLanguageEnglish},
                                  std::pair{"Danska1", kLanguageDanish}, std::pair{"Norska1", kLanguageNorwegian}}) {
        const int code = language;
        enable(name, [this, code] { m_languages->Switch(code); });
    }
    enable("namnsoek", [this] { m_picker->searchByPrompt(); });
    m_actions["namnsoek"]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    // Qt switches off the shortcut of a hidden action, so the window holds the key itself.
    auto* search = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    search->setObjectName("ShortcutNamnsoek");
    search->setContext(Qt::WindowShortcut);
    connect(search, &QShortcut::activated, this, [this] { m_actions["namnsoek"]->trigger(); });
    // These two handlers read m_settings and m_norm when they are triggered, and
    // CreateOtherWindows sets both pointers.
    enable("Instllningar1", [this] {
        m_settings->show();
        m_settings->raise();
    });
    enable("Standardnormer1", [this] {
        m_norm->show();
        m_norm->raise();
    });
    AssignAccessLetters(bar);
    OpenMenuOnF10(this);
}

void TForm1::Refresh()
{
    setWindowTitle(Q(m_state.mainCaption));
}

void TForm1::OfferRecovery()
{
    // If the recovery copy was not restored, the flag stays false, so FollowRecoveryCopy never
    // removes a copy this window did not take over.
    if (!velmora::OfferRecovery(m_state, P())) return;
    // The restored calculation is the one the copy now stands for.
    m_recoveryCopyOurs = true;
    FollowRecoveryCopy();
}

// Every change ends in Recalculate, which runs this: a changed calculation gets its copy within
// the interval; one without unsaved changes (saved, loaded or new) needs none.
void TForm1::FollowRecoveryCopy()
{
    // The cookbook composes in a calculation of its own while this window's is kept aside: the copy
    // stays the one of the kept calculation.
    if (m_state.recipes.CookbookMode) {
        // In cookbook mode the timer stops, and the copy of the kept calculation is neither
        // written nor removed.
        TimerAterstall->stop();
        return;
    }
    // A dirty calculation only starts the timer, and the copy is written when it fires. A clean
    // one stops the timer, and the copy is removed only if this window wrote or restored it.
    if (m_state.CalculationDirty) {
        if (!TimerAterstall->isActive()) TimerAterstall->start();
        return;
    }
    TimerAterstall->stop();
    if (m_recoveryCopyOurs) {
        RemoveRecoveryCopy(m_state);
        m_recoveryCopyOurs = false;
    }
}

void TForm1::WriteRecoveryCopyNow()
{
    // The state is checked again when the timer fires, since a save or the cookbook may have come
    // in between. For example, if the calculation was saved meanwhile, nothing is written.
    if (!m_state.CalculationDirty || m_state.recipes.CookbookMode) return;
    // A copy that cannot be written leaves nothing worse than before; the next change tries again.
    if (WriteRecoveryCopy(m_state)) m_recoveryCopyOurs = true;
}

void TForm1::NewCalculationCommand()
{
    // Recalculate runs the refresh hooks, so the title and the recovery copy follow the new
    // calculation.
    NewCalculation(m_state, P());
    Recalculate(m_state);
}

void TForm1::LoadCommand()
{
    LoadCalculation(m_state, P());
}

void TForm1::SaveCommand()
{
    // After a save the title is updated, and FollowRecoveryCopy removes the copy if the
    // calculation is now clean.
    SaveCalculation(m_state, P());
    Refresh();
    FollowRecoveryCopy();
}

void TForm1::ShowRecentCalculations()
{
    ListBoxTidigareFiler->clear();
    ListBoxTidigareFiler->addItem(kCloseItem);
    // The files are listed from row 1 in the state's order.
    for (const auto& path : m_state.recentCalculationFiles) ListBoxTidigareFiler->addItem(Q(path.string()));
    m_recentPanel->show();
    m_recentPanel->raise();
}

void TForm1::RecentCalculationClicked(int row)
{
    m_recentPanel->hide();
    // Example: row 1 loads recentCalculationFiles[0]. Row 0, the close item, or a row past the
    // list only hides the panel.
    if (row <= 0 || row > static_cast<int>(m_state.recentCalculationFiles.size())) return;
    // The path is handed over through presetFileName, which the load reads.
    m_state.presetFileName = m_state.recentCalculationFiles[static_cast<std::size_t>(row - 1)];
    LoadCommand();
}

void TForm1::DeleteCalculations()
{
    FileDialog dialog{"Välj beräkning som du vill radera.", "velmora|*.diet", m_state.fileDialogStartFolder, false};
    // The dialog opens again after each deletion until the user cancels it. The error_code
    // overload lets a missing companion file pass without an exception.
    while (auto chosen = P().openFile(dialog)) {
        std::error_code ignored;
        // The calculation file and every companion file of the same base name are removed.
        for (const char* extension : {".diet", ".txt", ".dnamn", ".norm", ".akt", ".enorm", ".harris"}) {
            std::filesystem::remove(CompanionPath(*chosen, extension), ignored);
        }
        P().inform(CompanionPath(*chosen, ".diet").string() + " borttagen");
    }
}

void TForm1::closeEvent(QCloseEvent* event)
{
    if (m_state.CalculationDirty) {
        // With unsaved changes, Cancel keeps the window open and Yes must save successfully. No
        // closes without saving.
        Answer answer = P().ask(m_state.texts.saveBeforeNew, Buttons::YesNoCancel);
        if (answer == Answer::Cancel) {
            event->ignore();
            return;
        }
        // A save that was cancelled or failed keeps the program running, so nothing is lost.
        if (answer == Answer::Yes && !SaveCalculation(m_state, P())) {
            event->ignore();
            return;
        }
    }
    // The closing files are written first, and then the timer is stopped and the copy is removed,
    // so no pending timeout writes a new copy after the close.
    WriteCloseFiles(m_state);
    TimerAterstall->stop();
    RemoveRecoveryCopy(m_state);
    m_recoveryCopyOurs = false;
    m_recentPanel->hide();
    event->accept();
}

}  // namespace velmora
