// Which line ends the three deletions of the selection take, worked out from the rows, and the
// removal of ends and components with their pictures, on the fake plan view.
#include "placement/placement_rules.h"
#include "placement/selection_deletion.h"
#include "support/plan_rows.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Members A, B and C with lines A-B, B-D, a cable path segment A-C, a label L on A with its
// leader line, and a line from B back to itself.
class MemberLines : public ::testing::Test {
protected:
    // Everything is on plan 1. The six lines add two end rows each, so a test starts with 5
    // component rows and 12 line-end rows. Free names no component on either end, so it must not
    // turn up in what a deletion collects.
    MemberLines() {
        p.addComponent(1, 1, {100, 100}, 25);     // A
        p.addComponent(1, 2, {200, 100}, 25);     // B
        p.addComponent(1, 3, {300, 100}, 25);     // C
        p.addComponent(1, 4, {400, 100}, 25);     // D
        p.addComponent(1, 5, {100, 50}, 20, 903); // L, A's label
        line(AB, "Comp1", "Comp2");
        line(BD, "Comp2", "Comp4");
        line(AC, "Comp1", "Comp3", CablePathKind);
        line(Leader, "Comp1", "Comp5", LabelLineKind);
        line(BB, "Comp2", "Comp2");
        line(Free, QString(), QString());
    }
    // Writes one line as two rows that name each other's tag: line(AB, ...) gives 1000000 and
    // 1000001. The second end takes tag + 1, so the line constants have to stay two apart.
    void line(int tag, const QString& from, const QString& to, int kind = 2) {
        p.addLineEnd(1, tag, tag + 1, {0, 0}, kind, from);
        p.addLineEnd(1, tag + 1, tag, {5, 5}, kind, to);
    }
    static QVector<int> both(std::initializer_list<int> lines) {
        QVector<int> tags;
        for (const int t : lines)
            tags << t << t + 1;
        std::sort(tags.begin(), tags.end());
        return tags;
    }
    // The order in which tags are collected is not under test, so the result is sorted to match
    // both().
    static QVector<int> sorted(QVector<int> v) {
        std::sort(v.begin(), v.end());
        return v;
    }
    QVector<SelectionKey> members(std::initializer_list<int> tags) const {
        QVector<SelectionKey> keys;
        for (const int t : tags)
            keys.append({1, "Comp" + QString::number(t)});
        return keys;
    }

    static constexpr int AB = 1000000, BD = 1000002, AC = 1000004, Leader = 1000006, BB = 1000008,
                         Free = 1000010;
    PlanRows p;
};

TEST_F(MemberLines, EachDeletionTakesItsLines) {
    struct Case {
        const char* name;
        // The collectors share this signature, so one loop can run them all on the same rows.
        QVector<int> (*collect)(const VirtualTable&, const QVector<SelectionKey>&);
        QVector<SelectionKey> members;
        QVector<int> ends;
    };
    const Case cases[] = {
        {"between A, B, C: A-B and B's own loop, not the cable path", endsBetweenMembers,
         members({1, 2, 3}), both({AB, BB})},
        {"between A and D: nothing", endsBetweenMembers, members({1, 4}), {}},
        {"one end on A, B, C: B-D only", endsWithOneEndOnMembers, members({1, 2, 3}), both({BD})},
        {"one end on A and B: B-D and the cable path to C, no leader", endsWithOneEndOnMembers,
         members({1, 2}), both({BD, AC})},
        {"of A and B: every line with an end on them", endsOfMembers, members({1, 2}),
         both({AB, BD, AC, Leader, BB})},
        {"of C: the cable path from A", endsOfMembers, members({3}), both({AC})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sorted(c.collect(*p.lines, c.members)), c.ends);
    }
}

TEST_F(MemberLines, TheLabelIsTheFarEndOfTheLeaderLine) {
    // The leader's near end is on A, a member, so the name on its other end comes back. With B and
    // C, neither end of the leader is on a member.
    EXPECT_EQ(labelsOfMembers(*p.lines, members({1, 2})), QStringList{"Comp5"});
    EXPECT_TRUE(labelsOfMembers(*p.lines, members({2, 3})).isEmpty());
    EXPECT_TRUE(labelsOfMembers(*p.lines, {{2, "Comp1"}}).isEmpty()) << "members of other plans";
}

TEST_F(MemberLines, AnEndWithoutItsPictureStillGoesWithItsLine) {
    // Only the picture is freed. The row of tag 1000001 stays, so the deletion meets a row whose
    // picture is already gone.
    p.view.freeItem("LineEnd" + QString::number(AB + 1));
    deleteLineEnds(*p.lines, p.view, endsBetweenMembers(*p.lines, members({1, 2})));
    for (const int tag : {AB, AB + 1, BB, BB + 1}) {
        SCOPED_TRACE(tag);
        EXPECT_FALSE(p.lines->locate("LineTag", tag));
        EXPECT_FALSE(p.view.hasItem("LineEnd" + QString::number(tag)));
    }
    EXPECT_TRUE(p.lines->locate("LineTag", BD + 1));
    // 12 end rows less the two of A-B and the two of B's loop leave 8.
    EXPECT_EQ(p.lines->recordCount(), 8);
}

TEST_F(MemberLines, ComponentsGoByPlanAndName) {
    p.addComponent(2, 9, {0, 0}, 25);
    // The edit works on the current row, which has to be the one just added for plan 2.
    p.comps->edit();
    p.comps->setValue("Name", "Comp1"); // the same name on another plan stays
    p.comps->post();
    // Comp7 has no row, so it adds nothing to the count. Of the 6 rows 5 remain, one of them the
    // Comp1 of plan 2.
    EXPECT_EQ(deletePlacedComponents(*p.comps, p.view, 1, {"Comp1", "Comp7"}), 1);
    EXPECT_FALSE(p.comps->locate("TabLocationTag;Name", QVariantList{1, "Comp1"}));
    EXPECT_TRUE(p.comps->locate("TabLocationTag;Name", QVariantList{2, "Comp1"}));
    EXPECT_EQ(p.comps->recordCount(), 5);
}

} // namespace
