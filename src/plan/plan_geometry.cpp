// Plan arithmetic and bitmap operations; see the header.
#include "plan/plan_geometry.h"

#include "common/number_text.h"
#include "common/paths.h"

#include <QDir>
#include <QSemaphore>
#include <QSysInfo>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif
#if defined(__SSE2__)
#include <emmintrin.h>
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

// The source columns and weights of every destination column, the same for every row.
struct ResampleColumns {
    std::vector<int> a, b; // byte offsets of columns ix and ix + 1 within a source row
    std::vector<float> w0, w1;
};

// One destination row's two source rows and their weights.
struct ResampleRow {
    int y0, y1;
    const uchar* r0;
    const uchar* r1;
    float w0, w1;
};

ResampleRow resampleRow(const QImage& src, int y, float sy) {
    const float fy = float(y) / sy;
    const int iy = int(std::trunc(fy));
    const float wy1 = fy - float(iy);
    const int sh = src.height();
    const int y0 = std::min(iy, sh - 1), y1 = std::min(iy + 1, sh - 1);
    return {y0, y1, src.constScanLine(y0), src.constScanLine(y1), 1.0f - wy1, wy1};
}

#if defined(__SSE2__) && Q_BYTE_ORDER == Q_LITTLE_ENDIAN
#define QV_RESAMPLE_SSE2 1
#else
void resampleRowScalar(const ResampleRow& row, const ResampleColumns& cols, const PixelLayout& in,
                       const PixelLayout& out, uchar* line, int width) {
    for (int x = 0; x < width; ++x) {
        const int a = cols.a[size_t(x)];
        const int b = cols.b[size_t(x)];
        const float wx0 = cols.w0[size_t(x)], wx1 = cols.w1[size_t(x)];
        uchar* pixel = line + x * out.bytes;
        if (out.bytes == 4)
            *reinterpret_cast<QRgb*>(pixel) = 0xff000000u;
        for (int c = 0; c < 3; ++c) {
            const int k = in.channel[c];
            const uchar p00 = row.r0[a + k], p10 = row.r0[b + k], p01 = row.r1[a + k],
                        p11 = row.r1[b + k];
            // Four equal neighbours give their own value: the weights sum to 1 and the
            // rounding error of the sum stays far below half a unit.
            if (p00 == p10 && p00 == p01 && p00 == p11) {
                pixel[out.channel[c]] = p00;
                continue;
            }
            float sum = float(p00) * wx0 * row.w0;
            sum += float(p01) * wx0 * row.w1;
            sum += float(p10) * wx1 * row.w0;
            sum += float(p11) * wx1 * row.w1;
            const long v = roundToEven(sum);
            pixel[out.channel[c]] = uchar(std::clamp(v, 0L, 255L));
        }
    }
}

#endif

#ifdef QV_RESAMPLE_SSE2
// The channels of one pixel as four floats, in the order of its bytes.
inline __m128 pixelLanes(quint32 word) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i v = _mm_cvtsi32_si128(int(word));
    return _mm_cvtepi32_ps(_mm_unpacklo_epi16(_mm_unpacklo_epi8(v, zero), zero));
}

// The scalar sum four channels at a time: each lane takes the same single-precision steps in the
// same order, and the conversion rounds to nearest, ties to even, as the scalar one does, so the
// result is the same to the bit. The products of a source row's pixels with the column weights
// are the same for each destination row that reads the row, so they are made once per source
// row; p00 x wx0 x wy0 is (p00 x wx0) x wy0 in the scalar rule as well.
class WeighedRows {
public:
    WeighedRows(const QImage& src, const ResampleColumns& cols, int width)
        : src_(src), cols_(cols), width_(width) {
        for (Slot& slot : slots_) {
            slot.ix0.resize(4 * size_t(width));
            slot.ix1.resize(4 * size_t(width));
        }
    }
    // The weighed pixels of source row y, four floats a destination column: column ix x wx0
    // and column ix + 1 x wx1. The row keep, wanted beside it, stays.
    struct Weighed {
        const float* ix0;
        const float* ix1;
    };
    template <int InBytes> Weighed row(int y, int keep) {
        for (Slot& slot : slots_)
            if (slot.y == y)
                return {slot.ix0.data(), slot.ix1.data()};
        Slot& slot = slots_[0].y == keep ? slots_[1] : slots_[0];
        slot.y = y;
        const uchar* line = src_.constScanLine(y);
        for (int x = 0; x < width_; ++x) {
            quint32 p0 = 0, p1 = 0;
            std::memcpy(&p0, line + cols_.a[size_t(x)], InBytes);
            std::memcpy(&p1, line + cols_.b[size_t(x)], InBytes);
            _mm_storeu_ps(slot.ix0.data() + 4 * x,
                          _mm_mul_ps(pixelLanes(p0), _mm_set1_ps(cols_.w0[size_t(x)])));
            _mm_storeu_ps(slot.ix1.data() + 4 * x,
                          _mm_mul_ps(pixelLanes(p1), _mm_set1_ps(cols_.w1[size_t(x)])));
        }
        return {slot.ix0.data(), slot.ix1.data()};
    }

private:
    struct Slot {
        int y = -1;
        std::vector<float> ix0, ix1;
    };
    const QImage& src_;
    const ResampleColumns& cols_;
    int width_;
    Slot slots_[2];
};

