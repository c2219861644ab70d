// The part of a paint that can change pixels, for drawing code that skips what lies outside it.
#pragma once

#include <QRect>

class QPainter;

// The part of the plan a paint can change, in the painter's coordinates: the exposed area of a
// widget's paint (its system clip), cut to the painter's own clip. Null where the paint has no
// such bound (a picture of the whole plan): everything is drawn.
QRect paintedArea(const QPainter& painter);
