/*
 * Drives a MealGrid with real key presses, mouse clicks and drag events, and checks both the table
 * cells and the ProgramState behind them. Before each test, init loads a three-food table into a
 * GuiFixture and starts a ProgramState. It then shows a MealGrid bound to that state and to a
 * ScriptedPrompts object, which records messages and questions and hands out scripted answers.
 * Each test adds foods through AddFood, edits them in the grid's QTableWidget and compares
 * calculation rows, day totals and recorded prompts with expected numbers. cleanup fails the test
 * if any prompt came that the script did not expect, then destroys the grid, the state and the
 * fixture in that order.
 */
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

#include "program/recalculate.h"
#include "program/workspace_ops.h"
#include "guisupport.h"
#include "mainwindow/mealgrid.h"

using namespace velmora;
using velmora::guitest::GuiFixture;
using velmora::guitest::ScriptedPrompts;
using velmora::guitest::SendKey;

namespace {

// Column index of the kJ slot in a day's totals, so day energy is read as dayTotals[day][kKj].
constexpr std::size_t kKj = static_cast<std::size_t>(SlotIndex(slot::kJ));

// Builds a food-list entry for AddFood: the display name plus a key made of the name, the table
// code in braces and a fixed suffix, so the code picks the fixture row.
FoodListEntry Entry(const std::string& name, const std::string& code) { return {name, name + "{" + code + "}100@st"}; }

}  // namespace

