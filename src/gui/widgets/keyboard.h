#pragma once

class QAbstractButton;
class QMainWindow;
class QWidget;

namespace velmora {

// Esc that no control of the window used (an open cell editor or list takes it first) presses the
// window's cancel button, or closes the window when it has none.
void CloseOnEscape(QWidget* window, QAbstractButton* cancel = nullptr);

// Gives every item of a menu bar or menu an access letter that no other item of the same menu
// has: the first letter of a word where it is free, else another letter of the caption. Visible
// items choose first. Runs again after the captions change (the language switch).
void AssignAccessLetters(QWidget* menuOrBar);

// F10 opens the first menu of the menu bar, as Alt does with its access letters.
void OpenMenuOnF10(QMainWindow* window);

}  // namespace velmora
