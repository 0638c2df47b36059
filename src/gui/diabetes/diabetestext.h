#pragma once

#include <QStyledItemDelegate>

namespace velmora {

// Cell editors of the diabetes grids: a "/" cannot be typed (it separates the fields of the line
// the text is saved on), and a log text takes at most its capacity.
class DiabetesTextDelegate : public QStyledItemDelegate {
public:
    explicit DiabetesTextDelegate(QObject* parent, int maxLength = 0) : QStyledItemDelegate(parent), m_maxLength(maxLength) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int m_maxLength;
};

}  // namespace velmora
