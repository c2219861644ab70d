// The editor's lifecycle: what each activation shows, the close checks run when it loses the
// focus or is closed, and the saving of the suite when it hides with unsaved changes.
#include "catalogue/fm_edit_component_details.h"

#include "catalogue/catalogue_settings.h"
#include "catalogue/catalogue_tables.h"
#include "catalogue/fm_reload_componet_suite.h"
#include "catalogue/fm_sub_component_prices.h"
#include "catalogue/icon_design.h"
#include "platform/dialogs/dialogs.h"
#include "services/window_registry.h"
#include "shell/main_form.h"

#include <QApplication>
#include <QEvent>

void TfmEditComponentDetails::FormActivate() {
    TfmMainForm* m = fmMainForm;
    if (fmSubComponentPrices &&
        fmSubComponentPrices->plSupplierData->parentWidget() != tsSupplierData) {
        TPanel* panel = fmSubComponentPrices->plSupplierData;
        panel->setParent(tsSupplierData);
        tsSupplierData->layout()->addWidget(panel);
        panel->show();
        // Here the editor's own Close button closes; the window's would hide a hidden window.
        fmSubComponentPrices->btClose->hide();
    }
    plComponentFields->show();
    const bool deletable =
        m && !m->vtComponents->isEmpty() && m->vtComponents->asInteger("ComponentTypeID") >= 1000;
    btDeleteComponent->setVisible(deletable);
    // With system-managed images the glyph follows the description and is saved with the type.
    const bool userManaged = componentImagesUserManaged();
    btOpenIconDesigner->setVisible(userManaged);
    plIconImageControls->setVisible(userManaged);
    cbImageFiles->setEnabled(userManaged);
    if (m && m->vtSubComponents->isEmpty())
        btLoadSampleCostItems->show();
}

void TfmEditComponentDetails::FormShow() {
    CompileImageFileList();
    showComponentFields();
}

bool TfmEditComponentDetails::event(QEvent* e) {
    if (e->type() == QEvent::WindowDeactivate)
        FormDeactivate();
    return TForm::event(e);
}

void TfmEditComponentDetails::FormDeactivate() {
    // A message box, file or colour dialog of this window takes the activation while it is open:
    // that is no reason to close. Neither is the deactivation that hiding the window causes.
    const bool modalChildOpen = QApplication::activeModalWidget() != nullptr;
    if (btComponentEditClose->Tag == 0 && isVisible() && !modalChildOpen && !destroying_)
        TryToDeactivate();
    btComponentEditClose->Tag = 0;
}

void TfmEditComponentDetails::stay() {
    show();
    raise();
    activateWindow();
    setFocus();
}

bool TfmEditComponentDetails::CloseChecksAgree(bool atExit) {
    TfmMainForm* m = fmMainForm;
    VirtualTable* components = m->vtComponents;
    cancelNewComponentAtExit_ = false;
    // Only the activation was lost to the colour dialog; leaving the program is no such case.
    if (!atExit && cdSelectColour->Tag == 1) {
        cdSelectColour->Tag = 0;
        return false;
    }
    if (components->state() == TableState::Insert && components->asString("TabName").isEmpty() &&
        components->asString("ComponentDescription").isEmpty()) {
        if (!AskYesNo("Ok to Cancel Addition of New Component ?"))
            return false;
        // At exit nothing is given up before every question has been answered.
        if (atExit) {
            cancelNewComponentAtExit_ = true;
        } else {
            components->cancel();
            showComponentFields();
        }
    }
    if (!cancelNewComponentAtExit_ && components->state() != TableState::Browse) {
        Dialogs::message(MsgKind::Warning, "Component changes have not been saved ... \n\n"
                                           "Click [Save Changes] or [Delete Component]");
        return false;
    }
    if (fmSubComponentPrices &&
        (fmSubComponentPrices->btSaveCatalogueChanges->isEnabled() ||
         fmSubComponentPrices->btAddDataFileTypeToCatalogue->isEnabled()) &&
        !AskYesNo("Data File Catalogue changes not saved\n\nOk to Close ?", MsgKind::Warning))
        return false;
    if (imIconLarge->Tag != 0 && !AskYesNo("Icon image changes not saved\n\nOk to Close ?"))
        return false;
    return true;
}

bool TfmEditComponentDetails::TryToDeactivate() {
    if (!CloseChecksAgree(false)) {
        stay();
        return false;
    }
    hide();
    giveUpDesignChanges();
    return true;
}

void TfmEditComponentDetails::giveUpDesignChanges() {
    // The close checks asked about the design's changes and the user let them go: an opening
    // that keeps the design space (the calculator, the supplier pages, a new type, a type
    // without a glyph) must not ask about them again after its own changes are saved.
    imIconLarge->Tag = 0;
    btSaveIconSameName->setEnabled(false);
}

bool TfmEditComponentDetails::OkToExit() {
    if (!isVisible())
        return true;
    if (CloseChecksAgree(true))
        return true;
    stay();
    return false;
}

void TfmEditComponentDetails::CloseForExit() {
    if (!isVisible())
        return;
    if (cancelNewComponentAtExit_) {
        cancelNewComponentAtExit_ = false;
        fmMainForm->vtComponents->cancel();
    }
    // Hiding saves the suite's unsaved changes.
    hide();
    giveUpDesignChanges();
}

void TfmEditComponentDetails::btComponentEditCloseClick() {
    btComponentEditClose->Tag = 1;
    TryToDeactivate();
    btComponentEditClose->Tag = 0;
}

void TfmEditComponentDetails::btSaveComponentDataOnExitClick() {
    btComponentEditClose->Tag = 1;
    TryToDeactivate();
    btComponentEditClose->Tag = 0;
}

void TfmEditComponentDetails::FormHide() {
    TfmMainForm* m = fmMainForm;
    if (destroying_ || !m || m->vtComponents->Tag == 0)
        return;
    if (newerSuiteRefusesSave())
        return;
    hideWindow("fmSelectedComponents");
    m->ShowTimedMessage("Saving ...", "Updates to Component Suite", "Show", 1000);
    if (SaveComponentData())
        m->CalculateProjectBOM();
}

void TfmEditComponentDetails::btSaveComponentChangesClick() {
    VirtualTable* components = fmMainForm->vtComponents;
    // The designed glyph is saved with the type: only when the design space holds this type's
    // glyph (after moving to another type without the designer page it holds the last one's), and
    // not when there is no name to save it under (the check below reports the description).
    if (!componentImagesUserManaged() &&
        designedType_ == components->asInteger("ComponentTypeID") &&
        !systemIconSaveName(edImageSaveFileName->text(),
                            components->asString("ComponentDescription"))
             .isEmpty())
        SaveIconFile();
    QString text = "Cannot save Component Details ...\n";
    bool failed = false;
    auto check = [&](bool bad, const QString& line) {
        if (bad) {
            text += line + "\n";
            failed = true;
        }
    };
    check(edComponentDescription->text().isEmpty(), "* Description cannot be blank");
    check(cbComponentCategory->currentText().isEmpty(), "* Category cannot be blank");
    const QString glyph = components->asString("GlyphImageFile");
    check(glyph.isEmpty() || glyph == DefaultComponentImageFile, "* Image file not selected");
    if (failed) {
        Dialogs::message(MsgKind::Error, text);
        return;
    }
    if (components->state() == TableState::Edit)
        components->post();
    btNewImage->show();
    btSaveComponentChanges->setEnabled(false);
}
