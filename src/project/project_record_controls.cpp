/*
 * Ties the main window's edits, check boxes, date pickers and memos to the project record keys
 * purely by position, then reads or blanks a certificate control according to its kind.
 * certificateControls builds the rows that certificateValueOf and blankCertificateControl take one
 * at a time. Both cast the widget without a check, so a row's kind must match the widget's real
 * class. The rows hold plain pointers to the form's widgets and are usable only while those exist.
 */
#include "project/project_record_controls.h"

#include "project/project_file_writer.h" // memoLines
#include "shell/main_form.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

QVector<TEdit*> clientDetailEdits(const TfmMainForm& f) {
    const QVector<TEdit*> edits = {f.edClientName,
                                   f.edClientContactPerson,
                                   f.edClientPhoneNumber,
                                   f.edClientMobilePhone,
                                   f.edClientEmailAddress,
                                   f.edClientAddress1,
                                   f.edClientAddress2,
                                   f.edClientAddress3,
                                   f.edClientBillingAddress1,
                                   f.edClientBillingAddress2,
                                   f.edClientBillingAddress3};
    // Checks the count in debug builds only, not the order: two edits swapped would still pass and
    // each would stand under the other's key.
    Q_ASSERT(edits.size() == ClientDetailKeyCount);
    return edits;
}

QVector<RecordControl> certificateControls(const TfmMainForm& f) {
    QWidget* const controls[] = {
        f.edCertificateReference,
        f.edCertLocation,
        f.moCertContactDetails,
        f.edCertElectricalWorker,
        f.edCertRegistrationNumber1,
        f.edCertCompany,
        f.edCertPhoneEmail,
        f.cbCertAdditions,
        f.cbCertAlterations,
        f.cbCertNewWork,
        f.cbCertLowRisk,
        f.cbCertGeneral,
        f.cbCertHighRisk,
        f.moCertHighRisk,
        f.cbCertPart1NZS3000,
        f.cbCertPart2NZS3000,
        f.cbCertAdditionalStandards,
        f.edCertAdditionalStandards,
        f.moCertDescriptionOfWork,
        f.cbCertInstalledSpecifiedDesign,
        f.cbCertEarthing,
        f.cbCertFittings,
        f.cbCertReliesOnSupplier,
        f.cbCertManufacturersInstructions,
        f.cbCertTested,
        f.cbCertSafeToConnect,
        f.edCertElectronicReference,
        f.edCertPolarity,
        f.edCertInsulationResistance,
        f.edCertEarthContinuity,
        f.edCertBonding,
        f.edCertFaultLoopImpedance,
        f.edCertOtherTestResult,
        f.dtCertDate,
        f.edCertCertifiersName,
        f.edCertRegistrationNumber2,
        f.dtCertIssueDate,
        f.dtCertConnectionDate,
    };
    // A control added without its key, or the reverse, stops the build. Order is not checked:
    // index 2 must be the contact details memo because CertificateKeys[2] is of kind Lines, and a
    // check box there would be cast to a memo.
    static_assert(std::size(controls) == std::size(CertificateKeys));
    QVector<RecordControl> table;
    for (int i = 0; i < CertificateKeyCount; ++i)
        table.append({CertificateKeys[i].key, CertificateKeys[i].kind, controls[i]});
    return table;
}

// Sets just the member that belongs to the kind; the others keep their defaults, so a Tick row
// returns empty text, a null date and no lines.
CertificateValue certificateValueOf(const RecordControl& c) {
    CertificateValue value;
    switch (c.kind) {
    case RecordKind::Text:
        value.text = static_cast<QLineEdit*>(c.control)->text();
        break;
    case RecordKind::Tick:
        value.ticked = static_cast<QCheckBox*>(c.control)->isChecked();
        break;
    case RecordKind::Date:
        value.date = static_cast<QDateEdit*>(c.control)->date();
        break;
    case RecordKind::Lines:
        value.lines = memoLines(static_cast<QPlainTextEdit*>(c.control)->toPlainText());
        break;
    }
    return value;
}

void blankCertificateControl(const RecordControl& c, const QDate& today) {
    switch (c.kind) {
    case RecordKind::Text:
        static_cast<QLineEdit*>(c.control)->clear();
        break;
    case RecordKind::Tick:
        static_cast<QCheckBox*>(c.control)->setChecked(false);
        break;
    case RecordKind::Date:
        // A QDateEdit has no empty state, so the caller's date stands in for blank.
        static_cast<QDateEdit*>(c.control)->setDate(today);
        break;
    case RecordKind::Lines:
        static_cast<QPlainTextEdit*>(c.control)->clear();
        break;
    }
}
