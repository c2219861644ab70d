// The report data compiled from the program's windows: the totals and the bill of materials are
// brought up to date first, so the time exemption never reads a stale time total.
#include "documents/report_data_sources.h"
#include "services/fm_component_view.h"
#include "support/clipboard_paste.h"
#include "support/main_window_shown.h"
#include "support/page_buttons.h"
#include "support/program_windows_fixture.h"
#include "support/qt_warnings.h"
#include "support/settings_driver.h"
#include "support/settings_window.h"
#include "support/test_rows.h"
#include "support/user_input.h"
#include "support/user_settings.h"

namespace {

class ReportDataFromWindows : public ProgramWindowsFixture {
protected:
    VirtualTable published{"vtPublishedAdditionalItems"}, links{"vtProjectNotesURLs"};

    void addTimedComponentType() {
        TfmMainForm& m = *fmMainForm;
        test_rows::add(*m.vtComponents, test_rows::Type{.ComponentTypeID = 1001,
                                                        .ComponentDescription = "Double Socket",
                                                        .TabName = "Power",
                                                        .ShowOnList = "1"});
        m.vtSubComponents->append();
        m.vtSubComponents->setValue("SubComponentID", "LAB");
        m.vtSubComponents->setValue("SubComponentIDView", "LAB");
        m.vtSubComponents->setValue("SubComponentDesc", "Labour");
        m.vtSubComponents->setValue("SubComponentCategory", "TIME");
        m.vtSubComponents->setValue("SubComponentUnit", "hr");
        m.vtSubComponents->setValue("SubComponentUnitCost",
                                    QVariant::fromValue(Currency::fromInt(75)));
        m.vtSubComponents->setValue("SubComponentMarkupPercent", 0.0);
        m.vtSubComponents->post();
        m.vtSubComponentsBOM->append();
        m.vtSubComponentsBOM->setValue("ComponentTypeID", 1001);
        m.vtSubComponentsBOM->setValue("SubComponentID", "LAB");
        m.vtSubComponentsBOM->setValue("SubComponentIDView", "LAB");
        m.vtSubComponentsBOM->setValue("Qty", 2.0);
        m.vtSubComponentsBOM->post();
    }
    void place(double rate) {
        VirtualTable& t = *fmMainForm->vtPlacedComponents;
        const int tag = t.recordCount() + 1;
        test_rows::add(t, test_rows::Component{.TabLocationTag = 1,
                                               .TabDescription = "Plan 1",
                                               .ComponentTag = tag,
                                               .ComponentTypeID = 1001,
                                               .ComponentDescription = "Double Socket",
                                               .StandardRate = Currency::fromDouble(rate),
                                               .SpecialPrice = Currency(),
                                               .Name = "Comp" + QString::number(tag)});
    }
    void addAdditional(const QString& description, double cost) {
        VirtualTable& t = *fmMainForm->vtAdditionalItems;
        t.Tag = 1; // inserted as the project reader does
        t.append();
        t.setValue("Description", description);
        t.setValue("Cost", QVariant::fromValue(Currency::fromDouble(cost)));
        t.post();
    }
};

TEST_F(ReportDataFromWindows, TheTimeExemptionReadsAFreshBillOfMaterials) {
    TfmComponentView& v = *fmComponentView;
    main_window::showQuietly();
    settings_window::type(v.edGSTRate, "15");
    settings_window::tick(v.cbExemptTimeFromTaxCalc, true);
    settings_window::tick(v.cbExemptAdditionalItems, false);
    settings_window::type(v.edTaxLabel, "GST");
    settings_window::clear(v.edCertificateTextFilespec);
    settings_window::close();
    user::enter(fmMainForm->edProjectMarkup, "1.0");
    addTimedComponentType();
    place(1000);
    // A run of the totals alone, as most edits make (the special-price box ticked and cleared
    // again), clears the bill's time total.
    QCheckBox* special = fmMainForm->cbIncludeSpecialPricesInMarginCalculations;
    const bool ticked = special->isChecked();
    user::set(special, !ticked);
    user::set(special, ticked);
    ASSERT_EQ(fmMainForm->vtSumTotalOnly->asCurrency("ProjectBOMTimeTotal"), Currency());

    compileDocumentReportData(*fmMainForm, {"T"}, &published, &links);
    VirtualTable& p = *fmMainForm->vtReportParamaters;
    ASSERT_EQ(p.recordCount(), 1);
    EXPECT_EQ(p.asCurrency("TaxExempt"), Currency::fromInt(150));
    EXPECT_EQ(p.asCurrency("TaxableTotal"), Currency::fromInt(850));
    EXPECT_EQ(p.asCurrency("TaxAmount"), Currency::fromDouble(127.5));
    EXPECT_EQ(p.asCurrency("TotalIncTax"), Currency::fromDouble(1127.5));
    EXPECT_EQ(fmMainForm->vtCoCData->recordCount(), 1);
}

// The totals are left as they were while the markup is not a number, but the bill of materials
// is made afresh: the documents take the project total and exempt additions of the earlier
// totals and the time of the new bill.
TEST_F(ReportDataFromWindows, AMarkupThatIsNotANumberKeepsTheEarlierTotalsBesideAFreshBill) {
    TfmComponentView& v = *fmComponentView;
    main_window::showQuietly();
    settings_window::type(v.edGSTRate, "15");
    settings_window::tick(v.cbExemptTimeFromTaxCalc, true);
    settings_window::tick(v.cbExemptAdditionalItems, true);
    settings_window::type(v.edExemptByDesignatedText, "PERMIT");
    settings_window::type(v.edTaxLabel, "GST");
    settings_window::clear(v.edCertificateTextFilespec);
    settings_window::close();
    TfmMainForm& m = *fmMainForm;
    user::enter(m.edProjectMarkup, "1.0");
    addTimedComponentType();
    place(1000);
    addAdditional("Permit fee", 40);
    compileDocumentReportData(m, {"T"}, &published, &links);
    VirtualTable& p = *m.vtReportParamaters;
    ASSERT_EQ(p.asCurrency("TaxExempt"), Currency::fromInt(190));
    ASSERT_EQ(p.asCurrency("TaxableTotal"), Currency::fromInt(850));

    const QString notANumber = "'1..2' is not a valid floating point value";
    dialogs().expectMessageText(mbOK, notANumber);
    // Pasted over the whole box: one change, to a text that is no number.
    user::pasteOver(m.edProjectMarkup, "1..2");
    ASSERT_EQ(m.edProjectMarkup->text(), "1..2");
    // Each new row recalculates the totals, and so does the compilation.
    dialogs().expectMessageText(mbOK, notANumber);
    place(500);
    dialogs().expectMessageText(mbOK, notANumber);
    addAdditional("Building permit", 60);
    dialogs().expectMessageText(mbOK, notANumber);
    compileDocumentReportData(m, {"T"}, &published, &links);
    EXPECT_EQ(dialogs().shown().size(), 4);
    // Kept: a project total of 1000 and exempt additions of 40. Fresh: two components' time.
    EXPECT_EQ(p.asCurrency("TaxExempt"), Currency::fromInt(340));
    EXPECT_EQ(p.asCurrency("TaxableTotal"), Currency::fromInt(700));
    EXPECT_EQ(p.asCurrency("TaxAmount"), Currency::fromInt(105));
    EXPECT_EQ(p.asCurrency("TotalIncTax"), Currency::fromInt(1145));
}

TEST_F(ReportDataFromWindows, CertificateControlsFillTheirFields) {
    TfmMainForm& m = *fmMainForm;
    settings_window::openAlone();
    settings_window::clear(fmComponentView->edCertificateTextFilespec);
    settings_window::closeAlone();
    // The main window on the screen as after its first activation (a suite loaded), and the
    // certificate's controls filled in as the user fills them.
    m.vtComponents->append();
    m.vtComponents->post();
    withoutQtWarningCheck([&m] {
        m.resize(1400, 900);
        m.show();
        QCoreApplication::processEvents();
    });
    user::set(m.edCertLocation, "12 Harbour View Road");
    // A third line typed is told to be ignored.
    dialogs().expectMessage(mbOK, "2 lines max - extra lines will be ignored");
    user::set(m.moCertContactDetails, "Alex\nPO Box 1\nextra");
    user::set(m.cbCertTested, true);
    user::set(m.dtCertIssueDate, QDate(2025, 3, 14));
    user::set(m.edCertAdditionalStandards, "AS/NZS 3012");
    dialogs().verifyAllUsed();
    compileDocumentReportData(m, {"S"}, &published, &links);
    VirtualTable& c = *m.vtCoCData;
    EXPECT_EQ(c.asString("CertLocation"), "12 Harbour View Road");
    EXPECT_EQ(c.asString("CertContactDetails"), "Alex\nPO Box 1\n");
    EXPECT_EQ(c.asString("CertTested"), "CoC Checked.BMP");
    EXPECT_EQ(c.asString("CertSafeToConnect"), "CoC Unchecked.BMP");
    EXPECT_EQ(c.asString("CertIssueDate"), "14-Mar-2025");
    EXPECT_EQ(c.asString("CertAdditionalStandardsDetails"), "AS/NZS 3012");
}

// Whatever length a user pastes into a box the documents print, the box keeps what its field
// prints, so no document cuts a text the user sees whole.
TEST_F(ReportDataFromWindows, EveryPrintedBoxKeepsWhatItsFieldPrints) {
    TfmComponentView& v = *fmComponentView;
    TfmMainForm& m = *fmMainForm;
    const QString longText =
        "Registered electrical contractors and sons of Wellington and the Hutt Valley, "
        "since 1987 - every job, every size, every day";
    struct Box {
        QLineEdit* box;
        const char* field;
        int size; // what the document prints
    };
    const Box settingsBoxes[] = {
        {v.edCompanyDescription, "CompanyDescription", 30},
        {v.edWebSite, "Website", 30},
        {v.edEmailAddress, "email", 30},
        {v.edContactPerson, "ContactName", 30},
        {v.edPostalAddress1, "PostalAddress1", 30},
        {v.edPaymentTerms1, "PaymentTerms", 40},
        {v.edQuoteValidity3, "QuoteValidityTime3", 40},
        {v.edBankAccount, "BankAccountDetails", 35},
    };
    const Box projectBoxes[] = {
        {m.edClientName, "ClientName", 30},
        {m.edClientContactPerson, "ClientContact", 30},
        {m.edClientEmailAddress, "ClientEmail", 30},
        {m.edClientAddress2, "ClientSiteAddress2", 30},
        {m.edClientBillingAddress3, "ClientPostalAddress3", 30},
        {m.edCertificateReference, "CertificateReference", 20},
        {m.edCertElectricalWorker, "CertElectricalWorker", 50},
        {m.edCertPolarity, "CertPolarity", 40},
    };
    for (const Box& b : projectBoxes)
        EXPECT_EQ(b.box->maxLength(), b.size) << b.field;
    settings_window::openAlone();
    for (const Box& b : settingsBoxes) {
        SCOPED_TRACE(b.field);
        EXPECT_EQ(b.box->maxLength(), b.size);
        settings_window::showPageOf(b.box);
        user::pasteOver(b.box, longText);
        EXPECT_EQ(b.box->text(), longText.left(b.size));
    }
    settings_window::clear(v.edCertificateTextFilespec);
    settings_window::closeAlone();

    compileDocumentReportData(m, {"T"}, &published, &links);
    for (const Box& b : settingsBoxes)
        EXPECT_EQ(m.vtReportParamaters->asString(b.field), b.box->text()) << b.field;
}

} // namespace
