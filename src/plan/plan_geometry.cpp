// Plan arithmetic and bitmap operations; see the header.
#include "plan/plan_geometry.h"

#include "common/number_text.h"
#include "common/paths.h"

#include <QDir>
#include <QSysInfo>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace {

// Nearest whole number, ties to even (the processor's default rounding), without a library call.
inline long roundToEven(float v) {
#if defined(__SSE__)
    return _mm_cvt_ss2si(_mm_set_ss(v));
#else
    return std::lrint(v);
#endif
}

// The number before the first "%", or nullopt for a text in neither zoom form.
bool percentOf(const QString& imageZoom, double& percent) {
    const int at = imageZoom.indexOf(QLatin1Char('%'));
    if (at < 0)
        return false;
    return TryStrToFloat(imageZoom.left(at).trimmed(), percent) && std::isfinite(percent);
}

template <class Real> Real stepsFactor(int steps) {
    Real f = 1;
    for (int i = 0; i < std::abs(steps); ++i)
        f *= Real(11) / 10;
    return steps < 0 ? 1 / f : f;
}

template <class Real> Real zoomFactorOf(const QString& imageZoom) {
    double percent = 0;
    if (imageZoom.contains(QLatin1Char('%')))
        return percentOf(imageZoom, percent) ? (Real(percent) - 100) / 100 + 1 : Real(1);
    int steps = 0;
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
    if (!(product > 0))
        return 0;
    return product >= 2147483647.0 ? 2147483647 : int(std::trunc(product));
}

int steppedZoomPercent(int percent, bool zoomIn) {
    if (zoomIn)
        return percent + 10;
    if (percent <= MinimumZoomPercent)
        return percent;
    return std::max(MinimumZoomPercent, percent - 10);
}

int snapToGrid(int value, int step) {
    if (step < 1)
        step = 1;
    return std::abs(value / step) * step;
}

int clampTo(int value, int low, int high) {
    if (high < low)
        return low;
    return std::clamp(value, low, high);
}

QVector<int> gridLinePositions(int offset, int size, int extent) {
    QVector<int> out;
    if (size < 1)
        return out;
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
    const int at =
        std::max({int(path.lastIndexOf(QLatin1Char('\\'))), int(path.lastIndexOf(QLatin1Char('/'))),
                  int(path.lastIndexOf(QLatin1Char(':')))});
    return path.mid(at + 1);
}

QString planPicturePath(const QString& tabImageFolder, const QString& tabSheetImage) {
    if (tabSheetImage.size() <= 1)
        return QString();
    QString native = tabSheetImage;
    native.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QDir::isAbsolutePath(native) && !tabSheetImage.contains(QLatin1String(":\\")))
        return tabSheetImage;
#ifdef Q_OS_WIN
    if (tabSheetImage.contains(QLatin1String(":\\")))
        return tabSheetImage;
#endif
    const QStringList parts = native.split(QLatin1Char('/'));
    const bool climbs = parts.contains(QStringLiteral(".."));
    if (tabSheetImage.contains(QLatin1Char(':')) || climbs)
        return tabImageFolder + planPictureFileName(tabSheetImage);
    return tabImageFolder + tabSheetImage;
}

namespace {

// Where a pixel's red, green and blue bytes lie within it, for the two formats resampled.
struct PixelLayout {
    int bytes;
    int channel[3];
};

PixelLayout layoutOf(QImage::Format format) {
    if (format == QImage::Format_RGB888)
        return {3, {0, 1, 2}};
    // 0xffRRGGBB as a 32-bit word.
    if (QSysInfo::ByteOrder == QSysInfo::LittleEndian)
        return {4, {2, 1, 0}};
    return {4, {1, 2, 3}};
}

} // namespace

QImage smoothResized(const QImage& source, int width, int height, QImage::Format format) {
    if (width <= 0 || height <= 0 || source.isNull())
        return QImage();
    if (format != QImage::Format_RGB32)
        format = QImage::Format_RGB888;
    // A 32-bit opaque source is read as it is: its colours are those of its 24-bit copy.
    const QImage src = source.format() == QImage::Format_RGB32
                           ? source
                           : source.convertToFormat(QImage::Format_RGB888);
    QImage dst(width, height, format);
    if (dst.isNull())
        return QImage();
    const PixelLayout in = layoutOf(src.format());
    const PixelLayout out = layoutOf(format);
    const int sw = src.width();
    const int sh = src.height();
    const float sx = float(width) / float(sw - 1);
    const float sy = float(height) / float(sh - 1);
    // Column positions and weights are the same for every row.
    QVector<int> ix0(width), ix1(width);
    QVector<float> wx0(width), wx1(width);
    for (int x = 0; x < width; ++x) {
        const float fx = float(x) / sx;
        const int ix = int(std::trunc(fx));
        wx1[x] = fx - float(ix);
        wx0[x] = 1.0f - wx1[x];
        ix0[x] = std::min(ix, sw - 1);
        ix1[x] = std::min(ix + 1, sw - 1);
    }
    for (int y = 0; y < height; ++y) {
        const float fy = float(y) / sy;
        const int iy = int(std::trunc(fy));
        const float wy1 = fy - float(iy);
        const float wy0 = 1.0f - wy1;
        const uchar* r0 = src.constScanLine(std::min(iy, sh - 1));
        const uchar* r1 = src.constScanLine(std::min(iy + 1, sh - 1));
        uchar* line = dst.scanLine(y);
        for (int x = 0; x < width; ++x) {
            const int a = ix0[x] * in.bytes;
            const int b = ix1[x] * in.bytes;
            uchar* pixel = line + x * out.bytes;
            if (out.bytes == 4)
                *reinterpret_cast<QRgb*>(pixel) = 0xff000000u;
            for (int c = 0; c < 3; ++c) {
                const int k = in.channel[c];
                const uchar p00 = r0[a + k], p10 = r0[b + k], p01 = r1[a + k], p11 = r1[b + k];
                // Four equal neighbours give their own value: the weights sum to 1 and the
                // rounding error of the sum stays far below half a unit.
                if (p00 == p10 && p00 == p01 && p00 == p11) {
                    pixel[out.channel[c]] = p00;
                    continue;
                }
                float sum = float(p00) * wx0[x] * wy0;
                sum += float(p01) * wx0[x] * wy1;
                sum += float(p10) * wx1[x] * wy0;
                sum += float(p11) * wx1[x] * wy1;
                const long v = roundToEven(sum);
                pixel[out.channel[c]] = uchar(std::clamp(v, 0L, 255L));
            }
        }
    }
    return dst;
}

QImage cropped(const QImage& source, int x, int y, int width, int height) {
    if (width <= 0 || height <= 0)
        return QImage();
    return source.copy(x, y, width, height);
}

QImage quarterTurnedClockwise(const QImage& source) {
    if (source.isNull())
        return source;
    const int n = source.width();
    QImage out(n, n,
               source.format() == QImage::Format_Indexed8 ? QImage::Format_RGB32 : source.format());
    out.fill(Qt::white);
    const int m = n - 1;
    for (int x = 0; x <= m; ++x)
        for (int y = 0; y <= m && y < source.height(); ++y)
            out.setPixel(m - y, x, source.pixel(x, y));
    return out;
}

int quarterTurnsOf(int iconRotation) {
    const int k = iconRotation / 90;
    return k > 0 ? k : 0;
}

QImage turnedForRotation(QImage picture, int iconRotation) {
    for (int k = quarterTurnsOf(iconRotation); k > 0; --k)
        picture = quarterTurnedClockwise(picture);
    return picture;
}
