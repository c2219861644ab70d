// The keyed project records: each certificate and client-detail key meets the control the file
// means, and every control the tables name comes back from a save and an open as it was.
#include "save_support.h"

#include "project/project_record_controls.h"
#include "support/main_window_shown.h"
#include "support/user_settings.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

using ProjectRecords = ProjectSaveFixture;

// Pairs each record kind with the one Qt widget class that holds its content. qobject_cast gives
// null for another class and for a null control, so both come out as false, while classes derived
// from the four still fit.
bool controlFitsKind(QWidget* control, RecordKind kind) {
    switch (kind) {
    case RecordKind::Text:
        return qobject_cast<QLineEdit*>(control) != nullptr;
    case RecordKind::Tick:
        return qobject_cast<QCheckBox*>(control) != nullptr;
    case RecordKind::Date:
        return qobject_cast<QDateEdit*>(control) != nullptr;
    case RecordKind::Lines:
        return qobject_cast<QPlainTextEdit*>(control) != nullptr;
    }
    return false;
}

TEST_F(ProjectRecords, EveryCertificateKeyMeetsItsControl) {
    // The order counts as much as the pairs: row i is held against table[i] and against the index
    // certificateKeyIndex gives for its key. LOCATION, for example, must be at 1 in both. A key
    // added to the table needs its row here at the same place.
    const std::pair<const char*, const char*> expected[] = {
        {"REFERENCE", "edCertificateReference"},
        {"LOCATION", "edCertLocation"},
        {"COC DATA CONTACT DETAILS", "moCertContactDetails"},
        {"ELECTRICAL WORKER", "edCertElectricalWorker"},
        {"REGISTRATION NUMBER1", "edCertRegistrationNumber1"},
        {"COMPANY", "edCertCompany"},
        {"PHONE EMAIL", "edCertPhoneEmail"},
        {"ADDITIONS", "cbCertAdditions"},
        {"ALTERATIONS", "cbCertAlterations"},
        {"NEW WORK", "cbCertNewWork"},
        {"LOW RISK", "cbCertLowRisk"},
        {"GENERAL", "cbCertGeneral"},
        {"HIGH RISK", "cbCertHighRisk"},
        {"COC DATA HIGH RISK", "moCertHighRisk"},
        {"PART 1", "cbCertPart1NZS3000"},
        {"PART 2", "cbCertPart2NZS3000"},
        {"ADD STANDARDS", "cbCertAdditionalStandards"},
        {"ADD STANDARDS DETAILS", "edCertAdditionalStandards"},
        {"COC DATA DESCRIPTION OF WORK", "moCertDescriptionOfWork"},
        {"SPECIFIED DESIGN", "cbCertInstalledSpecifiedDesign"},
        {"EARTHING", "cbCertEarthing"},
        {"FITTINGS", "cbCertFittings"},
        {"SUPPLIER", "cbCertReliesOnSupplier"},
        {"MANUFACTURER", "cbCertManufacturersInstructions"},
        {"TESTED", "cbCertTested"},
        {"SAFE", "cbCertSafeToConnect"},
        {"ELECTRONIC REFERENCE", "edCertElectronicReference"},
        {"POLARITY", "edCertPolarity"},
        {"INSULATION", "edCertInsulationResistance"},
        {"CONTINUITY", "edCertEarthContinuity"},
        {"BONDING", "edCertBonding"},
        {"FAULT LOOP", "edCertFaultLoopImpedance"},
        {"OTHER TEST", "edCertOtherTestResult"},
        {"DATE", "dtCertDate"},
        {"CERT NAME", "edCertCertifiersName"},
        {"REGISTRATION NUMBER2", "edCertRegistrationNumber2"},
        {"DATE ISSUE", "dtCertIssueDate"},
        {"DATE CONNECT", "dtCertConnectionDate"},
    };
    const QVector<RecordControl> table = certificateControls(*fmMainForm);
    // A fatal check, because the loop runs to the table's size and indexes this array with it; a
    // longer table would read past its end.
    ASSERT_EQ(table.size(), int(std::size(expected)));
    for (int i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(expected[i].first);
        EXPECT_STREQ(table[i].key, expected[i].first);
        ASSERT_NE(table[i].control, nullptr);
        EXPECT_EQ(table[i].control->objectName(), expected[i].second);
        EXPECT_TRUE(controlFitsKind(table[i].control, table[i].kind));
        EXPECT_EQ(certificateKeyIndex(expected[i].first), i);
    }
    EXPECT_EQ(certificateKeyIndex("UNKNOWN"), -1);
}

