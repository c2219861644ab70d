// Plan arithmetic with no window: zoom texts, zoom steps, resampling, crop and quarter turns,
// snap and grid lines, the wheel truth table, new plan handles, the button panel's place and the
// picture path a project file may name.
#include "plan/plan_geometry.h"
#include "plan/plan_relocation.h"

#include <QDir>
#include <QSemaphore>
#include <QThreadPool>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(PlanZoom, ScaledWidthOfEachZoomForm) {
    const struct {
        const char* name;
        const char* zoom;
        int width;
    } cases[] = {
        {"percent", "85%", 850},
        {"zero is 100 percent", "0", 1000},
        {"two steps in", "2", 1210},
        {"one step out", "-1", 909},
        {"100 percent", "100%", 1000},
        {"110 percent", "110%", 1100},
        {"fraction of a percent", "12.5%", 125},
        {"one step in", "1", 1100},
        {"fit", "Fit", 1000},
        {"percent sign only", "%", 1000},
        {"empty", "", 1000},
        {"letters", "abc%", 1000},
        {"too large a number", "99999999999", 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(zoomedLength(1000, planZoomFactor(c.zoom)), c.width) << c.zoom;
    }
}

TEST(PlanZoom, PercentShownInTheDetailsWindow) {
    EXPECT_EQ(planZoomPercent("2"), 121);
    EXPECT_EQ(planZoomPercent("0"), 100);
    EXPECT_EQ(planZoomPercent("-1"), 90);
    EXPECT_EQ(planZoomPercent("75%"), 75);
    EXPECT_EQ(planZoomPercent("Fit"), 100);
}

TEST(PlanZoom, StepsInAndOutNeverBelowTheMinimum) {
    EXPECT_EQ(steppedZoomPercent(100, true), 110);
    EXPECT_EQ(steppedZoomPercent(110, false), 100);
    EXPECT_EQ(steppedZoomPercent(121, true), 131);
    EXPECT_EQ(steppedZoomPercent(20, false), 10);
    EXPECT_EQ(steppedZoomPercent(10, false), 10);
    EXPECT_EQ(steppedZoomPercent(15, false), 10);
    EXPECT_EQ(steppedZoomPercent(5, false), 5);
}

TEST(PlanZoom, RelocationKeepsItemsOnTheDrawing) {
    // 100 % to 200 % with the picture at (40, 0), then back.
    double r = zoomRatio(200, 100);
    EXPECT_EQ(relocatedCoordinate(140, 0, 40, r), 240);
    EXPECT_EQ(relocatedCoordinate(60, 0, 0, r), 120);
    r = zoomRatio(100, 200);
    EXPECT_EQ(relocatedCoordinate(240, 0, 40, r), 140);
    // 100 % to 150 % and back truncates: (140, 60) -> (190, 90) -> (141, 61).
    r = zoomRatio(150, 100);
    EXPECT_EQ(relocatedCoordinate(140, 0, 40, r), 190);
    EXPECT_EQ(relocatedCoordinate(60, 0, 0, r), 90);
    r = zoomRatio(100, 150);
    EXPECT_EQ(relocatedCoordinate(190, 0, 40, r), 141);
    EXPECT_EQ(relocatedCoordinate(90, 0, 0, r), 61);
    // Left of the fixed point a small increment truncates toward zero.
    EXPECT_EQ(relocatedCoordinate(33, 0, 40, 0.1), 33);
    // No old zoom: no ratio, nothing divides by zero.
    EXPECT_EQ(zoomRatio(110, 0), 0.0);
}

QImage grey(int w, int h, std::initializer_list<int> values) {
    QImage image(w, h, QImage::Format_RGB888);
    auto v = values.begin();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x, ++v)
            image.setPixel(x, y, qRgb(*v, *v, *v));
    return image;
}

