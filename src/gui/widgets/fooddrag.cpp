/*
 * Lets foods be dragged from a list onto a meal grid. FoodDragList packs the first dragged entry's
 * key text under a private MIME type and its visible text as plain text. HandleFoodDrop, given a
 * grid's viewport events, accepts only data carrying that type and rebuilds a FoodListEntry from
 * the text and key. Context menu requests go to the optional onContextMenu callback.
 */
#include "widgets/fooddrag.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTableWidget>

namespace velmora {
namespace {

const QString kFoodKeyMime = QStringLiteral("application/x-velmora-foodkey");

} // namespace

QStringList FoodDragList::mimeTypes() const
{
    return {kFoodKeyMime, QStringLiteral("text/plain")};
}

QMimeData* FoodDragList::mimeData(const QList<QListWidgetItem*>& items) const
{
    // Only the first selected entry is dragged.
    if (items.isEmpty()) return nullptr;
    auto* mime = new QMimeData;
    mime->setData(kFoodKeyMime, items.first()->data(kFoodKeyRole).toString().toUtf8());
    mime->setText(items.first()->text());
    return mime;
}

void FoodDragList::contextMenuEvent(QContextMenuEvent* event)
{
    if (!onContextMenu) {
        QListWidget::contextMenuEvent(event);
        return;
    }
    int row = -1;
    QPoint at = event->globalPos();
    // From the keyboard the menu opens on the current row, at its centre; from the mouse, on the
    // entry under the pointer, and nowhere if there is none.
    if (event->reason() == QContextMenuEvent::Keyboard) {
        row = currentRow();
        if (QListWidgetItem* current = currentItem())
            at = viewport()->mapToGlobal(visualItemRect(current).center());
    } else if (QListWidgetItem* under = itemAt(event->pos())) {
        row = this->row(under);
    }
    if (row >= 0) onContextMenu(row, at);
}

bool HandleFoodDrop(QTableWidget* grid, QEvent* event,
                    const std::function<void(const FoodListEntry&, int row)>& drop)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (drag->mimeData()->hasFormat(kFoodKeyMime))
            drag->acceptProposedAction();
        else
            drag->ignore();
        // Returns true whether the drag is accepted or ignored, so the caller treats the event as
        // handled.
        return true;
    }
    case QEvent::Drop: {
        auto* dropped = static_cast<QDropEvent*>(event);
        const QMimeData* mime = dropped->mimeData();
        // rowAt gives -1 below the last row, and such a drop is ignored.
        const int row = grid->rowAt(dropped->position().toPoint().y());
        if (!mime->hasFormat(kFoodKeyMime) || row < 0) {
            dropped->ignore();
            return true;
        }
        dropped->acceptProposedAction();
        drop(FoodListEntry{mime->text().toStdString(),
                           QString::fromUtf8(mime->data(kFoodKeyMime)).toStdString()},
             row + 1);
        return true;
    }
    default:
        return false;
    }
}

} // namespace velmora
