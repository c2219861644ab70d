/*
 * Resolves the "#" and "##" names of document designs to the text the program's controls hold at
 * the moment of the call. Two static tables pair each name with an accessor; the option list,
 * FieldText and MemoText all walk these tables, so a name added there is offered and resolved
 * alike. The short overloads supply the program's main window. The last two functions put the rows
 * of a block into a table, one record per row.
 */
#include "documents/designated_fields.h"

#include "platform/table/virtual_table.h"
#include "project/project_file_writer.h"
#include "services/settings_face.h"
#include "shell/main_form.h"

namespace {

using M = TfmMainForm;
constexpr DesignatedWindow S = DesignatedWindow::Settings;
constexpr DesignatedWindow W = DesignatedWindow::Main;

// A memo that does not exist counts as one without lines, which MemoText later turns into a single
// empty row.
QStringList linesOf(const QPlainTextEdit* memo) {
    return memo ? memoLines(memo->toPlainText()) : QStringList();
}

} // namespace

const QVector<DesignatedTextField>& designatedTextFields() {
    // The accessors capture nothing, so they convert to the plain function pointers of the struct.
    // Settings entries ignore the form and ask the settings functions; the others read the form's
    // controls on each call, so no text is kept here.
    static const QVector<DesignatedTextField> fields = {
        {"#BankAccountDetails", S, [](const M&) { return bankAccount(); }},
        {"#CompanyDescription", S, [](const M&) { return companyDescription(); }},
        {"#CompanyName", S, [](const M&) { return companyName(); }},
        {"#ContactPerson", S, [](const M&) { return contactPerson(); }},
        {"#EmailAddress", S, [](const M&) { return emailAddress(); }},
        {"#GSTNumber", S, [](const M&) { return taxNumber(); }},
        {"#GSTRate", S, [](const M&) { return taxRateText(); }},
        {"#MobilePhone", S, [](const M&) { return mobilePhone(); }},
        {"#PaymentTerms1", S, [](const M&) { return paymentTerms(1); }},
        {"#PaymentTerms2", S, [](const M&) { return paymentTerms(2); }},
        {"#PaymentTerms3", S, [](const M&) { return paymentTerms(3); }},
        {"#PhoneNumber", S, [](const M&) { return phoneNumber(); }},
        {"#PostalAddress1", S, [](const M&) { return postalAddress(1); }},
        {"#PostalAddress2", S, [](const M&) { return postalAddress(2); }},
        {"#PostalAddress3", S, [](const M&) { return postalAddress(3); }},
        {"#QuoteValidity1", S, [](const M&) { return quoteValidity(1); }},
        {"#QuoteValidity2", S, [](const M&) { return quoteValidity(2); }},
        {"#QuoteValidity3", S, [](const M&) { return quoteValidity(3); }},
        {"#WebSite", S, [](const M&) { return webSite(); }},
        {"#CertificateAdditionalStandards", W,
         [](const M& m) { return m.edCertAdditionalStandards->text(); }},
        {"#CertificateTestBonding", W, [](const M& m) { return m.edCertBonding->text(); }},
        {"#CertificateCertifiersName", W,
         [](const M& m) { return m.edCertCertifiersName->text(); }},
        {"#CertificateCompanyName", W, [](const M& m) { return m.edCertCompany->text(); }},
        {"#CertificateTestEarthContinuity", W,
         [](const M& m) { return m.edCertEarthContinuity->text(); }},
        {"#CertificateElectricalWorker", W,
         [](const M& m) { return m.edCertElectricalWorker->text(); }},
        {"#CertificateElectronicReference", W,
         [](const M& m) { return m.edCertElectronicReference->text(); }},
        {"#CertificateTestFaultLoopImpedance", W,
         [](const M& m) { return m.edCertFaultLoopImpedance->text(); }},
        {"#CertificateReference", W, [](const M& m) { return m.edCertificateReference->text(); }},
        {"#CertificateTestInsulationResistance", W,
         [](const M& m) { return m.edCertInsulationResistance->text(); }},
        {"#CertificateLocation", W, [](const M& m) { return m.edCertLocation->text(); }},
        {"#CertificateTestOtherTestResult", W,
         [](const M& m) { return m.edCertOtherTestResult->text(); }},
        {"#CertificatePhoneEmail", W, [](const M& m) { return m.edCertPhoneEmail->text(); }},
        {"#CertificateTestPolarity", W, [](const M& m) { return m.edCertPolarity->text(); }},
        {"#CertificateRegistrationNumber1", W,
         [](const M& m) { return m.edCertRegistrationNumber1->text(); }},
        {"#CertificateRegistrationNumber2", W,
         [](const M& m) { return m.edCertRegistrationNumber2->text(); }},
        {"#ClientAddress1", W, [](const M& m) { return m.edClientAddress1->text(); }},
        {"#ClientAddress2", W, [](const M& m) { return m.edClientAddress2->text(); }},
        {"#ClientAddress3", W, [](const M& m) { return m.edClientAddress3->text(); }},
        {"#ClientBillingAddress1", W, [](const M& m) { return m.edClientBillingAddress1->text(); }},
        {"#ClientBillingAddress2", W, [](const M& m) { return m.edClientBillingAddress2->text(); }},
        {"#ClientBillingAddress3", W, [](const M& m) { return m.edClientBillingAddress3->text(); }},
        {"#ClientContactPerson", W, [](const M& m) { return m.edClientContactPerson->text(); }},
        {"#ClientEmailAddress", W, [](const M& m) { return m.edClientEmailAddress->text(); }},
        {"#ClientMobilePhone", W, [](const M& m) { return m.edClientMobilePhone->text(); }},
        {"#ClientName", W, [](const M& m) { return m.edClientName->text(); }},
        {"#ClientPhoneNumber", W, [](const M& m) { return m.edClientPhoneNumber->text(); }},
        {"#ProjectName", W, [](const M& m) { return m.edProjectName->text(); }},
    };
    return fields;
}

