// The nine document pages of the fixture project: which pages and bands the sections give, and
// what they print, checked on the display lists.
#include "document_project.h"
#include "platform/table/table_field.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds a project in a temporary folder, turns a string of section letters into prepared pages
// and checks the items on them by text, name, kind and rectangle. prepare() recompiles the report
// data from project->input, so a test changes the input first and prepares afterwards. The tests
// that choose the price columns compile, construct and configure a DocumentReport themselves, in
// that order. googletest makes a new fixture object for each test, so a changed input does not
// reach the next test, but it does last through later prepare() calls in the same one.
class DocumentPages : public ::testing::Test {
protected:
    // Declared before project, so it is destroyed after it: the folder and its files stay until
    // the project that points to them is gone.
    QTemporaryDir dir;
    std::unique_ptr<DocumentProject> project;

    // The defaults give 3 plans and 60 components. The constructor writes its pictures and texts
    // straight into the temporary folder.
    void SetUp() override { project = std::make_unique<DocumentProject>(dir.path()); }

    // The DocumentReport is a temporary that dies at the end of the statement; the caller keeps
    // just the prepared pages. The project stays, with its tables as this compile left them.
    PreparedReport prepare(const QString& sections, bool classic = false) {
        return project->report(sections, classic)->prepare();
    }
    static bool hasText(const DisplayPage& page, const QString& part) {
        return !page.findText(part).isEmpty();
    }
    // Takes items of any kind, in the order of page.items and with repeats, so contains() answers
    // whether a view printed on the page at all.
    static QStringList namesOn(const DisplayPage& page) {
        QStringList names;
        for (const DisplayItem& item : page.items)
            names << item.name;
        return names;
    }
};

TEST_F(DocumentPages, PricePageThenOnePlanPagePerPlanAndNoBlankPage) {
    // Both layouts run on the same project. report() compiles and configures anew each time, so
    // the second pass does not depend on the first.
    for (bool classic : {false, true}) {
        SCOPED_TRACE(classic ? "classic plan pages" : "titled plan pages");
        const PreparedReport report = prepare("TP", classic);
        EXPECT_TRUE(report.problems.isEmpty()) << report.problems.join("; ").toStdString();
        // An exact count, so a blank page would fail here: 1 price page and 3 plans make 4. It is
        // an ASSERT because the indexing below needs those pages to exist.
        ASSERT_EQ(report.pages.size(), 1 + project->planCount);
        EXPECT_EQ(report.pages[0].size, QSizeF(210, 297));
        EXPECT_TRUE(hasText(report.pages[0], "Payment Terms"));
        // In the order in which addPlans() adds its rows. The list covers the default 3 plans; a
        // fixture with more plans needs more names here, since the loop runs to planCount.
        const char* plans[] = {"Ground Floor", "First Floor", "Garage"};
        for (int i = 0; i < project->planCount; ++i) {
            const DisplayPage& page = report.pages[1 + i];
            // Plan pages are A4 on its side, while the price page above is upright.
            EXPECT_EQ(page.size, QSizeF(297, 210));
            EXPECT_TRUE(hasText(page, plans[i]));
            EXPECT_FALSE(page.itemsOf(DisplayItem::Kind::Picture).isEmpty());
        }
    }
}

TEST_F(DocumentPages, EverySectionAloneGivesItsOwnPagesInReportOrder) {
    struct Case {
        const char* sections;
        const char* firstText;
    } cases[] = {
        {"T", "Bank Account Details"},
        {"L", "This price includes the following ..."},
        {"I", "Replace the existing switchboard"},
        {"N", "Smoke alarm data sheet"},
        {"S", "ELECTRICAL CERTIFICATE OF"},
        {"M", "Materials Order"},
        {"P", "Ground Floor"},
        {"C", "Terms and Conditions"},
        {"A", "Terms and Conditions Acceptance"},
    };
    // The sections share one project, so this also runs one compile after another over the same
    // tables.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sections);
        const PreparedReport report = prepare(c.sections);
        // Stops before pages[0] is read from an empty list.
        ASSERT_FALSE(report.pages.isEmpty());
        EXPECT_TRUE(hasText(report.pages[0], c.firstText));
        // A page with pictures but no text fails as well, so a trailing page that holds just a
        // frame or logo would be noticed.
        for (const DisplayPage& page : report.pages)
            EXPECT_FALSE(page.itemsOf(DisplayItem::Kind::Text).isEmpty());
    }
    // All of them: in report order, the price page first and the acceptance last.
    const PreparedReport all = prepare("TLINSMPCA");
    EXPECT_TRUE(hasText(all.pages.first(), "Bank Account Details"));
    EXPECT_TRUE(hasText(all.pages.last(), "SIGNATURE"));
}

