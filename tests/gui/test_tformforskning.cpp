// The diet registration window: opened from the main menu, fed from the main window's food list,
// grams typed into its sheet and the rows recomputed.

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include "guisupport.h"
#include "mainwindow/tform1.h"
#include "program/registration_ops.h"
#include "selection/nutrientselection.h"
#include "statistics/tformforsk2.h"
#include "statistics/tformforskning.h"
#include "widgets/text.h"

using namespace velmora;
using velmora::guitest::GuiFixture;
using velmora::guitest::ReadFile;
using velmora::guitest::ScriptedPrompts;

namespace {

// Stops the whole run through qFatal when the control is missing, so the result is used without a
// check.
template <typename T> T* Find(QWidget* window, const char* name)
{
    T* child = window->findChild<T*>(name);
    if (!child) qFatal("no control %s", name);
    return child;
}

} // namespace

// Each test builds a full main window over two foods and selects protein as the only nutrient. The
// sheet's first amount column is therefore protein.
class TestTFormForskning : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<GuiFixture> fixture;
    std::unique_ptr<ProgramState> state;
    ScriptedPrompts prompts;
    std::unique_ptr<TForm1> main;
    TFormForskning* window = nullptr;
    QTableView* grid = nullptr;
    QLineEdit* search = nullptr;
    QListWidget* foods = nullptr;

    // Reads the registration sheet's stored text, not what the view shows, so checks see committed
    // values as the sheet keeps them.
    std::string Cell(int row, int column)
    {
        return std::string(window->Registration().sheet.Cell(row, column));
    }

    // Searches the main window's food list and chooses the first food, as a user does by keyboard.
    void Choose(const QString& text)
    {
        search->setFocus();
        search->clear();
        QTest::keyClicks(search, text);
        QTest::keyClick(search, Qt::Key_Return);
        // The list fills after Return. On timeout QTRY_VERIFY fails and leaves the helper before
        // any row is chosen.
        QTRY_VERIFY(foods->count() > 0);
        foods->setCurrentRow(0);
        // Return in the list hands the food on: to the sheet while this window is visible,
        // otherwise to the meal, as the last part of the first test shows.
        QTest::keyClick(foods, Qt::Key_Return);
    }
    // Typing into the sheet's current cell opens its editor; the keys after the first go there.
    QLineEdit* TypeIntoGrid(const QString& text)
    {
        // Only the first character is sent as a key to the view, converted to Latin-1, which is
        // what opens the editor. A null return tells the caller the editor never appeared.
        QTest::keyClick(grid, text[0].toLatin1());
        auto* editor = grid->viewport()->findChild<QLineEdit*>();
        if (!editor) return nullptr;
        QTest::keyClicks(editor, text.mid(1));
        return editor;
    }

