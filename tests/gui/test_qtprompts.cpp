/*
 * Tests QtPrompts, which shows the program's messages, questions, text inputs and password inputs,
 * and PlaceInside, which fits a window rectangle onto a screen. The prompt calls block while their
 * dialog is open. Before each call, a test arms WhenDialogOpens, whose timer finds the open modal
 * dialog, records what the test needs and rejects the dialog. The prompt call then returns and the
 * recorded values are compared. The placement cases call PlaceInside directly with a fixed frame
 * and screen, so no window is shown for them.
 */
#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <functional>

#include "platform/onscreen.h"
#include "platform/qtprompts.h"

using namespace velmora;

namespace {

// Runs `look` on the dialog the next call opens, then closes that dialog.
void WhenDialogOpens(std::function<void(QDialog*)> look)
{
    // The timer has no parent and is not stored anywhere. It lives until its own slot deletes it,
    // so it outlasts this function while the blocking prompt call runs.
    auto* timer = new QTimer;
    timer->setInterval(10);
    // Polls every 10 ms. The timer is the connection's context object, so the connection ends when
    // the timer is deleted.
    QObject::connect(timer, &QTimer::timeout, timer, [timer, look] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // A tick that comes before the dialog exists or is shown does nothing, and the timer keeps
        // polling.
        if (!dialog || !dialog->isVisible()) return;
        look(dialog);
        // `look` runs first, so it still sees the open dialog. Rejecting then closes the dialog as
        // Cancel would, which lets the waiting prompt call return.
        dialog->reject();
        // deleteLater acts only once control returns to the event loop, so the timer is still
        // alive when it is stopped here. Stopping it keeps a later tick from touching another
        // dialog.
        timer->deleteLater();
        timer->stop();
    });
    timer->start();
}

} // namespace

// The desktop program's dialogs: each belongs to the window the user works in, stays above the
// program's windows that keep on top, shows file texts as they are, and is wide enough for its title.
class TestQtPrompts : public QObject {
    Q_OBJECT

private slots:
    void dialogsBelongToTheActiveWindowAndShowPlainText()
    {
        QWidget main;
        main.setWindowTitle("main");
        // A second top-level window that keeps on top. Making it active checks that a prompt is
        // parented to the active window, not to the window passed to QtPrompts.
        QWidget other(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
        other.setWindowTitle("other");
        QtPrompts prompts(&main);
        main.show();
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        other.activateWindow();
        // Activation goes through the window system and is not immediate, so QTRY waits until it
        // has happened.
        QTRY_COMPARE(QApplication::activeWindow(), &other);

        QPointer<QWidget> owner;
        Qt::TextFormat format = Qt::AutoText;
        bool onTop = false;
        WhenDialogOpens([&](QDialog* dialog) {
            owner = dialog->parentWidget();
            // The cast rests on inform opening a QMessageBox, whose text format the test reads.
            format = static_cast<QMessageBox*>(dialog)->textFormat();
            onTop = dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        });
        // The text carries an HTML link. The plain-text format checked below makes it appear
        // exactly as written.
        prompts.inform("Livsmedel med nr <a href=\"x\">1</a> finns ej.");
        QCOMPARE(owner.data(), &other);
        QCOMPARE(format, Qt::PlainText);
        QVERIFY(onTop);

        // Questions likewise, and with no window active the main window owns the dialog.
        other.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &other);
        WhenDialogOpens([&](QDialog* dialog) { owner = dialog->parentWidget(); });
        prompts.ask("?", Buttons::YesNo);
        QCOMPARE(owner.data(), &other);
        other.hide();
        // Hiding the window takes activation from it. Waiting for that keeps the next prompt from
        // seeing a stale active window.
        QTRY_VERIFY(QApplication::activeWindow() != &other);
        WhenDialogOpens([&](QDialog* dialog) { owner = dialog->parentWidget(); });
        prompts.ask("?", Buttons::Ok);
        QCOMPARE(owner.data(), &main);
    }

    void inputBoxesShowTheirWholeTitle()
    {
        QWidget main;
        QtPrompts prompts(&main);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        // Three titles of different lengths. Each must fit across its input dialog.
        const QString titles[] = {"Hur många portioner vill du göra?", "Ange lösenord",
                                  "Alla artiklar ska räknas om till 100 gram"};
        for (const QString& title : titles) {
            int width = 0;
            int needed = 0;
            bool onTop = false;
            WhenDialogOpens([&](QDialog* dialog) {
                width = dialog->width();
                QFont bold = dialog->font();
                bold.setBold(true);
                // The needed width is the title measured in the dialog's font made bold. The
                // dialog must be wider than that by more than 100 pixels.
                needed = QFontMetrics(bold).horizontalAdvance(title);
                onTop = dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            });
            // The dialog is rejected, so input returns an empty optional, not the offered "4".
            QCOMPARE(prompts.input(title.toStdString(), "Antal:", "4"), std::optional<std::string>());
            QVERIFY2(width > needed + 100, qPrintable(title));
            QVERIFY(onTop);
        }

        // The password prompt's capitals are large enough to show their dots.
        QString prompt;
        bool larger = false;
        WhenDialogOpens([&](QDialog* dialog) {
            const QLabel* label = dialog->findChild<QLabel*>();
            prompt = label->text();
            // The label's point size is compared with the dialog's own point size.
            larger = label->font().pointSizeF() > dialog->font().pointSizeF();
        });
        // The second argument becomes the label's text, as the comparison below checks; rejection
        // again gives an empty optional.
        QCOMPARE(prompts.password("Ange lösenord", "LÖSENORD"), std::optional<std::string>());
        QCOMPARE(prompt, QString("LÖSENORD"));
        QVERIFY(larger);
    }

    void windowsOpenInsideTheScreen()
    {
        struct Case {
            const char* what;
            QRect geometry;
            QSize minimum;
            bool keepPlace;
            QRect expected;
        };
        // The frame is 4 pixels on the left, right and bottom and 28 pixels at the top, on a 1600
        // by 1000 screen.
        const QMargins frame(4, 28, 4, 4);
        const QRect screen(0, 0, 1600, 1000);
        // Worked cases. Lower edge: x = 1600 − 4 − 400 = 1196 and y = 1000 − 4 − 300 = 696. Above
        // and left: the window moves to 4,28 so its frame lies on the screen. Too tall: y becomes
        // 28 and height 1000 − 28 − 4 = 968, unless a minimum of 1100 holds it at 1100. keepPlace:
        // the position 700,600 stays and the width shrinks to 1600 − 4 − 4 = 1592.
        const Case cases[] = {
            {"fits where it is", {100, 100, 400, 300}, {}, false, {100, 100, 400, 300}},
            {"lower edge off the screen", {1500, 900, 400, 300}, {}, false, {1196, 696, 400, 300}},
            {"a saved place above and left of the screen", {-50, -20, 400, 300}, {}, false, {4, 28, 400, 300}},
            {"taller than the screen", {100, 100, 400, 1200}, {}, false, {100, 28, 400, 968}},
            {"never smaller than its minimum", {100, 100, 400, 1200}, {400, 1100}, false, {100, 28, 400, 1100}},
            {"placed by the window manager: only shrunk", {700, 600, 2000, 300}, {}, true, {700, 600, 1592, 300}},
        };
        for (const Case& c : cases) {
            QCOMPARE(PlaceInside(c.geometry, frame, c.minimum, screen, c.keepPlace), c.expected);
        }
    }
};

QTEST_MAIN(TestQtPrompts)
#include "test_qtprompts.moc"