TEST_F(DocumentPages, PricePageTotalsAndHiddenTaxLines) {
    // Clears what fillInput() took from the real totals, so that the round figures below are the
    // whole of the tax input.
    project->input.tax = {};
    project->input.tax.rateText = "15";
    project->input.tax.projectTotal = Currency::fromInt(1000);
    project->input.tax.additionsExemptTotal = Currency::fromInt(200);
    project->input.tax.bomTimeTotal = Currency::fromInt(300);
    // A markup of 1.0 leaves the time total at 300, which keeps the expected sums easy to follow
    // by hand.
    project->input.tax.markupText = "1.0";
    project->input.tax.exemptAdditionalItems = true;
    project->input.tax.exemptTime = true;
    project->input.tax.taxLabel = "GST";
    project->input.tax.exemptDesignatedText = "Tax Exempt";
    DisplayPage page = prepare("T").pages[0];
    // Captures page by reference, so after page is assigned again below the same lambda reads the
    // new page. A view that did not print gives an empty string, which fails the comparison with
    // an amount.
    const auto textOf = [&](const char* view) {
        for (const DisplayItem& item : page.itemsOf(DisplayItem::Kind::Text))
            if (item.name == view)
                return item.text;
        return QString();
    };
    // The three amounts below add up to this one: 700 + 105 + 500 = 1305. The 700 is the project
    // total of 1000 less 300 of exempt time, the 105 is 15% of 700, and the 500 is the exempt time
    // of 300 plus the exempt additions of 200.
    EXPECT_EQ(textOf("moTaxInclisiveTotal"), "$1,305.00");
    EXPECT_EQ(textOf("moPriceTotal"), "$700.00");
    EXPECT_EQ(textOf("moTaxContent"), "$105.00");
    EXPECT_EQ(textOf("Memo101"), "$500.00");
    EXPECT_EQ(textOf("Memo100"), "Tax Exempt");
    EXPECT_EQ(textOf("moTaxRate"), "15");

    // With a rate of 0 the expected total is projectTotal as it was given, 1000, and the views
    // that explain the tax must be absent rather than empty. That is why the names are checked
    // here and not the texts.
    project->input.tax.rateText = "0";
    page = prepare("T").pages[0];
    EXPECT_EQ(textOf("moTaxInclisiveTotal"), "$1,000.00");
    for (const char* hidden : {"moPriceTotal", "moTaxLabel", "moTaxRate", "moTaxContent",
                               "lbSubTotal", "Memo101", "Memo100"})
        EXPECT_FALSE(namesOn(page).contains(hidden)) << hidden;
}

TEST_F(DocumentPages, TheCertificateKeepsItsTypographicCharacters) {
    const PreparedReport report = prepare("S");
    ASSERT_EQ(report.pages.size(), 1);
    const DisplayPage& page = report.pages[0];
    // The characters are written as escapes and decoded as UTF-8, so the test does not depend on
    // the encoding in which this source is saved.
    EXPECT_TRUE(hasText(page, QString::fromUtf8("CUSTOMER COPY \u2013 THIS IS AN IMPORTANT")));
    EXPECT_TRUE(hasText(page, QString::fromUtf8("manufacturer\u2019s")));
    EXPECT_TRUE(hasText(page, "CoC-0142"));
    // Every tick prints its picture: 7 ticked, 9 not.
    int ticks = 0;
    // The certificate logo has to be left out by name, because "scCertificateLogo" starts with
    // "scCert" too. As 7 + 9 = 16, the count stays the same whichever boxes the fixture ticks.
    for (const DisplayItem& item : page.itemsOf(DisplayItem::Kind::Picture))
        if (item.name.startsWith("scCert") && item.name != "scCertificateLogo")
            ++ticks;
    EXPECT_EQ(ticks, 16);
}

