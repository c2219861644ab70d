// The report data of the documents: the tax, the texts of the chosen sections, the published
// additional items, the note links and the certificate row, with no window.
#include "documents/report_data.h"
#include "platform/table/virtual_table.h"
#include "support/project_data_fixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Checks, with made-up inputs, how the tax is worked out and how one export fills the tables that
// the documents print from. The tax cases call documentTax directly. The report cases set up a
// ReportDataInput, pass it with the section letters through compile, and read the result back from
// the parameter, certificate, published item and link tables. The tables and the collected
// warnings live in the fixture, so a second compile within one test runs against what the first
// one left. Currency amounts are built here from doubles, so expected and actual values are
// compared as Currency.
Currency money(double value) {
    return Currency::fromDouble(value);
}

// Exempt time is taken out of the project total, while exempt additions come on top of it. In the
// first case 1000 - 300 leaves 700 taxable, the exempt sum is 200 + 300 = 500, the tax is 15% of
// 700 = 105, and the total is 700 + 500 + 105 = 1305.
TEST(DocumentTax, RatesExemptionsAndFactor) {
    struct Case {
        const char* name;
        // Kept as text because its spelling matters: "15.00" comes back as "15" and "0.00" as "0",
        // while "15%" comes back empty and is taxed as 0.
        const char* rate;
        double total, exemptItems, time;
        // Multiplies the time before it is exempted: 300 at "1.5" exempts 450 and leaves 550 of
        // 1000 taxable. Text that is not a number leaves the time at 300.
        const char* factor;
        bool exemptItemsOn, exemptTimeOn;
        const char* rateText;
        // False when the rate counts as 0. The exemptions are then ignored even though they are
        // switched on, both labels are empty and the total is the plain project total.
        bool taxable;
        // The exempt time is rounded before it is subtracted: 0.125 becomes 0.12, so 100 leaves
        // 99.88, whose 10% is 9.988, rounded to 9.99. Nothing is clamped at zero: 300 of time
        // against a total of 100 gives -200 taxable and -30 tax, and the total is -200 + 300 - 30
        // = 70.
        double taxableTotal, exempt, tax, incTax;
        const char* label;
        // Empty when nothing is exempted, even though the input carries the exemption text in each
        // case.
        const char* exemptLabel;
    } cases[] = {
        {"rate 15 with both exemptions", "15", 1000, 200, 300, "1.0", true, true, "15", true, 700,
         500, 105, 1305, "GST", "Exempt"},
        {"rate 15.00 written as 15", "15.00", 1000, 200, 300, "1.0", false, false, "15", true, 1000,
         0, 150, 1150, "GST", ""},
        {"rate 0: the project total, no labels", "0", 1000, 200, 300, "1.0", true, true, "0", false,
         0, 0, 0, 1000, "", ""},
        {"rate 0.00 the same", "0.00", 1000, 200, 300, "1.0", true, true, "0", false, 0, 0, 0, 1000,
         "", ""},
        {"a rate that is no number counts as 0", "15%", 1000, 200, 300, "1.0", true, true, "",
         false, 0, 0, 0, 1000, "", ""},
        {"the factor multiplies the time", "10", 1000, 0, 300, "1.5", false, true, "10", true, 550,
         450, 55, 1055, "GST", "Exempt"},
        {"time rounded to cents, ties to even", "10", 100, 0, 0.125, "1.0", false, true, "10", true,
         99.88, 0.12, 9.99, 109.99, "GST", "Exempt"},
        {"a time exemption larger than the total", "15", 100, 0, 300, "1.0", false, true, "15",
         true, -200, 300, -30, 70, "GST", "Exempt"},
        {"a factor that is no number leaves the time", "15", 1000, 0, 300, "x", false, true, "15",
         true, 700, 300, 105, 1105, "GST", "Exempt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentTaxInput in;
        in.rateText = c.rate;
        in.projectTotal = money(c.total);
        in.additionsExemptTotal = money(c.exemptItems);
        in.bomTimeTotal = money(c.time);
        in.markupText = c.factor;
        in.exemptAdditionalItems = c.exemptItemsOn;
        in.exemptTime = c.exemptTimeOn;
        in.taxLabel = "GST";
        in.exemptDesignatedText = "Exempt";
        const DocumentTax tax = documentTax(in);
        EXPECT_EQ(tax.rateText, c.rateText);
        EXPECT_EQ(tax.hasTaxableTotal, c.taxable);
        EXPECT_EQ(tax.taxableTotal, money(c.taxableTotal));
        EXPECT_EQ(tax.taxExempt, money(c.exempt));
        EXPECT_EQ(tax.taxAmount, money(c.tax));
        EXPECT_EQ(tax.totalIncTax, money(c.incTax));
        EXPECT_EQ(tax.taxLabel, c.label);
        EXPECT_EQ(tax.taxExemptLabel, c.exemptLabel);
    }
}

// Holds the input and the tables of one export. GoogleTest builds a new instance for each test, so
// rows and warnings don't pass from one test to the next.
class ReportData : public ::testing::Test {
protected:
    // Must stay declared before the references below, which are bound to its tables as the members
    // are initialised in order.
    ProjectDataFixture data;
    VirtualTable &parameters = *data.vtReportParamaters, &coc = *data.vtCoCData,
                 &items = *data.vtAdditionalItems;
    VirtualTable published{"vtPublishedAdditionalItems"}, links{"vtProjectNotesURLs"};
    ReportDataInput in;
    // Added to by each compile and not emptied by it, so a test that compiles several times has to
    // clear it to see the messages of one run.
    QStringList warnings;
    QTemporaryDir dir;

    void SetUp() override {
        // Day and month differ, so a swapped date format would show in the expected 05/03/2025.
        in.today = QDate(2025, 3, 5);
        in.additionalItems = &items;
    }
    // Takes the section letters as one string, such as "TNCA", and runs the export over the
    // fixture's tables.
    void compile(const QString& sections) {
        in.sections = {sections};
        // This local hides the fixture member of the same name, which is why the two tables are
        // reached through the references.
        DocumentTables data;
        data.vtReportParamaters = &parameters;
        data.vtCoCData = &coc;
        compileReportData(in, data, &published, &links,
                          [this](const QString& text) { warnings << text; });
    }
    // Writes the lines into the temporary directory and returns the full path. They are joined
    // with CR LF and the last one gets no line end, so the tests also cover reading such files
    // into texts with plain newlines. Without lines the file is empty, which is enough where its
    // existence is what counts.
    QString file(const QString& name, const QStringList& lines = {}) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(lines.join("\r\n").toLatin1());
        return path;
    }
    // Posts one additional item. The two Yes/No texts are separate switches: the first decides
    // whether the item is published at all, the second whether its cost is shown.
    void addItem(const char* description, const char* memo, double cost, const char* show,
                 const char* value) {
        items.append();
        items.setValue("Description", description);
        items.setValue("DescriptionMemo", memo);
        items.setValue("Cost", QVariant::fromValue(money(cost)));
        items.setValue("ShowInExportDocument", show);
        items.setValue("ShowValueInDocument", value);
        items.post();
    }
};

