// The cable calculations window's rules over plain tables: the junction rows of a path, writing a
// path's details back, renaming, deleting and the width steps.
#include "cabling/cable_path_details.h"
#include "support/plan_rows.h"

#include <gtest/gtest.h>

namespace {

// A path of three components on plan 1: Comp1 -> Comp2 -> Comp3 (ends 1000000..1000003), and
// the same identifier's segment on plan 2 (ends 1000004, 1000005).
class CablePathRules : public ::testing::Test {
protected:
    // The order matters: setComponent and setEnd look up rows that must have been added before. A
    // fatal failure in here keeps the test body from running.
    void SetUp() override {
        defineCablePathJunctionsFields(junctions);
        rows.addPlan(1);
        rows.addPlan(2);
        rows.addComponent(1, 1, {10, 10}, 24);
        rows.addComponent(1, 2, {100, 10}, 24);
        rows.addComponent(1, 3, {100, 100}, 24);
        rows.addComponent(2, 4, {10, 10}, 24);
        rows.addComponent(2, 5, {50, 10}, 24);
        for (int i = 1; i <= 5; ++i)
            setComponent(i, "Socket " + QString::number(i));
        addSegment(1, 1000000, "Comp1", "Comp2", "C1");
        addSegment(1, 1000002, "Comp2", "Comp3", "C1");
        addSegment(2, 1000004, "Comp4", "Comp5", "C1");
        // A component's allowance sits on the end that reaches it: 1.5 for Comp2 on 1000001 and
        // 0.7 for Comp3 on 1000003. Comp1 starts the path, so its 0.5 is on the first end. The
        // runs are on the first end of each segment, and 1000002 gets no allowance although it is
        // at Comp2 too.
        setEnd(1000000, {{"CableLengthComponent", 0.5},
                         {"CableLengthRun", 4.2},
                         {"CableSubComponentID", "TPS"}});
        setEnd(1000001, {{"CableLengthComponent", 1.5}});
        setEnd(1000002, {{"CableLengthRun", 3.1}});
        setEnd(1000003, {{"CableLengthComponent", 0.7}});
    }

    void setComponent(int tag, const QString& description) {
        ASSERT_TRUE(rows.comps->locate("ComponentTag", tag));
        rows.comps->edit();
        rows.comps->setValue("ComponentDescription", description);
        rows.comps->post();
    }
    // Uses up two tags, tag and tag + 1, so callers step by two. Both ends get the identifier;
    // lengths, pen and cost item are left to setEnd.
    void addSegment(int plan, int tag, const QString& from, const QString& to, const QString& id) {
        rows.addLineEnd(plan, tag, tag + 1, {0, 0}, 10, from);
        rows.addLineEnd(plan, tag + 1, tag, {0, 0}, 10, to);
        for (int t : {tag, tag + 1})
            setEnd(t, {{"CablePathID", id}});
    }
    // Writes all the values under one edit and post. ASSERT_TRUE returns from this helper only, so
    // a missing tag fails the test but the calling test goes on.
    void setEnd(int tag, std::initializer_list<std::pair<const char*, QVariant>> values) {
        ASSERT_TRUE(rows.lines->locate("LineTag", tag));
        rows.lines->edit();
        for (const auto& [field, value] : values)
            rows.lines->setValue(field, value);
        rows.lines->post();
    }
    // Moves the cursor of rows.lines, so a test that checks recNo has to do so before calling
    // this. componentItem does the same to rows.comps.
    QVariant end(int tag, const char* field) {
        EXPECT_TRUE(rows.lines->locate("LineTag", tag)) << tag;
        return rows.lines->value(field);
    }
    QString componentItem(int tag) {
        EXPECT_TRUE(rows.comps->locate("ComponentTag", tag)) << tag;
        return rows.comps->asString("CableSubComponentID");
    }
    // Reads the ends that rows.lines shows at the time, so a filter set beforehand decides which
    // plans belong to the path. Returns the path's cost item.
    QString build(const QString& id = "C1") {
        return buildCablePathJunctions(*rows.lines, *rows.comps, id, junctions);
    }

