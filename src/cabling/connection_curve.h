// The connection curve: the gentle arc drawn between a circuit counter and the components wired to
// it, one point per pixel along the longer axis. No state; every drawer steps it the same way.
// Ends far apart (a damaged or hostile record) give a curve of at most MaxCurvePoints points, so
// drawing one never allocates by the pixel of its span.
#pragma once

#include <QPoint>
#include <QPolygon>
#include <QString>

// Number of steps after the first: the longer of the two axis distances between the ends (at
// most the largest int, whatever the ends).
int connectionCurveSpan(int x1, int y1, int x2, int y2);

// The most points connectionCurve gives; a longer span is sampled evenly along it.
constexpr int MaxCurvePoints = 1 << 16;

// Point t (0 .. span) of the curve from (x1, y1) to (x2, y2).
QPoint connectionCurvePoint(int t, int x1, int y1, int x2, int y2);

// The same point as the text "x.y" (a negative value keeps its minus sign: "12.-3").
QString connectionCurvePointText(int t, int x1, int y1, int x2, int y2);

// Every point of the curve, t = 0 .. span (sampled when the span exceeds MaxCurvePoints, the
// last point always at t = span); empty when the ends coincide, since there is no curve between
// one point and itself.
QPolygon connectionCurve(QPoint a, QPoint b);
