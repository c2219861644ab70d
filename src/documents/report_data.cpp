/*
 * Turns the job's texts, prices, files and certificate entries into tables for the report: one row
 * in vtReportParamaters, one in vtCoCData, and lists of published additional items and note links.
 * compileReportData drives the work, taking the money fields from documentTax and the texts and
 * file names from the small helpers. The two static column tables define the fields and also steer
 * how they are filled, so their order and kinds matter beyond the layout. The chosen sections,
 * tested by letter, decide which optional parts are filled.
 */
#include "documents/report_data.h"

#include "common/number_text.h"
#include "common/paths.h"
#include "common/text_fields.h"
#include "common/text_file.h"
#include "platform/table/virtual_table.h"

namespace {

// One column of vtReportParamaters; size is the length of a string column and 0 for currency and
// memo columns.
struct FieldSpec {
    const char* name;
    FieldType type;
    int size;
};

// vtReportParamaters in table order.
const FieldSpec reportParameterFields[] = {
    {"ProjectName", FieldType::String, 80},
    {"DateTime", FieldType::String, 100},
    {"Date", FieldType::String, 20},
    {"CompanyName", FieldType::String, 100},
    {"ProjectReference", FieldType::String, 50},
    {"GSTNumber", FieldType::String, 20},
    {"CompanyIDLabel", FieldType::String, 20},
    {"QuoteValidityTime", FieldType::String, 40},
    {"QuoteValidityTime2", FieldType::String, 40},
    {"QuoteValidityTime3", FieldType::String, 40},
    {"PaymentTerms", FieldType::String, 40},
    {"PaymentTerms2", FieldType::String, 40},
    {"PaymentTerms3", FieldType::String, 40},
    {"BankAccountDetails", FieldType::String, 35},
    {"TaxRate", FieldType::String, 10},
    {"CompanyDescription", FieldType::String, 30},
    {"Website", FieldType::String, 30},
    {"email", FieldType::String, 30},
    {"ContactName", FieldType::String, 30},
    {"Phone", FieldType::String, 35},
    {"Mobile", FieldType::String, 20},
    {"PostalAddress1", FieldType::String, 30},
    {"PostalAddress2", FieldType::String, 30},
    {"PostalAddress3", FieldType::String, 30},
    {"ClientName", FieldType::String, 30},
    {"ClientContact", FieldType::String, 30},
    {"ClientPhone", FieldType::String, 20},
    {"ClientMobile", FieldType::String, 20},
    {"ClientEmail", FieldType::String, 30},
    {"ClientSiteAddress1", FieldType::String, 30},
    {"ClientSiteAddress2", FieldType::String, 30},
    {"ClientSiteAddress3", FieldType::String, 30},
    {"ClientPostalAddress1", FieldType::String, 30},
    {"ClientPostalAddress2", FieldType::String, 30},
    {"ClientPostalAddress3", FieldType::String, 30},
    {"TaxableTotal", FieldType::Currency, 0},
    {"TaxAmount", FieldType::Currency, 0},
    {"TaxExempt", FieldType::Currency, 0},
    {"TotalIncTax", FieldType::Currency, 0},
    {"TaxLabel", FieldType::String, 20},
    {"TaxExemptLabel", FieldType::String, 20},
    {"ProjectNotes", FieldType::Memo, 0},
    {"TermsAndConditions", FieldType::Memo, 0},
    {"AcceptanceText", FieldType::Memo, 0},
    {"CompanyStripLogoFile", FieldType::String, 100},
    {"CompanyBlockLogoFile", FieldType::String, 100},
    {"CertificateLogoFile", FieldType::String, 100},
    {"CertificateText", FieldType::Memo, 0},
    {"DescriptionOfWork", FieldType::Memo, 0},
    {"AdditionalPriceNote", FieldType::Memo, 0},
    {"AdditionalItemsTitle", FieldType::String, 100},
    {"AdditionalItemsText", FieldType::String, 100},
    {"PlanTitleLeftHandLogo", FieldType::String, 100},
    {"PlanTitleRightHandLogo", FieldType::String, 100},
    {"CoCSignatureFile", FieldType::String, 100},
};

// How a certificate field is filled from its control.
enum class CertKind { Text, Lines, Tick, Date };
// The kind decides both the column type and the way the value is written: Lines becomes a memo,
// the others become strings. A Tick column holds the name of a picture file, not a yes or no.
struct CertFieldSpec {
    const char* name;
    CertKind kind;
    int size; // strings; Lines: the line limit
};

// vtCoCData in table order.
const CertFieldSpec cocFields[] = {
    {"CertificateReference", CertKind::Text, 20},
    {"CertLocation", CertKind::Text, 100},
    {"CertContactDetails", CertKind::Lines, 2},
    {"CertElectricalWorker", CertKind::Text, 50},
    {"CertRegistrationNumber1", CertKind::Text, 50},
    {"CertCompany", CertKind::Text, 100},
    {"CertPhoneEmail", CertKind::Text, 100},
    {"CertAdditions", CertKind::Tick, 50},
    {"CertAlterations", CertKind::Tick, 50},
    {"CertNewWork", CertKind::Tick, 50},
    {"CertLowRisk", CertKind::Tick, 50},
    {"CertGeneral", CertKind::Tick, 50},
    {"CertHighRisk", CertKind::Tick, 50},
    {"CertHighRiskSpecify", CertKind::Lines, 3},
    {"CertPart1NZS3000", CertKind::Tick, 50},
    {"CertPart2NZS3000", CertKind::Tick, 50},
    {"CertAdditionalStandards", CertKind::Tick, 50},
    {"CertAdditionalStandardsDetails", CertKind::Text, 50},
    {"CertDescriptionOfWork", CertKind::Lines, 8},
    {"CertInstalledSpecifiedDesign", CertKind::Tick, 50},
    {"CertEarthing", CertKind::Tick, 50},
    {"CertFittings", CertKind::Tick, 50},
    {"CertReliesOnSupplier", CertKind::Tick, 50},
    {"CertManufacturersInstructions", CertKind::Tick, 50},
    {"CertTested", CertKind::Tick, 50},
    {"CertSafeToConnect", CertKind::Tick, 50},
    {"CertElectronicReference", CertKind::Text, 50},
    {"CertPolarity", CertKind::Text, 40},
    {"CertInsulationResistance", CertKind::Text, 40},
    {"CertEarthContinuity", CertKind::Text, 40},
    {"CertBonding", CertKind::Text, 40},
    {"CertFaultLoopImpedance", CertKind::Text, 40},
    {"CertOtherTestResult", CertKind::Text, 40},
    {"CertDate", CertKind::Date, 20},
    {"CertCertifiersName", CertKind::Text, 40},
    {"CertRegistrationNumber2", CertKind::Text, 40},
    {"CertIssueDate", CertKind::Date, 20},
    {"CertConnectionDate", CertKind::Date, 20},
};

// A multi-line value: every line followed by a line feed.
QString joinedLines(const TextLineView& lines, int limit = -1) {
    QString out;
    // A negative limit takes all lines. With a limit of 6, nine lines are cut to the first six and
    // four lines stay four.
    const int count = limit < 0 ? int(lines.size()) : qMin(limit, int(lines.size()));
    for (int i = 0; i < count; ++i)
        out += lines[i] + QLatin1Char('\n');
    return out;
}

// The lines of a text file; false when it does not exist.
bool readDocumentText(const QString& file, TextLines& lines) {
    // Cleared first, because callers write the lines out even after a false result; otherwise a
    // missing file would repeat the text of the one read before it.
    lines = TextLines();
    // An empty name and a failed read also give false.
    return !file.isEmpty() && fileExists(file) && readTextLines(file, lines, ListFileLimit);
}

// Makes a table ready whether it is new, closed or already in use. Columns are added only when
// there are none, so calling it again does not define them twice.
void ensureFields(VirtualTable& t, void (*define)(VirtualTable&)) {
    if (t.fieldCount() == 0)
        define(t);
    if (!t.active())
        t.open();
}

// Tests the file named in the setting but returns the path of the temporary copy, which the caller
// must have put in the folder. The folder is joined as it stands, so it has to end with its
// separator. An unset or missing logo gives an empty text.
QString existingOrEmpty(const QString& setting, const QString& folder, const char* temporaryName) {
    return !setting.isEmpty() && fileExists(setting) ? folder + QString::fromLatin1(temporaryName)
                                                     : QString();
}

void fillPublishedAdditionalItems(VirtualTable& items, VirtualTable& published) {
    published.emptyTable();
    // The long description is used once the user has written one over the starting text.
    static const QString placeholder = QStringLiteral("Document text here ...");
    // The isEmpty test only covers a table without rows; the end is found by record number at the
    // bottom, before next() would be called on the last row. The table is left on its last row.
    for (items.first(); !items.isEmpty(); items.next()) {
        if (items.asString("ShowInExportDocument") == QLatin1String("Yes")) {
            published.append();
            // The short description goes in first and stays when the long one still begins with
            // the starting text, whose length is the 22 characters compared below.
            published.setValue("DescriptionMemo", items.asString("Description"));
            const QString memo = items.asString("DescriptionMemo");
            if (memo.left(22) != placeholder)
                published.setValue("DescriptionMemo", memo);
            // The cost stays blank unless the item is marked to show its value and that value is
            // not zero.
            published.setValue("Cost", QString());
            const Currency cost = items.asCurrency("Cost");
            if (items.asString("ShowValueInDocument") == QLatin1String("Yes") && cost != Currency())
                published.setValue("Cost", formatMoney(RoundTo(cost, 2)));
            published.post();
        }
        if (items.recNo() >= items.recordCount())
            break;
    }
}

} // namespace

