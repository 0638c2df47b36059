/*
 * GUI tests for TFormBalansera, run inside a full TForm1 built over a fixture food table with
 * three foods. init builds the fixture, the program state, the scripted prompts and the main
 * window, in that order. It then adds the three foods to the meal and finds the window's row grid
 * and target grid. The tests type targets into the target grid, press compute, read the proposed
 * grams from the row grid, and then apply them to the meal or undo them. cleanup fails the test on
 * any unexpected prompt and then destroys the main window, the state and the fixture in reverse
 * order.
 */
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include "analyses/tformbalansera.h"
#include "diabetes/tformketogen.h"
#include "guisupport.h"
#include "mainwindow/mealgrid.h"
#include "mainwindow/tform1.h"
#include "program/grid_ops.h"
#include "program/ketogenic_ops.h"
#include "program/workspace_ops.h"
#include "widgets/controls.h"

using namespace velmora;
using velmora::guitest::GuiFixture;
using velmora::guitest::ScriptedPrompts;

namespace {

// Looks up a child by object name. A missing control stops the whole test run through qFatal, not
// only the current test, so callers use the result without a null check.
template <typename T> T* Find(QWidget* window, const char* name)
{
    T* child = window->findChild<T*>(name);
    if (!child) qFatal("no control %s", name);
    return child;
}

// Edits a cell the way a user does: it makes the cell current, opens its editor, replaces the
// whole text and commits with Return. It returns only after the grid has left edit mode, so a
// later button click sees the committed value.
void TypeIntoCell(QTableWidget* grid, int row, int column, const QString& text)
{
    grid->setFocus();
    grid->setCurrentCell(row, column);
    grid->editItem(grid->item(row, column));
    QLineEdit* editor = nullptr;
    // The assignment inside the check keeps the editor found in the viewport. On timeout
    // QTRY_VERIFY records a failure and returns from this helper.
    QTRY_VERIFY((editor = grid->viewport()->findChild<QLineEdit*>()) != nullptr);
    // Selecting all first makes the typed text replace the old value instead of adding to it.
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!IsEditing(grid));
}

// Row numbers here start at 1 for the first food, one higher than in the window's row grid.
// Grams(state, 1) is the cheese, which the window shows in row 0.
float Grams(ProgramState& state, int row)
{
    return state.calculation.Row(0, 0, row).grams;
}

} // namespace

// Breakfast of cheese, bread and oil at 10 g each: at 40, 120 and 8 g it has 20.8 g protein,
// 24.8 g fat and 54 g carbohydrate.
class TestTFormBalansera : public QObject {
    Q_OBJECT

private:
    // Holds the data the program starts from. cleanup resets it last.
    std::unique_ptr<GuiFixture> fixture;
    std::unique_ptr<ProgramState> state;
    ScriptedPrompts prompts;
    std::unique_ptr<TForm1> main;
    // Owned by the main window as a child, like the two grids below, so these pointers are never
    // deleted here.
    TFormBalansera* window = nullptr;
    QTableWidget* rows = nullptr;
    QTableWidget* targets = nullptr;

