// The statistics window and the nutrient selection window, opened from the main menu.

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "guisupport.h"
#include "mainwindow/tform1.h"
#include "selection/nutrientselection.h"
#include "statistics/tformnvval.h"
#include "statistics/tformstatistik.h"
#include "widgets/controls.h"

using namespace velmora;
using velmora::guitest::GuiFixture;
using velmora::guitest::ReadFile;
using velmora::guitest::ScriptedPrompts;
using velmora::guitest::WriteFile;

namespace {

// Looks a child up by object name and stops the whole run with qFatal when it is missing, so a
// renamed control shows up as a named error instead of a null pointer dereferenced further on.
template <typename T> T* Find(QWidget* window, const char* name)
{
    T* child = window->findChild<T*>(name);
    if (!child) qFatal("no control %s", name);
    return child;
}

// Builds the text of a diet file: three header lines and nine "reserv" lines, all ending in CRLF,
// then the caller's food rows. In the rows, "80/40@skiva" is 80 g of the food above it given as 40
// g slices, and "*0/0" follows the last row.
std::string Diet(const std::string& rows)
{
    std::string text = "199\r\n2026-11-30\r\nflera maltider\r\n";
    for (int i = 0; i < 9; ++i) text += "reserv\r\n";
    return text + rows;
}

}  // namespace

// Each test gets a fresh fixture, program state and main window from init; the two windows under
// test are the ones CreateOtherWindows made as children of the main window, found with findChild
// rather than built here.
class TestTFormStatistik : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<GuiFixture> fixture;
    std::unique_ptr<ProgramState> state;
    ScriptedPrompts prompts;
    std::unique_ptr<TForm1> main;
    TFormStatistik* statistics = nullptr;
    Tformnvval* selection = nullptr;
    std::filesystem::path study;

