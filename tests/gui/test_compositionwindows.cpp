/*
 * Qt Test suite for the analysis windows opened from the main window's chart buttons: food
 * weights, food groups, per 100 g, per kg, salt, fat and the energy circle. init builds a fresh
 * GuiFixture, session state, prompts and a shown TForm1 for every test. Each test fills meal rows
 * with Row, runs Recalculate, opens a window through Open and reads chart labels or grid cells.
 * cleanup fails the test if a prompt arrived that the test had not prepared, then frees the main
 * window before the state it was built from, and the fixture last.
 */
#include <QCheckBox>
#include <QChart>
#include <QChartView>
#include <QLineEdit>
#include <QListWidget>
#include <QPieSeries>
#include <QPieSlice>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>

#include "composition/tformenergicirkel.h"
#include "composition/tformfettstapel.h"
#include "composition/tformgramtotal.h"
#include "composition/tformlivsmedelsgrupper.h"
#include "composition/tformnvper100g.h"
#include "composition/tformnvperkg.h"
#include "composition/tformsalt.h"
#include "guisupport.h"
#include "mainwindow/resultcharts.h"
#include "mainwindow/tform1.h"
#include "program/recalculate.h"
#include "rows.h"
#include "widgets/rankedbars.h"

using namespace velmora;
using namespace velmora::guitest;

class TestCompositionWindows : public QObject {
    Q_OBJECT

    std::unique_ptr<GuiFixture> fixture;
    std::unique_ptr<ProgramState> state;
    ScriptedPrompts prompts;
    std::unique_ptr<TForm1> main;

    // Wraps testing::PutRow and names the row; each pair in values gives a nutrient slot and its
    // amount.
    MealRow& Row(int day, int meal, int row, const char* name, const char* code, float grams,
                 std::initializer_list<std::pair<int, float>> values)
    {
        MealRow& r = testing::PutRow(*state, day, meal, row, grams, values);
        r.name = name;
        r.code = code;
        return r;
    }
    // Clicks the main window's analysis button and returns the window it opened.
    template <typename Window>
    Window* Open(const char* button)
    {
        auto* pushButton = main->Charts()->findChild<QPushButton*>(button);
        // Returns nullptr for a missing or disabled button, or for a window that never shows, so
        // the caller's QVERIFY catches each of these cases.
        if (!pushButton || !pushButton->isEnabled()) return nullptr;
        QTest::mouseClick(pushButton, Qt::LeftButton);
        // The window already exists as a child of main before the click, as the per-kg test shows,
        // so findChild finds the one the click has just shown.
        auto* window = main->findChild<Window*>();
        if (window && !QTest::qWaitForWindowExposed(window)) return nullptr;
        return window;
    }
    static QStringList PieLabels(QChartView* view)
    {
        QStringList labels;
        // Takes the chart's first series as the pie.
        auto* series = static_cast<QPieSeries*>(view->chart()->series().front());
        for (QPieSlice* slice : series->slices()) labels << slice->label();
        return labels;
    }

private slots:
    void init()
    {
        fixture = std::make_unique<GuiFixture>();
        state = fixture->Start();
        // The test object lives across all test slots, so prompts is cleared by assignment instead
        // of being rebuilt.
        prompts = {};
        main = std::make_unique<TForm1>(*state);
        main->SetPrompts(&prompts);
        main->CreateOtherWindows();
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
    }
    void cleanup()
    {
        // QVERIFY2 needs a C string, so the first unexpected text is used only when one exists.
        QVERIFY2(prompts.unexpected.empty(), prompts.unexpected.empty() ? "" : prompts.unexpected.front().c_str());
        main.reset();
        state.reset();
        fixture.reset();
    }

