// Plan arithmetic and bitmap operations; see the header.
#include "plan/plan_geometry.h"

#include "common/number_text.h"
#include "common/paths.h"

#include <QDir>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The number before the first "%", or nullopt for a text in neither zoom form.
bool percentOf(const QString& imageZoom, double& percent) {
    const int at = imageZoom.indexOf(QLatin1Char('%'));
    if (at < 0)
        return false;
    // A text can parse to a number that is not finite, so that case is refused here before callers
    // compute with it.
    return TryStrToFloat(imageZoom.left(at).trimmed(), percent) && std::isfinite(percent);
}

// The power is built by repeated multiplication in Real, so the double and long double results
// round differently. A negative count takes the reciprocal at the end: -1 gives 1 / 1.1, about
// 0.909.
template <class Real> Real stepsFactor(int steps) {
    Real f = 1;
    for (int i = 0; i < std::abs(steps); ++i)
        f *= Real(11) / 10;
    return steps < 0 ? 1 / f : f;
}

template <class Real> Real zoomFactorOf(const QString& imageZoom) {
    double percent = 0;
    // A "%" settles the form: when the number before it cannot be read the factor is 1, and the
    // text is not tried as a step count. For 85 the sum is -0.15 + 1 = 0.85.
    if (imageZoom.contains(QLatin1Char('%')))
        return percentOf(imageZoom, percent) ? (Real(percent) - 100) / 100 + 1 : Real(1);
    int steps = 0;
    // The limit of 200 steps either way bounds the loop in stepsFactor; 201 reads as no zoom.
    if (!TryStrToInt(imageZoom.trimmed(), steps) || std::abs(steps) > 200)
        return 1;
    return stepsFactor<Real>(steps);
}

} // namespace

double planZoomFactor(const QString& imageZoom) {
    return zoomFactorOf<double>(imageZoom);
}

long double planZoomFactorExtended(const QString& imageZoom) {
    return zoomFactorOf<long double>(imageZoom);
}

int planZoomPercent(const QString& imageZoom) {
    double percent = 0;
    if (imageZoom.contains(QLatin1Char('%')))
        return percentOf(imageZoom, percent) ? int(std::trunc(percent)) : 100;
    int steps = 0;
    if (!TryStrToInt(imageZoom.trimmed(), steps) || std::abs(steps) > 200)
        return 100;
    return int(std::floor(stepsFactor<double>(steps) * 100));
}

int zoomedLength(int length, double factor) {
    const double product = double(length) * factor;
    // Written as a negated comparison so that a NaN product also gives 0; product <= 0 would let
    // it through.
    if (!(product > 0))
        return 0;
    // Capped before the cast, because converting a double outside the range of int is undefined.
    return product >= 2147483647.0 ? 2147483647 : int(std::trunc(product));
}

int steppedZoomPercent(int percent, bool zoomIn) {
    if (zoomIn)
        return percent + 10;
    // Without this test the max below would raise a zoom of 5 to 10 on zooming out. From 15 the
    // result is 10.
    if (percent <= MinimumZoomPercent)
        return percent;
    return std::max(MinimumZoomPercent, percent - 10);
}

int snapToGrid(int value, int step) {
    if (step < 1)
        step = 1;
    // The division drops the fraction towards zero and the sign goes afterwards: -17 at step 5
    // gives -3, then 15.
    return std::abs(value / step) * step;
}

int clampTo(int value, int low, int high) {
    // std::clamp is undefined when high is below low, so that case is answered first.
    if (high < low)
        return low;
    return std::clamp(value, low, high);
}

QVector<int> gridLinePositions(int offset, int size, int extent) {
    QVector<int> out;
    if (size < 1)
        return out;
    // Counted in 64 bits so that the last addition cannot overflow when extent is near the largest
    // int. A negative offset is kept: -5, size 10, extent 20 gives -5, 5, 15.
    for (qint64 v = offset; v < extent; v += size)
        out << int(v);
    return out;
}

int wheelScrollDelta(int wheelDelta) {
    if (wheelDelta == 0)
        return 0;
    return wheelDelta < 0 ? PlanWheelStep : -PlanWheelStep;
}

