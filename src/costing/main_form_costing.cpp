// The main window's costing controls: the additional items and order tables with their events,
// the additional price note, and the certificate of compliance page.
#include "common/clock.h"
#include "project/project_record_controls.h"
#include "project/project_tables.h"
#include "shell/main_form.h"

#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

TEdit* certEdit(QWidget* parent, QFormLayout* form, const char* name, const QString& label) {
    auto* edit = new TEdit(parent);
    edit->setObjectName(name);
    form->addRow(label, edit);
    return edit;
}

TCheckBox* certTick(QWidget* parent, QFormLayout* form, const char* name, const QString& caption) {
    auto* box = new TCheckBox(caption, parent);
    box->setObjectName(name);
    form->addRow(box);
    return box;
}

TMemo* certMemo(QWidget* parent, QFormLayout* form, const char* name, const QString& label) {
    auto* memo = new TMemo(parent);
    memo->setObjectName(name);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setMaximumHeight(90);
    form->addRow(label, memo);
    return memo;
}

TDateTimePicker* certDate(QWidget* parent, QFormLayout* form, const char* name,
                          const QString& label) {
    auto* picker = new TDateTimePicker(parent);
    picker->setObjectName(name);
    picker->setDisplayFormat("dd-MMM-yyyy");
    picker->setCalendarPopup(true);
    picker->setDate(currentDate());
    form->addRow(label, picker);
    return picker;
}

} // namespace

