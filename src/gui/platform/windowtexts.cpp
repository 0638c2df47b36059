/*
 * Reads and writes the visible texts of a window's named controls, each keyed by object name and
 * property, so that a language table can be matched against them. CollectWindowTexts walks the
 * window's children, keeps the first named control per name that the window itself owns, and lets
 * ControlTexts emit its texts in a fixed order per control type. SetWindowText takes the same key
 * back: FindControl finds that control by name, SplitProperty splits a property such as "item:3",
 * and the matching setter is called. OwnerWindow and ProgramWindows decide which window a control
 * or menu action counts towards.
 */
#include "platform/windowtexts.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSet>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeWidget>

namespace velmora {
namespace {

// Unnamed objects and Qt's own inner children, whose names start with "qt_", have no key a table
// could use, so both are skipped.
bool Named(const QObject* object)
{
    const QString name = object->objectName();
    return !name.isEmpty() && !name.startsWith("qt_");
}

// A menu caption as the language tables hold it: without the access letter's mark.
QString WithoutAccessLetter(const QString& caption)
{
    // "&Fil && mer" becomes "Fil & mer": a single "&" is dropped, a doubled one keeps one "&", and
    // a trailing lone "&" disappears.
    QString text;
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] != '&') text += caption[i];
        else if (i + 1 < caption.size() && caption[i + 1] == '&') text += '&', ++i;
    }
    return text;
}

// "item:3" -> ("item", 3); a property without an index gives -1.
std::pair<QString, int> SplitProperty(const QString& property)
{
    const qsizetype colon = property.indexOf(':');
    if (colon < 0) return {property, -1};
    bool ok = false;
    // "item:x" and "item:-1" both give -2, which SetWindowText rejects; "tooltip" gives -1.
    const int index = property.mid(colon + 1).toInt(&ok);
    return {property.left(colon), ok && index >= 0 ? index : -2};
}

// The texts of one control, in a fixed order.
void ControlTexts(QObject* object, std::vector<WindowText>& texts)
{
    const QString name = object->objectName();
    auto add = [&](const QString& property, const QString& text) {
        // Captions that are empty or only blanks are never listed, so a table holds no entry for
        // them.
        if (!text.trimmed().isEmpty()) texts.push_back({name, property, text});
    };
    // Actions are tested first because a QAction is no QWidget; separators carry no caption, and
    // an action gets no tooltip entry.
    if (auto* action = qobject_cast<QAction*>(object)) {
        if (!action->isSeparator()) add("text", WithoutAccessLetter(action->text()));
        return;
    }
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return;
    // Only the first matching type is read, so the order of these tests decides which texts a
    // control yields; QAbstractButton covers push, check and radio buttons alike.
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        add("text", button->text());
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        add("text", label->text());
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        add("title", group->title());
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        add("placeholder", edit->placeholderText());
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // The items of an editable combo box are the user's entries, not program texts.
        if (!combo->isEditable()) {
            for (int i = 0; i < combo->count(); ++i) add(QString("item:%1").arg(i), combo->itemText(i));
        }
    } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
        for (int i = 0; i < list->count(); ++i) add(QString("item:%1").arg(i), list->item(i)->text());
    } else if (auto* table = qobject_cast<QTableWidget*>(widget)) {
        for (int i = 0; i < table->columnCount(); ++i) {
            if (QTableWidgetItem* item = table->horizontalHeaderItem(i)) add(QString("header:%1").arg(i), item->text());
        }
        for (int i = 0; i < table->rowCount(); ++i) {
            if (QTableWidgetItem* item = table->verticalHeaderItem(i)) add(QString("vheader:%1").arg(i), item->text());
        }
        // The fixed labels of the first column (the value grids of the norm and figure windows).
        for (int i = 0; i < table->rowCount(); ++i) {
            QTableWidgetItem* item = table->item(i, 0);
            // Only cells the user cannot edit are fixed labels; editable cells in column 0 hold
            // values.
            if (item && !(item->flags() & Qt::ItemIsEditable)) add(QString("item:%1").arg(i), item->text());
        }
    } else if (auto* tree = qobject_cast<QTreeWidget*>(widget)) {
        if (QTreeWidgetItem* header = tree->headerItem()) {
            for (int i = 0; i < header->columnCount(); ++i) add(QString("header:%1").arg(i), header->text(i));
        }
    } else if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
        for (int i = 0; i < tabs->count(); ++i) add(QString("tab:%1").arg(i), tabs->tabText(i));
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) {
        // Only read-only text boxes hold program text; an editable one holds what the user typed.
        if (memo->isReadOnly()) add("text", memo->toPlainText());
    } else if (auto* rich = qobject_cast<QTextEdit*>(widget)) {
        if (rich->isReadOnly()) add("text", rich->toPlainText());
    }
    // Every control that is not a window of its own gets its tooltip entry after its type's texts.
    if (!widget->isWindow()) add("tooltip", widget->toolTip());
}

// The first control of the window by that name, in the order CollectWindowTexts walks.
QObject* FindControl(QWidget* window, const QString& name)
{
    // This searches recursively in the same order as the walk in CollectWindowTexts and skips the
    // same menus and windows, so a name used twice resolves to the control whose texts were
    // collected.
    for (QObject* object : window->findChildren<QObject*>(name)) {
        if (qobject_cast<QMenu*>(object)) continue;
        if (auto* widget = qobject_cast<QWidget*>(object); widget && widget->isWindow()) continue;
        if (OwnerWindow(object) == window) return object;
    }
    return nullptr;
}

}  // namespace

