/*
 * Runs GUI tests of the main window's small views over a three-food table of per-100 g values.
 * Each test gets a new GuiFixture, ProgramState and TForm1 from init, with ScriptedPrompts queuing
 * answers and recording every prompt. Tests open a view through a button, menu action or
 * FoodPicker signal, then check both its widgets and the ProgramState fields it reads or writes.
 * Recalculate(*state) is called wherever a view must pick up state changed directly by the test.
 * cleanup fails the test if any prompt came unasked.
 */
#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include "figures/tformsiffror.h"
#include "figures/tformvisanv.h"
#include "guisupport.h"
#include "mainwindow/foodpicker.h"
#include "mainwindow/tform1.h"
#include "program/recalculate.h"
#include "program/workspace_ops.h"

using namespace velmora;
using namespace velmora::guitest;

class TestSmallViews : public QObject {
    Q_OBJECT

private:
    // The fixture owns the data folder and table that Start() reads, so cleanup resets it last.
    std::unique_ptr<GuiFixture> fixture;
    std::unique_ptr<ProgramState> state;
    std::unique_ptr<TForm1> window;
    ScriptedPrompts prompts;

    // Finds any descendant of the main window by object name, or nullptr if there is none.
    QWidget* Window(const char* name) const { return window->findChild<QWidget*>(name); }
    // Gives an empty string for a row past the end, but the named list must exist.
    QString Line(const char* list, int row) const
    {
        QListWidgetItem* item = window->findChild<QListWidget*>(list)->item(row);
        return item ? item->text() : QString();
    }

private slots:
    void init()
    {
        fixture = std::make_unique<GuiFixture>();
        // Tab-separated header plus three foods with energy and nutrients per 100 g; Banan's fat
        // field is left empty on purpose for the missing-value check below.
        fixture->Table("nalvex100", "Kod\tLivsmedel\tPortionsstorlek\tEnhet\tEnergi _kJ_ _kJ_\tProtein _g_\tFett _g_"
                                    "\tKolhydrater _g_\n"
                                    "1\tBanan\t120\tst\t380\t1.2\t\t20\n"
                                    "2\tOst\t20\tskiva\t1500\t27\t28\t0\n"
                                    "3\tÄpple\t150\tst\t220\t0.3\t0.1\t11\n");
        state = fixture->Start();
        // Cleared so that answers queued by one test cannot carry into the next.
        prompts = {};
        window = std::make_unique<TForm1>(*state);
        // Prompts are attached before the other windows are created and startup finishes.
        window->SetPrompts(&prompts);
        window->CreateOtherWindows();
        window->FinishStartup();
        window->show();
    }
    void cleanup()
    {
        // The failure message is the first unexpected prompt's text.
        QVERIFY2(prompts.unexpected.empty(), prompts.unexpected.empty() ? "" : prompts.unexpected.front().c_str());
        // The window is built on *state, so it goes before state, and state before the fixture.
        window.reset();
        state.reset();
        fixture.reset();
    }

