/*
 * GUI tests for the food-table windows: the own-foods, products and manufacturers tables with
 * their unlock steps, the national table and its search and copy, the single-food editor, the
 * standard-weights window, and the main window's menu entries that open them. Start must run first
 * in each test. It writes small tab-separated tables and an optional password file into a fixture,
 * then builds the program state. Each test builds a window over that state and the scripted
 * prompts, drives it with clicks and keys, and checks two things: what the prompts recorded, and
 * what Field reads back from the tables.
 */
#include <QAction>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>

#include "core/nutrients.h"
#include "foodtables/tformandranv.h"
#include "foodtables/national_update.h"
#include "foodtables/nationaledits.h"
#include "foodtables/tformegna.h"
#include "guisupport.h"
#include "mainwindow/foodpicker.h"
#include "mainwindow/tform1.h"
#include "widgets/tablemodel.h"

using namespace velmora;
using namespace velmora::guitest;

namespace {

// The protein field's name serves both as the last header column of the test tables and as the
// field name in Field lookups.
std::string Protein() { return std::string(NutrientFieldName(slot::protein)); }
// Grid column of protein in the own-foods window, taken as the slot number less one.
constexpr int kProteinColumn = slot::protein - 1;
// In the single-food grid the nutrient rows start after five leading rows, so protein's row is its
// slot index plus five.
constexpr int kProteinRow = 5 + SlotIndex(slot::protein);

std::string Header()
{
    // Nine fixed columns, then protein, tab-separated; every data row written by Start must give
    // its values in this order.
    return "Kod\tLivsmedel\tPortionsstorlek\tEnhet\tport1\tenhet1\tenhet2\tport2\tAvfall _%_\t" + Protein() + "\n";
}

}  // namespace

class TestFoodTables : public QObject {
    Q_OBJECT

    std::unique_ptr<GuiFixture> fixture;
    // Rebuilt by every Start, so no table change carries over from one test to the next.
    std::unique_ptr<ProgramState> state;
    // Records the messages, questions, inputs and passwords shown, and hands out queued answers;
    // tests read it to check what the user would have seen.
    ScriptedPrompts prompts;