TEST_F(ReportData, OneRowWithTheProjectCompanyClientAndTax) {
    in.texts = {{"ProjectName", "Job12"},
                {"ClientName", "A client whose name is longer than thirty characters"},
                {"CompanyName", "Bright Sparks"}};
    in.lastSaveTime = "05-Mar-2025 14:07";
    in.tax.rateText = "15";
    in.tax.projectTotal = money(1000);
    in.tax.taxLabel = "GST";
    compile("T");
    ASSERT_EQ(parameters.recordCount(), 1);
    EXPECT_EQ(parameters.asString("ProjectName"), "Job12");
    // Cut to 30 characters, and the space at the cut is kept.
    EXPECT_EQ(parameters.asString("ClientName"), "A client whose name is longer ");
    // The last save time is printed as given behind a prefix, whereas the Date field below is
    // formatted from today's date.
    EXPECT_EQ(parameters.asString("DateTime"), "Date : 05-Mar-2025 14:07");
    EXPECT_EQ(parameters.asString("Date"), "05/03/2025");
    EXPECT_EQ(parameters.asString("TaxRate"), "15");
    EXPECT_EQ(parameters.asCurrency("TotalIncTax"), money(1150));
    EXPECT_EQ(parameters.asString("TaxLabel"), "GST");

    // A second export starts from a fresh row: a rate of 0 leaves the taxable total empty.
    in.tax.rateText = "0";
    compile("T");
    ASSERT_EQ(parameters.recordCount(), 1);
    // Null rather than a zero amount, so the field differs from a taxable total that really is 0.
    EXPECT_TRUE(parameters.isNull("TaxableTotal"));
    EXPECT_EQ(parameters.asCurrency("TotalIncTax"), money(1000));
    EXPECT_EQ(parameters.asString("TaxLabel"), "");
    EXPECT_EQ(parameters.asString("TaxExemptLabel"), "");
}

