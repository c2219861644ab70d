// The line-end drop over the line rows and the fake plan view: plain ends, ends linked to a
// component, image items, memo boxes and measurement items.
#include "cabling/line_end_drop.h"

#include "support/plan_rows.h"

#include <gtest/gtest.h>

namespace {

// The tag is also written out in the item name "LineEnd1000000" that the tests look up, so a new
// value means changing those texts too. A has to stay below B, because the image and memo cases
// depend on which end has the lower tag.
constexpr int A = 1000000; // the lower end's tag
constexpr int B = 1000001;

// Locating the tag moves the current record of rows.lines. Checks on the record that a drop leaves
// current therefore have to come before the first call.
QPoint rowOf(PlanRows& rows, int tag) {
    EXPECT_TRUE(rows.lines->locate("LineTag", tag));
    return rows.rowAt(*rows.lines);
}

TEST(LineEndDrop, PlainEnds) {
    struct Case {
        const char* name;
        QPoint release;
        QString link;
        ItemDrop outcome;
        bool linked;
        QPoint location;
    } cases[] = {
        {"released where pressed", {8, 8}, {}, ItemDrop::Click, false, {100, 100}},
        {"within its own box", {24, 24}, {}, ItemDrop::Stayed, false, {100, 100}},
        {"moved", {48, 8}, {}, ItemDrop::Moved, false, {140, 100}},
        {"linked to a component", {48, 8}, "Comp1", ItemDrop::Stayed, true, {100, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlanRows rows;
        rows.addLineEnd(1, B, A, {300, 300});
        // The pressed end is added last so that its record is the current one. dropLineEnd is
        // given no tag and takes the pressed end from the table's position.
        rows.addLineEnd(1, A, B, {100, 100}, 0, c.link);
        const LineEndDrop d =
            dropLineEnd(*rows.lines, rows.view, {c.release, {8, 8}, 1, QSize(0, 0)}, 0, 0);
        EXPECT_EQ(d.outcome, c.outcome);
        EXPECT_EQ(d.linked, c.linked);
        EXPECT_EQ(d.pressedTag, A);
        EXPECT_EQ(d.otherTag, B);
        EXPECT_EQ(rows.lines->asInteger("LineTag"), A); // the pressed end stays current
        // An end moves by release minus press: 48 - 8 = 40 turns x 100 into 140. The release at
        // (24, 24) is 16 away on both axes and still leaves the row at (100, 100).
        EXPECT_EQ(rowOf(rows, A), c.location);
        EXPECT_EQ(rows.view.itemRect("LineEnd1000000").topLeft(), c.location);
        EXPECT_EQ(rowOf(rows, B), QPoint(300, 300));
    }
}

TEST(LineEndDrop, ImageItemLowerEndTakesTheOtherAlong) {
    for (const bool lower : {true, false}) {
        SCOPED_TRACE(lower ? "the lower end moves the image" : "the higher end resizes it");
        PlanRows rows;
        const int pressed = lower ? A : B;
        const int other = lower ? B : A;
        rows.addLineEnd(1, other, pressed, {300, 300}, 8);
        rows.addLineEnd(1, pressed, other, {100, 100}, 8);
        // Released 40 right and 10 down of the pressed point (the end's centre).
        const LineEndDrop d =
            dropLineEnd(*rows.lines, rows.view, {{48, -2}, {8, 8}, 1, QSize(0, 0)}, 0, 0);
        ASSERT_EQ(d.outcome, ItemDrop::Moved);
        // The drag is (48 - 8, -2 - 8) = (40, -10), so the pressed end goes from (100, 100) to
        // (140, 90). Pressing the lower end shifts the other one equally, from (300, 300) to (340,
        // 290).
        EXPECT_EQ(rowOf(rows, pressed), QPoint(140, 90));
        EXPECT_EQ(rowOf(rows, other), lower ? QPoint(340, 290) : QPoint(300, 300));
        EXPECT_EQ(rows.view.itemRect("LineEnd" + QString::number(other)).topLeft(),
                  lower ? QPoint(340, 290) : QPoint(300, 300));
    }
}

TEST(LineEndDrop, MemoBoxMovesItsLowerEnd) {
    PlanRows rows;
    rows.addLineEnd(1, A, B, {100, 100}, 9);
    rows.addLineEnd(1, B, A, {300, 200}, 9);
    // B was added last, so the memo text goes into the row of the end that is about to be pressed.
    rows.lines->edit();
    rows.lines->setValue("MemoText", "Note\r\n");
    rows.lines->post();
    const LineEndDrop d =
        dropLineEnd(*rows.lines, rows.view, {{48, 28}, {8, 8}, 1, QSize(0, 0)}, 0, 0);
    ASSERT_EQ(d.outcome, ItemDrop::Moved);
    EXPECT_EQ(rows.lines->asInteger("LineTag"), B);
    // The anchor (lower end) row moves by the drag; the higher one is placed by the painter.
    EXPECT_EQ(rowOf(rows, A), QPoint(140, 120));
    EXPECT_EQ(rowOf(rows, B), QPoint(300, 200));
    EXPECT_EQ(rows.view.itemRect("LineEnd1000000").topLeft(), QPoint(140, 120));
}

TEST(LineEndDrop, MeasurementItemIsMeasuredAgain) {
    PlanRows rows;
    // The text with the letter patterns belongs to A alone. The drop fills the measured values
    // into B's text and leaves the patterns in A's row for the next measurement.
    rows.addLineEnd(1, A, B, {100, 100}, 12, {}, "W.W x l.l, D.D, a.a");
    rows.addLineEnd(1, B, A, {310, 260}, 12);
    // 10 up and left: the higher end lands on (300, 250).
    const LineEndDrop d =
        dropLineEnd(*rows.lines, rows.view, {{-2, -2}, {8, 8}, 1, QSize(0, 0)}, 5, 100);
    ASSERT_EQ(d.outcome, ItemDrop::Moved);
    EXPECT_EQ(rows.lines->asInteger("LineTag"), B);
    // The ends are 200 apart across and 150 down, so the diagonal is 250. With 5 units to 100
    // pixels that makes 10, 7.5 and 12.5, and the area is 10 x 7.5 = 75.
    EXPECT_EQ(rows.lines->asString("Text"), "10 x 7.5, 12.5, 75");
    ASSERT_TRUE(rows.lines->locate("LineTag", A));
    EXPECT_EQ(rows.lines->asString("Text"), "W.W x l.l, D.D, a.a");
}

} // namespace