const QVector<DesignatedMemoField>& designatedMemoFields() {
    // The number is the most rows a block may take, 0 meaning no limit. MemoText applies it; the
    // accessor itself returns all the memo's lines.
    static const QVector<DesignatedMemoField> fields = {
        {"##CertificateContactDetails", 2,
         [](const M& m) { return linesOf(m.moCertContactDetails); }},
        {"##CertificateDescriptionOfWork", 8,
         [](const M& m) { return linesOf(m.moCertDescriptionOfWork); }},
        {"##CertificateHighRisk", 3, [](const M& m) { return linesOf(m.moCertHighRisk); }},
        {"##DescriptionOfWork", 8, [](const M& m) { return linesOf(m.moDescriptionOfWork); }},
        {"##ProjectNotes", 0, [](const M& m) { return linesOf(m.moProjectNotes); }},
    };
    return fields;
}

QStringList designatedTextFieldOptions() {
    // The hint and the headings do not begin with "#", so FieldText would return them unchanged if
    // one were chosen.
    QStringList out{QStringLiteral(" -- Type text or select option -- "), QString(),
                    QStringLiteral("* System Data Fields")};
    // The window value alone decides the heading a name is listed under; within a heading the
    // names keep their table order.
    for (const DesignatedTextField& f : designatedTextFields())
        if (f.window == S)
            out << QString::fromLatin1(f.name);
    out << QString() << QStringLiteral("* Project Data Fields");
    for (const DesignatedTextField& f : designatedTextFields())
        if (f.window == W)
            out << QString::fromLatin1(f.name);
    out << QString() << QStringLiteral("* Multi-Line Fields");
    for (const DesignatedMemoField& f : designatedMemoFields())
        out << QString::fromLatin1(f.name);
    // The list ends with this heading; no entries are added beneath it here.
    out << QString() << QStringLiteral("* Text Files");
    return out;
}

QString FieldText(const QString& text, DesignatedTextMode mode, const TfmMainForm& main) {
    // In mode FieldName the names themselves are to be drawn, so no lookup is made. Plain text
    // skips the table in both modes.
    if (mode != DesignatedTextMode::ProjectData || !text.startsWith(QLatin1Char('#')))
        return text;
    for (const DesignatedTextField& f : designatedTextFields())
        if (text == QLatin1String(f.name))
            return f.text(main);
    // An unknown name is drawn as it was typed. The same happens to a "##" name, which is not in
    // this table and belongs to MemoText.
    return text;
}

QStringList MemoText(const QString& text, DesignatedTextMode mode, const TfmMainForm& main) {
    if (!text.startsWith(QLatin1String("##")))
        return {};
    for (const DesignatedMemoField& f : designatedMemoFields()) {
        if (text != QLatin1String(f.name))
            continue;
        QStringList lines = f.lines(main);
        // The row count is the number of memo lines, cut to the limit and raised to at least 1.
        // With a limit of 3, five lines give 3 rows, two give 2 and an empty memo gives 1.
        int rows = int(lines.size());
        if (f.rowLimit > 0)
            rows = qMin(rows, f.rowLimit);
        rows = qMax(rows, 1);
        if (mode == DesignatedTextMode::FieldName) {
            // The notes have no row limit: their name is shown once.
            if (f.rowLimit == 0)
                rows = 1;
            // The name is repeated once per row the memo would fill now, so the block takes the
            // same height in both modes. A memo of five lines with a limit of 3 shows its name
            // three times.
            return QStringList(QList<QString>(rows, text));
        }
        // Pads only an empty memo: rows exceeds the number of lines just when there are none and
        // the minimum of 1 applied.
        while (lines.size() < rows)
            lines << QString();
        return lines.mid(0, rows);
    }
    // A "##" text that matches no name gives no rows at all, whereas FieldText hands an unknown
    // name back.
    return {};
}

QString FieldText(const QString& text, DesignatedTextMode mode) {
    // The main window is dereferenced even when the text is plain, so fmMainForm must be set
    // before this or the MemoText overload below is called.
    return FieldText(text, mode, *fmMainForm);
}

QStringList MemoText(const QString& text, DesignatedTextMode mode) {
    return MemoText(text, mode, *fmMainForm);
}

void defineMemoStringsFields(VirtualTable& t) {
    t.addField("MemoString", FieldType::String, 256);
}

void fillMemoStrings(VirtualTable& t, const QStringList& rows) {
    // The order matters: columns are defined once, on a table that has none yet, then the table is
    // opened, and only then are the old rows cleared. Later calls on the same open table just
    // replace its rows.
    if (t.fieldCount() == 0)
        defineMemoStringsFields(t);
    if (!t.active())
        t.open();
    t.emptyTable();
    for (const QString& row : rows) {
        t.append();
        t.setValue("MemoString", row);
        t.post();
    }
}
