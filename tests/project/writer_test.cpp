// The project file writer: a project covering every record kind against a golden file, and the
// value rules one by one.
#include "model/project_rows.h"
#include "project/project_file_writer.h"
#include "project/project_row_tables.h"

#include "common/text_file.h"
#include "platform/table/virtual_table.h"
#include "support/golden_file.h"
#include "support/program_folder_fixture.h"
#include "support/project_data_fixture.h"

#include <QRegularExpression>

namespace {

// Builds a project in memory, turns it into text lines with projectFileLines and checks those
// lines, once as a whole against a golden file and once for an empty project. The fixture's
// helpers append plan, component and line rows to the tables in data, while everything that is not
// a table row travels in a ProjectFileValues. The full test also checks that writing leaves the
// tables' filters, sort order and current rows alone. The rules for picture paths and memo lines
// are tested by direct calls, without the fixture.
class ProjectWriter : public ProgramFolderFixture {
protected:
    // Only plan 1 gets a frame state and a measurement, so the file shows both the filled and the
    // empty form of these fields. The number serves as page number and as tab sheet number.
    void addPlan(int number, const QString& caption, const QString& image, const QString& zoom,
                 int legendPosition) {
        appendRow(plans, PlanRow{.PageNumber = number,
                                 .TabSheetNumber = number,
                                 .TabSheetCaption = caption,
                                 .TabSheetImage = image,
                                 .ImageWidth = 1200,
                                 .ImageHeight = 800,
                                 .HorizontalOffset = 5,
                                 .VerticalOffset = 6,
                                 .ImageZoom = zoom,
                                 .LegendPosition = legendPosition,
                                 .LegendColumns = 2,
                                 .CornerTLX = 10,
                                 .CornerTLY = 11,
                                 .CornerBRX = 900,
                                 .CornerBRY = 700,
                                 .LegendTLX = 600,
                                 .LegendTLY = 12,
                                 .FrameState = number == 1 ? "SCREEN" : "",
                                 .MeasurementMtrs = number == 1 ? 2.75 : 0.0});
    }

    // The tag also shifts the position, so tag 2 lies at 102, 202 and no two components share a
    // place. The description of plan 1 contains a comma, which is also the separator in the file's
    // records.
    void addComponent(int plan, int tag, const QString& description, bool special) {
        PlacedComponentRow row{.TabLocationTag = plan,
                               .TabDescription = plan == 1 ? "Ground, Floor" : "Upper",
                               .ComponentTag = tag,
                               .ComponentTypeID = 1001,
                               .ComponentDescription = description,
                               .LocationX = 100 + tag,
                               .LocationY = 200 + tag,
                               .StandardRate = Currency::fromDouble(45.5),
                               .PriceComment = special ? "Trade, discount" : "",
                               .IconRotation = 90,
                               .CableSubComponentID = "TPS2.5"};
        // Without this the special price keeps the row's default, so the file covers components
        // with and without one.
        if (special)
            row.SpecialPrice = Currency::fromDouble(12.5);
        appendRow(components, row);
    }

    // A drawn line is two rows, one for each end, and each names the other through OtherEndTag;
    // call this twice with the tags swapped. The kind goes into LinePath, and only kind 2 fills
    // the cable fields.
    void addLineEnd(int tag, int other, int kind, const QString& text, const QString& memo) {
        const bool cable = kind == 2;
        appendRow(lines, LineEndRow{.TabLocationTag = 1,
                                    .TabDescription = "Ground",
                                    .LineTag = tag,
                                    .OtherEndTag = other,
                                    .LocationX = 50,
                                    .LocationY = 60,
                                    .LineWidth = 2,
                                    .LineColour = 255,
                                    .LineStyle = 1,
                                    .LinePath = kind,
                                    .Text = text,
                                    .TextFontName = "Arial",
                                    .ComponentLink = cable ? "Comp1" : "",
                                    .CablePathID = cable ? "Path A" : "",
                                    .CablePathOrder = cable ? 1 : 0,
                                    .CableLengthComponent = cable ? 0.5 : 0.0,
                                    .CableLengthRun = cable ? 12.25 : 0.0,
                                    .CableSubComponentID = cable ? "TPS2.5" : "",
                                    .MemoText = memo});
    }

