/*
 * Works in two stages: markerDistance reduces the marker corners to a whole pixel count, and the
 * conversions multiply pixel lengths by metres over that count. A count of 0 or below travels on
 * as "no scale" and comes out as an empty optional, so callers have to test the result before
 * using it. Lengths are rounded to tenths before an area is formed from them. Nothing is kept
 * between calls.
 */
#include "cabling/measurement_scale.h"

#include "common/currency.h"
#include "common/number_text.h"

#include <cfenv>
#include <cmath>

int markerDistance(const QVector<QPoint>& markers) {
    if (markers.isEmpty())
        return -1;
    const QPoint first = markers.at(0);
    // A single marker is paired with itself, so its distance comes out as 0 and not as -1.
    const QPoint second = markers.size() > 1 ? markers.at(1) : first;
    if (first.x() + second.x() + first.y() + second.y() == 0)
        return -1;
    const double dx = first.x() - second.x();
    const double dy = first.y() - second.y();
    // Corners (10, 10) and (13, 15) are 5.83 pixels apart and give 5.
    return static_cast<int>(std::floor(std::sqrt(dx * dx + dy * dy)));
}

double roundMetres(double metres) {
    // nearbyint follows the current rounding mode, which is to-nearest-even unless changed.
    const int saved = std::fegetround();
    // The rounding mode belongs to the thread, so it is put back straight after the one call that
    // needs it; otherwise later arithmetic elsewhere would round differently.
    std::fesetround(FE_TONEAREST);
    const double tenths = std::nearbyint(metres * 10);
    std::fesetround(saved);
    return tenths * 0.1;
}

std::optional<double> storedMetres(double pixels, double measurementMtrs, int markerDistance) {
    // Any distance above 0 is accepted here; kUsableMarkerDistance is not applied.
    if (markerDistance <= 0)
        return std::nullopt;
    return roundMetres(pixels * measurementMtrs / markerDistance);
}

std::optional<PlanMeasurement> measureBetween(QPoint a, QPoint b, double measurementMtrs,
                                              int markerDistance) {
    const double dx = std::abs(b.x() - a.x());
    const double dy = std::abs(b.y() - a.y());
    const auto width = storedMetres(dx, measurementMtrs, markerDistance);
    if (!width)
        return std::nullopt;
    PlanMeasurement m;
    m.width = *width;
    // The width above has a value only when markerDistance is above 0, and the same test decides
    // these two, so they can be dereferenced unchecked.
    m.length = *storedMetres(dy, measurementMtrs, markerDistance);
    m.diagonal = *storedMetres(std::sqrt(dx * dx + dy * dy), measurementMtrs, markerDistance);
    // The area comes from the rounded sides, so it agrees with the figures shown: at 1 metre per
    // 100 pixels, 144 by 144 pixels gives 1.4 by 1.4 and an area of 2.0, not the 2.1 of the
    // unrounded sides.
    m.area = roundMetres(m.width * m.length);
    return m;
}

QString fillMeasurementTemplate(const QString& text, const PlanMeasurement& values) {
    QString result = text;
    result.replace("W.W", FloatToStr(values.width), Qt::CaseInsensitive);
    result.replace("L.L", FloatToStr(values.length), Qt::CaseInsensitive);
    result.replace("D.D", FloatToStr(values.diagonal), Qt::CaseInsensitive);
    result.replace("A.A", FloatToStr(values.area), Qt::CaseInsensitive);
    return result;
}

std::optional<QString> measurementText(const QString& pattern, QPoint a, QPoint b, double metres,
                                       int markerPixels) {
    // Missing markers (-1) or markers on top of each other (0) give no scale: the old text
    // stays rather than a division by zero.
    if (markerPixels <= 0)
        return std::nullopt;
    const double dx = std::abs(double(b.x() - a.x()));
    const double dy = std::abs(double(b.y() - a.y()));
    const double w = RoundTo(dx * metres / markerPixels, 1);
    const double l = RoundTo(dy * metres / markerPixels, 1);
    // The diagonal is taken from the pixel extents, not from the rounded w and l, so their
    // rounding does not add up in it.
    const double d = RoundTo(std::sqrt(dx * dx + dy * dy) * metres / markerPixels, 1);
    const double area = RoundTo(w * l, 1);
    QString text = pattern;
    const struct {
        const char* token;
        double value;
    } tokens[] = {{"W.W", w}, {"L.L", l}, {"D.D", d}, {"A.A", area}};
    for (const auto& t : tokens)
        text.replace(QString::fromLatin1(t.token), FloatToStr(t.value), Qt::CaseInsensitive);
    return text;
}

QString markerSetUpWarning() {
    return QStringLiteral("Please set up Measurement Markers for this plan ...\n\n"
                          "1 See CABLE CALCULATIONS in the Components Suite\n"
                          "2 Place and move Measurement Markers to indicate a known distance\n"
                          "3 Enter that distance into the Plan Details window");
}

QString markerPositionWarning(bool lineConfigurationOpen) {
    QString text = QStringLiteral("Please position Measurement Markers for this plan ...\n\n"
                                  "1 Move Measurement Markers to indicate a known distance\n"
                                  "2 Enter that distance into the Plan Details window");
    if (lineConfigurationOpen)
        text += QStringLiteral("\n\nClose the Line Configuration window first");
    return text;
}
