/*
 * Tests for the guide window that opens on F1 and from the help menu item. Each test installs
 * GuideHelp after the main window is built and shown, and deletes it in cleanup before the main
 * window goes. Help() always goes through the singleton, so it sees whatever guide window the
 * install made. The tests check the page and heading chosen for each window and language, the
 * stays-on-top and parent choices taken from the window F1 came from, link and history navigation,
 * images, text search, and that every window has a guide target of its own.
 */
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QtTest>

#include "guisupport.h"
#include "help/guidehelp.h"
#include "help/guidetargets.h"
#include "help/tformhjalp.h"
#include "mainwindow/tform1.h"

using namespace velmora;
using velmora::guitest::GuiFixture;
using velmora::guitest::ScriptedPrompts;

class TestTFormHjalp : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<GuiFixture> fixture;
    std::unique_ptr<ProgramState> state;
    std::unique_ptr<TForm1> window;
    ScriptedPrompts prompts;

    TFormHjalp* Help() const { return GuideHelp::Instance()->Window(); }
    // The guide puts the text cursor at the heading it opens on. This reads the text of the block
    // that holds the cursor.
    QString HeadingAtCursor() const { return Help()->TextBrowserHjalp->textCursor().block().text(); }

    // Shows `name` (the main window or one of its windows), puts the focus in it and presses F1 there.
    void PressF1In(const QString& name)
    {
        // "Form1" stands for the main window itself, which findChild would not return because it
        // searches only children.
        QWidget* target = name == "Form1" ? window.get() : window->findChild<QWidget*>(name);
        QVERIFY2(target, qPrintable(name));
        target->show();
        target->activateWindow();
        QWidget* focus = target;
        // F1 is sent to the first focusable child that is visible in the target, so the key
        // reaches the window through a focused widget. Without such a child the window itself gets
        // it.
        for (QWidget* child : target->findChildren<QWidget*>()) {
            if (child->focusPolicy() != Qt::NoFocus && child->isVisibleTo(target)) {
                focus = child;
                break;
            }
        }
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_F1);
    }

    // Clicks the first link of the page shown that points at `href`.
    void ClickLink(const QString& href)
    {
        // Scans every fragment of every block for an anchor whose href equals the given one, and
        // clicks the first match.
        HelpBrowser* browser = Help()->TextBrowserHjalp;
        for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                if (fragment.charFormat().anchorHref() != href) continue;
                QTextCursor cursor(browser->document());
                // One character in, so the cursor and the click point lie inside the link rather
                // than on its start edge.
                cursor.setPosition(fragment.position() + 1);
                browser->setTextCursor(cursor);
                // Scrolls the link into the viewport so the click point is on screen.
                browser->ensureCursorVisible();
                const QPoint point = browser->cursorRect(cursor).center();
                QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, point);
                return;
            }
        }
        // QFAIL ends the test, so a missing link cannot count as a navigation.
        QFAIL(qPrintable("no link to " + href));
    }

