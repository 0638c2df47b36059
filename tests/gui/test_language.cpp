#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QtTest>

#include <algorithm>
#include <map>
#include <set>

#include "guisupport.h"
#include "help/tformhjalp.h"
#include "language/languageblocks.h"
#include "mainwindow/tform1.h"
#include "platform/windowtexts.h"

using namespace velmora;
using velmora::guitest::GuiFixture;
using velmora::guitest::ScriptedPrompts;

namespace {

// Whether a language's table is written for the windows: not empty, nor only the command line's texts.
bool WindowsTranslated(int language)
{
    const std::vector<BlockEntry>& block = LanguageBlock(language);
    return std::any_of(block.begin(), block.end(), [](const BlockEntry& e) { return e.window != "velmora-cli"; });
}

QString Escaped(const QString& text)
{
    QString out;
    for (QChar c : text) {
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else out += c;
    }
    return out;
}

}  // namespace

class TestLanguage : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<GuiFixture> fixture;
    std::unique_ptr<ProgramState> state;
    std::unique_ptr<TForm1> window;
    std::unique_ptr<TFormHjalp> help;
    ScriptedPrompts prompts;

    void Start(bool finish = true)
    {
        fixture = std::make_unique<GuiFixture>();
        fixture->Table("nalvex100", "Kod\tLivsmedel\tPortionsstorlek\tEnhet\tEnergi _kJ_ _kJ_\n1\tBanan\t120\tst\t380\n");
        state = fixture->Start();
        prompts = {};
        window = std::make_unique<TForm1>(*state);
        window->SetPrompts(&prompts);
        window->CreateOtherWindows();
        help = std::make_unique<TFormHjalp>();
        if (finish) window->FinishStartup();
    }

