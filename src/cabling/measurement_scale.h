// A plan's scale from its two measurement markers and a marked distance in metres, and the pixel
// lengths of cable runs and measurement items turned into stored metres and item texts.
#pragma once

#include <QPoint>
#include <QString>
#include <QVector>
#include <optional>

// The smallest marker distance, in whole pixels, that gives a usable scale.
constexpr int kUsableMarkerDistance = 17;

// The distance between the first two marker corners, rounded down to a whole pixel: -1 when there
// is no marker (or every coordinate is 0), 0 for a single marker; further markers are ignored.
int markerDistance(const QVector<QPoint>& markers);

// Metres rounded to one decimal, a tie going to the even digit: 0.25 -> 0.2, 0.75 -> 0.8.
double roundMetres(double metres);

// A pixel length as stored metres at measurementMtrs per markerDistance pixels. No value when the
// distance is 0 or below: such a plan has no scale, and its stored lengths are kept.
std::optional<double> storedMetres(double pixels, double measurementMtrs, int markerDistance);

// Width (horizontal extent), length (vertical extent), diagonal and area of a measurement item.
struct PlanMeasurement {
    double width = 0;
    double length = 0;
    double diagonal = 0;
    double area = 0;
};
std::optional<PlanMeasurement> measureBetween(QPoint a, QPoint b, double measurementMtrs,
                                              int markerDistance);

// The template with "W.W", "L.L", "D.D" and "A.A" (any letter case, every occurrence) replaced by
// the values as general number text.
QString fillMeasurementTemplate(const QString& text, const PlanMeasurement& values);

// The text of a plan measurement item: the template with "W.W", "L.L", "D.D" and "A.A" (any
// case) replaced by width, length, diagonal and area in metres at metres per markerPixels, each
// rounded to one decimal with ties to even. No text when the marker distance is not above 0.
std::optional<QString> measurementText(const QString& pattern, QPoint a, QPoint b, double metres,
                                       int markerPixels);

// The warnings of the scale step, lines separated by line feeds.
QString markerSetUpWarning();
QString markerPositionWarning(bool lineConfigurationOpen);