private slots:
    void init()
    {
        fixture = std::make_unique<GuiFixture>();
        fixture->Table("nalvex100", "Kod\tLivsmedel\tEnhet\tPortionsstorlek\tEnhet1\tport1\tProtein _g_\n"
                                    "1\tMjolk\tdl\t103\tdl\t60\t3.4\n"
                                    "2\tBrod\tskiva\t40\t\t\t10\n");
        state = fixture->Start();
        // Starts from an empty selection so protein is the only nutrient column.
        state->nutrientSelection = NoNutrientSelection();
        state->nutrientSelection.Set(slot::protein, true);
        prompts = {};
        main = std::make_unique<TForm1>(*state);
        main->SetPrompts(&prompts);
        main->CreateOtherWindows();
        main->FinishStartup();
        // Shown so that focus changes, such as the return to the search box, really take place.
        main->show();
        window = main->findChild<TFormForskning*>();
        QVERIFY(window);
        grid = Find<QTableView>(window, "Grid1");
        search = Find<QLineEdit>(main.get(), "Edit1");
        foods = Find<QListWidget>(main.get(), "ListBoxLivs");
        // Dropped so each test sees only the messages that its own steps cause.
        prompts.messages.clear();
    }
    void cleanup()
    {
        QVERIFY2(prompts.unexpected.empty(),
                 prompts.unexpected.empty() ? "" : prompts.unexpected.front().c_str());
        main.reset();
        state.reset();
        fixture.reset();
    }

    void foodsFromTheMainWindowGoToTheSheetAndGramsRecomputeTheRow()
    {
        QAction* open = main->Action("Kostunderskningar1");
        QVERIFY(open->isVisible() && open->isEnabled());
        open->trigger();
        QTRY_VERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), QString("Kostregistrering"));
        QCOMPARE(grid->model()->rowCount(), kRegistrationMinRows);
        QCOMPARE(grid->model()->headerData(regcol::firstAmount - 1, Qt::Horizontal).toString(),
                 Q(state->nutrientText[slot::protein].label));

        Choose("mj");
        QCOMPARE(Cell(1, regcol::name), std::string("Mjolk"));
        // A chosen food enters the sheet at 100 g and does not touch the meal: the calculation row
        // stays empty and clean.
        QCOMPARE(Cell(1, regcol::grams), std::string("100"));
        QVERIFY(state->calculation.Row(0, 0, 1).IsEmpty());
        QVERIFY(!state->CalculationDirty);
        QCOMPARE(prompts.messages,
                 std::vector<std::string>{
                     "Om du fyller i Id, Dagnr, DagId och Måltid så kopieras de vid nästa livsmedelsval"});
        QCOMPARE(grid->currentIndex(), window->Model()->IndexOf(1, regcol::grams));

        // Grams typed, Enter: back to the search box; half a second later the amounts follow.
        QLineEdit* editor = TypeIntoGrid("250");
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(search->hasFocus());
        QCOMPARE(Cell(1, regcol::grams), std::string("250"));
        // 250 g of milk at 3.4 g per 100 g gives 8.5.
        QTRY_COMPARE(Cell(1, regcol::firstAmount), std::string("8.5"));
        QVERIFY(window->Registration().RegistrationDirty);

        // An id typed into row 1 is copied to the next row that a food is chosen into, as the
        // prompt above announces.
        window->Model()->setData(window->Model()->IndexOf(1, regcol::id), "A");
        Choose("br");
        QCOMPARE(Cell(2, regcol::name), std::string("Brod"));
        QCOMPARE(Cell(2, regcol::id), std::string("A"));
        // Grams typed and the cursor moved on at once: the edited row is the one recomputed.
        editor = TypeIntoGrid("30");
        QVERIFY(editor);
        // Moving the current index commits the open editor. The check that row 1 still reads 8.5
        // shows that the 30 g went to row 2: 30 g of bread at 10 per 100 g is 3.0.
        grid->setCurrentIndex(window->Model()->IndexOf(1, regcol::grams));
        QTRY_COMPARE(Cell(2, regcol::firstAmount), std::string("3.0"));
        QCOMPARE(Cell(1, regcol::firstAmount), std::string("8.5"));

        // Hidden, the window no longer takes foods: they go to the meal.
        window->hide();
        Choose("br");
        QCOMPARE(state->calculation.Row(0, 0, 1).name, std::string("Brod"));
        // The sheet still has its two named rows, so the hidden window took nothing.
        QCOMPARE(window->Registration().sheet.NamedRows(), 2);
    }

    void rightClickShowsTheWeightsAndTheSummaryFollows()
    {
        window->ShowFromMenu();
        Choose("mj");
        prompts.messages.clear();
        window->ShowWeights(1, QPoint(10, 10));
        auto* weights = Find<QListWidget>(window, "ListBoxVikter");
        QVERIFY(weights->isVisible());
        QCOMPARE(weights->count(), 4);
        // The milk's second portion column, 60 per dl, shows up as an entry in the weight list.
        QCOMPARE(weights->item(1)->text(), QString("60  g/dl"));

        window->Model()->setData(window->Model()->IndexOf(1, regcol::id), "A");
        QTest::mouseClick(Find<QPushButton>(window, "Button3"), Qt::LeftButton);
        auto* summary = main->findChild<TFormForsk2*>();
        QTRY_VERIFY(summary->isVisible());
        auto* table = Find<QTableView>(summary, "Grid1");
        QCOMPARE(table->model()->rowCount(), 3);
        QCOMPARE(table->model()->index(2, 1).data().toString(), QString("Medelvärde"));
        // With one row of milk at 100 g, the protein value is 3.40.
        QCOMPARE(table->model()->index(2, 7).data().toString(), QString("3.40"));
        // A new food shows in the open summary at once.
        Choose("br");
        // The bread row carries the copied id A and enters at 100 g with 10 g protein, so the
        // value moves from 3.40 to 13.40 without reopening the summary.
        QCOMPARE(table->model()->index(2, 7).data().toString(), QString("13.40"));
    }
};

// QTEST_MAIN runs every private slot between init and cleanup.
QTEST_MAIN(TestTFormForskning)
#include "test_tformforskning.moc"