// Lines beyond a field's limit are dropped without a warning, and blank lines inside a text are
// kept.
TEST_F(ReportData, SectionTextsTakeTheirLineLimitsAndStayEmptyWhenNotChosen) {
    for (int i = 1; i <= 12; ++i)
        in.descriptionOfWork << QString("work %1").arg(i);
    for (int i = 1; i <= 9; ++i)
        in.additionalPriceNote << QString("note %1").arg(i);
    in.projectNotes = {"first", "", "third"};
    in.certificateTextFile = file("cert.txt", {"Certified", "work"});
    in.termsFile = file("terms.txt", {"Term 1", "Term 2"});
    in.acceptanceFile = file("accept.txt", {"I accept"});
    compile("TNCA");
    // Each line kept ends with a newline, the last one included, so counting newlines counts
    // lines: 12 lines of work come out as 8, and 9 price notes as 6.
    EXPECT_EQ(parameters.asString("DescriptionOfWork").count('\n'), 8);
    EXPECT_TRUE(parameters.asString("DescriptionOfWork").startsWith("work 1\nwork 2\n"));
    EXPECT_TRUE(parameters.asString("DescriptionOfWork").endsWith("work 8\n"));
    EXPECT_EQ(parameters.asString("AdditionalPriceNote").count('\n'), 6);
    EXPECT_EQ(parameters.asString("ProjectNotes"), "first\n\nthird\n");
    EXPECT_EQ(parameters.asString("CertificateText"), "Certified\nwork\n");
    EXPECT_EQ(parameters.asString("TermsAndConditions"), "Term 1\nTerm 2\n");
    EXPECT_EQ(parameters.asString("AcceptanceText"), "I accept\n");
    EXPECT_TRUE(warnings.isEmpty());

    // The input still holds all the texts and files here, so the empty fields come from the choice
    // of sections alone.
    compile("LM");
    for (const char* field : {"DescriptionOfWork", "AdditionalPriceNote", "ProjectNotes",
                              "CertificateText", "TermsAndConditions", "AcceptanceText"})
        EXPECT_EQ(parameters.asString(field), "") << field;
}

// The section letter decides which file is looked for: T the certificate text, C the terms, A the
// acceptance text. An unnamed certificate text is skipped silently, but unnamed terms are
// reported, with an empty name in the message.
TEST_F(ReportData, MissingTextFilesAreToldAndTheExportGoesOn) {
    struct Case {
        const char* name;
        const char* sections;
        QString certificate, terms, acceptance;
        QStringList expected;
    } cases[] = {
        {"no certificate text file named: no message", "T", "", "", "", {}},
        {"a named certificate text file that is missing",
         "T",
         dir.filePath("gone.txt"),
         "",
         "",
         {"Certificate Text File: \n\n" + dir.filePath("gone.txt") + " not found"}},
        {"terms without a name are told too", "C", "", "", "", {"File:  not found"}},
        {"acceptance file missing",
         "A",
         "",
         "",
         dir.filePath("a.txt"),
         {"File: " + dir.filePath("a.txt") + " not found"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the messages of the earlier cases would still be in the list.
        warnings.clear();
        in.certificateTextFile = c.certificate;
        in.termsFile = c.terms;
        in.acceptanceFile = c.acceptance;
        compile(c.sections);
        EXPECT_EQ(warnings, c.expected);
        EXPECT_EQ(parameters.recordCount(), 1);
        EXPECT_EQ(parameters.asString("CertificateText"), "");
        EXPECT_EQ(parameters.asString("TermsAndConditions"), "");
    }
}

// Five items give four rows, as the last is not for the documents. The memo is printed where one
// was written; the Permit item still has the prompt text in its memo, so its short description is
// printed instead. The cost is blank when it is 0 or when its value is not to be shown.
TEST_F(ReportData, PublishedAdditionalItems) {
    addItem("Switchboard", "A new 24-way board\nwith RCD protection", 1450, "Yes", "Yes");
    addItem("Permit", "Document text here ... type the long text", 185, "Yes", "Yes");
    addItem("Clean-up", "Offcuts removed daily", 0, "Yes", "Yes");
    addItem("Hidden value", "Shown without its cost", 90, "Yes", "No");
    addItem("Internal", "Not in the documents", 60, "No", "Yes");
    in.additionalItemsTitle = "Additional Items";
    compile("I");
    EXPECT_EQ(parameters.asString("AdditionalItemsTitle"), "Additional Items");
    // Stops the test on a wrong count, before the loop moves to rows that may not exist.
    ASSERT_EQ(published.recordCount(), 4);
    const QStringList expected[] = {
        {"A new 24-way board\nwith RCD protection", "$1,450.00"},
        {"Permit", "$185.00"},
        {"Offcuts removed daily", ""},
        {"Shown without its cost", ""},
    };
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(r);
        published.setRecNo(r + 1);
        EXPECT_EQ(published.asString("DescriptionMemo"), expected[r][0]);
        EXPECT_EQ(published.asString("Cost"), expected[r][1]);
    }
    EXPECT_EQ(items.recNo(), items.recordCount()); // left on its last row

    // Without the section the list is not rebuilt and the title stays empty.
    items.emptyTable();
    compile("T");
    EXPECT_EQ(parameters.asString("AdditionalItemsTitle"), "");
}

// The part before the first semicolon is the description and the next part the address; a third
// part is dropped, as with "more". Without a semicolon the whole text is the description, and a
// leading semicolon leaves the description empty.
TEST_F(ReportData, NotesLinksSplitAtTheirSemicolons) {
    in.projectNotesURLs = {"Data sheet;https://example.com/a.pdf", "Range;https://x.example;more",
                           "No address here", ";https://only.example"};
    compile("N");
    ASSERT_EQ(links.recordCount(), 4);
    const char* expected[][2] = {{"Data sheet", "https://example.com/a.pdf"},
                                 {"Range", "https://x.example"},
                                 {"No address here", ""},
                                 {"", "https://only.example"}};
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(r);
        links.setRecNo(r + 1);
        EXPECT_EQ(links.asString("Description"), expected[r][0]);
        EXPECT_EQ(links.asString("URL"), expected[r][1]);
    }
}