private slots:
    void init()
    {
        fixture = std::make_unique<GuiFixture>();
        // The food table has one food, code 1, with 1000 kJ, 239 kcal and 10 g protein per 100 g;
        // the expected statistics file is derived from these values.
        fixture->Table("nalvex100", "Kod\tLivsmedel\tPortionsstorlek\tEnergi _kJ_ _kJ_\tEnergi _kcal_ _kcal_\t"
                                    "Protein _g_\n"
                                    "1\tBröd\t40\t1000\t239\t10\n");
        state = fixture->Start();
        prompts = {};
        main = std::make_unique<TForm1>(*state);
        main->SetPrompts(&prompts);
        main->CreateOtherWindows();
        statistics = main->findChild<TFormStatistik*>();
        selection = main->findChild<Tformnvval*>();
        QVERIFY(statistics && selection);
        prompts.messages.clear();  // the fixture has no activity table, which the main window reports
        study = fixture->Work() / "studie";
        std::filesystem::create_directories(study);
        // Two diet files with differently cased extensions and one other file, so the run must
        // pick up both diet files and skip inte.txt.
        WriteFile(study / "person10.diet", Diet("1\r\n80/40@skiva\r\n*0/0\r\n"));
        WriteFile(study / "person9.DIET", Diet("1\r\n40/40@skiva\r\n*0/0\r\n"));
        WriteFile(study / "inte.txt", "");
    }
    void cleanup()
    {
        // Any entry left in prompts.unexpected fails the test, with the first entry as the failure
        // text.
        QVERIFY2(prompts.unexpected.empty(), prompts.unexpected.empty() ? "" : prompts.unexpected.front().c_str());
        // Teardown runs in reverse order of construction: the main window built from *state goes
        // first, then the state, then the fixture that produced it.
        main.reset();
        state.reset();
        fixture.reset();
    }

    void menuShowsBothWindowsAndHidingTakesTheSelectionAlong()
    {
        QAction* run = main->Action("Utskrifttillstatistikfil1");
        QVERIFY(run->isEnabled());
        QVERIFY(main->Action("Vljnringsmnen1")->isEnabled());
        run->trigger();
        QTRY_VERIFY(statistics->isVisible());
        QTRY_VERIFY(selection->isVisible());
        QCOMPARE(statistics->windowTitle(), QString("Skapa statistikfil"));
        QCOMPARE(selection->windowTitle(), QString("Val av näringämnen"));
        statistics->hide();
        // Hiding the statistics window also hides the selection window.
        QVERIFY(!selection->isVisible());
        // Hiding is no "OK": the selection stays as it was.
        QCOMPARE(SelectionFileLines(state->nutrientSelection).size(), 9u);
    }

    void runsOverTheChosenFolder()
    {
        statistics->ShowFromMenu();
        statistics->ChooseFolder(study);
        auto* files = Find<QListWidget>(statistics, "ListBox1");
        // Only the two diet files are listed, and person9 comes before person10, so the order is
        // not a plain character sort, which would put "person10" first.
        QCOMPARE(files->count(), 2);
        QCOMPARE(files->item(0)->text(), QString("person9.DIET"));
        QCOMPARE(files->item(1)->text(), QString("person10.diet"));

        auto* kinds = Find<RadioGroup>(statistics, "rgrupp2");
        // Kind 1 starts selected and the nutrient list stays hidden; it still holds 72 entries,
        // from "Vikt" to the extra3 label, with protein as the current entry.
        QCOMPARE(kinds->ItemIndex(), 1);
        auto* nutrients = Find<QListWidget>(statistics, "ListBoxNv");
        QVERIFY(!nutrients->isVisible());
        QCOMPARE(nutrients->count(), 72);
        QCOMPARE(nutrients->item(0)->text(), QString("Vikt"));
        QCOMPARE(nutrients->currentItem()->text(), Q(state->nutrientText[slot::protein].label));
        QCOMPARE(nutrients->item(71)->text(), Q(state->nutrientText[slot::extra3].label));

        // Choosing kind 3 shows the nutrient list and explains it with one message; choosing kind
        // 1 again hides the list.
        kinds->Button(3)->click();
        QVERIFY(nutrients->isVisible());
        QCOMPARE(prompts.messages, std::vector<std::string>{"I den röda rutan markerar du vilket näringsämne du vill "
                                                            "räkna på. Klicka sedan på Skapa Statistikfil"});
        kinds->Button(1)->click();
        QVERIFY(!nutrients->isVisible());
        prompts.messages.clear();

        auto* notice = Find<QLineEdit>(statistics, "EditKlart");
        QVERIFY(!notice->isVisible());
        // Button2 runs the statistics: a message first says where the result goes, then the notice
        // field appears with the number of files.
        QTest::mouseClick(Find<QPushButton>(statistics, "Button2"), Qt::LeftButton);
        QCOMPARE(prompts.messages, std::vector<std::string>{"När programmet slutat jobba finns statistiken i filen "
                                                            "statistik.skv i samma mapp som registreringarna"});
        QVERIFY(notice->isVisible());
        QCOMPARE(notice->text(), QString("Statistics for 2 files are stored in the file STATISTIK.SKV"));
        // One row per file and day, in list order. person9 has 40 g, so 1000*40/100 = 400 kJ,
        // 239*0.4 = 95.6 → 96 kcal and 10*0.4 = 4,0 g protein; person10 has 80 g, giving 800,
        // 191.2 → 191 and 8,0. Fields end in a semicolon and decimals use a comma.
        QCOMPARE(ReadFile(study / "statistik.skv"),
                 std::string("Identitet;DAG;energi kJ;energi kcal;prot g;fett g;kolh g;C-vit mg;kalcium mg;j\xE4rn mg;"
                             "fiber g;\r\n"
                             "person9.DIET;Dag 1;400;96;4,0;0,0;0,0;0;0;0,0;0,0;\r\n"
                             "person10.diet;Dag 1;800;191;8,0;0,0;0,0;0;0;0,0;0,0;\r\n"));
        statistics->hide();
        // The notice is hidden again with the window, so a later run starts without it.
        QVERIFY(!notice->isVisible());
    }

    void selectionBoxesApplyOnOkAndOnClose()
    {
        selection->ShowFromMenu();
        // Box names carry the slot number they stand for: there is no box 18 and the numbers reach
        // 86. The mixed spellings "Cbox20" and "cBox67" must be given to Find exactly as written.
        QVERIFY(!selection->findChild<QCheckBox*>("cbox18"));
        QCOMPARE(Find<QCheckBox>(selection, "cbox15")->text(), QString("kJ"));
        QCOMPARE(Find<QCheckBox>(selection, "Cbox20")->text(), QString("fett g"));
        QCOMPARE(Find<QCheckBox>(selection, "Cbox66")->text(), Q(state->nutrientText[66].label));
        QCOMPARE(Find<QCheckBox>(selection, "cBox67")->text(), Q(state->nutrientText[67].label));
        QCOMPARE(Find<QCheckBox>(selection, "cbox86")->text(), QString("Reserv 3"));
        QVERIFY(Find<QLabel>(selection, "Label2")->isVisible());
        // Box 28 starts ticked and box 17 does not; after toggling both and pressing OK, water is
        // selected, vitamin C is not, and nvval.txt lists one slot number per line: 17 came in, 28
        // went out.
        QVERIFY(Find<QCheckBox>(selection, "cbox28")->isChecked());
        QVERIFY(!Find<QCheckBox>(selection, "cbox17")->isChecked());

        Find<QCheckBox>(selection, "cbox28")->click();
        Find<QCheckBox>(selection, "cbox17")->click();
        QTest::mouseClick(Find<QPushButton>(selection, "Button1"), Qt::LeftButton);
        QVERIFY(!selection->isVisible());
        QVERIFY(state->nutrientSelection.IsSelected(slot::water));
        QVERIFY(!state->nutrientSelection.IsSelected(slot::vitaminC));
        const std::filesystem::path file = fixture->DataFolder() / "nvval.txt";
        QCOMPARE(ReadFile(file), std::string("15\r\n16\r\n17\r\n19\r\n20\r\n21\r\n34\r\n36\r\n48\r\n"));

        selection->ShowFromMenu();
        Find<QCheckBox>(selection, "cbox15")->click();
        selection->close();
        QVERIFY(!state->nutrientSelection.IsSelected(slot::kJ));
        QCOMPARE(ReadFile(file), std::string("16\r\n17\r\n19\r\n20\r\n21\r\n34\r\n36\r\n48\r\n"));

        // Return in the window is "OK".
        selection->ShowFromMenu();
        // The window must be active before keys reach it: Space toggles the focused iron box off,
        // and Return then acts as OK and closes the window.
        QVERIFY(QTest::qWaitForWindowActive(selection));
        auto* iron = Find<QCheckBox>(selection, "cbox36");
        iron->setFocus();
        QTest::keyClick(iron, Qt::Key_Space);
        QTest::keyClick(iron, Qt::Key_Return);
        QTRY_VERIFY(!selection->isVisible());
        QVERIFY(!state->nutrientSelection.IsSelected(slot::iron));
    }

    void namedSelectionsAreLoadedIntoTheBoxes()
    {
        WriteFile(fixture->Work() / "energi.nvval", "15\r\n16\r\n");
        selection->ShowFromMenu();
        // Button3 opens a file dialog that consumes this scripted answer; the loaded file lists
        // only 15 and 16, so box 15 is ticked and box 19 cleared.
        prompts.files = {fixture->Work() / "energi.nvval"};
        QTest::mouseClick(Find<QPushButton>(selection, "Button3"), Qt::LeftButton);
        QVERIFY(Find<QCheckBox>(selection, "cbox15")->isChecked());
        QVERIFY(!Find<QCheckBox>(selection, "cbox19")->isChecked());
        QCOMPARE(prompts.dialogTitles, std::vector<std::string>{"Hämta näringsämnesgrupp"});

        Find<QCheckBox>(selection, "cbox19")->click();
        // Button2 saves the ticked boxes under the chosen name with ".nvval" added, in ascending
        // order: 15, 16 and the newly ticked 19.
        prompts.files = {fixture->Work() / "mitt"};
        QTest::mouseClick(Find<QPushButton>(selection, "Button2"), Qt::LeftButton);
        QCOMPARE(ReadFile(fixture->Work() / "mitt.nvval"), std::string("15\r\n16\r\n19\r\n"));
    }
};

QTEST_MAIN(TestTFormStatistik)
#include "test_tformstatistik.moc"
