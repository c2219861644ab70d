/*
 * Gathers what the exported documents print from the open windows and the settings into one
 * ReportDataInput, then hands it to compileReportData. Values are keyed by report field name, and
 * the name lists here tie each box or certificate control to its field. The same project list
 * serves both for reading the boxes and for limiting what may be typed in them. An export must run
 * the totals first, then the bill of materials, and only then read the windows, because the tax
 * input takes figures from both results.
 */
#include "documents/report_data_sources.h"

#include "common/clock.h"
#include "platform/dialogs/dialogs.h"
#include "project/project_file_writer.h"
#include "project/project_record_controls.h"
#include "services/fm_component_view.h"
#include "services/settings_face.h"
#include "shell/main_form.h"

#include <QComboBox>
#include <QLineEdit>
#include <QVector>
#include <utility>

namespace {

// A memo that does not exist gives an empty list, so the callers pass their pointers on unchecked.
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
    // The match is on the exact object name, so renaming a certificate control without changing
    // the table above cuts it off from its field.
    const QString name = control->objectName();
    for (const auto& [controlName, field] : certificateFieldOfControl)
        if (name == QLatin1String(controlName))
            return QString::fromLatin1(field);
    // Only the leading "cb" goes: a box named "cbCertX" fills the field "CertX". A tick box
    // therefore needs no row in the table, but its name has to follow the field's.
    if (name.startsWith(QLatin1String("cbCert")))
        return name.mid(2);
    // An empty result means that no field belongs to the control. certificateEntries then skips
    // it, and limitToField finds a size of 0 and sets no limit.
    return QString();
}

