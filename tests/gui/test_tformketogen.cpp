/*
 * Qt Test suite for the ketogenic diet window, built straight under a plain parent widget with
 * scripted prompts, against a norm table of three groups. The window computes its results and its
 * norm row while the user types into the input grid, and its Button2 ("Verkställ") installs the
 * edited norm into the program state. The tests cover that live computation, the norm chosen by
 * age and sex, applying the norm, refusing a meal count, the message given on leaving a wrong
 * input, the note for the youngest children and the menu entry in the main window. cleanup fails
 * any test that raised an unscripted prompt.
 */
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

#include "base/numbers.h"
#include "diabetes/tformketogen.h"
#include "guisupport.h"
#include "mainwindow/tform1.h"
#include "widgets/controls.h"

using namespace velmora;
using velmora::guitest::GuiFixture;
using velmora::guitest::ScriptedPrompts;
using velmora::guitest::SendKeys;

namespace {

// Turns a nutrient slot into its column index in the norm grid.
constexpr int I(int slot) { return SlotIndex(slot); }

// Aborts the whole run with qFatal instead of returning null, so a renamed control fails loudly.
template <typename T> T* Find(QWidget* window, const char* name)
{
    T* child = window->findChild<T*>(name);
    if (!child) qFatal("no control %s", name);
    return child;
}

// Makes the cell current and opens its editor if it is not already editing, then takes the focused
// line edit or, failing that, the last line edit under the viewport. It replaces the editor's
// text, commits with Return and waits until editing has ended, so the window's handlers have run
// before the caller checks anything.
void TypeIntoCell(QTableWidget* grid, int row, int column, const QString& text)
{
    grid->setCurrentCell(row, column);
    if (!IsEditing(grid)) grid->editItem(grid->item(row, column));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!editor) {
        const auto editors = grid->viewport()->findChildren<QLineEdit*>();
        editor = editors.isEmpty() ? nullptr : editors.back();
    }
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!IsEditing(grid));
}

}  // namespace

class TestTFormKetogen : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<GuiFixture> fixture;
    std::unique_ptr<ProgramState> state;
    ScriptedPrompts prompts;
    // A plain parent widget; resetting it deletes the window as its Qt child.
    std::unique_ptr<QWidget> main;
    TFormKetogen* window = nullptr;
    // Input grid: as used here, row 0 is age, rows 1 and 2 are the two values that multiply to the
    // daily energy, row 3 is protein per kg and row 5 is meals per day; column 1 holds the value.
    QTableWidget* inputs = nullptr;
    // Results grid: column 1 per day, column 2 per meal.
    QTableWidget* results = nullptr;
    // One norm row under a header row; columns follow I(slot).
    QTableWidget* norm = nullptr;