// The three company logos come out as fixed bitmap names, not as the paths in the settings, and
// stay empty when the file is missing or not set. The certificate logo and the signature are
// passed on as given, even when the file does not exist. No section needs to be chosen for any of
// this.
TEST_F(ReportData, LogoFilesAreNamedWhenTheirSettingsFilesExist) {
    in.blockLogoSetting = file("block.png");
    in.stripLogoSetting = dir.filePath("missing.png");
    in.leftLogoSetting = file("left.png");
    in.certificateLogo = dir.filePath("not there.jpg");
    in.cocSignature = "sig.png";
    compile("");
    EXPECT_EQ(parameters.asString("CompanyBlockLogoFile"), "TempBlockLogo.bmp");
    EXPECT_EQ(parameters.asString("CompanyStripLogoFile"), "");
    EXPECT_EQ(parameters.asString("PlanTitleLeftHandLogo"), "TempPlanTitleLeftHandLogo.bmp");
    EXPECT_EQ(parameters.asString("PlanTitleRightHandLogo"), "");
    EXPECT_EQ(parameters.asString("CertificateLogoFile"), dir.filePath("not there.jpg"));
    EXPECT_EQ(parameters.asString("CoCSignatureFile"), "sig.png");
}

// The certificate table gets its one row in either case, but without section S the fields checked
// stay empty, and a ticked box does not even get a picture name.
TEST_F(ReportData, TheCertificateRowIsFilledForItsSectionOnly) {
    in.certificate["CertLocation"].text = "12 Harbour View Road";
    in.certificate["CertContactDetails"].lines = {"1", "2", "3", "4", "5"};
    in.certificate["CertHighRiskSpecify"].lines = {"a", "b", "c", "d"};
    in.certificate["CertNewWork"].ticked = true;
    in.certificate["CertDate"].date = QDate(2025, 3, 14);
    compile("T");
    ASSERT_EQ(coc.recordCount(), 1);
    EXPECT_EQ(coc.asString("CertLocation"), "");
    EXPECT_EQ(coc.asString("CertNewWork"), "");

    compile("S");
    ASSERT_EQ(coc.recordCount(), 1);
    EXPECT_EQ(coc.asString("CertLocation"), "12 Harbour View Road");
    // Cut to the first 2 of its 5 lines, while the high risk text below keeps 3 of 4.
    EXPECT_EQ(coc.asString("CertContactDetails"), "1\n2\n");
    EXPECT_EQ(coc.asString("CertHighRiskSpecify"), "a\nb\nc\n");
    EXPECT_EQ(coc.asString("CertDate"), "14-Mar-2025");
    ASSERT_EQ(certificateTickFields().size(), 16);
    // A tick field absent from the input still gets the unchecked picture; with S chosen, just
    // CertNewWork was ticked.
    for (const QString& tick : certificateTickFields())
        EXPECT_EQ(coc.asString(tick),
                  tick == "CertNewWork" ? "CoC Checked.BMP" : "CoC Unchecked.BMP")
            << tick.toStdString();
}

// The path is the folder followed directly by the picture name, so the folder has to bring its own
// trailing separator. The long folder shows that the end of the path, which tells checked from
// unchecked, is not cut off.
TEST(TickPictures, TheStateIsKeptWholeWhateverTheFolder) {
    const QString longFolder = "C:\\Program Files\\Quorvantide\\Shared Component Images\\2025\\";
    EXPECT_EQ(tickPicturePath(longFolder, tickPictureName(true)), longFolder + "CoC Checked.BMP");
    EXPECT_EQ(tickPicturePath(longFolder, tickPictureName(false)),
              longFolder + "CoC Unchecked.BMP");
    // An empty picture name gives an empty path, not the bare folder.
    EXPECT_EQ(tickPicturePath(longFolder, ""), "");
}

} // namespace
