// The rules of the document export without a window: the output name, the sections an opening
// ticks, the price label, the proposed file, the files an export would replace and the links.
#include "documents/export_links.h"
#include "documents/export_rules.h"
#include "platform/report/report_model.h"
#include "platform/table/virtual_table.h"
#include "support/project_data_fixture.h"
#include "support/test_rows.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Calls the export's rule functions directly and compares their results with literal values,
// mostly from tables of cases. No state passes between tests: each builds its own input, and those
// that need files make them in a temporary folder. Section ticks go from exportListsOnActivation,
// through exportPlansOnly in one test, to exportSectionLetters, which turns them into a short
// string to compare. The link tests go from a single text to a table of components and then to a
// memo.
TEST(ExportRules, OutputNameFollowsThePlansTaken) {
    // planName matters only when exactly one of several plans is taken: 2 plans with 1 snapshot
    // give "Job12 - Level 1", while 3 of 3 give the count and "Roof" is ignored. A project's
    // single plan adds nothing, taken or not.
    struct Case {
        const char* name;
        int plans, snapshots;
        const char* planName;
        const char* expected;
    } cases[] = {
        {"two of three", 3, 2, "Level 2", "Job12 - (2 of 3 plans)"},
        {"one of two", 2, 1, "Level 1", "Job12 - Level 1"},
        {"single plan taken", 1, 1, "Level 1", "Job12"},
        {"single plan not taken", 1, 0, "", "Job12"},
        {"no plans", 0, 0, "", "Job12"},
        {"plans but none taken", 3, 0, "", "Job12"},
        {"all of three", 3, 3, "Roof", "Job12 - (3 of 3 plans)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString base = exportOutputName("Job12", c.plans, c.snapshots, c.planName);
        EXPECT_EQ(base, c.expected);
    }
    // With an empty folder the proposal is the bare file name.
    EXPECT_EQ(exportFileProposal("Job12 - (2 of 3 plans)", ExportMode::Pdf, {}).file,
              "Job12 - (2 of 3 plans).PDF");
    EXPECT_EQ(exportFileProposal("Job12 - Level 1", ExportMode::Pdf, {}).file,
              "Job12 - Level 1.PDF");
    EXPECT_EQ(exportFileProposal("Job12", ExportMode::Pdf, {}).file, "Job12.PDF");
}

TEST(ExportRules, ProposalHasTheModesFilterAndStaysAFileNameInTheQuoteFolder) {
    QTemporaryDir dir;
    // The closing slash belongs to the folder, since the expected paths join the file name
    // straight onto it.
    const QString quotes = QDir(dir.path()).absolutePath() + "/Quotes/";
    ASSERT_TRUE(QDir().mkpath(quotes));
    const ExportFileProposal pdf = exportFileProposal("Job12", ExportMode::Pdf, quotes);
    EXPECT_EQ(pdf.file, quotes + "Job12.PDF");
    EXPECT_EQ(pdf.filter, "Acrobat Reader PDF File (*.PDF)|*.PDF");
    EXPECT_EQ(pdf.extension, "PDF");
    const ExportFileProposal jpg = exportFileProposal("Job12", ExportMode::Jpeg, quotes);
    EXPECT_EQ(jpg.file, quotes + "Job12.JPG");
    EXPECT_EQ(jpg.filter, "JPG Graphic File (*.JPG)|*.JPG");
    // A missing quote folder is not offered; a plan name cannot lead the file elsewhere.
    EXPECT_EQ(exportFileProposal("Job12", ExportMode::Pdf, quotes + "Missing/").file, "Job12.PDF");
    // Slashes are dropped and dots kept, so "../../etc/x" becomes "....etcx" and stays one file
    // name.
    EXPECT_EQ(exportFileProposal("Job12 - ../../etc/x", ExportMode::Pdf, {}).file,
              "Job12 - ....etcx.PDF");
    // The extension is added only where it is missing, and a lower-case .pdf counts as present.
    EXPECT_EQ(withDefaultExtension("/q/Job12", "PDF"), "/q/Job12.PDF");
    EXPECT_EQ(withDefaultExtension("/q/Job12.pdf", "PDF"), "/q/Job12.pdf");
}

TEST(ExportRules, ActivationTicksTheDefaultsAndTheQuickExportsPresets) {
    const QVector<bool> none(9, false);
    // The nine places stand for the letters T L I N S M P C A in that order, so the three false
    // ones leave out N, S and M and give "TLIPCA".
    const QVector<bool> quote = {true, true, true, false, false, false, true, true, true};
    // The quick exports replace the defaults: Order gives "M" even with the quote's ticks.
    // tickSettingsPlans is expected just where P ends up ticked although the defaults passed in
    // lack it, and planListEnabled wherever there is a plan.
    struct Case {
        const char* name;
        QVector<bool> defaults;
        int plans;
        QuickExport quick;
        const char* letters;
        bool planListEnabled, tickSettingsPlans;
    } cases[] = {
        {"defaults as set", quote, 2, QuickExport::None, "TLIPCA", true, false},
        {"no default with plans: plans", none, 2, QuickExport::None, "P", true, true},
        {"no default without plans: nothing", none, 0, QuickExport::None, "", false, false},
        {"no plans: plans unticked", quote, 0, QuickExport::None, "TLICA", false, false},
        {"order", quote, 2, QuickExport::Order, "M", true, false},
        {"component list", quote, 2, QuickExport::ComponentList, "LI", true, false},
        {"certificate with plans", none, 3, QuickExport::Certificate, "SP", true, true},
        {"certificate without plans", quote, 0, QuickExport::Certificate, "S", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ExportListsState s = exportListsOnActivation(c.defaults, c.plans, c.quick);
        EXPECT_EQ(exportSectionLetters(s.sections), c.letters);
        EXPECT_EQ(s.planListEnabled, c.planListEnabled);
        EXPECT_EQ(s.tickSettingsPlans, c.tickSettingsPlans);
        // Every plan starts ticked, even when the plans section is not, as for "M". Without plans
        // the list is empty.
        EXPECT_EQ(s.plans, QVector<bool>(c.plans, true));
    }
}

TEST(ExportRules, PlansOnlyChangesSectionsOnlyWithPlans) {
    ExportListsState s = exportListsOnActivation(
        {true, true, true, true, true, true, true, true, true}, 2, QuickExport::None);
    // One plan is unticked first, so that the check can tell that exportPlansOnly ticks them all
    // again as well as reducing the sections to P.
    s.plans = {false, true};
    exportPlansOnly(s, 2);
    EXPECT_EQ(exportSectionLetters(s.sections), "P");
    EXPECT_EQ(s.plans, QVector<bool>({true, true}));
    // The opening has already taken P out because there are no plans. The call must then leave the
    // other eight ticks alone instead of clearing the list.
    ExportListsState empty = exportListsOnActivation(QVector<bool>(9, true), 0, QuickExport::None);
    exportPlansOnly(empty, 0);
    EXPECT_EQ(exportSectionLetters(empty.sections), "TLINSMCA");
}

TEST(ExportRules, PriceLabelAndRefusalTexts) {
    // The second argument adds "(extended)" to a price, but None stays plain even when it is true.
    EXPECT_EQ(componentListPriceLabel(0, true),
              "Component List - Price Inclusion : None  [Click here to change]");
    EXPECT_EQ(componentListPriceLabel(1, false),
              "Component List - Price Inclusion : Price  [Click here to change]");
    EXPECT_EQ(componentListPriceLabel(2, true),
              "Component List - Price Inclusion : Mk Up Price (extended)  [Click here to change]");
    EXPECT_EQ(unsavedChangesRefusal("Job12"),
              "Project : Job12 - changes not saved.\n\nPlease save project changes before "
              "exporting as the \n\ndocument includes the date the project was last saved.");
}

TEST(ExportRules, ExistingOutputFilesAreFoundBeforeTheyAreReplaced) {
    QTemporaryDir dir;
    const QString base = QDir(dir.path()).absolutePath() + "/";
    // Both Job12_2 and Job12_02 exist, so a page number written with the wrong count of digits
    // would find the wrong file and fail the checks below.
    for (const char* name : {"Job12.PDF", "Job12.JPG", "Job12_2.JPG", "Job12_02.JPG"}) {
        QFile file(base + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QVector<DisplayPage> three(3, DisplayPage{QSizeF(210, 297), {}});
    // An A4 page at 200 dpi is about 2339 pixels high. Three stacked need about 7016, while thirty
    // need about 70157, more than the 65535 a JPEG can hold.
    const QVector<DisplayPage> thirty(30, DisplayPage{QSizeF(210, 297), {}});
    const JpegOptions one{200, false, 95}, each{200, true, 95};
    // Works out the names an export would write, then keeps those already on disk. Nothing is
    // exported, so the files made above stay as they are.
    auto existing = [&](const QString& name, ExportMode mode, const QVector<DisplayPage>& pages,
                        const JpegOptions& jpeg) {
        return existingFiles(exportOutputFiles(base + name, mode, pages, jpeg));
    };
    EXPECT_EQ(existing("Job12.PDF", ExportMode::Pdf, three, one), QStringList{base + "Job12.PDF"});
    EXPECT_TRUE(existing("Other.PDF", ExportMode::Pdf, three, one).isEmpty());
    // Three pages in separate files take one-digit numbers, and of those names only Job12_2.JPG is
    // on disk.
    EXPECT_EQ(existing("Job12.JPG", ExportMode::Jpeg, three, each),
              QStringList{base + "Job12_2.JPG"});
    EXPECT_EQ(existing("Job12.JPG", ExportMode::Jpeg, three, one), QStringList{base + "Job12.JPG"});
    // Thirty A4 pages at 200 dpi are too tall for one picture: they are written one per file,
    // numbered with two digits, whichever format was chosen.
    EXPECT_EQ(existing("Job12.JPG", ExportMode::Jpeg, thirty, one),
              QStringList{base + "Job12_02.JPG"});
    // The full list has a name for each page, whether or not the file exists.
    EXPECT_EQ(exportOutputFiles(base + "Job12.JPG", ExportMode::Jpeg, thirty, one).size(), 30);
    // Printing reports no file to replace, although Job12.PDF is there.
    EXPECT_TRUE(existing("Job12.PDF", ExportMode::Print, three, one).isEmpty());
}

TEST(ExportRules, SnapshotNamesCannotLeaveTheirFolder) {
    EXPECT_EQ(exportSnapshotName("Job12", 1), "Job12-1.bmp");
    EXPECT_EQ(exportSnapshotName("../../home/user/Job12", 2), "....homeuserJob12-2.bmp");
    // The project name is cut to 40 characters before the number and extension are added, so
    // snapshots of a long name still differ by their number.
    EXPECT_EQ(exportSnapshotName(QString(200, 'x'), 3), QString(40, 'x') + "-3.bmp");
    EXPECT_EQ(componentListOrder(0), "ComponentDescription;Comment");
    EXPECT_EQ(componentListOrder(1), "Category;ComponentDescription");
    // The order with prices names the field "Comments", the one without prices "Comment"; the two
    // strings are not interchangeable.
    EXPECT_EQ(componentListWithPriceOrder(1), "Category;ComponentDescription;Comments");
}

TEST(ExportLinks, OnlyWebAddressesBecomeLinks) {
    struct Case {
        const char* name;
        const char* text;
        const char* link;
    } cases[] = {
        {"https", "https://example.com/socket", "https://example.com/socket"},
        {"bare host", "www.brightsparks.co.nz", "http://www.brightsparks.co.nz"},
        {"bare host with path", "example.com/a?b=1", "http://example.com/a?b=1"},
        {"empty", "", ""},
        {"script", "javascript:alert(1)", ""},
        {"local file", "file:///etc/passwd", ""},
        {"words", "see the catalogue", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(exportLinkAddress(c.text), c.link);
    }
}

TEST(ExportLinks, DescriptionsLinkToTheirTypeAndAPlainOneFollowsALinkedOne) {
    ProjectDataFixture data;
    VirtualTable &components = *data.vtComponents, &list = *data.vtListByTypeAndComment;
    // Type 1002 has a row with an empty address and 1003, listed below, has no row at all. Both
    // must end up without a link.
    for (auto [id, url] : {std::pair{1001, "https://example.com/gpo"}, std::pair{1002, ""}}) {
        test_rows::add(components, test_rows::Type{.ComponentTypeID = id, .URL = url});
    }
    for (int id : {1001, 1002, 1003}) {
        list.append();
        list.setValue("ComponentTypeID", id);
        list.post();
    }
    const QHash<int, QString> addresses = componentLinkAddresses(components);
    // One memo serves all three rows, so whatever the linked first row sets on it is still there
    // when the second is handled.
    MemoView memo("frxComponentListComponentDescription");
    const char* expected[] = {"https://example.com/gpo", "", ""};
    int row = 0;
    // The appends leave the list away from its start, so first() goes back to row 0.
    // applyExportLink is given no row number: it depends on the list's current row.
    for (list.first(); !list.eof(); list.next(), ++row) {
        SCOPED_TRACE(row);
        applyExportLink(memo, data, nullptr, addresses);
        EXPECT_EQ(memo.url, expected[row]);
        // Row 0 turns the memo blue and underlined; rows 1 and 2 pass only if applyExportLink also
        // puts back black without underline.
        EXPECT_EQ(memo.font.underline, row == 0);
        EXPECT_EQ(memo.colour, row == 0 ? QColor(0, 0, 255) : QColor(Qt::black));
    }
}

} // namespace
