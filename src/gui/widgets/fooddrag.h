#pragma once

#include <QListWidget>

#include <functional>

#include "foodpicker/foodlist.h"

class QEvent;
class QTableWidget;

namespace velmora {

// The item data that holds a food list entry's key text.
inline constexpr int kFoodKeyRole = Qt::UserRole;

// A food list whose entries carry their key texts (item data Qt::UserRole) and can be dragged onto
// a meal grid; the context menu, where one is wanted, opens on the entry under the mouse or, from
// the keyboard, on the current one.
class FoodDragList : public QListWidget {
public:
    using QListWidget::QListWidget;
    std::function<void(int row, const QPoint& globalPos)> onContextMenu;

protected:
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};

// The drag and drop events of a grid's viewport: a dragged food is accepted over the grid and, when
// dropped on a row, handed to `drop` with that row counted from 1. True when the event was one of them.
bool HandleFoodDrop(QTableWidget* grid, QEvent* event,
                    const std::function<void(const FoodListEntry&, int row)>& drop);

} // namespace velmora