private slots:
    void init()
    {
        fixture = std::make_unique<GuiFixture>();
        // Groups 1, 12 and 18 with vitamin C 50, 60 and 75, so the vitamin C cell shows which
        // group was chosen.
        fixture->Table("normer", "Nr\tNorm\tEnergi _kJ_ _kJ_\tEnergi _kcal_ _kcal_\tProtein _g_\tFett _g_\t"
                                 "Kolhydrater _g_\tAskorbinsyra _mg_\n"
                                 "1\tPojkar\t9000\t2150\t70\t80\t280\t50\n"
                                 "12\tFlickor\t9500\t2250\t75\t85\t300\t60\n"
                                 "18\tStartnorm\t8400\t2000\t75\t73\t275\t75\n");
        state = fixture->Start();
        prompts = {};
        main = std::make_unique<QWidget>();
        window = new TFormKetogen(*state, prompts, main.get());
        window->ShowFromMenu();
        // Waiting until the window is exposed lets the clicks and focus changes below reach it.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        inputs = Find<QTableWidget>(window, "StringGrid1");
        results = Find<QTableWidget>(window, "StringGrid3");
        norm = Find<QTableWidget>(window, "StringGrid2");
    }
    void cleanup()
    {
        QVERIFY2(prompts.unexpected.empty(), prompts.unexpected.empty() ? "" : prompts.unexpected.front().c_str());
        main.reset();
        state.reset();
        fixture.reset();
    }

    void computesWhileTypingAndAppliesTheEditedNorm()
    {
        QCOMPARE(window->windowTitle(), QString("Kalkylering Ketogen kost"));
        // The default protein per kg, written with a decimal comma.
        QCOMPARE(inputs->item(3, 1)->text(), QString("1,5"));
        QCOMPARE(norm->item(0, I(slot::vitaminC))->text(), Q(state->nutrientText[slot::vitaminC].label));

        // "Verkställ" before anything is computed would install an all-zero norm.
        QTest::mouseClick(Find<QPushButton>(window, "Button2"), Qt::LeftButton);
        QCOMPARE(prompts.messages, std::vector<std::string>{"Skriv ålder som ett heltal."});
        // The refused click must leave the norm in force unchanged.
        QCOMPARE(state->norm.kind, std::string("standardnorm"));
        prompts.messages.clear();

        // Weight and energy typed while the age is still empty: no message on every key.
        TypeIntoCell(inputs, 1, 1, "20");
        TypeIntoCell(inputs, 2, 1, "75");
        TypeIntoCell(inputs, 0, 1, "14");
        QCOMPARE(prompts.messages, std::vector<std::string>{});
        // 20 times 75 gives 1500 kcal a day; over 4 meals that is 375.00 a meal.
        QCOMPARE(results->item(1, 1)->text(), QString("1500.00"));
        QCOMPARE(results->item(1, 2)->text(), QString("375.00"));
        QCOMPARE(results->item(2, 1)->text(), QString("150.00"));
        // Protein is 1.5 g/kg times 20, which is 30 g a day, or 7.50 a meal over 4 meals.
        QCOMPARE(results->item(3, 2)->text(), QString("7.50"));
        // Carbohydrate comes to 7.5 g a day here; 7.5 / 4 = 1.875, shown as 1.88 a meal, and a
        // positive value is drawn dark green.
        QCOMPARE(results->item(4, 2)->text(), QString("1.88"));
        QCOMPARE(results->item(4, 1)->foreground().color(), QColor(Qt::darkGreen));
        QCOMPARE(norm->item(1, I(slot::vitaminC))->text(), QString("60"));  // a girl of 14: group 12
        // The water column is kept at width 2, which leaves it nearly hidden.
        QCOMPARE(norm->columnWidth(I(slot::water)), 2);

        // The sex alone recomputes: a boy of 14 has group 1's vitamins.
        Find<QRadioButton>(window, "RadioGroupSex_1")->click();
        QCOMPARE(norm->item(1, I(slot::vitaminC))->text(), QString("50"));

        // More protein than the energy allows: the carbohydrate goes negative and red.
        TypeIntoCell(inputs, 3, 1, "2,5");
        // Protein 2.5 g/kg is 50 g, 20 g more than before, and carbohydrate drops by the same 20
        // g, from 7.5 to -12.5.
        QCOMPARE(results->item(4, 1)->text(), QString("-12.50"));
        QCOMPARE(results->item(4, 1)->foreground().color(), QColor(Qt::red));
        // Restoring 1,5 puts the figures back for the checks on the applied norm.
        TypeIntoCell(inputs, 3, 1, "1,5");

        // Editing the girl's norm row before applying it shows that the edited value, not the
        // table's, is installed.
        TypeIntoCell(norm, 1, I(slot::vitaminC), "55");
        QTest::mouseClick(Find<QPushButton>(window, "Button2"), Qt::LeftButton);
        QCOMPARE(prompts.messages, std::vector<std::string>{});
        QCOMPARE(state->norm.kind, std::string("ketogennorm"));
        QCOMPARE(state->norm.text, std::string("Ketogen norm: 4 måltider/dag, Man  14 år, 1500.00 kcal/dag"));
        // The norm names the main window; this one keeps its own title.
        QCOMPARE(window->windowTitle(), QString("Kalkylering Ketogen kost"));
        QVERIFY(state->mainCaption.find(state->norm.text) != std::string::npos);
        QCOMPARE(state->norm.activeNorm[static_cast<std::size_t>(I(slot::vitaminC))], 55.0f);
        // With 4 meals each meal's share is 100 / 4 = 25.
        QCOMPARE(state->settings.mealShareCells[0], std::string("25"));

        // A meal count that is refused leaves no figures of the count before on screen.
        TypeIntoCell(inputs, 5, 1, "10");
        QCOMPARE(results->item(1, 1)->text(), QString());
        QCOMPARE(results->item(1, 2)->text(), QString());
        TypeIntoCell(inputs, 5, 1, "6");
        // Six meals split the 1500 kcal into 250.00 a meal.
        QCOMPARE(results->item(1, 2)->text(), QString("250.00"));

        window->close();
        // QTRY because the reminder may be raised only after the close has been processed.
        QTRY_COMPARE(prompts.messages,
                     std::vector<std::string>{"När du räknat på ketogen kost bör du kolla måltidsfördelningen under "
                                              "Arkiv/Inställningar, de kan ha ändrats."});
    }

    // The message about a wrong input comes when the user leaves it, never from inside its editor.
    void wrongInputIsToldOnLeavingIt()
    {
        // Prompts are handled as modal here, which is the setting in which a message from inside
        // the editor would show.
        prompts.modal = true;
        inputs->setCurrentCell(5, 1);
        if (!IsEditing(inputs)) inputs->editItem(inputs->item(5, 1));
        QPointer<QLineEdit> editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!editor) editor = inputs->viewport()->findChildren<QLineEdit*>().value(0);
        QVERIFY(editor);
        editor->setFocus();
        editor->selectAll();
        SendKeys(prompts, editor, "12");
        // duringKey must stay empty: no prompt appeared while the keys were being typed.
        QCOMPARE(prompts.duringKey, std::vector<std::string>{});
        QCOMPARE(prompts.messages, std::vector<std::string>{});
        // The typed text is stored in the window's state as entered, before it is checked.
        QCOMPARE(state->ketogenic.cells[5], std::string("12"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!IsEditing(inputs));
        // Moving to another cell is what triggers the range message.
        inputs->setCurrentCell(0, 1);
        QTRY_COMPARE(prompts.messages,
                     std::vector<std::string>{"Skriv antal måltider per dag som ett heltal från 1 till 9."});
    }

    void youngestChildIsToldWhichNormItGets()
    {
        auto* note = Find<QLabel>(window, "LabelNormNote");
        QVERIFY(note->isHidden());
        // An age of 1 shows the note; 2 hides it again.
        TypeIntoCell(inputs, 0, 1, "1");
        QVERIFY(!note->isHidden());
        QCOMPARE(note->text(), QString("För barn under 2 år används normen för barn 2-5 år."));
        TypeIntoCell(inputs, 0, 1, "2");
        QVERIFY(note->isHidden());
    }

    void reachableFromTheNormMenu()
    {
        // A main window on the stack, sharing the same state, owns its own ketogenic window, found
        // by object name.
        TForm1 form(*state);
        form.SetPrompts(&prompts);
        form.CreateOtherWindows();
        QAction* action = form.Action("Ketogenkost1");
        QVERIFY(action);
        QVERIFY(action->isVisible());
        QVERIFY(action->isEnabled());
        // The action must sit in the menu of the Vemrdu1 action.
        QVERIFY(form.Action("Vemrdu1")->menu()->actions().contains(action));
        action->trigger();
        auto* opened = form.findChild<TFormKetogen*>("FormKetogen");
        QVERIFY(opened);
        QTRY_VERIFY(opened->isVisible());
    }
};

QTEST_MAIN(TestTFormKetogen)
#include "test_tformketogen.moc"
