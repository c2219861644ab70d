// The main window's life: its creation steps, the first activation that brings the program into
// working state, and the closing that is the program's shut-down.
#include "cabling/fm_cable_calculations.h"
#include "catalogue/component_suite_file.h"
#include "catalogue/fm_component_selector.h"
#include "catalogue/fm_edit_component_details.h"
#include "documents/fm_data_export.h"
#include "documents/fm_document_design.h"
#include "placement/fm_placed_components_edit.h"
#include "plan/fm_plan_tab_details.h"
#include "plan/fm_screen_capture.h"
#include "platform/dialogs/dialogs.h"
#include "platform/widgets/make_control.h"
#include "platform/widgets/screen_fit.h"
#include "platform/widgets/shown.h"
#include "project/fm_start_up_window.h"
#include "project/fm_wait_for_load.h"
#include "services/fm_component_view.h"
#include "services/program_info.h"
#include "services/recent_projects.h"
#include "services/settings_face.h"
#include "services/window_registry.h"
#include "services/work_folders.h"
#include "shell/fm_tool_button_undock.h"
#include "shell/main_form.h"
#include "shell/toolbar.h"

#include "common/paths.h"

#include <QFormLayout>

namespace {
// The mouse entering the toolbar strip puts away the project reader's progress window.
class ToolbarEnterWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Enter && fmWaitForLoad)
            fmWaitForLoad->hide();
        return QObject::eventFilter(watched, event);
    }
};
// The plan buttons stand beside the last plan tab: they follow the tabs whenever the layout
// moves or resizes them.
class PlanTabsWatcher : public QObject {
public:
    explicit PlanTabsWatcher(TfmMainForm* form) : QObject(form), form_(form) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
            form_->plPlanButtons)
            form_->PositionAddPlanButton();
        return QObject::eventFilter(watched, event);
    }

private:
    TfmMainForm* form_;
};
} // namespace

void TfmMainForm::buildShellControls() {
    makeControl(NAMED(plMouseActivatedComponenetSuiteVisibilityLeft), this)->hide();
    makeControl(NAMED(plMouseActivatedComponenetSuiteVisibilityRight), this)->hide();

    makeControl(NAMED(btHelp), plButtons, "Help")->setToolTip("Help");
    makeControl(NAMED(btAbout), plButtons)->setToolTip("About ...");
    // It stands on the palette panel, which places it.
    makeControl(NAMED(btQuickStartGuide), this, "Quick Start Guide")
        ->setToolTip("Visit the website for a Quick Start Guide ");
    makeControl(NAMED(btExit), plButtons, "Exit");
    makeControl(NAMED(btComponentDetails), plButtons, "Tools Settings");
    makeControl(NAMED(btFloatButtons), plButtons, "Float Toolbar");
    for (TButton* b : {btHelp, btAbout, btExit, btComponentDetails, btFloatButtons})
        plButtons->layout()->addWidget(b);
    connect(btHelp, &QPushButton::clicked, this, [this] { btHelpClick(); });
    connect(btAbout, &QPushButton::clicked, this, [this] { btAboutClick(); });
    connect(btQuickStartGuide, &QPushButton::clicked, this, [this] { btQuickStartGuideClick(); });
    connect(btExit, &QPushButton::clicked, this, [this] { btExitClick(); });
    connect(btComponentDetails, &QPushButton::clicked, this, [this] { btComponentDetailsClick(); });
    connect(btFloatButtons, &QPushButton::clicked, this, [this] { btFloatButtonsClick(); });
    buildFloatingPaletteControls();
    plButtons->installEventFilter(new ToolbarEnterWatcher(plButtons));
    pcPlans->installEventFilter(new PlanTabsWatcher(this));
}

