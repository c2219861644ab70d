#include "documents/report_data_sources.h"

#include "common/clock.h"
#include "platform/dialogs/dialogs.h"
#include "project/project_file_writer.h"
#include "project/project_record_controls.h"
#include "shell/fm_component_view.h"
#include "shell/main_form.h"
#include "shell/settings_face.h"

#include <QLineEdit>
#include <utility>

namespace {

QStringList linesOf(const QPlainTextEdit* memo) {
    return memo ? memoLines(memo->toPlainText()) : QStringList();
}

// The vtCoCData field each certificate control fills.
const std::pair<const char*, const char*> certificateFieldOfControl[] = {
    {"edCertificateReference", "CertificateReference"},
    {"edCertLocation", "CertLocation"},
    {"moCertContactDetails", "CertContactDetails"},
    {"edCertElectricalWorker", "CertElectricalWorker"},
    {"edCertRegistrationNumber1", "CertRegistrationNumber1"},
    {"edCertCompany", "CertCompany"},
    {"edCertPhoneEmail", "CertPhoneEmail"},
    {"moCertHighRisk", "CertHighRiskSpecify"},
    {"edCertAdditionalStandards", "CertAdditionalStandardsDetails"},
    {"moCertDescriptionOfWork", "CertDescriptionOfWork"},
    {"edCertElectronicReference", "CertElectronicReference"},
    {"dtCertDate", "CertDate"},
    {"edCertPolarity", "CertPolarity"},
    {"edCertInsulationResistance", "CertInsulationResistance"},
    {"edCertEarthContinuity", "CertEarthContinuity"},
    {"edCertBonding", "CertBonding"},
    {"edCertFaultLoopImpedance", "CertFaultLoopImpedance"},
    {"edCertOtherTestResult", "CertOtherTestResult"},
    {"edCertCertifiersName", "CertCertifiersName"},
    {"edCertRegistrationNumber2", "CertRegistrationNumber2"},
    {"dtCertIssueDate", "CertIssueDate"},
    {"dtCertConnectionDate", "CertConnectionDate"},
};

// The field of a certificate control: the table above, or for a tick box its name less "cb".
QString certificateField(const QWidget* control) {
    const QString name = control->objectName();
    for (const auto& [controlName, field] : certificateFieldOfControl)
        if (name == QLatin1String(controlName))
            return QString::fromLatin1(field);
    if (name.startsWith(QLatin1String("cbCert")))
        return name.mid(2);
    return QString();
}

QHash<QString, CertificateEntry> certificateEntries(const TfmMainForm& m) {
    QHash<QString, CertificateEntry> out;
    for (const RecordControl& c : certificateControls(m)) {
        const QString field = certificateField(c.control);
        if (field.isEmpty())
            continue;
        CertificateEntry e;
        switch (c.kind) {
        case RecordKind::Text:
            e.text = static_cast<const QLineEdit*>(c.control)->text();
            break;
        case RecordKind::Tick:
            e.ticked = static_cast<const QCheckBox*>(c.control)->isChecked();
            break;
        case RecordKind::Lines:
            e.lines = linesOf(static_cast<const QPlainTextEdit*>(c.control));
            break;
        case RecordKind::Date:
            e.date = static_cast<const QDateEdit*>(c.control)->date();
            break;
        }
        out.insert(field, e);
    }
    return out;
}

} // namespace