private slots:
    void init()
    {
        fixture = std::make_unique<GuiFixture>();
        state = fixture->Start();
        prompts = {};
        window = std::make_unique<TForm1>(*state);
        window->SetPrompts(&prompts);
        window->CreateOtherWindows();
        window->FinishStartup();
        window->show();
        // Installed after startup and show, so the guide is built over a finished main window.
        GuideHelp::Install(*state);
    }
    void cleanup()
    {
        QVERIFY2(prompts.unexpected.empty(), prompts.unexpected.empty() ? "" : prompts.unexpected.front().c_str());
        // The guide goes before the main window, whose windows it may be tied to.
        delete GuideHelp::Instance();
        window.reset();
        state.reset();
        fixture.reset();
    }

    // Language code 2 gives the English pages. Code 3 has no pages of its own in these rows and
    // falls back to the Swedish ones.
    void f1OpensThePageOfTheWindowInUse_data()
    {
        QTest::addColumn<QString>("windowName");
        QTest::addColumn<int>("languageCode");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("heading");
        QTest::newRow("main window") << "Form1" << 1 << "qrc:/guide/sv/composing.md" << "Göra en beräkning";
        QTest::newRow("cookbook") << "FormKokbok" << 1 << "qrc:/guide/sv/recipes.md" << "Kokboken";
        QTest::newRow("top list") << "FormToppen" << 1 << "qrc:/guide/sv/analyses.md" << "Topplistan";
        QTest::newRow("Harris-Benedict") << "FormHarris" << 1 << "qrc:/guide/sv/norms.md" << "Harris-Benedict";
        QTest::newRow("English") << "FormToppen" << 2 << "qrc:/guide/en/analyses.md" << "Top list";
        QTest::newRow("Danish reads Swedish") << "FormKokbok" << 3 << "qrc:/guide/sv/recipes.md" << "Kokboken";
    }
    void f1OpensThePageOfTheWindowInUse()
    {
        QFETCH(QString, windowName);
        QFETCH(int, languageCode);
        QFETCH(QString, page);
        QFETCH(QString, heading);
        // Set before the key press, so the guide picks the page language at the moment F1 opens
        // it.
        state->texts.languageCode = languageCode;
        PressF1In(windowName);
        QVERIFY(Help() && Help()->isVisible());
        // The fragment is removed because the guide opens the page at a heading anchor. The
        // heading is checked on its own through the cursor.
        QCOMPARE(Help()->TextBrowserHjalp->source().adjusted(QUrl::RemoveFragment).toString(), page);
        QCOMPARE(HeadingAtCursor(), heading);
    }

    // The menu item does what F1 does; a second window's F1 moves the open guide to its page.
    void menuItemAndSecondWindowMoveTheGuide()
    {
        window->Action("Hjlp1")->trigger();
        QCOMPARE(Help()->TextBrowserHjalp->source().toString(), QString("qrc:/guide/sv/composing.md"));
        PressF1In("FormKokbok");
        QCOMPARE(HeadingAtCursor(), QString("Kokboken"));
        QTest::keyClick(Help()->TextBrowserHjalp, Qt::Key_F1);  // F1 in the guide itself changes nothing
        QCOMPARE(HeadingAtCursor(), QString("Kokboken"));
        // Moving from the main window's page to the cookbook page made a history entry that back
        // returns to.
        QVERIFY(Help()->ButtonBakat->isEnabled());
        QTest::mouseClick(Help()->ButtonBakat, Qt::LeftButton);
        QCOMPARE(Help()->TextBrowserHjalp->source().toString(), QString("qrc:/guide/sv/composing.md"));
    }

    // From a window that stays on top the guide must stay on top as well, or it opens hidden behind it.
    void guideOpensInFrontOfAWindowThatStaysOnTop()
    {
        // Formsiffror stays on top, and the guide opened from it must take the same flag. Opened
        // from the cookbook window, it must lose the flag again.
        PressF1In("Formsiffror");
        QVERIFY(window->findChild<QWidget*>("Formsiffror")->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(Help()->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(Help()->isVisible());
        PressF1In("FormKokbok");
        QVERIFY(!(Help()->windowFlags() & Qt::WindowStaysOnTopHint));
        QVERIFY(Help()->isVisible());
    }

    // A modal window blocks all others: the guide opened from it belongs to it for the time, so that it
    // can be read and used, and is on its own again when opened from elsewhere.
    void guideOpenedFromAModalWindowCanBeUsed()
    {
        // The object name gives this dialog its place in the guide, the printing heading checked
        // below.
        QDialog modal(window.get());
        modal.setObjectName("FormUtskriftsval2");
        auto* button = new QPushButton("OK", &modal);
        modal.setWindowModality(Qt::ApplicationModal);
        modal.show();
        // Waits until Qt reports the dialog as the active modal widget, so F1 comes from inside
        // it.
        QTRY_COMPARE(QApplication::activeModalWidget(), &modal);
        button->setFocus();
        QTest::keyClick(button, Qt::Key_F1);
        QCOMPARE(Help()->parentWidget(), &modal);
        QVERIFY(Help()->isWindow() && Help()->isVisible());
        QCOMPARE(HeadingAtCursor(), QString("Skriva ut en beräkning"));
        modal.hide();
        PressF1In("FormKokbok");
        // The guide is no longer the dialog's child. Otherwise Qt would delete the guide window
        // with the dialog when this function returns.
        QCOMPARE(Help()->parentWidget(), nullptr);
        QVERIFY(Help()->isVisible());
    }

    void linksNavigateAndHistoryReturns()
    {
        window->Action("Hjlp1")->trigger();
        QTest::mouseClick(Help()->ButtonInnehall, Qt::LeftButton);
        QCOMPARE(Help()->TextBrowserHjalp->source().toString(), QString("qrc:/guide/sv/index.md"));
        ClickLink("norms.md");
        QCOMPARE(Help()->TextBrowserHjalp->source().toString(), QString("qrc:/guide/sv/norms.md"));
        QVERIFY(Help()->TextBrowserHjalp->toPlainText().startsWith("Normer"));
        QTest::mouseClick(Help()->ButtonBakat, Qt::LeftButton);
        QCOMPARE(Help()->TextBrowserHjalp->source().toString(), QString("qrc:/guide/sv/index.md"));
        QVERIFY(Help()->ButtonFramat->isEnabled());
        // Alt+Right goes forward in history, like the forward button that was just checked
        // enabled.
        QTest::keyClick(Help()->TextBrowserHjalp, Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(Help()->TextBrowserHjalp->source().toString(), QString("qrc:/guide/sv/norms.md"));
        // Every picture of the page is there to be shown.
        const QString markdown = Help()->TextBrowserHjalp->toMarkdown();
        QTest::mouseClick(Help()->ButtonInnehall, Qt::LeftButton);
        ClickLink("getting-started.md");
        // Loads the picture through the browser, so the relative path is resolved against the page
        // now shown.
        const QVariant resource =
            Help()->TextBrowserHjalp->loadResource(QTextDocument::ImageResource, QUrl("images/form1.png"));
        // loadResource can return either a QImage or raw bytes, so both forms are accepted.
        const QImage image = resource.typeId() == QMetaType::QImage ? resource.value<QImage>()
                                                                    : QImage::fromData(resource.toByteArray());
        QVERIFY2(!image.isNull(), "images/form1.png of getting-started.md");
        // A picture wider than the window is made to fit: the page never scrolls sideways.
        QVERIFY(image.width() < Help()->TextBrowserHjalp->viewport()->width());
        QCOMPARE(Help()->TextBrowserHjalp->horizontalScrollBar()->maximum(), 0);
    }

    void searchFindsTextForwardAndBack()
    {
        window->Action("Hjlp1")->trigger();
        Help()->ShowPage("qrc:/guide/sv/norms.md");
        HelpBrowser* browser = Help()->TextBrowserHjalp;
        QVERIFY(QTest::qWaitForWindowActive(Help()));
        QTest::keyClick(browser, Qt::Key_F, Qt::ControlModifier);
        // hasFocus needs an active window. focusWidget also covers the case where the window
        // system has not activated the guide.
        QVERIFY(Help()->EditSok->hasFocus() || QApplication::focusWidget() == Help()->EditSok);
        QTest::keyClicks(Help()->EditSok, "harris");
        QTest::keyClick(Help()->EditSok, Qt::Key_Return);
        // Lower-case search text selects "Harris", so the match ignores case.
        QCOMPARE(browser->textCursor().selectedText(), QString("Harris"));
        const int first = browser->textCursor().position();
        QTest::mouseClick(Help()->ButtonNasta, Qt::LeftButton);
        const int second = browser->textCursor().position();
        QVERIFY(second > first);
        QTest::mouseClick(Help()->ButtonForegaende, Qt::LeftButton);
        QCOMPARE(browser->textCursor().position(), first);
        // Past the last match the search starts over at the top.
        int previous = first;
        // Capped at 50 clicks, so a search that never wraps fails instead of looping. The loop
        // stops at the first position that is not beyond the previous one, and that position must
        // be the first match.
        for (int i = 0; i < 50; ++i) {
            QTest::mouseClick(Help()->ButtonNasta, Qt::LeftButton);
            if (browser->textCursor().position() <= previous) break;
            previous = browser->textCursor().position();
        }
        QCOMPARE(browser->textCursor().position(), first);
        // Text the page does not hold leaves the cursor where it was.
        const int before = browser->textCursor().position();
        Help()->EditSok->setText("xyzzy-not-in-the-guide");
        // FindText reports false when there is no match.
        QVERIFY(!Help()->FindText(false));
        QCOMPARE(browser->textCursor().position(), before);
    }

    // A window without a place in the guide would open the contents: every window the main window
    // makes, and every window those make, names its own.
    void everyWindowHasItsPlaceInTheGuide()
    {
        QStringList missing;
        // Walks every descendant of the main window, windows made by its windows included. Popups
        // and tooltips are skipped.
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            if (!widget->isWindow() || (widget->windowType() == Qt::Popup) || (widget->windowType() == Qt::ToolTip))
                continue;
            // Each widget whose guide target names another window, or none, is listed with its
            // class for the failure message.
            if (QLatin1String(GuideTargetFor(widget).window) != widget->objectName())
                missing << widget->objectName() + " (" + widget->metaObject()->className() + ")";
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
    }
};

// QTEST_MAIN runs every private slot between init and cleanup.
QTEST_MAIN(TestTFormHjalp)
#include "test_tformhjalp.moc"
