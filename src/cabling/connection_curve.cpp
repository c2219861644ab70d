#include "cabling/connection_curve.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// Stands in for a slope along an axis the ends do not differ on; that slope is never used.
constexpr double unusedSlope = 100000.0;
// The half-turn of the sine bulge. Kept at this value rather than pi: the last point then lands
// one pixel short of the far end where the bulge is added, exactly as every stored drawing shows.
constexpr double halfTurn = 3.142;

} // namespace

int connectionCurveSpan(int x1, int y1, int x2, int y2) {
    const qint64 span = std::max(std::abs(qint64(x1) - x2), std::abs(qint64(y1) - y2));
    return int(std::min<qint64>(span, std::numeric_limits<int>::max()));
}

namespace {

// What a curve's points share: worked out once per curve, not once per point.
struct Curve {
    int x1, y1, x2, y2;
    double amplitude, s1, s2;
    int span;
    bool xMajor;

    Curve(int ax, int ay, int bx, int by) : x1(ax), y1(ay), x2(bx), y2(by) {
        const double dx = double(x2) - x1;
        const double dy = double(y2) - y1;
        amplitude = std::floor(std::sqrt(dx * dx + dy * dy) / 16.0);
        if (amplitude > 20)
            amplitude = 20;
        if (amplitude < 3)
            amplitude = 0; // short connections are drawn straight
        s1 = x1 == x2 ? unusedSlope : dy / dx;
        s2 = y1 == y2 ? unusedSlope : dx / dy;
        span = connectionCurveSpan(x1, y1, x2, y2);
        xMajor = std::abs(qint64(x1) - x2) >= std::abs(qint64(y1) - y2);
    }

    QPoint point(int step) const {
        // With both ends on one point there is no bulge to spread over the steps.
        const double off = span == 0 ? 0.0 : std::sin(step * halfTurn / span) * amplitude;
        const double t = step;
        double x = 0;
        double y = 0;
        if (xMajor) {
            // The walk starts at the end with the smaller x and moves one pixel in x per step.
            if (x1 <= x2) {
                x = y1 <= y2 ? x1 + t + off : x1 + t - off;
                y = y1 + t * s1;
            } else {
                x = y1 <= y2 ? x2 + t - off : x2 + t + off;
                y = y2 + t * s1;
            }
        } else {
            if (y1 <= y2) {
                x = x1 <= x2 ? x1 + t * s2 + off : x1 + t * s2 - off;
                y = y1 + t;
            } else {
                x = x1 <= x2 ? x2 + t * s2 - off : x2 + t * s2 + off;
                y = y2 + t;
            }
        }
        y -= off;
        return QPoint(pixel(x), pixel(y));
    }

    // Ends at the integer limits put a point beyond them: it stays at the limit.
    static int pixel(double v) {
        constexpr double low = std::numeric_limits<int>::min();
        constexpr double high = std::numeric_limits<int>::max();
        return int(std::clamp(std::floor(v), low, high));
    }
};

} // namespace

QPoint connectionCurvePoint(int t, int x1, int y1, int x2, int y2) {
    return Curve(x1, y1, x2, y2).point(t);
}

QString connectionCurvePointText(int t, int x1, int y1, int x2, int y2) {
    const QPoint p = connectionCurvePoint(t, x1, y1, x2, y2);
    return QString::number(p.x()) + QLatin1Char('.') + QString::number(p.y());
}

QPolygon connectionCurve(QPoint a, QPoint b) {
    QPolygon points;
    if (a == b)
        return points;
    const Curve curve(a.x(), a.y(), b.x(), b.y());
    if (curve.span < MaxCurvePoints) {
        points.reserve(curve.span + 1);
        for (int t = 0; t <= curve.span; ++t)
            points.append(curve.point(t));
        return points;
    }
    // The bulge is at most 20 pixels high, so even steps this many apart draw the same arc.
    points.reserve(MaxCurvePoints);
    const int steps = MaxCurvePoints - 1;
    for (int i = 0; i <= steps; ++i)
        points.append(curve.point(int(qint64(curve.span) * i / steps)));
    return points;
}