TEST(PlanBitmaps, SmoothResizePixelCases) {
    const struct {
        const char* name;
        QImage source;
        int w, h;
        QVector<int> row0; // the red channel of the result's first row
    } cases[] = {
        // Equal sizes still resample: column x samples x * (3 - 1) / 3.
        {"equal size", grey(3, 1, {0, 90, 180}), 3, 1, {0, 60, 120}},
        // Doubling a two-pixel row: positions 0, 0.25, 0.5, 0.75.
        {"double", grey(2, 1, {0, 100}), 4, 1, {0, 25, 50, 75}},
        // A one-pixel source gives its one value everywhere.
        {"one pixel", grey(1, 1, {77}), 3, 2, {77, 77, 77}},
        {"one column", grey(1, 2, {10, 30}), 2, 1, {10, 10}},
        // The last column is reached only by weight, never by position.
        {"edges", grey(2, 2, {0, 200, 0, 200}), 2, 2, {0, 100}},
        // Ties round to even: 1.25 -> 1, 2.5 -> 2, 3.75 -> 4.
        {"ties", grey(2, 1, {0, 5}), 4, 1, {0, 1, 2, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage out = smoothResized(c.source, c.w, c.h);
        ASSERT_EQ(out.size(), QSize(c.w, c.h));
        EXPECT_EQ(out.format(), QImage::Format_RGB888);
        QVector<int> row;
        for (int x = 0; x < c.w; ++x)
            row << qRed(out.pixel(x, 0));
        EXPECT_EQ(row, c.row0);
    }
    EXPECT_TRUE(smoothResized(grey(2, 1, {1, 2}), 0, 5).isNull());
    EXPECT_TRUE(smoothResized(grey(2, 1, {1, 2}), 5, 0).isNull());
}

// The same colours whatever the source's format and whether the result is 24 or 32 bits.
TEST(PlanBitmaps, SmoothResizeGivesTheSameColoursInEveryFormat) {
    QImage source(37, 23, QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            source.setPixel(x, y,
                            qRgb((x * 53 + y * 7) % 256, (x * y * 11) % 256,
                                 x % 3 == 0 ? 200 : (x ^ y) * 9 % 256));
    const struct {
        const char* name;
        int w, h;
    } cases[] = {
        {"equal size", 37, 23}, {"larger", 90, 61}, {"smaller", 12, 9}, {"one row", 40, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage reference = smoothResized(source.convertToFormat(QImage::Format_RGB888), c.w,
                                               c.h, QImage::Format_RGB888)
                                     .convertToFormat(QImage::Format_RGB32);
        for (const QImage::Format in : {QImage::Format_RGB32, QImage::Format_RGB888})
            for (const QImage::Format out : {QImage::Format_RGB32, QImage::Format_RGB888}) {
                const QImage resized = smoothResized(source.convertToFormat(in), c.w, c.h, out);
                EXPECT_EQ(resized.format(), out);
                EXPECT_EQ(resized.convertToFormat(QImage::Format_RGB32), reference)
                    << in << " to " << out;
            }
    }
}

// The resample's rule, pixel by pixel in single precision: the reference for pictures large
// enough to be resampled in segments of rows side by side.
int resampledChannel(const QImage& source, int x, int y, int w, int h, int (*channel)(QRgb)) {
    const float sx = float(w) / float(source.width() - 1);
    const float sy = float(h) / float(source.height() - 1);
    const float fx = float(x) / sx, fy = float(y) / sy;
    const int ix = int(std::trunc(fx)), iy = int(std::trunc(fy));
    const float wx1 = fx - float(ix), wy1 = fy - float(iy);
    const float wx0 = 1.0f - wx1, wy0 = 1.0f - wy1;
    const int x1 = std::min(ix + 1, source.width() - 1), y1 = std::min(iy + 1, source.height() - 1);
    const auto at = [&](int px, int py) { return float(channel(source.pixel(px, py))); };
    float sum = at(ix, iy) * wx0 * wy0;
    sum += at(ix, y1) * wx0 * wy1;
    sum += at(x1, iy) * wx1 * wy0;
    sum += at(x1, y1) * wx1 * wy1;
    return int(std::nearbyint(sum));
}

// The pixels of every rowStep-th row of resized that are not the rule's, or not opaque.
int pixelsOffTheRule(const QImage& source, const QImage& resized, int rowStep) {
    const int w = resized.width(), h = resized.height();
    int wrong = 0;
    for (int y = 0; y < h; y += rowStep)
        for (int x = 0; x < w; ++x) {
            const QRgb p = resized.pixel(x, y);
            wrong += qRed(p) != resampledChannel(source, x, y, w, h, qRed) ||
                     qGreen(p) != resampledChannel(source, x, y, w, h, qGreen) ||
                     qBlue(p) != resampledChannel(source, x, y, w, h, qBlue) || qAlpha(p) != 255;
        }
    return wrong;
}

TEST(PlanBitmaps, LargePicturesAreResampledByTheSameRule) {
    QImage source(640, 400, QImage::Format_RGB32);
    quint32 noise = 12345;
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x) {
            noise = noise * 1103515245u + 12345u;
            // Flat areas, edges and noise, as a scanned drawing has them.
            const int v = (x / 40 + y / 25) % 3 == 0 ? 255 : int(noise >> 24);
            source.setPixel(x, y, qRgb(v, (v + x) % 256, (v * 3 + y) % 256));
        }
    const QSize sizes[] = {{640, 400}, {704, 440}, {331, 223}};
    for (const QSize size : sizes) {
        SCOPED_TRACE(size.width());
        for (const QImage::Format in : {QImage::Format_RGB32, QImage::Format_RGB888})
            for (const QImage::Format out : {QImage::Format_RGB32, QImage::Format_RGB888}) {
                const QImage resized =
                    smoothResized(source.convertToFormat(in), size.width(), size.height(), out);
                ASSERT_EQ(resized.size(), size);
                EXPECT_EQ(pixelsOffTheRule(source, resized, 7), 0) << in << " to " << out;
            }
    }
}

// Noise with flat areas and edges, as a scanned drawing has them.
QImage scanLike(int w, int h) {
    QImage source(w, h, QImage::Format_RGB32);
    quint32 noise = 777;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            noise = noise * 1103515245u + 12345u;
            const int v = (x / 9 + y / 7) % 3 == 0 ? 255 : int(noise >> 24);
            source.setPixel(x, y, qRgb(v, (v + x) % 256, (v * 5 + y) % 256));
        }
    return source;
}

// The widest instructions the processor has give the bits of SSE2 alone: every width that
// leaves a part step at the row's end, pictures shared among threads, and a 24-bit source whose
// rows end with their last pixel (no padding after it to read into).
TEST(PlanBitmaps, EveryInstructionSetGivesTheSameBits) {
    const QImage source = scanLike(204, 131);
    const QSize sizes[] = {{1, 3}, {2, 2}, {3, 5},     {4, 1},     {5, 4},     {6, 3},
                           {7, 2}, {9, 9}, {204, 131}, {205, 130}, {611, 397}, {97, 60}};
    for (const QSize size : sizes) {
        SCOPED_TRACE(QString("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
        for (const QImage::Format in : {QImage::Format_RGB32, QImage::Format_RGB888})
            for (const QImage::Format out : {QImage::Format_RGB32, QImage::Format_RGB888}) {
                const QImage from = source.convertToFormat(in);
                const QImage widest = smoothResized(from, size.width(), size.height(), out,
                                                    ResampleInstructions::Widest);
                const QImage sse2 = smoothResized(from, size.width(), size.height(), out,
                                                  ResampleInstructions::Sse2);
                ASSERT_EQ(widest.size(), size);
                EXPECT_EQ(widest, sse2) << in << " to " << out;
                EXPECT_EQ(pixelsOffTheRule(source, widest, 5), 0) << in << " to " << out;
            }
    }
}

// A resample asked for from a task of the thread pool runs there in one piece, with the bits of
// one asked for from the program's own thread.
TEST(PlanBitmaps, ResampleFromThePoolGivesTheSameBits) {
    const QImage source = scanLike(640, 400);
    const QImage here = smoothResized(source, 704, 440, QImage::Format_RGB32);
    QImage inPool;
    QSemaphore done;
    QThreadPool::globalInstance()->start([&] {
        inPool = smoothResized(source, 704, 440, QImage::Format_RGB32);
        done.release();
    });
    done.acquire();
    ASSERT_FALSE(here.isNull());
    EXPECT_EQ(inPool, here);
}

// A target made ready before the source is had gives the picture of the resample alone, large
// (its memory had on the pool meanwhile) or small; one dropped untaken leaves nothing behind.
TEST(PlanBitmaps, AResampleIntoATargetMadeReadyGivesTheSameBits) {
    const QImage source = scanLike(640, 400);
    const QSize sizes[] = {{1400, 900}, {97, 60}};
    for (const QSize size : sizes) {
        SCOPED_TRACE(size.width());
        for (const QImage::Format out : {QImage::Format_RGB32, QImage::Format_RGB888}) {
            ResampleTarget target(size.width(), size.height(), out);
            const QImage into = smoothResized(source, target);
            EXPECT_EQ(into, smoothResized(source, size.width(), size.height(), out)) << out;
            EXPECT_EQ(into.format(), out);
            EXPECT_TRUE(target.take().isNull()) << "a target is taken once";
        }
    }
    { ResampleTarget dropped(1400, 900, QImage::Format_RGB32); }
    ResampleTarget none(0, 10, QImage::Format_RGB32);
    EXPECT_TRUE(smoothResized(source, none).isNull());
}

TEST(PlanBitmaps, CropCopiesTheRectanglePixelForPixel) {
    const QImage source = grey(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    const QImage part = cropped(source, 1, 1, 2, 2);
    ASSERT_EQ(part.size(), QSize(2, 2));
    EXPECT_EQ(part.format(), source.format());
    EXPECT_EQ(qRed(part.pixel(0, 0)), 5);
    EXPECT_EQ(qRed(part.pixel(1, 1)), 9);
}

TEST(PlanBitmaps, QuarterTurnsClockwise) {
    // 1 2      3 1
    // 3 4  ->  4 2
    const QImage turned = quarterTurnedClockwise(grey(2, 2, {1, 2, 3, 4}));
    EXPECT_EQ(qRed(turned.pixel(0, 0)), 3);
    EXPECT_EQ(qRed(turned.pixel(1, 0)), 1);
    EXPECT_EQ(qRed(turned.pixel(0, 1)), 4);
    EXPECT_EQ(qRed(turned.pixel(1, 1)), 2);
    EXPECT_EQ(quarterTurnsOf(90), 1);
    EXPECT_EQ(quarterTurnsOf(180), 2);
    EXPECT_EQ(quarterTurnsOf(270), 3);
    EXPECT_EQ(quarterTurnsOf(45), 0);
    EXPECT_EQ(quarterTurnsOf(-90), 0);
}

TEST(PlanGrid, LinePositionsAndSnap) {
    EXPECT_EQ(gridLinePositions(0, 16, 100), QVector<int>({0, 16, 32, 48, 64, 80, 96}));
    EXPECT_EQ(gridLinePositions(0, 16, 50), QVector<int>({0, 16, 32, 48}));
    EXPECT_EQ(gridLinePositions(20, 16, 50), QVector<int>({20, 36}));
    EXPECT_TRUE(gridLinePositions(0, 0, 50).isEmpty());
    EXPECT_TRUE(gridLinePositions(0, -3, 50).isEmpty());
    EXPECT_EQ(snapToGrid(23, 8), 16);
    EXPECT_EQ(snapToGrid(-23, 8), 16);
    EXPECT_EQ(snapToGrid(23, 0), 23);
}

TEST(PlanWheel, TruthTableAndStep) {
    // Shift held, toggle state -> vertical?
    EXPECT_FALSE(wheelScrollsVertically(false, false));
    EXPECT_TRUE(wheelScrollsVertically(false, true));
    EXPECT_FALSE(wheelScrollsVertically(true, false));
    EXPECT_FALSE(wheelScrollsVertically(true, true));
    EXPECT_EQ(wheelScrollDelta(-120), 20);
    EXPECT_EQ(wheelScrollDelta(-1), 20);
    EXPECT_EQ(wheelScrollDelta(240), -20);
    EXPECT_EQ(clampTo(0 - 20, 0, 500), 0);
}

TEST(PlanTabs, NewPlanHandlesAndSize) {
    const QSize size = noPicturePlanSize(QSize(1200, 700), LegendPanelWidth);
    EXPECT_EQ(size, QSize(985, 670));
    PlanHandlePositions p = newPlanHandlePositions(985, 670, LegendPanelWidth, false);
    EXPECT_EQ(p.CornerTLX, 0);
    EXPECT_EQ(p.CornerTLY, 0);
    EXPECT_EQ(p.CornerBRX, 1162);
    EXPECT_EQ(p.CornerBRY, 645);
    EXPECT_EQ(p.LegendTLX, 985);
    EXPECT_EQ(p.LegendTLY, 10);
    p = newPlanHandlePositions(1000, 500, LegendPanelWidth, true);
    EXPECT_EQ(p.CornerBRX, 1173);
    EXPECT_EQ(p.LegendTLX, 824);
    EXPECT_EQ(p.CornerBRY, 475);
}

TEST(PlanTabs, ButtonPanelAfterTheLastTab) {
    EXPECT_EQ(planButtonsLeft({82, 62, 62}, 10, 1000), 216);
    // Never past the right limit.
    EXPECT_EQ(planButtonsLeft({82, 62, 62}, 10, 200), 200);
}

TEST(PlanPictures, PathsNamedByAProjectFile) {
    const QString folder = "TabImages\\";
    EXPECT_EQ(planPicturePath(folder, "Smith-TabImage-2.jpg"), "TabImages\\Smith-TabImage-2.jpg");
    EXPECT_EQ(planPicturePath(folder, ""), "");
    EXPECT_EQ(planPicturePath(folder, "x"), "");
    EXPECT_EQ(planPicturePath(folder, "/home/other/plan.png"), "/home/other/plan.png");
    // A drive path of another machine, or a name that climbs out, stays in the folder.
    EXPECT_EQ(planPicturePath(folder, "C:\\Plans\\upper.png"), "TabImages\\upper.png");
    EXPECT_EQ(planPicturePath(folder, "..\\..\\etc\\passwd"), "TabImages\\passwd");
    EXPECT_EQ(planPicturePath(folder, "sub\\a.png"), "TabImages\\sub\\a.png");
    EXPECT_EQ(planPictureFileName("C:\\Plans\\upper.png"), "upper.png");
    EXPECT_EQ(planPictureFileName("TabImages/a.jpg"), "a.jpg");
    EXPECT_EQ(planPictureFileName("C:a.jpg"), "a.jpg");
}

} // namespace
