/*
 * Tests the window that chooses how a calculation is printed. Each test puts one meal row into the
 * state, recalculates it, and opens the window with its own scripted prompts and a preview hook
 * that stores each report instead of showing it. Without "Skriv till fil" the report goes to that
 * hook; with it the window asks for a file name through the prompts and writes the chosen file
 * type, reporting a write failure as a message. Cleanup checks that every scripted file answer was
 * used.
 */
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "guisupport.h"
#include "program/recalculate.h"
#include "reports/tformutskriftsval2.h"
#include "widgets/controls.h"

using namespace velmora;
using namespace velmora::guitest;

class TestTFormUtskriftsval2 : public QObject {
    Q_OBJECT

    std::unique_ptr<GuiFixture> fixture;
    std::unique_ptr<ProgramState> state;
    std::unique_ptr<ScriptedPrompts> owned;
    std::unique_ptr<TFormUtskriftsval2> window;
    std::vector<Report> previews;

    template <typename T>
    T* Child(const char* name) const
    {
        T* child = window->findChild<T*>(name);
        if (!child) qFatal("no control %s", name);
        return child;
    }
    QCheckBox* Box(const char* name) const { return Child<QCheckBox>(name); }
    // A real mouse click at (5, 5), near the box's left edge, so the toggle goes through the same
    // signals as a user's click rather than through setChecked.
    void Tick(const char* name) const { QTest::mouseClick(Box(name), Qt::LeftButton, {}, QPoint(5, 5)); }

private slots:
    void init()
    {
        fixture = std::make_unique<GuiFixture>();
        // The owner name in agare.txt becomes the second half of a report's title label, as in
        // "Vecka 1 / Kostmottagningen".
        fixture->File("agare.txt", "Kostmottagningen\r\n");
        state = fixture->Start();
        MealRow& row = state->calculation.Row(0, 0, 1);
        row.code = "1";
        row.name = "Gröt";
        row.grams = 250;
        row.nutrients[SlotIndex(slot::kJ)] = 260;
        // Recalculate runs before the window exists, so the first report page already has the row,
        // titled "Dag 1 Frukost".
        Recalculate(*state);
        owned = std::make_unique<ScriptedPrompts>();
        window = std::make_unique<TFormUtskriftsval2>(*state, *owned);
        previews.clear();
        // Each report that would be previewed is appended to previews instead.
        window->SetPreview([this](const Report& report) { previews.push_back(report); });
        window->show();
    }
    void cleanup()
    {
        // The window goes first; after that every scripted file answer must have been consumed, so
        // a test that scripts a file the window never asked for fails.
        window.reset();
        QVERIFY(owned->files.empty());
        QVERIFY2(owned->unexpected.empty(), owned->unexpected.empty() ? "" : owned->unexpected.front().c_str());
    }

    void controlsAndDefaults()
    {
        QCOMPARE(window->windowTitle(), QString("Välj typ av utskrift"));
        QCOMPARE(Child<QGroupBox>("RadioGroup1")->title(), QString("Vad ska skrivas ut?"));
        QCOMPARE(Child<QGroupBox>("RadioGroup2")->title(), QString("Hur detaljerad ska utskriften vara?"));
        QCOMPARE(Child<QGroupBox>("RadioGroup3")->title(), QString("Vilken typ av fil?"));
        // All three radio groups start on their first item, and the file-type group stays disabled
        // until "Skriv till fil" is ticked.
        QCOMPARE(Child<RadioGroup>("RadioGroup1")->ItemIndex(), 0);
        QCOMPARE(Child<RadioGroup>("RadioGroup2")->ItemIndex(), 0);
        QCOMPARE(Child<RadioGroup>("RadioGroup3")->ItemIndex(), 0);
        QStringList types;
        for (QRadioButton* b : Child<QGroupBox>("RadioGroup3")->findChildren<QRadioButton*>()) types << b->text();
        QCOMPARE(types, (QStringList{"Acrobat Reader (PDF)", "Word (RTF)", "Excel", "Internet (HTML)"}));
        struct Case {
            const char* name;
            const char* caption;
            bool checked, enabled;
        } cases[] = {
            {"CheckBoxDiagram", "Stapeldiagram", true, true},
            {"CheckBoxFettsammansattning", "Skriv fettsammansättning", true, true},
            {"CheckBoxKomprimerad", "Komprimerad utskrift", false, true},
            {"CheckBoxPersonInfo", "Info om denna beräkning", false, true},
            {"CheckBox1", "Skriv till fil", false, true},
            {"CheckBoxCirkeldiagram", "Cirkeldiagram", false, false},
        };
        for (const Case& c : cases) {
            // Captions are compared with '&' removed, since it only marks the keyboard shortcut.
            QCOMPARE(Box(c.name)->text().remove('&'), QString(c.caption));
            QCOMPARE(Box(c.name)->isChecked(), c.checked);
            QCOMPARE(Box(c.name)->isEnabled(), c.enabled);
        }
        QVERIFY(!Child<QGroupBox>("RadioGroup3")->isEnabled());
        QVERIFY(!Box("CheckBoxRDI")->isVisible());
        QVERIFY(Child<QLineEdit>("EditRubrik")->text().isEmpty());
        QCOMPARE(Child<QPushButton>("ButtonSkriv")->text().remove('&'), QString("Skriv"));
    }