private slots:
    void cleanup()
    {
        QVERIFY2(prompts.unexpected.empty(), prompts.unexpected.empty() ? "" : prompts.unexpected.front().c_str());
        help.reset();
        window.reset();
        state.reset();
        fixture.reset();
    }

    // After each switch every text a table sets shows that table's text: nothing of the language
    // before is left, in any window. Languages whose table is still empty are left out.
    void everyWindowShowsTheChosenLanguage()
    {
        Start();
        std::vector<int> languages;
        for (int language : {kLanguageEnglish, kLanguageDanish, kLanguageNorwegian}) {
            if (WindowsTranslated(language)) languages.push_back(language);
        }
        std::vector<int> order{kLanguageSwedish};
        for (int language : languages) order.insert(order.end(), {language, kLanguageSwedish});
        for (std::size_t i = 0; i < languages.size(); ++i) order.push_back(languages[i]);
        if (languages.size() > 1) order.push_back(languages.front());
        std::map<QString, QWidget*> windows;
        for (QWidget* w : ProgramWindows(window.get())) windows[w->objectName()] = w;
        for (int language : order) {
            window->Action(language == kLanguageSwedish ? "Svenska1"
                           : language == kLanguageEnglish ? "Engelska1"
                           : language == kLanguageDanish  ? "Danska1"
                                                          : "Norska1")
                ->trigger();
            QCOMPARE(state->texts.languageCode, language);
            std::map<std::pair<QString, QString>, std::map<QString, QString>> shown;
            for (auto [name, w] : windows) {
                for (const WindowText& t : CollectWindowTexts(w)) shown[{name, t.object}][t.property] = t.text;
            }
            for (const BlockEntry& e : LanguageBlock(language)) {
                // The command line's texts belong to no window.
                if (e.window == kLanguageTextsWindow || e.window == "velmora-cli") continue;
                const QString name = QString::fromStdString(e.window);
                QVERIFY2(windows.count(name), ("no window " + e.window).c_str());
                const auto& properties = shown[{name, QString::fromStdString(e.object)}];
                const QString property = QString::fromStdString(e.property);
                const QString expected = QString::fromStdString(e.text).trimmed();
                const QString actual = properties.count(property) ? properties.at(property).trimmed() : QString();
                QVERIFY2(actual == expected, qPrintable(QString("%1 %2 %3 %4: \"%5\", not \"%6\"")
                                                            .arg(QString::fromStdString(std::string(LanguageTableCode(language))),
                                                                 name, QString::fromStdString(e.object), property,
                                                                 actual, expected)));
            }
        }
    }

    // The edge cases of the switch, in the order a user meets them.
    void switchEdgeCases()
    {
        Start();
        auto* dabas = window->findChild<QCheckBox*>("CheckBoxDabas");
        QVERIFY(dabas);
        QAction* perKg = window->Action("Perkgkroppsvikt1");
        QAction* activities = window->Action("Aktiviteter1");
        auto* topLabel = window->findChild<QWidget*>("FormToppen")->findChild<QLabel*>("Label2");
        QVERIFY(topLabel);
        struct Case {
            const char* menu;
            bool dabasVisible, perKgVisible, activitiesVisible, topLabelVisible;
            const char* rdi;
            const char* unitWord;  // tablespoons in the unit list
        };
        const Case cases[] = {
            {"Danska1", false, false, false, false, !WindowsTranslated(kLanguageDanish) ? nullptr : "ADI", "spsk"},
            {"Norska1", true, true, true, true, "RDI", "msk"},
            {"Engelska1", false, true, false, true, nullptr, "msk"},
            {"Svenska1", true, true, true, true, "RDI", "msk"},
        };
        const auto folder = std::filesystem::current_path();
        for (const Case& c : cases) {
            dabas->setChecked(c.dabasVisible);  // a checked box is unchecked by the switch that hides it
            window->Action(c.menu)->trigger();
            QVERIFY2(dabas->isVisibleTo(window.get()) == c.dabasVisible, c.menu);
            if (!c.dabasVisible) QVERIFY2(!dabas->isChecked() && !state->picker.dabasOn, c.menu);
            QCOMPARE(perKg->isVisible(), c.perKgVisible);
            QCOMPARE(activities->isVisible(), c.activitiesVisible);
            QCOMPARE(topLabel->isVisibleTo(topLabel->window()), c.topLabelVisible);
            if (c.rdi) QCOMPARE(state->texts.rdi, std::string(c.rdi));
            QCOMPARE(state->texts.languageCode == kLanguageDanish, std::string(c.unitWord) == "spsk");
            // The switch leaves the working folder where it was.
            QCOMPARE(std::filesystem::current_path(), folder);
        }
    }

    // The main window's captions come from sprak.skv in the data folder: an unreadable number skips
    // its line only, a line with only a number and a description changes nothing, and the switch
    // shows the new meal name at once.
    void languageFileLines()
    {
        Start();
        guitest::WriteFile(state->dataFolder / "sprak.skv",
                           "Nr;Beskrivning;Svenska;English;Dansk;Norsk\r\n"
                           "x1;Fel;A;B;C;D\r\n"
                           "48;Ta bort rad\r\n"
                           "50;Ångra;Ångra;Undo;Fortryd;Angre\r\n"
                           "1;Frukost;Frukost;Breakfast;Morgenmad;Frokost\r\n");
        auto* remove = window->findChild<QAbstractButton*>("Button6");
        auto* undo = window->findChild<QAbstractButton*>("ButtonAngra");
        auto* breakfast = window->findChild<QAbstractButton*>("SpeedButton1");
        const QString removeCaption = remove->text();
        window->Action("Norska1")->trigger();
        QCOMPARE(undo->text(), QString("Angre"));
        QCOMPARE(remove->text(), removeCaption);
        QCOMPARE(breakfast->text(), QString("Frokost"));
        QCOMPARE(state->texts.mealShortNames[0], std::string("Frokost"));
        window->Action("Danska1")->trigger();
        QCOMPARE(undo->text(), QString("Fortryd"));
        QCOMPARE(breakfast->text(), QString("Morgenmad"));
    }

    // "Maila beräkning" tells how to mail a calculation, in the language in force.
    void mailHelpFollowsTheLanguage()
    {
        Start();
        const std::string swedish = state->texts.mailHelp;
        QVERIFY(swedish.find("KALLE.DIET") != std::string::npos);
        struct Case {
            const char* menu;
            const char* contains;
        };
        for (const Case& c : {Case{"Engelska1", "To mail a registration"}, Case{"Danska1", "Gem beregningen"},
                              Case{"Svenska1", "För att maila"}}) {
            const int language = std::string(c.menu) == "Engelska1" ? kLanguageEnglish
                                 : std::string(c.menu) == "Danska1" ? kLanguageDanish
                                                                    : kLanguageSwedish;
            if (!WindowsTranslated(language)) continue;  // its table is not written yet
            window->Action(c.menu)->trigger();
            prompts.messages.clear();
            window->Action("Mailaberkning1")->trigger();
            QCOMPARE(prompts.messages.size(), std::size_t(1));
            QVERIFY2(prompts.messages.front().find(c.contains) != std::string::npos, prompts.messages.front().c_str());
        }
    }

    // Not a check: with VELMORA_SHOTS=folder it saves pictures of the main window and three other
    // windows in each language, to look for captions that do not fit.
    void windowPictures()
    {
        const QString folder = qEnvironmentVariable("VELMORA_SHOTS");
        if (folder.isEmpty()) QSKIP("set VELMORA_SHOTS to save pictures of the windows");
        Start();
        std::filesystem::copy_file(std::filesystem::path(TestSourceDir()) / "data" / "sprak.skv",
                                   state->dataFolder / "sprak.skv", std::filesystem::copy_options::overwrite_existing);
        window->show();
        for (auto [menu, code] : {std::pair{"Svenska1", "sv"}, std::pair{"Engelska1", "en"}, std::pair{"Danska1", "da"},
                                  std::pair{"Norska1", "no"}}) {
            window->Action(menu)->trigger();
            for (const char* name : {"Form1", "FormUtskriftsval2", "FormPerson", "FormKokbok"}) {
                QWidget* w = std::string(name) == "Form1" ? window.get() : window->findChild<QWidget*>(name);
                QVERIFY(w);
                w->show();
                w->raise();
                QTest::qWait(300);
                QVERIFY(w->grab().save(folder + "/" + code + "-" + name + ".png"));
                if (w != window.get()) w->hide();
            }
        }
    }

    // Not a check: with VELMORA_DUMP_TEXTS=file it writes every window's static texts in the
    // language tables' form, the start of a new window's entries in the Swedish table.
    void dumpWindowTexts()
    {
        const QString path = qEnvironmentVariable("VELMORA_DUMP_TEXTS");
        if (path.isEmpty()) QSKIP("set VELMORA_DUMP_TEXTS to write the window texts");
        Start(false);
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (QWidget* w : ProgramWindows(window.get())) {
            for (const WindowText& t : CollectWindowTexts(w)) {
                out.write((w->objectName() + '\t' + t.object + '\t' + t.property + '\t' + Escaped(t.text) + '\n').toUtf8());
            }
        }
    }
};

QTEST_MAIN(TestLanguage)
#include "test_language.moc"
