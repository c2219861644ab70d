// The selection model with no window: member order, the first member, removal, the order key of a
// new member, the band's inside test, the components a band or a cable path takes, the buttons a
// selection shows, and the rules of the measurement markers' menu.
#include "common/shared_numbers.h"
#include "placement/component_selection.h"
#include "placement/measurement_markers.h"
#include "placement/placement_rules.h"
#include "platform/table/table_field.h"
#include "support/plan_rows.h"

#include <gtest/gtest.h>

namespace {

// Checks an ordered selection and the plain rule functions around it on table rows alone. The
// fixture adds a placed row through PlanRows and passes its index to ComponentSelection, which
// writes the member into the selection table; the tests then read the result from the model or
// from that table. The fields must be defined and the table opened before the model is built on
// it. The remaining tests need no fixture: they pass points, line rows or facts to a function and
// compare what it returns with a table of cases.
class Selection : public ::testing::Test {
protected:
    Selection() : rows("vtSelectedComponents") {
        defineSelectedComponentsFields(rows);
        rows.open();
        model = std::make_unique<ComponentSelection>(rows);
    }
    // Adds placed component tag at (x, y) of plan 1 and makes it a member with distance d.
    void member(int tag, int d, int plan = 1) {
        // Location follows from the tag, so tag 3 lands at (30, 15), while the distance is passed
        // separately. The order under test therefore comes from d and not from where the component
        // lies.
        plan_.addComponent(plan, tag, QPoint(10 * tag, 5 * tag), 25);
        // recNo counts from 1 and add takes a row index from 0, hence the minus one. This relies
        // on addComponent leaving the new row current.
        model->add(*plan_.comps, plan_.comps->recNo() - 1, d);
    }
    QStringList names() const {
        QStringList out;
        for (const SelectionKey& k : model->members())
            out << k.name;
        return out;
    }

