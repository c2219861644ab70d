// The report data compiled from the program's windows: the totals and the bill of materials are
// brought up to date first, so the time exemption never reads a stale time total.
#include "documents/report_data_sources.h"
#include "shell/fm_component_view.h"
#include "support/program_windows_fixture.h"
#include "support/settings_driver.h"

namespace {

class ReportDataFromWindows : public ProgramWindowsFixture {
protected:
    VirtualTable published{"vtPublishedAdditionalItems"}, links{"vtProjectNotesURLs"};

    void addTimedComponentType() {
        TfmMainForm& m = *fmMainForm;
        m.vtComponents->append();
        m.vtComponents->setValue("ComponentTypeID", 1001);
        m.vtComponents->setValue("ComponentDescription", "Double Socket");
        m.vtComponents->setValue("TabName", "Power");
        m.vtComponents->setValue("ShowOnList", "1");
        m.vtComponents->post();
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
        t.append();
        t.setValue("TabLocationTag", 1);
        t.setValue("TabDescription", "Plan 1");
        t.setValue("ComponentTag", t.recordCount() + 1);
        t.setValue("Name", "Comp" + QString::number(t.recordCount() + 1));
        t.setValue("ComponentTypeID", 1001);
        t.setValue("ComponentDescription", "Double Socket");
        t.setValue("StandardRate", QVariant::fromValue(Currency::fromDouble(rate)));
        t.setValue("SpecialPrice", QVariant::fromValue(Currency()));
        t.post();
    }
};

TEST_F(ReportDataFromWindows, TheTimeExemptionReadsAFreshBillOfMaterials) {
    TfmComponentView& v = *fmComponentView;
    v.edGSTRate->setText("15");
    v.cbExemptTimeFromTaxCalc->setChecked(true);
    v.cbExemptAdditionalItems->setChecked(false);
    v.edTaxLabel->setText("GST");
    v.edCertificateTextFilespec->clear();
    fmMainForm->edProjectMarkup->setText("1.0");
    addTimedComponentType();
    place(1000);
    // A run of the totals alone (as most edits make) clears the bill's time total.
    fmMainForm->RecalculateProjectTotals();
    ASSERT_EQ(fmMainForm->vtSumTotalOnly->asCurrency("ProjectBOMTimeTotal"), Currency());

    compileDocumentReportData(*fmMainForm, v, {"T"}, &published, &links);
    VirtualTable& p = *fmMainForm->vtReportParamaters;
    ASSERT_EQ(p.recordCount(), 1);
    EXPECT_EQ(p.asCurrency("TaxExempt"), Currency::fromInt(150));
    EXPECT_EQ(p.asCurrency("TaxableTotal"), Currency::fromInt(850));
    EXPECT_EQ(p.asCurrency("TaxAmount"), Currency::fromDouble(127.5));
    EXPECT_EQ(p.asCurrency("TotalIncTax"), Currency::fromDouble(1127.5));
    EXPECT_EQ(fmMainForm->vtCoCData->recordCount(), 1);
}

TEST_F(ReportDataFromWindows, CertificateControlsFillTheirFields) {
    TfmMainForm& m = *fmMainForm;
    settings_window::openAlone();
    settings_window::clear(fmComponentView->edCertificateTextFilespec);
    settings_window::closeAlone();
    m.edCertLocation->setText("12 Harbour View Road");
    m.moCertContactDetails->setPlainText("Alex\nPO Box 1\nextra");
    m.cbCertTested->setChecked(true);
    m.dtCertIssueDate->setDate(QDate(2025, 3, 14));
    m.edCertAdditionalStandards->setText("AS/NZS 3012");
    compileDocumentReportData(m, *fmComponentView, {"S"}, &published, &links);
    VirtualTable& c = *m.vtCoCData;
    EXPECT_EQ(c.asString("CertLocation"), "12 Harbour View Road");
    EXPECT_EQ(c.asString("CertContactDetails"), "Alex\nPO Box 1\n");
    EXPECT_EQ(c.asString("CertTested"), "CoC Checked.BMP");
    EXPECT_EQ(c.asString("CertSafeToConnect"), "CoC Unchecked.BMP");
    EXPECT_EQ(c.asString("CertIssueDate"), "14-Mar-2025");
    EXPECT_EQ(c.asString("CertAdditionalStandardsDetails"), "AS/NZS 3012");
}

} // namespace
