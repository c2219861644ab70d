// The rules of the import from another project over a source read as opening it would: the line
// kind keys, the choices a plan offers, which components and lines come in with which numbers,
// and how client details and memo lines join the open project's.
#include "project/project_import.h"

#include "placement/plan_replication.h"
#include "platform/table/virtual_table.h"
#include "project/import_source.h"
#include "support/project_data_fixture.h"
#include "support/test_rows.h"

#include <gtest/gtest.h>

namespace {

using import_source::planRecords;

// Checks the import rules by calling the import functions directly and comparing what they return.
// staged() puts the text records through the project parser, so importChoices and importPlan work
// on parsed rows instead of hand-built ones. The ImportRules fixture pairs that source with a
// suite table of two types, while the plain tests feed made-up rows to the rules for lines,
// clients, memos, labels and plan numbers. Numbering counters are passed in and come back
// advanced, as next in the result or through a reference.
StagedProject staged(const QStringList& lines) {
    ProjectReadGeometry geometry;
    geometry.legendRightmost = 100000;
    geometry.frameOldPlans = false;
    StagedProject p;
    ProjectReadError error;
    // gtest's fatal macros need a function that returns void, so a failed parse is only reported
    // here and the test goes on with whatever p holds.
    EXPECT_TRUE(parseProjectFile(lines, geometry, p, error)) << error.reason.toStdString();
    return p;
}

class ImportRules : public ::testing::Test {
protected:
    void SetUp() override {
        // Type 5 is "Power point" here but "Socket" or "Old Socket" in the source, so a result
        // shows which side its description came from.
        addType(5, "Power", "Power point");
        addType(7, "Lighting", "Switch");
        source = staged(planRecords());
    }
    void addType(int id, const QString& tab, const QString& description) {
        test_rows::add(suiteTable, test_rows::Type{.ComponentTypeID = id,
                                                   .ComponentDescription = description,
                                                   .TabName = tab});
    }
    // Gives null when no end has the tag. The pointer leads into p's own rows, so it is good only
    // while p lives unchanged.
    const LineEndRow* end(const ImportedPlan& p, int tag) {
        for (const LineEndRow& e : p.lineEnds)
            if (e.LineTag == tag)
                return &e;
        return nullptr;
    }