    ProjectRowTables data;
    // These are references into data, so rows appended through the short names are the ones
    // projectFileLines receives.
    VirtualTable &plans = data.plans, &components = data.components, &lines = data.lines,
                 &items = data.items, &orders = data.orders;
};

TEST_F(ProjectWriter, FullProjectMatchesTheGoldenFileByteForByte) {
    // The two plans differ in each value that has a rule: a picture inside the plan image folder
    // against one elsewhere, a zoom with a percent sign against a bare number, and a legend
    // position equal to legendRightmost against one below it.
    addPlan(1, "Ground, Floor", "TabImages\\Smith-TabImage-2.jpg", "75%", 1500);
    addPlan(3, "Upper", "/home/other/plan.png", "2", 1400);
    // Components of plan 3 before plan 1 in number order: the file lists them by plan.
    addComponent(3, 1, "Downlight", false);
    addComponent(1, 2, "Power, double", true);
    addComponent(1, 3, "Switch", false);
    // Three pairs of ends follow, of kinds 2, 9 and 11. Text and memo sit on one end or the other,
    // and one memo has two lines with a comma in the first, so a mix-up of ends or a broken memo
    // would alter the file.
    addLineEnd(1000000, 1000001, 2, "Kitchen, north wall", "");
    addLineEnd(1000001, 1000000, 2, "", "");
    addLineEnd(1000002, 1000003, 9, "", "");
    addLineEnd(1000003, 1000002, 9, "Note", "First line, with comma\r\nSecond line");
    addLineEnd(1000004, 1000005, 11, "", "");
    addLineEnd(1000005, 1000004, 11, "Label", "Only line");

    // This item leaves cost, quantity and supplier fields unset, while the next one fills them, so
    // both forms reach the file.
    items.append();
    items.setValue("ItemNumber", 10);
    items.setValue("Description", "Travel");
    items.setValue("ShowInExportDocument", "No");
    items.setValue("ShowValueInDocument", "No");
    items.setValue("DescriptionMemo", "");
    items.post();
    items.append();
    items.setValue("ItemNumber", 20);
    items.setValue("Description", "Parts, extra");
    items.setValue("Cost", QVariant::fromValue(Currency::fromDouble(1250)));
    items.setValue("ShowInExportDocument", "Yes");
    items.setValue("ShowValueInDocument", "Yes");
    items.setValue("AdditionalItemType", "Supplier Code");
    items.setValue("AdditionalItemSupplier", "ACME");
    items.setValue("AdditionalItemID", "X1 : Cable, grey");
    items.setValue("Quantity", 2.5);
    // A unit cost with four decimal places shows up rounding to cents, which would turn 0.0125
    // into 0.01.
    items.setValue("UnitCost", QVariant::fromValue(Currency::fromDouble(0.0125)));
    items.setValue("DescriptionMemo", "Line one\r\nLine two");
    items.post();

    orders.append();
    orders.setValue("OrderItemType", "C");
    orders.setValue("OrderItemID", "TPS2.5");
    orders.setValue("PriceFlag", 0);
    orders.setValue("TotalQty", 0.0);
    orders.setValue("OrderComments", "not written");
    orders.post();
    orders.append();
    orders.setValue("OrderItemType", "P");
    orders.setValue("OrderItemID", "1001");
    orders.setValue("PriceFlag", 0);
    orders.setValue("TotalQty", 2.0);
    orders.post();
    // Same type and ID as the row before but another PriceFlag, so the two rows can be told apart
    // only by that flag.
    orders.append();
    orders.setValue("OrderItemType", "P");
    orders.setValue("OrderItemID", "1001");
    orders.setValue("PriceFlag", 1);
    orders.setValue("TotalQty", 3.0);
    orders.setValue("OrderComments", "Deliver Monday, early");
    orders.post();

    ProjectFileValues v;
    v.projectMarkup = "1.2";
    v.lastSaveTime = "2024-03-05 14-07-09";
    v.projectReference = "Q-1043";
    // Off, although component 2 does carry a special price.
    v.includeSpecialPrices = false;
    // Eleven entries whose meaning lies in their position, so the empty eighth one must stay in
    // the list.
    v.clientDetails = {"Smith, J",       "Jo",        "09 123",   "021 456",
                       "jo@example.com", "1 Main St", "Hilltown", "",
                       "PO Box 5",       "Hilltown",  "4000"};
    // The blanks at both ends are part of the value under test.
    v.priceAdjustmentNotice = "  Component Prices updated to Premium at 05-Mar-24 14:00 ";
    v.descriptionOfWork = {"Rewire kitchen", "Add two circuits", "Test all"};
    v.planTabNumbers = {1, 3};
    // Lower case on purpose: plan 1 stores its picture under "TabImages\", and the folder has to
    // match regardless of case.
    v.tabImageFolder = "tabimages\\";
    v.legendRightmost = 1500;
    v.additionalItemsTitle = "Additional Items";
    v.additionalItemsText = "Extras, as agreed";
    v.additionalPriceNote = {"Prices exclude GST, valid 30 days", "Second note"};
    // Entries are found by their key text, and each one here sets just one of text, ticked, lines
    // or date.
    CertificateValues& c = v.certificate;
    c["REFERENCE"].text = "CoC-7";
    c["LOCATION"].text = "1 Main St, Hilltown";
    c["COC DATA CONTACT DETAILS"].lines = {"12 Main St, Hilltown", "Jo Smith"};
    c["ELECTRICAL WORKER"].text = "Sam";
    c["COMPANY"].text = "Sparks Ltd";
    c["ADDITIONS"].ticked = true;
    c["HIGH RISK"].ticked = true;
    c["COC DATA HIGH RISK"].lines = {"Switchboard"};
    c["PART 1"].ticked = true;
    c["COC DATA DESCRIPTION OF WORK"].lines = {};
    c["TESTED"].ticked = true;
    c["SAFE"].ticked = true;
    c["POLARITY"].text = "OK";
    c["INSULATION"].text = ">200 MOhm";
    c["DATE"].date = QDate(2024, 3, 5);
    c["DATE ISSUE"].date = QDate(2024, 3, 6);
    // A day above 12 shows a swap of day and month at once.
    c["DATE CONNECT"].date = QDate(2024, 12, 25);
    v.projectNotes = {"Call before arrival", "Dog on site"};
    v.projectNoteUrls = {"Map;https://maps.example.com", "Council;https://council.example.com"};

    // Filters another window left on the tables hide no row from the file.
    components.setFilter("TabLocationTag = 1");
    components.setFiltered(true);
    // This filter is a function rather than an expression, so both ways of filtering a table are
    // covered.
    lines.setFilterPredicate([](const VirtualTable& t) { return t.asInteger("LinePath") == 9; });
    lines.setFiltered(true);
    items.setFilter("ItemNumber = 20");
    items.setFiltered(true);
    plans.setFilter("TabSheetNumber = 3");
    plans.setFiltered(true);
    // Puts the current row on a known record, so that the check after writing can tell whether the
    // writer moved it.
    components.locate("ComponentTag", 3);
    lines.locate("LineTag", 1000003);
    ASSERT_TRUE(writeTextFileAtomically(pathOf("out.txt"), projectFileLines(v, data)));
    EXPECT_TRUE(matchesGoldenFile(readFile("out.txt"), "project/writer_full.txt"));

    // The tables keep their current rows, their orders and their filters.
    EXPECT_EQ(components.asInteger("ComponentTag"), 3);
    // The file lists components by plan while the table is ordered by tag, so this order has to be
    // in force again after writing.
    EXPECT_EQ(components.indexFieldNames(), "ComponentTag");
    // Two of the three components are on plan 1; a count of 3 would mean the filter had been lost.
    // Likewise two of the six line ends have LinePath 9.
    EXPECT_EQ(components.recordCount(), 2);
    EXPECT_EQ(lines.asInteger("LineTag"), 1000003);
    EXPECT_EQ(lines.recordCount(), 2);
    EXPECT_EQ(items.recordCount(), 1);
    EXPECT_EQ(plans.recordCount(), 1);
    EXPECT_EQ(plans.asInteger("TabSheetNumber"), 3);
}

TEST_F(ProjectWriter, EmptyProjectHasOnlyTheAlwaysPresentRecordsAndEmptyBlocks) {
    ProjectFileValues v;
    const QStringList out = projectFileLines(v, data);
    // These record kinds exist only where there is a row or text to write, so an empty project has
    // none of them.
    EXPECT_EQ(out.filter(QRegularExpression("^(PLAN|COMPONENT|PLACEDLINE|ADDITIONALITEMMO|"
                                            "ORDERCOMMENT),"))
                  .size(),
              0);
    // indexOf looks for an element equal to the whole text, so a longer line containing the word
    // does not count.
    const int desc = int(out.indexOf("DESCOFWORK"));
    EXPECT_EQ(out.at(desc + 1), "ENDDESCOFWORK");
    const int notes = int(out.indexOf("PROJECTNOTES"));
    // Taking the rest of the list also proves that nothing follows PROJECTNOTEURLS. Empty notes
    // still give one blank line, unlike the empty description block above.
    EXPECT_EQ(out.mid(notes), QStringList({"PROJECTNOTES", "", "PROJECTNOTEURLS"}));
    EXPECT_EQ(out.at(0), "PROJECT,,Last Saved : ,,N");
    // The eleven client records are written even when the values are empty, so their number does
    // not depend on the project.
    EXPECT_EQ(out.filter("CLIENT DETAILS,").size(), 11);
    EXPECT_EQ(out.filter(QRegularExpression("^COC DATA,")).size(), 35);
}

TEST(ProjectWriterRules, PlanImageIsStoredRelativeToThePlanImageFolder) {
    struct Case {
        const char* name;
        const char* image;
        const char* folder;
        const char* stored;
    } cases[] = {
        {"in the plan image folder", "TabImages\\Smith-TabImage-2.jpg", "TabImages\\",
         "Smith-TabImage-2.jpg"},
        {"folder in another case", "TabImages\\Smith-TabImage-2.jpg", "tabimages\\",
         "Smith-TabImage-2.jpg"},
        {"in another folder", "Other\\Smith.jpg", "TabImages\\", "Other\\Smith.jpg"},
        {"no picture", "", "TabImages\\", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder is cut off only when the path starts with it, in whatever case; any other
        // path is stored in full.
        EXPECT_EQ(storedPlanImage(c.image, c.folder), c.stored) << c.image << " " << c.folder;
    }
}

TEST(ProjectWriterRules, MemoLinesHaveNoLineForAFinalBreakOrAnEmptyText) {
    EXPECT_EQ(memoLines(""), QStringList());
    EXPECT_EQ(memoLines("a"), QStringList({"a"}));
    // A break at the very end closes the last line and opens no new one, so "a\nb\n" gives two
    // lines, while the blank line between two breaks in the next case is kept.
    EXPECT_EQ(memoLines("a\nb\n"), QStringList({"a", "b"}));
    EXPECT_EQ(memoLines("a\r\n\r\nb"), QStringList({"a", "", "b"}));
}

} // namespace