// Gives the character limit of a text field from either column table. The result is 0 for unknown
// names, memos and amounts, and also for ticks and dates, although those have a column size:
// ProjectName gives 80, CertDate gives 0.
int documentTextFieldSize(const QString& field) {
    for (const FieldSpec& f : reportParameterFields)
        if (field == QLatin1String(f.name))
            return f.type == FieldType::String ? f.size : 0;
    for (const CertFieldSpec& f : cocFields)
        if (field == QLatin1String(f.name))
            return f.kind == CertKind::Text ? f.size : 0;
    return 0;
}

void defineReportParametersFields(VirtualTable& t) {
    for (const FieldSpec& f : reportParameterFields)
        t.addField(f.name, f.type, f.size);
}

void defineCoCDataFields(VirtualTable& t) {
    // For Lines the size is a count of lines, not a width, so the memo column is defined with 0.
    for (const CertFieldSpec& f : cocFields)
        t.addField(f.name, f.kind == CertKind::Lines ? FieldType::Memo : FieldType::String,
                   f.kind == CertKind::Lines ? 0 : f.size);
}

void definePublishedAdditionalItemsFields(VirtualTable& t) {
    t.addField("DescriptionMemo", FieldType::Memo);
    t.addField("Cost", FieldType::String, 20);
}

