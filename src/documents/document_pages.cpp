/*
 * Lays out the printed project documents and builds a report from that layout. Page writers run in
 * turn over one DesignWriter, which collects flat lists of pages, bands and views tied together by
 * name; the result is made once and kept. The report is then built from those lists and bound to
 * the project's tables, and the user's choices switch parts on or off and load the pictures. The
 * later steps find their targets by name, so a view renamed in a page writer must be renamed there
 * too. Build the report first, then apply the choices, and load a plan snapshot for the plan row
 * in hand.
 */
#include "documents/document_pages.h"

#include "common/paths.h"
#include "model/project_data.h"
#include "platform/table/virtual_table.h"

#include <QHash>

namespace {

using BandKind = ReportBand::Kind;
using ViewKind = ReportView::Kind;

// Serves both as the prefix of the parameter fields and as the dataset of the notes and terms
// bands, so it must stay equal to the first name registered in buildProjectExportReport.
const QString params = QStringLiteral("frxReportParameters");

// Builds a field reference in report syntax: dataset "dsCoCData" and name "CertDate" give
// [dsCoCData."CertDate"]. The brackets let a memo mix fields with plain text, as the titled plan
// page does.
QString field(const QString& dataset, const char* name) {
    return QStringLiteral("[%1.\"%2\"]").arg(dataset, QLatin1String(name));
}
QString param(const char* name) {
    return field(params, name);
}
QString coc(const char* name) {
    return field(QStringLiteral("dsCoCData"), name);
}

// Writes the design one page at a time: each band and view goes to the page or band last begun.
class DesignWriter {
public:
    // Filled in the order of the calls, which becomes the order in which pages, bands and views
    // are added to the report.
    ExportPageDesign design;

    // The sections text is a set of letters, and applyDocumentChoices shows the page when at least
    // one of them is chosen. Beginning a page leaves band_ as it was, so call band() before the
    // first view, or the view lands in the last band of the page before.
    void page(const QString& name, const QString& sections, bool landscape = false,
              double margin = 10) {
        design.pages.push_back({name, sections, landscape, margin});
        page_ = name;
    }
    // A width of 0 means the full width between the page's margins, worked out when the report is
    // built. For a group header the dataset argument carries the group's condition instead of a
    // dataset name.
    void band(BandKind kind, const QString& name, double height, const QString& dataset = {},
              unsigned flags = 0, double width = 0) {
        design.bands.push_back({page_, kind, name, height, dataset, flags, width});
        band_ = name;
    }
    // A size of 0 takes the current text size at the time of the call, so a later textSize() does
    // not change memos already written.
    void memo(const QString& name, double l, double t, double w, double h, const QString& text,
              unsigned flags = 0, double size = 0) {
        design.views.push_back(
            {band_, ViewKind::Memo, name, l, t, w, h, text, size > 0 ? size : size_, flags});
    }
    // Pictures written here keep their proportions inside the given box; the box is the largest
    // area the picture may take, not its final shape.
    void picture(const QString& name, double l, double t, double w, double h) {
        design.views.push_back({band_, ViewKind::Picture, name, l, t, w, h, {}, 0, dvKeepAspect});
    }
    void shape(const QString& name, double l, double t, double w, double h) {
        design.views.push_back({band_, ViewKind::Shape, name, l, t, w, h, {}, 0, 0});
    }
    // A line from (x1, y1) to (x2, y2).
    void line(const QString& name, double x1, double y1, double x2, double y2) {
        // Stored as a start point and an extent, like the other views: a line from (0, 46) to
        // (190, 46) becomes left 0, top 46, width 190, height 0.
        design.views.push_back({band_, ViewKind::Line, name, x1, y1, x2 - x1, y2 - y1, {}, 0, 0});
    }
    // The text size of the memos that follow without one of their own.
    void textSize(double size) { size_ = size; }

