// The plan frame's rules with no window: the frames of the actions, the alignment check and its
// report, and the zoom and scroll arithmetic that brings the frame to the screen.
#include "plan/plan_frame.h"
#include "plan/plan_geometry.h"

#include <gtest/gtest.h>

namespace {

// A 1000 x 800 picture at zoom 1, offsets 0, a frame around it and the legend far away.
PlanFrameInput pictureOnly(int code) {
    PlanFrameInput in;
    in.code = code;
    in.ImageWidth = 1000;
    in.ImageHeight = 800;
    in.zoom = planZoomFactorExtended("0");
    in.LL = 2000;
    in.LT = 10;
    in.LR = 2175;
    in.LB = 40;
    return in;
}

PlanFrameInput checkOf(QVector<FrameItem> ends, QVector<FrameItem> components) {
    PlanFrameInput in;
    in.code = FrameCheck;
    in.TLX = 100;
    in.TLY = 100;
    in.BRX = 600;
    in.BRY = 500;
    // The legend inside the frame, clear of the items.
    in.LL = 400;
    in.LT = 120;
    in.LR = 575;
    in.LB = 150;
    in.lineEnds = std::move(ends);
    in.components = std::move(components);
    return in;
}

TEST(PlanFrameActions, PictureFramesWithAndWithoutMargin) {
    const auto two = planFrameOf(pictureOnly(FramePicture));
    ASSERT_TRUE(two);
    EXPECT_EQ(two->topLeftHandle(), QPoint(0, 0));
    EXPECT_EQ(two->bottomRightHandle(), QPoint(974, 774));
    const auto three = planFrameOf(pictureOnly(FramePictureWithMargin));
    ASSERT_TRUE(three);
    // Widening never goes below the plan's origin.
    EXPECT_EQ(three->topLeftHandle(), QPoint(0, 0));
    EXPECT_EQ(three->bottomRightHandle(), QPoint(1024, 824));
}

TEST(PlanFrameActions, PictureFrameRoundsTheZoomedSizeUp) {
    const struct {
        const char* name;
        const char* zoom;
        int width; // x2 + 1: the zoomed width rounded up
    } cases[] = {{"percent", "80%", 800},
                 {"two steps in", "2", 1210},
                 {"one step out", "-1", 910},
                 {"150 percent", "150%", 1500},
                 {"fraction rounded up", "33.3%", 333}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlanFrameInput in = pictureOnly(FramePicture);
        in.zoom = planZoomFactorExtended(c.zoom);
        const auto frame = planFrameOf(in);
        ASSERT_TRUE(frame) << c.zoom;
        EXPECT_EQ(frame->x2 + 1, c.width) << c.zoom;
    }
    // Offsets move the picture frame with the picture.
    PlanFrameInput in = pictureOnly(FramePicture);
    in.HorizontalOffset = 30;
    in.VerticalOffset = 40;
    const auto frame = planFrameOf(in);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->x1, 30);
    EXPECT_EQ(frame->y1, 40);
    EXPECT_EQ(frame->x2, 1029);
    EXPECT_EQ(frame->y2, 839);
}

TEST(PlanFrameActions, ScreenFramesLeaveRoomForTheBars) {
    PlanFrameInput in;
    in.page = QSize(900, 700);
    in.ax = 18;
    in.ay = 0;
    in.scroll = QPoint(120, 60);
    in.code = FramePageAtOrigin;
    const auto origin = planFrameOf(in);
    ASSERT_TRUE(origin);
    EXPECT_EQ(origin->x1, 0);
    EXPECT_EQ(origin->y1, 0);
    EXPECT_EQ(origin->x2, 881);
    EXPECT_EQ(origin->y2, 699);
    in.code = FrameScreen;
    const auto screen = planFrameOf(in);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->topLeftHandle(), QPoint(120, 60));
    EXPECT_EQ(screen->x2, 120 + 881);
    EXPECT_EQ(screen->y2, 60 + 699);
}

TEST(PlanFrameActions, ChecksAndUnknownCodesSetNoFrame) {
    for (const int code : {6, 7, 8, -1})
        EXPECT_FALSE(planFrameOf(pictureOnly(code))) << code;
}

TEST(PlanFrameActions, ItemsFrameTakesTheWholeGlyphAndTheLegend) {
    PlanFrameInput in = pictureOnly(FrameItemsAndLegend);
    in.LL = 700;
    in.LT = 300;
    in.LR = 875;
    in.LB = 330;
    in.lineEnds = {{200, 250}, {260, 180}};
    in.components = {{400, 220, 32}};
    const auto frame = planFrameOf(in);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->x1, 150);
    EXPECT_EQ(frame->y1, 130);
    EXPECT_EQ(frame->x2, 875 + 1 + 50);
    EXPECT_EQ(frame->y2, 330 + 1 + 50);
    // A 32-pixel glyph reaching past the legend's edge widens the frame to its last pixel.
    in.components = {{860, 320, 32}};
    const auto wider = planFrameOf(in);
    ASSERT_TRUE(wider);
    EXPECT_EQ(wider->x2, 892 + 1 + 50);
    EXPECT_EQ(wider->y2, 352 + 1 + 50);
}