TEST_F(ProjectRecords, ClientDetailKeysMeetTheirEdits) {
    // Keys and edits come from two separate lists, ClientDetailKeys and clientDetailEdits, joined
    // by nothing but their index. Moving an entry in one alone would put, say, the phone number
    // under the mobile's key, which this fixed order brings to light.
    const std::pair<const char*, const char*> expected[] = {
        {"CLIENTNAME", "edClientName"},
        {"CLIENTCONTACT", "edClientContactPerson"},
        {"CLIENTPHONE", "edClientPhoneNumber"},
        {"CLIENTMOBILE", "edClientMobilePhone"},
        {"CLIENTEMAIL", "edClientEmailAddress"},
        {"CLIENTADDRESS1", "edClientAddress1"},
        {"CLIENTADDRESS2", "edClientAddress2"},
        {"CLIENTADDRESS3", "edClientAddress3"},
        {"CLIENTBILLINGADDRESS1", "edClientBillingAddress1"},
        {"CLIENTBILLINGADDRESS2", "edClientBillingAddress2"},
        {"CLIENTBILLINGADDRESS3", "edClientBillingAddress3"},
    };
    const QVector<TEdit*> edits = clientDetailEdits(*fmMainForm);
    ASSERT_EQ(edits.size(), int(std::size(expected)));
    ASSERT_EQ(ClientDetailKeyCount, int(std::size(expected)));
    for (int i = 0; i < edits.size(); ++i) {
        SCOPED_TRACE(expected[i].first);
        EXPECT_STREQ(ClientDetailKeys[i], expected[i].first);
        EXPECT_EQ(edits[i]->objectName(), expected[i].second);
    }
}

// Each control gets a value of its own; after a save, the blanking and an open of the saved
// file, each shows its value again, and the blanking emptied every one.
TEST_F(ProjectRecords, SaveBlankAndOpenCarryEveryRecordControl) {
    TfmMainForm& f = *fmMainForm;
    main_window::showQuietly();
    user::set(f.edProjectName, "Records");
    const QVector<RecordControl> table = certificateControls(f);
    const QVector<TEdit*> edits = clientDetailEdits(f);
    for (int i = 0; i < table.size(); ++i) {
        const RecordControl& c = table[i];
        // The index makes the texts and dates differ from control to control, so a value that
        // comes back in the wrong one shows. DATE at 33 gets 3 February 2020 and the memo at 2
        // gets two lines; ticks only alternate, even indexes being ticked.
        const QString own = QStringLiteral("value %1").arg(i);
        SCOPED_TRACE(c.key);
        if (auto* edit = qobject_cast<QLineEdit*>(c.control))
            user::set(edit, own);
        else if (auto* box = qobject_cast<QCheckBox*>(c.control))
            user::set(box, i % 2 == 0);
        else if (auto* picker = qobject_cast<QDateEdit*>(c.control))
            user::set(picker, QDate(2020, 1, 1).addDays(i));
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(c.control))
            user::set(memo, own + "\nsecond line");
        // A fatal assertion inside a called function leaves only that function, so the loop has to
        // ask for it here.
        ASSERT_FALSE(HasFatalFailure());
    }
    for (int i = 0; i < edits.size(); ++i)
        user::set(edits[i], QStringLiteral("client %1").arg(i));
    // Taken from the controls once all of them are set, not from the strings above, so the last
    // comparison is with what each control really held at the save.
    QVector<CertificateValue> before;
    for (const RecordControl& c : table)
        before << certificateValueOf(c);

    ASSERT_TRUE(f.SaveProject("User"));
    // SaveProject is given no path, so the one to open again is read from the label, before a
    // later step can change it.
    const QString saved = f.lbLastLoadedOrSavedProjectFileSpec->text();
    f.BlankCoCFields();
    // The client edits are emptied here as well; left filled, they would pass the last loop even
    // if the open restored nothing.
    for (TEdit* edit : edits)
        edit->clear();
    for (int i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(table[i].key);
        const CertificateValue blank = certificateValueOf(table[i]);
        // A CertificateValue has a member for each kind, and those its own kind does not use are
        // expected empty too, so the same checks serve every control.
        EXPECT_TRUE(blank.text.isEmpty());
        EXPECT_FALSE(blank.ticked);
        EXPECT_TRUE(blank.lines.isEmpty());
        // A date edit always holds some date, so blank means the clock's day. The dates set above
        // end on 7 February 2020 and cannot be mistaken for it.
        if (table[i].kind == RecordKind::Date) {
            EXPECT_EQ(blank.date, QDate(2024, 3, 6)); // the date of the set clock
        }
    }

    f.OpenNominatedProject(saved);
    for (int i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(table[i].key);
        const CertificateValue after = certificateValueOf(table[i]);
        EXPECT_EQ(after.text, before[i].text);
        EXPECT_EQ(after.ticked, before[i].ticked);
        EXPECT_EQ(after.date, before[i].date);
        EXPECT_EQ(after.lines, before[i].lines);
    }
    for (int i = 0; i < edits.size(); ++i) {
        SCOPED_TRACE(ClientDetailKeys[i]);
        EXPECT_EQ(edits[i]->text(), QStringLiteral("client %1").arg(i));
    }
}

} // namespace