    ProjectDataFixture data;
    // Must stay below data: members are initialised in the order of declaration, and this
    // reference binds through data.
    VirtualTable& suiteTable = *data.vtComponents;
    StagedProject source;
};

// Kinds 7 to 12 are keyed by a name without the pen, so a curve of width 5 is just "Curve", while
// kinds 0, 2, 3 and 6 are keyed by width and style. The two trailing spaces are part of the key
// and have to be given when a kind is ticked.
TEST(ImportLineKinds, StraightKindsShareOneKeyPerWidthAndStyle) {
    struct Case {
        const char* name;
        int width, style, kind;
        const char* key;
    } cases[] = {
        {"direct", 2, 0, 2, "Width=2  Solid  "},
        {"dog-leg of the same pen", 2, 0, 3, "Width=2  Solid  "},
        {"rectangle with text", 2, 0, 6, "Width=2  Solid  "},
        {"any other style is dashed", 2, 3, 0, "Width=2  Dashed  "},
        {"curve", 5, 1, 7, "Curve"},
        {"image", 1, 0, 8, "Image"},
        {"memo", 1, 0, 9, "Memo"},
        {"cable path", 1, 0, 10, "Path"},
        {"label", 1, 0, 11, "Label"},
        {"plan measurement", 1, 0, 12, "Measurement"},
        {"no such kind", 1, 0, 13, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(importLineKindKey(c.width, c.style, c.kind), QString(c.key));
    }
}

TEST_F(ImportRules, APlanOffersItsKnownTypesByStoredDescriptionAndTheKindsOfItsFreeLines) {
    ASSERT_EQ(source.plans.size(), 2);
    EXPECT_EQ(importPlanKey(source.plans[1]), "2-Ground");
    EXPECT_EQ(importPlanIndex(source, "2-Ground"), 1);
    // Number and caption must both match. Plan 2 and the caption "Upper" both exist, but on
    // different plans, so the answer is -1.
    EXPECT_EQ(importPlanIndex(source, "2-Upper"), -1);
    // A component choice carries a type and no line key, a line choice the reverse. Sockets 3 and
    // 4 share a description and give one row; socket 11 adds "Old Socket", also of type 5. Rows
    // are ordered by group and then by text, not as in the source.
    const QVector<ImportChoice> expected = {
        {"ITEMS by TYPE", "Curve", 0, "Curve"},
        {"ITEMS by TYPE", "Measurement", 0, "Measurement"},
        {"ITEMS by TYPE", "Width=2  Solid  ", 0, "Width=2  Solid  "},
        {"Lighting", "Switch", 7, ""},
        {"Power", "Old Socket", 5, ""},
        {"Power", "Socket", 5, ""},
    };
    // Lines on components give no choice: they follow their components. Type 99 and the labels
    // are not in the suite.
    EXPECT_EQ(importChoices(source, 1, ImportSuite(&suiteTable)), expected);
    EXPECT_TRUE(importChoices(source, 5, ImportSuite(&suiteTable)).isEmpty());
}

TEST_F(ImportRules, ThePlanIsRenumberedFromTheCountersAndLinesComeWholeOrNotAtAll) {
    // The arguments are the plan's index, the ticked types, the ticked line keys, and the next
    // numbers for plan, component and line end. Index 1 is the source's plan 2, which becomes plan
    // 5.
    const ImportedPlan p = importPlan(source, 1, {5}, {"Width=2  Solid  "}, {5, 40, 1000500},
                                      ImportSuite(&suiteTable));
    EXPECT_EQ(p.plan.TabSheetNumber, 5);
    EXPECT_EQ(p.plan.TabSheetCaption, "Ground");
    EXPECT_EQ(p.plan.TabSheetImage, "g.png");
    EXPECT_EQ(p.plan.ImageZoom, "100%");
    EXPECT_EQ(p.plan.CornerBRX, 390);
    EXPECT_EQ(p.plan.LegendFontSize, 11);
    EXPECT_EQ(p.next.plan, 6);

    // Sockets and labels (always taken), in file order, numbered from 40.
    QStringList components;
    for (const PlacedComponentRow& c : p.components) {
        EXPECT_EQ(c.TabLocationTag, 5);
        EXPECT_EQ(c.TabDescription, "Ground");
        components << QString("%1:%2:%3")
                          .arg(c.ComponentTag)
                          .arg(c.ComponentTypeID)
                          .arg(c.ComponentDescription);
    }
    // Source components 3, 4, 8, 9 and 11 become 40 to 44. The unticked switch and the type 99
    // component use up no number, and "Old Socket" takes the suite's description.
    EXPECT_EQ(components, QStringList({"40:5:Power point", "41:5:Power point", "42:903:Label",
                                       "43:903:Label", "44:5:Power point"}));
    EXPECT_EQ(p.next.component, 45);
    // Unlike the description, the rate and the rotation are those of the source records of sockets
    // 3 and 4.
    EXPECT_EQ(p.components[0].StandardRate, Currency::fromDouble(12.5));
    EXPECT_EQ(p.components[1].IconRotation, 90);
    EXPECT_EQ(p.componentNumbers.first(), qMakePair(3, 40));
    // The cross-reference: each component by its source number, its new one and its type.
    VirtualTable xref("vtImportedComponetNumbersXRef");
    for (const char* field : {"SourceNumber", "NewImportNumber", "ComponentTypeID"})
        xref.addField(field, FieldType::Integer);
    xref.open();
    fillComponentNumberXRef(xref, p);
    EXPECT_EQ(import_source::componentNumberRows(xref), import_source::ImportedComponentNumbers);

    // Free ends first in file order, then those on components; each line one new pair.
    struct Expected {
        const char* name;
        int tag, other;
        const char* link;
    } expected[] = {
        {"free end of the socket's path", 1000501, 1000500, ""},
        {"ticked free line", 1000502, 1000503, ""},
        {"its second end", 1000503, 1000502, ""},
        {"socket to socket", 1000504, 1000505, "Comp40"},
        {"the other socket", 1000505, 1000504, "Comp41"},
        {"the path's end on the socket", 1000500, 1000501, "Comp40"},
        {"label line on the socket", 1000506, 1000507, "Comp40"},
        {"its end on the label", 1000507, 1000506, "Comp43"},
    };
    // Four lines come in, numbered 1000500 to 1000507. The path's free end is first in the list,
    // so its line takes the first pair; its source tag 1000105 is above its partner's 1000104,
    // which gives it 1000501. The curve, the measurement and both lines ending on the switch stay
    // out. The loop indexes both lists together, so a wrong count has to stop the test here.
    ASSERT_EQ(p.lineEnds.size(), int(std::size(expected)));
    for (int i = 0; i < p.lineEnds.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        const LineEndRow& e = p.lineEnds[i];
        EXPECT_EQ(e.LineTag, expected[i].tag);
        EXPECT_EQ(e.OtherEndTag, expected[i].other);
        EXPECT_EQ(e.ComponentLink, QString(expected[i].link));
        EXPECT_EQ(e.TabLocationTag, 5);
        EXPECT_EQ(e.TabDescription, "Ground");
    }
    // The memo belongs to one end of the line, source end 1000111 on label 9, and must stay with
    // that end when it is renumbered.
    const LineEndRow* label = end(p, 1000507);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->MemoText, QString("Socket 3"));
    EXPECT_EQ(p.next.lineEnd, 1000508);
}

// Each label line has its other end on socket 3 or switch 6, which are not taken, so it is dropped
// whole and the line counter does not move.
TEST_F(ImportRules, NothingTickedBringsOnlyTheLabelsAndTheirLinesStayOut) {
    const ImportedPlan p =
        importPlan(source, 1, {}, {}, {5, 40, 1000500}, ImportSuite(&suiteTable));
    ASSERT_EQ(p.components.size(), 2);
    EXPECT_EQ(p.components[0].ComponentTypeID, 903);
    EXPECT_TRUE(p.lineEnds.isEmpty());
    EXPECT_EQ(p.next.lineEnd, 1000500);

    // A type the suite lacks is not taken even when asked for.
    const ImportedPlan unknown =
        importPlan(source, 1, {99}, {}, {5, 40, 1000500}, ImportSuite(&suiteTable));
    EXPECT_EQ(unknown.components.size(), 2);
}

TEST(ImportLineRules, BothEndsOfALineOrNeither) {
    // Width and style are left at their defaults, hence the ticked key "Width=0  Solid  " below.
    const auto e = [](int tag, int other, const QString& link, int kind = 2) {
        return LineEndRow{
            .LineTag = tag, .OtherEndTag = other, .LinePath = kind, .ComponentLink = link};
    };
    struct Case {
        const char* name;
        QVector<LineEndRow> ends;
        QVector<bool> taken;
    } cases[] = {
        {"between two imported components", {e(10, 11, "Comp1"), e(11, 10, "Comp2")}, {true, true}},
        {"to a component left out", {e(10, 11, "Comp1"), e(11, 10, "Comp3")}, {false, false}},
        {"from a free point to an imported one", {e(11, 10, "Comp1"), e(10, 11, "")}, {true, true}},
        {"from a free point to one left out", {e(10, 11, ""), e(11, 10, "Comp3")}, {false, false}},
        {"free, of a chosen kind", {e(10, 11, ""), e(11, 10, "")}, {true, true}},
        {"free, of another kind", {e(10, 11, "", 7), e(11, 10, "", 7)}, {false, false}},
        {"lone end on an imported component", {e(10, 11, "Comp1")}, {true}},
        {"lone free end of a chosen kind", {e(11, 10, "")}, {true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One flag comes back for each end, in the order given. A component left out outweighs the
        // tick: the line from a free point to Comp3 is of the ticked kind and still stays behind.
        EXPECT_EQ(importedLineEnds(c.ends, {"Comp1", "Comp2"}, {"Width=0  Solid  "}), c.taken);
    }
}

TEST(ImportLineRules, EachLineTakesOnePairWhateverOrderItsEndsComeIn) {
    QVector<LineEndRow> ends = {
        {.LineTag = 21, .OtherEndTag = 20, .ComponentLink = "Comp7"},
        {.LineTag = 30, .OtherEndTag = 31},
        {.LineTag = 20, .OtherEndTag = 21, .ComponentLink = "Comp8"},
        {.LineTag = 41, .OtherEndTag = 40}, // its partner stayed behind
    };
    int next = 1000000;
    // The first end met reserves two numbers for its line, and the lower old tag gets the lower
    // one: 21 becomes 1000001 and 20 becomes 1000000. An absent partner still uses its number, so
    // three lines advance next by six.
    renumberLineEnds(ends, next, {{7, 70}, {8, 80}});
    EXPECT_EQ(next, 1000006);
    const QVector<QPair<int, int>> numbers = {{ends[0].LineTag, ends[0].OtherEndTag},
                                              {ends[1].LineTag, ends[1].OtherEndTag},
                                              {ends[2].LineTag, ends[2].OtherEndTag},
                                              {ends[3].LineTag, ends[3].OtherEndTag}};
    EXPECT_EQ(numbers,
              (QVector<QPair<int, int>>{
                  {1000001, 1000000}, {1000002, 1000003}, {1000000, 1000001}, {1000005, 1000004}}));
    EXPECT_EQ(ends[0].ComponentLink, "Comp70");
    EXPECT_EQ(ends[2].ComponentLink, "Comp80");
}

// The chosen flag decides only when both ends are free; otherwise the components do. One component
// going and the other staying has no common answer, so it gets a fate of its own, Split.
TEST(ImportLineRules, TheLineFateKeepsBothEndsTogether) {
    using H = LineEndHold;
    struct Case {
        const char* name;
        H first, second;
        bool chosen;
        LineFate fate;
    } cases[] = {
        {"free and chosen", H::Free, H::Free, true, LineFate::Goes},
        {"free, not chosen", H::Free, H::Free, false, LineFate::Stays},
        {"with its one component", H::Free, H::Goes, false, LineFate::Goes},
        {"its one component stays", H::Stays, H::Free, true, LineFate::Stays},
        {"both go", H::Goes, H::Goes, false, LineFate::Goes},
        {"one goes, one stays", H::Goes, H::Stays, true, LineFate::Split},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lineFate(c.first, c.second, c.chosen), c.fate);
    }
}

TEST(ImportClientDetails, WithoutOverwriteOnlyEmptyFieldsTakeTheSourceValues) {
    // Slots have fixed meanings: 0 is the name, 1 the contact, 2 the phone and 10 the third
    // billing line. Records are matched by key, and the unknown CLIENTFAX fills no slot.
    QStringList current(11);
    current[0] = "Kept Name";
    current[2] = "09 111";
    const QVector<QPair<QString, QString>> records = {{"CLIENTNAME", "Source Name"},
                                                      {"CLIENTCONTACT", "Jo"},
                                                      {"CLIENTPHONE", ""},
                                                      {"CLIENTFAX", "ignored"},
                                                      {"CLIENTBILLINGADDRESS3", "3010"}};
    QStringList filled = current;
    filled[1] = "Jo";
    filled[10] = "3010";
    EXPECT_EQ(mergeClientDetails(current, records, false), filled);
    // Slot 2 stays a null string here, which Qt compares as equal to the empty phone number merged
    // in.
    QStringList overwritten(11);
    overwritten[0] = "Source Name";
    overwritten[1] = "Jo";
    overwritten[10] = "3010"; // the empty phone number replaces the one held
    EXPECT_EQ(mergeClientDetails(current, records, true), overwritten);
}

TEST(ImportMemos, LinesComeAfterTheLinesHeld) {
    struct Case {
        const char* name;
        QString text;
        QStringList lines;
        QString result;
    } cases[] = {
        {"empty memo", "", {"a", "b"}, "a\nb"},
        {"after the last line", "x\ny", {"a"}, "x\ny\na"},
        {"a final line break holds no line", "x\n", {"a"}, "x\na"},
        {"nothing to add", "x", {}, "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(memoWithLinesAdded(c.text, c.lines), c.result);
    }
}

TEST(ImportLabels, ALabelThatNoLineNamesIsRemoved) {
    ProjectDataFixture data;
    VirtualTable &placed = *data.vtPlacedComponents, &lines = *data.vtPlacedLines;
    appendRow(placed, PlacedComponentRow{.ComponentTag = 1, .ComponentTypeID = 5});
    appendRow(placed, PlacedComponentRow{.ComponentTag = 2, .ComponentTypeID = 903});
    appendRow(placed, PlacedComponentRow{.ComponentTag = 3, .ComponentTypeID = 903});
    appendRow(lines, LineEndRow{.LineTag = 10, .OtherEndTag = 11, .ComponentLink = "Comp1"});
    appendRow(lines, LineEndRow{.LineTag = 11, .OtherEndTag = 10, .ComponentLink = "Comp2"});
    // Component 2 is named by line end 11 and component 1 is no label, which leaves 3. Names come
    // back in the form the line links use.
    EXPECT_EQ(unlinkedComponentLabels(placed, lines), QStringList({"Comp3"}));
}

TEST(ImportPlanNumber, ANewPlanNeverTakesTheNumberOfOneThere) {
    ProjectDataFixture data;
    VirtualTable& plans = *data.vtPlanDetails;
    EXPECT_EQ(newPlanNumber(plans, 5), 5);
    appendRow(plans, PlanRow{.TabSheetNumber = 7});
    // Number 5 is free, but the table already holds 7, so the answer is 7 + 1. A counter ahead of
    // the table, like 9 below, stands.
    EXPECT_EQ(newPlanNumber(plans, 5), 8);
    EXPECT_EQ(newPlanNumber(plans, 9), 9);
}

} // namespace
