// The plan pictures' bilinear resample (declared in plan_geometry.h). The rule is computed in
// single precision as it stands; what makes it fast is only how the work is laid out: the column
// weights are found once, each source row is weighed once, four channels go in one SIMD step
// (two pixels in one where the processor has AVX2), a band of columns is done at a time so its
// weighed rows stay in the first cache, and chunks of rows are shared among threads. Every path
// takes the same steps in the same order for each channel, so all give the same bits.
#include "plan/plan_geometry.h"

#include <QRunnable>
#include <QSemaphore>
#include <QSysInfo>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#if defined(__SSE2__) && Q_BYTE_ORDER == Q_LITTLE_ENDIAN
#define QV_RESAMPLE_SSE2 1
#include <emmintrin.h>
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
// Built for any x86-64; the AVX2 functions are compiled for it apart and chosen at run time.
#define QV_RESAMPLE_AVX2 1
#include <immintrin.h>
#define QV_TARGET_AVX2 __attribute__((target("avx2")))
#endif
#endif

namespace {

// The source columns and weights of every destination column, the same for every row.
struct ResampleColumns {
    std::vector<int> a, b; // byte offsets of columns ix and ix + 1 within a source row
    std::vector<float> w0, w1;
    // Each column's w0 four times, then its w1 four times: the weights of its two pixels' lanes.
    std::vector<float> pairs;
    // The leading columns whose two pixels lie side by side with 8 readable bytes at the first.
    int adjacent = 0;
};

#ifdef QV_RESAMPLE_SSE2
// The columns [first, first + width) of the table, numbered from 0.
struct ColumnSpan {
    const int* a;
    const int* b;
    const float* w0;
    const float* w1;
    const float* pairs;
    int adjacent;
    int width;
};

ColumnSpan columnSpan(const ResampleColumns& cols, int first, int width) {
    const size_t at = size_t(first);
    return {cols.a.data() + at,
            cols.b.data() + at,
            cols.w0.data() + at,
            cols.w1.data() + at,
            cols.pairs.data() + 8 * at,
            std::clamp(cols.adjacent - first, 0, width),
            width};
}
#endif

// One destination row's two source rows and their weights.
struct ResampleRow {
    int y0, y1;
    float w0, w1;
};

ResampleRow resampleRow(int sourceHeight, int y, float sy) {
    const float fy = float(y) / sy;
    const int iy = int(std::trunc(fy));
    const float wy1 = fy - float(iy);
    return {std::min(iy, sourceHeight - 1), std::min(iy + 1, sourceHeight - 1), 1.0f - wy1, wy1};
}

#ifndef QV_RESAMPLE_SSE2

// Nearest whole number, ties to even (the processor's default rounding).
inline long roundToEven(float v) {
    return std::lrint(v);
}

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

void resampleRowScalar(const uchar* r0, const uchar* r1, const ResampleRow& row,
                       const ResampleColumns& cols, const PixelLayout& in, const PixelLayout& out,
                       uchar* line, int width) {
    for (int x = 0; x < width; ++x) {
        const int a = cols.a[size_t(x)];
        const int b = cols.b[size_t(x)];
        const float wx0 = cols.w0[size_t(x)], wx1 = cols.w1[size_t(x)];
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
            float sum = float(p00) * wx0 * row.w0;
            sum += float(p01) * wx0 * row.w1;
            sum += float(p10) * wx1 * row.w0;
            sum += float(p11) * wx1 * row.w1;
            const long v = roundToEven(sum);
            pixel[out.channel[c]] = uchar(std::clamp(v, 0L, 255L));
        }
    }
}

#else

// The bytes of one pixel as a word, a 24-bit one with a zero high byte.
template <int Bytes> inline quint32 pixelWord(const uchar* at) {
    quint32 word = 0;
    std::memcpy(&word, at, Bytes);
    return word;
}

// The channels of one pixel as four floats, in the order of its bytes.
inline __m128 pixelLanes(quint32 word) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i v = _mm_cvtsi32_si128(int(word));
    return _mm_cvtepi32_ps(_mm_unpacklo_epi16(_mm_unpacklo_epi8(v, zero), zero));
}

