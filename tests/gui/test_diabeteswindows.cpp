/*
 * Tests the diabetes windows reached from the main window: carbohydrate counting, the hourly ratio
 * window, the glucose and insulin logs and the day view chart. It also tests the routine that
 * moves chart labels apart. Before each slot, init builds a new program state and main window. The
 * slot then fills meal rows with Eat, runs Recalculate and opens windows by clicking main-window
 * buttons. Cells are edited through the grid's real editor via TypeIntoCell, so input filtering
 * and the state's CalculationDirty flag are exercised. cleanup fails a slot that left an
 * unexpected prompt.
 */
#include <QAction>
#include <QAreaSeries>
#include <QCheckBox>
#include <QChart>
#include <QChartView>
#include <QGraphicsSimpleTextItem>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include "base/numbers.h"
#include "diabetes/tformdygn.h"
#include "guisupport.h"
#include "mainwindow/tform1.h"
#include "program/grid_ops.h"
#include "program/recalculate.h"
#include "program/workspace_ops.h"
#include "rows.h"
#include "widgets/controls.h"
#include "widgets/labelplacement.h"

using namespace velmora;
using velmora::guitest::GuiFixture;
using velmora::guitest::ScriptedPrompts;

namespace {

// Searches every child under window by object name; qFatal ends the whole run at once, so a
// renamed control is reported by name instead of as a null dereference later.
template <typename T> T* Find(QWidget* window, const char* name)
{
    T* child = window->findChild<T*>(name);
    if (!child) qFatal("no control %s", name);
    return child;
}

void TypeIntoCell(QTableWidget* grid, int row, int column, const QString& text)
{
    grid->setCurrentCell(row, column);
    // The editor is opened only when none is open, so typing into a cell right after another edit
    // does not start a second editor.
    if (!IsEditing(grid)) grid->editItem(grid->item(row, column));
    // The grid's own editor: the window it is in need not be the active one.
    const auto editors = grid->viewport()->findChildren<QLineEdit*>();
    QLineEdit* editor = nullptr;
    // Keeps the last visible line edit, so hidden editors left in the viewport from earlier cells
    // are skipped.
    for (QLineEdit* open : editors) {
        if (open->isVisible()) editor = open;
    }
    // On failure QVERIFY only leaves this helper; the slot is already marked failed and its later
    // checks still run.
    QVERIFY(editor);
    // Selecting first makes the typed text replace what the cell held instead of being appended.
    editor->selectAll();
    QTest::keyClicks(editor, text);
    // Return commits the edit; the wait lets the grid close its editor before the caller reads the
    // cell or the state.
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!IsEditing(grid));
}

// A series of the window's chart, by its name.
template <typename T> T* Series(QWidget* window, const char* name)
{
    // Only the window's Chart1 view is searched; a series of another type gives null from
    // qobject_cast.
    for (QAbstractSeries* series : Find<QChartView>(window, "Chart1")->chart()->series()) {
        if (series->objectName() == name) return qobject_cast<T*>(series);
    }
    qFatal("no series %s", name);
}

QString Cell(QTableWidget* grid, int row, int column)
{
    // Assumes the cell has an item; a cell that was never given one would be null here.
    return grid->item(row, column)->text();
}

// The tops of the bars an area series outlines: every second point of each rise.
QList<qreal> BarHeights(QAreaSeries* series)
{
    QList<qreal> heights;
    const QList<QPointF> points = series->upperSeries()->points();
    // Reads indexes 2, 6, 10 and so on while a later point exists: eight points give the heights
    // at indexes 2 and 6, and fewer than four points give an empty list.
    for (qsizetype i = 2; i + 1 < points.size(); i += 4) heights << points[i].y();
    return heights;
}

}  // namespace

class TestDiabetesWindows : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<GuiFixture> fixture;
    std::unique_ptr<ProgramState> state;
    // Built on *state, so it has to be destroyed before state.
    std::unique_ptr<TForm1> main;
    // Scripted answers handed to the main window; cleanup checks its unexpected list.
    ScriptedPrompts prompts;

    // The other windows are looked up as children of the main window.
    QWidget* Window(const char* name) const { return Find<QWidget>(main.get(), name); }
    void Eat(int day, int meal, int row, float grams, std::initializer_list<std::pair<int, float>> values,
             const std::string& time = "")
    {
        MealRow& r = velmora::testing::PutRow(*state, day, meal, row, grams, values);
        r.timeText = time;
        // A row without a time gets kNoTimeSlot instead of a parsed slot, like the untimed meal 3
        // row in the day view test.
        r.timeSlot = time.empty() ? kNoTimeSlot : ParseTimeSlot(time);
    }
    void Open(const char* button)
    {
        auto* opener = Find<QPushButton>(main.get(), button);
        // Checking visibility and enabled state first makes a failure point at the button rather
        // than at a window that never opens.
        QVERIFY(opener->isVisible());
        QVERIFY(opener->isEnabled());
        QTest::mouseClick(opener, Qt::LeftButton);
    }