    PlanRows plan_;
    VirtualTable rows;
    // Declared after rows, so it is destroyed first and never outlives the table it was built on.
    std::unique_ptr<ComponentSelection> model;
};

TEST_F(Selection, MembersFollowTheirDistanceAndEqualDistancesTheOrderAdded) {
    struct Case {
        const char* name;
        QVector<std::pair<int, int>> added; // tag, distance
        QStringList order;
    };
    // In the last case 8 leads with distance 10, and 7, 9 and 10 share 50, so they keep the order
    // in which they were added. Tags are not reused between cases because the placed rows stay in
    // plan_ when the selection is cleared.
    const Case cases[] = {
        {"ascending distance", {{1, 900}, {2, 100}, {3, 400}}, {"Comp2", "Comp3", "Comp1"}},
        {"ties keep the order added", {{4, 0}, {5, 0}, {6, 0}}, {"Comp4", "Comp5", "Comp6"}},
        {"ties after a band",
         {{7, 50}, {8, 10}, {9, 50}, {10, 50}},
         {"Comp8", "Comp7", "Comp9", "Comp10"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model->clear();
        for (const auto& [tag, d] : c.added)
            member(tag, d);
        EXPECT_EQ(names(), c.order);
        // Stops the test here on an empty selection, since the next line dereferences the
        // optional.
        ASSERT_TRUE(model->first().has_value());
        EXPECT_EQ(model->first()->name, c.order.front());
        EXPECT_EQ(model->count(), c.order.size());
    }
}

TEST_F(Selection, AMemberCopiesItsPlacedRowAndItsRecord) {
    // Fills row 0 so that the component under test sits at row 1. With a single row, a mix-up
    // between index and record number would be harder to notice.
    plan_.addComponent(1, 1, QPoint(1, 1), 25);
    plan_.addComponent(1, 7, QPoint(140, 60), 25, 12);
    plan_.comps->edit();
    plan_.comps->setValue("IconRotation", 180);
    plan_.comps->setValue("ComponentDescription", "Downlight");
    plan_.comps->post();
    model->add(*plan_.comps, 1, 42);
    EXPECT_EQ(rows.asString("Name"), "Comp7");
    EXPECT_EQ(rows.asInteger("LocationX"), 140);
    EXPECT_EQ(rows.asInteger("LocationY"), 60);
    EXPECT_EQ(rows.asInteger("IconRotation"), 180);
    EXPECT_EQ(rows.asString("ComponentDescription"), "Downlight");
    EXPECT_EQ(rows.asInteger("ComponentTypeIDOrg"), 12);
    // The record number counts from 1, so row index 1 is stored as 2.
    EXPECT_EQ(rows.asInteger("PlacedCompRecord"), 2);
    EXPECT_EQ(rows.asInteger("Distance"), 42);
    EXPECT_EQ(plan_.comps->recNo(), 2) << "the placed table's cursor does not move";
}

TEST_F(Selection, RemovingTheFirstMakesTheNextFirst) {
    member(1, 0);
    member(2, 0);
    member(3, 0);
    // With equal distances the order is Comp1, Comp2, Comp3, so Comp2 is at position 1 counted
    // from 0, and removing it leaves the first member alone.
    ComponentSelection::Removal r = model->remove({1, "Comp2"});
    EXPECT_EQ(r.position, 1);
    EXPECT_FALSE(r.wasFirst);
    r = model->remove({1, "Comp1"});
    EXPECT_TRUE(r.wasFirst);
    EXPECT_EQ(model->first()->name, "Comp3");
    // Comp3 was added on plan 1, so the same name on plan 2 matches nothing. The result is
    // position -1 and the member stays, as the next check confirms.
    EXPECT_EQ(model->remove({2, "Comp3"}).position, -1) << "a member is its plan and its name";
    EXPECT_TRUE(model->contains({1, "Comp3"}));
    model->remove({1, "Comp3"});
    EXPECT_TRUE(model->isEmpty());
    EXPECT_FALSE(model->first().has_value());
}

TEST(SelectionDistance, ABandOrdersByDistanceFromItsStartOthersFollow) {
    struct Case {
        const char* name;
        QString startX, startY;
        QPoint at;
        int maxBefore;
        int distance;
        int maxAfter;
    };
    // The band distance is squared, with no root taken: from (300, 200) to (150, 100) it is 150 x
    // 150 + 100 x 100 = 32500, and to (290, 195) it is 100 + 25 = 125. In the last case the same
    // sum would give 36200, but the start at x 0 makes the function return the running largest, 7.
    const Case cases[] = {
        {"no band: the running largest", "0", "0", {40, 40}, 250, 250, 250},
        {"band: squared distance raises the largest", "300", "200", {150, 100}, 0, 32500, 32500},
        {"band: a nearer one keeps the largest", "300", "200", {290, 195}, 32500, 125, 32500},
        {"a start at x 0 reads as no band", "0", "200", {10, 10}, 7, 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, because memberDistance raises the largest through this
        // argument. A member added without a band gets that largest value as its key, so it sorts
        // behind or level with those before it.
        int running = c.maxBefore;
        EXPECT_EQ(memberDistance(c.startX, c.startY, c.at, running), c.distance);
        EXPECT_EQ(running, c.maxAfter);
    }
}

TEST(SelectionBand, TheCornerMustLieStrictlyInside) {
    struct Case {
        const char* name;
        QPoint start, end, corner;
        bool inside;
    };
    // The first and third cases draw the band in opposite directions, so start and end may come in
    // either order. A corner whose x or y equals a border is outside, which also leaves an empty
    // band with nothing inside.
    const Case cases[] = {
        {"drawn up and left", {300, 200}, {100, 50}, {150, 100}, true},
        {"on the left edge", {300, 200}, {100, 50}, {100, 100}, false},
        {"drawn down and right", {100, 50}, {300, 200}, {150, 100}, true},
        {"on the bottom edge", {100, 50}, {300, 200}, {150, 200}, false},
        {"outside", {100, 50}, {300, 200}, {350, 100}, false},
        {"an empty band", {100, 50}, {100, 50}, {100, 50}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(insideBand(c.start, c.end, c.corner), c.inside);
    }
}

TEST(SelectionBand, TakesThePlansComponentsButNoMarkerOrLabel) {
    PlanRows p;
    p.addComponent(1, 1, {150, 100}, 25);
    p.addComponent(1, 2, {100, 100}, 25);
    p.addComponent(1, 3, {160, 110}, 25, MeasurementMarkerTypeId);
    p.addComponent(1, 4, {170, 120}, 25, ComponentLabelTypeId);
    p.addComponent(2, 5, {150, 100}, 25);
    p.addComponent(1, 6, {299, 199}, 25);
    // The result holds row indexes, not tags. Comp2 drops out on the left edge at x 100, Comp3 and
    // Comp4 by their type, and Comp5 by its plan; Comp6 at (299, 199) is one unit inside the far
    // corner.
    const QVector<int> taken = componentsInBand(*p.comps, 1, {300, 200}, {100, 50});
    ASSERT_EQ(taken.size(), 2);
    EXPECT_EQ(TableField(*p.comps, "Name").textAt(*p.comps, taken[0]), "Comp1");
    EXPECT_EQ(TableField(*p.comps, "Name").textAt(*p.comps, taken[1]), "Comp6");
}

TEST(SelectionCablePath, ComponentsComeInPathOrder) {
    PlanRows p;
    // Adds one end of a line; two calls whose tags name each other make a whole line. The path is
    // set by a separate edit, which relies on the new row being current.
    auto end = [&](int tag, int other, const QString& link, const QString& path) {
        p.addLineEnd(1, tag, other, {0, 0}, CablePathKind, link);
        p.lines->edit();
        p.lines->setValue("CablePathID", path);
        p.lines->post();
    };
    // A-B then B-C, and a second path that must not mix in.
    end(1000000, 1000001, "CompA", "P1");
    end(1000001, 1000000, "CompB", "P1");
    end(1000002, 1000003, "CompX", "P2");
    end(1000003, 1000002, "CompY", "P2");
    end(1000004, 1000005, "CompB", "P1");
    end(1000005, 1000004, "CompC", "P1");
    // CompB closes the first line and opens the second but is listed once, and the P2 rows lying
    // between the two P1 lines do not break the order.
    EXPECT_EQ(componentsOnCablePath(*p.lines, "P1"), QStringList({"CompA", "CompB", "CompC"}));
    EXPECT_TRUE(componentsOnCablePath(*p.lines, "P3").isEmpty());
}

TEST(SelectionButtons, TheSelectionsSizeDecides) {
    struct Case {
        const char* name;
        SelectionFacts facts;
        SelectionButtons shown;
    };
    SelectionButtons one;
    one.swapComponent = one.moveComponents = true;
    one.selectAllOfSameType = one.selectAllOfSameCategory = true;
    one.componentLabel = true;
    SelectionButtons oneLabelled = one;
    oneLabelled.componentLabel = false;
    oneLabelled.editComponentLabel = true;
    SelectionButtons oneOnPath = one;
    oneOnPath.selectAllOnCablePath = true;
    SelectionButtons two;
    // Starts from a fresh set instead of a copy of one, so the same-type, same-category and label
    // buttons are not carried over to two members.
    two.swapComponent = two.moveComponents = true;
    two.lineJoinAll = two.alignControls = two.deleteLines = two.alignGoEnabled = true;
    SelectionButtons twoScaled = two;
    twoScaled.connectWithCablePath = true;
    SelectionButtons three = two;
    three.spaceControls = true;
    SelectionButtons threeBox = three;
    threeBox.spaceGoEnabled = true;
    // Copied from two and not from twoScaled: although the case gives planMetres 5, dimension mode
    // shows no cable path connection, and it takes away swapping and moving as well.
    SelectionButtons dimension = two;
    dimension.swapComponent = dimension.moveComponents = false;
    SelectionButtons path = twoScaled;
    path.swapComponent = false;
    path.extendCablePath = path.reduceCablePath = true;

    // The case "two" sets currentHasLabel and still expects neither label button, so a label
    // matters only when one component is selected.
    const Case cases[] = {
        {"one", {.count = 1, .currentHasName = true}, one},
        {"one with a label",
         {.count = 1, .currentHasName = true, .currentHasLabel = true},
         oneLabelled},
        {"one on a cable path",
         {.count = 1, .currentOnCablePath = true, .currentHasName = true},
         oneOnPath},
        {"two", {.count = 2, .currentHasName = true, .currentHasLabel = true}, two},
        {"two on a scaled plan", {.count = 2, .planMetres = 1, .currentHasName = true}, twoScaled},
        {"three", {.count = 3, .currentHasName = true}, three},
        {"three with a spacing box",
         {.count = 3, .currentHasName = true, .spacingBoxChecked = true},
         threeBox},
        {"the markers for their dimension",
         {.count = 2, .planMetres = 5, .currentHasName = true, .dimensionMode = true},
         dimension},
        {"a whole cable path",
         {.count = 2, .planMetres = 5, .cablePathSelected = true, .currentHasName = true},
         path},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(selectionButtonsOf(c.facts) == c.shown);
    }
}

TEST(MeasurementMarkerMenu, TheCablePathItemNeedsADimensionAboveOneMetre) {
    struct Case {
        const char* name;
        bool calculationsShown;
        int distance;
        double metres;
        MarkerMenuItem item;
    };
    // The metres choose the caption and must be above 1: 1.5 passes, exactly 1 does not. A
    // distance of 0 or open calculations keep the path caption and only disable the item.
    const Case cases[] = {
        {"set up", false, 200, 1.5, {"Cable Path Details - Ground", true}},
        {"exactly one metre", false, 200, 1, {"Please Set Marked Dimension", false}},
        {"no dimension", false, 200, 0, {"Please Set Marked Dimension", false}},
        {"markers together", false, 0, 5, {"Cable Path Details - Ground", false}},
        {"calculations open", true, 200, 5, {"Cable Path Details - Ground", false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MarkerMenuItem item =
            cablePathDetailsItem("Ground", c.calculationsShown, c.distance, c.metres);
        EXPECT_EQ(item.caption, c.item.caption);
        EXPECT_EQ(item.enabled, c.item.enabled);
    }
    EXPECT_EQ(dimensionText(12.5), "12.5 mtrs");
    EXPECT_EQ(dimensionText(8), "8 mtrs");
}

TEST(MeasurementMarkerMenu, CablePathsAndPlanMeasurementsKeepTheMarkers) {
    const QString paths =
        "Measurement Markers cannot be deleted while the are Cable Paths defined on this plan";
    const QString measurements = "Measurement Markers cannot be deleted while the are Plan "
                                 "Measurements defined on this plan";
    struct Case {
        const char* name;
        QVector<int> kinds; // line kinds on plan 1
        // The kind of a line end placed on plan 2, while the question is asked for plan 1. The
        // first case puts a cable path there and expects no refusal, so only the asked plan
        // counts.
        int otherPlanKind;
        QString refusal;
    };
    // An empty text means the markers may go. In the last case the measurement is added first and
    // the cable path is still the one reported, so the kind decides and not the row order.
    const Case cases[] = {
        {"plain lines", {0, 7}, CablePathKind, QString()},
        {"a cable path", {CablePathKind}, 0, paths},
        {"a plan measurement", {MeasurementItemKind}, 0, measurements},
        {"both: the cable path is told", {MeasurementItemKind, CablePathKind}, 0, paths},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New tables for each case, or the cable path of one case would cause a refusal in the
        // next.
        PlanRows p;
        int tag = 1000000;
        for (const int kind : c.kinds) {
            p.addLineEnd(1, tag, tag + 1, {0, 0}, kind);
            p.addLineEnd(1, tag + 1, tag, {9, 9}, kind);
            // Each line uses two tags, one for each end. Kinds {0, 7} take 1000000 to 1000003,
            // which leaves 1000004 for the end on plan 2.
            tag += 2;
        }
        p.addLineEnd(2, tag, tag + 1, {0, 0}, c.otherPlanKind);
        EXPECT_EQ(markerDeletionRefusal(*p.lines, 1), c.refusal);
    }
}

} // namespace
