#include "platform/onscreen.h"

#include <QDateTime>
#include <QEvent>
#include <QScreen>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace velmora {
namespace {

// A window not yet shown has no frame; a window manager's usual title bar and borders stand in.
const QMargins kAssumedFrame(4, 28, 4, 4);
constexpr qint64 kSettleMilliseconds = 2000;
constexpr const char* kShownAt = "velmoraShownAt";

} // namespace

QRect PlaceInside(const QRect& geometry, const QMargins& frame, const QSize& minimum, const QRect& available,
                  bool keepPlace)
{
    const QSize room = available.size().shrunkBy(frame);
    QSize size = geometry.size().boundedTo(room).expandedTo(minimum);
    QRect placed(geometry.topLeft(), size);
    if (keepPlace) return placed;
    const QRect outer = placed.marginsAdded(frame);
    int left = std::clamp(outer.left(), available.left(),
                          std::max(available.left(), available.right() - outer.width() + 1));
    int top = std::clamp(outer.top(), available.top(),
                         std::max(available.top(), available.bottom() - outer.height() + 1));
    placed.moveTopLeft(QPoint(left + frame.left(), top + frame.top()));
    return placed;
}

bool KeepWindowsOnScreen::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::Show && type != QEvent::Move) || !watched->isWidgetType()) return false;
    auto* window = static_cast<QWidget*>(watched);
    const Qt::WindowType kind = window->windowType();
    if (!window->isWindow() || kind == Qt::Popup || kind == Qt::ToolTip || kind == Qt::Desktop) return false;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (type == QEvent::Show) {
        window->setProperty(kShownAt, now);
        Fit(window, !window->testAttribute(Qt::WA_Moved));
    } else if (window->isVisible() && now - window->property(kShownAt).toLongLong() < kSettleMilliseconds) {
        // The window manager places a window that was never moved as it maps it, and may leave
        // part of it off the screen; a window the user moves later stays where it is put.
        Fit(window, false);
    }
    return false;
}

void KeepWindowsOnScreen::Fit(QWidget* window, bool keepPlace)
{
    if (window->isMaximized() || window->isFullScreen()) return;
    const QScreen* screen = window->screen();
    if (!screen) return;
    const QRect inner = window->geometry();
    const QRect outer = window->frameGeometry();
    QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                   outer.bottom() - inner.bottom());
    if (frame.isNull() && window->windowType() != Qt::SplashScreen) frame = kAssumedFrame;
    const QRect placed =
        PlaceInside(inner, frame, window->minimumSize(), screen->availableGeometry(), keepPlace);
    if (placed.size() != inner.size()) window->resize(placed.size());
    // A window's position is that of its frame.
    if (placed.topLeft() != inner.topLeft())
        window->move(placed.topLeft() - QPoint(frame.left(), frame.top()));
}

} // namespace velmora