void TfmMainForm::buildCostingControls() {
    // The price update command is not built yet: its button (whose Tag is the placed components'
    // busy flag) waits in a holder that is never shown, so the commands that show it after a
    // placement or an open put no blank button on the toolbar.
    auto* notBuiltYet = new QWidget(this);
    notBuiltYet->setObjectName("plCommandsNotBuiltYet");
    notBuiltYet->hide();
    btUpdatePrices = new TButton("Update Prices", notBuiltYet);
    btUpdatePrices->setToolTip("Update Placed Component Prices to the current Component Prices");
    btUpdatePrices->setObjectName("btUpdatePrices");
    btGetSupplierProductDetails = new TButton(plButtons);
    plButtons->layout()->addWidget(btGetSupplierProductDetails);
    btGetSupplierProductDetails->setObjectName("btGetSupplierProductDetails");
    lbProjectPriceAdjustmentNotice = new TLabel(this);
    lbProjectPriceAdjustmentNotice->hide();
    lbProjectPriceAdjustmentNotice->setObjectName("lbProjectPriceAdjustmentNotice");
    cbSupplierID = new TComboBox(this);
    cbSupplierID->hide();
    cbSupplierID->setObjectName("cbSupplierID");

    // The additional price note sits on the client details page.
    moAdditionalPriceNote = new TMemo(tsClientDetails);
    moAdditionalPriceNote->setObjectName("moAdditionalPriceNote");
    moAdditionalPriceNote->setLineWrapMode(QPlainTextEdit::NoWrap);
    if (auto* clientLayout = qobject_cast<QHBoxLayout*>(tsClientDetails->layout())) {
        auto* column = new QVBoxLayout;
        column->addWidget(new QLabel("Additional Price Note:", tsClientDetails));
        column->addWidget(moAdditionalPriceNote, 1);
        clientLayout->addLayout(column, 1);
    }

    // Additional items page.
    tsAdditionalItems = new TTabSheet;
    tsAdditionalItems->setObjectName("tsAdditionalItems");
    pcSummaries->addTab(tsAdditionalItems, "Additional Items");
    auto* itemsForm = new QFormLayout(tsAdditionalItems);
    edAdditionalItemsTitle = new TEdit(tsAdditionalItems);
    edAdditionalItemsTitle->setObjectName("edAdditionalItemsTitle");
    edAdditionalItemsTitle->setText("Additional Items");
    itemsForm->addRow("Title:", edAdditionalItemsTitle);
    edAdditionalItemsText = new TEdit(tsAdditionalItems);
    edAdditionalItemsText->setObjectName("edAdditionalItemsText");
    itemsForm->addRow("", edAdditionalItemsText);
    dmAddlItemDescription = new TMemo(tsAdditionalItems);
    dmAddlItemDescription->setObjectName("dmAddlItemDescription");
    dmAddlItemDescription->Tag = 10;
    itemsForm->addRow("Document Text:", dmAddlItemDescription);

    vtAdditionalItems = new VirtualTable("vtAdditionalItems", this);
    defineAdditionalItemsFields(*vtAdditionalItems);
    vtAdditionalItems->setIndexFieldNames("ItemNumber");
    vtAdditionalItems->open();
    vtAdditionalItems->BeforeInsert = [this] { return vtAdditionalItemsBeforeInsert(); };
    vtAdditionalItems->AfterInsert = [this] { vtAdditionalItemsAfterInsert(); };
    vtAdditionalItems->AfterPost = [this] { vtAdditionalItemsAfterPost(); };
    vtAdditionalItems->AfterDelete = [this] { vtAdditionalItemsAfterDelete(); };
    vtOrderComments = new VirtualTable("vtOrderComments", this);
    defineOrderCommentsFields(*vtOrderComments);
    vtOrderComments->open();
    vtOrderComments->AfterPost = [this] { vtOrderCommentsAfterPost(); };
    vtReportParamaters = new VirtualTable("vtReportParamaters", this);
    vtCoCData = new VirtualTable("vtCoCData", this);

    // The certificate of compliance page: a scroll box over the form's panels.
    tsSafetyCoC = new TTabSheet;
    tsSafetyCoC->setObjectName("tsSafetyCoC");
    pcSummaries->addTab(tsSafetyCoC, "Safety Cert / CoC ");
    auto* pageLayout = new QVBoxLayout(tsSafetyCoC);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    sbSafetyCoC = new TScrollBox(tsSafetyCoC);
    sbSafetyCoC->setObjectName("sbSafetyCoC");
    sbSafetyCoC->setWidgetResizable(true);
    pageLayout->addWidget(sbSafetyCoC);
    auto* body = new QWidget;
    auto* form = new QFormLayout(body);
    form->addRow(
        new QLabel("ELECTRICAL CERTIFICATE OF COMPLIANCE AND ELECTRICAL SAFETY CERTIFICATE", body));
    edCertificateReference =
        certEdit(body, form, "edCertificateReference", "Reference/Certificate No.");
    edCertLocation = certEdit(body, form, "edCertLocation", "Location Details:");
    moCertContactDetails = certMemo(body, form, "moCertContactDetails",
                                    "Contact Details: Name and Address Max 2 lines ");
    edCertElectricalWorker =
        certEdit(body, form, "edCertElectricalWorker", "Electrical Field Worker:");
    edCertRegistrationNumber1 =
        certEdit(body, form, "edCertRegistrationNumber1", "Registration / Practising Licence No.");
    edCertCompany = certEdit(body, form, "edCertCompany", "Organisation / Company:");
    edCertPhoneEmail = certEdit(body, form, "edCertPhoneEmail", "Phone and Email");
    cbCertAdditions = certTick(body, form, "cbCertAdditions", "Additions");
    cbCertAlterations = certTick(body, form, "cbCertAlterations", "Alterations");
    cbCertNewWork = certTick(body, form, "cbCertNewWork", "New Work");
    cbCertLowRisk = certTick(body, form, "cbCertLowRisk", "Low Risk");
    cbCertGeneral = certTick(body, form, "cbCertGeneral", "General");
    cbCertHighRisk = certTick(body, form, "cbCertHighRisk", "High Risk (Specify)  -->");
    moCertHighRisk = certMemo(body, form, "moCertHighRisk", "(Max 3 lines)");
    cbCertPart1NZS3000 = certTick(body, form, "cbCertPart1NZS3000", "Part 1 of AS / NZS3000");
    cbCertPart2NZS3000 = certTick(body, form, "cbCertPart2NZS3000", "Part 2 of AS / NZS3000");
    cbCertAdditionalStandards =
        certTick(body, form, "cbCertAdditionalStandards", "Additional Standards:");
    edCertAdditionalStandards = certEdit(body, form, "edCertAdditionalStandards", "");
    moCertDescriptionOfWork =
        certMemo(body, form, "moCertDescriptionOfWork",
                 "Description of Work (including dates/s of work and type of supply system):");
    cbCertInstalledSpecifiedDesign =
        certTick(body, form, "cbCertInstalledSpecifiedDesign",
                 "Has been installed in accordance with the specified certified design (Note 1)");
    cbCertEarthing = certTick(body, form, "cbCertEarthing",
                              "Has an earthing system that is correctly rated (where applicable)");
    cbCertFittings = certTick(body, form, "cbCertFittings",
                              "Contains fittings that are safe to connect to a power supply");
    cbCertReliesOnSupplier = certTick(body, form, "cbCertReliesOnSupplier",
                                      "Relies on a supplier Declaration of Conformity (Note 1)");
    cbCertManufacturersInstructions = certTick(body, form, "cbCertManufacturersInstructions",
                                               "Relies on a manufacturer's instructions (Note 1)");
    cbCertTested = certTick(
        body, form, "cbCertTested",
        "Has been satisfactorily tested in accordance with the Electricity (Safety) Regulations "
        "2010");
    cbCertSafeToConnect = certTick(body, form, "cbCertSafeToConnect", "Safe to Connect");
    edCertElectronicReference =
        certEdit(body, form, "edCertElectronicReference", "Electronic/Other Reference:");
    dtCertDate = certDate(body, form, "dtCertDate", "Date:");
    edCertPolarity = certEdit(body, form, "edCertPolarity", "Polarity (Independent Earth):");
    edCertInsulationResistance =
        certEdit(body, form, "edCertInsulationResistance", "Insulation Resistance:");
    edCertEarthContinuity = certEdit(body, form, "edCertEarthContinuity", "Earth Continuity:");
    edCertBonding = certEdit(body, form, "edCertBonding", "Bonding:");
    edCertFaultLoopImpedance =
        certEdit(body, form, "edCertFaultLoopImpedance", "Fault Loop Impedance:");
    edCertOtherTestResult = certEdit(body, form, "edCertOtherTestResult", "Other (specify):");
    edCertCertifiersName = certEdit(body, form, "edCertCertifiersName", "Certifier's Name:");
    edCertRegistrationNumber2 =
        certEdit(body, form, "edCertRegistrationNumber2", "Registration / Practising Licence No.");
    dtCertIssueDate = certDate(body, form, "dtCertIssueDate", "Certificate Issue Date:");
    dtCertConnectionDate = certDate(body, form, "dtCertConnectionDate", "Connection Date:");
    sbSafetyCoC->setWidget(body);

    // Every certificate field counts one change; a tick set by code counts as the user's click
    // does, so boxes report toggles rather than clicks.
    for (const RecordControl& c : certificateControls(*this)) {
        switch (c.kind) {
        case RecordKind::Text:
            connect(static_cast<TEdit*>(c.control), &QLineEdit::textChanged, this,
                    [this] { RegisterProjectDataChange(30, 1); });
            break;
        case RecordKind::Tick:
            connect(static_cast<TCheckBox*>(c.control), &QCheckBox::toggled, this,
                    [this] { RegisterProjectDataChange(31, 1); });
            break;
        case RecordKind::Lines:
            connect(static_cast<TMemo*>(c.control), &QPlainTextEdit::textChanged, this,
                    [this] { RegisterProjectDataChange(32, 1); });
            break;
        case RecordKind::Date:
            connect(static_cast<TDateTimePicker*>(c.control), &QDateEdit::dateChanged, this,
                    [this] { RegisterProjectDataChange(33, 1); });
            break;
        }
    }

    // Typed project texts of these pages count one change each.
    for (TEdit* edit : {edAdditionalItemsTitle, edAdditionalItemsText})
        connect(edit, &QLineEdit::textChanged, this, [this] { RegisterProjectDataChange(34, 1); });
    connect(moAdditionalPriceNote, &QPlainTextEdit::textChanged, this,
            [this] { RegisterProjectDataChange(35, 1); });
    connect(pcSummaries, &QTabWidget::currentChanged, this, [this] { pcSummariesChange(); });
}