    PlanRows rows;
    VirtualTable junctions{"vtCablePathJunctions"};
};

TEST_F(CablePathRules, JunctionRowsAlternateComponentsAndSegments) {
    // Only plan 1's ends are asked for: the identifier on plan 2 is a path of its own there.
    rows.lines->setFilter("TabLocationTag = 1");
    rows.lines->setFiltered(true);
    EXPECT_EQ(build(), "TPS");
    struct Row {
        int order;
        const char* name;
        const char* description;
        double length;
    };
    // Three components and two segments give five rows. A segment row is named after its first end
    // and takes that end's run. A component row takes an allowance: 0.5 from 1000000, 1.5 from
    // 1000001 and 0.7 from 1000003.
    const Row expected[] = {{1, "Comp1", "Socket 1", 0.5},
                            {2, "LineEnd1000000", "Cable Run", 4.2},
                            {3, "Comp2", "Socket 2", 1.5},
                            {4, "LineEnd1000002", "Cable Run", 3.1},
                            {5, "Comp3", "Socket 3", 0.7}};
    ASSERT_EQ(junctions.recordCount(), 5);
    junctions.first();
    for (const Row& r : expected) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(junctions.asInteger("ItemOrder"), r.order);
        EXPECT_EQ(junctions.asString("ComponentName"), r.name);
        EXPECT_EQ(junctions.asString("ComponentDescription"), r.description);
        EXPECT_DOUBLE_EQ(junctions.asFloat("CableLength"), r.length);
        EXPECT_DOUBLE_EQ(junctions.asFloat("CableLengthNoEdit"), r.length);
        EXPECT_EQ(junctions.asString("CablePathID"), "C1");
        junctions.next();
    }
    EXPECT_DOUBLE_EQ(junctionsTotal(junctions), 0.5 + 4.2 + 1.5 + 3.1 + 0.7);
    junctions.first();
    EXPECT_EQ(junctions.recNo(), 1);
}

TEST_F(CablePathRules, TypedLengthStaysOnAComponentAndNotOnASegment) {
    rows.lines->setFilter("TabLocationTag = 1");
    rows.lines->setFiltered(true);
    build();
    // Each case is a row, the value typed and the value left after post. Row 2 is a segment, so
    // 9.9 falls back to its run of 4.2. The 0 typed on row 3 is a real allowance and does not
    // bring back the 1.5.
    for (const auto& [row, typed, kept] :
         {std::tuple{1, 2.0, 2.0}, std::tuple{2, 9.9, 4.2}, std::tuple{3, 0.0, 0.0}}) {
        SCOPED_TRACE(row);
        junctions.setRecNo(row);
        junctions.edit();
        junctions.setValue("CableLength", typed);
        junctions.post();
        EXPECT_DOUBLE_EQ(junctions.asFloat("CableLength"), kept);
    }
}

TEST_F(CablePathRules, SavingWritesPenToEveryEndAndTheCostItemToTheEndsAtComponents) {
    rows.lines->setFilter("TabLocationTag = 1");
    rows.lines->setFiltered(true);
    build();
    // With the filter off, plan 2's ends of C1 are in reach again, so the save has to find its
    // ends through the junction rows and not by the identifier alone.
    rows.lines->setFiltered(false);
    junctions.setRecNo(3); // Comp2's allowance typed
    junctions.edit();
    junctions.setValue("CableLength", 2.25);
    junctions.post();
    rows.lines->setRecNo(2);
    const CablePathPen pen{3, 0x0000FF, 2};
    const int posted = saveCablePathDetails(junctions, *rows.lines, *rows.comps, pen, "NEW");
    EXPECT_GT(posted, 0);
    EXPECT_EQ(rows.lines->recNo(), 2); // returned to its row
    for (int tag : {1000000, 1000001, 1000002, 1000003}) {
        SCOPED_TRACE(tag);
        EXPECT_EQ(end(tag, "LineWidth").toInt(), 3);
        EXPECT_EQ(end(tag, "LineColour").toInt(), 0x0000FF);
        EXPECT_EQ(end(tag, "LineStyle").toInt(), 2);
    }
    struct Expect {
        int tag;
        const char* item;
        double allowance;
    };
    // 1000002 is at Comp2 as well, but Comp2's item and the typed 2.25 go to 1000001, the end that
    // reaches it. A second copy on 1000002 would count twice in a total that adds up the ends.
    const Expect ends[] = {
        {1000000, "NEW", 0.5}, {1000001, "NEW", 2.25}, {1000002, "", 0}, {1000003, "NEW", 0.7}};
    for (const Expect& e : ends) {
        SCOPED_TRACE(e.tag);
        EXPECT_EQ(end(e.tag, "CableSubComponentID").toString(), e.item);
        EXPECT_DOUBLE_EQ(end(e.tag, "CableLengthComponent").toDouble(), e.allowance);
    }
    EXPECT_DOUBLE_EQ(end(1000000, "CableLengthRun").toDouble(), 4.2);
    EXPECT_DOUBLE_EQ(end(1000002, "CableLengthRun").toDouble(), 3.1);
    for (int c : {1, 2, 3})
        EXPECT_EQ(componentItem(c), "NEW") << c;
    EXPECT_EQ(componentItem(4), "");
    // The plan-2 ends of the identifier are not part of the rows saved.
    EXPECT_EQ(end(1000004, "LineWidth").toInt(), 0);

    // Nothing changed: nothing posted.
    EXPECT_EQ(saveCablePathDetails(junctions, *rows.lines, *rows.comps, pen, "NEW"), 0);
    // No cost item: cleared everywhere it was written.
    saveCablePathDetails(junctions, *rows.lines, *rows.comps, pen, QString());
    EXPECT_EQ(end(1000001, "CableSubComponentID").toString(), "");
    // No other path of Comp2 has a cost item here, so there is nothing for it to fall back on.
    EXPECT_EQ(componentItem(2), "");
}

