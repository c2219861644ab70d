// The component drop over the placed rows and the fake plan view: where it lands, what follows
// it and when the plan must be measured again.
#include "placement/component_drop.h"

#include "common/shared_numbers.h"
#include "support/plan_rows.h"

#include <gtest/gtest.h>

namespace {

// The new place is the old one plus release minus press, then clamped and snapped. Released at 80
// after a press at 12, the component moves 68 to the right: 100 becomes 168, already a multiple of
// 8. Released at 75 it would be 163, and step 8 brings it to 160.
TEST(ComponentDrop, LandsClampedAndSnapped) {
    struct Case {
        const char* name;
        QPoint press, release;
        int step;
        QPoint scroll;
        bool scrolls; // the range exceeds the viewport: 18 kept clear of the bars
        ItemDrop outcome;
        QPoint location;
    } cases[] = {
        {"released where pressed: a click",
         {12, 12},
         {12, 12},
         1,
         {},
         false,
         ItemDrop::Click,
         {100, 100}},
        {"corner offset within the glyph: stays",
         {12, 12},
         {37, 37},
         1,
         {},
         false,
         ItemDrop::Stayed,
         {100, 100}},
        {"one pixel left of the box moves",
         {12, 12},
         {11, 20},
         1,
         {},
         false,
         ItemDrop::Moved,
         {99, 108}},
        {"step 8, released at 80", {12, 12}, {80, 12}, 8, {}, false, ItemDrop::Moved, {168, 96}},
        {"step 8, released at 75", {12, 12}, {75, 12}, 8, {}, false, ItemDrop::Moved, {160, 96}},
        {"purely vertical", {12, 12}, {12, 90}, 1, {}, false, ItemDrop::Moved, {100, 178}},
        {"past the right edge", {12, 12}, {2000, 12}, 1, {}, false, ItemDrop::Moved, {795, 100}},
        {"past the right edge with scroll bars",
         {12, 12},
         {2000, 12},
         1,
         {},
         true,
         ItemDrop::Moved,
         {777, 100}},
        {"scrolled: stored with the scroll",
         {12, 12},
         {80, 12},
         1,
         {40, 30},
         false,
         ItemDrop::Moved,
         {168, 100}},
        {"above the top stops at the visible top",
         {12, 12},
         {12, -500},
         1,
         {0, 30},
         false,
         ItemDrop::Moved,
         {100, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlanRows rows;
        rows.view.scroll = c.scroll;
        rows.addComponent(1, 1, {100, 100}, 25);
        // PlanDrop takes the release before the press, the other way round from the case table.
        // With scroll bars 18 pixels are kept clear, so the right-hand limit goes from 795 to 777.
        const PlanDrop drop{c.release, c.press, c.step, c.scrolls ? QSize(18, 18) : QSize(0, 0)};
        const ComponentDrop d = dropComponent(*rows.comps, *rows.lines, rows.view, drop);
        EXPECT_EQ(d.outcome, c.outcome);
        // The stored row and the item on the view must agree, also when the plan is scrolled. In
        // the last case the pointer asks for 100 - 512 = -412, and the drop stops at 30, the
        // scroll offset.
        EXPECT_EQ(rows.rowAt(*rows.comps), c.location);
        EXPECT_EQ(rows.view.itemRect("Comp1").topLeft(), c.location);
        EXPECT_FALSE(d.remeasure);
    }
}

TEST(ComponentDrop, LinkedEndsOfItsPlanFollowCentred) {
    // The two sizes tell centring from plain copying of the corner. The ends land at the
    // component's corner plus (glyph - 16) / 2 in whole pixels: 4 for a glyph of 25, and 0 for 16.
    for (const int glyph : {25, 16}) {
        SCOPED_TRACE(glyph);
        PlanRows rows;
        rows.addLineEnd(1, 1000000, 1000001, {10, 10}, 0, "Comp1");
        rows.addLineEnd(1, 1000001, 1000000, {300, 300});
        rows.addLineEnd(1, 1000002, 1000003, {10, 10}, 0, "Comp1");
        rows.addLineEnd(2, 1000004, 1000005, {10, 10}, 0, "Comp1"); // same name, other plan
        rows.addComponent(1, 1, {100, 100}, glyph);
        const int half = glyph / 2;
        // Press and release both include half the glyph, so it cancels out and the move is 100
        // right and 20 down for both sizes: (100, 100) becomes (200, 120).
        const PlanDrop drop{{100 + half, 20 + half}, {half, half}, 1, QSize(0, 0)};
        const ComponentDrop d = dropComponent(*rows.comps, *rows.lines, rows.view, drop);
        ASSERT_EQ(d.outcome, ItemDrop::Moved);
        EXPECT_EQ(rows.rowAt(*rows.comps), QPoint(200, 120));
        const QPoint centred = glyph == 25 ? QPoint(204, 124) : QPoint(200, 120);
        for (const int tag : {1000000, 1000002}) {
            ASSERT_TRUE(rows.lines->locate("LineTag", tag));
            EXPECT_EQ(rows.rowAt(*rows.lines), centred) << tag;
            EXPECT_EQ(rows.view.itemRect("LineEnd" + QString::number(tag)).topLeft(), centred);
        }
        // Component names repeat from plan to plan, so the link name alone does not identify an
        // end. The end on plan 2 has the same link and must stay at (10, 10).
        ASSERT_TRUE(rows.lines->locate("LineTag", 1000004));
        EXPECT_EQ(rows.rowAt(*rows.lines), QPoint(10, 10));
        ASSERT_TRUE(rows.lines->locate("LineTag", 1000001));
        EXPECT_EQ(rows.rowAt(*rows.lines), QPoint(300, 300));
        // Following the ends must leave the lines table indexed by LineTag, whatever order the
        // drop used to find them.
        EXPECT_EQ(rows.lines->indexFieldNames(), "LineTag");
        EXPECT_FALSE(d.remeasure);
        EXPECT_GT(rows.view.repaints, 0);
    }
}

TEST(ComponentDrop, MarkersAndCablePathEndsAskForMeasuring) {
    struct Case {
        const char* name;
        int type;
        int kind; // of the linked end
        bool remeasure;
    } cases[] = {
        {"ordinary component, ordinary line", 5, 0, false},
        {"measurement marker", MeasurementMarkerTypeId, 0, true},
        {"an end of a cable path followed", 5, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlanRows rows;
        rows.addLineEnd(1, 1000000, 1000001, {10, 10}, c.kind, "Comp1");
        rows.addComponent(1, 1, {100, 100}, 25, c.type);
        // The move is 68 both ways, well beyond the 25 pixel glyph, so each case is a real move
        // and the flag depends on the component type and the kind of the linked end.
        const PlanDrop drop{{80, 80}, {12, 12}, 1, QSize(0, 0)};
        EXPECT_EQ(dropComponent(*rows.comps, *rows.lines, rows.view, drop).remeasure, c.remeasure);
    }
}

} // namespace