QWidget* OwnerWindow(QObject* object)
{
    QObject* at = object;
    while (at) {
        // A QMenu is a window of its own, so a menu is passed over for its parent; otherwise an
        // action in a menu would count towards the menu instead of the window that holds it.
        if (auto* menu = qobject_cast<QMenu*>(at)) {
            at = menu->parent();
            continue;
        }
        if (auto* widget = qobject_cast<QWidget*>(at)) return widget->window();
        at = at->parent();
    }
    return nullptr;
}

QList<QWidget*> ProgramWindows(QWidget* root)
{
    // The root comes first; named child windows follow, menus excluded, and contains() keeps a
    // top-level widget from being listed twice.
    QList<QWidget*> windows{root};
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        if (widget->isWindow() && !qobject_cast<QMenu*>(widget) && Named(widget)) windows << widget;
    }
    // Windows of their own, such as the help window, belong to no other window.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget != root && !qobject_cast<QMenu*>(widget) && Named(widget) && !windows.contains(widget))
            windows << widget;
    }
    return windows;
}

std::vector<WindowText> CollectWindowTexts(QWidget* window)
{
    std::vector<WindowText> texts;
    if (!window->windowTitle().trimmed().isEmpty())
        texts.push_back({window->objectName(), "title", window->windowTitle()});
    // The window's own name starts as seen, so no control with that name can add texts under the
    // window's key.
    QSet<QString> seen{window->objectName()};
    for (QObject* object : window->findChildren<QObject*>()) {
        if (!Named(object) || qobject_cast<QMenu*>(object)) continue;
        if (auto* widget = qobject_cast<QWidget*>(object); widget && widget->isWindow()) continue;
        // Controls that belong to a nested window are left for that window's own collection, and
        // only the first control of each name is read.
        if (OwnerWindow(object) != window || seen.contains(object->objectName())) continue;
        seen.insert(object->objectName());
        ControlTexts(object, texts);
    }
    return texts;
}

bool SetWindowText(QWidget* window, const QString& object, const QString& property, const QString& text)
{
    // The window's own name only takes "title"; any other property for it fails.
    if (object == window->objectName()) {
        if (property != "title") return false;
        window->setWindowTitle(text);
        return true;
    }
    QObject* control = FindControl(window, object);
    if (!control) return false;
    const auto [kind, index] = SplitProperty(property);
    // -2 marks an index that could not be read; -1 means the property had none.
    if (index == -2) return false;
    if (auto* action = qobject_cast<QAction*>(control)) {
        if (kind != "text") return false;
        // A literal "&" stays one; the menu gives the caption its access letter again.
        action->setText(QString(text).replace("&", "&&"));
        return true;
    }
    auto* widget = qobject_cast<QWidget*>(control);
    if (!widget) return false;
    if (kind == "tooltip") {
        widget->setToolTip(text);
        return true;
    }
    if (kind == "text") {
        // Only these four types take a "text"; any other widget reports failure.
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) button->setText(text);
        else if (auto* label = qobject_cast<QLabel*>(widget)) label->setText(text);
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) memo->setPlainText(text);
        else if (auto* rich = qobject_cast<QTextEdit*>(widget)) rich->setPlainText(text);
        else return false;
        return true;
    }
    if (kind == "title") {
        auto* group = qobject_cast<QGroupBox*>(widget);
        if (!group) return false;
        group->setTitle(text);
        return true;
    }
    if (kind == "placeholder") {
        auto* edit = qobject_cast<QLineEdit*>(widget);
        if (!edit) return false;
        edit->setPlaceholderText(text);
        return true;
    }
    if (kind == "item") {
        if (auto* combo = qobject_cast<QComboBox*>(widget); combo && index < combo->count()) {
            combo->setItemText(index, text);
            return true;
        }
        if (auto* list = qobject_cast<QListWidget*>(widget); list && index < list->count()) {
            list->item(index)->setText(text);
            return true;
        }
        // A table label is only replaced where a cell already exists in column 0; none is created.
        if (auto* table = qobject_cast<QTableWidget*>(widget); table && index < table->rowCount() && table->item(index, 0)) {
            table->item(index, 0)->setText(text);
            return true;
        }
        return false;
    }
    if (kind == "header" || kind == "vheader") {
        if (auto* table = qobject_cast<QTableWidget*>(widget)) {
            QTableWidgetItem* item = kind == "header" ? table->horizontalHeaderItem(index) : table->verticalHeaderItem(index);
            // A header index with no item, such as one beyond the table's range, fails.
            if (!item) return false;
            item->setText(text);
            return true;
        }
        // Trees only have column headers, so "vheader" never applies to them.
        if (auto* tree = qobject_cast<QTreeWidget*>(widget); tree && kind == "header" && index < tree->columnCount()) {
            tree->headerItem()->setText(index, text);
            return true;
        }
        return false;
    }
    if (kind == "tab") {
        auto* tabs = qobject_cast<QTabWidget*>(widget);
        if (!tabs || index >= tabs->count()) return false;
        tabs->setTabText(index, text);
        return true;
    }
    // A property kind this function does not know is reported as not set.
    return false;
}

}  // namespace velmora
