/*
 * Qt Test suite that drives the window comparing two diet calculations, reached through the main
 * window that creates it. init writes a three-food nutrient table and two diet files, builds
 * TForm1 with scripted prompts, and takes the comparison window from its children. The tests cover
 * opening the window from the Arkiv menu, comparing two chosen files (grid, charts, sorting and
 * printing), and comparing the open calculation against a file, including the refusals. cleanup
 * fails a test that raised any unscripted prompt, then tears down the main window, the program
 * state and the fixture.
 */
#include <QAction>
#include <QBarSet>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPieSeries>
#include <QPushButton>
#include <QTableWidget>

#include "analyses/tformjamfor.h"
#include "guisupport.h"
#include "mainwindow/tform1.h"
#include "program/calculationfile.h"
#include "widgets/controls.h"

using namespace velmora;
using namespace velmora::guitest;

namespace {

// Each line ends in CRLF: three header lines, then nine filler lines, so the caller's rows always
// follow a fixed twelve-line header.
std::string Diet(const std::string& rows)
{
    std::string text = "199\r\n2026-12-01\r\nflera maltider\r\n";
    for (int i = 0; i < 9; ++i)
        text += "reserv\r\n";
    return text + rows;
}

} // namespace

class TestTFormJamfor : public QObject {
    Q_OBJECT

    std::unique_ptr<GuiFixture> fixture;
    // The program state the main window is built on; it must outlive main.
    std::unique_ptr<ProgramState> state;
    // Answers and file choices are queued here before an action, and every message, question or
    // unscripted prompt is recorded here for the checks.
    ScriptedPrompts prompts;
    std::unique_ptr<TForm1> main;
    // Owned by main as one of its children, so it is only valid while main lives.
    TFormJamfor* window = nullptr;
    // The two diet files written by init into the fixture's work directory.
    std::filesystem::path before, after;

    // Searches all descendants of the comparison window by object name and yields null when none
    // matches.
    template <typename T> T* Find(const char* name) const { return window->findChild<T*>(name); }
    QTableWidget* Grid() const { return Find<QTableWidget>("StringGridJamfor"); }
    // A linear scan of column 0 that returns -1 when no row carries the label; every row must have
    // an item in column 0.
    int RowOf(const QString& label) const
    {
        for (int r = 0; r < Grid()->rowCount(); ++r)
            if (Grid()->item(r, 0)->text() == label) return r;
        return -1;
    }

private slots:
    // "before": porridge on day 1; "after": porridge and an orange on day 1, salmon for dinner on day 2.
    void init()
    {
        fixture = std::make_unique<GuiFixture>();
        // Porridge, orange and salmon at 400, 200 and 870 kJ per 100 of portion; only the orange
        // has a vitamin C value, which drives the sorting and per-cent checks below.
        fixture->Table("nalvex100",
                       "Kod\tLivsmedel\tPortionsstorlek\tEnhet\tEnergi _kJ_ _kJ_\tEnergi _kcal_ _kcal_\t"
                       "Protein _g_\tFett _g_\tKolhydrater _g_\tAskorbinsyra _mg_\n"
                       "1\tGröt\t100\tport\t400\t95\t3\t1.5\t16\t\n"
                       "2\tApelsin\t100\tst\t200\t48\t1\t0.1\t10\t50\n"
                       "3\tLax\t100\tport\t870\t208\t22\t13\t0\t\n");
        state = fixture->Start();
        prompts = {};
        main = std::make_unique<TForm1>(*state);
        main->SetPrompts(&prompts);
        main->CreateOtherWindows();
        window = main->findChild<TFormJamfor*>();
        QVERIFY(window);
        // Reports go to a callback that does nothing, so printing shows no preview window.
        window->SetPreview([](const Report&) {});
        // Without this, the main window's startup message would make the first comparison test see
        // a message and fail.
        prompts.messages.clear(); // the fixture has no activity table, which the main window reports
        before = fixture->Work() / "before.diet";
        after = fixture->Work() / "after.diet";
        // The 300 of porridge at 400 kJ per 100 gives the 1200 kJ a day the comparison expects for
        // A.
        WriteFile(before, Diet("1\r\n300/100@port\r\n*0/0\r\n"));
        // Day 1 holds 300 of porridge (1200 kJ) and 150 of orange (300 kJ), 1500 kJ in all; day 2
        // holds 100 of salmon (870 kJ).
        WriteFile(after,
                  Diet("1\r\n300/100@port\r\n2\r\n150/100@st\r\n*0/0\r\n*0/1\r\n*0/2\r\n*0/3\r\n*0/4\r\n"
                       "*0/5\r\n*0/6\r\n*0/7\r\n*0/8\r\n*1/0\r\n*1/1\r\n3\r\n100/100@port\r\n*1/2\r\n"));
    }
    void cleanup()
    {
        // The ternary keeps front() from being called on an empty vector.
        QVERIFY2(prompts.unexpected.empty(),
                 prompts.unexpected.empty() ? "" : prompts.unexpected.front().c_str());
        // main was built from *state, so it is destroyed first, then the state, then the fixture
        // that backs the state's files.
        main.reset();
        state.reset();
        fixture.reset();
    }