    void gramTotalRanksTheFoodsAndPagesThem()
    {
        // Day 0 holds milk twice, 200 + 200 = 400 g, and 300 g of water; the cheese on day 1 shows
        // only in the all-days view.
        Row(0, 0, 1, "Mjölk", "5012", 200, {{slot::kJ, 270}, {slot::protein, 3.4f}});
        Row(0, 1, 1, "Mjölk", "5012", 200, {{slot::kJ, 270}, {slot::protein, 3.4f}});
        Row(0, 1, 2, "Vatten", "9001", 300, {});
        Row(1, 0, 1, "Ost", "5100", 50, {{slot::kJ, 1500}, {slot::protein, 27}});
        Recalculate(*state);

        auto* window = Open<TFormGramTotal>("ButtonGram");
        QVERIFY(window);
        auto* chart = window->findChild<RankedBars*>("Chart1");
        QCOMPARE(window->windowTitle(), QString("Livsmedelsvikt"));
        QCOMPARE(chart->pageLabels(), QStringList({"Mjölk   400g", "Vatten   300g"}));

        auto* list = window->findChild<QListWidget*>("ListBoxNv");
        // 71 entries; row 0 is the weight view and GramTotalSlotEntry gives a slot's entry.
        QCOMPARE(list->count(), 71);
        list->setCurrentRow(GramTotalSlotEntry(slot::protein));
        QCOMPARE(window->windowTitle(), QString("prot g"));
        // Milk gives 400 g × 3.4 / 100 = 13.6 g of protein; water has no protein and drops out.
        QCOMPARE(chart->pageLabels(), QStringList({"Mjölk (400.0g)   13.6g"}));
        // RadioGroup1_1 adds day 1's cheese: 50 × 27 / 100 = 13.5 g.
        QTest::mouseClick(window->findChild<QRadioButton*>("RadioGroup1_1"), Qt::LeftButton);
        QCOMPARE(chart->pageLabels(), QStringList({"Mjölk (400.0g)   13.6g", "Ost (50.0g)   13.5g"}));

        // 29 foods on a chart with room for 14: pages of 13, 13 and 3, and the arrows show.
        list->setCurrentRow(0);
        QTest::mouseClick(window->findChild<QRadioButton*>("RadioGroup1_0"), Qt::LeftButton);
        // Weights falling from 999 to 971 g fix the order, and the two-digit names keep the labels
        // predictable.
        for (int r = 1; r <= 29; ++r) {
            Row(2, 0, r, qPrintable(QString("Livsmedel %1").arg(r, 2, 10, QChar('0'))), "1", 1000.0f - r, {});
        }
        state->CurrentDay = 2;
        Recalculate(*state);
        // A height with room for 14 bars gives 13 bars per page; QTRY waits until the resize has
        // been laid out.
        chart->setFixedHeight(14 * 28 + 8);
        QTRY_COMPARE(chart->barsPerPage(), 13);
        QCOMPARE(chart->pageCount(), 3);
        auto* spin = window->findChild<QWidget*>("SpinButton1");
        QVERIFY(spin->isVisible());
        QCOMPARE(chart->pageLabels().front(), QString("Livsmedel 01   999g"));
        // PageDown moves a whole page: the second page starts at food 14, 1000 − 14 = 986 g.
        QTest::keyClick(chart, Qt::Key_PageDown);
        QCOMPARE(chart->pageLabels().front(), QString("Livsmedel 14   986g"));
        QTest::keyClick(chart, Qt::Key_PageUp);
        // From page 1, two Down clicks reach the last page of three bars, where Down is disabled.
        QTest::mouseClick(window->findChild<QToolButton*>("SpinButton1Down"), Qt::LeftButton);
        QTest::mouseClick(window->findChild<QToolButton*>("SpinButton1Down"), Qt::LeftButton);
        QCOMPARE(chart->pageLabels().size(), 3);
        QCOMPARE(chart->pageLabels().back(), QString("Livsmedel 29   971g"));
        QVERIFY(!window->findChild<QToolButton*>("SpinButton1Down")->isEnabled());

        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!window->isVisible());
    }

    void foodGroupsShowTheDayOrTheAverageAndMarkTheButton()
    {
        // Only 5012 has a group in the picker, so A123 falls under "okänt".
        state->picker.national.Add("5012", "Mjölk", "dl", "1", "Mjölk och mjölkprodukter");
        Row(0, 0, 1, "Mjölk", "5012", 200, {{slot::kJ, 270}});
        Row(0, 0, 2, "Eget", "A123", 50, {});
        Row(1, 0, 1, "Mjölk", "5012", 100, {{slot::kJ, 270}});
        Recalculate(*state);
        auto* button = main->Charts()->findChild<QPushButton*>("ButtonLivsGrupper");
        QVERIFY(button->isVisible());
        auto* window = Open<TFormLivsmedelsgrupper>("ButtonLivsGrupper");
        QVERIFY(window);
        auto* chart = window->findChild<RankedBars*>("ChartLivsgrupper");
        QCOMPARE(chart->bars().size(), 2);
        QCOMPARE(chart->bars()[0].label, QString("Mjölk och mjölkprodukter 200 g"));
        QCOMPARE(chart->bars()[1].label, QString("okänt 50 g"));
        // rgrupp1_1 shows the average over the two days: (200 + 100) / 2 = 150 g of milk.
        QTest::mouseClick(window->findChild<QRadioButton*>("rgrupp1_1"), Qt::LeftButton);
        QCOMPARE(chart->bars()[0].label, QString("Mjölk och mjölkprodukter 150 g"));

        auto* check = window->findChild<QCheckBox*>("CheckBoxEndastRavaror");
        // Ticking the box appends " *" to the button's current text and unticking removes it
        // again, whatever that text is.
        QTest::mouseClick(check, Qt::LeftButton);
        QCOMPARE(button->text(), QString("Livsmedelsgrupper *"));
        QTest::mouseClick(check, Qt::LeftButton);
        QCOMPARE(button->text(), QString("Livsmedelsgrupper"));
        button->setText("Food groups");  // as after a switch to English
        QTest::mouseClick(check, Qt::LeftButton);
        QCOMPARE(button->text(), QString("Food groups *"));
        QTest::mouseClick(check, Qt::LeftButton);
        QCOMPARE(button->text(), QString("Food groups"));
    }

    void per100gFollowsTheCorrectedWeightAndPrints()
    {
        Row(0, 0, 1, "Pasta", "1", 150, {{slot::protein, 12}});
        Row(0, 0, 2, "Ost", "2", 50, {{slot::protein, 26}});
        Recalculate(*state);
        auto* window = Open<TFormNvPer100g>("ButtonNv100g");
        QVERIFY(window);
        auto* grid = window->findChild<QTableWidget*>("StringGrid1");
        auto* weight = window->findChild<QLineEdit*>("EditGram");
        QCOMPARE(weight->text(), QString("200"));
        auto value = [grid](const QString& label) {
            for (int r = 0; r < grid->rowCount(); ++r) {
                if (grid->item(r, 0) && grid->item(r, 0)->text() == label) return grid->item(r, 1)->text();
            }
            return QString("?");
        };
        // The total is 200 g, and protein is 150 × 12 / 100 + 50 × 26 / 100 = 31 g, which is 15.5
        // per 100 g.
        QCOMPARE(value("prot g"), QString("  15.5"));
        // Cooked down to 150 g: a third more per 100 g.
        QTest::keyClicks(window->findChild<QLineEdit*>("EditKorrigeradVikt"), "150");
        // 31 / 150 × 100 = 20.7.
        QCOMPARE(value("prot g"), QString("  20.7"));

        // The queued answer "Middag" becomes the first line of the printout.
        prompts.inputAnswers.push_back("Middag");
        QTest::mouseClick(window->findChild<QPushButton*>("Button1"), Qt::LeftButton);
        const std::filesystem::path file = state->dataFolder / "per100gram.txt";
        // The last message names the file where it is.
        QVERIFY(!prompts.messages.empty());
        QCOMPARE(prompts.messages.back(),
                 "Utskriften finns i filen " + file.string() + ". Filen kan läsas av t.ex. Anteckningar eller Word.");
        const std::string text = ReadFile(file);
        // The file opens with the heading, then each row as grams and name, then both weights, all
        // with CRLF endings.
        QVERIFY(text.rfind("Middag\r\n\r\n150 g\tPasta\r\n50 g\tOst\r\n\r\nTotalvikt: 200g\r\nKorrigerad vikt: 150g\r\n", 0) == 0);
    }

    void perKgFillsOnceOpenedAndKeepsItsGridForABadWeight()
    {
        Row(0, 0, 1, "Ägg", "1", 120, {{slot::protein, 12.5f}});
        Recalculate(*state);
        // The window exists before its button is clicked but stays empty until it is opened.
        auto* window = main->findChild<TFormNvPerKg*>();
        auto* grid = window->findChild<QTableWidget*>("StringGrid1");
        QCOMPARE(grid->rowCount(), 0);
        window = Open<TFormNvPerKg>("ButtonNvPerKg");
        QVERIFY(window);
        // Column 1 holds the food and column 4 holds "Alla dagar".
        QCOMPARE(grid->horizontalHeaderItem(1)->text(), QString("Ägg"));
        QCOMPARE(grid->horizontalHeaderItem(4)->text(), QString("Alla dagar"));
        int protein = -1;
        for (int r = 0; r < grid->rowCount(); ++r) {
            if (grid->item(r, 0)->text() == "prot g") protein = r;
        }
        QVERIFY(protein >= 0);
        // 15 g for the default 10 kg.
        QCOMPARE(grid->item(protein, 1)->text(), QString("1.5"));
        auto* weight = window->findChild<QLineEdit*>("Editkg");
        weight->selectAll();
        QTest::keyClicks(weight, "30");
        // 15 g over 30 kg gives 0.5.
        QCOMPARE(grid->item(protein, 1)->text(), QString("0.5"));
        weight->selectAll();
        QTest::keyClicks(weight, "x");
        // A weight that is not a number leaves the last figures in place.
        QCOMPARE(grid->item(protein, 1)->text(), QString("0.5"));
    }

    void saltShowsTheDayOrTheAverageDay()
    {
        // 2400 of sodium in 100 g of bread gives 6.0 g of salt, which fits sodium in milligrams ×
        // 2.5. The second row's −1 is counted as a food that lacks salt data.
        Row(0, 0, 1, "Bröd", "1", 100, {{slot::kJ, 1000}, {slot::sodium, 2400}});
        Row(0, 0, 2, "Eget", "2", 100, {{slot::kJ, 1000}, {slot::sodium, -1}});
        Recalculate(*state);
        auto* window = Open<TFormSalt>("ButtonSalt");
        QVERIFY(window);
        QCOMPARE(window->findChild<QProgressBar*>("ProgressBar1")->value(), 6);
        QCOMPARE(window->findChild<QPlainTextEdit*>("Memo1")->toPlainText(),
                 QString("Kvinnor bör minska intaget av salt till 6 gram per dag, män till 7 gram.\n"
                         "Saltmängden denna dag är: 6.0 gram.    1 livsmedel saknar uppgift om saltinnehåll."));
        // ChartMode 2 switches the text to the average day, which is still 6.0 g because only one
        // day has food.
        state->ChartMode = 2;
        Recalculate(*state);
        QVERIFY(window->findChild<QPlainTextEdit*>("Memo1")->toPlainText().contains("Dagsmedelvärdet salt är: 6.0 gram."));
    }

    void fatWindowShowsTheChosenChart()
    {
        Row(0, 0, 1, "Mat", "1", 100,
            {{slot::fat, 30}, {slot::saturated, 10}, {slot::monounsaturated, 12}, {slot::polyunsaturated, 5},
             {slot::fa18_3, 1}, {slot::fa18_2, 4}});
        Recalculate(*state);
        auto* window = Open<TFormFettStapel>("ButtonFett");
        QVERIFY(window);
        auto* bars = window->findChild<RankedBars*>("ChartFettStapel");
        auto* pie = window->findChild<QChartView*>("ChartFettCirkel");
        auto* omega = window->findChild<RankedBars*>("ChartOmega");
        QVERIFY(bars->isVisible() && !pie->isVisible() && !omega->isVisible());
        // The bars list saturated, monounsaturated and polyunsaturated fat in grams.
        QCOMPARE(bars->pageLabels(), QStringList({"Mättat    10.0g", "Enkelomättat    12.0g", "Fleromättat     5.0g"}));

        // The pie divides the 30 g of total fat: 10/30 = 33 %, 12/30 = 40 %, 5/30 = 17 %, and the
        // remaining 3/30 = 10 % as other fat.
        QTest::mouseClick(window->findChild<QRadioButton*>("RadioGroupFett_1"), Qt::LeftButton);
        QVERIFY(!bars->isVisible() && pie->isVisible());
        // 10 + 12 + 5 + 3 g of fat: parts of the pie.
        QCOMPARE(PieLabels(pie), QStringList({"Mättat 33 %", "Enkelomättat 40 %", "Fleromättat 17 %", "Övrigt fett 10 %"}));

        // The third choice shows the omega bars, with fa18_3 as Omega3 and fa18_2 as Omega6,
        // beside the ratio chart.
        QTest::mouseClick(window->findChild<QRadioButton*>("RadioGroupFett_2"), Qt::LeftButton);
        QVERIFY(omega->isVisible() && window->findChild<QChartView*>("ChartKvot")->isVisible());
        QCOMPARE(omega->pageLabels(), QStringList({"Omega3     1.0g", "Omega6     4.0g"}));
    }

    void energyCircleFollowsTheSelectedRow()
    {
        // For 10 g of butter, 17, 37 and 17 kJ per gram give 8.5, 2960 and 8.5 kJ, so fat is 99 %
        // and the other two round to 0.
        Row(0, 0, 1, "Smör", "1", 10, {{slot::protein, 0.5f}, {slot::fat, 80}, {slot::carbohydrate, 0.5f}});
        Row(0, 0, 2, "Kvarg", "2", 100, {{slot::protein, 10}});
        Recalculate(*state);
        auto* window = Open<TFormEnergiCirkel>("ButtonEnergiCirkel");
        QVERIFY(window);
        auto* chart = window->findChild<QChartView*>("ChartEnergi");
        QCOMPARE(chart->chart()->title(), QString("Smör"));
        QCOMPARE(PieLabels(chart), QStringList({"Prot 0 %", "Fett 99 %", "Kolh 0 %"}));
        // The chart follows state->CurrentRow after Recalculate: Kvarg has only protein, so it
        // shows 100 %, and row 3, which is empty, leaves no slices.
        state->CurrentRow = 2;
        Recalculate(*state);
        QCOMPARE(chart->chart()->title(), QString("Kvarg"));
        QCOMPARE(PieLabels(chart).front(), QString("Prot 100 %"));
        state->CurrentRow = 3;
        Recalculate(*state);
        QCOMPARE(PieLabels(chart), QStringList());
    }
};

// QTEST_MAIN creates the QApplication and runs each private slot, calling init and cleanup around
// every test.
QTEST_MAIN(TestCompositionWindows)
#include "test_compositionwindows.moc"