bool wheelScrollsVertically(bool shiftHeld, bool shiftToggle) {
    return !shiftHeld && shiftToggle;
}

PlanHandlePositions newPlanHandlePositions(int width, int height, int legendWidth,
                                           bool useWholeImage) {
    PlanHandlePositions p;
    // For a picture 800 wide and a legend of 175, the right handle is at 973 with the whole image
    // and 977 without; the legend corner is at 624 or 800.
    p.CornerBRX = useWholeImage ? width + legendWidth - 2 : width + legendWidth + 2;
    p.CornerBRY = height - 25;
    p.LegendTLX = useWholeImage ? width - legendWidth - 1 : width;
    p.LegendTLY = 10;
    return p;
}

QSize noPicturePlanSize(QSize planAreaClient, int legendWidth) {
    return QSize(planAreaClient.width() - legendWidth - 40, planAreaClient.height() - 30);
}

int planButtonsLeft(const QVector<int>& tabWidths, int tabsLeft, int rightLimit) {
    int total = 0;
    for (int w : tabWidths)
        total += w;
    return tabsLeft + total < rightLimit ? tabsLeft + total : rightLimit;
}

QString planPictureFileName(const QString& path) {
    // lastIndexOf gives -1 for a missing separator, so a bare name has at = -1 and comes back
    // whole. "C:a.bmp" is cut after the colon.
    const int at =
        std::max({int(path.lastIndexOf(QLatin1Char('\\'))), int(path.lastIndexOf(QLatin1Char('/'))),
                  int(path.lastIndexOf(QLatin1Char(':')))});
    return path.mid(at + 1);
}

QString planPicturePath(const QString& tabImageFolder, const QString& tabSheetImage) {
    if (tabSheetImage.size() <= 1)
        return QString();
    QString native = tabSheetImage;
    // The copy with forward slashes serves the tests only; the name is returned or appended as it
    // was written.
    native.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QDir::isAbsolutePath(native) && !tabSheetImage.contains(QLatin1String(":\\")))
        return tabSheetImage;
#ifdef Q_OS_WIN
    if (tabSheetImage.contains(QLatin1String(":\\")))
        return tabSheetImage;
#endif
    // Splitting first makes ".." count only as a whole path part, so "a..b.png" does not climb.
    const QStringList parts = native.split(QLatin1Char('/'));
    const bool climbs = parts.contains(QStringLiteral(".."));
    if (tabSheetImage.contains(QLatin1Char(':')) || climbs)
        return tabImageFolder + planPictureFileName(tabSheetImage);
    // The folder is joined without a separator, so tabImageFolder has to end with one.
    return tabImageFolder + tabSheetImage;
}

QImage cropped(const QImage& source, int x, int y, int width, int height) {
    // QImage::copy takes a 0 x 0 rectangle at (0, 0) as the whole image, so empty sizes must not
    // reach it.
    if (width <= 0 || height <= 0)
        return QImage();
    return source.copy(x, y, width, height);
}

QImage quarterTurnedClockwise(const QImage& source) {
    if (source.isNull())
        return source;
    const int n = source.width();
    // On an indexed image setPixel expects a colour table index while pixel returns a colour,
    // hence the change to 32 bits.
    QImage out(n, n,
               source.format() == QImage::Format_Indexed8 ? QImage::Format_RGB32 : source.format());
    // A source lower than it is wide leaves columns unwritten on the right after the turn, and
    // these stay white. Rows beyond the width are not copied.
    out.fill(Qt::white);
    const int m = n - 1;
    for (int x = 0; x <= m; ++x)
        for (int y = 0; y <= m && y < source.height(); ++y)
            out.setPixel(m - y, x, source.pixel(x, y));
    return out;
}

int quarterTurnsOf(int iconRotation) {
    // Integer division drops part turns: 270 gives 3, 45 gives 0, and -90 gives -1, which becomes
    // 0.
    const int k = iconRotation / 90;
    return k > 0 ? k : 0;
}

QImage turnedForRotation(QImage picture, int iconRotation) {
    for (int k = quarterTurnsOf(iconRotation); k > 0; --k)
        picture = quarterTurnedClockwise(picture);
    return picture;
}