    // Leaves the energy target (row 0) empty and types into column 1. Fat uses a decimal comma and
    // protein a decimal point, so a passing compute also shows that both separators are read.
    void FillTargets()
    {
        // Rows: energy, fat, protein, carbohydrate.
        TypeIntoCell(targets, 1, 1, "24,8");
        TypeIntoCell(targets, 2, 1, "20.8");
        TypeIntoCell(targets, 3, 1, "54");
    }

private slots:
    void init()
    {
        fixture = std::make_unique<GuiFixture>();
        // Nutrient values work per 100 g, as the test figures show. At 40 g the cheese gives 10 g
        // protein and 12 g fat. At 120 g the bread gives 10.8, 4.8 and 54. At 8 g the oil gives 8
        // g fat. These add up to the targets that FillTargets types.
        fixture->Table("nalvex100",
                       "Kod\tLivsmedel\tPortionsstorlek\tEnhet\tProtein _g_\tFett _g_\tKolhydrater _g_\n"
                       "1\tOst\t10\tg\t25\t30\t0\n"
                       "2\tBröd\t10\tg\t9\t4\t45\n"
                       "3\tOlja\t10\tg\t0\t100\t0\n");
        state = fixture->Start();
        prompts = {};
        main = std::make_unique<TForm1>(*state);
        main->SetPrompts(&prompts);
        main->CreateOtherWindows();
        main->FinishStartup();
        for (const char* code : {"1", "2", "3"}) {
            // Each food goes into the meal at 10 g, the amount that the later checks and the undo
            // expect.
            AddFood(*state, prompts, FoodListEntry{code, std::string("x{") + code + "}1@g"});
        }
        // Cleared so the tests can show that computing leaves the meal unchanged and only applying
        // marks it.
        state->CalculationDirty = false;
        prompts.messages.clear();  // what the start-up told about the small fixture
        // The window is made by CreateOtherWindows and found by its object name.
        window = main->findChild<TFormBalansera*>("FormBalansera");
        QVERIFY(window);
        rows = Find<QTableWidget>(window, "StringGridRader");
        targets = Find<QTableWidget>(window, "StringGridMal");
    }
    void cleanup()
    {
        // Uses the first unexpected prompt as the failure text. The check for empty guards
        // front().
        QVERIFY2(prompts.unexpected.empty(),
                 prompts.unexpected.empty() ? "" : prompts.unexpected.front().c_str());
        main.reset();
        state.reset();
        fixture.reset();
    }

    // The same action must sit both in the Arkiv1 menu and in the meal grid's popup menu.
    // Triggering it fills the window from the meal: three rows, the meal label, and four target
    // rows headed by the energy name.
    void openedFromArkivAndTheGridsMenu()
    {
        QAction* action = main->findChild<QAction*>("Balanseramaltid1");
        QVERIFY(action);
        QVERIFY(action->isEnabled());
        QVERIFY(main->Action("Arkiv1")->menu()->actions().contains(action));
        QVERIFY(main->Grid()->popupMenu()->actions().contains(action));
        action->trigger();
        QTRY_VERIFY(window->isVisible());
        QCOMPARE(rows->rowCount(), 3);
        QCOMPARE(rows->item(1, 0)->text(), QString("Bröd"));
        QCOMPARE(Find<QLabel>(window, "LabelMaltid")->text(), QString("Frukost, dag 1"));
        QCOMPARE(targets->item(0, 0)->text(),
                 QString::fromUtf8(BalanceTargetName({slot::kcal}, state->nutrientText)));
        QCOMPARE(targets->rowCount(), 4);
    }

    // Compute writes its proposals to column 5 of the row grid and the reached values to column 3
    // of the target grid, and leaves the meal alone. Apply copies the grams into the meal and into
    // column 1.
    void computeProposesAndApplyIsOneUndoableChange()
    {
        window->ShowFromMenu();
        FillTargets();
        QTest::mouseClick(Find<QPushButton>(window, "ButtonBerakna"), Qt::LeftButton);
        QCOMPARE(rows->item(0, 5)->text(), QString("40.0"));
        QCOMPARE(rows->item(1, 5)->text(), QString("120.0"));
        QCOMPARE(rows->item(2, 5)->text(), QString("8.0"));
        // Reached values are shown with two decimals, unlike the one decimal used for grams.
        QCOMPARE(targets->item(3, 3)->text(), QString("54.00"));
        QCOMPARE(Find<QLabel>(window, "LabelResultat")->text(), QString("Alla mål nås inom 0,5 %."));
        // Nothing in the meal has changed yet.
        QCOMPARE(Grams(*state, 2), 10.0f);
        QVERIFY(!state->CalculationDirty);

        auto* apply = Find<QPushButton>(window, "ButtonAnvand");
        QVERIFY(apply->isEnabled());
        QTest::mouseClick(apply, Qt::LeftButton);
        QCOMPARE(Grams(*state, 1), 40.0f);
        QCOMPARE(Grams(*state, 2), 120.0f);
        QCOMPARE(Grams(*state, 3), 8.0f);
        QVERIFY(state->CalculationDirty);
        QCOMPARE(rows->item(1, 1)->text(), QString("120.0"));
        // After use the apply button stays disabled until a new proposal is computed.
        QVERIFY(!apply->isEnabled());

        // A single undo click brings all three rows back to 10 g, so applying counts as one
        // undoable step.
        Find<QPushButton>(main.get(), "ButtonAngra")->click();
        for (int r = 1; r <= 3; ++r)
            QCOMPARE(Grams(*state, r), 10.0f);
        // The window follows the meal it shows.
        QTRY_COMPARE(rows->item(1, 1)->text(), QString("10.0"));
    }