TEST(PlanFrameActions, ItemsFrameOfAnEmptyPlanRunsFromTheOrigin) {
    PlanFrameInput in = pictureOnly(FrameItemsAndLegend);
    in.LL = 300;
    in.LT = 200;
    in.LR = 475;
    in.LB = 230;
    const auto frame = planFrameOf(in);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->topLeftHandle(), QPoint(0, 0));
    EXPECT_EQ(frame->x2, 475 + 1 + 50);
    EXPECT_EQ(frame->y2, 230 + 1 + 50);
    // Action 5 frames the picture and the legend.
    in.code = FrameItemsLegendPicture;
    const auto five = planFrameOf(in);
    ASSERT_TRUE(five);
    EXPECT_EQ(five->topLeftHandle(), QPoint(0, 0));
    EXPECT_EQ(five->x2, 999 + 1 + 50);
    EXPECT_EQ(five->y2, 799 + 1 + 50);
}

TEST(PlanFrameActions, UnionFrameIgnoresAnItemBoxWithACornerAtZero) {
    PlanFrameInput in = pictureOnly(FrameItemsLegendPicture);
    in.HorizontalOffset = 100;
    in.VerticalOffset = 100;
    in.LL = 300;
    in.LT = 300;
    in.LR = 475;
    in.LB = 330;
    // The only component sits at x = 0: the box's minimum is 0 and says nothing.
    in.components = {{0, 60, 16}};
    const auto frame = planFrameOf(in);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->x1, 50);
    EXPECT_EQ(frame->y1, 50);
    // With both corners set the box pulls the frame out.
    in.components = {{40, 60, 16}};
    const auto pulled = planFrameOf(in);
    ASSERT_TRUE(pulled);
    EXPECT_EQ(pulled->x1, 0);
    EXPECT_EQ(pulled->y1, 10);
    // The far corner takes the item box too.
    in.components = {{40, 60, 16}, {1500, 900, 16}};
    const auto far = planFrameOf(in);
    ASSERT_TRUE(far);
    EXPECT_EQ(far->x2, 1516 + 1 + 50);
    EXPECT_EQ(far->y2, 916 + 1 + 50);
}

TEST(PlanFrameActions, ItemBoxCornersAtZeroTakeTheFirstComponent) {
    // Line ends start the box at the first end; its max corner is the end's own position.
    EXPECT_EQ(frameItemBox({{10, 20}}, {}).maxX, 26);
    // No line ends: the box starts at 0 and the first component fills all four.
    const FrameItemBox box = frameItemBox({}, {{300, 200, 20}, {100, 400, 16}});
    EXPECT_EQ(box.minX, 100);
    EXPECT_EQ(box.minY, 200);
    EXPECT_EQ(box.maxX, 320);
    EXPECT_EQ(box.maxY, 416);
    // An end at x = 0 leaves minX unset, so the first component's x replaces it.
    const FrameItemBox zero = frameItemBox({{0, 50}}, {{300, 200, 16}});
    EXPECT_EQ(zero.minX, 300);
    EXPECT_EQ(zero.minY, 50);
}

TEST(PlanFrameActions, CrossedResultIsNoFrame) {
    PlanFrameRect r{100, 100, 124, 200};
    EXPECT_TRUE(r.crossed());
    r.x2 = 125;
    EXPECT_FALSE(r.crossed());
    r.y2 = 50;
    EXPECT_TRUE(r.crossed());
    // A page with no size gives a crossed frame for action 0.
    PlanFrameInput in;
    in.code = FramePageAtOrigin;
    const auto frame = planFrameOf(in);
    ASSERT_TRUE(frame);
    EXPECT_TRUE(frame->crossed());
}