void defineProjectNotesURLsFields(VirtualTable& t) {
    t.addField("Description", FieldType::String, 256);
    t.addField("URL", FieldType::String, 256);
}

// Splits the price into a taxed and an exempt part and adds the tax. With a rate of 15, a project
// total of 1000, and exempt time of 200 at a markup factor of 1.1, the time is 220, the taxable
// total 780, the tax 117 and the total 1117.
DocumentTax documentTax(const DocumentTaxInput& in) {
    DocumentTax tax;
    double rate = 0;
    // A text that is not a number counts as no tax and leaves rateText unset, while "0" is kept as
    // the rate text but is otherwise treated the same.
    if (TryStrToFloat(in.rateText, rate))
        tax.rateText = FloatToStr(rate);
    else
        rate = 0;
    // Without a rate the total passes through unchanged, and the labels, the exempt amount and the
    // taxable total are not filled.
    if (rate == 0) {
        tax.totalIncTax = in.projectTotal;
        return tax;
    }
    tax.hasTaxableTotal = true;
    tax.taxableTotal = in.projectTotal;
    if (in.exemptAdditionalItems)
        tax.taxExempt = in.additionsExemptTotal;
    if (in.exemptTime) {
        Currency factor;
        // A markup that cannot be read counts as a factor of 1, so the time is taken at its plain
        // total.
        if (!TryStrToCurr(in.markupText, factor))
            factor = Currency::fromInt(1);
        const Currency time =
            Currency::fromDouble(RoundTo(in.bomTimeTotal.toDouble() * factor.toDouble(), 2));
        // The same rounded amount leaves one part and enters the other, so the sum before tax does
        // not change.
        tax.taxableTotal -= time;
        tax.taxExempt += time;
    }
    // Rounded to two decimals before the total is added up, so the total agrees with the tax
    // amount stored beside it.
    tax.taxAmount = Currency::fromDouble(RoundTo(tax.taxableTotal.toDouble() * rate / 100, 2));
    tax.taxLabel = in.taxLabel;
    // The exempt label is given only when there is an exempt amount to go with it.
    if (tax.taxExempt != Currency())
        tax.taxExemptLabel = in.exemptDesignatedText;
    tax.totalIncTax = tax.taxableTotal + tax.taxAmount + tax.taxExempt;
    return tax;
}