private slots:
    void init()
    {
        // QtTest runs init before each test slot, so every slot starts with a new fixture, state
        // and main window.
        fixture = std::make_unique<GuiFixture>();
        state = fixture->Start();
        prompts = {};
        main = std::make_unique<TForm1>(*state);
        main->SetPrompts(&prompts);
        main->CreateOtherWindows();
        main->FinishStartup();
        main->show();
    }
    void cleanup()
    {
        // Fails the slot if any prompt was unexpected, and names the first one.
        QVERIFY2(prompts.unexpected.empty(), prompts.unexpected.empty() ? "" : prompts.unexpected.front().c_str());
        // Teardown runs in reverse order of creation: the window goes before the state it refers
        // to, and the state goes before the fixture that produced it.
        main.reset();
        state.reset();
        fixture.reset();
    }

    void carbCountingFollowsTheMealsAndTheRatios()
    {
        // Breakfast has 40 g carbohydrate plus one row whose value is -1, which the missing label
        // counts; lunch has 60 g.
        Eat(0, 0, 1, 100, {{slot::carbohydrate, 40}});
        Eat(0, 0, 2, 100, {{slot::carbohydrate, -1}});
        Eat(0, 1, 1, 100, {{slot::carbohydrate, 60}});
        Recalculate(*state);
        Open("ButtonInsulin");
        QWidget* window = Window("FormKolhydratrakning");
        QTRY_VERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), QString("Beräkning av Insulindos enligt kolhydratmetoden."));
        auto* grid = Find<QTableWidget>(window, "StringGrid1");
        auto* chart = Find<QChartView>(window, "Chart1");
        QCOMPARE(grid->rowCount(), 10);
        QCOMPARE(Cell(grid, 0, 0), QString("Frukost"));
        QCOMPARE(Cell(grid, 9, 0), QString("Hela dagen"));
        QCOMPARE(Cell(grid, 0, 1), QString("40"));
        // No ratio has been entered yet, so the chart stays hidden.
        QVERIFY(!chart->isVisible());
        auto* missing = Find<QLabel>(window, "LabelSaknas");
        QVERIFY(missing->isVisible());
        QVERIFY2(missing->text().contains("Frukost: 1"), qPrintable(missing->text()));

        // Cleared so the check below proves that typing a ratio sets it.
        state->CalculationDirty = false;
        TypeIntoCell(grid, 0, 2, "10");
        TypeIntoCell(grid, 9, 2, "10");
        // Dose is carbohydrate divided by ratio: breakfast gives 40 / 10 = 4.0, and row 9 sums
        // breakfast and lunch, giving 100 / 10 = 10.0.
        QCOMPARE(Cell(grid, 0, 3), QString("4.0"));
        QCOMPARE(Cell(grid, 9, 3), QString("10.0"));
        QVERIFY(state->CalculationDirty);
        QVERIFY(chart->isVisible());

        // Editing the meals: the window follows at once, no dose from the old carbohydrate.
        Eat(0, 0, 3, 50, {{slot::carbohydrate, 40}});
        Recalculate(*state);
        // The new 50 g row at 40 per 100 g adds 20, so breakfast reads 60 and its dose is 60 / 10
        // = 6.0.
        QCOMPARE(Cell(grid, 0, 1), QString("60"));
        QCOMPARE(Cell(grid, 0, 3), QString("6.0"));
        ChooseDay(*state, 1);
        // Day 1 has no rows, so both cells are blank instead of keeping a dose from day 0, and
        // with no missing values the label hides.
        QCOMPARE(Cell(grid, 0, 1), QString(""));
        QCOMPARE(Cell(grid, 0, 3), QString(""));
        QVERIFY(!missing->isVisible());

        // "/" would break the file line the ratio is saved on: it cannot be typed.
        TypeIntoCell(grid, 1, 2, "1/12");
        // The slash is dropped, and the state keeps the same filtered text for meal 1.
        QCOMPARE(Cell(grid, 1, 2), QString("112"));
        QCOMPARE(state->diabetes.mealRatios[1], std::string("112"));
    }

    void factorWindowAutofillsAndAppliesTheFiveHundredRule()
    {
        Open("Button8");
        QWidget* dayView = Window("FormDygn");
        QTRY_VERIFY(dayView->isVisible());
        auto* suggest = Find<QCheckBox>(dayView, "CheckBoxKolhberakning");
        // ButtonOka is shown only while the ratio box is ticked.
        QVERIFY(!Find<QPushButton>(dayView, "ButtonOka")->isVisible());
        suggest->click();
        QWidget* window = Window("FormKolhkvot");
        QTRY_VERIFY(window->isVisible());
        QVERIFY(Find<QPushButton>(dayView, "ButtonOka")->isVisible());
        auto* grid = Find<QTableWidget>(window, "StringGrid1");
        QCOMPARE(grid->rowCount(), 24);
        QCOMPARE(Cell(grid, 23, 0), QString("23"));
        QVERIFY(Find<QCheckBox>(window, "CheckBox1")->isChecked());
        TypeIntoCell(grid, 7, 1, "10");
        TypeIntoCell(grid, 12, 1, "15");
        // Hours before the first entry stay empty; hour 11 repeats hour 7's 10 and hour 23 repeats
        // hour 12's 15, because CheckBox1 is ticked.
        QCOMPARE(Cell(grid, 6, 1), QString(""));
        QCOMPARE(Cell(grid, 11, 1), QString("10"));
        QCOMPARE(Cell(grid, 23, 1), QString("15"));
        // The filled hours reach the state as well as the grid.
        QCOMPARE(state->diabetes.hourlyFactors[11], std::string("10"));
        QVERIFY(state->CalculationDirty);

        auto* result = Find<QLineEdit>(window, "Editkolhkvot");
        // With no daily dose, the result shows a dash.
        QCOMPARE(result->text(), QString("   -"));
        auto* daily = Find<QLineEdit>(window, "EditDygnsdos");
        daily->clear();
        QTest::keyClicks(daily, "60");
        // 500 / 60 = 8.33, shown as 8.3.
        QCOMPARE(result->text(), QString("8.3"));
        // Text set from code rather than typed leaves the result at 8.3.
        daily->setText("1");
        QCOMPARE(result->text(), QString("8.3"));
        QCOMPARE(Cell(grid, 0, 1), QString(""));  // the derived factor stays out of the grid

        // Unticking the box in the day view closes the ratio window again.
        suggest->click();
        QTRY_VERIFY(!window->isVisible());
    }

    void logWindowsKeepEachDaysEntries()
    {
        Open("Button8");
        QWidget* dayView = Window("FormDygn");
        QTRY_VERIFY(dayView->isVisible());
        Find<QCheckBox>(dayView, "CheckBoxBlodsocker")->click();
        QWidget* glucose = Window("FormGlukos");
        QTRY_VERIFY(glucose->isVisible());
        QTest::mouseClick(Find<QPushButton>(dayView, "BitBtnInsulin"), Qt::LeftButton);
        QWidget* insulin = Window("FormInsulin");
        QTRY_VERIFY(insulin->isVisible());

        auto* grid = Find<QTableWidget>(glucose, "StringGrid1");
        auto* doses = Find<QTableWidget>(insulin, "StringGrid1");
        QCOMPARE(grid->rowCount(), 20);
        QCOMPARE(grid->horizontalHeaderItem(1)->text(), QString("Glukos mmol/l"));
        QCOMPARE(doses->horizontalHeaderItem(1)->text(), QString("Insulindos IE"));
        // Reset so that only the log edits below can set it.
        state->CalculationDirty = false;
        TypeIntoCell(grid, 0, 0, "7:30");
        TypeIntoCell(grid, 0, 1, "5.6");
        TypeIntoCell(grid, 1, 0, "10.00");
        TypeIntoCell(grid, 1, 1, "6,0 mmol per liter");
        TypeIntoCell(doses, 0, 0, "7.15");
        TypeIntoCell(doses, 0, 1, "6");
        QVERIFY(state->CalculationDirty);
        // The stored reading is cut to "6,0 mmol", and the dose lands in day 0, row 0 of the
        // state's insulin log.
        QCOMPARE(Cell(grid, 1, 1), QString("6,0 mmol"));
        QCOMPARE(state->diabetes.insulin.days[0][0].value, std::string("6"));

        // The day view draws the readings that parse; "6,0 mmol" does not.
        auto* line = Series<QLineSeries>(dayView, "Series4");
        // Only 5.6 parses at this point, so the line has one point.
        QCOMPARE(line->count(), 1);
        TypeIntoCell(grid, 1, 1, "6,0");
        QCOMPARE(line->count(), 2);
        // The time 10.00 becomes x 10, and the comma decimal 6,0 parses as 6.
        QCOMPARE(line->at(1), QPointF(10, 6));

        // Each day keeps its own entries: day 1 is empty and its line has no points, while day 0
        // comes back unchanged.
        ChooseDay(*state, 1);
        QCOMPARE(Cell(grid, 0, 0), QString(""));
        QCOMPARE(Cell(doses, 0, 1), QString(""));
        QCOMPARE(line->count(), 0);
        ChooseDay(*state, 0);
        QCOMPARE(Cell(grid, 0, 0), QString("7:30"));
        QCOMPARE(Cell(doses, 0, 0), QString("7.15"));

        TypeIntoCell(grid, 2, 0, "12/00");
        // The slash is dropped, as in the ratio cells.
        QCOMPARE(Cell(grid, 2, 0), QString("1200"));

        // The Nyberkning1 action asks one question; with the scripted No, both logs still end up
        // empty.
        prompts.answers.push_back(Answer::No);
        main->findChild<QAction*>("Nyberkning1")->trigger();
        QCOMPARE(Cell(grid, 0, 0), QString(""));
        QCOMPARE(Cell(doses, 0, 0), QString(""));
    }

    void dayViewDrawsTheSharesDosesAndScale()
    {
        // Meal 0 has 300 kcal at 7.30, meal 1 has 600 kcal at 12:00 and meal 3 has 100 kcal with
        // no time, 1000 kcal in all.
        Eat(0, 0, 1, 100, {{slot::kJ, 1200}, {slot::kcal, 300}, {slot::carbohydrate, 40}, {slot::sodium, 200}}, "7.30");
        Eat(0, 1, 1, 100, {{slot::kcal, 600}, {slot::carbohydrate, 40}}, "12:00");
        Eat(0, 3, 1, 100, {{slot::kcal, 100}});
        Recalculate(*state);
        Open("Button8");
        auto* window = qobject_cast<TFormDygn*>(Window("FormDygn"));
        QVERIFY(window);
        QTRY_VERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), QString("DAG1: Fördelning av energi kcal"));
        auto* food = Series<QAreaSeries>(window, "Series1");
        auto* insulin = Series<QAreaSeries>(window, "Series3");
        QCOMPARE(BarHeights(food).size(), 3);
        // The first food bar is 300 / 1000 = 30 percent; with no hourly factors there are no
        // insulin bars yet.
        QCOMPARE(BarHeights(food)[0], 30.0);
        QCOMPARE(BarHeights(insulin).size(), 0);

        auto* list = Find<QListWidget>(window, "ListBox1");
        QCOMPARE(list->count(), 71);
        // DayViewListEntry gives the list row for a nutrient slot.
        list->setCurrentRow(DayViewListEntry(slot::sodium));
        QCOMPARE(Find<QLabel>(window, "Label1")->text(), QString("natrium mg"));
        // Only meal 0 has sodium, so it holds 100 percent of the day's 200 mg.
        QCOMPARE(BarHeights(food), QList<qreal>{100.0});
        list->setCurrentRow(1);

        state->diabetes.hourlyFactors.fill("10");
        Find<QCheckBox>(window, "CheckBoxKolhberakning")->click();
        // Factor 10 turns each 40 g meal into 4 units; at the starting insulin scale of 4, each
        // bar is 16 high.
        QCOMPARE(BarHeights(insulin), (QList<qreal>{16.0, 16.0}));
        QCOMPARE(insulin->upperSeries()->at(2).x(), 7.25 - 0.08);
        auto* more = Find<QPushButton>(window, "ButtonOka");
        for (int i = 0; i < 3; ++i) QTest::mouseClick(more, Qt::LeftButton);
        // Three steps up multiply the bars by 1.1³ = 1.331.
        QVERIFY(std::abs(BarHeights(insulin)[0] / 16.0 - 1.331) < 1e-4);
        QTest::mouseClick(Find<QPushButton>(window, "ButtonMinska"), Qt::LeftButton);
        // One step down leaves 1.1² = 1.21, so the scale ends at 4 × 1.21.
        QVERIFY(std::abs(window->Options().insulinScale - 4.0f * 1.21f) < 1e-4f);

        // Another day shows its own rows; the factor window was shown while the box is ticked.
        QVERIFY(Window("FormKolhkvot")->isVisible());
        ChooseDay(*state, 1);
        // Day 1 has no meals, so it has no food bars, and the title takes that day's name.
        QCOMPARE(BarHeights(food).size(), 0);
        QCOMPARE(window->windowTitle(), QString("dag2: Fördelning av energi kcal"));
    }

    void labelsAreMovedApartFromEachOtherAndFromBars()
    {
        // Each case lists the wanted label rectangles in order, the bars the labels must avoid and
        // the bounds they must stay inside.
        struct Case {
            const char* what;
            QVector<QRectF> wanted;
            QVector<QRectF> bars;
            QRectF bounds;
            QVector<QRectF> expected;  // empty: only that nothing is covered
        };
        const QRectF wide(-100, 0, 1000, 400);
        // Worked moves: the later label overlaps 100–112 and goes up to 100 − 12 − 2 = 86. The
        // label over the bar topped at 50 goes to 50 − 12 − 2 = 36. With the bounds' top at 95
        // there is no room at 86, so the copy goes below, to 100 + 12 + 2 = 114.
        const Case cases[] = {
            {"free places are kept", {{0, 100, 50, 12}, {100, 100, 50, 12}}, {}, wide,
             {{0, 100, 50, 12}, {100, 100, 50, 12}}},
            {"the later label moves up past the earlier", {{0, 100, 50, 12}, {10, 105, 50, 12}}, {}, wide,
             {{0, 100, 50, 12}, {10, 86, 50, 12}}},
            {"a label over a bar goes above it", {{0, 80, 50, 12}}, {{20, 50, 10, 100}}, wide, {{0, 36, 50, 12}}},
            {"no room above: below instead", {{0, 100, 50, 12}, {0, 100, 50, 12}}, {}, QRectF(-100, 95, 1000, 400),
             {{0, 100, 50, 12}, {0, 114, 50, 12}}},
            {"five at one point stack", QVector<QRectF>(5, QRectF(0, 200, 60, 12)), {{0, 212, 5, 100}}, wide, {}},
        };
        for (const Case& c : cases) {
            const QVector<QRectF> placed = SeparateLabels(c.wanted, c.bars, c.bounds);
            QCOMPARE(placed.size(), c.wanted.size());
            if (!c.expected.isEmpty()) QVERIFY2(placed == c.expected, c.what);
            // Exact places are compared only where a case gives them; every case is checked for no
            // overlap between labels and none with a bar.
            for (qsizetype i = 0; i < placed.size(); ++i) {
                for (qsizetype j = i + 1; j < placed.size(); ++j) QVERIFY2(!placed[i].intersects(placed[j]), c.what);
                for (const QRectF& bar : c.bars) QVERIFY2(!placed[i].intersects(bar), c.what);
            }
        }
    }

    void dayViewMarksNeverCoverEachOther()
    {
        // A dose just before the food and meals a quarter apart put their marks at one place.
        Eat(0, 0, 1, 100, {{slot::kcal, 300}, {slot::carbohydrate, 40}}, "7.30");
        Eat(0, 0, 2, 100, {{slot::kcal, 320}, {slot::carbohydrate, 45}}, "7.45");
        Eat(0, 1, 1, 100, {{slot::kcal, 330}, {slot::carbohydrate, 50}}, "8.00");
        state->diabetes.hourlyFactors.fill("10");
        Recalculate(*state);
        Open("Button8");
        auto* window = qobject_cast<TFormDygn*>(Window("FormDygn"));
        QVERIFY(window);
        QTRY_VERIFY(window->isVisible());
        Find<QCheckBox>(window, "CheckBoxKolhberakning")->click();
        // A wide window gives the plot area room, and the wait lets the chart lay itself out
        // before the marks are measured.
        window->resize(1000, 640);
        QChart* chart = Find<QChartView>(window, "Chart1")->chart();
        QTRY_VERIFY(chart->plotArea().width() > 100);
        QList<QRectF> marks;
        // Marks are the visible, non-empty simple text items directly under the chart, compared in
        // scene coordinates.
        for (QGraphicsItem* item : chart->childItems()) {
            auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item);
            if (text && text->isVisible() && !text->text().isEmpty()) marks << text->sceneBoundingRect();
        }
        QVERIFY(marks.size() >= 4);  // three food bars and the doses
        for (qsizetype i = 0; i < marks.size(); ++i) {
            for (qsizetype j = i + 1; j < marks.size(); ++j) QVERIFY(!marks[i].intersects(marks[j]));
        }
    }
};

QTEST_MAIN(TestDiabetesWindows)
#include "test_diabeteswindows.moc"
