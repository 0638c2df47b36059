#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <vector>

class QObject;
class QWidget;

namespace velmora {

// One static text of a window, addressed as the language tables address it: the control's object
// name (the window's own name for its title) and the property ("text", "title", "tooltip",
// "placeholder", "item:N", "header:N", "vheader:N", "tab:N").
struct WindowText {
    QString object;
    QString property;
    QString text;
};

// The windows of the program: the root and every named window below it (menus excepted).
QList<QWidget*> ProgramWindows(QWidget* root);

// The window a control belongs to; a menu's items belong to the window of the menu bar or the
// control the menu opens from.
QWidget* OwnerWindow(QObject* object);

// Every text the window's named controls hold now, in a fixed order. Menu captions come without
// their access letters, which the menus assign themselves.
std::vector<WindowText> CollectWindowTexts(QWidget* window);

// Sets one text; false when the window has no such control or the control no such property.
bool SetWindowText(QWidget* window, const QString& object, const QString& property, const QString& text);

}  // namespace velmora