QString tickPictureName(bool ticked) {
    return ticked ? QStringLiteral("CoC Checked.BMP") : QStringLiteral("CoC Unchecked.BMP");
}

// An empty field gives an empty path instead of the bare folder name. The folder must end with its
// separator.
QString tickPicturePath(const QString& componentImageFolder, const QString& tickField) {
    return tickField.isEmpty() ? QString() : componentImageFolder + tickField;
}

// Built from cocFields on the first call and kept, so the returned reference stays valid and a new
// Tick column is picked up without a change here.
const QStringList& certificateTickFields() {
    static const QStringList fields = [] {
        QStringList out;
        for (const CertFieldSpec& f : cocFields)
            if (f.kind == CertKind::Tick)
                out << QString::fromLatin1(f.name);
        return out;
    }();
    return fields;
}

// The added semicolons complete the ";;" marks at both ends: ";Manual;;page.htm;" becomes
// ";;Manual;;page.htm;;", with each part enclosed by the separator passed to GetText.
void splitNotesLink(const QString& line, QString& description, QString& url) {
    const QString wrapped = QLatin1Char(';') + line + QLatin1Char(';');
    description = GetText(wrapped, QStringLiteral(";;"), 1);
    url = GetText(wrapped, QStringLiteral(";;"), 2);
}