// A source row weighed for every destination column: four floats a column, the pixel of column
// ix times wx0 in ix0 and the pixel of column ix + 1 times wx1 in ix1. The products of a source
// row are the same for each destination row that reads it, so they are made once per source row;
// p00 x wx0 x wy0 is (p00 x wx0) x wy0 in the rule as well.
using WeighFunction = void (*)(const uchar* line, const ColumnSpan& cols, float* ix0, float* ix1);
// One destination row from its two weighed source rows: the sum of the rule, channel by channel
// in the rule's order, rounded to nearest, ties to even, as the processor converts.
using BlendFunction = void (*)(const float* r0ix0, const float* r0ix1, const float* r1ix0,
                               const float* r1ix1, float wy0, float wy1, uchar* line, int width);

template <int InBytes>
void weighSse2(const uchar* line, const ColumnSpan& cols, float* __restrict ix0,
               float* __restrict ix1) {
    const int* a = cols.a;
    const int* b = cols.b;
    const float* w0 = cols.w0;
    const float* w1 = cols.w1;
    for (int x = 0; x < cols.width; ++x) {
        _mm_storeu_ps(ix0 + 4 * x,
                      _mm_mul_ps(pixelLanes(pixelWord<InBytes>(line + a[x])), _mm_set1_ps(w0[x])));
        _mm_storeu_ps(ix1 + 4 * x,
                      _mm_mul_ps(pixelLanes(pixelWord<InBytes>(line + b[x])), _mm_set1_ps(w1[x])));
    }
}

// A 32-bit pixel holds its channels as B, G, R, a 24-bit one as R, G, B: InBytes != OutBytes
// swaps the first and third lane.
template <int InBytes, int OutBytes>
inline void blendPixelSse2(const float* r0ix0, const float* r0ix1, const float* r1ix0,
                           const float* r1ix1, __m128 wy0, __m128 wy1, uchar* pixel) {
    __m128 sum = _mm_mul_ps(_mm_loadu_ps(r0ix0), wy0);
    sum = _mm_add_ps(sum, _mm_mul_ps(_mm_loadu_ps(r1ix0), wy1));
    sum = _mm_add_ps(sum, _mm_mul_ps(_mm_loadu_ps(r0ix1), wy0));
    sum = _mm_add_ps(sum, _mm_mul_ps(_mm_loadu_ps(r1ix1), wy1));
    __m128i v = _mm_cvtps_epi32(sum);
    if constexpr (InBytes != OutBytes)
        v = _mm_shuffle_epi32(v, _MM_SHUFFLE(3, 0, 1, 2));
    v = _mm_packus_epi16(_mm_packs_epi32(v, v), v);
    if constexpr (OutBytes == 4)
        v = _mm_or_si128(v, _mm_set1_epi32(int(0xff000000u)));
    const quint32 word = quint32(_mm_cvtsi128_si32(v));
    std::memcpy(pixel, &word, OutBytes);
}

template <int InBytes, int OutBytes>
void blendSse2(const float* r0ix0, const float* r0ix1, const float* r1ix0, const float* r1ix1,
               float wy0, float wy1, uchar* line, int width) {
    const __m128 w0 = _mm_set1_ps(wy0);
    const __m128 w1 = _mm_set1_ps(wy1);
    for (int x = 0; x < width; ++x) {
        const int at = 4 * x;
        blendPixelSse2<InBytes, OutBytes>(r0ix0 + at, r0ix1 + at, r1ix0 + at, r1ix1 + at, w0, w1,
                                          line + x * OutBytes);
    }
}

#ifdef QV_RESAMPLE_AVX2