    // The own-foods rows are written egna02 before egna01, so tests that see egna01 first show the
    // window's code order. An empty passwordFile writes no losenord.txt.
    void Start(const std::string& passwordFile = {})
    {
        fixture = std::make_unique<GuiFixture>();
        fixture->Table("nalvex100", Header() +
                                        "1\tBanan\t120\tst\t120\tst\tdl\t150\t35\t1.2\n"
                                        "2\tMjölk\t100\tdl\t100\tdl\t\t\t\t3.4\n"
                                        "3\tÄpple\t150\tst\t150\tst\t\t\t10\t0.3\n");
        fixture->Table("egna", Header() + "egna02\tEgen gröt\t250\tport\t\t\t\t\t\t4\n"
                                          "egna01\tEgen bulle\t40\tst\t\t\t\t\t\t7\n");
        fixture->Table("fabrikant", "Kod\tLivsmedel\nF1\tFabrikens bröd\n");
        fixture->Table("dabas", "Kod\tLivsmedel\nD1\tProdukt\n");
        if (!passwordFile.empty()) fixture->File("losenord.txt", passwordFile);
        state = fixture->Start();
        // Reset after the state starts, so each test begins with empty records and no queued
        // answers.
        prompts = ScriptedPrompts();
    }
    // Three distinct results let a comparison tell a missing record ("(finns ej)") from a record
    // whose field is empty ("(tom)") and from a real value.
    std::string Field(FoodSource source, const std::string& code, const std::string& field)
    {
        Table& table = state->foodTables[source];
        table.SetIndex("");
        if (!table.FindKey(code)) return "(finns ej)";
        return table.FieldIsEmpty(table.FieldPosition(field)) ? "(tom)" : table.FieldText(field);
    }
    // Grid finds the grid by object name, and Model casts its model with static_cast, so the grid
    // must carry a TableModel.
    static QTableView* Grid(QWidget* w) { return w->findChild<QTableView*>("DBISAMDBGrid1"); }
    static TableModel* Model(QWidget* w) { return static_cast<TableModel*>(Grid(w)->model()); }
    // A failed QVERIFY2 returns only from this helper; the calling test runs on, but the failure
    // is already recorded.
    static void Click(QWidget* w, const char* name)
    {
        auto* button = w->findChild<QAbstractButton*>(name);
        QVERIFY2(button, name);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Types into a cell of an unlocked grid and leaves it with Enter.
    static void TypeIntoCell(QTableView* grid, int row, int column, const QString& text)
    {
        grid->setCurrentIndex(grid->model()->index(row, column));
        grid->edit(grid->currentIndex());
        // Held in a QPointer because the editor can be destroyed once Enter commits, which the
        // wait below relies on.
        QPointer<QLineEdit> editor = grid->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        // Selecting everything first makes the typed text replace the cell instead of adding to
        // it; with empty text, Delete clears the selection to leave an empty cell.
        editor->selectAll();
        if (text.isEmpty()) QTest::keyClick(editor, Qt::Key_Delete);
        else QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!editor || !editor->isVisible());  // the commit of Enter is queued
    }

private slots:
    // Each row gives the password file's contents, the answer typed at the password prompt,
    // whether the grid ends up editable, and the messages expected after Button1.
    void ownFoodsUnlock_data()
    {
        QTest::addColumn<QString>("passwordFile");
        QTest::addColumn<QString>("answer");  // empty: no password asked
        QTest::addColumn<bool>("unlocked");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("fallback password in small letters") << "" << "plogbar" << true << QStringList{};
        // With hemlis stored, HEMLIS is accepted.
        QTest::newRow("stored password in small letters") << "hemlis\r\n" << "HEMLIS" << true << QStringList{};
        QTest::newRow("wrong password") << "HEMLIS\r\n" << "plogbar" << false << QStringList{"Wrong password!"};
        // A two-line file holding DRUV on its second line unlocks without asking for a password.
        QTest::newRow("no lock") << "gammalt\r\nDRUV\r\n" << "" << true << QStringList{};
    }
    void ownFoodsUnlock()
    {
        QFETCH(QString, passwordFile);
        QFETCH(QString, answer);
        QFETCH(bool, unlocked);
        QFETCH(QStringList, messages);
        Start(passwordFile.toStdString());
        TFormEgna window(*state, prompts);
        window.show();
        // Typing into the locked grid says what to do first.
        QTest::keyClick(Grid(&window), Qt::Key_X);
        QTRY_COMPARE(prompts.messages.size(), std::size_t{1});
        QCOMPARE(prompts.messages[0], std::string("För kunna skriva i tabellen måste du först klicka på knappen Ändra i egnatabellen."));
        prompts.messages.clear();

        // An empty answer queues nothing, so the password count checked below must be zero.
        if (!answer.isEmpty()) prompts.inputAnswers.push_back(answer.toStdString());
        Click(&window, "Button1");
        QStringList shown;
        for (const std::string& m : prompts.messages) shown << QString::fromStdString(m);
        QCOMPARE(shown, messages);
        // Memo1 and ButtonKlar below show only once the grid is unlocked.
        QCOMPARE(prompts.passwords.size(), answer.isEmpty() ? 0u : 1u);
        QCOMPARE(Model(&window)->Editable(), unlocked);
        QCOMPARE(window.findChild<QPlainTextEdit*>("Memo1")->isVisible(), unlocked);
        QCOMPARE(window.findChild<QPushButton*>("ButtonKlar")->isVisible(), unlocked);
        QVERIFY(prompts.unexpected.empty());
    }

