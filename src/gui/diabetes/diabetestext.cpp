/*
 * Builds the cell editors for the diabetes grids: the default editor, plus, for line edits, a
 * validator that rejects any "/" and, when a positive limit was given, a maximum length.
 */
#include "diabetes/diabetestext.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace velmora {

QWidget* DiabetesTextDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        // The pattern accepts only text without a slash; the line edit owns the validator.
        line->setValidator(new QRegularExpressionValidator(QRegularExpression("[^/]*"), line));
        // A limit of 0 or less means no length limit.
        if (m_maxLength > 0) line->setMaxLength(m_maxLength);
    }
    return editor;
}

}  // namespace velmora
