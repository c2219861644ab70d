// The connection curve: golden points, the amplitude limits, and the curve as drawn.
#include "cabling/connection_curve.h"
#include "cabling_support.h"
#include "shell/main_form.h"

#include <QPainter>
#include <cstdlib>
#include <limits>

namespace {

struct CurveCase {
    const char* name;
    int t, x1, y1, x2, y2;
    const char* text;
};

TEST(ConnectionCurve, GoldenPoints) {
    const CurveCase cases[] = {
        {"x major, start", 0, 0, 0, 100, 0, "0.0"},
        {"x major, first step", 1, 0, 0, 100, 0, "1.-1"},
        {"x major, middle", 50, 0, 0, 100, 0, "55.-6"},
        {"x major, end", 100, 0, 0, 100, 0, "99.0"},
        {"x major backwards, start", 0, 100, 0, 0, 0, "0.0"},
        {"x major backwards, middle", 50, 100, 0, 0, 0, "44.-6"},
        {"x major backwards, end", 100, 100, 0, 0, 0, "100.0"},
        // y major: the walk starts at the end with the smaller y.
        {"y major, start at the smaller y", 0, 0, 100, 0, 0, "0.0"},
        {"y major, end", 100, 0, 100, 0, 0, "0.100"},
    };
    for (const CurveCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TfmMainForm::CalcCurve(c.t, c.x1, c.y1, c.x2, c.y2), QString(c.text))
            << "t=" << c.t << " (" << c.x1 << "," << c.y1 << ")->(" << c.x2 << "," << c.y2 << ")";
        EXPECT_EQ(connectionCurvePointText(c.t, c.x1, c.y1, c.x2, c.y2), QString(c.text));
    }
}

TEST(ConnectionCurve, ShortConnectionsAreStraightAndTheBulgeStopsAtTwenty) {
    // 40 pixels apart: Floor(40 / 16) = 2 is below 3, so every point is on the line.
    for (int t = 0; t <= 40; ++t)
        EXPECT_EQ(connectionCurvePoint(t, 10, 5, 50, 5), QPoint(10 + t, 5)) << t;
    // 48 pixels apart is the shortest bulging curve: amplitude 3.
    EXPECT_EQ(connectionCurvePoint(24, 0, 0, 48, 0), QPoint(26, -3));
    // 400 pixels apart would bulge 25; it is held at 20, as it is from 320 pixels on.
    EXPECT_EQ(connectionCurvePoint(200, 0, 0, 400, 0), QPoint(219, -20));
    EXPECT_EQ(connectionCurvePoint(160, 0, 0, 320, 0), QPoint(179, -20));
    EXPECT_EQ(connectionCurvePoint(152, 0, 0, 304, 0), QPoint(170, -19));
}

TEST(ConnectionCurve, CurveStepsOnePixelAlongTheLongerAxis) {
    const QPolygon curve = connectionCurve(QPoint(10, 20), QPoint(110, 70));
    ASSERT_EQ(curve.size(), 101);
    for (int t = 0; t < curve.size(); ++t)
        EXPECT_EQ(curve[t], connectionCurvePoint(t, 10, 20, 110, 70));
    EXPECT_EQ(curve.first(), QPoint(10, 20));
    // Diagonal: the curve leaves the straight line toward the upper right.
    EXPECT_GT(curve[50].x(), 60);
    EXPECT_LT(curve[50].y(), 45);
}

TEST(ConnectionCurve, CoincidingEndsGiveNoCurve) {
    EXPECT_TRUE(connectionCurve(QPoint(30, 30), QPoint(30, 30)).isEmpty());
    // The point form stays defined there too (no division by a zero span).
    EXPECT_EQ(connectionCurvePoint(0, 30, 30, 30, 30), QPoint(30, 30));
}

TEST(CurveDrawing, CurveIsDrawnWithTheLinePenAndNothingForOnePoint) {
    ProjectDataFixture data;
    VirtualTable& lines = *data.vtPlacedLines;
    TestLine curve;
    curve.kind = 7;
    curve.a = QPoint(20, 100);
    curve.b = QPoint(220, 100);
    curve.width = 0; // still drawn, one pixel wide
    curve.colour = 0x0000FF;
    appendLine(lines, curve);
    TestLine dot = curve;
    dot.firstTag = 1000002;
    dot.a = dot.b = QPoint(300, 50);
    dot.width = 3;
    appendLine(lines, dot);

    FixedTextMeasure measure;
    PictureCache pictures;
    QImage image = whiteImage(400, 200);
    QPainter painter(&image);
    LineRenderer(measure, pictures).paint(painter, PlanLines::read(lines, 1));
    painter.end();

    const QColor red(255, 0, 0);
    // Every curve point is drawn, and the drawing bulges 12 pixels up in the middle.
    for (int t = 0; t <= 200; t += 10) {
        const QPoint p = connectionCurvePoint(t, 20, 100, 220, 100);
        EXPECT_EQ(image.pixelColor(p).rgb(), red.rgb()) << t;
    }
    EXPECT_EQ(rowsWithColour(image, 132, red), QVector<int>({88}));
    EXPECT_EQ(countInk(image, QRect(280, 30, 40, 40)), 0);
}

} // namespace

namespace {

// Ends of a damaged or hostile record: the curve stays within a bounded number of points and
// its ends stay where they were, without overflowing.
TEST(ConnectionCurve, FarEndsGiveABoundedCurveFromEndToEnd) {
    constexpr int low = std::numeric_limits<int>::min();
    constexpr int high = std::numeric_limits<int>::max();
    struct Case {
        const char* name;
        QPoint a, b;
    };
    const Case cases[] = {
        {"10^9 apart", QPoint(10, 10), QPoint(1000000010, 10)},
        {"10^9 apart on y", QPoint(10, 10), QPoint(10, 1000000010)},
        {"integer limits", QPoint(low, low), QPoint(high, high)},
        {"integer limits crossed", QPoint(high, low), QPoint(low, high)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QPolygon curve = connectionCurve(c.a, c.b);
        ASSERT_GT(curve.size(), 1);
        EXPECT_LE(curve.size(), MaxCurvePoints);
        EXPECT_EQ(curve.first(), connectionCurvePoint(0, c.a.x(), c.a.y(), c.b.x(), c.b.y()));
        const int span = connectionCurveSpan(c.a.x(), c.a.y(), c.b.x(), c.b.y());
        EXPECT_GT(span, 0);
        EXPECT_EQ(curve.last(), connectionCurvePoint(span, c.a.x(), c.a.y(), c.b.x(), c.b.y()));
    }
    // Spans below the bound keep one point per pixel.
    EXPECT_EQ(connectionCurve(QPoint(0, 0), QPoint(MaxCurvePoints - 2, 0)).size(),
              MaxCurvePoints - 1);
}

} // namespace