TEST(PlanFrameCheck, ItemsOnTheFrameEdgesCountAsOutside) {
    const struct {
        const char* name;
        FrameItem item;
        bool outside;
    } cases[] = {
        {"X = TLX", {100, 200}, true},
        {"just inside", {101, 200}, false},
        {"X + 16 = BRX", {584, 200}, true},
        {"just inside the right edge", {583, 200}, false},
        {"Y = TLY", {200, 100}, true}, // Y = TLY
        {"Y + 16 = BRY", {200, 484}, true},
        {"just inside the bottom edge", {200, 483}, false},
        {"beyond the top-left corner", {50, 50}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FrameCheckCounts ends = checkFrameAlignment(checkOf({c.item}, {}));
        EXPECT_EQ(ends.endsOutside, c.outside ? 1 : 0) << c.item.x << "," << c.item.y;
        const FrameCheckCounts comps = checkFrameAlignment(checkOf({}, {c.item}));
        EXPECT_EQ(comps.componentsOutside, c.outside ? 1 : 0) << c.item.x << "," << c.item.y;
    }
}

TEST(PlanFrameCheck, ComponentsAreCheckedAtSixteenPixels) {
    // A 32-pixel glyph whose left 16 pixels lie inside the frame.
    const FrameCheckCounts counts = checkFrameAlignment(checkOf({}, {{570, 200, 32}}));
    EXPECT_EQ(counts.componentsOutside, 0);
    EXPECT_EQ(counts.total(), 0);
}

TEST(PlanFrameCheck, ItemsUnderTheLegendAndTheLegendOutside) {
    // Overlapping the legend's box by one pixel counts; touching it does not.
    PlanFrameInput in = checkOf({{385, 130}, {384, 130}}, {{570, 149, 20}, {500, 150, 20}});
    FrameCheckCounts counts = checkFrameAlignment(in);
    EXPECT_EQ(counts.endsInLegend, 1);
    EXPECT_EQ(counts.componentsInLegend, 1);
    EXPECT_FALSE(counts.legendOutside);
    // The legend must lie strictly inside the frame.
    for (const int right : {600, 620}) {
        in.LR = right;
        EXPECT_TRUE(checkFrameAlignment(in).legendOutside) << right;
    }
    in.LR = 599;
    EXPECT_FALSE(checkFrameAlignment(in).legendOutside);
    in.LL = 100;
    EXPECT_TRUE(checkFrameAlignment(in).legendOutside);
}

TEST(PlanFrameCheck, ReportTexts) {
    PlanFrameInput in = checkOf({{50, 50}, {700, 200}}, {});
    in.LR = 650; // the legend crosses the frame's right edge
    const FrameCheckCounts counts = checkFrameAlignment(in);
    EXPECT_EQ(alignmentCheckText(counts),
              QString("2  Line Ends Outside Frame\nPart of Legend Outside Frame"));
    const AlignmentReport report = alignmentReport(FrameCheck, counts, "Ground Floor");
    EXPECT_EQ(report.caption, QString("Alignment check on plan: Ground Floor"));
    EXPECT_EQ(report.mode, QString("Show"));
    EXPECT_EQ(report.milliseconds, 3000);

    FrameCheckCounts all;
    all.endsOutside = 1;
    all.endsInLegend = 2;
    all.componentsOutside = 3;
    all.componentsInLegend = 4;
    EXPECT_EQ(alignmentCheckText(all),
              QString("1  Line Ends Outside Frame\n2  Line Ends Inside Legend\n3  Components "
                      "Outside Frame\n4  Components Inside Legend\n"));
}

TEST(PlanFrameCheck, AllWellIsReportedByCodeSevenOnly) {
    const FrameCheckCounts none;
    const AlignmentReport seven = alignmentReport(FrameCheckReportingOk, none, "P");
    EXPECT_EQ(seven.caption, QString("Alignment check ..."));
    EXPECT_EQ(seven.text, QString("Alignment Ok"));
    EXPECT_EQ(seven.mode, QString("Show"));
    EXPECT_EQ(seven.milliseconds, 1000);
    for (const int code : {0, 2, 5, 6}) {
        const AlignmentReport hidden = alignmentReport(code, none, "P");
        EXPECT_TRUE(hidden.mode.isEmpty()) << code;
        EXPECT_TRUE(hidden.caption.isEmpty()) << code;
        EXPECT_EQ(hidden.milliseconds, 0) << code;
    }
}

TEST(PlanFrameZoom, MultiplierFillsTheBoxAndRefusesCrossedHandles) {
    // Frame columns 0 .. 499 and rows 0 .. 299; the box 1000 x 900 usable.
    const auto m = frameZoomMultiplier(QPoint(0, 0), QPoint(475, 275), QSize(1000, 900));
    ASSERT_TRUE(m);
    EXPECT_NEAR(double(*m), 1000.0 / 499 * 0.95, 1e-12);
    EXPECT_EQ(frameZoomPercent(100, *m, MinimumZoomPercent), 190);
    // Handles dragged past each other, or no box: no zoom at all.
    EXPECT_FALSE(frameZoomMultiplier(QPoint(300, 300), QPoint(200, 400), QSize(1000, 900)));
    EXPECT_FALSE(frameZoomMultiplier(QPoint(300, 300), QPoint(400, 299), QSize(1000, 900)));
    EXPECT_FALSE(frameZoomMultiplier(QPoint(0, 0), QPoint(475, 275), QSize(0, 900)));
    // Handles on top of each other still frame 25 pixels.
    EXPECT_TRUE(frameZoomMultiplier(QPoint(300, 300), QPoint(300, 300), QSize(1000, 900)));
    // A huge frame does not zoom below the least zoom.
    EXPECT_EQ(frameZoomPercent(100, 0.01L, MinimumZoomPercent), MinimumZoomPercent);
}

TEST(PlanFrameZoom, ScrollToFrameMovesOnlyScrollingDirections) {
    EXPECT_EQ(scrollToFrame(QPoint(300, 200), QPoint(10, 20), QSize(2000, 1500), QSize(800, 600)),
              QPoint(300, 200));
    EXPECT_EQ(scrollToFrame(QPoint(300, 200), QPoint(10, 20), QSize(800, 1500), QSize(800, 600)),
              QPoint(10, 200));
    EXPECT_EQ(scrollToFrame(QPoint(300, 200), QPoint(10, 20), QSize(2000, 600), QSize(800, 600)),
              QPoint(300, 20));
}

} // namespace