TEST_F(CablePathRules, SavingSkipsRowsThatNoLongerExist) {
    rows.lines->setFilter("TabLocationTag = 1");
    rows.lines->setFiltered(true);
    build();
    rows.lines->setFiltered(false);
    ASSERT_TRUE(rows.lines->locate("LineTag", 1000002));
    // The junction rows were built before these deletes, so they still name LineEnd1000002 and
    // Comp3 when they are saved.
    rows.lines->deleteRecord();
    ASSERT_TRUE(rows.comps->locate("ComponentTag", 3));
    rows.comps->deleteRecord();
    saveCablePathDetails(junctions, *rows.lines, *rows.comps, {2, 0, 0}, "X");
    EXPECT_EQ(end(1000000, "LineWidth").toInt(), 2);
    EXPECT_EQ(end(1000001, "LineWidth").toInt(), 2);
    // The far end is found only through its segment's first end, which is gone.
    EXPECT_EQ(end(1000003, "LineWidth").toInt(), 0);
    EXPECT_EQ(componentItem(2), "X");
}

TEST_F(CablePathRules, APathInPiecesShowsEachPieceFromItsFirstComponentAndSavesItSo) {
    // Read over both plans, the plan-2 segment does not go on from Comp3: a second piece.
    build();
    QStringList names;
    for (junctions.first(); !junctions.eof(); junctions.next())
        names << junctions.asString("ComponentName");
    EXPECT_EQ(names, (QStringList{"Comp1", "LineEnd1000000", "Comp2", "LineEnd1000002", "Comp3",
                                  "Comp4", "LineEnd1000004", "Comp5"}));
    const QVector<CablePathSegment> segments = cablePathSegments(*rows.lines, "C1");
    ASSERT_EQ(segments.size(), 3);
    // The second segment starts at Comp2, where the first one ended, so it goes on with the piece.
    // The third starts at Comp4 and not at Comp3, so it begins a new one.
    EXPECT_EQ(
        (QVector<bool>{segments[0].startsPiece, segments[1].startsPiece, segments[2].startsPiece}),
        (QVector<bool>{true, false, true}));
    // One plan alone holds one piece.
    buildCablePathJunctions(*rows.lines, *rows.comps, "C1", junctions, 2);
    // The last argument keeps the build to plan 2: Comp4, its segment and Comp5. This replaced the
    // eight rows, so the whole path is built again before row 6 is edited.
    EXPECT_EQ(junctions.recordCount(), 3);
    build();
    junctions.setRecNo(6); // Comp4, where the second piece starts
    junctions.edit();
    junctions.setValue("CableLength", 0.8);
    junctions.post();
    saveCablePathDetails(junctions, *rows.lines, *rows.comps, {1, 0, 0}, "NEW");
    // No segment leads to Comp4, so its 0.8 belongs on the first end of its own piece. Writing it
    // to the end before it in the rows would put it on 1000003 and overwrite Comp3's 0.7.
    EXPECT_DOUBLE_EQ(end(1000004, "CableLengthComponent").toDouble(), 0.8);
    EXPECT_EQ(end(1000004, "CableSubComponentID").toString(), "NEW");
    EXPECT_DOUBLE_EQ(end(1000003, "CableLengthComponent").toDouble(), 0.7) << "Comp3's own";
    EXPECT_EQ(componentItem(4), "NEW");
}

