// The group moves of the selection over the placed rows and the fake plan view: where aligning,
// spacing, undoing and nudging put the members and their line ends, which rows are posted, and
// that the selection keeps its Distance order.
#include "placement/component_selection.h"
#include "placement/selection_positions.h"
#include "platform/table/table_field.h"
#include "support/plan_rows.h"

#include <gtest/gtest.h>

namespace {

// Runs each group move on plain rows and a fake view, with no window involved. members() places
// components and selects them at the same points; run() then hands a move a ComponentPositioner
// over those tables, and the tests read the rows back. Two sets of positions matter: the
// selection's rows keep where each member stood when it was selected, which aligning and undoing
// go by, while the placed rows hold where it is now. The post counters show which rows a move
// wrote.
class GroupMoves : public ::testing::Test {
protected:
    GroupMoves() {
        p.comps->AfterPost = [this] { ++componentPosts; };
        p.lines->AfterPost = [this] { ++endPosts; };
    }
    // Components Comp1, Comp2, ... at the points, selected in that order.
    void members(const QVector<QPoint>& at, int glyph = 25) {
        // Tags count from 1 while points and rows count from 0, so the point at index 0 belongs to
        // Comp1.
        for (int i = 0; i < at.size(); ++i) {
            p.addComponent(1, i + 1, at[i], glyph);
            selection.add(*p.comps, i, i);
        }
        // Adding the rows posts them too; the counters are cleared so that they cover the move
        // alone.
        componentPosts = endPosts = 0;
    }
    // A tag that is not there is reported, but the current row's position is still returned, and
    // the lookup moves the table's current row.
    QPoint placedAt(int tag) {
        EXPECT_TRUE(p.comps->locate("ComponentTag", tag));
        return p.rowAt(*p.comps);
    }
    QVector<int> xs() {
        // Relies on the tags running from 1 without a gap, so it does not suit a test that has
        // deleted a component.
        QVector<int> v;
        for (int i = 1; i <= p.comps->recordCount(); ++i)
            v << placedAt(i).x();
        return v;
    }
    QStringList order() const {
        QStringList names;
        for (const SelectionKey& k : selection.members())
            names << k.name;
        return names;
    }
    template <class Move> void run(Move move) {
        // Each move gets a new positioner, so anything carried from one move to the next has to be
        // in the tables or the view.
        ComponentPositioner positioner(*p.comps, *p.lines, p.view);
        move(positioner);
    }

    static std::unique_ptr<VirtualTable> selectionTable() {
        auto t = std::make_unique<VirtualTable>("vtSelectedComponents");
        defineSelectedComponentsFields(*t);
        t->open();
        return t;
    }