    // Locked at 10 g, the bread is the only source of carbohydrate: 10 g × 45/100 = 4.5 g against
    // the target of 54. The deviation is (4.5 − 54) / 54 = −91.67 %, shown in column 4.
    void unreachableTargetsShowTheirDeviationInRed()
    {
        window->ShowFromMenu();
        FillTargets();
        rows->item(1, 2)->setCheckState(Qt::Checked); // bread locked at 10 g
        QTest::mouseClick(Find<QPushButton>(window, "ButtonBerakna"), Qt::LeftButton);
        // An unreachable target is reported only inside the window, with no message prompt.
        QCOMPARE(prompts.messages, std::vector<std::string>{});
        QCOMPARE(rows->item(1, 5)->text(), QString("10.0"));
        QCOMPARE(targets->item(3, 4)->text(), QString("-91.67"));
        QCOMPARE(targets->item(3, 4)->foreground().color(), QColor(Qt::red));
        QVERIFY(Find<QLabel>(window, "LabelResultat")->text().startsWith("Alla mål kan inte nås."));
        // Changing a lock makes the proposal one of other inputs.
        rows->item(1, 2)->setCheckState(Qt::Unchecked);
        QVERIFY(!Find<QPushButton>(window, "ButtonAnvand")->isEnabled());
        QCOMPARE(rows->item(1, 5)->text(), QString());
    }

    // A minimum (column 3) above the maximum (column 4) stops the compute. The message counts rows
    // from 1.
    void badInputIsToldAndChangesNothing()
    {
        window->ShowFromMenu();
        FillTargets();
        TypeIntoCell(rows, 0, 3, "50");
        TypeIntoCell(rows, 0, 4, "20");
        QTest::mouseClick(Find<QPushButton>(window, "ButtonBerakna"), Qt::LeftButton);
        QCOMPARE(prompts.messages,
                 std::vector<std::string>{"Rad 1: minsta mängden 50.0 g är större än den största 20.0 g."});
        QVERIFY(!Find<QPushButton>(window, "ButtonAnvand")->isEnabled());
        QCOMPARE(Grams(*state, 1), 10.0f);
    }

    // The four targets passed over fit together: 37.5 g of fat is four times the 9.375 g of
    // protein plus carbohydrate, and 37.5·9 + 7.5·4 + 1.875·4 = 375. The cell typed with a comma
    // comes out with points.
    void ketogenicWindowHandsOverItsMealFigures()
    {
        auto* ketogenic = main->findChild<TFormKetogen*>("FormKetogen");
        QVERIFY(ketogenic);
        state->ketogenic.cells = {"6", "20", "75", "1,5", "4", "4"};
        ComputeKetogenicNorm(*state);
        Find<QPushButton>(ketogenic, "ButtonBalansera")->click();
        QTRY_VERIFY(window->isVisible());
        QCOMPARE(targets->item(0, 1)->text(), QString("375"));
        QCOMPARE(targets->item(1, 1)->text(), QString("37.5"));
        QCOMPARE(targets->item(2, 1)->text(), QString("7.5"));
        QCOMPARE(targets->item(3, 1)->text(), QString("1.875"));
    }
};

// QTEST_MAIN creates the application and runs each private slot, with init before and cleanup
// after every test.
QTEST_MAIN(TestTFormBalansera)
#include "test_tformbalansera.moc"
