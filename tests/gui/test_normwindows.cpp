/*
 * Opens each norm window on a ProgramState loaded with small norm, per-kilogram and activity
 * tables, and drives it with Qt Test key and mouse events. Each test checks the window's computed
 * figures and the norm it writes into the state. A ScriptedPrompts member records messages,
 * questions and dialog titles and supplies scripted input answers and file names. Every window is
 * created with new as a child of the test's main widget, so resetting main in cleanup deletes all
 * of them. Helpers at the top type into grid cells and line edits, and double-click list items,
 * the way a user does, waiting for commits that are queued.
 */
#include <QAction>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHeaderView>
#include <QHorizontalStackedBarSeries>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

#include "base/numbers.h"
#include "guisupport.h"
#include "widgets/controls.h"
#include "norms/tformaktiv.h"
#include "norms/tformaktskapa.h"
#include "norms/tformegennorm.h"
#include "norms/tformharris.h"
#include "norms/tformkgkroppsvikt.h"
#include "norms/tformperson.h"
#include "platform/textfile.h"

using namespace velmora;
using velmora::guitest::GuiFixture;
using velmora::guitest::ScriptedPrompts;
using velmora::guitest::SendKey;
using velmora::guitest::SendKeys;

namespace {

// Turns a slot constant into the column index used by the draft grids, result grids and norm
// arrays.
constexpr std::size_t I(int slot)
{
    return static_cast<std::size_t>(SlotIndex(slot));
}

// Finds a child control by object name. qFatal ends the run if it is missing, so no later call
// works on a null pointer.
template <typename T> T* Find(QWidget* window, const char* name)
{
    T* child = window->findChild<T*>(name);
    if (!child) qFatal("no control %s", name);
    return child;
}

// Types into a grid cell the way a user does: the cell editor opens, each key is sent to it, Enter commits.
void TypeIntoCell(QTableWidget* grid, int row, int column, const QString& text)
{
    grid->setCurrentCell(row, column);
    if (!IsEditing(grid)) grid->editItem(grid->item(row, column)); // a grid may open its editor on the move
    // The new editor is usually the focus widget. If it is not, the last line edit in the viewport
    // is taken as the one just opened.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!editor) {
        const auto editors = grid->viewport()->findChildren<QLineEdit*>();
        editor = editors.isEmpty() ? nullptr : editors.back();
    }
    QVERIFY(editor);
    // Selecting all first makes the typed text replace the cell's old value.
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!IsEditing(grid)); // the commit of Enter is queued
}

// Replaces a line edit's text key by key, so the window's text-change handling runs for each key.
// An empty text is entered as Delete on the selection.
void TypeInto(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
}

// Selects the item, then clicks before the double click, as a real double click starts with a
// single click.
void DoubleClickItem(QListWidget* list, QListWidgetItem* item)
{
    list->setCurrentItem(item);
    const QPoint centre = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
}

} // namespace

