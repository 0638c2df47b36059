#include <QAbstractButton>
#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QTableWidget>
#include <QtTest>

#include "core/calcfile.h"
#include "core/workspace_ops.h"
#include "guisupport.h"
#include "mainwindow/tform1.h"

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
                                 "Kopieradennamltid2", "klistraindag"}) {
            QAction* action = window->Action(name);
            QVERIFY2(action && action->isEnabled(), name);
        }
        // Items of windows that come later are there but cannot be chosen.
        for (const char* name : {"Mailaberkning1", "Utskrift21", "Kokbok2", "Vljnringsmnen1", "Svenska1"}) {
            QAction* action = window->Action(name);
            QVERIFY2(action && !action->isEnabled(), name);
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
                if (action->isSeparator()) continue;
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