void TfmMainForm::FormCreate() {
    // Private state.
    SystemName = "Quorvantide";
    KRXOutputDirectory = "KRX\\Images";
    ReservedActiveComponentStart = CircuitCounterTypeId;
    acComponentCounter = CircuitCounterTypeId;
    xPlanScroll = 0;
    yPlanScroll = 0;
    ActiveWindow.clear();
    RunWithParameter = !programParameters().isEmpty();

    setCaption(SystemName);
    btAbout->setText("About " + SystemName);

    edProjectName->setText(NewProjectName);
    cbProjectReference->setCurrentIndex(-1);
    if (cbProjectReference->isEditable())
        cbProjectReference->setEditText(QString());
    lbLastSaveTime->clear();
    lbStartUpProjectName->clear();
    btPlanZoomIn->setEnabled(false);
    btPlanZoomOut->setEnabled(false);
    edAdditionalItemsTitle->setText("Additional Items");
    edAdditionalItemsText->clear();
    lbProjectPriceAdjustmentNotice->clear();
    plMouseActivatedComponenetSuiteVisibilityLeft->hide();
    plMouseActivatedComponenetSuiteVisibilityRight->hide();

    BlankCoCFields();

    for (VirtualTable* table :
         {vtComponents, vtComponentSearch, vtPlacedComponents, vtPlacedLines, vtPlanDetails,
          vtReportParamaters, vtSubComponents, vtSubComponentsBOM, vtProjectBOM,
          vtProjectBOMStrayComponents, vtLinesToDelete, vtOrderComments, vtAutoSaveProjects,
          vtAdditionalItems})
        table->open();
    vtPlacedLines->Tag = FirstLineEndTag;

    lbLineEndToDelete->clear();
    lbLineEndToDelete->Tag = 0;
    lbProductRangeExtra->clear();
    lbTotalIncludingExtra->clear();
    lbProjectDetailsDefaultsProductRange->clear();

    for (VirtualTable* table :
         {vtSumByTab, vtSumByTabAndTypeAndPrice, vtSumByType, vtSumByTypeAndPrice,
          vtListByTypeAndComment, vtSumTotalOnly, vtPastProjectSaves})
        table->open();
    // The recent projects are a table of their own too; it is filled with the save history.
    vtPastProjects->open();

    if (pcSummaries->count() > 0)
        pcSummaries->setCurrentIndex(0);
    if (pcPriceInformation->count() > 0)
        pcPriceInformation->setCurrentIndex(0);
    ImImageWorkspace->hide();
    tsPrintImage->hide();
    btGetSupplierProductDetails->setEnabled(false);
    cbSupplierID->clear();
    plScreenInsert->hide();
    plScreenInsert->lower();

    pcPlans->Tag = 1;
    // The blanking above counts as edits; a new window starts with nothing to save.
    ResetChangeTally();
    // At creation the hidden labels start empty; the first change or save fills them.
    lbAutoSaveStatus->clear();
    lbAutoSaveTally->clear();
    vtPlacedComponents->Tag = FirstComponentTag;

    btUnSelectComponent->hide();
    btSelectHelp->show();
    for (QWidget* button : std::initializer_list<QWidget*>{
             btSaveProject, btDeletePlanTab, btReplicatePlanTab, btNameTab, btPrintPlanTab,
             btViewLegend, btPlanFrameMenu, btViewGrid, btLineDraw, btNewProject, btEditComponent,
             btComponentCalculator})
        button->setEnabled(false);
    btUpdatePrices->hide();

    plComponentLegend->hide();
    lbLegendTitle->Tag = plComponentLegend->width();

    // The palette's help button is built with the catalogue's controls; its topic is the frame's.
    connect(btSelectHelp, &QPushButton::clicked, this, [this] { btSelectHelpClick(); });
    // The additional items page is the costing's; its help topic is the frame's.
    makeControl(NAMED(btAddlItemsSettingHelp), tsAdditionalItems, "Help");
    btAddlItemsSettingHelp->setToolTip("Help on the use of the Additional Items tab");
    if (auto* form = tsAdditionalItems->findChild<QFormLayout*>("flAdditionalItems"))
        form->addRow(btAddlItemsSettingHelp);
    connect(btAddlItemsSettingHelp, &QPushButton::clicked, this,
            [this] { btAddlItemsSettingHelpClick(); });

    applyToolbarTable(plButtons, SystemName);
}