TEST_F(CablePathRules, AComponentOnTwoPathsKeepsTheOtherPathsCostItem) {
    // Comp2 is also on "Feed", priced with FEED; Comp3 is on "Bare", which has none.
    addSegment(1, 1000010, "Comp2", "Comp4", "Feed");
    addSegment(1, 1000012, "Comp3", "Comp5", "Bare");
    setEnd(1000010, {{"CableSubComponentID", "FEED"}});
    rows.lines->setFilter("TabLocationTag = 1");
    rows.lines->setFiltered(true);
    build();
    rows.lines->setFiltered(false);
    saveCablePathDetails(junctions, *rows.lines, *rows.comps, {1, 0, 0}, "TPS");
    EXPECT_EQ(componentItem(2), "TPS") << "the path saved gives its own";
    // With no item on C1, each component is left to its other paths: Comp2 goes back to FEED,
    // Comp3 finds none on Bare, and Comp1 is on no other path.
    saveCablePathDetails(junctions, *rows.lines, *rows.comps, {1, 0, 0}, QString());
    EXPECT_EQ(componentItem(1), "");
    EXPECT_EQ(componentItem(2), "FEED");
    EXPECT_EQ(componentItem(3), "");
    EXPECT_EQ(end(1000001, "CableSubComponentID").toString(), "") << "the path's own ends";
}