    // Ticking "Skriv till fil" opens the file types and ticks the pies; clearing it closes both.
    void writeToFileTogglesTheFileChoices()
    {
        Tick("CheckBox1");
        QVERIFY(Child<QGroupBox>("RadioGroup3")->isEnabled());
        QVERIFY(Box("CheckBoxCirkeldiagram")->isEnabled());
        QVERIFY(Box("CheckBoxCirkeldiagram")->isChecked());
        Tick("CheckBox1");
        QVERIFY(!Child<QGroupBox>("RadioGroup3")->isEnabled());
        QVERIFY(!Box("CheckBoxCirkeldiagram")->isEnabled());
        QVERIFY(!Box("CheckBoxCirkeldiagram")->isChecked());
    }

    // Without "Skriv till fil" the report goes to the preview, whatever file type is chosen.
    void previewByDefault()
    {
        // File type 2 is chosen but has no effect while the file box is unticked; Return in the
        // heading field prints just as the button does.
        Child<RadioGroup>("RadioGroup3")->SetItemIndex(2);
        QTest::keyClicks(Child<QLineEdit>("EditRubrik"), "Vecka 1");
        QTest::keyClick(Child<QLineEdit>("EditRubrik"), Qt::Key_Return);
        QCOMPARE(previews.size(), std::size_t(1));
        QCOMPARE(previews[0].titleLabel, std::string("Vecka 1 / Kostmottagningen"));
        QCOMPARE(previews[0].pages.front().title, std::string("Dag 1 Frukost"));
        // pies is off because the pie box is ticked only together with "Skriv till fil".
        QVERIFY(!previews[0].pies);
    }

    void writesTheChosenFileType()
    {
        Tick("CheckBox1");
        // Item 3 writes HTML: ".html" is added to the bare name "meny", and the pie heading
        // appears because ticking the file box ticked the pies.
        Child<RadioGroup>("RadioGroup3")->SetItemIndex(3);
        const auto file = fixture->Work() / "meny";
        owned->files.push_back(file);
        QTest::mouseClick(Child<QPushButton>("ButtonSkriv"), Qt::LeftButton);
        QVERIFY(previews.empty());
        QCOMPARE(owned->dialogTitles, (std::vector<std::string>{"Skriv till fil"}));
        const std::string html = ReadFile(fixture->Work() / "meny.html");
        QVERIFY(html.find("<h2>Dag 1 Frukost</h2>") != std::string::npos);
        QVERIFY(html.find("Energifördelning, IDEAL") != std::string::npos);  // the pies
        QVERIFY(owned->messages.empty());
    }

    void aFileThatCannotBeWrittenIsReported()
    {
        Tick("CheckBox1");
        // The folder "saknas" is never created, so writing fails with the default type, item 0
        // (PDF). The message must start with the fixed text and the full path (rfind at position 0
        // is a prefix test), and no file may exist afterwards.
        const auto file = fixture->Work() / "saknas" / "meny.pdf";
        owned->files.push_back(file);
        QTest::mouseClick(Child<QPushButton>("ButtonSkriv"), Qt::LeftButton);
        QCOMPARE(owned->messages.size(), std::size_t(1));
        QVERIFY(owned->messages[0].rfind("Kan ej skriva filen " + file.string(), 0) == 0);
        QVERIFY(!std::filesystem::exists(file));
    }

    void cancellingTheFileDialogWritesNothing()
    {
        Tick("CheckBox1");
        // A nullopt answer is a cancelled dialog: nothing is previewed and no message is shown.
        owned->files.push_back(std::nullopt);
        QTest::mouseClick(Child<QPushButton>("ButtonSkriv"), Qt::LeftButton);
        QVERIFY(owned->messages.empty());
        QVERIFY(previews.empty());
    }
};

QTEST_MAIN(TestTFormUtskriftsval2)

#include "test_tformutskriftsval2.moc"