class TestNormWindows : public QObject {
    Q_OBJECT

private:
    // fixture, state and main are rebuilt for each test; prompts is a plain member that init
    // resets.
    std::unique_ptr<GuiFixture> fixture;
    std::unique_ptr<ProgramState> state;
    ScriptedPrompts prompts;
    std::unique_ptr<QWidget> main;

private slots:
    void init()
    {
        fixture = std::make_unique<GuiFixture>();
        // Four norm groups, numbered 4, 12, 14 and 18; the iron column is what tells the chosen
        // group apart in the checks.
        fixture->Table(
            "normer",
            "Nr\tNorm\tEnergi _kJ_ _kJ_\tEnergi _kcal_ _kcal_\tProtein _g_\tFett _g_\tKolhydrater _g_\t"
            "Askorbinsyra _mg_\tJärn _mg_\n"
            "4\tMän 31-60\t10500\t2500\t94\t92\t344\t75\t9\n"
            "12\tKvinnor 14-17\t9200\t2200\t80\t80\t300\t75\t15\n"
            "14\tKvinnor 31-60\t8400\t2000\t75\t73\t275\t75\t15\n"
            "18\tStartnorm\t8400\t2000\t75\t73\t275\t75\t12\n");
        // Per-kilogram norms: one with protein only, and an athletes' norm with protein, fat and
        // carbohydrate per kilogram.
        fixture->Table("normkroppsvikt", "Nr\tNorm\tProtein _g_\tFett _g_\tKolhydrater _g_\n"
                                         "1\tVuxen, protein 0.8 g/kg\t0.8\t\t\n2\tIdrottare\t1.6\t1\t6\n");
        // Activity list in Windows-1252 with CRLF line ends: four activities in three groups, each
        // with a factor.
        fixture->File("aktiv.txt", EncodeWindows1252("0;Sport;Löpning;3.5;\r\n0;Hushåll;Dammsuga;3.3;\r\n"
                                                     "0;Hushåll;Diska;1.7;\r\n0;Vila;Sömn;1.0;\r\n"));
        state = fixture->Start();
        // Clears the previous test's scripted answers and recorded prompts.
        prompts = {};
        // Parent of every window opened below, so deleting it deletes them.
        main = std::make_unique<QWidget>();
    }
    void cleanup()
    {
        QVERIFY2(prompts.unexpected.empty(),
                 prompts.unexpected.empty() ? "" : prompts.unexpected.front().c_str());
        // main goes before state, so the windows are deleted before the state they read.
        main.reset();
        state.reset();
        fixture.reset();
    }

    void ownNormWindow()
    {
        auto* window = new TFormEgenNorm(*state, prompts, main.get());
        window->ShowFromMenu();
        QVERIFY(window->isVisible());
        auto* inputs = Find<QTableWidget>(window, "StringGrid1");
        auto* draft = Find<QTableWidget>(window, "StringGrid2");
        auto* sum = Find<QLineEdit>(window, "EditSumma");
        QCOMPARE(draft->horizontalHeaderItem(0)->text(), Q(state->nutrientText[slot::kJ].label));
        QCOMPARE(draft->horizontalHeaderItem(71)->text(), Q(state->nutrientText[slot::extra3].label));
        // The input grid starts at 2180 kcal and the energy shares add up to 100%.
        QCOMPARE(inputs->item(0, 1)->text(), QString("2180"));
        QCOMPARE(sum->text(), QString("100%"));
        // The draft grid holds one row of norm values, one column per slot.
        QCOMPARE(draft->item(0, I(slot::iron))->text().toFloat(), 15.0f); // a woman of 50: group 14

        // Raising protein to 20% lifts the sum to 105%, so protein had been at 15%.
        TypeIntoCell(inputs, 2, 1, "20"); // protein 20 %
        QCOMPARE(sum->text(), QString("105%"));
        // 2180 × 4.184 × 20 / 1700 ≈ 107.3, formatted with the protein slot's decimals.
        QCOMPARE(draft->item(0, I(slot::protein))->text(),
                 Q(FormatFixed(2180 * 4.184f * 20 / 1700, 0, state->nutrientText[slot::protein].decimals)));
        TypeIntoCell(inputs, 1, 1, "45");
        Find<QRadioButton>(window, "RadioGroupSex_1")->click(); // a man of 45: group 4
        QCOMPARE(draft->item(0, I(slot::iron))->text().toFloat(), 9.0f);
        // A value typed straight into the draft overrides the computed one and is carried into the
        // active norm.
        TypeIntoCell(draft, 0, I(slot::vitaminC), "110");

        // The name the save step asks for, used in its confirmation message.
        prompts.inputAnswers = {"Min norm"};
        QTest::mouseClick(Find<QPushButton>(window, "ButtonSpara"), Qt::LeftButton);
        QCOMPARE(prompts.messages.back(),
                 std::string(
                     "\"Min norm\"  är upplagd. Gå in under Normer/Standardnormer där finns den i slutet."));

        // OK closes the window, makes the draft the active norm and keeps the protein share in
        // idealShares.
        QTest::mouseClick(Find<QPushButton>(window, "ButtonOK"), Qt::LeftButton);
        QVERIFY(!window->isVisible());
        QCOMPARE(state->norm.kind, std::string("egennorm"));
        QCOMPARE(state->norm.text, std::string("Norm: Man  45 år 2180 kcal/dag"));
        QCOMPARE(state->norm.activeNorm[I(slot::vitaminC)], 110.0f);
        QCOMPARE(state->idealShares.protein, 20.0f);
    }

