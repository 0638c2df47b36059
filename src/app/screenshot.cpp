#include "app/screenshot.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

#include "mainwindow/tform1.h"

namespace velmora {
namespace {

QList<QWidget*> VisibleWindows()
{
    QList<QWidget*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->isWindow() && !(widget->windowFlags() & Qt::Popup)) windows << widget;
    }
    return windows;
}

// Quits at once: a menu item may have opened a modal window whose loop would outlive a plain quit,
// and the picture is all this run was for.
[[noreturn]] void Finish(const QString& message, int status)
{
    std::fputs(message.toUtf8().constData(), status == 0 ? stdout : stderr);
    std::fflush(nullptr);
    std::_Exit(status);
}

}  // namespace

void ScheduleScreenshot(TForm1& window, const QString& request)
{
    const QString name = request.section(' ', 0, 0);
    const QString file = request.section(' ', 1).trimmed();
    if (name.isEmpty() || file.isEmpty()) Finish("VELMORA_SCREENSHOT: ange \"NAMN FIL\"\n", 2);
    QAction* action = nullptr;
    QAbstractButton* button = nullptr;
    if (name != QLatin1String("Form1")) {
        action = window.Action(name);
        if (!action) button = window.findChild<QAbstractButton*>(name);
        if (!action && !button) Finish("VELMORA_SCREENSHOT: okänt menyval eller knapp " + name + '\n', 2);
        if ((action && !action->isEnabled()) || (button && !button->isEnabled()))
            Finish("VELMORA_SCREENSHOT: " + name + " är grått\n", 2);
    }

    QTimer::singleShot(800, &window, [&window, action, button, file] {
        const QList<QWidget*> before = VisibleWindows();
        // The picture is taken from inside whatever loop the item starts, a modal window's too.
        QTimer::singleShot(1500, &window, [&window, before, file] {
            QWidget* shown = QApplication::activeModalWidget();
            if (!shown) {
                for (QWidget* candidate : VisibleWindows()) {
                    if (!before.contains(candidate)) shown = candidate;
                }
            }
            if (!shown) shown = QApplication::activeWindow() ? QApplication::activeWindow() : &window;
            if (!shown->grab().save(file, "PNG")) Finish("VELMORA_SCREENSHOT: kunde inte spara " + file + '\n', 1);
            Finish(file + ' ' + shown->objectName() + '\n', 0);
        });
        if (action) action->trigger();
        if (button) button->click();
    });
}

}  // namespace velmora