TEST_F(CablePathRules, AComponentThatAPathNoLongerReachesSettlesItsCostItem) {
    addSegment(1, 1000010, "Comp2", "Comp3", "Feed");
    setEnd(1000010, {{"CableSubComponentID", "FEED"}});
    struct Case {
        int component;
        const char* held;
        const char* settled;
        bool posted;
    };
    // Comp3 on C1 (TPS) and Feed (FEED); Comp4 on plan 2's C1; Comp5 then on nothing.
    ASSERT_TRUE(rows.lines->locate("LineTag", 1000005));
    rows.lines->deleteRecord();
    ASSERT_TRUE(rows.lines->locate("LineTag", 1000004));
    rows.lines->deleteRecord();
    // Comp3 is on C1 and Feed, so a held TPS or FEED stays. OLD is on neither path and gives way
    // to TPS, as does an empty item. Comp5 has lost its only segment and is cleared. TPS and FEED
    // stand on 1000000 and 1000010, not on Comp3's own ends, so the whole path has to be looked
    // at.
    const Case cases[] = {{3, "FEED", "FEED", false}, {3, "TPS", "TPS", false},
                          {3, "OLD", "TPS", true},    {3, "", "TPS", true},
                          {5, "TPS", "", true},       {5, "", "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.component).arg(c.held).toStdString());
        ASSERT_TRUE(rows.comps->locate("ComponentTag", c.component));
        rows.comps->edit();
        rows.comps->setValue("CableSubComponentID", c.held);
        rows.comps->post();
        // Leaves the component's row, so that recNo 1 after the call shows the cursor was put
        // back. componentItem moves it again and is therefore called last.
        rows.comps->setRecNo(1);
        EXPECT_EQ(settleCostItemOf(*rows.lines, *rows.comps, "Comp" + QString::number(c.component)),
                  c.posted);
        EXPECT_EQ(rows.comps->recNo(), 1);
        EXPECT_EQ(componentItem(c.component), c.settled);
    }
    // 1000001 and 1000002 are both at Comp2, which is listed once. No line end has the tag 4, and
    // it is passed over.
    EXPECT_EQ(componentsOfEnds(*rows.lines, {1000001, 1000002, 1000011, 4}),
              (QStringList{"Comp2", "Comp3"}));
}

TEST_F(CablePathRules, RenameChangesTheEndsOnEveryPlanAndOnlyThem) {
    // An identifier that differs only in case is another path and has to keep its name through the
    // rename.
    addSegment(1, 1000006, "Comp1", "Comp3", "c1");
    EXPECT_TRUE(cablePathIdUsed(*rows.lines, "C1"));
    EXPECT_TRUE(cablePathIdUsed(*rows.lines, "c1"));
    EXPECT_FALSE(cablePathIdUsed(*rows.lines, "C2"));
    rows.lines->setRecNo(3);
    // Four ends on plan 1 and two on plan 2 make 6. The comma, quotes and ampersand in the new
    // name have to be stored as given.
    EXPECT_EQ(renameCablePath(*rows.lines, "C1", "Main, 'run' & more"), 6);
    EXPECT_EQ(rows.lines->recNo(), 3);
    for (int tag : {1000000, 1000003, 1000004, 1000005})
        EXPECT_EQ(end(tag, "CablePathID").toString(), "Main, 'run' & more") << tag;
    EXPECT_EQ(end(1000006, "CablePathID").toString(), "c1");
    EXPECT_EQ(renameCablePath(*rows.lines, "c1", "c1"), 0);
}

TEST_F(CablePathRules, DeleteRemovesTheEndsOfTheShownPlanAndClearsTheComponentsCostItem) {
    // Comp4 gets the item too, though only plan 2's segment reaches it: it must still hold TPS
    // after the delete.
    for (int c : {1, 2, 3, 4}) {
        ASSERT_TRUE(rows.comps->locate("ComponentTag", c));
        rows.comps->edit();
        rows.comps->setValue("CableSubComponentID", "TPS");
        rows.comps->post();
    }
    setEnd(1000001, {{"CableSubComponentID", "TPS"}});
    setEnd(1000003, {{"CableSubComponentID", "TPS"}});
    VirtualTable& work = *rows.data->vtLinesToDelete;
    work.open();
    rows.view.number = 1;
    // The view's number picks the plan, so the four ends on plan 1 go and the two on plan 2 stay.
    EXPECT_EQ(deleteCablePath(*rows.lines, *rows.comps, work, &rows.view, "C1"), 4);
    EXPECT_TRUE(work.isEmpty());
    for (int tag : {1000000, 1000001, 1000002, 1000003}) {
        EXPECT_FALSE(rows.lines->locate("LineTag", tag)) << tag;
        EXPECT_FALSE(rows.view.hasItem("LineEnd" + QString::number(tag))) << tag;
    }
    EXPECT_TRUE(rows.lines->locate("LineTag", 1000004)); // on plan 2
    for (int c : {1, 2, 3})
        EXPECT_EQ(componentItem(c), "") << c;
    EXPECT_EQ(componentItem(4), "TPS");
}

TEST_F(CablePathRules, PathsOfThePlanTakePenAndCostItemFromTheirFirstEnd) {
    setEnd(1000000, {{"LineWidth", 4}, {"LineColour", 255}, {"LineStyle", 1}});
    setEnd(1000001, {{"LineWidth", 9}});
    // Added last and with the higher tags, yet expected as the first row below, since the paths
    // are listed by identifier.
    addSegment(1, 1000006, "Comp3", "Comp1", "B-path");
    VirtualTable paths("vtCablePathsForPlan");
    defineCablePathsForPlanFields(paths);
    compileCablePathsForPlan(*rows.lines, 1, paths);
    EXPECT_EQ(paths.Tag, 0);
    ASSERT_EQ(paths.recordCount(), 2);
    ASSERT_TRUE(paths.locate("CablePathID", "C1"));
    EXPECT_EQ(paths.asString("StartComponentName"), "Comp1");
    EXPECT_EQ(paths.asInteger("LineWidth"), 4);
    EXPECT_EQ(paths.asInteger("LineColour"), 255);
    EXPECT_EQ(paths.asInteger("LineStyle"), 1);
    EXPECT_EQ(paths.asString("SubComponentID"), "TPS");
    EXPECT_DOUBLE_EQ(paths.asFloat("TotalLength"), 0.5 + 4.2 + 1.5 + 3.1 + 0.7);
    paths.first();
    EXPECT_EQ(paths.asString("CablePathID"), "B-path");
}

TEST(CablePathWidth, ButtonsKeepTheWidthBetweenOneAndTen) {
    struct Case {
        int width;
        int wider;
        int narrower;
    };
    // Wider stops at 10 and narrower stops at 1. A width of 0 can be stepped up to 1, but narrower
    // leaves it at 0 and does not raise it.
    const Case cases[] = {{0, 1, 0}, {1, 2, 1}, {2, 3, 1}, {9, 10, 8}, {10, 10, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(widerLine(c.width), c.wider);
        EXPECT_EQ(narrowerLine(c.width), c.narrower);
    }
}

TEST(CablePathName, ANewOrEmptyNameNeedsChangingOnlyWhileThePlanHasPaths) {
    EXPECT_TRUE(needsCablePathName(NewCablePathID, true));
    EXPECT_TRUE(needsCablePathName(QString(), true));
    EXPECT_FALSE(needsCablePathName(NewCablePathID, false));
    // The match is exact, so this lower-case wording counts as a name already given.
    EXPECT_FALSE(needsCablePathName("new cable path id", true));
    EXPECT_FALSE(needsCablePathName("Kitchen", true));
}

} // namespace