// A column's two pixels read at once, as one 8-byte word where they lie side by side: the lanes
// of the pixel of ix, then those of ix + 1, each times its weight; the halves go to ix0 and ix1.
template <int InBytes>
QV_TARGET_AVX2 void weighAvx2(const uchar* line, const ColumnSpan& cols, float* __restrict ix0,
                              float* __restrict ix1) {
    const int* a = cols.a;
    const float* pairs = cols.pairs;
    // R, G, B of two 24-bit pixels to the byte order of two 32-bit ones, the fourth byte 0.
    const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, -1, -1, -1, -1, -1, -1, -1, -1);
    int x = 0;
    for (; x < cols.adjacent; ++x) {
        __m128i two = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(line + a[x]));
        if constexpr (InBytes == 3)
            two = _mm_shuffle_epi8(two, spread);
        const __m256 lanes = _mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(two));
        const __m256 weighed = _mm256_mul_ps(lanes, _mm256_loadu_ps(pairs + 8 * x));
        _mm_storeu_ps(ix0 + 4 * x, _mm256_castps256_ps128(weighed));
        _mm_storeu_ps(ix1 + 4 * x, _mm256_extractf128_ps(weighed, 1));
    }
    for (; x < cols.width; ++x) {
        _mm_storeu_ps(ix0 + 4 * x, _mm_mul_ps(pixelLanes(pixelWord<InBytes>(line + a[x])),
                                              _mm_set1_ps(cols.w0[x])));
        _mm_storeu_ps(ix1 + 4 * x, _mm_mul_ps(pixelLanes(pixelWord<InBytes>(line + cols.b[x])),
                                              _mm_set1_ps(cols.w1[x])));
    }
}

// The sums of two pixels, rounded, their lanes in the order of the destination's bytes.
template <int InBytes, int OutBytes>
QV_TARGET_AVX2 inline __m256i twoSums(const float* r0ix0, const float* r0ix1, const float* r1ix0,
                                      const float* r1ix1, __m256 w0, __m256 w1) {
    __m256 sum = _mm256_mul_ps(_mm256_loadu_ps(r0ix0), w0);
    sum = _mm256_add_ps(sum, _mm256_mul_ps(_mm256_loadu_ps(r1ix0), w1));
    sum = _mm256_add_ps(sum, _mm256_mul_ps(_mm256_loadu_ps(r0ix1), w0));
    sum = _mm256_add_ps(sum, _mm256_mul_ps(_mm256_loadu_ps(r1ix1), w1));
    __m256i v = _mm256_cvtps_epi32(sum);
    if constexpr (InBytes != OutBytes)
        v = _mm256_shuffle_epi32(v, _MM_SHUFFLE(3, 0, 1, 2));
    return v;
}

// Four pixels a step: two sums of two pixels each, converted, packed to bytes and put back in
// column order, then written at once.
template <int InBytes, int OutBytes>
QV_TARGET_AVX2 void blendAvx2(const float* r0ix0, const float* r0ix1, const float* r1ix0,
                              const float* r1ix1, float wy0, float wy1, uchar* line, int width) {
    const __m256 w0 = _mm256_set1_ps(wy0);
    const __m256 w1 = _mm256_set1_ps(wy1);
    // After the packs within each half the words are pixels 0, 2, 0, 2 | 1, 3, 1, 3.
    const __m256i columnOrder = _mm256_setr_epi32(0, 4, 1, 5, 0, 4, 1, 5);
    const __m128i opaque = _mm_set1_epi32(int(0xff000000u));
    const __m128i threeBytes =
        _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    int x = 0;
    for (; x + 4 <= width; x += 4) {
        const int at = 4 * x;
        const __m256i words = _mm256_packs_epi32(
            twoSums<InBytes, OutBytes>(r0ix0 + at, r0ix1 + at, r1ix0 + at, r1ix1 + at, w0, w1),
            twoSums<InBytes, OutBytes>(r0ix0 + at + 8, r0ix1 + at + 8, r1ix0 + at + 8,
                                       r1ix1 + at + 8, w0, w1));
        const __m256i bytes = _mm256_packus_epi16(words, words);
        __m128i four = _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(bytes, columnOrder));
        if constexpr (OutBytes == 4) {
            four = _mm_or_si128(four, opaque);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(line + 4 * x), four);
        } else {
            four = _mm_shuffle_epi8(four, threeBytes);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(line + 3 * x), four);
            const quint32 last = quint32(_mm_extract_epi32(four, 2));
            std::memcpy(line + 3 * x + 8, &last, 4);
        }
    }
    const __m128 w0Lanes = _mm_set1_ps(wy0);
    const __m128 w1Lanes = _mm_set1_ps(wy1);
    for (; x < width; ++x) {
        const int at = 4 * x;
        blendPixelSse2<InBytes, OutBytes>(r0ix0 + at, r0ix1 + at, r1ix0 + at, r1ix1 + at, w0Lanes,
                                          w1Lanes, line + x * OutBytes);
    }
}