    void figuresFollowTheSelectedRow()
    {
        AddFood(*state, prompts, FoodListEntry{"Banan", "Banan{1}120@st"});
        AddFood(*state, prompts, FoodListEntry{"Ost", "Ost{2}20@skiva"});
        // Rows count from 1 in the order added here: row 1 is Banan and row 2 is Ost.
        state->CurrentRow = 1;
        Recalculate(*state);
        auto* button = window->findChild<QPushButton*>("ButtonVisaSiffror");
        QVERIFY(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        QWidget* figures = Window("Formsiffror");
        QTRY_VERIFY(figures->isVisible());
        QCOMPARE(figures->windowTitle(), QString("Klicka på en rad i måltiden för att se radens näring."));

        auto* grid = figures->findChild<QTableWidget*>("StringGrid1");
        QCOMPARE(grid->horizontalHeaderItem(1)->text(), QString("Banan  120 gram"));
        QCOMPARE(grid->horizontalHeaderItem(3)->text(), QString("DAG1"));
        QCOMPARE(grid->horizontalHeaderItem(4)->text(), QString("RDI"));
        QCOMPARE(grid->item(0, 0)->text(), QString("energi kJ"));
        // Per-100 g energy scaled to the portion: 380 kJ × 120 g / 100 = 456.
        QCOMPARE(grid->item(0, 1)->text(), QString("456"));
        // 756 is 456 for Banan plus 300 for Ost, so this column sums the rows.
        QCOMPARE(grid->item(0, 2)->text(), QString("   756"));

        // Another row chosen: the window follows at the next Recalculate.
        state->CurrentRow = 2;
        Recalculate(*state);
        QCOMPARE(grid->horizontalHeaderItem(1)->text(), QString("Ost  20 gram"));
        // 1500 kJ × 20 g / 100 = 300.
        QCOMPARE(grid->item(0, 1)->text(), QString("300"));
    }

    void per100gComparesTwoFoodsAndKeepsALockedLeftPane()
    {
        FoodPicker* picker = window->Picker();
        QVERIFY(picker->findChild<QAction*>("Visanringenper100g1")->isEnabled());
        // The argument is the food's code from the table, here Banan.
        emit picker->showPer100gRequested("1");
        QWidget* per100g = Window("FormVisaNv");
        QTRY_VERIFY(per100g->isVisible());
        QCOMPARE(per100g->windowTitle(), QString("Näring per 100 g"));
        QCOMPARE(Line("ListBoxVisaNv", 0), QString("Banan"));
        // This pane shows the table's unscaled value, 380 rather than 456.
        QVERIFY(Line("ListBoxVisaNv", 2).startsWith("energi kJ 380"));
        // The banana has no fat value: shown as missing, not as an amount.
        bool dash = false;
        // Scanning past the last row is harmless because Line returns an empty string there.
        for (int i = 0; i < 80; ++i) dash = dash || Line("ListBoxVisaNv", i) == "fett g    -";
        QVERIFY(dash);

        // A new food takes the left pane and the previous one moves to the right.
        emit picker->showPer100gRequested("2");
        QCOMPARE(Line("ListBoxVisaNv", 0), QString("Ost"));
        QCOMPARE(Line("ListBoxVisaNv1", 0), QString("Banan"));

        // With the lock set, Ost stays on the left and only the right pane takes the next food.
        per100g->findChild<QCheckBox*>("CheckBoxLatsta")->setChecked(true);
        emit picker->showPer100gRequested("3");
        QCOMPARE(Line("ListBoxVisaNv", 0), QString("Ost"));
        QCOMPARE(Line("ListBoxVisaNv1", 0), QString("Äpple"));
        // The right pane's view data for Äpple holds three pie entries.
        QCOMPARE(window->Per100gWindow()->View().right.pie.size(), std::size_t{3});

        // A line chosen on one side is chosen on the other.
        auto* left = per100g->findChild<QListWidget*>("ListBoxVisaNv");
        auto* right = per100g->findChild<QListWidget*>("ListBoxVisaNv1");
        left->setCurrentRow(3);
        QCOMPARE(right->currentRow(), 3);

        // An unknown code only reports a message; both panes keep their foods.
        emit picker->showPer100gRequested("99");
        QCOMPARE(prompts.messages.back(), std::string("Livsmedel med nr 99 finns ej."));
        QCOMPARE(Line("ListBoxVisaNv1", 0), QString("Äpple"));

        per100g->findChild<QCheckBox*>("CheckBoxStayOnTop")->setChecked(true);
        // With stay-on-top checked, a click in the food list hides the per-100 g window.
        emit picker->foodListClicked();
        QVERIFY(!per100g->isVisible());
    }

    void infoTextBelongsToTheCalculation()
    {
        window->Action("Extrainfo1")->trigger();
        QWidget* info = Window("FormInfo");
        QTRY_VERIFY(info->isVisible());
        auto* memo = info->findChild<QPlainTextEdit*>("MemoInfo");
        // Return splits the memo text, so infoText gets one entry per line.
        QTest::keyClicks(memo, "Anna");
        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClicks(memo, "vecka 12");
        QCOMPARE(state->infoText, (std::vector<std::string>{"Anna", "vecka 12"}));
        QVERIFY(state->CalculationDirty);

        // An emptied memo gives an empty vector, not one empty line.
        memo->clear();
        QVERIFY(state->infoText.empty());

        // A loaded text shows at the next refresh.
        state->infoText = {"från filen"};
        // Recalculate is what copies infoText back into the memo.
        Recalculate(*state);
        QCOMPARE(memo->toPlainText(), QString("från filen"));
    }

    void dayNamesGetTheirDefaultBackWhenEmptied()
    {
        // Column 0 of the grid holds the default day label and column 1 the day's name.
        state->calculation.dayNames[1] = "Tisdag";
        window->Action("Namngedagar1")->trigger();
        QWidget* names = Window("FormDagsnamn");
        QTRY_VERIFY(names->isVisible());
        auto* grid = names->findChild<QTableWidget*>("StringGrid1");
        QCOMPARE(grid->item(0, 0)->text(), QString("Dag 1"));
        QCOMPARE(grid->item(1, 1)->text(), QString("Tisdag"));
        grid->item(0, 1)->setText("Måndag");
        // An emptied name goes back to its default label, "Dag 2", when Button1 saves.
        grid->item(1, 1)->setText("");
        QTest::mouseClick(names->findChild<QPushButton*>("Button1"), Qt::LeftButton);
        QCOMPARE(prompts.messages.back(), std::string("Nya dagsnamn klara"));
        QCOMPARE(state->calculation.dayNames[0], std::string("Måndag"));
        QCOMPARE(state->calculation.dayNames[1], std::string("Dag 2"));
        QVERIFY(state->calculation.dayNamesEdited);
    }

    void dayColoursGoWithThePeriodChart()
    {
        AddFood(*state, prompts, FoodListEntry{"Banan", "Banan{1}120@st"});
        Recalculate(*state);
        auto* days = window->findChild<QToolButton*>("SpeedButton11");
        QTest::mouseClick(days, Qt::LeftButton);
        QWidget* colours = Window("FormDagFarger");
        QTRY_VERIFY(colours->isVisible());
        auto* grid = colours->findChild<QTableWidget*>("StringGrid1");
        QCOMPARE(grid->item(0, 0)->text(), QString("DAG-FÄRG"));
        QVERIFY(grid->item(1, 0)->text().startsWith("Dag 1"));
        // Day 1's label is drawn in pure blue; with food on one day only, row 2 stays empty.
        QCOMPARE(grid->item(1, 0)->foreground().color(), QColor(0x0000FF));
        QCOMPARE(grid->item(2, 0)->text(), QString());

        // "Frukost": the period chart shows breakfasts only.
        colours->findChild<QRadioButton*>("RadioGroup1_1")->click();
        QCOMPARE(state->charts.periodMeal, 0);

        // Clicking SpeedButton10 hides the day-colour window.
        QTest::mouseClick(window->findChild<QToolButton*>("SpeedButton10"), Qt::LeftButton);
        QVERIFY(!colours->isVisible());
    }

    void copyrightAndWebPagesCanBeChosen()
    {
        // Each of these menu actions must be enabled right after startup.
        for (const char* name : {"Copyright1", "wwwInfo", "Hjlp1", "Extrainfo1", "Namngedagar1"}) {
            QVERIFY2(window->Action(name)->isEnabled(), name);
        }
        window->Action("Copyright1")->trigger();
        QWidget* copyright = Window("FormCopyright");
        QTRY_VERIFY(copyright->isVisible());
        QVERIFY(copyright->findChild<QLabel*>("LabelProgram")->text().startsWith("Velmora "));
        // No national table imported yet: the window names the starter values.
        QVERIFY(copyright->findChild<QPlainTextEdit*>("MemoDatabaser")
                    ->toPlainText()
                    .contains("Startvärden för den nationella livsmedelstabellen"));
        // Both licences: the program's and the shipped data's.
        const QString licence = copyright->findChild<QLabel*>("LabelLicens")->text();
        QVERIFY(licence.contains("GPL-3.0-or-later"));
        QVERIFY(licence.contains("CC BY 4.0"));
    }
};

QTEST_MAIN(TestSmallViews)
#include "test_smallviews.moc"