// A 32-bit pixel holds its channels as B, G, R, a 24-bit one as R, G, B: InBytes != OutBytes
// swaps the first and third lane.
template <int InBytes, int OutBytes>
void resampleRowSse2(WeighedRows& weighed, int y0, int y1, float w0, float w1, uchar* line,
                     int width) {
    const WeighedRows::Weighed r0 = weighed.row<InBytes>(y0, y1);
    const WeighedRows::Weighed r1 = weighed.row<InBytes>(y1, y0);
    const __m128 wy0 = _mm_set1_ps(w0);
    const __m128 wy1 = _mm_set1_ps(w1);
    const __m128i opaque = _mm_set1_epi32(int(0xff000000u));
    for (int x = 0; x < width; ++x) {
        __m128 sum = _mm_mul_ps(_mm_loadu_ps(r0.ix0 + 4 * x), wy0);
        sum = _mm_add_ps(sum, _mm_mul_ps(_mm_loadu_ps(r1.ix0 + 4 * x), wy1));
        sum = _mm_add_ps(sum, _mm_mul_ps(_mm_loadu_ps(r0.ix1 + 4 * x), wy0));
        sum = _mm_add_ps(sum, _mm_mul_ps(_mm_loadu_ps(r1.ix1 + 4 * x), wy1));
        __m128i v = _mm_cvtps_epi32(sum);
        if constexpr (InBytes != OutBytes)
            v = _mm_shuffle_epi32(v, _MM_SHUFFLE(3, 0, 1, 2));
        v = _mm_packus_epi16(_mm_packs_epi32(v, v), v);
        if constexpr (OutBytes == 4)
            v = _mm_or_si128(v, opaque);
        const quint32 word = quint32(_mm_cvtsi128_si32(v));
        std::memcpy(line + x * OutBytes, &word, OutBytes);
    }
}
#endif

// Runs rows(begin, end) over [0, count) in parallel segments on the global thread pool, the
// calling thread taking the last one; from inside the pool, or for a small job, in one piece.
template <typename Rows> void inRowSegments(int count, qint64 pixelsPerRow, const Rows& rows) {
    QThreadPool* pool = QThreadPool::globalInstance();
    const qint64 bySize = pixelsPerRow * count / (1 << 16);
    int segments =
        int(std::min<qint64>({bySize, qint64(count), qint64(QThread::idealThreadCount())}));
    if (segments < 2 || !pool || pool->contains(QThread::currentThread())) {
        rows(0, count);
        return;
    }
    QSemaphore done;
    const int step = (count + segments - 1) / segments;
    segments = (count + step - 1) / step;
    for (int s = 0; s + 1 < segments; ++s) {
        const int begin = s * step;
        const int end = std::min(count, begin + step);
        pool->start([&rows, &done, begin, end] {
            rows(begin, end);
            done.release();
        });
    }
    rows((segments - 1) * step, count);
    done.acquire(segments - 1);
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
    const float sx = float(width) / float(sw - 1);
    const float sy = float(height) / float(src.height() - 1);
    ResampleColumns cols;
    cols.a.resize(size_t(width));
    cols.b.resize(size_t(width));
    cols.w0.resize(size_t(width));
    cols.w1.resize(size_t(width));
    for (int x = 0; x < width; ++x) {
        const float fx = float(x) / sx;
        const int ix = int(std::trunc(fx));
        cols.w1[size_t(x)] = fx - float(ix);
        cols.w0[size_t(x)] = 1.0f - cols.w1[size_t(x)];
        cols.a[size_t(x)] = std::min(ix, sw - 1) * in.bytes;
        cols.b[size_t(x)] = std::min(ix + 1, sw - 1) * in.bytes;
    }
    // Rows are written apart from each other, so segments of them run side by side.
    uchar* const bits = dst.bits();
    const qsizetype stride = dst.bytesPerLine();
    inRowSegments(height, width, [&](int begin, int end) {
#ifdef QV_RESAMPLE_SSE2
        WeighedRows weighed(src, cols, width);
#endif
        for (int y = begin; y < end; ++y) {
            const ResampleRow row = resampleRow(src, y, sy);
            uchar* line = bits + stride * y;
#ifdef QV_RESAMPLE_SSE2
            if (in.bytes == 4 && out.bytes == 4)
                resampleRowSse2<4, 4>(weighed, row.y0, row.y1, row.w0, row.w1, line, width);
            else if (in.bytes == 4)
                resampleRowSse2<4, 3>(weighed, row.y0, row.y1, row.w0, row.w1, line, width);
            else if (out.bytes == 4)
                resampleRowSse2<3, 4>(weighed, row.y0, row.y1, row.w0, row.w1, line, width);
            else
                resampleRowSse2<3, 3>(weighed, row.y0, row.y1, row.w0, row.w1, line, width);
#else
            resampleRowScalar(row, cols, in, out, line, width);
#endif
        }
    });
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