// Builds one entry per certificate control that has a field. Should two controls lead to the same
// field, the later one replaces the earlier, as insert overwrites an existing key.
QHash<QString, CertificateEntry> certificateEntries(const TfmMainForm& m) {
    QHash<QString, CertificateEntry> out;
    for (const RecordControl& c : certificateControls(m)) {
        const QString field = certificateField(c.control);
        if (field.isEmpty())
            continue;
        // Only the member that suits the control's kind is filled. The others keep their defaults:
        // empty text, no lines, no tick and an invalid date.
        CertificateEntry e;
        // The casts below are unchecked and rely on the kind alone. A control listed in
        // certificateControls under a kind that does not match its widget class would be read as
        // the wrong type.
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

// The project page's boxes by the vtReportParamaters field they fill.
QVector<std::pair<const char*, QLineEdit*>> projectTextBoxes(const TfmMainForm& m) {
    // The pointers are taken afresh at each call and may be null; both users of the list test them
    // before use.
    return {
        {"ProjectName", m.edProjectName},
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
}

// The settings window's company and quote boxes by the field they fill.
QVector<std::pair<const char*, QLineEdit*>> settingsTextBoxes(const TfmComponentView& v) {
    // This list serves only to limit typing. The values themselves come from the settings
    // functions called in reportDataInputFromWindows, so a field added here needs its row there
    // too, under the same name.
    return {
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
    };
}

// A size of 0, for an unknown or non-text field, leaves the box as it was. Setting a shorter limit
// also cuts a text that is already in the box, so the limits belong before the boxes are filled.
void limitToField(QLineEdit* box, const QString& field) {
    const int size = documentTextFieldSize(field);
    if (box && size > 0)
        box->setMaxLength(size);
}

} // namespace

void limitDocumentTextBoxes(TfmMainForm& m, TfmComponentView& settings) {
    for (const auto& [field, box] : projectTextBoxes(m))
        limitToField(box, QString::fromLatin1(field));
    for (const auto& [field, box] : settingsTextBoxes(settings))
        limitToField(box, QString::fromLatin1(field));
    // A combo box has a line edit only while it is editable; otherwise there is nothing to type in
    // and nothing to limit.
    if (m.cbProjectReference && m.cbProjectReference->lineEdit())
        limitToField(m.cbProjectReference->lineEdit(), QStringLiteral("ProjectReference"));
    // Only single-line boxes have a maximum length to set. Memos, ticks and dates are passed over,
    // and the kind test also guards the cast to QLineEdit.
    for (const RecordControl& c : certificateControls(m))
        if (c.kind == RecordKind::Text)
            limitToField(static_cast<QLineEdit*>(c.control), certificateField(c.control));
}

// Reads the windows without changing them and runs no calculation, so the totals and bill passed
// in must already be current. logoFolder stays empty here; compileDocumentReportData sets it
// afterwards.
ReportDataInput reportDataInputFromWindows(const TfmMainForm& m, const DocumentSections& sections,
                                           const ProjectTotals& totals,
                                           const ProjectBOMTotals& bill) {
    ReportDataInput in;
    in.sections = sections;
    in.today = currentDate();
    const std::pair<const char*, QString> settings[] = {
        {"CompanyName", companyName()},
        {"GSTNumber", taxNumber()},
        {"CompanyIDLabel", companyIdLabel()},
        {"QuoteValidityTime", quoteValidity(1)},
        {"QuoteValidityTime2", quoteValidity(2)},
        {"QuoteValidityTime3", quoteValidity(3)},
        {"PaymentTerms", paymentTerms(1)},
        {"PaymentTerms2", paymentTerms(2)},
        {"PaymentTerms3", paymentTerms(3)},
        {"BankAccountDetails", bankAccount()},
        {"CompanyDescription", companyDescription()},
        {"Website", webSite()},
        {"email", emailAddress()},
        {"ContactName", contactPerson()},
        {"Phone", phoneNumber()},
        {"Mobile", mobilePhone()},
        {"PostalAddress1", postalAddress(1)},
        {"PostalAddress2", postalAddress(2)},
        {"PostalAddress3", postalAddress(3)},
    };
    for (const auto& [field, text] : settings)
        in.texts.insert(QString::fromLatin1(field), text);
    // A missing box leaves its key out of the hash altogether, and the field then stays empty in
    // the documents. The project names do not overlap the settings names, so neither group
    // overwrites the other.
    for (const auto& [field, edit] : projectTextBoxes(m))
        if (edit)
            in.texts.insert(QString::fromLatin1(field), edit->text());
    if (m.cbProjectReference)
        in.texts.insert(QStringLiteral("ProjectReference"), m.cbProjectReference->currentText());
    if (m.lbLastSaveTime)
        in.lastSaveTime = m.lbLastSaveTime->text();

    // The rate and the markup go in as typed. documentTax turns them into numbers, so "abc" passes
    // through here and counts there as a rate of 0 or a markup of 1.0.
    DocumentTaxInput& tax = in.tax;
    tax.rateText = taxRateText();
    tax.projectTotal = totals.project;
    tax.additionsExemptTotal = totals.additionsExempt;
    tax.bomTimeTotal = bill.time;
    // Unlike the boxes above, this one is used without a null test, as are the two additional
    // items boxes below: the main window has to have created them before an export.
    tax.markupText = m.edProjectMarkup->text();
    tax.exemptAdditionalItems = exemptAdditionalItems();
    tax.exemptTime = exemptTimeFromTax();
    tax.taxLabel = taxLabel();
    tax.exemptDesignatedText = exemptDesignatedText();

    // Notes and texts are read whole, whichever sections are chosen. Picking them by section and
    // cutting them to their first lines is left to compileReportData.
    in.projectNotes = linesOf(m.moProjectNotes);
    in.projectNotesURLs = linesOf(m.moProjectNotesURLs);
    in.descriptionOfWork = linesOf(m.moDescriptionOfWork);
    in.additionalPriceNote = linesOf(m.moAdditionalPriceNote);
    in.certificateTextFile = certificateTextFile();
    in.termsFile = termsAndConditionsFile();
    in.acceptanceFile = acceptanceTextFile();
    in.additionalItemsTitle = m.edAdditionalItemsTitle->text();
    in.additionalItemsText = m.edAdditionalItemsText->text();
    // This is the main window's own table and not a copy, so the input must not be used after the
    // window is gone, and later edits to the table show through it.
    in.additionalItems = m.vtAdditionalItems;

    in.stripLogoSetting = stripLogoFile();
    in.blockLogoSetting = blockLogoFile();
    in.leftLogoSetting = leftTitleLogoFile();
    in.rightLogoSetting = rightTitleLogoFile();
    in.certificateLogo = certificateLogo();
    in.cocSignature = cocSignature();
    // The certificate controls are walked only when section S is chosen; otherwise the hash stays
    // empty.
    if (sections.has('S'))
        in.certificate = certificateEntries(m);
    return in;
}

void compileDocumentReportData(TfmMainForm& m, const DocumentSections& sections,
                               VirtualTable* publishedAdditionalItems,
                               VirtualTable* projectNotesURLs, const QString& logoFolder) {
    // The totals first: every run of them clears the bill's figures, which the bill then gives.
    const ProjectTotals totals = m.RecalculateProjectTotals();
    const ProjectBOMTotals bill = m.CalculateProjectBOM();
    // Read only after both calculations have returned, so that the boxes, the totals and the
    // bill's time all belong to the same state of the project.
    ReportDataInput input = reportDataInputFromWindows(m, sections, totals, bill);
    input.logoFolder = logoFolder;
    // The main window is passed as the DocumentTables, so the report parameters and certificate
    // data land in its own tables.
    compileReportData(input, m, publishedAdditionalItems, projectNotesURLs,
                      [](const QString& text) { Dialogs::message(MsgKind::Warning, text, mbOK); });
}
