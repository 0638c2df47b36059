#pragma once

#include <QRectF>
#include <QVector>

namespace velmora {

// Where chart labels go so that none covers another or an obstacle (a bar): each label in turn, in
// the order given, keeps its wanted place when that is free, else moves up just past what it would
// cover, or down where moving up would leave `bounds`. Earlier labels win their places.
QVector<QRectF> SeparateLabels(const QVector<QRectF>& wanted, const QVector<QRectF>& obstacles,
                               const QRectF& bounds);

} // namespace velmora
