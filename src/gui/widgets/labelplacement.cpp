#include "widgets/labelplacement.h"

#include <optional>

namespace velmora {
namespace {

constexpr qreal kGap = 1.0;
constexpr qreal kSideGap = 4.0;  // labels side by side need a little air to be read apart

enum class Direction { Up, Down };

std::optional<QRectF> FirstCovered(const QRectF& label, const QVector<QRectF>& taken)
{
    const QRectF padded = label.adjusted(-kSideGap, -kGap, kSideGap, kGap);
    for (const QRectF& other : taken) {
        if (padded.intersects(other)) return other;
    }
    return std::nullopt;
}

// Moves the label past whatever it covers, one step at a time; each step passes one rectangle for
// good, so it ends after at most as many steps as there are rectangles.
QRectF Slide(QRectF label, const QVector<QRectF>& taken, Direction direction)
{
    for (qsizetype step = 0; step <= taken.size(); ++step) {
        const std::optional<QRectF> covered = FirstCovered(label, taken);
        if (!covered) break;
        if (direction == Direction::Up) {
            label.moveBottom(covered->top() - kGap * 2);
        } else {
            label.moveTop(covered->bottom() + kGap * 2);
        }
    }
    return label;
}

} // namespace

QVector<QRectF> SeparateLabels(const QVector<QRectF>& wanted, const QVector<QRectF>& obstacles,
                               const QRectF& bounds)
{
    QVector<QRectF> taken = obstacles;
    QVector<QRectF> placed;
    placed.reserve(wanted.size());
    for (const QRectF& label : wanted) {
        QRectF place = Slide(label, taken, Direction::Up);
        if (place.top() < bounds.top()) {
            const QRectF below = Slide(label, taken, Direction::Down);
            if (below.bottom() <= bounds.bottom()) place = below;
        }
        placed.push_back(place);
        taken.push_back(place);
    }
    return placed;
}

} // namespace velmora