    void theArchiveMenuOpensIt()
    {
        QAction* action = main->Action("Jamforberakningar1");
        QVERIFY(action && action->isEnabled() && action->isVisible());
        // The '&' mnemonic markers are stripped before the visible text is compared.
        QCOMPARE(action->text().remove('&'), QString("Jämför beräkningar"));
        auto* archive = main->menuBar()->findChild<QMenu*>("Arkiv1");
        QVERIFY(archive->actions().contains(action));
        action->trigger();
        // QTRY_VERIFY polls, because the window may appear only after the event loop runs.
        QTRY_VERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), QString("Jämför beräkningar"));
    }

    void comparesTwoChosenFilesAndSortsByDifference()
    {
        window->ShowFromMenu();
        // The file dialogs take these answers in order: the first dialog gets before, the second
        // after.
        prompts.files = {before, after};
        QTest::mouseClick(Find<QPushButton>("ButtonFilA"), Qt::LeftButton);
        QTest::mouseClick(Find<QPushButton>("ButtonFilB"), Qt::LeftButton);
        // Choosing a file for A moves A's radio group to index 1; index 0 is the open calculation,
        // as the last test uses it.
        QCOMPARE(Find<RadioGroup>("RadioGroupA")->ItemIndex(), 1);
        QCOMPARE(Find<QLineEdit>("EditFilB")->text(), QString::fromStdString(after.string()));
        QTest::mouseClick(Find<QPushButton>("ButtonJamfor"), Qt::LeftButton);
        // An empty message list is the sign that the comparison went through.
        QVERIFY2(prompts.messages.empty(), prompts.messages.empty() ? "" : prompts.messages.front().c_str());

        // The selection in force (nine nutrients), in slot order; before: 1200 kJ a day, after:
        // (1500 + 870) / 2.
        QCOMPARE(Grid()->rowCount(), 9);
        QCOMPARE(Grid()->item(0, 0)->text(), QString("energi kJ"));
        QCOMPARE(Grid()->item(0, 1)->text(), QString("1200"));
        QCOMPARE(Grid()->item(0, 2)->text(), QString("1185"));
        // B minus A: 1185 - 1200 = -15, and -15 / 1200 is -1.25 %, shown rounded as "-1 %".
        QCOMPARE(Grid()->item(0, 3)->text(), QString("-15"));
        QCOMPARE(Grid()->item(0, 4)->text(), QString("-1 %"));
        // Vitamin C is missing in the porridge: no per cent of A.
        QCOMPARE(Grid()->item(RowOf("C-vit mg"), 4)->text(), QString("-"));

        // The bar chart holds one set for A and one for B, each with a value per grid row.
        auto* bars = Find<QChartView>("ChartStapel")->chart()->findChild<QHorizontalBarSeries*>();
        QVERIFY(bars);
        QCOMPARE(bars->barSets().size(), 2);
        QCOMPARE(bars->barSets()[0]->count(), 9);
        // Each energy pie must be present and have at least three slices.
        for (const char* pie : {"ChartEnergiA", "ChartEnergiB"}) {
            auto* series = Find<QChartView>(pie)->chart()->findChild<QPieSeries*>();
            QVERIFY(series && series->count() >= 3);
        }

        // Biggest change first: vitamin C is new in B.
        Find<QCheckBox>("CheckBoxSortera")->setChecked(true);
        QCOMPARE(Grid()->item(0, 0)->text(), QString("C-vit mg"));
        // Sorting reorders only the grid; the stored comparison is untouched.
        QCOMPARE(window->Shown()->nutrients.front().slot, slot::kJ); // the comparison itself keeps slot order

        // Printing goes through the chosen device; the file may not be one of the calculations.
        auto* devices = Find<QComboBox>("ComboBoxUtskrift");
        devices->setCurrentIndex(devices->findText("Internet (HTML)"));
        // findText gives -1 when the device is missing, so this also proves the HTML entry exists
        // and is not the first item.
        QVERIFY(devices->currentIndex() > 0);
        const std::string beforeBytes = ReadFile(before);
        prompts.files = {before};
        // Naming one of the compared files as output must leave it byte-identical and raise
        // exactly one message.
        QTest::mouseClick(Find<QPushButton>("ButtonSkriv"), Qt::LeftButton);
        QCOMPARE(ReadFile(before), beforeBytes);
        QCOMPARE(prompts.messages.size(), std::size_t(1));
        // The name has no extension; the check below expects ".html" to be added.
        prompts.files = {fixture->Work() / "jamforelse"};
        QTest::mouseClick(Find<QPushButton>("ButtonSkriv"), Qt::LeftButton);
        QVERIFY(std::filesystem::file_size(fixture->Work() / "jamforelse.html") > 100);
    }

    void theOpenCalculationAgainstAFileAndTheRefusals()
    {
        // With a preset file name, LoadCalculation opens before as the program's current
        // calculation.
        state->presetFileName = before;
        QCOMPARE(LoadCalculation(*state, prompts), LoadResult::Loaded);
        window->ShowFromMenu();
        // Index 0 makes A the open calculation instead of a file.
        Find<RadioGroup>("RadioGroupA")->SetItemIndex(0);

        // No file for B yet.
        QVERIFY(!window->Compare());
        QCOMPARE(prompts.messages.back(), std::string("Välj en fil för B."));
        // The open calculation is its file, unchanged: the same calculation twice.
        Find<QLineEdit>("EditFilB")->setText(QString::fromStdString(before.string()));
        QVERIFY(!window->Compare());
        QVERIFY(prompts.messages.back().find("Samma beräkning") == 0);
        // A day of B that holds nothing.
        Find<QLineEdit>("EditFilB")->setText(QString::fromStdString(after.string()));
        // The after file holds two days, so day 3 does not exist and the comparison is refused.
        Find<QComboBox>("ComboBoxDagB")->setCurrentIndex(3);
        QVERIFY(!window->Compare());
        QCOMPARE(prompts.messages.back(), "Dag 3 finns inte i beräkningen " + after.string() + ".");

        // Index 2 names day 2, which is stored as b.day 1; B is then the salmon alone, hence 870
        // kJ.
        Find<QComboBox>("ComboBoxDagB")->setCurrentIndex(2);
        QVERIFY(window->Compare());
        // A open calculation is named by the path it was loaded from.
        QCOMPARE(window->Shown()->a.name, before.string());
        QCOMPARE(window->Shown()->b.day, std::optional<int>(1));
        QCOMPARE(Grid()->item(0, 2)->text(), QString("870"));
        QVERIFY(Find<QLabel>("LabelB")->text().contains("dag 2"));
    }
};

QTEST_MAIN(TestTFormJamfor)
#include "test_tformjamfor.moc"
