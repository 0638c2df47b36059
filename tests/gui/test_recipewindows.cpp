/*
 * Drives the recipe windows as a user would: the general and own register lists, the large
 * register table and the recipe editor. All of them run over one ProgramState that init builds
 * from two tab-separated tables, a food table and a general register with the recipes Välling and
 * Gröt. Tests click headings, rows and buttons, fill the first meal's rows through Row, and script
 * answers to the program's questions through ScriptedPrompts. The questions, messages and inputs
 * that ScriptedPrompts records are compared afterwards. cleanup fails any test that left an entry
 * in prompts.unexpected.
 */
#include <algorithm>

#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include "guisupport.h"
#include "program/recalculate.h"
#include "program/recipe_ops.h"
#include "program/workspace_ops.h"
#include "recipes/tformrecept.h"
#include "recipes/tformrecepttab.h"

using namespace velmora;
using namespace velmora::guitest;

namespace {

// Returns one column's texts from top to bottom. It reads every row, so it expects each cell of
// that column to hold an item.
QStringList Column(const QTableWidget* grid, int column)
{
    QStringList texts;
    for (int r = 0; r < grid->rowCount(); ++r)
        texts << grid->item(r, column)->text();
    return texts;
}

// Clicks the centre of the row's first cell, which selects the row the way a mouse click by a user
// would.
void ClickRow(QTableWidget* grid, int row)
{
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualItemRect(grid->item(row, 0)).center());
}

} // namespace

class TestRecipeWindows : public QObject {
    Q_OBJECT

    std::unique_ptr<GuiFixture> fixture;
    // Rebuilt by init for every test, so no saved recipe or changed meal row carries over from one
    // test to the next.
    std::unique_ptr<ProgramState> state;
    ScriptedPrompts prompts;

    // Day 0, meal 0, then row r within that meal.
    MealRow& Row(int r) { return state->calculation.Row(0, 0, r); }

private slots:
    void init()
    {
        fixture = std::make_unique<GuiFixture>();
        // Food 1, Havregryn, has a portion of 35 in unit dl; food 2, Mjölk, has 103 in unit dl.
        fixture->Table("nalvex100", "Kod\tLivsmedel\tPortionsstorlek\tEnhet\tEnergi _kJ_ _kJ_\n"
                                    "1\tHavregryn\t35\tdl\t1500\n"
                                    "2\tMjölk\t103\tdl\t260\n");
        fixture->Table(
            "recept2",
            "Rubrik\tGrupp1\tGrupp2\tkodgram\tBeskrivning\tGrundPort\n"
            "Välling\tDryck\tBarn\t2!206/103@dl;0!0/0@port;\tVärm.\t2\n"
            "Gröt\tFrukost\tAmerika\t1!70/35@dl;2!103/103@dl;Topping:!0/0@;0!0/0@port;\tKoka.\\nRör.\t1\n");
        // Start reads the tables written above, so they must exist before this call.
        state = fixture->Start();
        // Clears the scripted answers and the recorded questions and messages left by the previous
        // test.
        prompts = {};
    }
    void cleanup()
    {
        // The first unexpected prompt becomes the failure message. The conditional keeps front()
        // from being called on an empty list.
        QVERIFY2(prompts.unexpected.empty(),
                 prompts.unexpected.empty() ? "" : prompts.unexpected.front().c_str());
        // The state is reset before the fixture that started it, the reverse of their creation.
        state.reset();
        fixture.reset();
    }

    void generalRegisterPreviewsSortsAndCopiesIntoTheMeal()
    {
        TFormReceptTab2 window(*state, prompts);
        window.ShowFromMenu();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QString("Allmänna recept"));
        auto* grid = window.findChild<QTableWidget*>("DBISAMDBGridRecept");
        auto* memo1 = window.findChild<QPlainTextEdit*>("Memo1");
        auto* memo2 = window.findChild<QPlainTextEdit*>("Memo2");
        QCOMPARE(memo2->toPlainText(), QString("Markera det recept du vill kolla."));
        QCOMPARE(Column(grid, 0), QStringList({"Gröt", "Välling"}));