TEST_F(DocumentPages, LongTextsSplitOntoMorePagesUnderTheirHeads) {
    QStringList notes;
    // 120 lines are enough to need a second page. The terms for "C" get their length from the 40
    // clauses that writeFiles() puts into Terms.txt.
    for (int i = 1; i <= 120; ++i)
        notes << QString("Note line %1 about the job.").arg(i);
    // Replaces just the notes; the links in projectNotesURLs stay as fillInput() set them, and the
    // last check relies on one of them.
    project->input.projectNotes = notes;
    for (const char* sections : {"N", "C"}) {
        SCOPED_TRACE(sections);
        const PreparedReport report = prepare(sections);
        ASSERT_GE(report.pages.size(), 2);
        for (const DisplayPage& page : report.pages)
            EXPECT_TRUE(hasText(page, "Bright Sparks Electrical Ltd"));
    }
    const PreparedReport notesReport = prepare("N");
    EXPECT_TRUE(hasText(notesReport.pages.last(), "Note line 120"));
    // The links follow the notes on the last page.
    EXPECT_TRUE(hasText(notesReport.pages.last(), "Ask about solar options"));
}

TEST_F(DocumentPages, MaterialsOrderGroupsItsRowsByCategory) {
    const PreparedReport report = prepare("M");
    ASSERT_FALSE(report.pages.isEmpty());
    // An item id gets two leading spaces as a mark, so that one list keeps the print order and
    // still tells rows from captions.
    QStringList order; // categories and item ids in print order
    for (const DisplayPage& page : report.pages)
        for (const DisplayItem& item : page.itemsOf(DisplayItem::Kind::Text))
            if (item.name == "frxMaterialsOrderCategory" || item.name == "frxMaterialsItemID")
                order << (item.name == "frxMaterialsItemID" ? "  " : "") + item.text;
    project->orders.first();
    QStringList categories;
    // Takes the expected captions from the table itself, one for each run of equal categories.
    // Rows with Cable, Cable, Fittings would give Cable, Fittings; a category that came back after
    // another one would be listed twice.
    for (int r = 0; r < project->orders.recordCount(); ++r) {
        const QString category =
            TableField(project->orders, "Category").valueAt(project->orders, r).toString();
        if (categories.isEmpty() || categories.last() != category)
            categories << category;
    }
    QStringList captions;
    for (const QString& line : order)
        if (!line.startsWith("  "))
            captions << line;
    // Equality also rules out a caption printed again within its group, for example after a page
    // break.
    EXPECT_EQ(captions, categories);
    // Together with the caption check this means one printed id for each order row, with none lost
    // or doubled.
    EXPECT_EQ(order.size(), categories.size() + project->orders.recordCount());
    EXPECT_FALSE(order.first().startsWith("  ")); // a caption before the first row
}