    void ownFoodsEditDeleteAndKlar()
    {
        // The same file as the "no lock" row, so Button1 unlocks without any prompt.
        Start("DRUV\r\n");
        TFormEgna window(*state, prompts);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Click(&window, "Button1");
        QTableView* grid = Grid(&window);
        // egna01 is in row 0 although Start wrote egna02 first: the grid is in code order.
        QCOMPARE(Model(&window)->Text(0, 0), QString("egna01"));

        // An emptied nutrient stays missing; a word is refused with its reason.
        TypeIntoCell(grid, 0, kProteinColumn, "");
        QCOMPARE(Field(FoodSource::Egna, "egna01", Protein()), std::string("(tom)"));
        TypeIntoCell(grid, 0, kProteinColumn, "mycket");
        QTRY_COMPARE(prompts.messages.size(), std::size_t{1});
        QVERIFY(prompts.messages[0].find("är inget tal") != std::string::npos);
        // The refused word leaves the field as it was: still empty from the step before.
        QCOMPARE(Field(FoodSource::Egna, "egna01", Protein()), std::string("(tom)"));
        TypeIntoCell(grid, 0, 1, "Bulle");
        QCOMPARE(Field(FoodSource::Egna, "egna01", "Livsmedel"), std::string("Bulle"));

        // A new code moves the food to its place in code order.
        TypeIntoCell(grid, 0, 0, "egna09");
        // egna09 sorts after egna02, so egna02 moves up to row 0 and the renamed Bulle to row 1.
        QCOMPARE(Model(&window)->Text(0, 0), QString("egna02"));
        QCOMPARE(Model(&window)->Text(1, 1), QString("Bulle"));
        QCOMPARE(Field(FoodSource::Egna, "egna09", "Livsmedel"), std::string("Bulle"));

        // Ctrl+Delete asks first; No keeps the food.
        grid->setCurrentIndex(grid->model()->index(0, 0));
        // Row 0 is now egna02, "Egen gröt"; answering No keeps both records.
        prompts.answers = {Answer::No};
        QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
        QTRY_COMPARE(prompts.questions.size(), std::size_t{1});
        QCOMPARE(prompts.questions[0], std::string("Vill du ta bort Egen gröt ur tabellen? Det går inte att ångra."));
        QCOMPARE(state->foodTables[FoodSource::Egna].RecordCount(), 2);
        prompts.answers = {Answer::Yes};
        QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
        // Answering Yes deletes egna02, leaving only egna09 (Bulle), in both the table and the
        // grid.
        QTRY_COMPARE(state->foodTables[FoodSource::Egna].RecordCount(), 1);
        QCOMPARE(Model(&window)->rowCount(), 1);

        // Klar puts the own foods in order and loads them into the picker, which now holds only
        // Bulle.
        Click(&window, "ButtonKlar");
        QCOMPARE(prompts.messages.back(), std::string("Egna livsmedel sorterade och klara för användning"));
        QCOMPARE(state->picker.ownFoods.Count(), std::size_t{1});
        QCOMPARE(state->picker.ownFoods[0].name, std::string("Bulle"));
        QVERIFY(prompts.unexpected.empty());
    }

    void productsAndManufacturersLocks()
    {
        Start("HEMLIS\r\n");
        TFormDabas products(*state, prompts);
        QVERIFY(products.findChild<QPlainTextEdit*>("Memo2"));
        // Each click on Button1 uses one queued answer: with HEMLIS stored, hemlis is refused with
        // "Fel lösenord!", and the second click with plogbar unlocks.
        prompts.inputAnswers = {"hemlis", "plogbar"};
        Click(&products, "Button1");
        QCOMPARE(prompts.messages, std::vector<std::string>{"Fel lösenord!"});
        QVERIFY(!Model(&products)->Editable());
        Click(&products, "Button1");
        QVERIFY(Model(&products)->Editable());

        TFormFabrikant manufacturers(*state, prompts);
        // Manufacturers ask a yes/no question instead of a password: No leaves the grid locked,
        // Yes unlocks it.
        prompts.answers = {Answer::No, Answer::Yes};
        Click(&manufacturers, "Button1");
        QVERIFY(!Model(&manufacturers)->Editable());
        Click(&manufacturers, "Button1");
        QVERIFY(Model(&manufacturers)->Editable());
        QCOMPARE(prompts.questions.back(), std::string("Ändringar som du gör går ej att ångra, vill du fortsätta?"));
        QVERIFY(prompts.unexpected.empty());
    }