    PlanRows p;
    // Members are initialised in the order they are declared: the table, the reference to it, then
    // the selection built on that reference. Changing the order would use one before it exists.
    std::unique_ptr<VirtualTable> table = selectionTable();
    VirtualTable& rows = *table;
    ComponentSelection selection{rows};
    int componentPosts = 0;
    int endPosts = 0;
};

// Positions are the smallest plus a multiple of the step, cut down to whole pixels. With 31/3 the
// second and third land on 10 and 20, from 10.33 and 20.67. With 2/3 the rounded step is slightly
// too small, so three steps come to just under 2 and the last member goes to 1; an ordinary
// floating-point product would round back up to 2.
TEST_F(GroupMoves, SpacingHorizontallyUsesTheRoundedStepAndAnExactProduct) {
    struct Case {
        const char* name;
        QVector<int> x;
        QVector<int> spaced;
    } cases[] = {
        {"step 31/3", {0, 5, 6, 31}, {0, 10, 20, 31}},
        {"the rounded step 2/3 lies below two thirds", {0, 1, 1, 2}, {0, 0, 1, 1}},
        {"three members", {100, 130, 400}, {100, 250, 400}},
        {"selected out of position order", {400, 100, 130}, {400, 100, 250}},
        {"all on one x", {50, 50, 50}, {50, 50, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from new rows, and with them the post hook is gone, so it is attached
        // again. The selection table is a separate object and is emptied by itself.
        p = PlanRows();
        p.comps->AfterPost = [this] { ++componentPosts; };
        rows.emptyTable();
        QVector<QPoint> at;
        // Each member gets its own y, so a change on the axis that is not being spaced would be
        // seen.
        for (int i = 0; i < c.x.size(); ++i)
            at << QPoint(c.x[i], 10 * i);
        members(at);
        const QStringList before = order();
        run([&](ComponentPositioner& pos) { spaceMembers(selection, pos, true, false); });
        EXPECT_EQ(xs(), c.spaced);
        for (int i = 1; i <= c.x.size(); ++i)
            EXPECT_EQ(placedAt(i).y(), 10 * (i - 1)) << "y stays";
        EXPECT_EQ(componentPosts, c.x.size() - 1) << "every member but the smallest is posted";
        EXPECT_EQ(order(), before) << "the selection is in its Distance order again";
        EXPECT_EQ(rows.indexFieldNames(), "Distance");
        // The selection's rows must still hold the positions from before the move, since undo
        // reads them.
        for (int i = 0; i < c.x.size(); ++i)
            EXPECT_EQ(TableField(rows, "LocationX").intAt(rows, i), c.x[i])
                << "the undo positions stay";
    }
}

TEST_F(GroupMoves, SpacingBothWaysOrdersEachPassByItsOwnAxis) {
    // Comp1 is the smallest in x but the largest in y, and Comp3 the largest in x but the middle
    // one in y. Using the x order for both passes would put Comp1 at y 0 and Comp3 at y 90.
    members({{0, 90}, {40, 0}, {90, 30}});
    run([&](ComponentPositioner& pos) { spaceMembers(selection, pos, true, true); });
    // x: 0, 40, 90 -> 0, 45, 90; y: 0 (Comp2), 30 (Comp3), 90 (Comp1) -> 0, 45, 90.
    EXPECT_EQ(placedAt(1), QPoint(0, 90));
    EXPECT_EQ(placedAt(2), QPoint(45, 0));
    EXPECT_EQ(placedAt(3), QPoint(90, 45));
}

TEST_F(GroupMoves, AMemberNotFoundIsPassedOverAndDoesNotCount) {
    members({{0, 0}, {10, 0}, {20, 0}, {60, 0}});
    ASSERT_TRUE(p.comps->locate("ComponentTag", 2));
    // Comp2 stays in the selection while its placed row is gone. The step still comes from all
    // four members, 60 / 3 = 20, but only members that are found move the count on, so Comp4 goes
    // to 40 and not 60.
    p.comps->deleteRecord();
    run([&](ComponentPositioner& pos) { spaceMembers(selection, pos, true, false); });
    // Step 20: the third member is the first found after the smallest.
    EXPECT_EQ(placedAt(3).x(), 20);
    EXPECT_EQ(placedAt(4).x(), 40);
}

TEST_F(GroupMoves, AligningTakesTheFirstMembersStoredPosition) {
    members({{100, 100}, {200, 150}, {300, 170}});
    // A nudge moves everything, the first member included; its stored position stays.
    run([&](ComponentPositioner& pos) { nudgeMembers(selection, pos, {0, 3}); });
    EXPECT_EQ(placedAt(1), QPoint(100, 103));
    // The others go to y 100, where Comp1 was when selected, and not to 103, where the nudge has
    // put it.
    run([&](ComponentPositioner& pos) { alignMembers(selection, pos, AlignAxis::Horizontally); });
    EXPECT_EQ(placedAt(1), QPoint(100, 103)) << "the first member is not moved";
    EXPECT_EQ(placedAt(2), QPoint(200, 100));
    EXPECT_EQ(placedAt(3), QPoint(300, 100));
    run([&](ComponentPositioner& pos) { alignMembers(selection, pos, AlignAxis::Vertically); });
    EXPECT_EQ(placedAt(2), QPoint(100, 100));
    EXPECT_EQ(placedAt(3), QPoint(100, 100));
    EXPECT_EQ(p.view.itemRect("Comp3").topLeft(), QPoint(100, 100)) << "the picture follows";
}

TEST_F(GroupMoves, UndoRestoresAllButTheFirst) {
    members({{100, 100}, {200, 150}});
    run([&](ComponentPositioner& pos) { nudgeMembers(selection, pos, {-1, 0}); });
    run([&](ComponentPositioner& pos) { nudgeMembers(selection, pos, {-1, 0}); });
    // One undo takes back both nudges, because it goes to the position stored at selection and not
    // one step back.
    run([&](ComponentPositioner& pos) { restoreMemberPositions(selection, pos); });
    EXPECT_EQ(placedAt(1), QPoint(98, 100)) << "the first keeps the nudged position";
    EXPECT_EQ(placedAt(2), QPoint(200, 150));
}

TEST_F(GroupMoves, AttachedEndsAreCentredAndCounted) {
    p.addComponent(1, 1, {100, 100}, 25);
    p.addComponent(1, 2, {200, 150}, 25);
    selection.add(*p.comps, 0, 0);
    selection.add(*p.comps, 1, 1);
    // The ends start at places that fit no component, so an end that was moved can be told from
    // one left alone. The last one names Comp2 too but lies on plan 2, which shows that the name
    // by itself does not decide.
    p.addLineEnd(1, 1000000, 1000001, {3, 3}, 2, "Comp1");
    p.addLineEnd(1, 1000001, 1000000, {7, 7}, 2, "Comp2");
    p.addLineEnd(1, 1000002, 1000003, {9, 9}, 2, "Comp2");
    p.addLineEnd(2, 1000004, 1000005, {1, 1}, 2, "Comp2");
    componentPosts = endPosts = 0;
    run([&](ComponentPositioner& pos) { alignMembers(selection, pos, AlignAxis::Horizontally); });
    // (25 - 16) div 2 = 4 inside the component; placed off-centre before.
    for (const int tag : {1000001, 1000002}) {
        SCOPED_TRACE(tag);
        ASSERT_TRUE(p.lines->locate("LineTag", tag));
        // Comp2 is aligned from y 150 to 100, and each of its ends is put at (200 + 4, 100 + 4).
        EXPECT_EQ(p.rowAt(*p.lines), QPoint(204, 104));
        EXPECT_EQ(p.view.itemRect("LineEnd" + QString::number(tag)).topLeft(), QPoint(204, 104));
    }
    ASSERT_TRUE(p.lines->locate("LineTag", 1000000));
    EXPECT_EQ(p.rowAt(*p.lines), QPoint(3, 3)) << "the first member is not moved";
    ASSERT_TRUE(p.lines->locate("LineTag", 1000004));
    EXPECT_EQ(p.rowAt(*p.lines), QPoint(1, 1)) << "another plan's end stays";
    EXPECT_EQ(componentPosts + endPosts, 1 + 2) << "the moved member and its two ends";
    // The lines table must be back on its LineTag order after the move has gone through the
    // attached ends.
    EXPECT_EQ(p.lines->indexFieldNames(), "LineTag");
}

TEST_F(GroupMoves, AligningOnNoAxisMovesNothingButCentresTheEnds) {
    members({{100, 100}, {200, 150}});
    p.addLineEnd(1, 1000000, 1000001, {3, 3}, 2, "Comp2");
    // Comp2 keeps its place, yet its end is still put in the middle: (200 + 4, 150 + 4) = (204,
    // 154).
    run([&](ComponentPositioner& pos) { alignMembers(selection, pos, AlignAxis::None); });
    EXPECT_EQ(placedAt(2), QPoint(200, 150));
    ASSERT_TRUE(p.lines->locate("LineTag", 1000000));
    EXPECT_EQ(p.rowAt(*p.lines), QPoint(204, 154));
}

} // namespace