    // A wrong entry's message waits until the cell editor's key has returned; shown from inside
    // it, the dialog's event loop deleted the editor under its own key handler.
    void typingMessagesWaitForTheKey_data()
    {
        // Each row names the window, the grid and row to edit, the text to type and the one
        // message expected.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed"); // after select all; "" presses Backspace
        QTest::addColumn<QString>("message");
        QTest::newRow("own norm, age emptied") << "egen" << "StringGrid1" << 1 << "" << "Skriv ålder som ett heltal.";
        QTest::newRow("own norm, age not whole") << "egen" << "StringGrid1" << 1 << "5." << "Skriv ålder som ett heltal.";
        QTest::newRow("per kg, age not whole") << "kg" << "StringGridalder" << 0 << "5." << "Skriv ålder som ett heltal.";
        QTest::newRow("per kg, weight not whole") << "kg" << "StringGridkg" << 0 << "7." << "Skriv vikten som ett heltal.";
    }
    void typingMessagesWaitForTheKey()
    {
        QFETCH(QString, window);
        QFETCH(QString, grid);
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QWidget* form = nullptr;
        if (window == "egen") {
            auto* own = new TFormEgenNorm(*state, prompts, main.get());
            own->ShowFromMenu();
            form = own;
        } else {
            auto* perKg = new TFormKgKroppsvikt(*state, prompts, main.get());
            perKg->ShowFromMenu();
            form = perKg;
        }
        QVERIFY(QTest::qWaitForWindowExposed(form));
        prompts.modal = true;
        // Grid names are plain ASCII, so Latin-1 conversion gives the object name findChild needs.
        auto* cells = Find<QTableWidget>(form, grid.toLatin1().constData());
        cells->setCurrentCell(row, 1);
        cells->editItem(cells->item(row, 1));
        // QPointer turns null when the editor is deleted, which the test waits for below.
        QPointer<QLineEdit> editor = cells->viewport()->findChildren<QLineEdit*>().value(0);
        QVERIFY(editor);
        editor->setFocus();
        editor->selectAll();
        if (typed.isEmpty())
            SendKey(prompts, editor, Qt::Key_Backspace);
        else
            SendKeys(prompts, editor, typed);
        QCOMPARE(prompts.duringKey, std::vector<std::string>{});
        QTRY_COMPARE(prompts.messages, std::vector<std::string>{S(message)});
        // The dialog took the focus away: the editor committed and went, and the window goes on.
        QTRY_VERIFY(!editor);
        QTRY_VERIFY(!IsEditing(cells));
        // Exactly one message: the commit when focus is lost does not show it a second time.
        QCOMPARE(prompts.messages.size(), std::size_t{1});
    }

