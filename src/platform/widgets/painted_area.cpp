/*
 * Maps the engine's device clip back through the painter's transform, so under a rotation the
 * result is a bounding rectangle.
 */
#include "platform/widgets/painted_area.h"

#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QTransform>

QRect paintedArea(const QPainter& painter) {
    const QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->systemClip().isEmpty())
        return {};
    bool invertible = false;
    const QTransform toPlan = painter.deviceTransform().inverted(&invertible);
    if (!invertible)
        return {};
    QRectF area = toPlan.mapRect(QRectF(engine->systemClip().boundingRect()));
    if (painter.hasClipping())
        area &= painter.clipBoundingRect();
    // Rounded outwards: a left edge at 10.4 becomes 10, which keeps partly covered pixels.
    return area.toAlignedRect();
}