void TfmMainForm::btFloatButtonsClick() {
    hideWindow("fmSelectedComponents");
    const int strip = plButtons->height();
    if (!fmToolButtonUndock->isVisible()) {
        plComponentLegend->move(plComponentLegend->x(), plComponentLegend->y() - strip);
        const QPoint plans = pcPlans->mapTo(this, QPoint(0, 0));
        const int top = y() + plans.y() + 45;
        int left = x() + pcPlans->width() - fmToolButtonUndock->width() - 20;
        plButtons->hide();
        if (fmComponentSelector && fmComponentSelector->isVisible())
            left = left - fmComponentSelector->width() - 20 - fmToolButtonUndock->width() - 20;
        fmToolButtonUndock->move(left, top);
        keepWithinScreen(fmToolButtonUndock);
        fmToolButtonUndock->show();
        btFloatButtons->Tag = 1;
    } else {
        plComponentLegend->move(plComponentLegend->x(), plComponentLegend->y() + strip);
        fmToolButtonUndock->hide();
        plButtons->show();
        btFloatButtons->Tag = 0;
    }
    if (plPlanButtons)
        PositionAddPlanButton();
}

void TfmMainForm::btComponentDetailsClick() {
    if (fmComponentView->isVisible()) {
        fmComponentView->hide();
        return;
    }
    const QPoint plans = pcPlans->mapTo(this, QPoint(0, 0));
    fmComponentView->move(x() + plans.x(), y() + plans.y() + 30);
    fmComponentView->show();
    // Its showing fits its pages to the screen: it is kept on the screen at the size that gives,
    // once its layout has taken that size.
    fmComponentView->layout()->activate();
    keepWithinScreen(fmComponentView);
    fmComponentView->raise();
}

// ------------------------------------------------------------------------- first activation

void TfmMainForm::FormActivate() {
    if (!vtComponents->isEmpty())
        return;
    setCaption(SystemName + "   " + fmComponentView->edCompanyName->text());
    setWindowState(windowState() | Qt::WindowMaximized);
    LoadDefaultNotesFile();
    // A save stopped by a kill or a crash may have left the suite only under its new or backup
    // name: the palette is built from it again rather than from nothing.
    const SuiteRecovery recovered = recoverMissingComponentSuite(componentSuiteFileName());
    if (recovered.restored)
        Dialogs::message(
            MsgKind::Information,
            "The Component Configuration File : " + nativePath(componentSuiteFileName()) +
                "\n\nwas missing. It has been " +
                "put back from the file : " + nativePath(recovered.from));
    LoadComponentSuite();
    const QString projectFolder = fmComponentView->edLocationOfProjectFiles->text();
    ReadSaveHistory(projectFolder, fmComponentView->edContactPerson->text());
    ListAutoSaveProjects(projectFolder);
    GetWindowsList();
    if (fmStartUpWindow) {
        // At the plan area's left edge, 25 pixels below its top.
        fmStartUpWindow->move(pcPlans->mapToGlobal(QPoint(0, 25)));
        keepWithinScreen(fmStartUpWindow);
        fmStartUpWindow->show();
        fmStartUpWindow->activateWindow();
    }
}

void TfmMainForm::ReadSaveHistory(const QString& projectFolder, const QString& contactPerson) {
    const QString file = saveHistoryFileName(SystemName, RunWithParameter, contactPerson);
    const SaveHistory history = readSaveHistory(file, projectFolder);
    vtPastProjectSaves->emptyTable();
    vtPastProjects->emptyTable();
    for (const PastProjectSave& save : history.saves) {
        vtPastProjectSaves->append();
        vtPastProjectSaves->setValue("ProjectFileName", save.ProjectFileName);
        vtPastProjectSaves->setValue("ProjectName", save.ProjectName);
        vtPastProjectSaves->setValue("LastSavedDate", save.LastSavedDate);
        vtPastProjectSaves->post();
    }
    for (const PastProject& project : history.projects) {
        vtPastProjects->append();
        vtPastProjects->setValue("ProjectName", project.ProjectName);
        vtPastProjects->setValue("ProjectFileName", project.ProjectFileName);
        vtPastProjects->post();
    }
    vtPastProjectSaves->first();
    vtPastProjects->first();
    SaveHistoryRead = true;
}