    // The company head of a page: block logo, strip logo or company name, description.
    void companyHead(const QString& prefix, bool termsPages = false,
                     const QString& descriptionName = {}) {
        // The prefix must also be in the list of prefixes in applyDocumentChoices, since that is
        // where the two logos are loaded and the strip logo or the company name is hidden.
        picture(prefix + "BlockLogo", 3, 0, 51, 20);
        picture(prefix + "StripLogo", 58, 3, 84, 10);
        // Overlaps the strip logo (56 to 188 across against 58 to 142), which works because only
        // one of the two is made visible. The description below is centred at 102.5, or at 115.5
        // on the terms pages, being 92 wide from 56.5 or 69.5.
        memo(prefix + "CompanyName", 56, 5, 132, 8, param("CompanyName"), dvBold, 18);
        // Centred where the design puts it, wide enough for a description of 30 characters.
        memo(descriptionName.isEmpty() ? prefix + "CompanyDescription" : descriptionName,
             termsPages ? 69.5 : 56.5, termsPages ? 13 : 15, 92, 5, param("CompanyDescription"),
             dvCentre);
    }
    // The client's name, contact and postal address under the head.
    void clientBlock(const QStringList& names) {
        // Runs in step with tops and with the caller's names, so names must hold at least five
        // entries, in this order. The names differ from page to page because each view is looked
        // up by its own name.
        const char* fields[] = {"ClientName", "ClientContact", "ClientPostalAddress1",
                                "ClientPostalAddress2", "ClientPostalAddress3"};
        const double tops[] = {26, 32, 37, 42, 47};
        for (int i = 0; i < 5; ++i)
            memo(names[i], 3, tops[i], 95, 5, param(fields[i]), i == 0 ? unsigned(dvBold) : 0u);
    }

private:
    // Names rather than pointers or indexes, because the design is plain data;
    // buildProjectExportReport resolves them through hashes. A page or band name used twice would
    // therefore send the children of both to the later one.
    QString page_, band_;
    // Carried from page to page, so a page writer that changes it must put it back before it
    // returns.
    double size_ = 10;
};

// The whole page hangs on a single page header band with no data rows. The band's name matters:
// money memos in "phTotalPage" are the ones that print nothing for a zero amount.
void writePricePage(DesignWriter& d) {
    d.page("rpTotalPage", "T", false, 9.906);
    d.band(BandKind::PageHeader, "phTotalPage", 272);
    d.companyHead("tp");
    // A long reference takes a second line beside the date and tax number.
    d.memo("frxReportParametersProjectReference", 10, 28, 95, 10, param("ProjectReference"), dvBold,
           12);
    d.memo("Memo3", 142, 28, 15, 5, "Date");
    d.memo("frxReportParametersDate", 157, 28, 33, 5, param("Date"), dvRight);
    d.memo("frxReportParametersCompanyIDLabel", 106, 33, 43, 5, param("CompanyIDLabel"), dvRight);
    d.memo("frxReportParametersGSTNumber", 149, 33, 41, 5, param("GSTNumber"), dvRight);
    d.memo("frxReportParametersClientName", 10, 38, 95, 5, param("ClientName"), dvBold);
    d.memo("frxReportParametersClientContact", 10, 43, 95, 5, param("ClientContact"));
    d.memo("Memo5", 109, 43, 60, 5, "Site Address:", dvBold);
    // Postal and site address lines run side by side, at tops 48, 53 and 58. The numbers 1 to 3
    // end both the field names and the view names.
    for (int i = 1; i <= 3; ++i) {
        const double top = 43 + 5 * i;
        // Kept in a named variable so that the bytes behind constData() live until param() has
        // copied them into its text.
        const QByteArray postal = "ClientPostalAddress" + QByteArray::number(i);
        const QByteArray site = "ClientSiteAddress" + QByteArray::number(i);
        d.memo(QString::fromLatin1("frxReportParameters" + postal), 10, top, 95, 5,
               param(postal.constData()));
        d.memo(QString::fromLatin1("frxReportParameters" + site), 109, top, 80, 5,
               param(site.constData()));
    }
    d.memo("frxReportParametersDescriptionOfWork", 10, 71, 175, 41, param("DescriptionOfWork"));
    d.memo("frxReportParametersAdditionalPriceNote", 10, 119, 89, 50, param("AdditionalPriceNote"));
    // Hidden together with the taxable total and the three tax memos when the tax amount is zero,
    // which leaves the line of the inclusive total below to stand alone.
    d.memo("lbSubTotal", 109, 119, 40, 5, "Total");
    d.memo("moPriceTotal", 150, 119, 38, 5, param("TaxableTotal"), dvMoney);
    d.memo("moTaxLabel", 109, 127, 27, 5, param("TaxLabel"));
    // Room for a rate of ten characters, which the amount's right-aligned text leaves free.
    d.memo("moTaxRate", 137, 127, 16, 5, param("TaxRate"));
    d.memo("moTaxContent", 153, 127, 35, 5, param("TaxAmount"), dvMoney);
    d.memo("Memo100", 109, 134, 40, 5, param("TaxExemptLabel"));
    // Not among the views switched by the tax amount; a zero exempt amount disappears through the
    // zero hiding of this band's money memos.
    d.memo("Memo101", 150, 134, 38, 5, param("TaxExempt"), dvMoney);
    d.memo("lbTotal", 109, 140, 40, 5, "Total", dvBold);
    d.memo("moTaxInclisiveTotal", 150, 140, 38, 5, param("TotalIncTax"), dvMoney | dvBold);
    d.memo("Memo9", 109, 151, 60, 5, "Payment Terms", dvBold);
    d.memo("frxReportParametersPaymentTerms", 109, 158, 80, 5, param("PaymentTerms"));
    d.memo("frxReportParametersPaymentTerms2", 109, 163.5, 80, 5, param("PaymentTerms2"));
    d.memo("frxReportParametersPaymentTerms3", 109, 169, 80, 5, param("PaymentTerms3"));
    d.memo("Memo10", 11, 180, 80, 5, "Bank Account Details");
    d.memo("frxReportParametersCompanyName", 11, 186, 90, 5, param("CompanyName"), dvBold);
    d.memo("frxReportParametersBankAccountDetails", 11, 191, 90, 5, param("BankAccountDetails"),
           dvBold);
    d.memo("frxReportParametersQuoteValidityTime", 109, 179, 80, 5, param("QuoteValidityTime"));
    d.memo("frxReportParametersQuoteValidityTime2", 109, 184.5, 80, 5, param("QuoteValidityTime2"));
    d.memo("frxReportParametersQuoteValidityTime3", 109, 190, 80, 5, param("QuoteValidityTime3"));
    // The same field as an earlier memo, under a name of its own, so that either can be found
    // separately.
    d.memo("frxReportParametersCompanyName2", 63, 202, 127, 8, param("CompanyName"));
    d.memo("frxReportParametersPostalAddress1", 3, 210, 85, 5, param("PostalAddress1"));
    d.memo("frxReportParametersemail", 91, 210, 48, 5, param("email"), dvUnderline);
    d.memo("frxReportParametersWebsite", 141, 210, 49, 5, param("Website"), dvUnderline | dvRight);
    d.memo("frxReportParametersContactName", 4, 215, 70, 5, param("ContactName"));
    d.memo("frxReportParametersMobile", 76, 215, 44, 5, param("Mobile"));
    d.memo("frxReportParametersPhone", 122, 215, 68, 5, param("Phone"), dvRight);
    // The text and the logo are placed inside this frame, which spans 1 to 189 across and 225 to
    // 265 down. When the parameters name no certificate logo the frame is hidden and the text is
    // centred in its own box.
    d.shape("frxCertificateBox", 1, 225, 188, 40);
    d.memo("frxReportParametersCertificateText", 4, 229, 150, 32, param("CertificateText"), 0, 8);
    d.picture("tpCertificateLogo", 157, 233, 25, 25);
}

// Two sections share this page, so it prints when either "L" or "I" is chosen, and the bands
// inside are switched one by one to match.
void writeComponentListPage(DesignWriter& d) {
    d.page("rpComponentList", "LI");
    d.band(BandKind::PageHeader, "phComponentList", 65);
    d.companyHead("cl");
    d.clientBlock({"Memo16", "Memo17", "Memo22", "Memo23", "Memo24"});
    d.band(BandKind::Header, "rhComponentList", 15);
    d.memo("Memo1", 3, 0, 150, 6, "This price includes the following ...");
    d.memo("Memo2", 13, 8, 72, 5, "Description", dvBold);
    // The place given here suits the list without prices, whose counts run from 87 to 99. With
    // prices applyDocumentChoices moves the caption to 77, so that it ends at 89, where the price
    // column starts.
    d.memo("Memo11", 87, 8, 12, 5, "Count", dvBold | dvRight);
    d.memo("moComponentPriceLabel", 89, 8, 25, 5, "Price", dvBold | dvRight);
    d.memo("moComponentPriceTotalLabel", 116, 8, 26, 5, "Total", dvBold | dvRight);
    d.memo("Memo12", 144, 8, 46, 5, "Comments", dvBold);

    const QString priced = QStringLiteral("frxComponentListWithPrice");
    // One of two bands for the same list; applyDocumentChoices shows either this one or the one
    // without prices, never both.
    d.band(BandKind::MasterData, "mdComponentListItemsWithPrice", 5, priced, dbStretch);
    // The money columns are wide enough for every digit of amounts into the millions, and a
    // price ends a few millimetres before the widest total starts.
    d.memo("frxComponentListComponentDescriptionWithPrice", 13, 0, 64, 5,
           field(priced, "ComponentDescription"), dvStretch);
    d.memo("Memo7", 77, 0, 12, 5, field(priced, "Count"), dvRight);
    // The plain price and the marked-up price below lie on the same spot, as do the two totals. At
    // most one of each pair is shown, picked by priceInCompList: 1 for the plain amounts, 2 for
    // the marked-up ones.
    d.memo("frxComponentListWithPricePrice", 89, 0, 25, 5, field(priced, "Price"), dvMoney);
    d.memo("frxComponentListWithPriceMarkedUpPrice", 89, 0, 25, 5, field(priced, "MarkedUpPrice"),
           dvMoney);
    d.memo("frxComponentListWithPricePriceExtended", 116, 0, 26, 5, field(priced, "PriceTotal"),
           dvMoney);
    d.memo("frxComponentListWithPriceMarkedUpPriceExtended", 116, 0, 26, 5,
           field(priced, "MarkedUpTotal"), dvMoney);
    d.memo("Memo8", 144, 0, 46, 5, field(priced, "Comments"), dvStretch);

    // Without price columns the description gets 74 instead of 64 and the comments start at 117
    // instead of 144, which is why the comments caption in the shared header has to move as well.
    const QString plain = QStringLiteral("frxComponentList");
    d.band(BandKind::MasterData, "mdComponentListItems", 5, plain, dbStretch);
    d.memo("frxComponentListComponentDescription", 13, 0, 74, 5,
           field(plain, "ComponentDescription"), dvStretch);
    d.memo("frxComponentListCount", 87, 0, 12, 5, field(plain, "Count"), dvRight);
    d.memo("frxComponentListComment", 117, 0, 73, 5, field(plain, "Comment"), dvStretch);

    d.band(BandKind::Header, "rhAdditionalItems", 26);
    d.memo("frxReportParametersAdditionalItemsTitle", 3, 6, 183, 7, param("AdditionalItemsTitle"),
           dvBold, 12);
    d.memo("frxReportParametersAdditionalItemsText", 3, 14, 183, 10, param("AdditionalItemsText"));
    const QString items = QStringLiteral("frxAdditionalItems");
    // The footer after each row is the empty band 3 high written last on this page, so it acts as
    // a gap between one item and the next.
    d.band(BandKind::MasterData, "mdAdditionalItemsList", 6, items,
           dbStretch | dbFooterAfterEachRow);
    d.memo("frxAdditionalItemsDescriptionMemo", 12, 0, 117, 6, field(items, "DescriptionMemo"),
           dvJustify | dvStretch);
    // Right-aligned without dvMoney, so the report applies no money format and the text prints as
    // the dataset holds it.
    d.memo("frxAdditionalItemsCost", 144, 0, 40, 6, field(items, "Cost"), dvRight);
    d.band(BandKind::Footer, "pfCompAddlItems", 3);
}

void writeNotesPage(DesignWriter& d) {
    d.page("rpProjectNotes", "N");
    d.band(BandKind::PageHeader, "PageHeader1", 59);
    d.companyHead("pn");
    d.clientBlock({"Memo18", "Memo19", "Memo20", "Memo21", "Memo25"});
    // Bound to the parameters dataset so that the notes come out as a data row. The stretch and
    // split flags matter here: the memo starts only 8 high and the notes can be longer than a
    // page.
    d.band(BandKind::MasterData, "MasterData3", 8, params, dbStretch | dbSplit);
    d.memo("Memo15", 3, 0, 178, 8, param("ProjectNotes"), dvStretch);
    // Holds no views; its height of 4 is the space between the notes and the list of links.
    d.band(BandKind::Header, "Header6", 4);
    d.band(BandKind::MasterData, "MasterData7", 6, "frxProjectNotesURLs", dbStretch);
    d.memo("frxProjectNotesURLsDescription", 3, 0, 186, 6,
           field("frxProjectNotesURLs", "Description"), dvUnderline | dvStretch);
}

// A fixed form on one page header band 272 high, the height of the outer frame. Text does not push
// anything down here, so a longer caption needs room made for it by hand. The view names starting
// with "sc" followed by a field name are how the tick pictures are found.
void writeCertificatePage(DesignWriter& d) {
    d.page("rpSafetyCertificateCOC", "S");
    d.band(BandKind::PageHeader, "PageHeader2", 272);
    // Applies to every memo on this page that gives no size; the call at the end restores 10 for
    // the pages written after this one.
    d.textSize(8);
    d.shape("Shape2", 0, 0, 190, 272);
    d.picture("scCertificateLogo", 1, 1, 25, 20);
    d.memo("Memo14", 33, 0.5, 157, 5,
           "ELECTRICAL CERTIFICATE OF COMPLIANCE AND ELECTRICAL SAFETY CERTIFICATE", dvBold, 9.5);
    d.memo("Memo26", 33, 5.5, 38, 5, "Reference/Certificate No.");
    d.memo("dsCoCDataCertificateReference", 71, 5.5, 60, 5, coc("CertificateReference"), dvBold);
    d.memo("Memo27", 33, 10.5, 155, 12,
           "This form has been designed to be used by licensed electrical workers to certify "
           "that installations or Part installations under Part 1 or Part 2 of AS/NZS 3000 are "
           "safe to be connected to the specified system of electrical supply.");
    d.memo("Memo28", 3, 23, 30, 5, "Location Details:", dvBold);
    d.memo("dsCoCDataCertLocation", 33, 23, 155, 5, coc("CertLocation"));
    d.memo("Memo29", 3, 30, 30, 8, "Contact Details: \n(Name and Address)", dvBold);
    d.memo("dsCoCDataCertContactDetails", 33, 30, 152, 14, coc("CertContactDetails"));
    d.line("Line2", 0, 46, 190, 46);
    d.memo("Memo30", 3, 47.5, 35, 5, "Electrical Field Worker:");
    d.memo("dsCoCDataCertElectricalWorker", 38, 47.5, 55, 5, coc("CertElectricalWorker"), dvBold);
    d.memo("Memo31", 94, 46.5, 36, 8, "Registration / Practising\nLicence Number");
    d.memo("dsCoCDataCertRegistrationNumber1", 130, 47.5, 58, 5, coc("CertRegistrationNumber1"),
           dvBold);
    d.memo("Memo32", 3, 54, 35, 5, "Organisation / Company:");
    d.memo("dsCoCDataCertCompany", 38, 54, 150, 5, coc("CertCompany"), dvBold);
    d.memo("Memo33", 3, 60, 35, 5, "Phone and Email");
    d.memo("dsCoCDataCertPhoneEmail", 38, 60, 150, 5, coc("CertPhoneEmail"), dvBold);
    d.line("Line3", 0, 66, 190, 66);
    d.memo("Memo34", 3, 67, 12, 5, "CoC", dvBold, 10);

    // One tick box with its caption: left and top place the pair, and width is that of the caption
    // alone, which starts 5 further right.
    struct Tick {
        const char* view;
        const char* caption;
        const char* captionView;
        double left, top, width;
    };
    // Each view name must be "sc" plus a name from certificateTickFields(), or its tick is not
    // loaded. The widths fill the rows: "Additions" has its caption from 52 to 78, where
    // "Alterations" starts, whose caption in turn ends at 107, where "New Work" starts.
    const Tick ticks[] = {
        {"scCertAdditions", "Additions", "Memo38", 47, 72, 26},
        {"scCertAlterations", "Alterations", "Memo39", 78, 72, 24},
        {"scCertNewWork", "New Work", "Memo40", 107, 72, 33},
        {"scCertLowRisk", "Low Risk", "Memo41", 47, 78, 26},
        {"scCertGeneral", "General", "Memo42", 78, 78, 24},
        {"scCertHighRisk", "High Risk (Specify)", "Memo43", 107, 78, 33},
        {"scCertPart1NZS3000", "Part 1 of AS / NZS3000", "Memo44", 47, 84, 55},
        {"scCertPart2NZS3000", "Part 2 of AS / NZS3000", "Memo45", 107, 84, 70},
        {"scCertAdditionalStandards", "Additional Standards:", "Memo46", 47, 89.5, 32},
    };
    d.memo("Memo35", 15, 72, 32, 5, "Type of Work:");
    d.memo("Memo36", 3, 78, 44, 5, "The prescribed electrical work is:");
    d.memo("Memo37", 3, 84, 44, 5, "Reference Standards:");
    for (const Tick& t : ticks) {
        // Half a millimetre down centres the 4 high picture on the 5 high caption: for a top of 72
        // it covers 72.5 to 76.5 within 72 to 77.
        d.picture(t.view, t.left, t.top + 0.5, 4, 4);
        d.memo(t.captionView, t.left + 5, t.top, t.width, 5, t.caption);
    }
    // Starts at 145, exactly where the captions of "New Work" and "High Risk (Specify)" end (107 +
    // 5 + 33); the memo for the details sits just inside it.
    d.shape("Shape3", 145, 69, 41, 14.5);
    d.memo("dsCoCDataCertHighRiskSpecify", 146, 69.5, 39, 13.5, coc("CertHighRiskSpecify"));
    d.memo("dsCoCDataCertAdditionalStandardsDetails", 84, 89.5, 104, 5,
           coc("CertAdditionalStandardsDetails"), dvBold);
    d.line("Line4", 0, 95, 190, 95);
    d.memo("Memo47", 3, 95.5, 185, 5,
           "Description of Work (including dates/s of work and type of supply system):");
    d.memo("dsCoCDataCertDescriptionOfWork", 3, 101, 183, 36, coc("CertDescriptionOfWork"), 0, 10);
    d.line("Line5", 0, 138, 190, 138);
    d.memo("Memo48", 3, 139.5, 185, 8.5,
           "I certify that the completed prescribed electrical work to which this Certificate of "
           "Compliance applies has been done lawfully and safely, and the information in the "
           "certificate is correct in that the installation, or part of the installation:",
           dvBold);
    d.memo("Memo49", 3, 148.5, 60, 5, "Select those that apply:");
    // The order is tied to the loop below, which gives the sixth entry its height of two lines and
    // moves the seventh down. Adding or reordering entries means changing those indexes, the
    // loop's count and the numbered memo names.
    const std::pair<const char*, const char*> statements[] = {
        {"scCertInstalledSpecifiedDesign",
         "Has been installed in accordance with the specified certified design (Note 1)"},
        {"scCertEarthing", "Has an earthing system that is correctly rated (where applicable)"},
        {"scCertFittings", "Contains fittings that are safe to connect to a power supply"},
        {"scCertReliesOnSupplier", "Relies on a supplier Declaration of Conformity (Note 1)"},
        {"scCertManufacturersInstructions", "Relies on a manufacturer's instructions (Note 1)"},
        {"scCertTested", "Has been satisfactorily tested in accordance with the Electricity "
                         "(Safety) Regulations 2010"},
        {"scCertSafeToConnect", "Safe to Connect"},
    };
    // The statement of the tests takes two lines; the last one moves down by the second.
    for (int i = 0; i < 7; ++i) {
        // Tops run 155, 160.5 and so on to 182.5 for the sixth statement, which is 7.5 high and
        // ends at 190. The last would fall at 188 and is moved to 190.5 to clear it.
        const double top = 155 + 5.5 * i + (i == 6 ? 2.5 : 0);
        d.picture(statements[i].first, 4, top + 0.5, 4, 4);
        // Makes the names Memo50 to Memo56; Memo57 is the heading of the test results. A width of
        // 95 from 10 ends at 105, just left of the results box at 106.
        d.memo("Memo" + QString::number(50 + i), 10, top, 95, i == 5 ? 7.5 : 5,
               statements[i].second, 0, 7);
    }
    // buildProjectExportReport finds this bar by its name and fills it grey, so the name must stay
    // the same in both places.
    d.shape("Shape4", 106, 150, 81, 6);
    d.memo("Memo57", 106, 150, 81, 6, "Test Results", dvBold | dvCentre | dvMiddle, 9);
    d.shape("Shape5", 106, 156, 81, 46);
    // The second text is used twice: as the field to print and, after "dsCoCData", as the name of
    // the view.
    const std::pair<const char*, const char*> results[] = {
        {"Polarity\n(Independent Earth):", "CertPolarity"},
        {"Insulation Resistance:", "CertInsulationResistance"},
        {"Earth Continuity:", "CertEarthContinuity"},
        {"Bonding:", "CertBonding"},
        {"Fault Loop Impedance:", "CertFaultLoopImpedance"},
        {"Other (specify):", "CertOtherTestResult"},
    };
    // Rows are 7.4 apart, from 158 to 195, and the captions take the names Memo58 to Memo63. The
    // first caption is taller because it holds a line break.
    for (int i = 0; i < 6; ++i) {
        const double top = 158 + 7.4 * i;
        d.memo("Memo" + QString::number(58 + i), 109, top, 37, i == 0 ? 8 : 5, results[i].first);
        // Two lines of a result fit in its row.
        d.memo("dsCoCData" + QString::fromLatin1(results[i].second), 146, top, 40, 7.4,
               coc(results[i].second), dvBold);
    }
    d.memo("Memo64", 3, 196, 38, 5, "Electronic/Other Reference:");
    d.memo("dsCoCDataCertElectronicReference", 41, 196, 64, 5, coc("CertElectronicReference"),
           dvBold);
    d.memo("Memo65", 3, 203, 32, 5, "Certifier's Signature:");
    // The signature prints twice on this page, here and in the lower part as scCoCSignatureESC;
    // both are loaded from the same file.
    d.picture("scCoCSignature", 35, 202, 50, 10);
    d.memo("Memo66", 109, 205, 10, 5, "Date:");
    d.memo("dsCoCDataCertDate", 119, 205, 40, 5, coc("CertDate"), dvBold);
    // Decoded as UTF-8 because the text holds a curly apostrophe, which Latin-1 decoding would
    // turn into several wrong characters. This relies on the compiler storing narrow literals as
    // UTF-8.
    d.memo(
        "Memo67", 3, 214.5, 185, 9,
        QString::fromUtf8("Note 1: Attach or reference. If it is Impractical to attach a copy "
                          "of a particular manufacturer\u2019s instructions, or of any certified "
                          "design or supplier declaration of conformity, provide a reference "
                          "to where the documents can be found, in a readily accessible "
                          "format, by electronic means."),
        0, 7.5);
    // Takes the name Line1, while the dividers further up are Line2 to Line5; the acceptance page
    // goes on from Line6.
    d.line("Line1", 0, 225, 190, 225);
    d.memo("Memo68", 3, 226, 15, 5, "ESC", dvBold, 10);
    d.memo("Memo69", 18, 226, 170, 9,
           "I certify that the installation, or part of the installation, to which this "
           "Electrical Safety Certificate applies is connected to a power supply and is safe to "
           "use.");
    d.memo("Memo70", 3, 239, 30, 5, "Certifier's Name:");
    d.memo("dsCoCDataCertCertifiersName", 33, 239, 64, 8.5, coc("CertCertifiersName"), dvBold);
    d.memo("Memo74", 99, 238, 39, 8, "Registration / Practising \nLicence No.");
    d.memo("dsCoCDataCertRegistrationNumber2", 138, 239, 50, 8.5, coc("CertRegistrationNumber2"),
           dvBold);
    d.memo("Memo71", 3, 250, 19, 8, "Certifier's Signature:");
    d.picture("scCoCSignatureESC", 22, 248, 50, 10);
    d.memo("Memo75", 77, 250, 18, 8, "Certificate \nIssue Date:");
    d.memo("dsCoCDataCertIssueDate", 95, 250, 38, 5, coc("CertIssueDate"), dvBold);
    d.memo("Memo76", 134, 250, 20, 8, "Connection Date:");
    d.memo("dsCoCDataCertConnectionDate", 154, 250, 34, 5, coc("CertConnectionDate"), dvBold);
    d.memo("Memo72", 15, 262, 173, 5,
           QString::fromUtf8("CUSTOMER COPY \u2013 THIS IS AN IMPORTANT DOCUMENT AND SHOULD BE "
                             "RETAINED FOR A MINIMUM OF 7 YEARS"),
           dvRight | dvBold);
    d.memo("Memo73", 2, 267, 186, 5,
           "This certificate also confirms that the electrical work complies with the building "
           "code for the purposes of Section 19(1)(e) of the Building Act 2004.",
           dvRight, 7.5);
    // Back to the writer's starting size, since the materials order page uses the same writer and
    // relies on 10 for its memos without a size.
    d.textSize(10);
}

// The header band is exactly as high as its content: names from 25 to 35, then the title from 35
// to 42. Making the names taller means moving the title and raising the band's height.
void writeMaterialsOrderPage(DesignWriter& d) {
    d.page("rpMaterialsOrder", "M");
    d.band(BandKind::PageHeader, "PageHeader3", 42);
    d.companyHead("mo");
    // Long names and references take a second line above the title.
    d.memo("frxReportParametersProjectName", 5, 25, 60, 10, param("ProjectName"), dvBold);
    d.memo("Memo79", 66, 25, 74, 10, param("ClientName"), dvBold);
    d.memo("frxReportParametersProjectReference1", 142, 25, 48, 10, param("ProjectReference"),
           dvRight);
    d.memo("Memo77", 8, 35, 80, 7, "Materials Order", dvBold, 12);
    d.band(BandKind::Header, "Header3", 13);
    d.memo("Memo102", 2, 7, 38, 5, "Item ID", dvBold);
    d.memo("Memo78", 42, 7, 55, 5, "Description", dvBold);
    // Over the quantities, which end where the units start.
    d.memo("Memo80", 95, 7, 16, 5, "Quantity", dvBold | dvRight);
    d.memo("Memo81", 124, 7, 66, 5, "Comments", dvBold);
    const QString order = QStringLiteral("frxMaterialsOrder");
    // The text in the dataset place is the group's condition. It is written without the square
    // brackets that field() adds, as it is an expression and not memo text.
    d.band(BandKind::GroupHeader, "GroupHeader1", 9, "frxMaterialsOrder.\"Category\"",
           dbKeepTogether);
    d.memo("frxMaterialsOrderCategory", 2, 3, 120, 6, field(order, "Category"), dvBold);
    d.band(BandKind::MasterData, "MasterData4", 5, order, dbStretch);
    d.memo("frxMaterialsItemID", 2, 0, 40, 5, field(order, "OrderListItemID"));
    d.memo("frxMaterialsOrderDescription", 42, 0, 58, 5, field(order, "Description"), dvStretch);
    // Ends at 111, as the caption "Quantity" does, so the right-aligned heading and numbers share
    // one edge; the units run from there to 123.
    d.memo("frxMaterialsOrderTotalQty", 99, 0, 12, 5, field(order, "TotalQty"), dvRight);
    d.memo("frxMaterialsOrderUnit", 111, 0, 12, 5, field(order, "Unit"), dvRight);
    d.memo("frxMaterialsOrderOrderComments", 124, 0, 66, 5, field(order, "OrderComments"),
           dvStretch);
}

// Writes two pages for the same section letter. Only one of them is shown, by the
// classicPlanLayout choice, and each has its own snapshot picture.
void writePlanPages(DesignWriter& d) {
    const QString plans = QStringLiteral("frxPlanTabDetails");
    d.page("rpPlanPages", "P", true);
    // The width is given outright: 277 is the 297 of a landscape A4 sheet less two margins of 10.
    // The snapshot fills that width from 18 down to 182, where the line with the contact and
    // company names begins.
    d.band(BandKind::MasterData, "MasterData5", 188, plans, 0, 277);
    d.memo("frxReportParametersProjectName1", 0, 0, 145, 9, param("ProjectName"), dvBold, 12);
    d.memo("frxReportParametersDateTime", 213, 0, 64, 5, param("DateTime"), dvRight);
    d.memo("frxReportParametersProjectReference2", 146, 5, 131, 5, param("ProjectReference"),
           dvRight);
    d.memo("frxPlanTabDetailsTabSheetCaption", 99, 10, 80, 6, field(plans, "TabSheetCaption"),
           dvBold | dvCentre);
    d.picture("ppPlanSnapshot", 0, 18, 277, 164);
    d.memo("frxReportParametersContactName1", 0, 182, 100, 5, param("ContactName"), dvBold);
    d.memo("frxReportParametersCompanyName1", 142, 182, 135, 5, param("CompanyName"),
           dvBold | dvRight);

    // Places and sizes are set by the titled plan layout at every export.
    d.page("rpPlanPagesTitled", "P", true);
    d.band(BandKind::MasterData, "mdPlanPage", 190, plans, 0, 277);
    d.shape("shPageFrame", 0, 0, 277, 190);
    d.picture("ppPlanSnapshotTitled", 0.5, 0.5, 276, 168);
    d.line("lnOverTitles", 0, 169.5, 277, 169.5);
    d.picture("ppLeftLogo", 0.5, 170, 40, 19);
    d.picture("ppRightLogo", 236, 170, 40, 19);
    // With automatic width and no wrapping the memo follows its text, so the width of 10 given
    // below is only a starting value; with wrapping on, a title could be broken up to fit it.
    const unsigned title = dvBold | dvAutoWidth | dvMiddle | dvNoWrap;
    // Joins two datasets in one memo: the project name comes from the parameters, while the sheet
    // caption changes with the plan row.
    d.memo("moProjectNameAndPlanName", 50, 172, 10, 6,
           param("ProjectName") + " : " + field(plans, "TabSheetCaption"), title);
    d.memo("moDateTime", 200, 172, 10, 6, param("DateTime"), title);
    d.memo("moProjectReference", 200, 182, 10, 6, param("ProjectReference"), title);
    d.memo("moCompanyNameContactName", 50, 182, 10, 6,
           param("CompanyName") + " - " + param("ContactName"), title);
    // Starts at the same place as the memo before it but without dvMiddle, so its vertical
    // alignment stays at the memo's default.
    d.memo("moContactName", 50, 182, 10, 6, param("ContactName"), dvBold | dvAutoWidth | dvNoWrap);
}

void writeTermsPages(DesignWriter& d) {
    // The heads are printed on every page a long text runs onto.
    d.page("rpTermsAndConditions", "C");
    d.band(BandKind::PageHeader, "Header4", 56);
    d.companyHead("tc", true);
    d.clientBlock({"Memo84", "Memo85", "Memo86", "Memo87", "Memo88"});
    // The stretch and split flags let the terms run over several pages. The memo starts at 13,
    // under the heading, and ends 2 above the band's bottom before it stretches.
    d.band(BandKind::MasterData, "mdTermsAndConditions", 23, params, dbStretch | dbSplit);
    d.memo("tcHeadingTermsAndConditions", 71, 3, 60, 7, "Terms and Conditions", dvBold | dvCentre,
           12);
    d.memo("tcTermsAndConditions", 5, 13, 178, 8, param("TermsAndConditions"),
           dvStretch | dvJustify);

    d.page("rpAcceptance", "A");
    d.band(BandKind::PageHeader, "Header5", 56);
    // The description's name is passed in because it does not follow the pattern of prefix plus
    // "CompanyDescription" that the other pages use.
    d.companyHead("ac", true, "acCompaanyDescription");
    d.clientBlock({"Memo83", "Memo89", "Memo90", "Memo91", "Memo92"});
    d.band(BandKind::MasterData, "MasterData6", 28, params, dbStretch | dbSplit);
    d.memo("Memo82", 48, 3, 100, 7, "Terms and Conditions Acceptance", dvBold | dvCentre, 12);
    d.memo("Memo93", 10, 18, 173, 8, param("AcceptanceText"), dvStretch | dvJustify);
    // Holds the signature lines below the acceptance text, the lowest of them at 86 of its 94.
    d.band(BandKind::Footer, "Footer1", 94);
    // One caption with the rule to write on. The rule runs from lineFrom to lineTo at the height
    // lineAt, which in each entry is top + 5, the bottom edge of the caption.
    struct Signature {
        const char* caption;
        const char* view;
        double top, captionWidth, lineFrom, lineTo, lineAt;
        bool right;
    };
    // The last two entries share one row: "SIGNATURE" has its rule from 43 to 91, and "DATE" is
    // right-aligned from 91 to 122 with its rule from 124 to 152.
    const Signature lines[] = {
        {"CUSTOMER", "Memo94", 20, 40, 51, 153, 25, false},
        {"NAME OF JOB", "Memo95", 35, 40, 51, 153, 40, false},
        {"ADDRESS OF JOB", "Memo96", 49, 40, 51, 153, 54, false},
        {"NAME OF PERSON RESPONSIBLE", "Memo97", 64, 64, 76, 152, 69, false},
        {"SIGNATURE", "Memo98", 81, 30, 43, 91, 86, false},
        {"DATE", "Memo99", 81, 31, 124, 152, 86, true},
    };
    for (int i = 0; i < 6; ++i) {
        const Signature& s = lines[i];
        d.memo(s.view, s.right ? 91 : 10, s.top, s.captionWidth, 5, s.caption,
               s.right ? unsigned(dvRight) : 0u);
        // Makes the names Line6 to Line11, after the five lines of the certificate page, so the
        // names stay unique in the whole design.
        d.line("Line" + QString::number(6 + i), s.lineFrom, s.lineAt, s.lineTo, s.lineAt);
    }
}

// The order of the calls is the order of the pages in the report. Each writer begins its own page,
// so they can be reordered as long as each leaves the text size at 10.
ExportPageDesign makeDesign() {
    DesignWriter d;
    writePricePage(d);
    writeComponentListPage(d);
    writeNotesPage(d);
    writeCertificatePage(d);
    writeMaterialsOrderPage(d);
    writePlanPages(d);
    writeTermsPages(d);
    return d.design;
}

// Looks for a view first, then a band, then a page, and changes only the first match, so a band
// sharing a view's name could not be reached. An unknown name is passed over silently, which also
// means that a misspelt one goes unnoticed.
void setVisible(Report& report, const QString& name, bool visible) {
    if (ReportView* v = report.view(name))
        v->visible = visible;
    else if (ReportBand* b = report.band(name))
        b->visible = visible;
    else if (ReportPage* p = report.page(name))
        p->visible = visible;
}

void loadPicture(Report& report, const QString& name, const QString& file) {
    PictureView* view = report.picture(name);
    if (!view)
        return;
    // Cleared before the file is checked, so an empty path or a missing file leaves no picture
    // instead of the one loaded before.
    view->clear();
    if (!file.isEmpty() && fileExists(file))
        view->loadFromFile(file);
}

} // namespace