        // A click on a column heading sorts by that column.
        QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(grid->horizontalHeader()->sectionViewportPosition(2) + 5, 5));
        // Column 2 is Grupp2, where Amerika comes before Barn, so Gröt stays first. Column 1 is
        // Grupp1, where Dryck comes before Frukost, so the next click puts Välling first.
        QCOMPARE(Column(grid, 0), QStringList({"Gröt", "Välling"}));
        QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(grid->horizontalHeader()->sectionViewportPosition(1) + 5, 5));
        QCOMPARE(Column(grid, 0), QStringList({"Välling", "Gröt"}));

        // After that sort, row 1 is Gröt.
        ClickRow(grid, 1);
        // The "\n" stored in Gröt's Beskrivning field shows as a line break.
        QCOMPARE(memo1->toPlainText(), QString("Koka.\nRör."));
        // Only the two foods appear, each with its grams right-aligned; the heading and portion
        // entries of the stored recipe add no lines.
        QCOMPARE(memo2->toPlainText(), QString("     70g    Havregryn\n    103g    Mjölk"));

        // A sort keeps the selected recipe selected in its new place, so its preview stays true.
        QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(grid->horizontalHeader()->sectionViewportPosition(0) + 5, 5));
        // Sorting by column 0 brings Gröt back to row 0, and the single selected row moves with
        // it.
        QCOMPARE(Column(grid, 0), QStringList({"Gröt", "Välling"}));
        QCOMPARE(grid->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(grid->selectionModel()->selectedRows().front().row(), 0);
        QCOMPARE(memo1->toPlainText(), QString("Koka.\nRör."));
        QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(grid->horizontalHeader()->sectionViewportPosition(1) + 5, 5));
        // Sorting by Grupp1 again moves Gröt to row 1, and the selection follows it there.
        QCOMPARE(grid->selectionModel()->selectedRows().front().row(), 1);

        // The meal already holds food 2 in row 1, so the copy lands after it: Gröt's first food
        // goes to row 2 and its "Topping:" heading to row 4.
        Row(1).code = "2", Row(1).grams = 10;
        // One scripted No answers the marking question, which is the only question asked, as the
        // check below shows.
        prompts.answers = {Answer::No};
        QTest::mouseClick(window.findChild<QPushButton*>("Button1"), Qt::LeftButton);
        QCOMPARE(prompts.questions,
                 std::vector<std::string>{"Ska receptets början och slut markeras i måltiden?"});
        QCOMPARE(QString::fromStdString(Row(2).code), QString("1"));
        QCOMPARE(QString::fromStdString(Row(4).code), QString("Topping:"));
        // Copying into the meal marks the calculation unsaved and records the general register as
        // the last one used.
        QVERIFY(state->CalculationDirty);
        QVERIFY(state->recipes.LastRecipeRegister == RecipeRegister::General);
    }

    void editorSavesTheMealAndTheRegisterWindowFollows()
    {
        TFormReceptTab own(*state, prompts);
        own.ShowFromMenu();
        auto* grid = own.findChild<QTableWidget*>("DBISAMDBGridRecept");
        // The own register starts empty, so the row that appears later can only come from the
        // save.
        QCOMPARE(grid->rowCount(), 0);

        TFormRecept editor(*state, prompts);
        editor.ShowFromMenu();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        QVERIFY(editor.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(editor.findChild<QPushButton*>("ButtonSkriv")->isEnabled());
        // Row 1 holds food 1 at 35 g, in dl of 35 g each; saving stores this meal as the recipe.
        Row(1).code = "1", Row(1).grams = 35, Row(1).unitWeight = 35, Row(1).unit = "dl";
        QTest::keyClicks(editor.findChild<QLineEdit*>("EditRubrik"), "Morgongrot");
        QTest::keyClicks(editor.findChild<QLineEdit*>("EditPort"), "1");
        QTest::keyClicks(editor.findChild<QPlainTextEdit*>("MemoIngred"), "Koka upp.");
        // The already open own-register window refreshes by itself and shows the new recipe
        // without being reopened.
        QTest::mouseClick(editor.findChild<QPushButton*>("ButtonSpara"), Qt::LeftButton);
        QCOMPARE(prompts.messages, std::vector<std::string>{"Morgongrot upplagt i egna receptregistret"});
        QCOMPARE(Column(grid, 0), QStringList({"Morgongrot"}));
        // The portions field is stored as the text that was typed.
        QCOMPARE(state->recipes.own.headers.front().portions, std::string("1"));

        // Loaded back, the editor shows the stored header; the delete asks and empties it.
        prompts.answers = {Answer::No};
        // The scripted No answers the one question that LoadRecipe asks here.
        QVERIFY(LoadRecipe(*state, prompts, {RecipeRegister::Own, "Morgongrot"}));
        QCOMPARE(editor.findChild<QPlainTextEdit*>("MemoIngred")->toPlainText(), QString("Koka upp."));
        QCOMPARE(editor.windowTitle(), QString("Morgongrot"));
        prompts.answers = {Answer::Yes};
        // Yes confirms the delete: the recipe leaves the register, the editor's fields are emptied
        // and the editor hides.
        QTest::mouseClick(editor.findChild<QPushButton*>("ButtonTaBort"), Qt::LeftButton);
        QCOMPARE(prompts.questions.back(), std::string("Säkert att du vill radera Morgongrot"));
        QCOMPARE(grid->rowCount(), 0);
        QCOMPARE(editor.findChild<QLineEdit*>("EditRubrik")->text(), QString());
        QVERIFY(!editor.isVisible());
    }

    // The editor shows one header: the loaded recipe's whole, or nothing after a new calculation.
    void editorHeaderIsWholeOrEmpty()
    {
        TFormRecept editor(*state, prompts);
        // LoadRecipe asks two questions here; both are answered No.
        prompts.answers = {Answer::No, Answer::No};
        QVERIFY(LoadRecipe(*state, prompts, {RecipeRegister::General, "Välling"}));
        editor.ShowFromMenu();
        QCOMPARE(editor.findChild<QLineEdit*>("EditGrupp1")->text(), QString("Dryck"));
        QCOMPARE(editor.findChild<QLineEdit*>("EditPort")->text(), QString("2"));
        // The dirty flag is cleared before NewCalculation, and no answer is scripted for that
        // call.
        state->CalculationDirty = false;
        QVERIFY(NewCalculation(*state, prompts));
        // Each header field must be empty; the field's name is the failure message.
        for (const char* name :
             {"EditRubrik", "EditGrupp1", "EditGrupp2", "EditPort", "EditExtra1", "EditExtra2"})
            QVERIFY2(editor.findChild<QLineEdit*>(name)->text().isEmpty(), name);
        QVERIFY(editor.findChild<QPlainTextEdit*>("MemoIngred")->toPlainText().isEmpty());

        // No to the delete question leaves the editor open and its recipe alone.
        prompts.answers = {Answer::No};
        QVERIFY(LoadRecipe(*state, prompts, {RecipeRegister::General, "Välling"}));
        // Set by hand so the delete acts on the general register that Välling came from.
        state->recipes.LastRecipeRegister = RecipeRegister::General;
        prompts.answers = {Answer::No};
        QTest::mouseClick(editor.findChild<QPushButton*>("ButtonTaBort"), Qt::LeftButton);
        QVERIFY(editor.isVisible());
        QCOMPARE(editor.findChild<QLineEdit*>("EditRubrik")->text(), QString("Välling"));
        // Both general recipes remain.
        QCOMPARE(state->recipes.general.headers.size(), std::size_t(2));
    }

    // "Skriv ut" asks for the portions, offering the last answer, and previews the meal scaled to them.
    void editorPrintsTheMealAsARecipe()
    {
        TFormRecept editor(*state, prompts);
        std::vector<Report> previews;
        // The preview callback stores each report, so the test can read the report instead of
        // having a window shown.
        editor.SetPreview([&](const Report& report) { previews.push_back(report); });
        editor.ShowFromMenu();
        // 206 g of milk in dl of 103 g makes 2 dl. With a base recipe of 2 portions and 6 asked
        // for, the scale is 3, giving 618 g and 6.00 dl, as checked below.
        Row(1).code = "2", Row(1).name = "Mjölk", Row(1).grams = 206, Row(1).unitWeight = 103, Row(1).unit = "dl";
        Row(1).nutrients[SlotIndex(slot::kJ)] = 260;
        // Totals are brought up to date before printing.
        Recalculate(*state);
        QTest::keyClicks(editor.findChild<QLineEdit*>("EditRubrik"), "Vanilj");
        QTest::keyClicks(editor.findChild<QLineEdit*>("EditPort"), "2");
        auto* print = editor.findChild<QPushButton*>("ButtonSkriv");
        QVERIFY(print->isEnabled());

        // An empty optional stands for a cancelled input box, after which no preview is made.
        prompts.inputAnswers = {std::nullopt};
        QTest::mouseClick(print, Qt::LeftButton);
        QVERIFY(previews.empty());

        prompts.inputAnswers = {std::string("6")};
        QTest::mouseClick(print, Qt::LeftButton);
        // The recorded input joins the box's title and its hint with "|".
        QCOMPARE(prompts.inputs.back(), std::string("Hur många portioner ska du göra?|Grundreceptet är på 2 portioner."));
        QCOMPARE(previews.size(), std::size_t(1));
        const std::vector<std::string> text = ReportText(previews.front());
        QCOMPARE(text.front(), std::string("#### Vanilj"));
        const bool milk = std::any_of(text.begin(), text.end(), [](const std::string& line) {
            // rfind from position 0 checks that the line starts with "Mjölk".
            return line.rfind("Mjölk", 0) == 0 && line.find("618 g   6.00 dl") != std::string::npos;
        });
        QVERIFY(milk);
        // The answer is kept and offered the next time.
        QCOMPARE(state->recipes.PrintPortionsText, std::string("6"));
    }

    void largeTableLoadsOnDoubleClick()
    {
        prompts.answers = {Answer::No};
        state->recipes.CurrentRecipe.title = "Mjölkglas";
        Row(1).code = "2", Row(1).grams = 103;
        // Saves a one-row recipe to the own register, with No for the question that SaveRecipe
        // asks. The meal is then cleared, so the load below has a visible effect.
        QVERIFY(SaveRecipe(*state, prompts, RecipeRegister::Own));
        state->calculation.ClearRows();
        TFormReceptTabStor window(*state, prompts);
        window.ShowFromMenu();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* grid = window.findChild<QTableWidget*>("DBISAMDBGrid1");
        QCOMPARE(Column(grid, 0), QStringList({"Mjölkglas"}));
        // The single click selects the row; the double click then loads the recipe, so row 1 holds
        // food 2 again.
        ClickRow(grid, 0);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                           grid->visualItemRect(grid->item(0, 0)).center());
        QCOMPARE(QString::fromStdString(Row(1).code), QString("2"));
    }
};

QTEST_MAIN(TestRecipeWindows)
#include "test_recipewindows.moc"