    void nationalTableSearchCopyAndTitles()
    {
        Start();
        TFormTab window(*state, prompts);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The amino-acid columns carry the names of their own slots; the column before them does not.
        TableModel* model = Model(&window);
        // Column 65 shows the label of nutrient text 66, and column 82 that of 83, one slot higher
        // than the column index.
        QCOMPARE(model->headerData(65, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QString::fromStdString(state->nutrientText[66].label));
        QCOMPARE(model->headerData(82, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QString::fromStdString(state->nutrientText[83].label));
        // Column 64 keeps the field name from the table definition rather than a nutrient label.
        QCOMPARE(model->headerData(64, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QString::fromStdString(std::string(FoodTableDef(FoodSource::Nalvex100).fields[64].name)));

        struct Case {
            const char* typed;
            const char* name;
        };
        // Each search types a word, and the current row must then hold the named food; the last
        // search leaves Banan selected for the copy below.
        for (const Case& c : {Case{"Mj", "Mjölk"}, Case{"Ö", "Äpple"}, Case{"A", "Banan"}}) {
            prompts.inputAnswers = {std::string(c.typed)};
            Click(&window, "Button3");
            QCOMPARE(model->Text(Grid(&window)->currentIndex().row(), 1), QString(c.name));
        }
        // The search mode left checked is the alphabetical one, as the last input prompt also
        // says.
        QVERIFY(window.findChild<QToolButton*>("SpeedButton2")->isChecked());
        QCOMPARE(prompts.inputs.back(), std::string("Söker alfabetiskt på livsmedelsnamn.|Sökord+ENTER"));

        // Copy the selected food (Banan) into the own foods.
        prompts.answers = {Answer::Yes};
        Click(&window, "Button2");
        QCOMPARE(prompts.messages.back(), std::string("Banan  kopierat till slutet av egnatabellen"));
        // The copy takes egna03, the next code after the two own foods already present, and its
        // name gains " (slv1)".
        QCOMPARE(Field(FoodSource::Egna, "egna03", "Livsmedel"), std::string("Banan (slv1)"));

        // The locked grid refuses keys with its message.
        QTest::keyClick(Grid(&window), Qt::Key_5);
        QTRY_COMPARE(prompts.messages.back(),
                     std::string("För kunna skriva i tabellen måste du först klicka på knappen Ändra i livsmedelstabellen."));
        QVERIFY(prompts.unexpected.empty());
    }

    void editOneFood()
    {
        Start();
        TFormAndraNv window(*state, prompts);
        // An unknown code gives a message and leaves the window hidden.
        window.ShowFood("99");
        QCOMPARE(prompts.messages, std::vector<std::string>{"Livsmedel med nr 99 finns ej."});
        QVERIFY(!window.isVisible());

        window.ShowFood("2");
        QVERIFY(window.isVisible());
        QCOMPARE(window.windowTitle(), QString("Mjölk"));
        auto* grid = window.findChild<QTableWidget*>("StringGrid1");
        // Row 2 holds grams per unit, and row 4 the waste, empty for Mjölk because its row gives
        // none.
        QCOMPARE(grid->rowCount(), 77);
        QCOMPARE(grid->item(2, 0)->text(), QString("g / Enhet"));
        QCOMPARE(grid->item(4, 1)->text(), QString(""));  // no waste given: empty, not 0

        // Protein is emptied and the grams per unit set to 110; the save below must store the
        // empty protein as missing and write 110 into port1.
        grid->item(kProteinRow, 1)->setText("");
        grid->item(2, 1)->setText("110");
        Click(&window, "ButtonVerstall");
        QCOMPARE(prompts.messages.back(), std::string("Klart"));
        QCOMPARE(Field(FoodSource::Nalvex100, "2", Protein()), std::string("(tom)"));
        QCOMPARE(Field(FoodSource::Nalvex100, "2", "port1"), std::string("110"));
        // The next import of the national table will know this food was edited.
        QCOMPARE(ReadNationalEdits(state->dataFolder), std::set<std::string>{"2"});

        // A word in a nutrient row is refused with its reason, and the protein stays empty from
        // the save before.
        grid->item(kProteinRow, 1)->setText("tre");
        Click(&window, "ButtonVerstall");
        QVERIFY(prompts.messages.back().find("är inget tal") != std::string::npos);
        QCOMPARE(Field(FoodSource::Nalvex100, "2", Protein()), std::string("(tom)"));

        // The food deleted meanwhile: the reason, not "Klart".
        grid->item(kProteinRow, 1)->setText("3");
        // Deleting the record behind the open window makes the next save report that the food no
        // longer exists.
        Table& national = state->foodTables[FoodSource::Nalvex100];
        QVERIFY(national.FindKey("2"));
        QVERIFY(national.Delete());
        Click(&window, "ButtonVerstall");
        QVERIFY(prompts.messages.back().find("finns inte längre") != std::string::npos);
        QVERIFY(prompts.unexpected.empty());
    }

    void standardWeights()
    {
        Start();
        TForm2 window(*state, prompts);
        auto* first = window.findChild<QTableWidget*>("StringGridVikt1");
        auto* second = window.findChild<QTableWidget*>("StringGridVikt2");
        auto* save1 = window.findChild<QPushButton*>("ButtonSpara1");
        auto* save2 = window.findChild<QPushButton*>("ButtonSpara2");
        // The weights window stays above other windows.
        QVERIFY(window.windowFlags() & Qt::WindowStaysOnTopHint);

        // Target first, moved to grid 2; then the source, its weights across, grid 2 saved.
        window.ShowFood("3");
        Click(&window, "ButtonFlyttaHela");
        window.ShowFood("1");
        QCOMPARE(first->item(0, 1)->text(), QString("Banan"));
        QCOMPARE(second->item(0, 1)->text(), QString("Äpple"));
        Click(&window, "ButtonViktflytt");
        // Grid 2 now holds Äpple, code 3, with Banan's weights: row 3 gets Banan's second unit,
        // dl.
        QCOMPARE(second->item(0, 0)->text(), QString("3"));
        QCOMPARE(second->item(3, 1)->text(), QString("dl"));
        Click(&window, "ButtonSpara2");
        QCOMPARE(prompts.messages.back(), std::string("3   Äpple  sparad"));
        // Saving grid 2 writes Banan's weights onto Äpple: port2 goes from empty to 150, and
        // Portionsstorlek from 150 to 120.
        QCOMPARE(Field(FoodSource::Nalvex100, "3", "port2"), std::string("150"));
        QCOMPARE(Field(FoodSource::Nalvex100, "3", "Portionsstorlek"), std::string("120"));

        // A code the national table lacks empties grid 1 and disables its save.
        window.ShowFood("egna01");
        QCOMPARE(prompts.messages.back(), std::string("Hittar inte livsmedlet"));
        QCOMPARE(first->item(0, 0)->text(), QString(""));
        QVERIFY(!save1->isEnabled());
        QVERIFY(save2->isEnabled());

        // A word in grid 2's row 4 is refused by name (Gram2) and leaves port2 at the 150 saved
        // above.
        second->item(4, 1)->setText("många");
        Click(&window, "ButtonSpara2");
        QCOMPARE(prompts.messages.back(), std::string("Gram2: \"många\" är inget tal. port2 ändrades inte."));
        QCOMPARE(Field(FoodSource::Nalvex100, "3", "port2"), std::string("150"));
        QVERIFY(prompts.unexpected.empty());
    }

    // Opening the national table's window reads one batch of rows, whatever the table's size. Run
    // over the agency's full export when the shared data is at hand.
    void openingTheNationalTableIsQuick()
    {
        const std::filesystem::path workbook =
            std::filesystem::path(TestSourceDir()) / ".." / "shared" / "data" / "national-food-agency" /
            "LivsmedelsDB_2022-05-24.xlsx";
        // Skipped unless the export workbook is found next to the test sources.
        if (!std::filesystem::exists(workbook)) QSKIP("the agency's export is not at hand");
        Start();
        NationalImportReport report;
        Status status = ImportNationalFile(state->database, fixture->DataFolder(), workbook, false, report);
        QVERIFY2(status.ok, status.message.c_str());
        // More than 2000 records shows the full export was imported, so the timing covers a large
        // table.
        QVERIFY(state->foodTables[FoodSource::Nalvex100].RecordCount() > 2000);
        QElapsedTimer timer;
        timer.start();
        {
            TFormTab window(*state, prompts);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            qInfo("TFormTab over %d foods open after %lld ms", state->foodTables[FoodSource::Nalvex100].RecordCount(),
                  static_cast<long long>(timer.elapsed()));
            // However many records were imported, the opened grid holds one batch of rows.
            QCOMPARE(Model(&window)->rowCount(), TableModel::kBatch);
        }
    }

    void mainWindowOpensTheWindows()
    {
        Start();
        TForm1 main(*state);
        main.SetPrompts(&prompts);
        // CreateOtherWindows is needed before the menu actions below are enabled.
        main.CreateOtherWindows();
        for (const char* name : {"Egna1", "Fabrikanter1", "Dabas1", "Livsmedelsverket1"}) {
            QVERIFY2(main.Action(name)->isEnabled(), name);
        }
        main.Action("Livsmedelsverket1")->trigger();
        auto* national = main.findChild<TFormTab*>();
        QVERIFY(national && national->isVisible());

        // The picker's context food code decides which food the edit and weights actions open,
        // here Banan.
        state->picker.ContextFoodCode = "1";
        auto* edit = main.Picker()->findChild<QAction*>("ndrailivsmedelstabellen1");
        QVERIFY(edit->isEnabled());
        edit->trigger();
        QVERIFY(main.findChild<TFormAndraNv*>()->isVisible());
        auto* weights = main.Picker()->findChild<QAction*>("S1");
        QVERIFY(weights->isEnabled());
        weights->trigger();
        QVERIFY(main.findChild<TForm2*>()->isVisible());
        QVERIFY(prompts.unexpected.empty());
    }
};

// Each private slot runs as a test, in declaration order.
QTEST_MAIN(TestFoodTables)
#include "test_foodtables.moc"