// Built on the first call and shared from then on. Initialisation of a local static is
// thread-safe, and the const reference keeps callers from changing the layout for later reports.
const ExportPageDesign& documentDesign() {
    static const ExportPageDesign design = makeDesign();
    return design;
}

// Works from the outside in: pages, then their bands, then the views, because each step looks up
// the parent made by the one before. The lookups are not checked for null, so each band must name
// a page of the design and each view a band.
void buildProjectExportReport(Report& report, const ProjectData& data,
                              VirtualTable* publishedAdditionalItems,
                              VirtualTable* projectNotesURLs) {
    // These names are the ones written into the memo fields and band datasets by the page writers;
    // a new dataset needs the same spelling in both places.
    const std::pair<const char*, VirtualTable*> datasets[] = {
        {"frxReportParameters", data.vtReportParamaters},
        {"dsCoCData", data.vtCoCData},
        {"frxComponentList", data.vtListByTypeAndComment},
        {"frxComponentListWithPrice", data.vtSumByTypeAndPrice},
        {"frxMaterialsOrder", data.vtOrderComments},
        {"frxPlanTabDetails", data.vtPlanDetails},
        {"frxAdditionalItems", publishedAdditionalItems},
        {"frxProjectNotesURLs", projectNotesURLs},
    };
    for (const auto& [name, table] : datasets)
        report.addDataset(QString::fromLatin1(name), table);

    const ExportPageDesign& design = documentDesign();
    QHash<QString, ReportPage*> pages;
    QHash<QString, ReportBand*> bands;
    for (const DocumentPageSpec& p : design.pages) {
        ReportPage* page = report.addPage(p.name);
        // Orientation and margins are set before the bands are made, as the default band width
        // below is worked out from them.
        page->landscape = p.landscape;
        page->setMargins(p.margin);
        pages.insert(p.name, page);
    }
    for (const DocumentBandSpec& b : design.bands) {
        ReportPage* page = pages.value(b.page);
        ReportBand* band = page->addBand(b.kind, b.name, b.height);
        // On a sheet 210 wide the price page, with margins of 9.906, gets bands 190.188 wide; only
        // the plan pages give a width of their own.
        band->width = b.width > 0
                          ? b.width
                          : page->paperSize().width() - page->marginLeft - page->marginRight;
        // The one case where the dataset text is not a dataset: a group header takes it as the
        // expression to group by.
        if (b.kind == BandKind::GroupHeader)
            band->condition = b.dataset;
        else
            band->dataset = b.dataset;
        band->stretch = b.flags & dbStretch;
        band->allowSplit = b.flags & dbSplit;
        band->footerAfterEachRow = b.flags & dbFooterAfterEachRow;
        band->keepTogether = b.flags & dbKeepTogether;
        bands.insert(b.name, band);
    }
    for (const DocumentViewSpec& v : design.views) {
        ReportBand* band = bands.value(v.band);
        switch (v.kind) {
        case ViewKind::Memo: {
            MemoView* m = band->addMemo(v.name, v.left, v.top, v.width, v.height, v.text);
            // Already settled by DesignWriter::memo, which puts the current text size in place of
            // a 0.
            m->font.size = v.fontSize;
            m->font.bold = v.flags & dvBold;
            m->font.underline = v.flags & dvUnderline;
            // The first match wins: right or money, then centred, then justified. A money memo is
            // thus right-aligned without dvRight, and a memo with none of these flags keeps the
            // default alignment.
            if (v.flags & (dvRight | dvMoney))
                m->align = TextAlign::Right;
            else if (v.flags & dvCentre)
                m->align = TextAlign::Center;
            else if (v.flags & dvJustify)
                m->align = TextAlign::Justify;
            if (v.flags & dvMoney) {
                m->displayFormat = DisplayFormat::Money2;
                // The price page's money views print nothing for 0; the list columns print it.
                m->hideZero = v.band == QLatin1String("phTotalPage");
            }
            m->stretch = v.flags & dvStretch;
            m->autoWidth = v.flags & dvAutoWidth;
            // The flag is the negative of the property, so memos wrap unless they ask not to.
            m->wordWrap = !(v.flags & dvNoWrap);
            if (v.flags & dvMiddle)
                m->verticalAlign = VerticalAlign::Center;
            break;
        }
        // Only the place and the proportions are set here; the image itself comes later, from
        // applyDocumentChoices or loadPlanSnapshot.
        case ViewKind::Picture: {
            auto* p = band->add<PictureView>(v.name);
            p->setGeometry(v.left, v.top, v.width, v.height);
            p->keepAspect = v.flags & dvKeepAspect;
            break;
        }
        case ViewKind::Shape:
            band->add<ShapeView>(v.name)->setGeometry(v.left, v.top, v.width, v.height);
            break;
        case ViewKind::Line:
            band->add<LineView>(v.name)->setGeometry(v.left, v.top, v.width, v.height);
            break;
        }
    }
    // The design lists have no colour, so the one filled shape, the bar behind "Test Results", is
    // coloured here after the views exist.
    if (ShapeView* bar = report.shape("Shape4"))
        bar->fill = QColor(0xD9, 0xD9, 0xD9);
}

