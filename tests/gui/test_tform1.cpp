#include <QAbstractButton>
#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QSplitter>
#include <QTableWidget>
#include <QtTest>

#include "program/calculationfile.h"
#include "program/workspace_ops.h"
#include "guisupport.h"
#include "program/recovery.h"
#include "mainwindow/tform1.h"
#include "platform/textfile.h"

using namespace velmora;
using velmora::guitest::GuiFixture;
using velmora::guitest::ScriptedPrompts;

class TestTForm1 : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<GuiFixture> fixture;
    std::unique_ptr<ProgramState> state;
    std::unique_ptr<TForm1> window;
    ScriptedPrompts prompts;

    void AddBanana()
    {
        AddFood(*state, prompts, FoodListEntry{"Banan", "Banan{1}120@st"});
    }

private slots:
    void init()
    {
        fixture = std::make_unique<GuiFixture>();
        fixture->Table("nalvex100", "Kod\tLivsmedel\tPortionsstorlek\tEnhet\tEnergi _kJ_ _kJ_\n1\tBanan\t120\tst\t380\n");
        state = fixture->Start();
        prompts = {};
        window = std::make_unique<TForm1>(*state);
        window->SetPrompts(&prompts);
        window->CreateOtherWindows();
        window->FinishStartup();
        window->show();
    }
    void cleanup()
    {
        QVERIFY2(prompts.unexpected.empty(), prompts.unexpected.empty() ? "" : prompts.unexpected.front().c_str());
        window.reset();
        state.reset();
        fixture.reset();
    }

    void menuTreeHasTheProgramsItems()
    {
        for (const char* name : {"Nyberkning1", "Hmtaberkning1", "SparaBerkning1", "senaste1", "Radera", "Instllningar1",
                                 "Standardnormer1", "Aktiviteter1", "HarrisBenedikt1", "Perkgkroppsvikt1",
                                 "Kopieradennamltid2", "klistraindag", "Utskrift21", "Vljnringsmnen1",
                                 "Utskrifttillstatistikfil1", "Mailaberkning1", "Svenska1", "Engelska1", "Danska1",
                                 "Norska1"}) {
            QAction* action = window->Action(name);
            QVERIFY2(action && action->isEnabled(), name);
        }
        QVERIFY(!window->Action("namnsoek")->isVisible());
        QCOMPARE(window->Action("namnsoek")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
        QCOMPARE(window->Action("SparaBerkning1")->text().remove('&'), QString("Spara Beräkning"));
    }

    // Alt+letter reaches every menu and item: one access letter each, none twice in a menu.
    void everyMenuItemHasItsOwnAccessLetter()
    {
        QList<QWidget*> menus{window->menuBar()};
        for (QMenu* menu : window->menuBar()->findChildren<QMenu*>()) menus << menu;
        menus << window->findChild<QMenu*>("PopupMenu1");
        for (QWidget* menu : menus) {
            QSet<QChar> letters;
            for (QAction* action : menu->actions()) {
                // A hidden item cannot be reached, so it needs no letter of its own.
                if (action->isSeparator() || !action->isVisible()) continue;
                const QString text = action->text();
                const qsizetype at = text.indexOf('&');
                QVERIFY2(at >= 0 && at + 1 < text.size() && text.indexOf('&', at + 1) < 0, qPrintable(text));
                const QChar letter = text[at + 1].toUpper();
                QVERIFY2(!letters.contains(letter), qPrintable(menu->objectName() + ": " + text));
                letters.insert(letter);
            }
        }
        QCOMPARE(window->Action("Arkiv1")->text(), QString("&Arkiv"));
        QCOMPARE(window->Action("Nyberkning1")->text(), QString("&Ny beräkning"));
    }

    // Ctrl+S "Sök på namn" is a hidden item, yet works wherever the focus is in the main window.
    void ctrlSSearchesByNameFromAnywhere()
    {
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        for (const char* name : {"StringGridMaltid", "Edit1"}) {
            auto* target = window->findChild<QWidget*>(name);
            QVERIFY2(target, name);
            target->setFocus();
            prompts.inputs.clear();
            prompts.messages.clear();
            prompts.inputAnswers.push_back(std::string("x"));
            QTest::keyClick(target, Qt::Key_S, Qt::ControlModifier);
            QCOMPARE(prompts.inputs, std::vector<std::string>{"Skriv ett ord att söka på (t.ex. soppa)|Sökord+ENTER"});
            QCOMPARE(prompts.messages, std::vector<std::string>{"Minst två tecken behövs för att söka"});
        }
    }

    // F10 opens the first menu.
    void f10OpensTheMenu()
    {
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window->findChild<QWidget*>("StringGridMaltid"), Qt::Key_F10);
        auto* file = window->findChild<QMenu*>("Arkiv1");
        QTRY_VERIFY(file->isVisible());
        file->close();
    }

    // Esc presses a window's cancel button or closes it, but an open cell editor takes it first.
    void escapeClosesChildWindows()
    {
        for (const char* name : {"FormEgenNorm", "FormHarris", "FormPerson", "FormNorm", "FormKgKroppsvikt",
                                 "FormAktiv", "FormAktskapa", "FormInst", "PanelTidigareFiler"}) {
            auto* child = window->findChild<QWidget*>(name);
            QVERIFY2(child, name);
            child->show();
            QVERIFY(QTest::qWaitForWindowExposed(child));
            QWidget* focus = child->focusWidget() ? child->focusWidget() : child;
            QTest::keyClick(focus, Qt::Key_Escape);
            QVERIFY2(!child->isVisible(), name);
        }
        QVERIFY(window->isVisible());

        auto* own = window->findChild<QWidget*>("FormEgenNorm");
        auto* grid = own->findChild<QTableWidget*>("StringGrid1");
        QVERIFY(grid);
        own->show();
        QVERIFY(QTest::qWaitForWindowExposed(own));
        own->activateWindow();
        grid->setFocus();
        grid->setCurrentCell(0, 1);
        grid->editItem(grid->item(0, 1));
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && editor != grid);
        QTest::keyClick(editor, Qt::Key_Escape);
        QVERIFY(own->isVisible());
        QTest::keyClick(grid, Qt::Key_Escape);
        QVERIFY(!own->isVisible());
    }

    void saveThenLoadThroughTheMenu()
    {
        AddBanana();
        const auto file = fixture->Work() / "dag.diet";
        prompts.files.push_back(file);
        window->Action("SparaBerkning1")->trigger();
        QVERIFY(std::filesystem::exists(file));
        QVERIFY(!state->CalculationDirty);
        QVERIFY(window->windowTitle().startsWith(QString::fromStdString(file.string())));

        window->Action("Nyberkning1")->trigger();
        QVERIFY(state->calculation.Row(0, 0, 1).IsEmpty());
        prompts.files.push_back(file);
        window->Action("Hmtaberkning1")->trigger();
        QCOMPARE(QString::fromStdString(state->calculation.Row(0, 0, 1).name), QString("Banan"));
        QCOMPARE(prompts.dialogTitles, (std::vector<std::string>{"Save registration", "Open registration"}));
        QVERIFY(window->windowTitle().contains(QString::fromStdString(TodayText())));  // the save date

        // The recent list loads the file without a dialog.
        window->Action("Nyberkning1")->trigger();
        window->Action("senaste1")->trigger();
        auto* list = window->findChild<QListWidget*>("ListBoxTidigareFiler");
        QVERIFY(list);
        QCOMPARE(list->count(), 2);
        QVERIFY(list->item(0)->text().endsWith("CLOSE"));
        emit list->itemClicked(list->item(1));
        QCOMPARE(QString::fromStdString(state->calculation.Row(0, 0, 1).name), QString("Banan"));
    }

    // A click in "Tidigare beräkningar" names the file to open; saving the open, changed calculation
    // first must never write it over that file, whatever the answers.
    void recentListNeverSavesOverTheFileToOpen()
    {
        AddBanana();
        const auto chosen = fixture->Work() / "vald.diet";
        state->presetFileName = chosen;
        QVERIFY(SaveCalculation(*state, prompts));
        state->presetFileName.reset();
        const std::string onDisk = velmora::guitest::ReadFile(chosen);
        AddBanana();  // two bananas, unsaved

        auto clickRecent = [&] {
            window->Action("senaste1")->trigger();
            auto* list = window->findChild<QListWidget*>("ListBoxTidigareFiler");
            QVERIFY(list);
            auto items = list->findItems(QString::fromStdString(chosen.string()), Qt::MatchExactly);
            QCOMPARE(items.size(), 1);
            emit list->itemClicked(items.front());
        };
        struct Case {
            Answer answer;
            bool dialogShown;
        };
        for (Case c : {Case{Answer::Cancel, false}, Case{Answer::Yes, true}}) {
            prompts.answers.push_back(c.answer);
            if (c.dialogShown) prompts.files.push_back(std::nullopt);  // the save dialog, cancelled
            prompts.dialogTitles.clear();
            clickRecent();
            QCOMPARE(velmora::guitest::ReadFile(chosen), onDisk);
            QCOMPARE(prompts.dialogTitles.size(), std::size_t(c.dialogShown ? 1 : 0));
            QVERIFY(state->calculation.Row(0, 0, 2).code == "1");  // nothing was discarded
            QVERIFY(state->CalculationDirty);
            QVERIFY(!state->presetFileName);
        }

        // The next "Spara Beräkning" asks for a file instead of using the one meant for loading.
        const auto other = fixture->Work() / "annan.diet";
        prompts.files.push_back(other);
        window->Action("SparaBerkning1")->trigger();
        QCOMPARE(prompts.dialogTitles.back(), std::string("Save registration"));
        QCOMPARE(velmora::guitest::ReadFile(chosen), onDisk);

        // Yes with a save to a file of its own, then the chosen file opens as it was saved.
        AddBanana();
        prompts.answers.push_back(Answer::Yes);
        prompts.files.push_back(other);
        clickRecent();
        QCOMPARE(velmora::guitest::ReadFile(chosen), onDisk);
        QVERIFY(state->calculation.Row(0, 0, 1).code == "1");
        QVERIFY(state->calculation.Row(0, 0, 2).IsEmpty());
        QVERIFY(!state->CalculationDirty);
    }

    // The caption at start, after a save and after a load, each by its own rule.
    void captionsAtStartSaveAndLoad()
    {
        const QString norm = "Norm: Kvinnor 31-60 år";
        QCOMPARE(window->windowTitle(), norm);
        AddBanana();
        const auto file = fixture->Work() / "dag.diet";
        const QString path = QString::fromStdString(file.string());
        prompts.files.push_back(file);
        window->Action("SparaBerkning1")->trigger();
        QCOMPARE(window->windowTitle(), path + "   " + norm);
        prompts.files.push_back(file);
        window->Action("Hmtaberkning1")->trigger();
        // The load's own caption is replaced at once by the recalculation's: file and save date,
        // the norm, and the breakfast quarter of its 2000 kcal.
        QCOMPARE(window->windowTitle(),
                 path + "   " + QString::fromStdString(TodayText()) + "   " + norm + "         500 kcal/Frukost");
    }

    // Neither a small window nor a splitter dragged to the edge cuts a button's caption; the meal
    // buttons are bold here, as when their meals hold food.
    void minimumSizeKeepsEveryCaptionWhole()
    {
        for (int meal = 0; meal < kMeals; ++meal) {
            state->CurrentMeal = meal;
            AddBanana();
        }
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->resize(640, 420);
        for (const char* name : {"SplitterTop", "SplitterMain"}) {
            auto* splitter = window->findChild<QSplitter*>(name);
            QVERIFY2(splitter, name);
            splitter->setSizes({0, 10000});
        }
        QApplication::processEvents();
        QVERIFY(window->width() > 640);
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            if (!button->isVisible() || button->text().isEmpty() || button->window() != window.get()) continue;
            const int needed = button->fontMetrics().horizontalAdvance(QString(button->text()).remove('&'));
            QVERIFY2(button->width() >= needed, qPrintable(button->objectName() + " " + button->text()));
        }
    }

    void closingWithUnsavedChangesAsks()
    {
        AddBanana();
        prompts.answers.push_back(Answer::Cancel);
        QVERIFY(!window->close());
        QVERIFY(window->isVisible());
        QCOMPARE(prompts.questions.back(), std::string("Vill du spara denna beräkning innan en ny startas?"));

        // Yes with a cancelled save dialog keeps the program running too: nothing is lost.
        prompts.answers.push_back(Answer::Yes);
        prompts.files.push_back(std::nullopt);
        QVERIFY(!window->close());

        prompts.answers.push_back(Answer::No);
        QVERIFY(window->close());
    }

    // A changed calculation gets a recovery copy within the interval; a save removes it, a crash
    // leaves it for the next start, which offers it back.
    void recoveryCopyFollowsTheUnsavedCalculation()
    {
        auto* timer = window->findChild<QTimer*>("TimerAterstall");
        QVERIFY(timer);
        QCOMPARE(timer->interval(), 30 * 1000);
        QVERIFY(!timer->isActive());
        AddBanana();
        QVERIFY(timer->isActive());
        QVERIFY(!HasRecoveryCopy(*state));
        timer->setInterval(1);
        QTRY_VERIFY(HasRecoveryCopy(*state));

        prompts.files.push_back(fixture->Work() / "dag.diet");
        window->Action("SparaBerkning1")->trigger();
        QVERIFY(!HasRecoveryCopy(*state));
        QVERIFY(!timer->isActive());
        // The recent list is on disk at once, not only at a normal close.
        std::vector<std::string> recent;
        QVERIFY(ReadTextLines(state->dataFolder / "senasteFiler.txt", recent));
        QCOMPARE(recent, std::vector<std::string>{(fixture->Work() / "dag.diet").string()});

        state->CurrentMeal = 1;
        AddBanana();
        QTRY_VERIFY(HasRecoveryCopy(*state));
        QVERIFY(std::filesystem::exists(fixture->Work() / "dag.diet"));

        // The process dies: no close, and the next run starts on the same data folder.
        window.reset();
        state = fixture->Start();
        window = std::make_unique<TForm1>(*state);
        window->SetPrompts(&prompts);
        window->CreateOtherWindows();
        window->FinishStartup();
        window->show();
        QVERIFY(state->calculation.Row(0, 1, 1).IsEmpty());
        prompts.answers.push_back(Answer::Yes);
        window->OfferRecovery();
        QCOMPARE(prompts.questions.back(), std::string("Återställ osparad beräkning?"));
        QCOMPARE(QString::fromStdString(state->calculation.Row(0, 1, 1).name), QString("Banan"));
        QVERIFY(state->CalculationDirty);
        // Restored without a file name: saving asks for one.
        QVERIFY(state->calculation.fileText.empty());
        QVERIFY(!window->windowTitle().contains("dag.diet"));
        QVERIFY(window->findChild<QTimer*>("TimerAterstall")->isActive());

        // Leaving it unsaved at a normal close removes the copy.
        prompts.answers.push_back(Answer::No);
        QVERIFY(window->close());
        QVERIFY(!HasRecoveryCopy(*state));
        QCOMPARE(prompts.questions.size(), std::size_t{2});
    }

    void deleteCalculationsRemovesCompanions()
    {
        AddBanana();
        const auto file = fixture->Work() / "bort.diet";
        state->presetFileName = file;
        QVERIFY(SaveCalculation(*state, prompts));
        QVERIFY(std::filesystem::exists(CompanionPath(file, ".norm")));
        prompts.files = {file, std::nullopt};
        window->Action("Radera")->trigger();
        QVERIFY(!std::filesystem::exists(file));
        QVERIFY(!std::filesystem::exists(CompanionPath(file, ".norm")));
        QCOMPARE(prompts.messages.back(), file.string() + " borttagen");
        QCOMPARE(prompts.dialogTitles.front(), std::string("Välj beräkning som du vill radera."));
    }
};

QTEST_MAIN(TestTForm1)
#include "test_tform1.moc"
