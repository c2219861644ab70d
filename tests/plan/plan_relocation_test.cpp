// Relocation of plan positions with their picture, the frame and legend limits, the change
// letters and what a save does for each, and the zoom and distance boxes' input rules.
#include "plan/plan_relocation.h"

#include <gtest/gtest.h>

namespace {

// Builds a relocation from two zoom percentages and a fixed point, with no movement unless one is
// given. The old percentage is cut to a whole number.
PlanRelocation zoom(double from, double to, QPoint fixed, QPoint move = QPoint()) {
    PlanRelocation r;
    // The new percentage goes first and the old one second, the reverse of this helper's own
    // parameters: 100 to 150 gives a ratio of 0.5.
    r.ratio = zoomRatio(to, int(from));
    r.fixed = fixed;
    r.move = move;
    return r;
}

// Distances are measured from the fixed point, so x grows by (140 - 40) x 1.0 = 100 when the zoom
// doubles, while y, whose fixed value is 0, grows by its full 60.
TEST(PlanRelocation, ZoomRoundTripsKeepOrShiftItemsAsTheExtendedProductGives) {
    // 100 -> 200 -> 100: (240, 120) to (140, 60) and back, the picture's top left at (40, 0).
    EXPECT_EQ(zoom(100, 200, {40, 0}).point({140, 60}), QPoint(240, 120));
    EXPECT_EQ(zoom(200, 100, {40, 0}).point({240, 120}), QPoint(140, 60));
    // 100 -> 150 -> 100: (140, 60) to (190, 90), then to (141, 61): r = 100 / 150 - 1 is the
    // double just above -1/3, and 150 x r, 90 x r cut to -49 and -29.
    const QPoint there = zoom(100, 150, {40, 0}).point({140, 60});
    EXPECT_EQ(there, QPoint(190, 90));
    EXPECT_EQ(zoom(150, 100, {40, 0}).point(there), QPoint(141, 61));
    // A product in double precision would round 150 x r to -50 and give (140, 60) back.
    const double r = zoomRatio(100, 150);
    // Checks the test's own premise: if plain double arithmetic did not reach -50 here, these
    // numbers could not tell the two precisions apart.
    EXPECT_EQ(int(150.0 * r), -50);
    EXPECT_EQ(relocatedCoordinate(190, 0, 40, r), 141);
}

// Each expected value is value + move + the whole part of (value - fixed) x ratio. For 140 moved
// by -20 at ratio 1.0 that is 140 - 20 + 100 = 220; scaling the moved position instead would give
// 200.
TEST(PlanRelocation, IncrementsTruncateTowardZeroAndMovesAddUnscaled) {
    const struct {
        const char* name;
        int value, move, fixed;
        double ratio;
        int expected;
    } cases[] = {
        {"-7 x 0.1 gives 0, not -1", 33, 0, 40, 0.1, 33},
        {"left of the fixed point a zoom-in moves further left", 20, 0, 40, 0.5, 10},
        {"a move alone", 140, 20, 40, 0.0, 160},
        {"move and zoom: the movement is not scaled", 140, -20, 40, 1.0, 220},
        {"an item may leave the plan's left edge", 5, -20, 0, 0.0, -15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(relocatedCoordinate(c.value, c.move, c.fixed, c.ratio), c.expected)
            << c.value << " " << c.move << " " << c.ratio;
    }
}

// An old zoom of zero or less cannot be divided by, so the ratio becomes 0 and the relocation is
// reduced to its movement.
TEST(PlanRelocation, NoOldZoomGivesNoRatio) {
    EXPECT_EQ(zoomRatio(110, 0), 0.0);
    EXPECT_EQ(zoomRatio(110, -5), 0.0);
    EXPECT_DOUBLE_EQ(zoomRatio(110, 100), 0.1);
    // Extreme rows never overflow.
    EXPECT_EQ(relocatedCoordinate(2000000000, 2000000000, 0, 0), 2147483647);
}

TEST(PlanRelocation, FrameHandlesAreClampedAndTheLegendMovesFirst) {
    PlanFrameHandles h;
    h.topLeft = {10, 5};
    h.bottomRight = {30, 20};
    h.legend = {8, 100};
    PlanRelocation left20;
    left20.move = {-20, 0};
    const PlanFrameHandles moved = relocatedFrameHandles(h, left20);
    // Moved 20 left: the top-left stops at 0, not -10; the bottom-right stays 25 past it.
    EXPECT_EQ(moved.topLeft, QPoint(0, 5));
    // Only x was moved, yet y changes as well: 20 is less than 5 + 25, so the minimum distance
    // from the top-left handle raises it to 30.
    EXPECT_EQ(moved.bottomRight, QPoint(25, 30));
    // The legend: max(8 - 20, 0) = 0, no zoom increment.
    EXPECT_EQ(moved.legend, QPoint(0, 100));

    // With a zoom the legend's increment comes after the clamp, from its old place, unlimited.
    PlanRelocation both = zoom(100, 200, {40, 0}, {-20, 0});
    // Starts again from the original handles, not from the moved ones, so the two relocations do
    // not add up.
    const PlanFrameHandles zoomed = relocatedFrameHandles(h, both);
    EXPECT_EQ(zoomed.legend, QPoint(0 + (8 - 40), 200));
    EXPECT_EQ(zoomed.topLeft, QPoint(0, 10));      // 10 - 20 - 30 = -40, raised to 0
    EXPECT_EQ(zoomed.bottomRight, QPoint(25, 40)); // 30 - 20 - 10 = 0, raised to 25
}

// The result tells whether the letter was new. A repeated change neither adds a letter nor moves
// the earlier one, so L stays before N.
TEST(PlanChangeLetters, EachLetterOnceInTheOrderMade) {
    QString letters;
    EXPECT_TRUE(addChangeLetter(letters, PlanChange::Zoom));
    EXPECT_FALSE(addChangeLetter(letters, PlanChange::Zoom));
    EXPECT_TRUE(addChangeLetter(letters, PlanChange::Location));
    EXPECT_TRUE(addChangeLetter(letters, PlanChange::Name));
    EXPECT_FALSE(addChangeLetter(letters, PlanChange::Location));
    EXPECT_EQ(letters, "ZLN");
}

// Without relocation only the change count can remain, and it depends solely on whether there are
// letters. With relocation the frame is written even when nothing changed, except in the row whose
// frame state is SCREEN.
TEST(PlanChangeLetters, WhatASaveDoesForEachLetter) {
    const struct {
        const char* name;
        const char* letters;
        bool adjust;
        const char* frameState;
        bool components, lines, measurement, frame, legend, count;
    } cases[] = {
        {"name with relocation", "N", true, "", true, true, false, true, false, true},
        {"name without relocation", "N", false, "", false, false, false, false, false, true},
        {"measurement", "M", true, "", false, true, true, true, false, true},
        {"legend columns", "D", true, "", false, false, false, true, true, true},
        {"zoom of a screen frame", "Z", true, "SCREEN", true, true, false, false, false, true},
        {"location", "L", true, "", true, true, false, true, false, true},
        {"tab order", "P", true, "", false, false, false, true, false, true},
        {"no change", "", true, "", false, false, false, true, false, false},
        {"no change, no relocation", "", false, "", false, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PlanSaveSteps s = planSaveSteps(c.letters, c.adjust, c.frameState);
        EXPECT_EQ(s.components, c.components);
        EXPECT_EQ(s.lines, c.lines);
        EXPECT_EQ(s.measurementText, c.measurement);
        // Shares the measurement column with the text above, so the table requires both steps to
        // be switched together.
        EXPECT_EQ(s.cableLengths, c.measurement);
        EXPECT_EQ(s.frame, c.frame);
        EXPECT_EQ(s.legendPosition, c.legend);
        EXPECT_EQ(s.countChange, c.count);
    }
}

TEST(PlanDetailsInput, MeasurementTextsAndZoomFactors) {
    EXPECT_EQ(measurementItemText(12.5), "12.5 mtrs");
    EXPECT_EQ(measurementItemText(3), "3 mtrs");
    EXPECT_DOUBLE_EQ(zoomFactorOfPercent(150), 1.5);
    EXPECT_DOUBLE_EQ(zoomFactorOfPercent(100), 1.0);
}

// The lower limit of 10 gives way when the box still holds the percentage it was shown with, so a
// plan already at 5 can be saved at 5. Zero is refused even then. At the upper end the limit is
// five characters: 99999 passes and 100000 does not.
TEST(PlanDetailsInput, ZoomBoxRefusesWhatCannotBeStored) {
    const struct {
        const char* name;
        const char* text;
        int atShow;
        bool ok;
        double percent;
    } cases[] = {
        {"above 100 percent", "120", 100, true, 120},
        {"smallest zoom", "10", 100, true, 10},
        {"below the smallest zoom", "9", 100, false, 0},
        {"zero", "0", 100, false, 0},
        {"zero at zero", "0", 0, false, 0},
        {"empty", "", 100, false, 0},
        {"letters", "abc", 100, false, 0},
        {"below the smallest, as at show", "5", 5, true, 5},
        {"fraction", "12.5", 100, true, 12.5},
        {"two points", "1.2.3", 100, false, 0},
        {"largest the field holds", "99999", 100, true, 99999},
        {"longer than the field", "100000", 100, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ZoomInput in = readZoomBox(c.text, c.atShow);
        EXPECT_EQ(in.ok(), c.ok) << c.text;
        // The percentage is compared only for accepted input; the zeros in the refused rows are
        // fillers and promise nothing about the field.
        if (c.ok) {
            EXPECT_EQ(in.percent, c.percent) << c.text;
        } else {
            EXPECT_EQ(in.message, ZoomBoxRefusal) << c.text;
        }
    }
}

// Other characters are dropped before the number is read, so "1a2" gives 12 and "abc" leaves
// nothing, which counts as zero. The zoom box refuses both empty text and letters. More than one
// point is an error here, even with no digits.
TEST(PlanDetailsInput, DistanceBoxTakesOneDecimalNumber) {
    const struct {
        const char* name;
        const char* text;
        bool ok;
        double mtrs;
    } cases[] = {
        {"one decimal", "12.5", true, 12.5},  {"empty is zero", "", true, 0},
        {"letters are zero", "abc", true, 0}, {"digits only are kept", "1a2", true, 12},
        {"two points", "1.2.3", false, 0},    {"only points", "..", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DistanceInput in = readDistanceBox(c.text);
        EXPECT_EQ(in.ok(), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(in.mtrs, c.mtrs) << c.text;
        }
    }
}

TEST(PlanDetailsInput, CentreAndAbsoluteMoves) {
    // ((page width - 175) - picture width) div 2, truncating toward zero.
    EXPECT_EQ(centredPicturePosition({1200, 800}, 175, {500, 301}), QPoint(262, 249));
    // A picture larger than the room gets a negative position. Here -75 / 2 = -37.5 must become
    // -37; rounding down would give -38.
    EXPECT_EQ(centredPicturePosition({600, 300}, 175, {500, 401}), QPoint(-37, -50));
    // 10 right (total 10, picture at 40 + 10), then Top Left: total = -HorizontalOffset.
    EXPECT_EQ(absoluteMoveTotal({10, 0}, {50, 20}, {0, 0}), QPoint(-40, -20));
}

} // namespace
