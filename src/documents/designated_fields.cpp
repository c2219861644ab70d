#include "documents/designated_fields.h"

#include "platform/table/virtual_table.h"
#include "project/project_file_writer.h"
#include "shell/fm_component_view.h"
#include "shell/main_form.h"

namespace {

using M = TfmMainForm;
using V = TfmComponentView;
constexpr DesignatedWindow S = DesignatedWindow::Settings;
constexpr DesignatedWindow W = DesignatedWindow::Main;

QStringList linesOf(const QPlainTextEdit* memo) {
    return memo ? memoLines(memo->toPlainText()) : QStringList();
}

} // namespace

const QVector<DesignatedTextField>& designatedTextFields() {
    static const QVector<DesignatedTextField> fields = {
        {"#BankAccountDetails", S, [](const M&, const V& v) { return v.edBankAccount->text(); }},
        {"#CompanyDescription", S,
         [](const M&, const V& v) { return v.edCompanyDescription->text(); }},
        {"#CompanyName", S, [](const M&, const V& v) { return v.edCompanyName->text(); }},
        {"#ContactPerson", S, [](const M&, const V& v) { return v.edContactPerson->text(); }},
        {"#EmailAddress", S, [](const M&, const V& v) { return v.edEmailAddress->text(); }},
        {"#GSTNumber", S, [](const M&, const V& v) { return v.edGSTNumber->text(); }},
        {"#GSTRate", S, [](const M&, const V& v) { return v.edGSTRate->text(); }},
        {"#MobilePhone", S, [](const M&, const V& v) { return v.edMobilePhone->text(); }},
        {"#PaymentTerms1", S, [](const M&, const V& v) { return v.edPaymentTerms1->text(); }},
        {"#PaymentTerms2", S, [](const M&, const V& v) { return v.edPaymentTerms2->text(); }},
        {"#PaymentTerms3", S, [](const M&, const V& v) { return v.edPaymentTerms3->text(); }},
        {"#PhoneNumber", S, [](const M&, const V& v) { return v.edPhoneNumber->text(); }},
        {"#PostalAddress1", S, [](const M&, const V& v) { return v.edPostalAddress1->text(); }},
        {"#PostalAddress2", S, [](const M&, const V& v) { return v.edPostalAddress2->text(); }},
        {"#PostalAddress3", S, [](const M&, const V& v) { return v.edPostalAddress3->text(); }},
        {"#QuoteValidity1", S, [](const M&, const V& v) { return v.edQuoteValidity1->text(); }},
        {"#QuoteValidity2", S, [](const M&, const V& v) { return v.edQuoteValidity2->text(); }},
        {"#QuoteValidity3", S, [](const M&, const V& v) { return v.edQuoteValidity3->text(); }},
        {"#WebSite", S, [](const M&, const V& v) { return v.edWebSite->text(); }},
        {"#CertificateAdditionalStandards", W,
         [](const M& m, const V&) { return m.edCertAdditionalStandards->text(); }},
        {"#CertificateTestBonding", W,
         [](const M& m, const V&) { return m.edCertBonding->text(); }},
        {"#CertificateCertifiersName", W,
         [](const M& m, const V&) { return m.edCertCertifiersName->text(); }},
        {"#CertificateCompanyName", W,
         [](const M& m, const V&) { return m.edCertCompany->text(); }},
        {"#CertificateTestEarthContinuity", W,
         [](const M& m, const V&) { return m.edCertEarthContinuity->text(); }},
        {"#CertificateElectricalWorker", W,
         [](const M& m, const V&) { return m.edCertElectricalWorker->text(); }},
        {"#CertificateElectronicReference", W,
         [](const M& m, const V&) { return m.edCertElectronicReference->text(); }},
        {"#CertificateTestFaultLoopImpedance", W,
         [](const M& m, const V&) { return m.edCertFaultLoopImpedance->text(); }},
        {"#CertificateReference", W,
         [](const M& m, const V&) { return m.edCertificateReference->text(); }},
        {"#CertificateTestInsulationResistance", W,
         [](const M& m, const V&) { return m.edCertInsulationResistance->text(); }},
        {"#CertificateLocation", W, [](const M& m, const V&) { return m.edCertLocation->text(); }},
        {"#CertificateTestOtherTestResult", W,
         [](const M& m, const V&) { return m.edCertOtherTestResult->text(); }},
        {"#CertificatePhoneEmail", W,
         [](const M& m, const V&) { return m.edCertPhoneEmail->text(); }},
        {"#CertificateTestPolarity", W,
         [](const M& m, const V&) { return m.edCertPolarity->text(); }},
        {"#CertificateRegistrationNumber1", W,
         [](const M& m, const V&) { return m.edCertRegistrationNumber1->text(); }},
        {"#CertificateRegistrationNumber2", W,
         [](const M& m, const V&) { return m.edCertRegistrationNumber2->text(); }},
        {"#ClientAddress1", W, [](const M& m, const V&) { return m.edClientAddress1->text(); }},
        {"#ClientAddress2", W, [](const M& m, const V&) { return m.edClientAddress2->text(); }},
        {"#ClientAddress3", W, [](const M& m, const V&) { return m.edClientAddress3->text(); }},
        {"#ClientBillingAddress1", W,
         [](const M& m, const V&) { return m.edClientBillingAddress1->text(); }},
        {"#ClientBillingAddress2", W,
         [](const M& m, const V&) { return m.edClientBillingAddress2->text(); }},
        {"#ClientBillingAddress3", W,
         [](const M& m, const V&) { return m.edClientBillingAddress3->text(); }},
        {"#ClientContactPerson", W,
         [](const M& m, const V&) { return m.edClientContactPerson->text(); }},
        {"#ClientEmailAddress", W,
         [](const M& m, const V&) { return m.edClientEmailAddress->text(); }},
        {"#ClientMobilePhone", W,
         [](const M& m, const V&) { return m.edClientMobilePhone->text(); }},
        {"#ClientName", W, [](const M& m, const V&) { return m.edClientName->text(); }},
        {"#ClientPhoneNumber", W,
         [](const M& m, const V&) { return m.edClientPhoneNumber->text(); }},
        {"#ProjectName", W, [](const M& m, const V&) { return m.edProjectName->text(); }},
    };
    return fields;
}