// Fills the tables from scratch for the chosen sections. Both tables in data must be present,
// while the other two may be null and their part is then skipped. A missing text file is reported
// through warn and the filling goes on.
void compileReportData(const ReportDataInput& in, const DocumentTables& data,
                       VirtualTable* publishedAdditionalItems, VirtualTable* projectNotesURLs,
                       const std::function<void(const QString&)>& warn) {
    VirtualTable& p = *data.vtReportParamaters;
    ensureFields(p, defineReportParametersFields);
    const DocumentSections& s = in.sections;

    // One fresh row with the project, company and client.
    p.emptyTable();
    p.append();
    for (const FieldSpec& f : reportParameterFields) {
        const QString name = QString::fromLatin1(f.name);
        // Here the order of the column table counts: string columns above TaxableTotal are copied
        // by name from in.texts, and those from there on are set one by one below. A new plain
        // text column therefore belongs above TaxableTotal.
        if (name == QLatin1String("TaxableTotal"))
            break;
        if (f.type == FieldType::String && in.texts.contains(name))
            p.setValue(name, in.texts.value(name));
    }
    // Set after the loop, so these two values replace any entries of the same name in in.texts.
    p.setValue("DateTime", QStringLiteral("Date : ") + in.lastSaveTime);
    p.setValue("Date", FormatDateTime(QStringLiteral("dd/mm/yyyy"), QDateTime(in.today, {})));

    // The tax.
    const DocumentTax tax = documentTax(in.tax);
    p.setValue("TaxRate", tax.rateText);
    // Left unset when there is no tax rate, unlike the amounts below, which are written even when
    // zero.
    if (tax.hasTaxableTotal)
        p.setValue("TaxableTotal", QVariant::fromValue(tax.taxableTotal));
    p.setValue("TaxAmount", QVariant::fromValue(tax.taxAmount));
    p.setValue("TaxExempt", QVariant::fromValue(tax.taxExempt));
    p.setValue("TotalIncTax", QVariant::fromValue(tax.totalIncTax));
    p.setValue("TaxLabel", tax.taxLabel);
    p.setValue("TaxExemptLabel", tax.taxExemptLabel);

    // Shared by all the file texts below, which works because readDocumentText clears it on each
    // call.
    TextLines lines;
    // The certificate text and the price note of the price page.
    if (s.has('T')) {
        // An unset name is passed over quietly and gives an empty text; only a named file that
        // cannot be read is reported.
        if (!in.certificateTextFile.isEmpty() && !readDocumentText(in.certificateTextFile, lines))
            warn(QStringLiteral("Certificate Text File: \n\n") +
                 nativePath(in.certificateTextFile) + QStringLiteral(" not found"));
        p.setValue("CertificateText", joinedLines(lines));
        p.setValue("AdditionalPriceNote", joinedLines(in.additionalPriceNote, 6));
    }
    // The additional items shown.
    if (VirtualTable* published = publishedAdditionalItems) {
        // Done before the section test, so the table is open with its columns even when the
        // section is not chosen.
        ensureFields(*published, definePublishedAdditionalItemsFields);
        if (s.has('I')) {
            p.setValue("AdditionalItemsTitle", in.additionalItemsTitle);
            p.setValue("AdditionalItemsText", in.additionalItemsText);
            // Either way the table is emptied, so items from an earlier run do not stay behind.
            if (in.additionalItems)
                fillPublishedAdditionalItems(*in.additionalItems, *published);
            else
                published->emptyTable();
        }
    }
    // The notes and their links.
    if (s.has('N')) {
        p.setValue("ProjectNotes", joinedLines(in.projectNotes));
        if (VirtualTable* links = projectNotesURLs) {
            ensureFields(*links, defineProjectNotesURLsFields);
            links->emptyTable();
            for (const QString& line : in.projectNotesURLs) {
                QString description, url;
                splitNotesLink(line, description, url);
                links->append();
                links->setValue("Description", description);
                links->setValue("URL", url);
                links->post();
            }
        }
    }
    // The terms and the acceptance text; a missing file is told even without a name.
    const auto fileText = [&](const QString& file, const char* field) {
        if (!readDocumentText(file, lines))
            warn(QStringLiteral("File: ") + nativePath(file) + QStringLiteral(" not found"));
        p.setValue(field, joinedLines(lines));
    };
    if (s.has('C'))
        fileText(in.termsFile, "TermsAndConditions");
    if (s.has('A'))
        fileText(in.acceptanceFile, "AcceptanceText");
    // The logo files.
    p.setValue("CompanyStripLogoFile",
               existingOrEmpty(in.stripLogoSetting, in.logoFolder, "TempStripLogo.bmp"));
    p.setValue("CompanyBlockLogoFile",
               existingOrEmpty(in.blockLogoSetting, in.logoFolder, "TempBlockLogo.bmp"));
    // These two are stored as the caller gives them, without the file test and temporary name used
    // for the other logos.
    p.setValue("CertificateLogoFile", in.certificateLogo);
    p.setValue("CoCSignatureFile", in.cocSignature);
    p.setValue("PlanTitleLeftHandLogo",
               existingOrEmpty(in.leftLogoSetting, in.logoFolder, "TempPlanTitleLeftHandLogo.bmp"));
    p.setValue("PlanTitleRightHandLogo", existingOrEmpty(in.rightLogoSetting, in.logoFolder,
                                                         "TempPlanTitleRightHandLogo.bmp"));
    // The description of work, and the row is done.
    if (s.has('T'))
        p.setValue("DescriptionOfWork", joinedLines(in.descriptionOfWork, 8));
    // Posted once at the end, since all the values above belong to the single row appended at the
    // start.
    p.post();

    // The certificate row, filled only for its section.
    VirtualTable& c = *data.vtCoCData;
    ensureFields(c, defineCoCDataFields);
    c.emptyTable();
    // The row is appended whether or not the section is chosen, so the table ends up with exactly
    // one row, left blank without the section.
    c.append();
    if (s.has('S')) {
        for (const CertFieldSpec& f : cocFields) {
            // A name that is not in the map gives a default entry, so each column is still
            // written.
            const CertificateEntry e = in.certificate.value(QString::fromLatin1(f.name));
            switch (f.kind) {
            case CertKind::Text:
                c.setValue(f.name, e.text);
                break;
            case CertKind::Lines:
                // Here the size is the line limit: CertContactDetails keeps at most two lines.
                c.setValue(f.name, joinedLines(e.lines, f.size));
                break;
            case CertKind::Tick:
                // Only the file name is stored; tickPicturePath puts the folder in front of it.
                c.setValue(f.name, tickPictureName(e.ticked));
                break;
            case CertKind::Date:
                // The month is written as a short name here, not as a number as in the Date
                // parameter.
                c.setValue(f.name,
                           FormatDateTime(QStringLiteral("dd-mmm-yyyy"), QDateTime(e.date, {})));
                break;
            }
        }
    }
    c.post();
}