class TestMealGrid : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test, so each test starts from a new fixture, state and grid with no food
    // added.
    void init()
    {
        m_fixture = std::make_unique<GuiFixture>();
        // Tab-separated table of three foods with portions of 120, 60 and 100 and energies of 380,
        // 1500 and 270. The tests' figures follow from these: one 120 g portion of the first food
        // gives 120 × 380 / 100 = 456 kJ.
        m_fixture->Table("nalvex100", "Kod\tLivsmedel\tPortionsstorlek\tEnhet\tEnergi _kJ_ _kJ_\tenhet1\tport1\n"
                                      "1\tBanan\t120\tst\t380\t\t\n"
                                      "2\tHavregryn\t60\tdl\t1500\tdl\t60\n"
                                      "3\tMjölk\t100\tdl\t270\t\t\n");
        // Start hands back the ProgramState that the grid and every check below read from.
        m_state = m_fixture->Start();
        m_prompts = std::make_unique<ScriptedPrompts>();
        // The grid is built from the state and the prompts, so both must exist first and must
        // outlive it; cleanup destroys the grid before them.
        m_grid = std::make_unique<MealGrid>(*m_state, *m_prompts);
        // A fixed size keeps rows 1 to 5 on screen for cellCentre and the mouse tests.
        m_grid->resize(560, 480);
        m_grid->show();
        // Key and mouse events sent before the window is exposed could go nowhere, so the test
        // waits for it.
        QVERIFY(QTest::qWaitForWindowExposed(m_grid.get()));
        // The table is found by object name; every helper and test goes through this pointer.
        m_table = m_grid->findChild<QTableWidget*>("StringGridMaltid");
        QVERIFY(m_table);
    }
    void cleanup()
    {
        // Any prompt the script did not expect fails the test, and the first unexpected text
        // becomes the failure message.
        QVERIFY2(m_prompts->unexpected.empty(), m_prompts->unexpected.empty() ? "" : m_prompts->unexpected[0].c_str());
        // Destroyed in the reverse order of construction, so nothing outlives the objects it was
        // built from.
        m_grid.reset();
        m_state.reset();
        m_fixture.reset();
    }

    // Enter on an amount commits it, moves on and takes an undo snapshot; a letter typed on the
    // grid goes to the search instead.
    void typingAnAmountAndEnterCommitsGramsAndTotals()
    {
        // Counts requests to send focus back to the food search. Committing with Enter is expected
        // to make exactly one.
        QSignalSpy searchFocus(m_grid.get(), &MealGrid::searchFocusRequested);
        // Adding a food fills grid row 1 with its name and one portion, here 120 g.
        AddFood(*m_state, *m_prompts, Entry("Banan", "1"));
        QCOMPARE(cell(1, kColumnName), QString("Banan"));
        QCOMPARE(cell(1, kColumnGrams), QString("120"));

        // Table rows are 0-based, so table row 0 is the grid row 1 that cell() reads.
        m_table->setCurrentCell(0, kColumnAmount);
        // "2,5" uses a decimal comma; 2.5 portions of 120 g gives 300 g.
        type("2,5");
        pressInEditor(Qt::Key_Return);
        QCOMPARE(m_state->calculation.Row(0, 0, 1).grams, 300.0f);
        QCOMPARE(cell(1, kColumnGrams), QString("300"));
        QCOMPARE(cell(1, kColumnAmount), QString("2,5"));
        // 300 g at 380 kJ per 100 g gives 1140 kJ for day 0.
        QCOMPARE(m_state->totals->dayTotals[0][kKj], 1140.0f);
        // After Enter the current cell moves on to the time column instead of staying on the
        // amount.
        QCOMPARE(m_table->currentColumn(), kColumnTime);
        QCOMPARE(searchFocus.count(), 1);

        // A letter goes to the food search and commits nothing.
        QSignalSpy typing(m_grid.get(), &MealGrid::forwardTyping);
        // The table itself, not an editor, holds focus here, so the key reaches the grid's own key
        // handling.
        m_table->setCurrentCell(0, kColumnGrams);
        m_table->setFocus();
        QTest::keyClick(m_table, Qt::Key_K);
        QCOMPARE(typing.count(), 1);
        QCOMPARE(typing.at(0).at(0).toString(), QString("k"));
        // The letter changed nothing; the 300 g committed above is still in place.
        QCOMPARE(m_state->calculation.Row(0, 0, 1).grams, 300.0f);

        // Enter took a snapshot: "Ångra" brings the portion back.
        QTest::mouseClick(m_grid->findChild<QPushButton*>("ButtonAngra"), Qt::LeftButton);
        // Undo goes back to the single 120 g portion and its 456 kJ.
        QCOMPARE(cell(1, kColumnGrams), QString("120"));
        QCOMPARE(m_state->totals->dayTotals[0][kKj], 456.0f);
    }

    // The state's CurrentRow is 1-based while the table's currentRow is 0-based, as the checks
    // after the first Down show.
    void arrowsCommitAndMoveEnterInTheNameColumnRefuses()
    {
        AddFood(*m_state, *m_prompts, Entry("Banan", "1"));
        AddFood(*m_state, *m_prompts, Entry("Mjölk", "3"));
        m_table->setCurrentCell(0, kColumnGrams);
        type("50");
        // Down commits 50 g to row 1 and moves to row 2 in the same step.
        pressInEditor(Qt::Key_Down);
        QCOMPARE(m_state->calculation.Row(0, 0, 1).grams, 50.0f);
        QCOMPARE(m_state->CurrentRow, 2);
        QCOMPARE(m_table->currentRow(), 1);

        // The editor now opens on row 2, and Up commits 75 g there before moving back to row 1.
        type("75");
        pressInEditor(Qt::Key_Up);
        QCOMPARE(m_state->calculation.Row(0, 0, 2).grams, 75.0f);
        QCOMPARE(m_state->CurrentRow, 1);

        // Moving through a cell without typing keeps its value; the grid moves with the arrow.
        m_table->setFocus();
        // With the table focused and no editor open, the arrow only moves the current row.
        QTest::keyClick(m_table, Qt::Key_Down);
        QCOMPARE(m_state->CurrentRow, 2);
        QCOMPARE(m_state->calculation.Row(0, 0, 1).grams, 50.0f);

        // Typed in the grams column, "12.30" is shown as "12": grams are shown as whole numbers.
        type("12.30");
        pressInEditor(Qt::Key_Return);
        QCOMPARE(cell(2, kColumnGrams), QString("12"));
        QCOMPARE(m_table->currentColumn(), kColumnTime);
        // The previous Enter left the current cell on the time column, so "8.15" goes into the
        // time cell.
        type("8.15");
        // The keypad Enter commits the same way as Return.
        pressInEditor(Qt::Key_Enter);
        QCOMPARE(cell(2, kColumnTime), QString("8.15"));
        QCOMPARE(m_state->calculation.Row(0, 0, 3).timeSlot, 33);
        // Row 1's time cell stays empty, because the time goes only to the row it was typed on.
        QCOMPARE(cell(1, kColumnTime), QString());

        // Enter on the name column asks to edit there. The grid refuses with one message and opens
        // no editor.
        m_table->setCurrentCell(0, kColumnName);
        m_table->setFocus();
        QTest::keyClick(m_table, Qt::Key_Return);
        QCOMPARE(m_prompts->messages, (std::vector<std::string>{"Du kan inte ändra i denna kolumn"}));
    }

    // The shown text is compared with the text in the editor, not with the stored value. Leaving
    // an editor untouched commits nothing, but typing the same text commits it.
    void retypingTheShownTextCommitsNavigationDoesNot()
    {
        AddFood(*m_state, *m_prompts, Entry("Banan", "1"));
        // 183 g is 1.525 portions of 120 g, shown rounded as "1,5".
        m_state->calculation.Row(0, 0, 1).grams = 183.0f;  // shows 1,5 portions of 120 g
        Recalculate(*m_state);
        // Cleared so the checks below can tell whether a commit took place.
        m_state->CalculationDirty = false;
        QCOMPARE(cell(1, kColumnAmount), QString("1,5"));

        // Opening the cell and leaving it with Enter, without typing, is navigation.
        m_table->setCurrentCell(0, kColumnAmount);
        m_table->setFocus();
        // F2 opens the editor on the current cell, which takes the focus away from the table.
        QTest::keyClick(m_table, Qt::Key_F2);
        QVERIFY(QApplication::focusWidget() != m_table);
        pressInEditor(Qt::Key_Return);
        // Nothing was typed, so the unrounded 183 g stays and the state is not marked dirty.
        QCOMPARE(m_state->calculation.Row(0, 0, 1).grams, 183.0f);
        QVERIFY(!m_state->CalculationDirty);

        m_table->setCurrentCell(0, kColumnAmount);
        // Typing the shown "1,5" again is a real entry: 1.5 × 120 = 180 g replaces 183 g and marks
        // the state dirty.
        type("1,5");
        pressInEditor(Qt::Key_Return);
        QCOMPARE(m_state->calculation.Row(0, 0, 1).grams, 180.0f);
        QVERIFY(m_state->CalculationDirty);
        QCOMPARE(cell(1, kColumnGrams), QString("180"));
    }

    // Amounts are checked after the editor's key has returned, in a real dialog's event loop.
    void negativeAmountIsRefusedAndAHugeOneAsked()
    {
        AddFood(*m_state, *m_prompts, Entry("Banan", "1"));
        // With modal set, the scripted prompts run their own event loop, the case in which showing
        // a dialog from inside the key handler matters.
        m_prompts->modal = true;
        m_table->setCurrentCell(0, kColumnAmount);
        type("-2");
        SendKey(*m_prompts, QApplication::focusWidget(), Qt::Key_Return);
        // An empty duringKey list shows that no prompt appeared while Return was being handled.
        // The message is then awaited with QTRY_COMPARE.
        QCOMPARE(m_prompts->duringKey, std::vector<std::string>{});
        QTRY_COMPARE(m_prompts->messages, std::vector<std::string>{kNegativeAmountMessage});
        // The refused amount leaves the 120 g portion, which shows as "1,0" portions.
        QCOMPARE(m_state->calculation.Row(0, 0, 1).grams, 120.0f);
        QCOMPARE(cell(1, kColumnAmount), QString("1,0"));
        QCOMPARE(cell(1, kColumnGrams), QString("120"));

        // One answer is used on each loop pass: No refuses 250000 g and keeps 120 g, Yes accepts
        // it.
        m_prompts->answers = {Answer::No, Answer::Yes};
        for (float expected : {120.0f, 250000.0f}) {
            m_table->setCurrentCell(0, kColumnGrams);
            type("250000");
            // Down commits just like Enter, so the large-amount question follows the same deferred
            // path.
            SendKey(*m_prompts, QApplication::focusWidget(), Qt::Key_Down);
            QCOMPARE(m_prompts->duringKey, std::vector<std::string>{});
            QTRY_COMPARE(m_state->calculation.Row(0, 0, 1).grams, expected);
        }
        // The question was asked on both passes, once for each typed 250000.
        QCOMPARE(m_prompts->questions, (std::vector<std::string>(2, kLargeAmountQuestion)));
        QCOMPARE(cell(1, kColumnGrams), QString("250000"));
    }

    // Right-clicking a name cell makes that row current and opens the unit list for its food;
    // choosing a unit rewrites the row.
    void rightClickShowsTheUnitListAndAUnitCanBeChosen()
    {
        AddFood(*m_state, *m_prompts, Entry("Banan", "1"));
        AddFood(*m_state, *m_prompts, Entry("Havregryn", "2"));
        // The unit list exists from the start but stays hidden until a food row is right-clicked.
        auto* list = m_grid->findChild<QListWidget*>("ListBoxVikter");
        QVERIFY(list && !list->isVisible());

        // A press is enough; the list opens without waiting for a release.
        QTest::mousePress(m_table->viewport(), Qt::RightButton, {}, cellCentre(2, kColumnName));
        QVERIFY(list->isVisible());
        QCOMPARE(m_state->CurrentRow, 2);
        QStringList lines;
        for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
        // The list holds the food name, then one line for each unit with its grams, then a final
        // information line.
        QCOMPARE(lines, (QStringList{"Havregryn", "60  g/dl", "9   g/msk", "3   g/tsk", "Vikt avser ätlig del"}));

        // The edible-part line is information only.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(4)).center());
        QVERIFY(list->isVisible());
        // Choosing a unit line hides the list and sets the row to one of that unit, here 9 g.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
        QVERIFY(!list->isVisible());
        QCOMPARE(cell(2, kColumnUnit), QString("msk"));
        QCOMPARE(cell(2, kColumnGrams), QString("9,0"));
        QCOMPARE(cell(2, kColumnAmount), QString("1,0"));
        QCOMPARE(m_table->currentColumn(), kColumnAmount);
        // 9 g of the 1500 kJ food adds 9 × 1500 / 100 = 135 kJ to the 456 kJ of the first food.
        QCOMPARE(m_state->totals->dayTotals[0][kKj], 456.0f + 135.0f);

        // An empty row has no list; a click on the grid hides an open one.
        QTest::mousePress(m_table->viewport(), Qt::RightButton, {}, cellCentre(5, kColumnName));
        // Row 5 has no food, so the right-click opens nothing.
        QVERIFY(!list->isVisible());
        QTest::mousePress(m_table->viewport(), Qt::RightButton, {}, cellCentre(1, kColumnName));
        QVERIFY(list->isVisible());
        // The first food's list has only two lines.
        QCOMPARE(list->count(), 2);
        // A left click anywhere on the grid hides a list that is open.
        QTest::mouseClick(m_table->viewport(), Qt::LeftButton, {}, cellCentre(1, kColumnGrams));
        QVERIFY(!list->isVisible());
    }

    // Clicking the current meal's button again does not switch meals; it emits
    // mealButtonPressedAgain with the meal number.
    void mealButtonsSwitchTheMeal()
    {
        // Counts repeat presses; each signal carries the meal number as its first argument.
        QSignalSpy again(m_grid.get(), &MealGrid::mealButtonPressedAgain);
        auto* breakfast = button("SpeedButton1");
        auto* dinner = button("SpeedButton3");
        QCOMPARE(dinner->text(), QString("Middag"));
        QVERIFY(breakfast->isChecked());
        AddFood(*m_state, *m_prompts, Entry("Banan", "1"));
        // A meal that holds food gets a bold font on its button.
        QVERIFY(breakfast->font().bold());
        QVERIFY(!dinner->font().bold());

        // Switching meals shows that meal's rows, so grid row 1 is empty for meal 2.
        QTest::mouseClick(dinner, Qt::LeftButton);
        QCOMPARE(m_state->CurrentMeal, 2);
        QVERIFY(dinner->isChecked());
        QCOMPARE(cell(1, kColumnName), QString());
        QCOMPARE(again.count(), 0);

        QTest::mouseClick(dinner, Qt::LeftButton);
        QCOMPARE(again.count(), 1);
        QCOMPARE(again.at(0).at(0).toInt(), 2);

        // The first snack button stands for every snack.
        QTest::mouseClick(button("SpeedButton14"), Qt::LeftButton);
        // SpeedButton14 makes meal 6 current.
        QCOMPARE(m_state->CurrentMeal, 6);
        // With meal 6 current, SpeedButton4 counts as pressed again: it emits meal 3 and also
        // makes meal 3 current.
        QTest::mouseClick(button("SpeedButton4"), Qt::LeftButton);
        QCOMPARE(again.count(), 2);
        QCOMPARE(again.at(1).at(0).toInt(), 3);
        QCOMPARE(m_state->CurrentMeal, 3);

        QTest::mouseClick(breakfast, Qt::LeftButton);
        // Back on meal 0, the food added earlier shows again.
        QCOMPARE(cell(1, kColumnName), QString("Banan"));

        // Whole-day mode: one button for the day.
        m_state->calculation.wholeDay = true;
        // wholeDay and CurrentMeal are set on the state directly; Recalculate is what makes the
        // grid redraw its buttons from them.
        m_state->CurrentMeal = 2;
        Recalculate(*m_state);
        // In whole-day mode the first button is relabelled and checked even though CurrentMeal is
        // 2, and the other meal buttons are hidden.
        QCOMPARE(breakfast->text(), QString("Hela dagen"));
        QVERIFY(breakfast->isChecked());
        QVERIFY(!dinner->isVisible());
        QVERIFY(!button("SpeedButton16")->isVisible());
        m_state->calculation.wholeDay = false;
        // Leaving whole-day mode brings back the meal label and the hidden buttons.
        Recalculate(*m_state);
        QCOMPARE(breakfast->text(), QString("Frukost"));
        QVERIFY(dinner->isVisible());
    }

    void dayBoxSwitchesTheDay()
    {
        // The combo box has one item per day, kDays in all, labelled in lower case.
        auto* days = m_grid->findChild<QComboBox*>("ComboBox1");
        QCOMPARE(days->count(), kDays);
        QCOMPARE(days->itemText(0), QString("dag1"));
        AddFood(*m_state, *m_prompts, Entry("Banan", "1"));
        // A day that holds food gets its label in upper case.
        QCOMPARE(days->itemText(0), QString("DAG1"));

        days->setFocus();
        // Down in the focused combo box selects the next day, and the grid shows that day's empty
        // meal.
        QTest::keyClick(days, Qt::Key_Down);
        QCOMPARE(m_state->CurrentDay, 1);
        QCOMPARE(cell(1, kColumnName), QString());
        AddFood(*m_state, *m_prompts, Entry("Mjölk", "3"));
        // Food added now goes into day 1, the first argument of Row.
        QCOMPARE(m_state->calculation.Row(1, 0, 1).name, std::string("Mjölk"));
        QCOMPARE(days->itemText(1), QString("DAG2"));
        // Day 3 has no food, so its label stays in lower case.
        QCOMPARE(days->itemText(2), QString("dag3"));

        // Setting CurrentDay on the state and recalculating also moves the combo box back.
        m_state->CurrentDay = 0;
        Recalculate(*m_state);
        QCOMPARE(days->currentIndex(), 0);
        QCOMPARE(cell(1, kColumnName), QString("Banan"));
    }

    void dropOnARowInsertsTheFoodThere()
    {
        AddFood(*m_state, *m_prompts, Entry("Banan", "1"));
        AddFood(*m_state, *m_prompts, Entry("Mjölk", "3"));
        // The drag carries the food key in the grid's own MIME type, with the name as plain text.
        auto* mime = new QMimeData;
        mime->setData("application/x-velmora-foodkey", QByteArray("Havregryn{2}60@dl"));
        mime->setText("Havregryn");
        const QPoint at = cellCentre(2, kColumnName);
        // The enter event must be accepted for the grid to take the drop, and the test checks that
        // it is.
        QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, {});
        QApplication::sendEvent(m_table->viewport(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, mime, Qt::LeftButton, {});
        QApplication::sendEvent(m_table->viewport(), &drop);
        // The events do not take ownership of the MIME data, so it is deleted here after both have
        // been sent.
        delete mime;
        QCOMPARE(cell(1, kColumnName), QString("Banan"));
        // The dropped food goes into row 2 and pushes the food that was there down to row 3.
        QCOMPARE(cell(2, kColumnName), QString("Havregryn"));
        QCOMPARE(cell(3, kColumnName), QString("Mjölk"));
        // The new row becomes current at its grams column, ready for an amount.
        QCOMPARE(m_table->currentRow(), 1);
        QCOMPARE(m_table->currentColumn(), kColumnGrams);
    }

    void rowButtonsAndTheFirstFoodHint()
    {
        // The hint label and its single-shot timer are found by name; the timer's timeout hides
        // the hint.
        auto* hint = m_grid->findChild<QLabel*>("MemoHogerklick");
        auto* timer = m_grid->findChild<QTimer*>("TimerHogerKlick");
        QCOMPARE(timer->interval(), 3000);
        QVERIFY(timer->isSingleShot());
        // Shortened from 3000 ms so the hiding can be awaited within QTRY_VERIFY's default
        // timeout.
        timer->setInterval(20);
        // The hint appears when the first food is added and goes when the timer fires.
        AddFood(*m_state, *m_prompts, Entry("Banan", "1"));
        QVERIFY(hint->isVisible());
        QTRY_VERIFY(!hint->isVisible());
        // A second food does not bring the hint back.
        AddFood(*m_state, *m_prompts, Entry("Mjölk", "3"));
        QVERIFY(!hint->isVisible());

        // The row buttons act on the current row, here grid row 1.
        m_table->setCurrentCell(0, kColumnName);
        // Button4 adds a tenth of the 120 g portion, giving 132 g.
        QTest::mouseClick(button<QPushButton>("Button4"), Qt::LeftButton);
        QCOMPARE(cell(1, kColumnGrams), QString("132"));
        // Button5 takes 12 g off on each click: 132 → 120 → 108. The step is a tenth of the
        // portion, not of the current amount, which would give about 107.
        QTest::mouseClick(button<QPushButton>("Button5"), Qt::LeftButton);
        QTest::mouseClick(button<QPushButton>("Button5"), Qt::LeftButton);
        QCOMPARE(cell(1, kColumnGrams), QString("108"));
        // Button6 deletes row 1; the second food moves up and row 2 becomes empty.
        QTest::mouseClick(button<QPushButton>("Button6"), Qt::LeftButton);
        QCOMPARE(cell(1, kColumnName), QString("Mjölk"));
        QCOMPARE(cell(2, kColumnName), QString());
    }

