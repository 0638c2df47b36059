/*
 * Qt Test suite for the cookbook window, opened from the main window's Kokbok2 action. init builds
 * the main window on a three-food table, finishes its startup, shows it, and gives the cookbook
 * child the same scripted prompts. Helpers address the recipe grid by 1-based rows, find foods in
 * the search list by prefix, send a drag and drop straight to the grid, and type into cells as a
 * user would. The tests compose, save, reopen and print a recipe and check that the main
 * calculation survives; they also check the question asked before a changed recipe is lost and the
 * gate on working in the main window while the cookbook is open.
 */
#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

#include "guisupport.h"
#include "mainwindow/tform1.h"
#include "program/workspace_ops.h"
#include "recipes/tformkokbok.h"

using namespace velmora;
using namespace velmora::guitest;

class TestTFormKokbok : public QObject {
    Q_OBJECT

    std::unique_ptr<GuiFixture> fixture;
    std::unique_ptr<ProgramState> state;
    std::unique_ptr<TForm1> main;
    ScriptedPrompts prompts;
    // Owned by main as a child; only valid while main lives.
    TFormKokbok* cookbook = nullptr;

    // Aborts the run with qFatal when the control is missing, so later lines never see a null.
    template <class T> T* Find(const char* name)
    {
        T* found = cookbook->findChild<T*>(name);
        if (!found) qFatal("no control %s", name);
        return found;
    }
    // Rows are 1-based as the recipe numbers them, so row 1 is grid row 0; the item must exist.
    QString Cell(int row, int column)
    {
        return Find<QTableWidget>("StringGridMaltid")->item(row - 1, column)->text();
    }
    // Returns the first list row whose text begins with the prefix, or -1; a prefix match allows
    // for more text after the name.
    int ListRow(const QString& start)
    {
        auto* list = Find<QListWidget>("ListBoxLivs");
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->text().startsWith(start)) return i;
        }
        return -1;
    }
    // Builds the drag data from the food key held in the list item's UserRole, plus its text, and
    // sends drag-enter and then drop to the grid's viewport at the centre of the target row's
    // first cell. The enter event has to be accepted, since a real drag would deliver no drop
    // otherwise.
    void Drop(int listRow, int gridRow)
    {
        auto* list = Find<QListWidget>("ListBoxLivs");
        auto* grid = Find<QTableWidget>("StringGridMaltid");
        QMimeData mime;
        mime.setData("application/x-velmora-foodkey",
                     list->item(listRow)->data(Qt::UserRole).toString().toUtf8());
        mime.setText(list->item(listRow)->text());
        const QPoint at = grid->visualItemRect(grid->item(gridRow - 1, 0)).center();
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &drop);
    }
    // Keys typed into a cell: the first opens the editor, the rest go to it, Enter commits.
    void TypeInCell(int row, int column, const QString& text)
    {
        auto* grid = Find<QTableWidget>("StringGridMaltid");
        // Keys go to the active window, so the cookbook is activated and waited for before typing.
        cookbook->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(cookbook));
        grid->setFocus();
        grid->setCurrentCell(row - 1, column);
        // The first key goes to the grid and must open an editor, which then takes focus.
        QTest::keyClicks(grid, text.left(1));
        QWidget* editor = QApplication::focusWidget();
        // If focus stayed on the grid, the first key opened no editor and the rest would be lost.
        QVERIFY(editor && editor != grid);
        QTest::keyClicks(editor, text.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
    }

