// The project's row shapes over their tables, and the open step's table filling: what is
// appended reads back the same, empty values stay null, a table of an older shape still takes
// rows, and the filling takes descriptions from the suite and leaves the counters.
#include "model/project_rows.h"
#include "platform/table/virtual_table.h"
#include "project/project_row_tables.h"
#include "project/project_table_fill.h"
#include "support/project_data_fixture.h"
#include "support/qt_warnings.h"
#include "support/test_rows.h"

#include <gtest/gtest.h>
#include <limits>
#include <optional>

namespace {

// The constructor asks for rows in the order added before a test appends anything. The tests below
// read rows back by number, so row 0 has to be the first row appended unless a test sets an index
// of its own.
struct ProjectTables : ProjectRowTables {
    ProjectTables() { keepRowsInOrderAdded(); }
};

// The six corner and legend coordinates all differ (10, 11, 900, 700, 600, 12), so a round trip
// that swaps two of them fails the comparison. MeasurementMtrs has a fraction that a whole-number
// cell would lose.
PlanRow fullPlan() {
    return PlanRow{.PageNumber = 2,
                   .TabSheetNumber = 3,
                   .TabSheetCaption = "Ground",
                   .TabSheetImage = "g.jpg",
                   .ImageWidth = 1200,
                   .ImageHeight = 800,
                   .HorizontalOffset = 5,
                   .VerticalOffset = 6,
                   .ImageZoom = "150",
                   .LegendPosition = 7,
                   .LegendColumns = 2,
                   .CornerTLX = 10,
                   .CornerTLY = 11,
                   .CornerBRX = 900,
                   .CornerBRY = 700,
                   .LegendTLX = 600,
                   .LegendTLY = 12,
                   .FrameState = "FRAME",
                   .MeasurementMtrs = 2.75,
                   .LegendFontSize = 11,
                   .RefreshImage = true};
}

// A fresh row at each call, so a test can change its copy freely. LocationY is negative and both
// prices have fractions, which a round trip must keep. The two prices are optional values and can
// be reset to stand for no price.
PlacedComponentRow fullComponent() {
    return PlacedComponentRow{.TabLocationTag = 3,
                              .TabDescription = "Ground",
                              .ComponentTag = 1000004,
                              .ComponentTypeID = 1001,
                              .ComponentDescription = "Double socket",
                              .LocationX = 100,
                              .LocationY = -20,
                              .StandardRate = Currency::fromDouble(45.5),
                              .SpecialPrice = Currency::fromDouble(12.25),
                              .PriceComment = "Trade",
                              .IconRotation = 90,
                              .CounterComponentID = 1000001,
                              .CableSubComponentID = "TPS2.5",
                              .Relocate = true,
                              .CounterComponentCount = 3};
}

// ComponentLink holds the control name of the row from fullComponent (tag 1000004), and MemoText
// has a line break that must survive storing. The tag and the other end's tag differ, so mixing
// them up shows in a comparison.
LineEndRow fullLineEnd() {
    return LineEndRow{.TabLocationTag = 3,
                      .TabDescription = "Ground",
                      .LineTag = 1000003,
                      .OtherEndTag = 1000002,
                      .LocationX = 50,
                      .LocationY = 60,
                      .LineWidth = 2,
                      .LineColour = 255,
                      .LineStyle = 1,
                      .LinePath = 11,
                      .Text = "Label",
                      .TextFontName = "Tahoma",
                      .TextFontSize = 12,
                      .ComponentLink = "Comp1000004",
                      .CablePathID = "Path A",
                      .CablePathOrder = 4,
                      .CableLengthComponent = 0.5,
                      .CableLengthRun = 12.25,
                      .CableSubComponentID = "TPS2.5",
                      .MemoText = "first\nsecond",
                      .Relocate = true};
}

TEST(ProjectRows, AppendedRowsReadBackTheSameWithTheirControlNames) {
    ProjectTables t;
    appendRow(t.plans, fullPlan());
    appendRow(t.components, fullComponent());
    appendRow(t.lines, fullLineEnd());
    EXPECT_EQ(readRow<PlanRow>(t.plans, 0), fullPlan());
    EXPECT_EQ(readRow<PlacedComponentRow>(t.components, 0), fullComponent());
    EXPECT_EQ(readRow<LineEndRow>(t.lines, 0), fullLineEnd());
    // The field readers work on the current row, so the cursor is put on the row first. Name is
    // not among the values set in the helpers: it is made from a prefix and the tag, here Comp and
    // 1000004.
    t.components.first();
    EXPECT_EQ(t.components.asString("Name"), "Comp1000004");
    t.lines.first();
    EXPECT_EQ(t.lines.asString("Name"), "LineEnd1000003");
}

TEST(ProjectRows, EmptyOptionalValuesStayNullAndReadBackEmpty) {
    ProjectTables t;
    PlacedComponentRow component = fullComponent();
    component.StandardRate.reset();
    component.SpecialPrice.reset();
    LineEndRow end = fullLineEnd();
    end.MemoText.reset();
    appendRow(t.components, component);
    appendRow(t.lines, end);
    // The null check on the cells comes before the read back, because a stored zero or empty text
    // could look much the same once read. The row comparison then shows that null turns into an
    // empty optional again.
    t.components.first();
    EXPECT_TRUE(t.components.isNull("StandardRate"));
    EXPECT_TRUE(t.components.isNull("SpecialPrice"));
    t.lines.first();
    EXPECT_TRUE(t.lines.isNull("MemoText"));
    EXPECT_EQ(readRow<PlacedComponentRow>(t.components, 0), component);
    EXPECT_EQ(readRow<LineEndRow>(t.lines, 0), end);
    // A zero price is a value, not the absence of one.
    component.StandardRate = Currency();
    appendRow(t.components, component);
    // An empty optional is not equal to a Currency, so this fails if a zero price is stored as
    // null or read back as missing. Row 1 is the second append; row 0 still has no price.
    EXPECT_EQ(readRow<PlacedComponentRow>(t.components, 1).StandardRate, Currency());
}

TEST(ProjectRows, ReadingFollowsTheTablesOrderAndLeavesTheCursor) {
    ProjectTables t;
    for (int tag : {1000009, 1000001, 1000005}) {
        PlacedComponentRow row = fullComponent();
        row.ComponentTag = tag;
        appendRow(t.components, row);
    }
    // The rows went in as 9, 1, 5 (last digits), and the index now sorts them 1, 5, 9. Row numbers
    // count in that sorted order, so read(0) gives 1000001 and not the row appended first.
    t.components.setIndexFieldNames("ComponentTag");
    t.components.last();
    const PlacedComponentRowTable rows(t.components);
    QList<int> tags;
    for (int i = 0; i < t.components.recordCount(); ++i)
        tags << rows.read(i).ComponentTag;
    EXPECT_EQ(tags, QList<int>({1000001, 1000005, 1000009}));
    EXPECT_EQ(t.components.asInteger("ComponentTag"), 1000009);
}

// The table has two of the row's fields and no Name either. Appending must skip the fields it
// lacks, and reading must fill them with defaults: LocationX was 50 in the appended row and comes
// back as 0, the memo as an empty optional.
TEST(ProjectRows, ATableWithoutSomeFieldsTakesTheOthers) {
    VirtualTable older("vtPlacedLines");
    older.addField("LineTag", FieldType::Integer);
    older.addField("Text", FieldType::String, 100);
    older.open();
    appendRow(older, fullLineEnd());
    const LineEndRow read = readRow<LineEndRow>(older, 0);
    EXPECT_EQ(read.LineTag, 1000003);
    EXPECT_EQ(read.Text, "Label");
    EXPECT_EQ(read.LocationX, 0);
    EXPECT_FALSE(read.MemoText.has_value());
}

TEST(ProjectTableFill, RowsInFileOrderWithSuiteDescriptionsAndCounters) {
    ProjectTables t;
    // Type 1001 is known to the suite under another description than the one in the staged row,
    // and type 4242 is not in this table. That separates the two cases: a known type takes the
    // suite's description, an unknown one keeps the text from the file.
    VirtualTable& types = *t.vtComponents;
    test_rows::add(types, test_rows::Type{.ComponentTypeID = 1001,
                                          .ComponentDescription = "Socket from the suite"});

    StagedProject p;
    p.plans = {fullPlan()};
    PlacedComponentRow known = fullComponent();
    known.ComponentTag = 1000007;
    PlacedComponentRow unknown = fullComponent();
    unknown.ComponentTag = 1000002;
    unknown.ComponentTypeID = 4242;
    unknown.ComponentDescription = "As the file says";
    p.components = {known, unknown};
    p.lineEnds = {fullLineEnd()};
    p.nextComponentTag = 1000008;
    p.nextLineTag = 1000005;
    // With this index in force tag 1000002 would come before 1000007. The filling has to leave the
    // rows in file order all the same, so row 0 is expected to be 1000007.
    t.components.setIndexFieldNames("ComponentTag");

    QList<int> progress;
    // The callback packs both counts into one number, plans times 100 plus items. One plan, then
    // two components and one line end counted together, gives 101, 102, 103.
    fillProjectTables(p, t, [&progress](int plans, int items) { progress << plans * 100 + items; });

    ASSERT_EQ(t.components.recordCount(), 2);
    const PlacedComponentRow first = readRow<PlacedComponentRow>(t.components, 0);
    EXPECT_EQ(first.ComponentTag, 1000007) << "rows stay in file order";
    EXPECT_EQ(first.ComponentDescription, "Socket from the suite");
    EXPECT_EQ(readRow<PlacedComponentRow>(t.components, 1).ComponentDescription,
              "As the file says");
    EXPECT_EQ(readRow<PlanRow>(t.plans, 0), fullPlan());
    EXPECT_EQ(readRow<LineEndRow>(t.lines, 0), fullLineEnd());
    // The staged next tags end up in the Tag of their tables, not in a row. Both are above the
    // highest tag filled in: 1000008 over 1000007, and 1000005 over 1000003.
    EXPECT_EQ(t.components.Tag, 1000008);
    EXPECT_EQ(t.lines.Tag, 1000005);
    EXPECT_EQ(progress, QList<int>({101, 102, 103}));
}

// Rows appended while the views are held (as the open appends them) go in exactly as rows
// appended one value at a time through the fields' setters, also into a table whose fields are
// of other types or shorter than the values: the same cells, warnings and handler readings.
TEST(ProjectRows, RowsAppendedWithTheViewsHeldGoInAsValueByValue) {
    // The pattern matches any warning text and the need is optional, so a warning does not fail
    // the test by itself. The counts are compared between the two runs instead.
    ExpectQtWarning warnings(".", ExpectQtWarning::Need::Optional);
    QStringList heard;
    // The field types clash with the row on purpose of the comparison: numbers go into short
    // strings, the text Label into an integer field, a length into a currency field. Name holds 9
    // characters, so LineEnd1000003 is cut to LineEnd10.
    const auto make = [&](VirtualTable& t) {
        t.addField("TabLocationTag", FieldType::String, 3);
        t.addField("TabDescription", FieldType::String, 4);
        t.addField("LineTag", FieldType::Integer);
        t.addField("OtherEndTag", FieldType::Float);
        t.addField("Text", FieldType::Integer);
        t.addField("MemoText", FieldType::Memo);
        t.addField("CableLengthRun", FieldType::Currency);
        t.addField("Relocate", FieldType::String, 2);
        t.addField("Name", FieldType::String, 9);
        t.open();
        // Records the cells as a handler sees them just before the post, and returns true so that
        // the post goes ahead. The handler refers to the table it is set on, which lives in fill
        // for as long as rows are posted.
        t.BeforePost = [&heard, &t] {
            QStringList row;
            for (int f = 0; f < t.fieldCount(); ++f)
                row << (t.field(f).isNull() ? "null" : t.field(f).asString());
            heard << row.join('|');
            return true;
        };
        t.AfterPost = [&heard, &t] { heard << "posted " + t.asString("Name"); };
    };
    LineEndRow plain = fullLineEnd();
    plain.MemoText.reset();
    plain.Text = "123";
    // The smallest int, written as a subtraction because 2147483648 does not fit an int literal.
    // Its name LineEnd-2147483648 is cut to the 9 characters LineEnd-2, which the check on the
    // posted names looks for.
    plain.LineTag = -2147483647 - 1;
    LineEndRow empty{};
    const QVector<LineEndRow> rows = {fullLineEnd(), plain, empty};
    // Runs the same appends on a new table and returns what was heard: handler readings, cells and
    // the number of warnings. The shared list is cleared after the table is made, so nothing from
    // the run before gets into the comparison.
    const auto fill = [&](bool held) {
        VirtualTable t("vtPlacedLines");
        make(t);
        heard.clear();
        const int before = warnings.seen();
        {
            // The hold lives in the inner block and ends with it, so the cells below are read
            // after the views are released. Without held the optional stays empty and the same
            // code runs with no hold.
            std::optional<ViewSignalsHeld> hold;
            if (held)
                hold.emplace(std::initializer_list<VirtualTable*>{&t});
            appendRows(t, rows);
            LineEndRowTable table(t);
            // The loop takes a copy of the row and moves from that copy, so the shared list stays
            // intact for the second run. With appendRows before it, the table gets six rows, three
            // by each way of appending.
            for (LineEndRow row : rows) // given up, as the open gives its rows
                table.append(std::move(row));
        }
        for (int r = 0; r < t.recordCount(); ++r)
            for (int f = 0; f < t.fieldCount(); ++f)
                heard << (t.isNullAt(r, f) ? "null" : t.textAt(r, f));
        heard << "warnings " + QString::number(warnings.seen() - before);
        return heard;
    };
    const QStringList valueByValue = fill(false);
    EXPECT_EQ(fill(true), valueByValue);
    EXPECT_TRUE(valueByValue.contains("posted LineEnd-2"));
    EXPECT_TRUE(valueByValue.contains("Grou")); // cut to the field's size
}

} // namespace

TEST(ProjectRows, NumberedNamesReadAsThePrefixAndTheNumber) {
    // The smallest int has no positive counterpart, so a conversion that negates first would
    // overflow on it. Zero, a single digit and a negative number cover the other ends of the digit
    // loop a conversion may use.
    for (const int n : {0, 7, 10, 1000001, -3, std::numeric_limits<int>::max(),
                        std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(numberedName(u"Comp", n), "Comp" + QString::number(n));
        EXPECT_EQ(numberedName(u"", n), QString::number(n));
    }
    EXPECT_EQ((LineEndRow{.LineTag = 1000002}.controlName()), "LineEnd1000002");
    EXPECT_EQ((PlacedComponentRow{.ComponentTag = 42}.controlName()), "Comp42");
}