const QVector<DesignatedMemoField>& designatedMemoFields() {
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
    QStringList out{QStringLiteral(" -- Type text or select option -- "), QString(),
                    QStringLiteral("* System Data Fields")};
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
    out << QString() << QStringLiteral("* Text Files");
    return out;
}

QString FieldText(const QString& text, DesignatedTextMode mode, const TfmMainForm& main,
                  const TfmComponentView& settings) {
    if (mode != DesignatedTextMode::ProjectData || !text.startsWith(QLatin1Char('#')))
        return text;
    for (const DesignatedTextField& f : designatedTextFields())
        if (text == QLatin1String(f.name))
            return f.text(main, settings);
    return text;
}

QStringList MemoText(const QString& text, DesignatedTextMode mode, const TfmMainForm& main) {
    if (!text.startsWith(QLatin1String("##")))
        return {};
    for (const DesignatedMemoField& f : designatedMemoFields()) {
        if (text != QLatin1String(f.name))
            continue;
        QStringList lines = f.lines(main);
        int rows = int(lines.size());
        if (f.rowLimit > 0)
            rows = qMin(rows, f.rowLimit);
        rows = qMax(rows, 1);
        if (mode == DesignatedTextMode::FieldName) {
            // The notes have no row limit: their name is shown once.
            if (f.rowLimit == 0)
                rows = 1;
            return QStringList(QList<QString>(rows, text));
        }
        while (lines.size() < rows)
            lines << QString();
        return lines.mid(0, rows);
    }
    return {};
}

void defineMemoStringsFields(VirtualTable& t) {
    t.addField("MemoString", FieldType::String, 256);
}

void fillMemoStrings(VirtualTable& t, const QStringList& rows) {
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