bool hasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

#endif

struct ResampleKernel {
    WeighFunction weigh;
    BlendFunction blend;
};

template <int InBytes, int OutBytes> ResampleKernel kernelFor(ResampleInstructions instructions) {
#ifdef QV_RESAMPLE_AVX2
    if (instructions == ResampleInstructions::Widest && hasAvx2())
        return {weighAvx2<InBytes>, blendAvx2<InBytes, OutBytes>};
#else
    Q_UNUSED(instructions);
#endif
    return {weighSse2<InBytes>, blendSse2<InBytes, OutBytes>};
}

ResampleKernel kernelFor(int inBytes, int outBytes, ResampleInstructions instructions) {
    if (inBytes == 4)
        return outBytes == 4 ? kernelFor<4, 4>(instructions) : kernelFor<4, 3>(instructions);
    return outBytes == 4 ? kernelFor<3, 4>(instructions) : kernelFor<3, 3>(instructions);
}

// The last two weighed source rows of one thread, over one band of columns at a time: a band's
// two rows and its part of the destination row stay in the core's first cache while consecutive
// destination rows read the same two rows, or one of them and the next.
class WeighedRows {
public:
    // Columns a band: two weighed rows of them take 16 KB.
    static constexpr int band = 256;

    WeighedRows(const QImage& src, const ResampleColumns& cols, WeighFunction weigh)
        : src_(src), cols_(cols), weigh_(weigh) {
        for (Slot& slot : slots_) {
            slot.ix0.resize(4 * size_t(band));
            slot.ix1.resize(4 * size_t(band));
        }
    }
    // The columns [first, first + width), width at most band; no row is weighed for them yet.
    void startBand(int first, int width) {
        span_ = columnSpan(cols_, first, width);
        for (Slot& slot : slots_)
            slot.y = -1;
    }
    struct Weighed {
        const float* ix0;
        const float* ix1;
    };
    // Source row y weighed over the band; the row keep, wanted beside it, stays.
    Weighed row(int y, int keep) {
        for (Slot& slot : slots_)
            if (slot.y == y)
                return {slot.ix0.data(), slot.ix1.data()};
        Slot& slot = slots_[0].y == keep ? slots_[1] : slots_[0];
        slot.y = y;
        weigh_(src_.constScanLine(y), span_, slot.ix0.data(), slot.ix1.data());
        // The band's part of the next source row, asked for while this row is blended: read a
        // band at a time, the rows are too short a run for the processor to foresee.
        if (y + 1 < src_.height() && span_.width > 0) {
            const uchar* next = src_.constScanLine(y + 1);
            for (int at = span_.a[0], last = span_.b[span_.width - 1]; at <= last; at += 64)
                _mm_prefetch(reinterpret_cast<const char*>(next + at), _MM_HINT_T0);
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
    WeighFunction weigh_;
    ColumnSpan span_{};
    Slot slots_[2];
};

#endif

// Chunks of rows handed out in turn to whichever thread asks next.
class RowChunks {
public:
    RowChunks(int count, int chunk) : count_(count), chunk_(chunk) {}
    bool take(int& begin, int& end) {
        const qint64 at = qint64(next_.fetch_add(1, std::memory_order_relaxed)) * chunk_;
        if (at >= count_)
            return false;
        begin = int(at);
        end = int(std::min<qint64>(count_, at + chunk_));
        return true;
    }

private:
    const int count_;
    const int chunk_;
    std::atomic<int> next_{0};
};

// Runs worker(chunks) on the calling thread and on as many tasks of the global thread pool as the
// processor has further threads, the rows [0, count) taken a chunk at a time, so a thread held up
// holds up no fixed share of them. Tasks the pool has not started by the time the rows are done
// are taken back unrun. From inside the pool, or for a small job, all rows in one piece.
template <typename Worker> void inRowChunks(int count, qint64 pixelsPerRow, const Worker& worker) {
    QThreadPool* pool = QThreadPool::globalInstance();
    const qint64 bySize = pixelsPerRow * count / (1 << 16);
    const int threads =
        int(std::min<qint64>({bySize, qint64(count), qint64(QThread::idealThreadCount())}));
    if (threads < 2 || !pool || pool->contains(QThread::currentThread())) {
        RowChunks all(count, count);
        worker(all);
        return;
    }
    // Eight chunks a thread even out the threads' shares; each chunk weighs its first source row
    // again, a small part of the chunk's work.
    const int chunk = std::max(16, (count + threads * 8 - 1) / (threads * 8));
    RowChunks chunks(count, chunk);
    QSemaphore done;
    class Task : public QRunnable {
    public:
        Task(const Worker& worker, RowChunks& chunks, QSemaphore& done)
            : worker_(worker), chunks_(chunks), done_(done) {
            setAutoDelete(false);
        }
        void run() override {
            worker_(chunks_);
            done_.release();
        }

    private:
        const Worker& worker_;
        RowChunks& chunks_;
        QSemaphore& done_;
    };
    std::vector<std::unique_ptr<Task>> tasks;
    for (int t = 1; t < threads; ++t) {
        tasks.push_back(std::make_unique<Task>(worker, chunks, done));
        pool->start(tasks.back().get());
    }
    worker(chunks);
    int running = 0;
    for (const auto& task : tasks)
        if (!pool->tryTake(task.get()))
            ++running;
    done.acquire(running);
}

// Resampled into dst, a new picture of the result's size and format.
QImage resampledInto(const QImage& source, QImage dst, ResampleInstructions instructions);

QImage::Format resultFormat(QImage::Format asked) {
    return asked == QImage::Format_RGB32 ? QImage::Format_RGB32 : QImage::Format_RGB888;
}

} // namespace

QImage smoothResized(const QImage& source, int width, int height, QImage::Format format) {
    return smoothResized(source, width, height, format, ResampleInstructions::Widest);
}

QImage smoothResized(const QImage& source, int width, int height, QImage::Format format,
                     ResampleInstructions instructions) {
    if (width <= 0 || height <= 0 || source.isNull())
        return QImage();
    return resampledInto(source, QImage(width, height, resultFormat(format)), instructions);
}

namespace {

// Writes one byte into each 4 KB page of a new picture's memory, so the system hands it over
// here rather than page by page under the resample.
class PageToucher : public QRunnable {
public:
    PageToucher(uchar* bits, qsizetype bytes, QSemaphore& done)
        : bits_(bits), bytes_(bytes), done_(done) {
        setAutoDelete(false);
    }
    void run() override {
        for (qsizetype at = 0; at < bytes_; at += 4096)
            bits_[at] = 0;
        done_.release();
    }

private:
    uchar* bits_;
    qsizetype bytes_;
    QSemaphore& done_;
};

// Below this size the memory is had quickly enough, or is already the program's.
constexpr qsizetype TouchedFrom = qsizetype(4) << 20;

} // namespace

ResampleTarget::ResampleTarget(int width, int height, QImage::Format format) {
    if (width <= 0 || height <= 0)
        return;
    image_ = QImage(width, height, resultFormat(format));
    QThreadPool* pool = QThreadPool::globalInstance();
    if (image_.isNull() || image_.sizeInBytes() < TouchedFrom || !pool ||
        pool->contains(QThread::currentThread()) || QThread::idealThreadCount() < 2)
        return;
    toucher_ = std::make_unique<PageToucher>(image_.bits(), image_.sizeInBytes(), touched_);
    pool->start(toucher_.get());
}

ResampleTarget::~ResampleTarget() {
    settle();
}

void ResampleTarget::settle() {
    if (!toucher_)
        return;
    if (!QThreadPool::globalInstance()->tryTake(toucher_.get()))
        touched_.acquire();
    toucher_.reset();
}

QImage ResampleTarget::take() {
    settle();
    return std::exchange(image_, QImage());
}

QImage smoothResized(const QImage& source, ResampleTarget& target) {
    const QImage dst = target.take();
    if (dst.isNull() || source.isNull())
        return QImage();
    return resampledInto(source, dst, ResampleInstructions::Widest);
}

namespace {

QImage resampledInto(const QImage& source, QImage dst, ResampleInstructions instructions) {
    if (dst.isNull() || source.isNull())
        return QImage();
    const int width = dst.width();
    const int height = dst.height();
    const QImage::Format format = dst.format();
    // A 32-bit opaque source is read as it is: its colours are those of its 24-bit copy.
    const QImage src = source.format() == QImage::Format_RGB32
                           ? source
                           : source.convertToFormat(QImage::Format_RGB888);
    const int inBytes = src.format() == QImage::Format_RGB32 ? 4 : 3;
    const int outBytes = format == QImage::Format_RGB32 ? 4 : 3;
    const int sw = src.width();
    const int sh = src.height();
    const float sx = float(width) / float(sw - 1);
    const float sy = float(height) / float(sh - 1);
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
        cols.a[size_t(x)] = std::min(ix, sw - 1) * inBytes;
        cols.b[size_t(x)] = std::min(ix + 1, sw - 1) * inBytes;
    }
    cols.pairs.resize(8 * size_t(width));
    for (int x = 0; x < width; ++x)
        for (int lane = 0; lane < 4; ++lane) {
            cols.pairs[8 * size_t(x) + size_t(lane)] = cols.w0[size_t(x)];
            cols.pairs[8 * size_t(x) + 4 + size_t(lane)] = cols.w1[size_t(x)];
        }
    // The source columns grow with x, so the columns that may be read 8 bytes at once lead.
    const qsizetype rowBytes = src.bytesPerLine();
    while (cols.adjacent < width &&
           cols.b[size_t(cols.adjacent)] == cols.a[size_t(cols.adjacent)] + inBytes &&
           cols.a[size_t(cols.adjacent)] + 8 <= rowBytes)
        ++cols.adjacent;
    // Rows are written apart from each other, so chunks of them run side by side.
    uchar* const bits = dst.bits();
    const qsizetype stride = dst.bytesPerLine();
#ifdef QV_RESAMPLE_SSE2
    const ResampleKernel kernel = kernelFor(inBytes, outBytes, instructions);
#else
    Q_UNUSED(instructions);
    const PixelLayout in = layoutOf(src.format());
    const PixelLayout out = layoutOf(format);
#endif
    inRowChunks(height, width, [&](RowChunks& chunks) {
        int begin = 0, end = 0;
#ifdef QV_RESAMPLE_SSE2
        WeighedRows weighed(src, cols, kernel.weigh);
        while (chunks.take(begin, end))
            for (int first = 0; first < width; first += WeighedRows::band) {
                const int span = std::min(WeighedRows::band, width - first);
                weighed.startBand(first, span);
                for (int y = begin; y < end; ++y) {
                    const ResampleRow row = resampleRow(sh, y, sy);
                    const WeighedRows::Weighed r0 = weighed.row(row.y0, row.y1);
                    const WeighedRows::Weighed r1 = weighed.row(row.y1, row.y0);
                    kernel.blend(r0.ix0, r0.ix1, r1.ix0, r1.ix1, row.w0, row.w1,
                                 bits + stride * y + first * outBytes, span);
                }
            }
#else
        while (chunks.take(begin, end))
            for (int y = begin; y < end; ++y) {
                const ResampleRow row = resampleRow(sh, y, sy);
                resampleRowScalar(src.constScanLine(row.y0), src.constScanLine(row.y1), row, cols,
                                  in, out, bits + stride * y, width);
            }
#endif
    });
    return dst;
}

} // namespace
