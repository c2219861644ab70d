// Draws prepared pages with QPainter on any device (PDF writer, picture, printer), converting
// millimetres to the device's dots.
#pragma once

#include "platform/report/display_list.h"

#include <QPageLayout>
#include <QPointF>

class QPainter;

// Draws page with its paper corner at originPx (device dots). The device's own resolution must be
// dpi, so that point sizes of fonts come out right.
void paintDisplayPage(QPainter& painter, const DisplayPage& page, double dpi,
                      QPointF originPx = QPointF());

// The paper of a page for a paged device (PDF writer, printer): its size, orientation and no
// margins, so that drawing starts at the paper's corner.
QPageLayout pageLayoutFor(const QSizeF& sizeMm);

// The size of a page in dots at dpi (A4 at 200 dpi: 1654 x 2339).
QSize pageSizeInDots(const QSizeF& sizeMm, double dpi);