void TfmMainForm::BlankCoCFields() {
    const QDate today = currentDate();
    for (const RecordControl& c : certificateControls(*this))
        blankCertificateControl(c, today);
}

bool TfmMainForm::vtAdditionalItemsBeforeInsert() {
    // The grid may only add at the end; the reader and the import append wherever the cursor is.
    if (vtAdditionalItems->Tag == 0 && !vtAdditionalItems->isEmpty() &&
        vtAdditionalItems->recNo() < vtAdditionalItems->recordCount())
        return false;
    return true;
}

void TfmMainForm::vtAdditionalItemsAfterInsert() {
    VirtualTable& t = *vtAdditionalItems;
    t.setValue("Cost", QVariant::fromValue(Currency()));
    t.setValue("Description", QString());
    t.setValue("DescriptionMemo", QString());
    t.setValue("ShowInExportDocument", QStringLiteral("No"));
    t.setValue("ShowValueInDocument", QStringLiteral("No"));
    t.setValue("AdditionalItemType", QString());
    t.setValue("AdditionalItemSupplier", QString());
    t.setValue("AdditionalItemID", QString());
    t.setValue("Quantity", 1.0);
    t.setValue("UnitCost", QVariant::fromValue(Currency()));
    t.setValue("ItemNumber", dmAddlItemDescription->Tag);
    dmAddlItemDescription->Tag += 10;
    if (t.Tag == 2) {
        // Items added from the grid's navigator follow the page's defaults.
        const auto yesNo = [](RadioGroup* group) {
            return group && group->ItemIndex() == 0 ? QStringLiteral("Yes") : QStringLiteral("No");
        };
        t.setValue("ShowInExportDocument", yesNo(rgDefaultForShow));
        t.setValue("ShowValueInDocument", yesNo(rgDefaultForValue));
        t.setValue("DescriptionMemo", QStringLiteral("Document text here ..."));
    }
    t.Tag = 0;
}

void TfmMainForm::vtAdditionalItemsAfterPost() {
    RegisterProjectDataChange(40, 1);
    RecalculateProjectTotals();
}

void TfmMainForm::vtAdditionalItemsAfterDelete() {
    RegisterProjectDataChange(41, 1);
    RecalculateProjectTotals();
}

void TfmMainForm::vtOrderCommentsAfterPost() {
    if ((btFindAProject && btFindAProject->Tag == 1) || vtOrderComments->Tag == 1)
        return;
    RegisterProjectDataChange(42, 1);
}

void TfmMainForm::pcSummariesChange() {
    // The mouse wheel scrolls the certificate page while it is shown (its Tag says so).
    sbSafetyCoC->Tag = 0;
    if (pcSummaries->currentWidget() == tsSafetyCoC) {
        sbSafetyCoC->Tag = 1;
        if (QScrollBar* bar = sbSafetyCoC->verticalScrollBar())
            bar->setValue(0);
    }
    // The additional items page's pick lists come with the additional items grid.
    btSaveAsDefaultProjectNotes->setEnabled(false);
    plSaveAsDefaultProjectNotes->setVisible(edProjectName->text() == NewProjectName);
}