    void perKilogramWindow()
    {
        auto* window = new TFormKgKroppsvikt(*state, prompts, main.get());
        window->ShowFromMenu();
        auto* table = Find<QTableWidget>(window, "DBISAMDBGridKgKroppsvikt");
        auto* result = Find<QTableWidget>(window, "StringGrid2");
        auto* activate = Find<QPushButton>(window, "ButtonAktivera");
        // Two per-kilogram norms are listed, with the first one offered for activation.
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(table->horizontalHeaderItem(7)->text(), Q(state->nutrientText[slot::retinol].label));
        QCOMPARE(activate->text(), QString("Aktivera norm: Vuxen, protein 0.8 g/kg"));
        // The default 70 kg × 0.8 g/kg gives 56 g of protein.
        QCOMPARE(result->item(0, I(slot::protein))->text().toFloat(), 56.0f); // 70 kg

        // Choosing the athletes' norm; its energies per kilogram are written into the table first.
        const QPoint cell = table->visualItemRect(table->item(1, 1)).center();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell); // a double click begins with a click
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell);
        QCOMPARE(activate->text(), QString("Aktivera norm: Idrottare"));
        // The athletes' row now shows 166 in column 2.
        QCOMPARE(table->item(1, 2)->text(), QString("166"));
        TypeIntoCell(Find<QTableWidget>(window, "StringGridkg"), 0, 1, "80");
        // 1.6 g/kg × 80 kg gives 128 g of protein.
        QCOMPARE(result->item(0, I(slot::protein))->text().toFloat(), 128.0f);
        QCOMPARE(result->item(0, I(slot::iron))->text().toFloat(), 15.0f); // a woman of 55: group 14

        // "x" is refused, and the message is awaited because it may come after the key.
        TypeIntoCell(Find<QTableWidget>(window, "StringGridalder"), 0, 1, "x");
        QTRY_COMPARE(prompts.messages.back(), std::string("Skriv ålder som ett heltal."));
        TypeIntoCell(Find<QTableWidget>(window, "StringGridalder"), 0, 1, "40");

        // Activation writes the norm and names it in a message and in the window title, which also
        // gives sex, age, weight and kcal.
        QTest::mouseClick(activate, Qt::LeftButton);
        QCOMPARE(state->norm.kind, std::string("kgkroppsviktnorm"));
        QCOMPARE(state->norm.activeNorm[I(slot::protein)], 128.0f);
        QCOMPARE(prompts.messages.back(), std::string("Normen Idrottare vald"));
        QVERIFY(window->windowTitle().startsWith("Norm per kg kroppsvikt: Idrottare, Kvinna 40 år, 80 kg   "));
        QVERIFY(window->windowTitle().endsWith(" kcal/dag"));

        prompts.inputAnswers = {"plogbar"};
        // With that answer Button1 puts the window into editing: Memo2 is shown, Memo3 and Button1
        // are hidden, and a row is added.
        QTest::mouseClick(Find<QPushButton>(window, "Button1"), Qt::LeftButton);
        QVERIFY(Find<QPlainTextEdit>(window, "Memo2")->isVisible());
        QVERIFY(!Find<QPlainTextEdit>(window, "Memo3")->isVisible());
        QVERIFY(!Find<QPushButton>(window, "Button1")->isVisible());
        QCOMPARE(table->rowCount(), 3); // a blank row for a new norm
    }

    void personWindow()
    {
        auto* window = new TFormPerson(*state, prompts, main.get());
        window->ShowFromMenu();
        auto* need = Find<QLineEdit>(window, "EditKcalBehov");
        auto* marker = Find<QToolButton>(window, "SpeedButtonBMI");
        // Placeholders are shown until age, weight and height are all filled in.
        QCOMPARE(need->text(), QString("- - - -  kcal /  kJ"));
        QCOMPARE(marker->text(), QString("BMI - - -"));
        // The work group is disabled while there is no data.
        QVERIFY(!Find<RadioGroup>(window, "RGArbete")->isEnabled());

        TypeInto(Find<QLineEdit>(window, "editage"), "45");
        TypeInto(Find<QLineEdit>(window, "Editkg"), "70");
        TypeInto(Find<QLineEdit>(window, "EditLangd"), "170");
        // 1808 kcal × 4.184 ≈ 7565 kJ after rounding.
        QCOMPARE(need->text(), QString("1808 kcal / 7565 kJ")); // sedentary work and leisure take 300
        Find<QRadioButton>(window, "RGArbete_1")->click();
        Find<QRadioButton>(window, "RGFritid_1")->click();
        // The second work and leisure options raise the need by 300 to 2108 kcal, and 2108 × 4.184
        // ≈ 8820 kJ.
        QCOMPARE(need->text(), QString("2108 kcal / 8820 kJ"));
        // 70 / 1.70² ≈ 24.2.
        QCOMPARE(marker->text(), QString("BMI 24.2"));
        QVERIFY(Find<RadioGroup>(window, "RGArbete")->isEnabled());
        // 24.2 sits in the green band, close to its upper edge.
        const QRect normal = Find<QLineEdit>(window, "EditNormal")->geometry();
        const int centre = marker->geometry().center().x();
        QVERIFY(centre > normal.left() + normal.width() * 8 / 10 && centre < normal.right());
        TypeInto(Find<QLineEdit>(window, "Editkg"), "200");
        // 200 / 1.70² ≈ 69.2; the marker sits at or past the right edge of the obesity field.
        QCOMPARE(marker->text(), QString("BMI 69.2"));
        QVERIFY(marker->geometry().center().x() >=
                Find<QLineEdit>(window, "EditObesitas")->geometry().right() - 1);
        TypeInto(Find<QLineEdit>(window, "Editkg"), "70");

        // The sickness option swaps the work group for the sickness group.
        Find<QRadioButton>(window, "RadioGroupSjuk_1")->click();
        QVERIFY(!Find<RadioGroup>(window, "RGArbete")->isVisible());
        QVERIFY(Find<RadioGroup>(window, "RGSjuk")->isVisible());
        TypeInto(Find<QLineEdit>(window, "EditSjuk"), "200");
        // Entering 200 selects the fourth sickness option; 14000 kJ / 4.184 ≈ 3346 kcal.
        QCOMPARE(Find<RadioGroup>(window, "RGSjuk")->ItemIndex(), 3);
        QCOMPARE(need->text(), QString("3346 kcal / 14000 kJ"));
        Find<QRadioButton>(window, "RadioGroupSjuk_0")->click();
        QVERIFY(Find<RadioGroup>(window, "RGArbete")->isVisible());
        // Turning sickness off brings back the earlier 2108 kcal need.
        QCOMPARE(need->text(), QString("2108 kcal / 8820 kJ"));

        QTest::mouseClick(Find<QPushButton>(window, "ButtonOK"), Qt::LeftButton);
        QVERIFY(!window->isVisible());
        QCOMPARE(state->norm.kind, std::string("personnorm"));
        QCOMPARE(state->norm.text, std::string("Kvinna 45 år, 70 kg.  2108 kcal/dag"));
        // Accepting also puts the norm text into the main widget's title.
        QCOMPARE(main->windowTitle(), QString("Norm: Kvinna 45 år, 70 kg.  2108 kcal/dag"));

        // A child's data are refused, and the window goes all the same.
        window->ShowFromMenu();
        TypeInto(Find<QLineEdit>(window, "editage"), "9");
        // An age of 9 disables the work group again.
        QVERIFY(!Find<RadioGroup>(window, "RGArbete")->isEnabled());
        QTest::mouseClick(Find<QPushButton>(window, "ButtonOK"), Qt::LeftButton);
        QCOMPARE(prompts.messages.back(), std::string("Personuppgifter ej godkända."));
        QVERIFY(!window->isVisible());
    }

    void harrisWindow()
    {
        auto* window = new TFormHarris(*state, prompts, main.get());
        window->ShowFromMenu();
        auto* grid = Find<QTableWidget>(window, "StringGrid1");
        auto* figure = Find<QLineEdit>(window, "Edit2");
        QCOMPARE(figure->text(), QString("- - -"));

        // Button2 with an empty grid is refused with the age message, and the window stays open.
        QTest::mouseClick(Find<QPushButton>(window, "Button2"), Qt::LeftButton);
        QCOMPARE(prompts.messages.back(), std::string("Skriv ålder som ett heltal."));
        QVERIFY(window->isVisible());

        const QString values[] = {"30", "60", "165", "1.3"};
        for (int r = 0; r < 4; ++r)
            TypeIntoCell(grid, r, 1, values[r]);
        // Age 30, 60 kg, 165 cm and factor 1.3 give 1803 kcal, and 60 / 1.65² ≈ 22.0.
        QCOMPARE(figure->text(), QString("1803"));
        QCOMPARE(Find<QLineEdit>(window, "EditBMI")->text(), QString("BMI 22.0"));
        Find<QRadioButton>(window, "RadioGroup2_0")->click();
        // 7545 kJ, while 1803 × 4.184 would round to 7544, so the conversion uses the unrounded
        // kcal.
        QCOMPARE(figure->text(), QString("7545"));
        Find<QRadioButton>(window, "RadioGroup2_1")->click();

        // With valid data, Button2 accepts, closes the window and sets the Harris norm.
        QTest::mouseClick(Find<QPushButton>(window, "Button2"), Qt::LeftButton);
        QVERIFY(!window->isVisible());
        QCOMPARE(state->norm.kind, std::string("harrisnorm"));
        QCOMPARE(state->norm.text, std::string("Norm: Harris Benedict, Kvinna  30 år 1803 kcal per dag"));
        QCOMPARE(state->norm.activeNorm[I(slot::kcal)], 1803.0f);
    }

    void activityWindows()
    {
        // The table window is created first and handed to the activity window later through
        // SetTableWindow.
        auto* table = new TFormAktskapa(*state, prompts, main.get());
        auto* window = new TFormAktiv(*state, prompts, main.get());
        window->ShowFromMenu();
        // A readable activity file opens without any message.
        QVERIFY(prompts.messages.empty());
        auto* groups = Find<QComboBox>(window, "Cboxgrupp");
        auto* offered = Find<QListWidget>(window, "ListBoxAktiv");
        auto* kcal = Find<QTableWidget>(window, "StringGridAktiv");
        auto* kj = Find<QTableWidget>(window, "StringGridAktivKj");
        QCOMPARE(groups->count(), 4);
        // The list of groups holds an all-groups item plus the three groups of the file.
        QCOMPARE(groups->itemText(0), QString(" Alla grupper"));
        QCOMPARE(offered->count(), 4);
        QCOMPARE(Find<QLineEdit>(window, "EditBMR")->text(), QString("1356"));
        QCOMPARE(Find<QLabel>(window, "Label4")->text(), QString("Grundförbrukning"));

        QListWidgetItem* running = offered->findItems("Löpning (3.5)", Qt::MatchExactly).value(0);
        QVERIFY(running);
        // The double click adds the activity as a row with 30 minutes.
        DoubleClickItem(offered, running);
        QCOMPARE(kcal->item(0, 0)->text(), QString("Löpning (3.5)"));
        QCOMPARE(kcal->item(0, 1)->text(), QString("2.46"));
        // 74 kcal for 30 minutes; 1440 − 30 = 1410 minutes are left, and the norm becomes 1417 +
        // 74 = 1491 kcal.
        QCOMPARE(kcal->item(0, 3)->text(), QString("74"));
        QCOMPARE(Find<QLineEdit>(window, "EditBMR")->text(), QString("1417"));
        QCOMPARE(Find<QLineEdit>(window, "EditTot")->text(), QString("74"));
        QCOMPARE(Find<QLineEdit>(window, "EditMinKvar")->text(), QString("1410"));
        QCOMPARE(state->norm.text, std::string("Kvinna 15 år, 55 kg.  1491 kcal/dag"));

        kcal->setCurrentCell(0, 2);
        // The buttons act on the current row: Button2 takes 30 → 60 minutes, and two clicks of
        // Button5 take 60 → 30 → 0.
        QTest::mouseClick(Find<QPushButton>(window, "Button2"), Qt::LeftButton); // +30min
        QCOMPARE(kcal->item(0, 2)->text(), QString("60"));
        QTest::mouseClick(Find<QPushButton>(window, "Button5"), Qt::LeftButton); // -30min
        QTest::mouseClick(Find<QPushButton>(window, "Button5"), Qt::LeftButton);
        QCOMPARE(kcal->item(0, 2)->text(), QString("0"));
        TypeIntoCell(kcal, 0, 2, "45");
        // 45 minutes give 74 × 45 / 30 = 111 kcal.
        QCOMPARE(kcal->item(0, 3)->text(), QString("111"));

        kcal->setCurrentCell(0, 0);
        // Return on the name column is refused, as in the meal grid.
        QTest::keyClick(kcal, Qt::Key_Return);
        QCOMPARE(prompts.messages.back(), std::string("Du kan inte ändra i denna kolumn"));

        // The kJ list carries the same rows and selection.
        Find<QRadioButton>(window, "RadioGroupKcal_1")->click();
        QVERIFY(kj->isVisible() && !kcal->isVisible());
        // 111 kcal × 4.184 ≈ 464 kJ.
        QCOMPARE(kj->item(0, 3)->text(), QString("464"));
        QCOMPARE(kj->currentRow(), 0);
        QCOMPARE(Find<QLabel>(window, "Label4")->text(), QString("Grundförbrukn. kJ"));
        auto* series = qobject_cast<QHorizontalStackedBarSeries*>(
            Find<QChartView>(window, "ChartAktiv")->chart()->series().value(0));
        QVERIFY(series);
        // The second bar set's second value is the base use in kJ.
        QCOMPARE(series->barSets().value(1)->at(1), qreal(1417.0f * 4.184f));

        groups->setCurrentIndex(groups->findText("Hushåll"));
        // setCurrentIndex does not emit activated, a signal only user interaction sends, so the
        // test emits it itself.
        emit groups->activated(groups->currentIndex());
        // The group "Hushåll" holds two activities.
        QCOMPARE(offered->count(), 2);
        // "All groups" still lists every activity when its caption is in another language.
        groups->setItemText(0, " All groups");
        groups->setCurrentIndex(0);
        emit groups->activated(0);
        QCOMPARE(offered->count(), 4);
        groups->setCurrentIndex(groups->findText("Hushåll"));
        emit groups->activated(groups->currentIndex());
        QCOMPARE(offered->count(), 2);

        // Removing the selected activity clears its row and gives back its minutes: 1440 left.
        QTest::mouseClick(Find<QPushButton>(window, "ButtonTabort"), Qt::LeftButton);
        QVERIFY(kj->item(0, 0)->text().isEmpty());
        QCOMPARE(Find<QLineEdit>(window, "EditMinKvar")->text(), QString("1440"));

        // The file dialog's answer has no extension, and the list is saved with ".akt" added.
        prompts.files = {fixture->Work() / "lista"};
        Find<QAction>(window, "Sparaaktivitetslista1")->trigger();
        QVERIFY(std::filesystem::exists(fixture->Work() / "lista.akt"));
        QCOMPARE(prompts.dialogTitles.back(), std::string("Spara aktivitetslista"));

        // The table window behind its password.
        window->SetTableWindow(table);
        Find<QAction>(window, "Aktivitetstabell1")->trigger();
        QVERIFY(table->isVisible());
        auto* cells = Find<QTableWidget>(table, "StringGrid1");
        QCOMPARE(cells->item(3, 0)->text(), QString("Sömn"));
        // The save button stays hidden until the right password is entered.
        QVERIFY(!Find<QPushButton>(table, "Button1")->isVisible());
        // The first answer is refused with a message, and the second one unlocks the table.
        prompts.inputAnswers = {"fel", "Plogbar"};
        QTest::mouseClick(Find<QPushButton>(table, "Button2"), Qt::LeftButton);
        QCOMPARE(prompts.messages.back(), std::string("Fel lösenord!"));
        QTest::mouseClick(Find<QPushButton>(table, "Button2"), Qt::LeftButton);
        QVERIFY(Find<QPushButton>(table, "Button1")->isVisible());
        // Row 4 is the first empty row after the four activities: name, factor and group.
        TypeIntoCell(cells, 4, 0, "Cykla");
        TypeIntoCell(cells, 4, 1, "6.8");
        TypeIntoCell(cells, 4, 2, "Sport");
        QTest::mouseClick(Find<QPushButton>(table, "Button1"), Qt::LeftButton);
        QCOMPARE(prompts.messages.back(), std::string("Aktivitetslistan sparad"));
        std::vector<std::string> lines;
        QVERIFY(ReadTextLines(state->dataFolder / "aktiv.txt", lines));
        // The new activity is appended as the last line, in the same field order as the file's
        // other lines.
        QCOMPARE(lines.back(), std::string("0;Sport;Cykla;6.8;"));
    }
};

QTEST_MAIN(TestNormWindows)
#include "test_normwindows.moc"