TEST_F(DocumentPages, ComponentListColumnsFollowThePriceChoice) {
    // price goes into priceInCompList: 0 shows counts and comments without prices, 1 the price and
    // 2 the marked-up price. extended adds the column of totals. The hidden lists name views of
    // the other choices, so two variants printed together would fail.
    struct Case {
        const char* name;
        int price;
        bool extended;
        QStringList shown, hidden;
    } cases[] = {
        {"no price",
         0,
         false,
         {"frxComponentListCount", "frxComponentListComment"},
         {"moComponentPriceLabel", "moComponentPriceTotalLabel", "Memo7"}},
        {"price",
         1,
         false,
         {"moComponentPriceLabel", "frxComponentListWithPricePrice"},
         {"moComponentPriceTotalLabel", "frxComponentListWithPriceMarkedUpPrice",
          "frxComponentListCount"}},
        {"marked-up price extended",
         2,
         true,
         {"moComponentPriceTotalLabel", "frxComponentListWithPriceMarkedUpPrice",
          "frxComponentListWithPriceMarkedUpPriceExtended"},
         {"frxComponentListWithPricePrice", "frxComponentListWithPricePriceExtended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // project->report() is no use here, because it takes the default choices of price 2 with
        // totals. The compile it would have done must therefore come first.
        project->compile("L");
        DocumentReport report(*project, &project->published, &project->links);
        report.configure(project->choices("L", c.price, c.extended));
        const PreparedReport prepared = report.prepare();
        ASSERT_FALSE(prepared.pages.isEmpty());
        const QStringList names = namesOn(prepared.pages[0]);
        EXPECT_TRUE(names.contains("Memo2")); // the captions head either list
        for (const QString& view : c.shown)
            EXPECT_TRUE(names.contains(view)) << view.toStdString();
        for (const QString& view : c.hidden)
            EXPECT_FALSE(names.contains(view)) << view.toStdString();
    }
}

TEST_F(DocumentPages, AdditionalItemsPrintWholeWithAGapAfterEach) {
    const PreparedReport report = prepare("I");
    ASSERT_EQ(report.pages.size(), 1);
    QVector<DisplayItem> lines;
    for (const DisplayItem& item : report.pages[0].itemsOf(DisplayItem::Kind::Text))
        if (item.name == "frxAdditionalItemsDescriptionMemo")
            lines << item;
    // The switchboard's two lines, then the permit's short description, then the clean-up.
    ASSERT_GE(lines.size(), 4);
    EXPECT_TRUE(lines[0].text.startsWith("Replace the existing"));
    EXPECT_TRUE(lines.last().text.endsWith("day."));
    const double lineHeight = lines[0].rect.height();
    // Each printed line is an item of its own. Two lines of one description follow each other by
    // exactly a line height, with no gap inside an item.
    EXPECT_NEAR(lines[1].rect.top() - lines[0].rect.top(), lineHeight, 0.01);
    int permit = -1;
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].text == "Council permit")
            permit = i;
    // Must be above 0 and not just found, since the line before it is read next.
    ASSERT_GT(permit, 0);
    // The gap of the footer after the previous item.
    EXPECT_GT(lines[permit].rect.top() - lines[permit - 1].rect.bottom(), 3 - 0.01);
    EXPECT_TRUE(hasText(report.pages[0], "$1,450.00"));
    // This item has ShowInExportDocument set to "No", so neither its description nor a row for it
    // may print.
    EXPECT_FALSE(hasText(report.pages[0], "Internal note"));
}

// Captions and amounts line up with their own columns: "Quantity" ends where the quantities end,
// not over the units, and a price ends clear of where the widest total starts.
TEST_F(DocumentPages, CaptionsAndAmountsStandOverTheirOwnColumns) {
    // Returns the first text item with that name. A missing view is recorded as a failure, but the
    // test goes on with an empty item, so later comparisons for that view may fail as well.
    const auto first = [](const DisplayPage& page, const char* name) {
        for (const DisplayItem& item : page.itemsOf(DisplayItem::Kind::Text))
            if (item.name == name)
                return item;
        ADD_FAILURE() << name << " not printed";
        return DisplayItem();
    };
    const PreparedReport order = prepare("M");
    ASSERT_FALSE(order.pages.isEmpty());
    const DisplayItem caption = first(order.pages[0], "Memo80");
    const DisplayItem quantity = first(order.pages[0], "frxMaterialsOrderTotalQty");
    const DisplayItem unit = first(order.pages[0], "frxMaterialsOrderUnit");
    EXPECT_EQ(caption.text, "Quantity");
    EXPECT_NEAR(caption.rect.right(), quantity.rect.right(), 0.01);
    EXPECT_LT(caption.rect.right(), unit.rect.left());
    EXPECT_DOUBLE_EQ(caption.font.size, 10);

    project->compile("L");
    DocumentReport report(*project, &project->published, &project->links);
    // Price 1 with totals gives both amount columns, which the gap check below needs.
    report.configure(project->choices("L", 1, true));
    const PreparedReport list = report.prepare();
    ASSERT_FALSE(list.pages.isEmpty());
    const DisplayPage& page = list.pages[0];
    // Right-aligned: a price's text ends at its rectangle's right; a total's widest text starts
    // at its rectangle's left.
    const DisplayItem price = first(page, "frxComponentListWithPricePrice");
    const DisplayItem total = first(page, "frxComponentListWithPricePriceExtended");
    // At least 3 units must stay between the columns even when a total fills its whole rectangle.
    EXPECT_GE(total.rect.left() - price.rect.right(), 3);
    EXPECT_NEAR(first(page, "moComponentPriceLabel").rect.right(), price.rect.right(), 0.01);
    EXPECT_NEAR(first(page, "moComponentPriceTotalLabel").rect.right(), total.rect.right(), 0.01);
    EXPECT_NEAR(first(page, "Memo11").rect.right(), first(page, "Memo7").rect.right(), 0.01);
}

} // namespace
