/*
 * Keyboard helpers for windows and menus. An event filter turns a bare Esc that reached the window
 * into a cancel-button click, or into closing the window. A recursive pass gives each menu item a
 * letter no sibling uses. An F10 shortcut puts focus on the menu bar's first usable menu. The
 * three are independent. AssignAccessLetters can run again on the same menu because it strips the
 * old markers before choosing.
 */
#include "widgets/keyboard.h"

#include <QAbstractButton>

#include <algorithm>
#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QPointer>
#include <QShortcut>

namespace velmora {
namespace {

// Installed on the window itself, so it sees only the key presses its controls let through.
class EscapeFilter : public QObject {
public:
    // Parented to the window, so the filter dies with it. The button is held through QPointer, so
    // a button deleted earlier reads as null and Esc closes the window instead.
    EscapeFilter(QWidget* window, QAbstractButton* cancel) : QObject(window), m_window(window), m_cancel(cancel) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_window || event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // Shift+Esc, Ctrl+Esc and the like pass on untouched; only a bare Esc is taken.
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier) return false;
        if (m_cancel && m_cancel->isVisible() && m_cancel->isEnabled()) m_cancel->click();
        else m_window->close();
        return true;
    }

private:
    QWidget* m_window;
    QPointer<QAbstractButton> m_cancel;
};

}  // namespace

void CloseOnEscape(QWidget* window, QAbstractButton* cancel)
{
    window->installEventFilter(new EscapeFilter(window, cancel));
}

void AssignAccessLetters(QWidget* menuOrBar)
{
    QList<QAction*> actions = menuOrBar->actions();
    // Visible items go first, each group keeping its order, so hidden items only get letters the
    // visible ones left free.
    std::stable_partition(actions.begin(), actions.end(), [](QAction* a) { return a->isVisible(); });
    QSet<QChar> used;
    for (QAction* action : actions) {
        if (action->isSeparator()) continue;
        QString text;
        const QString shown = action->text();
        // Strips the old markers: a lone '&' is dropped, a doubled one stays doubled so it still
        // shows as a literal ampersand. "&Save && close" becomes "Save && close".
        for (int i = 0; i < shown.size(); ++i) {
            if (shown[i] != '&') text += shown[i];
            else if (i + 1 < shown.size() && shown[i + 1] == '&') text += "&&", ++i;  // a literal "&"
        }
        // Word starts first, then the other letters, each only once in the menu.
        int chosen = -1;
        for (int pass = 0; pass < 2 && chosen < 0; ++pass) {
            for (int i = 0; i < text.size(); ++i) {
                const QChar c = text[i];
                const bool wordStart = i == 0 || !text[i - 1].isLetterOrNumber();
                // Letters are compared upper-cased, so 'a' and 'A' count as the same access
                // letter.
                if (!c.isLetterOrNumber() || (pass == 0 && !wordStart) || used.contains(c.toUpper())) continue;
                chosen = i;
                break;
            }
        }
        if (chosen >= 0) {
            used.insert(text[chosen].toUpper());
            text.insert(chosen, '&');
        }
        action->setText(text);
        if (QMenu* menu = action->menu()) AssignAccessLetters(menu);
    }
}

void OpenMenuOnF10(QMainWindow* window)
{
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_F10), window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, window, [window] {
        QMenuBar* bar = window->menuBar();
        for (QAction* action : bar->actions()) {
            // Hidden, disabled or menu-less items are passed over, so F10 does nothing when no
            // usable menu exists.
            if (action->isVisible() && action->isEnabled() && action->menu()) {
                bar->setFocus(Qt::ShortcutFocusReason);
                bar->setActiveAction(action);
                return;
            }
        }
    });
}

}  // namespace velmora
