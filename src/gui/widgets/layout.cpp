/*
 * Two layout helpers. One keeps widgets' layout space while they are hidden. The other walks every
 * descendant button and unwrapped label and raises its minimum width to its size hint plus the
 * room a bold caption would add.
 */
#include "widgets/layout.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QSizePolicy>

#include <algorithm>
#include <QWidget>

namespace velmora {

void KeepSpaceWhenHidden(std::initializer_list<QWidget*> widgets)
{
    for (QWidget* widget : widgets) {
        QSizePolicy policy = widget->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        widget->setSizePolicy(policy);
    }
}

void KeepCaptionsReadable(QWidget* root)
{
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        QString caption;
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) caption = button->text();
        else if (auto* label = qobject_cast<QLabel*>(widget); label && !label->wordWrap()) caption = label->text();
        else continue;
        if (widget->sizeHint().width() <= 0) continue;  // a part of another control (a grid's corner)
        QFont bold = widget->font();
        bold.setBold(true);
        // Extra pixels the caption needs in bold: with a hint of 80 and bold 6 px wider, the
        // minimum becomes 86. A negative difference adds nothing.
        const int boldExtra =
            QFontMetrics(bold).horizontalAdvance(caption) - widget->fontMetrics().horizontalAdvance(caption);
        widget->setMinimumWidth(widget->sizeHint().width() + std::max(boldExtra, 0));
    }
}

}  // namespace velmora