ReportDataInput reportDataInputFromWindows(const TfmMainForm& m, const TfmComponentView& v,
                                           const DocumentSections& sections) {
    ReportDataInput in;
    in.sections = sections;
    in.today = currentDate();
    const std::pair<const char*, const QLineEdit*> edits[] = {
        {"ProjectName", m.edProjectName},
        {"CompanyName", v.edCompanyName},
        {"GSTNumber", v.edGSTNumber},
        {"CompanyIDLabel", v.edCompanyIDLabel},
        {"QuoteValidityTime", v.edQuoteValidity1},
        {"QuoteValidityTime2", v.edQuoteValidity2},
        {"QuoteValidityTime3", v.edQuoteValidity3},
        {"PaymentTerms", v.edPaymentTerms1},
        {"PaymentTerms2", v.edPaymentTerms2},
        {"PaymentTerms3", v.edPaymentTerms3},
        {"BankAccountDetails", v.edBankAccount},
        {"CompanyDescription", v.edCompanyDescription},
        {"Website", v.edWebSite},
        {"email", v.edEmailAddress},
        {"ContactName", v.edContactPerson},
        {"Phone", v.edPhoneNumber},
        {"Mobile", v.edMobilePhone},
        {"PostalAddress1", v.edPostalAddress1},
        {"PostalAddress2", v.edPostalAddress2},
        {"PostalAddress3", v.edPostalAddress3},
        {"ClientName", m.edClientName},
        {"ClientContact", m.edClientContactPerson},
        {"ClientPhone", m.edClientPhoneNumber},
        {"ClientMobile", m.edClientMobilePhone},
        {"ClientEmail", m.edClientEmailAddress},
        {"ClientSiteAddress1", m.edClientAddress1},
        {"ClientSiteAddress2", m.edClientAddress2},
        {"ClientSiteAddress3", m.edClientAddress3},
        {"ClientPostalAddress1", m.edClientBillingAddress1},
        {"ClientPostalAddress2", m.edClientBillingAddress2},
        {"ClientPostalAddress3", m.edClientBillingAddress3},
    };
    for (const auto& [field, edit] : edits)
        if (edit)
            in.texts.insert(QString::fromLatin1(field), edit->text());
    if (m.cbProjectReference)
        in.texts.insert(QStringLiteral("ProjectReference"), m.cbProjectReference->currentText());
    if (m.lbLastSaveTime)
        in.lastSaveTime = m.lbLastSaveTime->text();

    DocumentTaxInput& tax = in.tax;
    tax.rateText = taxRateText();
    if (VirtualTable* totals = m.vtSumTotalOnly; totals && !totals->isEmpty()) {
        tax.projectTotal = totals->asCurrency("ProjectTotal");
        tax.additionsExemptTotal = totals->asCurrency("AdditionsExemptTotal");
        tax.bomTimeTotal = totals->asCurrency("ProjectBOMTimeTotal");
    }
    tax.markupText = m.edProjectMarkup->text();
    tax.exemptAdditionalItems = exemptAdditionalItems();
    tax.exemptTime = v.cbExemptTimeFromTaxCalc->isChecked();
    tax.taxLabel = v.edTaxLabel->text();
    tax.exemptDesignatedText = exemptDesignatedText();

    in.projectNotes = linesOf(m.moProjectNotes);
    in.projectNotesURLs = linesOf(m.moProjectNotesURLs);
    in.descriptionOfWork = linesOf(m.moDescriptionOfWork);
    in.additionalPriceNote = linesOf(m.moAdditionalPriceNote);
    in.certificateTextFile = v.edCertificateTextFilespec->text();
    in.termsFile = v.edTermsAndConditionsFilespec->text();
    in.acceptanceFile = v.edAcceptanceTextFilespec->text();
    in.additionalItemsTitle = m.edAdditionalItemsTitle->text();
    in.additionalItemsText = m.edAdditionalItemsText->text();
    in.additionalItems = m.vtAdditionalItems;

    in.stripLogoSetting = v.edStripLogoFileFilename->text();
    in.blockLogoSetting = v.edBlockLogoFileFilename->text();
    in.leftLogoSetting = v.edLeftHandLogoFileFilename->text();
    in.rightLogoSetting = v.edRightHandLogoFileFilename->text();
    in.certificateLogo = v.edCertificateLogo->text();
    in.cocSignature = v.edCoCSignature->text();
    if (sections.has('S'))
        in.certificate = certificateEntries(m);
    return in;
}

void compileDocumentReportData(TfmMainForm& m, const TfmComponentView& v,
                               const DocumentSections& sections,
                               VirtualTable* publishedAdditionalItems,
                               VirtualTable* projectNotesURLs, const QString& logoFolder) {
    // Every run of the totals clears the bill's time total; the bill fills it again.
    m.RecalculateProjectTotals();
    m.CalculateProjectBOM();
    ReportDataInput input = reportDataInputFromWindows(m, v, sections);
    input.logoFolder = logoFolder;
    compileReportData(
        input, {m.vtReportParamaters, m.vtCoCData, publishedAdditionalItems, projectNotesURLs},
        [](const QString& text) { Dialogs::message(MsgKind::Warning, text, mbOK); });
}