private:
    // Takes 1-based rows to match the state's row numbers, and converts them to the table's
    // 0-based rows.
    QString cell(int row, int column) const { return m_table->item(row - 1, column)->text(); }
    // Cell centre in viewport coordinates, which is where mouse events to the viewport are aimed.
    QPoint cellCentre(int row, int column) const { return m_table->visualItemRect(m_table->item(row - 1, column)).center(); }
    // Defaults to QToolButton for the meal buttons; push buttons name their type. qFatal ends the
    // whole run if the name is not found.
    template <typename T = QToolButton>
    T* button(const char* name) const
    {
        T* found = m_grid->findChild<T*>(name);
        if (!found) qFatal("no control %s", name);
        return found;
    }
    // A key to the open cell editor; its commit runs once the key event has returned.
    void pressInEditor(Qt::Key key)
    {
        // The open editor holds focus, so the check fails if the table still has it, which means
        // no editor is open.
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && editor != m_table);
        QTest::keyClick(editor, key);
        // Runs the queued commit before the test checks its result.
        QCoreApplication::processEvents();
    }
    // Keys typed into the grid's current cell: the first opens the editor, the rest go to it.
    void type(const QString& text)
    {
        // A message box of an earlier step may have left no window active.
        m_grid->activateWindow();
        // The keys below rely on focus inside the grid window, which only works while that window
        // is active.
        QVERIFY(QTest::qWaitForWindowActive(m_grid.get()));
        m_table->setFocus();
        // The first character goes to the table, which opens an editor that takes it.
        QTest::keyClicks(m_table, text.left(1));
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && editor != m_table);
        // The remaining characters go to the editor that was just opened.
        QTest::keyClicks(editor, text.mid(1));
    }

    // Rebuilt by init for each test and released by cleanup. m_table points to a child of m_grid
    // and is not deleted here.
    std::unique_ptr<GuiFixture> m_fixture;
    std::unique_ptr<ProgramState> m_state;
    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<MealGrid> m_grid;
    QTableWidget* m_table = nullptr;
};

QTEST_MAIN(TestMealGrid)
#include "test_mealgrid.moc"