// Each switch is set to shown or hidden outright, and pictures are cleared before loading, so the
// same report can be given new choices without traces of the old ones. Both tables are moved to
// their first row on the way, so a caller that needs its own position must restore it.
void applyDocumentChoices(Report& report, const DocumentChoices& c, VirtualTable& parameters,
                          VirtualTable& cocData) {
    const DocumentSections& s = c.sections;
    // Pages by their sections; the plan pages by the layout too.
    for (const DocumentPageSpec& p : documentDesign().pages) {
        // One chosen letter is enough: the component page, with "LI", is shown for the additional
        // items alone. A page without letters would stay hidden.
        bool shown = false;
        for (QChar letter : p.sections)
            shown = shown || s.has(char(letter.unicode()));
        // The two plan pages share a letter, so the layout choice decides between them and at most
        // one is left visible.
        if (p.name == QLatin1String("rpPlanPages"))
            shown = shown && c.classicPlanLayout;
        if (p.name == QLatin1String("rpPlanPagesTitled"))
            shown = shown && !c.classicPlanLayout;
        setVisible(report, p.name, shown);
    }

    // The component list: one of its two lists, with the price columns chosen.
    const bool list = s.has('L');
    // Prices count only when the list itself is chosen, so "mdComponentListItems" and its priced
    // twin are both hidden without "L".
    const bool priced = list && c.priceInCompList > 0;
    setVisible(report, "rhComponentList", list);
    setVisible(report, "mdComponentListItems", list && !priced);
    setVisible(report, "mdComponentListItemsWithPrice", priced);
    setVisible(report, "moComponentPriceLabel", priced);
    setVisible(report, "moComponentPriceTotalLabel", priced && c.extendedInCompList);
    // This view and the three after it need not test for the list, because the band they stand in
    // is switched by priced. For example, priceInCompList 2 with extendedInCompList shows the
    // marked-up price and the marked-up total.
    setVisible(report, "frxComponentListWithPricePrice", c.priceInCompList == 1);
    setVisible(report, "frxComponentListWithPricePriceExtended",
               c.priceInCompList == 1 && c.extendedInCompList);
    setVisible(report, "frxComponentListWithPriceMarkedUpPrice", c.priceInCompList == 2);
    setVisible(report, "frxComponentListWithPriceMarkedUpPriceExtended",
               c.priceInCompList == 2 && c.extendedInCompList);
    // The comments caption stands over whichever list's comments column prints.
    if (MemoView* caption = report.memo("Memo12"))
        caption->left = priced ? 144 : 117;
    // Follows the count column, which starts at 77 in the priced list and at 87 in the plain one.
    // Both places are written each time, so switching back from prices restores the caption.
    if (MemoView* caption = report.memo("Memo11"))
        caption->left = priced ? 77 : 87;
    // The heading, rows and spacing footer go together; leaving one out would print a title
    // without items or gaps without rows.
    setVisible(report, "rhAdditionalItems", s.has('I'));
    setVisible(report, "mdAdditionalItemsList", s.has('I'));
    setVisible(report, "pfCompAddlItems", s.has('I'));

    // The company heads: the strip logo in place of the name when there is one.
    for (const char* prefix : {"tp", "cl", "pn", "mo", "tc", "ac"}) {
        // The same prefixes as in the companyHead() calls of the page writers. Heads on hidden
        // pages are filled too, which does no harm and keeps the loop simple.
        const QString p = QString::fromLatin1(prefix);
        loadPicture(report, p + "BlockLogo", c.blockLogo);
        loadPicture(report, p + "StripLogo", c.stripLogo);
        // Tests the loaded image and not the path, so a path to a file that does not exist still
        // brings back the company name instead of leaving the head empty.
        const bool strip =
            report.picture(p + "StripLogo") && !report.picture(p + "StripLogo")->image.isNull();
        setVisible(report, p + "StripLogo", strip);
        setVisible(report, p + "CompanyName", !strip);
    }

    // The price page's tax lines and certificate box.
    parameters.first();
    // Compared with a zero amount, so a negative tax also shows the lines. The row must be set by
    // first() beforehand, as the values are read from the current row.
    const bool tax = parameters.asCurrency("TaxAmount") != Currency();
    for (const char* name :
         {"moPriceTotal", "moTaxLabel", "moTaxRate", "moTaxContent", "lbSubTotal"})
        setVisible(report, name, tax);
    loadPicture(report, "tpCertificateLogo", c.certificateLogo);
    // Decided by the field in the parameters, while the logo above is loaded from the choices; the
    // frame therefore does not depend on whether a picture was loaded.
    const bool box = !parameters.asString("CertificateLogoFile").isEmpty();
    setVisible(report, "frxCertificateBox", box);
    // Inside the frame the text starts at the top left, beside the logo; without the frame it is
    // centred both ways in the same box. Both properties are set in either case.
    if (MemoView* text = report.memo("frxReportParametersCertificateText")) {
        text->align = box ? TextAlign::Left : TextAlign::Center;
        text->verticalAlign = box ? VerticalAlign::Top : VerticalAlign::Center;
    }

    // The certificate's pictures.
    loadPicture(report, "scCertificateLogo", c.certificateLogo);
    loadPicture(report, "scCoCSignature", c.signature);
    loadPicture(report, "scCoCSignatureESC", c.signature);
    cocData.first();
    // Without section "S" the path is empty, which clears each tick and avoids looking up pictures
    // for a page that is hidden. Otherwise the field's value in the first certificate row picks
    // the picture.
    for (const QString& tick : certificateTickFields())
        loadPicture(report, "sc" + tick,
                    s.has('S') ? tickPicturePath(c.tickFolder, cocData.asString(tick)) : QString());
}

// Reads the current row of planDetails without moving it, so the caller must stand on the plan
// about to be printed and call this again for each one. classicLayout must match the choice given
// to applyDocumentChoices, or the picture goes to the hidden page. A row without a snapshot clears
// the picture, so the plan before it is not repeated.
void loadPlanSnapshot(Report& report, VirtualTable& planDetails, bool classicLayout) {
    loadPicture(report, classicLayout ? "ppPlanSnapshot" : "ppPlanSnapshotTitled",
                planDetails.asString("TabSheetSnapshot"));
}
