/*
 * Tests the top-list window, which ranks the foods of a national table by one nutrient. Each test
 * builds a fresh fixture whose table has a single nutrient column, vitamin C, and three foods,
 * opens the window on that state and points XDG_DESKTOP_DIR at a temporary folder. The tests pick
 * a nutrient by clicking its row, switch between per 100 gram and per portion with the radio
 * buttons, and read the ranked lines back from the result list. The last test opens the window
 * from the main window's menu instead.
 */
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

#include "analyses/tformtoppen.h"
#include "core/nutrients.h"
#include "guisupport.h"
#include "mainwindow/tform1.h"

using namespace velmora;
using namespace velmora::guitest;

namespace {

std::string NationalTable()
{
    // Per 100 g the foods hold 2.5, 80 and 1 mg; the third food is listed only when the Norwegian
    // origin box is ticked.
    return "Kod\tLivsmedel\tPortionsstorlek\t" + std::string(NutrientFieldName(slot::vitaminC)) + "\n"
           "1\tApelsin\t120\t2.5\n"
           "2\tKiwi\t75\t80\n"
           "3\tMelk/No\t100\t1\n";
}

QStringList Lines(const QListWidget* list)
{
    QStringList lines;
    for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
    return lines;
}

}  // namespace

class TestTFormToppen : public QObject {
    Q_OBJECT

    std::unique_ptr<GuiFixture> fixture;
    std::unique_ptr<ProgramState> state;
    ScriptedPrompts prompts;
    std::unique_ptr<TFormToppen> window;
    QTemporaryDir desktop;

    QListWidget* Nutrients() const { return window->findChild<QListWidget*>("ListBox1"); }
    QListWidget* Result() const { return window->findChild<QListWidget*>("ListBoxSynlig"); }
    QPushButton* Print() const { return window->findChild<QPushButton*>("Button1"); }
    // The row is scrolled into view first, because visualItemRect gives a rectangle outside the
    // viewport for a row that is not shown, and a click there would miss it.
    void ClickNutrient(int slot) const
    {
        QListWidget* list = Nutrients();
        QListWidgetItem* item = list->item(TopListSlotEntry(slot));
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    }

private slots:
    void init()
    {
        fixture = std::make_unique<GuiFixture>();
        fixture->Table("nalvex100", NationalTable());
        state = fixture->Start();
        // Only Swedish foods are picked at the start, so the third food stays out until norwegian
        // is set.
        state->picker.swedish = true;
        prompts = {};
        window = std::make_unique<TFormToppen>(*state, prompts);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Printing puts its file in the folder this variable names, here the temporary folder that
        // QTemporaryDir removes along with the test object.
        qputenv("XDG_DESKTOP_DIR", desktop.path().toUtf8());
    }
    void cleanup()
    {
        QVERIFY2(prompts.unexpected.empty(), prompts.unexpected.empty() ? "" : prompts.unexpected.front().c_str());
        window.reset();
        state.reset();
        fixture.reset();
        qunsetenv("XDG_DESKTOP_DIR");
    }

    void listsTheFoodsOfTheChosenNutrientAndSource()
    {
        QCOMPARE(Nutrients()->count(), kTopListEntryCount);
        QCOMPARE(Nutrients()->item(TopListSlotEntry(slot::vitaminC))->text(), QString("C-vit mg"));
        QCOMPARE(window->windowTitle(), QString("Topplistan"));
        QVERIFY(!Print()->isEnabled());

        // A source chosen before any nutrient lists nothing yet.
        QTest::mouseClick(window->findChild<QRadioButton*>("RadioGroup1_1"), Qt::LeftButton);
        QCOMPARE(Result()->count(), 0);

        ClickNutrient(slot::vitaminC);
        // Per portion each value is scaled by the portion size and the list runs from highest
        // down: Kiwi 80*75/100 = 60.00 mg, Apelsin 2.5*120/100 = 3.00 mg.
        QCOMPARE(Lines(Result()), QStringList({"     60.00 mg Kiwi (75 g)", "      3.00 mg Apelsin (120 g)"}));
        QCOMPARE(window->windowTitle(), QString("Livsmedelsverket per portion"));
        QCOMPARE(window->findChild<QLabel*>("Label2")->text(), QString("Livsmedelsverket per portion"));
        QVERIFY(Print()->isEnabled());

        QTest::mouseClick(window->findChild<QRadioButton*>("RadioGroup1_0"), Qt::LeftButton);
        // Switching the source lists again at once, with the per-100-gram values and no portion
        // size.
        QCOMPARE(Lines(Result()), QStringList({"     80.00 mg Kiwi", "      2.50 mg Apelsin"}));
        QCOMPARE(window->windowTitle(), QString("Livsmedelsverket per 100 gram"));

        // The main window's origin boxes decide which national foods are listed; a click on the
        // chosen nutrient lists again.
        state->picker.norwegian = true;
        ClickNutrient(slot::vitaminC);
        // With norwegian set the third food joins, giving three lines.
        QCOMPARE(Result()->count(), 3);

        // The arrow keys move through the nutrients and list each.
        QTest::keyClick(Nutrients(), Qt::Key_Up);
        QCOMPARE(Nutrients()->currentRow(), TopListSlotEntry(slot::vitaminC) - 1);
        // The table has no column for the nutrient above vitamin C, so its list is empty.
        QCOMPARE(Result()->count(), 0);
        QTest::keyClick(Nutrients(), Qt::Key_Down);
        QCOMPARE(Result()->count(), 3);
    }

    void printWritesTheFileOnTheDesktop()
    {
        ClickNutrient(slot::vitaminC);
        // The answer "1" to the row-count prompt keeps only the top line; no source was clicked,
        // so the line shows the per-100-gram value.
        prompts.inputAnswers.push_back("1");
        QTest::mouseClick(Print(), Qt::LeftButton);
        QCOMPARE(prompts.inputs, std::vector<std::string>{"Hur många rader vill du skriva ut?|9999=alla"});
        QCOMPARE(prompts.messages, std::vector<std::string>{
            "Utskriften finns i filen Naringstoppen.txt på skrivbordet, du kan läsa den med t.ex. Word"});
        const std::filesystem::path file = std::filesystem::path(desktop.path().toStdString()) / "Naringstoppen.txt";
        QCOMPARE(ReadFile(file), std::string("\r\nN\xE4rings\xE4mne C-vit mg\r\n\r\n     80.00 mg Kiwi\r\n"));
    }

    void mainMenuOpensTheWindow()
    {
        auto main = std::make_unique<TForm1>(*state);
        main->SetPrompts(&prompts);
        main->CreateOtherWindows();
        QAction* action = main->Action("Nringstoppen1");
        QVERIFY(action && action->isEnabled());
        // The top list is a plain menu action, not a submenu; triggering it creates the window as
        // a child of the main window, and Escape hides it.
        QVERIFY(!action->menu());
        QCOMPARE(main->menuBar()->findChildren<QMenu*>("Nringstoppen1").size(), 0);
        action->trigger();
        auto* opened = main->findChild<TFormToppen*>();
        QVERIFY(opened);
        QTRY_VERIFY(opened->isVisible());
        QTest::keyClick(opened, Qt::Key_Escape);
        QTRY_VERIFY(!opened->isVisible());
    }
};

QTEST_MAIN(TestTFormToppen)
#include "test_tformtoppen.moc"
