#include "platform/languageswitch.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>

#include "language/languageblocks.h"
#include "platform/datafolder.h"
#include "platform/qtlanguage.h"
#include "platform/textfile.h"
#include "platform/windowtexts.h"
#include "program/recalculate.h"
#include "widgets/keyboard.h"
#include "widgets/text.h"

namespace velmora {
namespace {

constexpr const char* kLanguageProperty = "velmoraLanguage";

// The main window's meal buttons in meal order; every switch copies their captions into the meal
// column of the settings window.
constexpr const char* kMealButtons[] = {"SpeedButton1",  "SpeedButton2",  "SpeedButton3",
                                        "SpeedButton4",  "SpeedButton12", "SpeedButton13",
                                        "SpeedButton14", "SpeedButton15", "SpeedButton16"};

void ApplyBlock(QWidget* window, int languageCode)
{
    const std::string name = S(window->objectName());
    for (const BlockEntry& entry : LanguageBlock(languageCode)) {
        if (entry.window != name) continue;
        SetWindowText(window, Q(entry.object), Q(entry.property), Q(entry.text));
    }
}

QWidget* FindWindow(QWidget* main, const char* name)
{
    for (QWidget* window : ProgramWindows(main)) {
        if (window->objectName() == name) return window;
    }
    return nullptr;
}

}  // namespace

LanguageSwitch::LanguageSwitch(ProgramState& state, QWidget* mainWindow)
    : QObject(mainWindow), m_state(state), m_main(mainWindow)
{
    qApp->installEventFilter(this);
}

void LanguageSwitch::ApplyTo(QWidget* window)
{
    const int language = m_state.texts.languageCode;
    ApplyBlock(window, kLanguageSwedish);
    if (language != kLanguageSwedish) ApplyBlock(window, language);
    window->setProperty(kLanguageProperty, language);
}

void LanguageSwitch::Switch(int languageCode)
{
    if (LanguageName(languageCode).empty()) return;
    SwitchLanguageTexts(m_state.texts, languageCode);
    // The group box's first item is the heading, a language text.
    for (auto* groups : {&m_state.picker.groups, &m_state.picker.allGroups}) {
        if (!groups->empty()) groups->front() = m_state.texts.foodGroupHeading;
    }
    ApplyQtLanguage(languageCode);
    ApplyLanguageFile();
    for (QWidget* window : ProgramWindows(m_main)) ApplyTo(window);
    ApplyVisibility();

    // The meal column of the settings window names the meals as the buttons do.
    if (QWidget* settings = FindWindow(m_main, "FormInst")) {
        if (auto* grid = settings->findChild<QTableWidget*>("StringGrid1")) {
            for (int m = 0; m < 9; ++m) {
                auto* button = m_main->findChild<QAbstractButton*>(kMealButtons[m]);
                if (button && grid->item(m + 1, 0)) grid->item(m + 1, 0)->setText(button->text());
            }
        }
    }
    for (QMenuBar* bar : m_main->findChildren<QMenuBar*>()) AssignAccessLetters(bar);
    for (QMenu* menu : m_main->findChildren<QMenu*>()) {
        if (!qobject_cast<QMenu*>(menu->parent()) && !qobject_cast<QMenuBar*>(menu->parent())) AssignAccessLetters(menu);
    }
    // Meal names, headings and chart labels are drawn from the language texts: show them now.
    Recalculate(m_state);
    emit switched();
}

// sprak.skv in the data folder: the main window's captions, one column per language. A missing
// file leaves them as they are.
void LanguageSwitch::ApplyLanguageFile()
{
    std::vector<std::string> lines;
    ReadTextLines(FindSmallFile(m_state.dataFolder, "sprak.skv"), lines);
    for (const MainWindowCaption& caption : LanguageFileCaptions(lines, m_state.texts.languageCode)) {
        // The first meal's button shows the short breakfast name, which printouts use too.
        if (caption.number == 1) m_state.texts.mealShortNames[0] = caption.text;
        SetWindowText(m_main, Q(caption.object), "text", Q(caption.text));
    }
}

// What the languages show and hide: the activities and per-kilogram norms, the product database
// and the top list's per-100-gram label are Swedish and Norwegian matters.
void LanguageSwitch::ApplyVisibility()
{
    const int language = m_state.texts.languageCode;
    const bool nordic = language == kLanguageSwedish || language == kLanguageNorwegian;
    const bool danish = language == kLanguageDanish;
    auto action = [this](const char* name) {
        for (QAction* a : m_main->findChildren<QAction*>(name)) {
            if (OwnerWindow(a) == m_main) return a;
        }
        return static_cast<QAction*>(nullptr);
    };
    if (QAction* a = action("Aktiviteter1")) a->setVisible(nordic);
    if (QAction* a = action("Perkgkroppsvikt1")) a->setVisible(!danish);
    if (QAction* a = action("Dabas1")) a->setVisible(!danish);
    if (auto* dabas = m_main->findChild<QCheckBox*>("CheckBoxDabas")) {
        // Unchecking runs the box's click handler, as a click would.
        if (!nordic && dabas->isChecked()) dabas->click();
        dabas->setVisible(nordic);
    }
    if (QWidget* topList = FindWindow(m_main, "FormToppen")) {
        if (auto* label = topList->findChild<QLabel*>("Label2")) label->setVisible(!danish);
    }
}

bool LanguageSwitch::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show) {
        auto* window = qobject_cast<QWidget*>(watched);
        if (window && window->isWindow() && !qobject_cast<QMenu*>(window) && !window->objectName().isEmpty() &&
            window->property(kLanguageProperty).toInt() != m_state.texts.languageCode) {
            ApplyTo(window);
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace velmora
