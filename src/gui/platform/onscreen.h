#pragma once

#include <QObject>
#include <QRect>

class QWidget;

namespace velmora {

// Where a window whose frame (title bar and borders) adds `frame` to its inner `geometry` comes to
// lie within `available`: as large as it was where there is room, never smaller than its
// `minimum`, moved back inside where it stood partly off the area. `keepPlace` leaves the position
// to the window manager (a window never moved) and only shrinks it.
QRect PlaceInside(const QRect& geometry, const QMargins& frame, const QSize& minimum, const QRect& available,
                  bool keepPlace);

// Every window of the program opens inside the available area of its screen: one too large is
// made to fit, one that a former position left partly off the screen is moved back. Installed
// once on the application.
class KeepWindowsOnScreen : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static void Fit(QWidget* window, bool keepPlace);
};

} // namespace velmora
