// The main window's commands that open the component editor: add, edit, the component
// calculator and the supplier data.
#include "shell/main_form.h"

#include "catalogue/fm_edit_component_details.h"
#include "catalogue/fm_reload_componet_suite.h"
#include "catalogue/symbol_image_list.h"
#include "platform/dialogs/dialogs.h"
#include "services/window_registry.h"

namespace {

void hideSelectedComponents() {
    hideWindow("fmSelectedComponents");
}

} // namespace

// Works on the type chosen on the palette, whose ID is the Tag of plSelectedComponent;
// ToggleComponentSelection keeps the button disabled while that Tag is 0.
void TfmMainForm::btEditComponentClick() {
    hideSelectedComponents();
    TfmEditComponentDetails* e = fmEditComponentDetails;
    SaveProject("AutoSave");
    vtComponents->locate("ComponentTypeID", plSelectedComponent->Tag);
    e->PlaceWindow();
    // The AfterScroll handler of vtComponents returns early while the editor is hidden, so the
    // locate above may have left this button and the image choice untouched; both are set here by
    // hand.
    e->btSaveComponentChanges->setEnabled(false);
    e->SetWindowConfiguration("CIF");
    e->btHelp->Tag = 2;
    e->show();
    e->cbImageFiles->setCurrentIndex(
        e->cbImageFiles->findText(symbolImageEntry(vtComponents->asString("GlyphImageFile"))));
    e->loadCurrentGlyphIntoDesigner();
}

void TfmMainForm::btAddComponentClick() {
    hideSelectedComponents();
    // Asked before the project is saved or a row appended, so a No leaves the tables as they were.
    if (!AskYesNo("Ok to Add a New Component ?"))
        return;
    TfmEditComponentDetails* e = fmEditComponentDetails;
    SaveProject("AutoSave");
    // A row still being edited is posted first, so its changes are tallied by AfterPost before the
    // new row takes over.
    if (vtComponents->state() != TableState::Browse)
        vtComponents->post();
    // AfterInsert takes the new type's ID from the maximum's Tag as it stands, so the Tag is
    // raised only afterwards, ready for the next addition.
    vtComponents->append();
    lbMaximumComponentTypeID->Tag += 1;
    lbMaximumComponentTypeID->setText(QString::number(lbMaximumComponentTypeID->Tag));
    e->ClearIconDesignerSpace();
    e->cbImageFiles->setCurrentIndex(-1);
    // An editor already on screen keeps its place, configuration and help setting; it only moves
    // to the new row.
    if (e->isVisible())
        return;
    e->PlaceWindow();
    e->btSaveComponentChanges->setEnabled(false);
    e->btDeleteComponent->setEnabled(false);
    e->btNewImage->hide();
    e->SetWindowConfiguration("CIF");
    e->btHelp->Tag = 1;
    e->show();
    e->showComponentFields();
    e->edComponentDescription->setFocus();
}

void TfmMainForm::btComponentCalculatorClick() {
    hideSelectedComponents();
    TfmEditComponentDetails* e = fmEditComponentDetails;
    vtComponents->locate("ComponentTypeID", plSelectedComponent->Tag);
    if (!e->isVisible()) {
        e->PlaceWindow();
        e->show();
    }
    e->SetWindowConfiguration("CCF");
    e->raise();
    e->btSaveComponentChanges->setEnabled(false);
    e->setRightPage(EditorRightPage::ComponentCalculator);
    e->setLeftPage(EditorLeftPage::ComponentDetails);
    // Needed for an editor that was hidden during the locate, when AfterScroll skipped the
    // recalculation.
    e->RecalculateBOMForComponent();
    vtSubComponents->first();
}

// Locates no type, so it also works with nothing selected on the palette.
void TfmMainForm::btSupplierDataClick() {
    hideSelectedComponents();
    TfmEditComponentDetails* e = fmEditComponentDetails;
    if (!e->isVisible()) {
        e->PlaceWindow();
        e->btSaveComponentChanges->setEnabled(false);
        e->show();
    }
    e->SetWindowConfiguration("SPV");
}

// Returns true when the exit may go on. With 3 changes tallied in vtComponents->Tag and the reload
// offer's Tag at 1 the user is asked; with either at 0 there is no question.
bool TfmMainForm::ConfirmExitWithUnsavedComponents() {
    // Without this question the changes would be lost silently: the editor cannot write them
    // while another user's suite waits to be reloaded, and nothing offers them again.
    if (vtComponents->Tag == 0 || !fmReloadComponetSuite || fmReloadComponetSuite->Tag == 0)
        return true;
    return AskYesNo("Component changes not saved\n\nThe Component Suite cannot be saved as "
                    "another\nuser has previously saved Component changes.\n\nIf you exit " +
                        SystemName + " now your Component changes will be lost.\n\nOk to Exit " +
                        SystemName + " ?",
                    MsgKind::Warning);
}