void TfmMainForm::ListAutoSaveProjects(const QString& projectFolder) {
    vtAutoSaveProjects->emptyTable();
    for (const AutoSaveProject& save : listAutoSaveProjects(projectFolder)) {
        vtAutoSaveProjects->append();
        vtAutoSaveProjects->setValue("ProjectFileName", save.ProjectFileName);
        vtAutoSaveProjects->setValue("ProjectName", save.ProjectName);
        vtAutoSaveProjects->setValue("SaveDateAndTime", save.SaveDateAndTime);
        vtAutoSaveProjects->post();
    }
    vtAutoSaveProjects->first();
}

// ---------------------------------------------------------------------------------- closing

QString TfmMainForm::ExitQuestionText() const {
    return "Project : " + edProjectName->text() + " - changes not saved\n\nIf you exit " +
           SystemName + " now your chages will not be saved.\n\nOk to Exit " + SystemName + " ?";
}

void TfmMainForm::FormClose(bool& canClose) {
    if (Tag == AbortedStartTally) {
        emit programClosed();
        return;
    }
    // The open tool windows ask what their own closing asks, before anything closes: one answer
    // that keeps a window open keeps the program as it is.
    if (!OpenToolWindowsAgreeToExit()) {
        canClose = false;
        return;
    }
    if (fmCableCalculations && fmCableCalculations->isVisible())
        fmCableCalculations->hide();
    // Its tab moves are stored as they are made and count as a change when the window is put
    // away: put away as Cancel does, so the question below knows of them.
    if (isShown(fmPlanTabDetails))
        fmPlanTabDetails->btCancelClick();
    if (Tag != 0 && Dialogs::message(MsgKind::Warning, ExitQuestionText(), mbYes | mbNo) != mbYes) {
        canClose = false;
        return;
    }
    if (!ConfirmExitWithUnsavedComponents()) {
        canClose = false;
        return;
    }
    // Everything asked has been agreed to: the editor's closing saves the suite's changes.
    if (fmEditComponentDetails)
        fmEditComponentDetails->CloseForExit();

    // Only a history that was read is written back: lists never filled would empty the file.
    if (SaveHistoryRead)
        SaveProjectSaveHistoryFile();

    // The name is checked as the save checks it: a typed name such as "x/../../victim" must not
    // make the closing delete a file outside the project folder.
    const QString contactPerson = fmComponentView->edContactPerson->text();
    const QString projectName = edProjectName->text();
    if (usableFileNamePart(projectName) &&
        (!RunWithParameter || usableFileNamePart(contactPerson))) {
        const QString autoSave = autoSaveFilePath(fmComponentView->edLocationOfProjectFiles->text(),
                                                  projectName, RunWithParameter, contactPerson);
        if (fileExists(autoSave))
            deleteFile(autoSave);
    }

    // A box the user can correct keeps the program open; a file that cannot be written has been
    // reported and the program still closes, since refusing would leave the user no way out.
    if (fmComponentView->WriteSettingsFile() == settings::WriteResult::Refused) {
        canClose = false;
        return;
    }

    // The page images of the last PDF extraction; only the folder the program named itself.
    if (fmScreenCapture) {
        removeProgramWorkFolder(fmScreenCapture->lbJPGOutputDirectory->text(), KRXOutputDirectory);
        fmScreenCapture->DeleteUnEraseImagesFiles();
    }

    emit programClosed();
}

bool TfmMainForm::OpenToolWindowsAgreeToExit() {
    if (isShown(fmDataExport) && !fmDataExport->OkToClose())
        return false;
    if (isShown(fmDocumentDesign) && !fmDocumentDesign->OkToLeaveUnSavedDesign())
        return false;
    return !fmEditComponentDetails || fmEditComponentDetails->OkToExit();
}

void TfmMainForm::btExitClick() {
    hideWindow("fmSelectedComponents");
    close();
}

void TfmMainForm::FormResize() {
    // The plan buttons follow the plan tabs themselves (PlanTabsWatcher), which the layout places
    // after this.
    if (isShown(fmPlacedComponentsEdit))
        fmPlacedComponentsEdit->RelocateComponentsEditWindow();
    RepositionComponentLegend();
}
