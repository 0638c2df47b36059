/*
 * Checks that Qt's own dialog texts follow the language set through ApplyQtLanguage. Each test
 * applies a language code, builds message, file, print, page set-up or print-preview dialogs after
 * the switch, and compares their captions or direct translations with expected strings. Code 1
 * gives Swedish, code 2 keeps Qt's English source texts and code 4 gives Norwegian. initTestCase
 * skips the whole suite when Qt's Swedish catalogue is missing. cleanup returns to code 2 after
 * every test, so no test inherits another's language.
 */
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QtTest>

#include "platform/qtlanguage.h"

using namespace velmora;

// Qt's own dialogs follow the interface language: Swedish at start, and again after every switch.
class TestQtLanguage : public QObject {
    Q_OBJECT

    static QString Yes() { return QCoreApplication::translate("QPlatformTheme", "&Yes"); }

private slots:
    // The installed qt_sv.qm is a precondition for every Swedish expectation, so without it the
    // suite is skipped rather than reported as failing.
    void initTestCase()
    {
        const QDir folder(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        if (!folder.exists("qt_sv.qm")) QSKIP("Qt's translations (qt6-translations-l10n) are not installed");
    }
    // Runs after each test function, so the next test starts from code 2, whose texts stay English
    // as the end of printDialogsSpeakSwedish shows.
    void cleanup() { ApplyQtLanguage(2); }

    void messageBoxButtonsFollowTheLanguage()
    {
        // One expected pair of Yes and No captions for each language code.
        struct Case {
            int language;
            QString yes, no;
        };
        // Norwegian is Bokmål, from the supplement: Debian's catalogue is Nynorsk ("&Nei" in both).
        const Case cases[] = {{1, "&Ja", "&Nej"}, {2, "&Yes", "&No"}, {3, "&Ja", "&Nej"}, {4, "&Ja", "&Nei"},
                              {1, "&Ja", "&Nej"}};
        // The last case repeats code 1 after code 4, so switching back must replace the Norwegian
        // catalogues and not leave them installed.
        for (const Case& c : cases) {
            QVERIFY(ApplyQtLanguage(c.language));
            // A new box is built on each round after the switch, so its standard buttons take
            // their captions from whichever catalogues are installed at that moment.
            QMessageBox box(QMessageBox::Question, "Velmora", "?", QMessageBox::Yes | QMessageBox::No);
            QCOMPARE(box.button(QMessageBox::Yes)->text(), c.yes);
            QCOMPARE(box.button(QMessageBox::No)->text(), c.no);
        }
        // The file dialog speaks Bokmål, the rest of Qt's texts come from the Nynorsk catalogue.
        QVERIFY(ApplyQtLanguage(4));
        // The three lookups use three translation contexts, one from each source the comment above
        // names, so a wrong catalogue fails exactly one comparison.
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QString("Se i:"));
        QCOMPARE(QCoreApplication::translate("QPrintPreviewDialog", "Fit width"), QString("Tilpass bredden"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Avbryt"));
    }

    void fileDialogSpeaksSwedish()
    {
        QVERIFY(ApplyQtLanguage(1));
        QFileDialog dialog(nullptr, "Open registration", QDir::tempPath(), "velmora (*.diet)");
        // Forcing Qt's widget-based dialog gives it the named child labels and the button box that
        // the lookups below read.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        auto* lookIn = dialog.findChild<QLabel*>("lookInLabel");
        auto* fileName = dialog.findChild<QLabel*>("fileNameLabel");
        QVERIFY(lookIn && fileName);
        QCOMPARE(lookIn->text(), QString("Leta i:"));  // one of the texts the catalogue lacks
        QCOMPARE(fileName->text(), QString("Fil&namn:"));
        // The third argument is the disambiguation, which selects one of the source entries
        // sharing the text "Folder".
        QCOMPARE(QCoreApplication::translate("QAbstractFileIconProvider", "Folder", "All other platforms"),
                 QString("Mapp"));
        // findChild without a name returns the first button box found under the dialog; its Cancel
        // caption must be Swedish as well.
        QCOMPARE(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->text(), QString("Avbryt"));
    }

    // The print dialog, the page set-up and the preview's toolbar show no English word: what
    // Debian's catalogue lacks comes from the supplement.
    void printDialogsSpeakSwedish()
    {
        QVERIFY(ApplyQtLanguage(1));
        QPrinter printer;
        QPrintPreviewDialog preview(&printer);
        QStringList actions;
        // Only actions with text are collected, so actions with no caption do not add empty
        // strings to the list.
        for (const QAction* action : preview.findChildren<QAction*>()) {
            if (!action->text().isEmpty()) actions << action->text();
        }
        // Each English caption is also the failure message, so a failing check names the word that
        // was left untranslated.
        for (const char* english : {"Fit width", "Fit page", "Print", "Page setup", "Zoom in", "Show single page"})
            QVERIFY2(!actions.contains(english), english);
        QVERIFY(actions.contains("Anpassa till bredden"));
        QVERIFY(actions.contains("Skriv ut"));

        QPrintDialog print(&printer);
        QStringList texts;
        // Buttons and labels go into one list because a caption may sit on either kind of widget.
        for (const QAbstractButton* button : print.findChildren<QAbstractButton*>()) texts << button->text();
        for (const QLabel* label : print.findChildren<QLabel*>()) texts << label->text();
        for (const char* english : {"&Options >>", "&Print", "&Name:", "P&roperties", "Location:", "Output &file:"})
            QVERIFY2(!texts.contains(english), english);
        QVERIFY(texts.contains("&Alternativ >>"));
        QVERIFY(texts.contains("&Namn:"));

        QPageSetupDialog setup(&printer);
        QStringList setupTexts;
        for (const QLabel* label : setup.findChildren<QLabel*>()) setupTexts << label->text();
        for (const QAbstractButton* button : setup.findChildren<QAbstractButton*>()) setupTexts << button->text();
        QVERIFY(!setupTexts.contains("Width:"));
        QVERIFY(setupTexts.contains("Bredd:"));
        QCOMPARE(QCoreApplication::translate("QPageSize", "Envelope C5"), QString("Kuvert C5"));
        QCOMPARE(QCoreApplication::translate("QPageSize", "A4"), QString("A4"));  // a name in any language

        // English has no supplement.
        QVERIFY(ApplyQtLanguage(2));
        // After the switch to code 2, the same lookup returns its source text, which shows that
        // the Swedish supplement was removed with the switch.
        QCOMPARE(QCoreApplication::translate("QPrintPreviewDialog", "Fit width"), QString("Fit width"));
    }
};

QTEST_MAIN(TestQtLanguage)
#include "test_qtlanguage.moc"