private slots:
    void init()
    {
        fixture = std::make_unique<GuiFixture>();
        fixture->Table("nalvex100", "Kod\tLivsmedel\tPortionsstorlek\tEnhet\tEnergi _kJ_ _kJ_\tProtein _g_\n"
                                    "1\tHavregryn\t35\tdl\t1500\t13\n"
                                    "2\tMjölk\t103\tdl\t260\t3.4\n"
                                    "3\tBanan\t120\tst\t380\t1\n");
        state = fixture->Start();
        prompts = {};
        main = std::make_unique<TForm1>(*state);
        main->SetPrompts(&prompts);
        main->CreateOtherWindows();
        main->FinishStartup();
        main->show();
        cookbook = main->findChild<TFormKokbok*>();
        QVERIFY(cookbook);
        // Messages from the cookbook are recorded in the same prompts object as those from the
        // main window.
        cookbook->SetPrompts(&prompts);
    }
    void cleanup()
    {
        QVERIFY2(prompts.unexpected.empty(),
                 prompts.unexpected.empty() ? "" : prompts.unexpected.front().c_str());
        main.reset();
        state.reset();
        fixture.reset();
    }

    // Search, add, drag, amounts, portions, save, a new recipe, reopen, print to PDF, close.
    void composesSavesReopensAndPrintsARecipe()
    {
        // Work in the main window that the cookbook must not lose.
        AddFood(*state, prompts, FoodListEntry{"Banan", "Banan{3}120@st"});
        QVERIFY(state->CalculationDirty);

        QAction* menu = main->Action("Kokbok2");
        QVERIFY(menu->isEnabled());
        menu->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(cookbook));
        QCOMPARE(cookbook->windowTitle(), QString("Kokbok"));
        // While the cookbook is open, the main window's central widget is disabled.
        QVERIFY(!main->centralWidget()->isEnabled());
        QVERIFY(cookbook->isEnabled());
        QCOMPARE(Cell(1, 0), QString());

        // Searching fills the list 200 ms after the last key.
        auto* search = Find<QLineEdit>("Edit1");
        search->clear();
        QTest::keyClicks(search, "mj");
        // The list fills on a timer, so QTRY waits for it instead of checking at once.
        QTRY_VERIFY(ListRow("Mjölk") >= 0);
        Find<QListWidget>("ListBoxLivs")->setCurrentRow(ListRow("Mjölk"));
        // Button3 adds the selected food to the recipe, here into the empty first row.
        QTest::mouseClick(Find<QPushButton>("Button3"), Qt::LeftButton);
        QCOMPARE(Cell(1, 0), QString("Mjölk"));
        QVERIFY(state->recipes.RecipeChanged);

        // A drop inserts at the row.
        search->clear();
        QTest::keyClicks(search, "havre");
        QTRY_VERIFY(ListRow("Havregryn") >= 0);
        // Cleared so that the drop alone must set the flag again.
        state->recipes.RecipeChanged = false;
        // Dropping on row 1 inserts above the milk, pushing it down to row 2.
        Drop(ListRow("Havregryn"), 1);
        QCOMPARE(Cell(1, 0), QString("Havregryn"));
        QCOMPARE(Cell(2, 0), QString("Mjölk"));
        QVERIFY(state->recipes.RecipeChanged);

        // Amounts typed in the grid, then the portions.
        TypeInCell(2, kColumnGrams, "206");
        QTRY_COMPARE(Cell(2, kColumnGrams), QString("206"));
        TypeInCell(1, kColumnAmount, "2");
        // An amount of 2 oat portions at 35 g each gives 70 g.
        QTRY_COMPARE(Cell(1, kColumnGrams), QString("70"));
        QTest::keyClicks(Find<QLineEdit>("EditPort"), "2");
        // 70 + 206 = 276 g in all, and 276 / 2 portions is 138 g a portion.
        QCOMPARE(Find<QLabel>("LabelGramTot")->text(), QString("Gram tot/per port: 276 / 138"));
        QTest::keyClicks(Find<QLineEdit>("EditRubrik"), "Havregrot");
        QTest::keyClicks(Find<QLineEdit>("EditGrupp1"), "Frukost");
        QTest::keyClicks(Find<QPlainTextEdit>("MemoIngred"), "Koka.");

        // The per-portion nutrients.
        QTest::mouseClick(Find<QPushButton>("ButtonNaring"), Qt::LeftButton);
        // The nutrient grid takes the place of the method text until ButtonArbetsgang switches
        // back.
        QVERIFY(Find<QTableWidget>("StringGrid1")->isVisible());
        QVERIFY(!Find<QPlainTextEdit>("MemoIngred")->isVisible());
        QCOMPARE(Find<QLabel>("Label6")->text(), QString("Näring per portion"));
        QCOMPARE(Find<QTableWidget>("StringGrid1")->item(0, 2)->text(), QString("Summa"));
        QTest::mouseClick(Find<QPushButton>("ButtonArbetsgang"), Qt::LeftButton);
        QVERIFY(Find<QPlainTextEdit>("MemoIngred")->isVisible());

        QTest::mouseClick(Find<QPushButton>("ButtonSpara"), Qt::LeftButton);
        QCOMPARE(prompts.messages.back(), std::string("Havregrot upplagt i egna receptregistret"));
        QVERIFY(!state->recipes.RecipeChanged);
        // The recipe register; one saved recipe gives one row.
        auto* register_ = Find<QTableWidget>("DBISAMDBGridRecept");
        QCOMPARE(register_->rowCount(), 1);

        // A new recipe starts empty; the saved one comes back with a double click.
        QTest::mouseClick(Find<QPushButton>("Button1"), Qt::LeftButton);
        QCOMPARE(Cell(1, 0), QString());
        QCOMPARE(Find<QLineEdit>("EditRubrik")->text(), QString());
        const QPoint first = register_->visualItemRect(register_->item(0, 0)).center();
        // A click first, then the double click on the same point, as the register expects.
        QTest::mouseClick(register_->viewport(), Qt::LeftButton, {}, first);
        QTest::mouseDClick(register_->viewport(), Qt::LeftButton, {}, first);
        QCOMPARE(Find<QLineEdit>("EditRubrik")->text(), QString("Havregrot"));
        QCOMPARE(Find<QLineEdit>("EditPort")->text(), QString("2"));
        QCOMPARE(Find<QLineEdit>("EditGrupp1")->text(), QString("Frukost"));
        QCOMPARE(Cell(2, kColumnGrams), QString("206"));

        // "Skriv" and "PDF": the portions question, then the file.
        const auto pdf = fixture->Work() / "grot.pdf";
        // The first click only shows the output choice; the print runs when a choice is made.
        QTest::mouseClick(Find<QPushButton>("ButtonSkriv"), Qt::LeftButton);
        QVERIFY(Find<QWidget>("RadioGroup1")->isVisible());
        // The portions question gets 4 and the file dialog gets the PDF path.
        prompts.inputAnswers = {std::string("4")};
        prompts.files = {pdf};
        QTest::mouseClick(Find<QRadioButton>("RadioGroup1_1"), Qt::LeftButton);
        QVERIFY(!Find<QWidget>("RadioGroup1")->isVisible());
        // The question's title and text are recorded joined by '|'.
        QCOMPARE(prompts.inputs.back(),
                 std::string("Hur många portioner ska du göra?|Grundreceptet är på 2 portioner."));
        QVERIFY(std::filesystem::exists(pdf));
        QProcess pdftotext;
        pdftotext.start("pdftotext", {QString::fromStdString(pdf.string()), "-"});
        // The text checks run only when pdftotext is installed and succeeds; otherwise only the
        // file's existence is checked.
        if (pdftotext.waitForFinished(10000) && pdftotext.exitCode() == 0) {
            const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
            QVERIFY2(text.contains("Havregrot") && text.contains("Havregryn") && text.contains("4 port."),
                     qPrintable(text));
            // For 4 portions the 206 g of milk doubles to 412 g, and 412 / 103 g per dl gives 4.00
            // dl.
            QVERIFY2(text.contains("412 g") && text.contains("4.00 dl"),
                     qPrintable(text)); // milk for 4 portions
            // The weight per portion stays 138 g whatever the number of portions printed.
            QVERIFY2(text.contains("Vikt/port:") && text.contains("138 g"), qPrintable(text));
        }

        // Closing gives the main window back its calculation.
        cookbook->close();
        QVERIFY(!cookbook->isVisible());
        QVERIFY(!state->recipes.CookbookMode);
        QVERIFY(main->centralWidget()->isEnabled());
        // The calculation row added before the cookbook opened is back, and the calculation is
        // still dirty.
        QCOMPARE(QString::fromStdString(state->calculation.Row(0, 0, 1).name), QString("Banan"));
        QVERIFY(state->CalculationDirty);
    }

    // "Tom rad" in a full recipe says so; a changed recipe keeps the window open unless the answer is No.
    void asksBeforeAChangedRecipeIsLost()
    {
        main->Action("Kokbok2")->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(cookbook));
        Find<QLineEdit>("Edit1")->clear();
        QTest::keyClicks(Find<QLineEdit>("Edit1"), "Steg 1:");
        // Return in the search field puts its text into row 1 as a line of the recipe.
        QTest::keyClick(Find<QLineEdit>("Edit1"), Qt::Key_Return);
        QCOMPARE(Cell(1, 0), QString("Steg 1:"));
        QVERIFY(state->recipes.RecipeChanged);

        prompts.answers = {Answer::Yes};
        cookbook->close();
        // With the answer Yes the close is refused and the window stays open.
        QVERIFY(cookbook->isVisible());
        QCOMPARE(prompts.questions.back(), std::string("Spara receptet "));
        prompts.answers = {Answer::No};
        cookbook->close();
        QVERIFY(!cookbook->isVisible());
    }

    // "--->" lets the user work in the main window once allowed.
    void mainWindowIsReachableOnlyWhenAllowed()
    {
        main->Action("Kokbok2")->trigger();
        // The main window's menu bar is disabled as well while the cookbook is open.
        QVERIFY(!main->menuBar()->isEnabled());
        prompts.answers = {Answer::No};
        QTest::mouseClick(Find<QPushButton>("Buttonx"), Qt::LeftButton);
        // Answering No keeps the main window locked.
        QVERIFY(!main->centralWidget()->isEnabled());
        prompts.answers = {Answer::Yes};
        QTest::mouseClick(Find<QPushButton>("Buttonx"), Qt::LeftButton);
        QCOMPARE(
            prompts.questions.back(),
            std::string("Vill du kunna arbeta med huvudbilden medan kokkboken är öppen? Rekommenderas ej"));
        QVERIFY(main->centralWidget()->isEnabled());
        cookbook->close();
        // Allowed once, it stays allowed for the run.
        main->Action("Kokbok2")->trigger();
        // The permission given once is kept when the cookbook is opened again.
        QVERIFY(main->centralWidget()->isEnabled());
        cookbook->close();
    }
};

QTEST_MAIN(TestTFormKokbok)
#include "test_tformkokbok.moc"
