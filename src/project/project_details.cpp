// The project's own details: name, client details and addresses, description of work, notes.
#include "shell/main_form.h"

#include "platform/dialogs/dialogs.h"
#include "services/recent_projects.h"

void TfmMainForm::edProjectNameChange() {
    const QString name = edProjectName->text();
    // Flagged exactly when the save would refuse the name.
    lbIllegalName->setVisible(!name.isEmpty() && !usableFileNamePart(name));
    pcPlans->setTabText(pcPlans->indexOf(tsProjectDetails), name);
    if (plPlanButtons)
        PositionAddPlanButton();
    if (!ProjectNamePlaceholderSwap)
        RegisterProjectDataChange(1);
}

void TfmMainForm::edProjectNameEnter() {
    // Clearing the placeholder for typing is not an edit of the project.
    if (edProjectName->text() == NewProjectName) {
        ProjectNamePlaceholderSwap = true;
        edProjectName->clear();
        ProjectNamePlaceholderSwap = false;
    }
}

void TfmMainForm::edProjectNameExit() {
    const QString name = edProjectName->text();
    // Left empty: the project is still unnamed, and says so again without counting a change.
    if (name.isEmpty()) {
        ProjectNamePlaceholderSwap = true;
        edProjectName->setText(NewProjectName);
        ProjectNamePlaceholderSwap = false;
        return;
    }
    const QString cleaned = RemoveCharacter(name, ",");
    if (cleaned != name)
        edProjectName->setText(cleaned);
}

void TfmMainForm::moDescriptionOfWorkExit() {
    QTextCursor cursor = moDescriptionOfWork->textCursor();
    cursor.movePosition(QTextCursor::Start);
    moDescriptionOfWork->setTextCursor(cursor);
    if (moDescriptionOfWork->document()->blockCount() > 8 &&
        !moDescriptionOfWork->toPlainText().isEmpty())
        ShowMessage("Description of Work\n8 lines max for document export - extra lines will not "
                    "be exported.");
}

void TfmMainForm::moProjectNotesChange() {
    if (edProjectName->text() == NewProjectName)
        btSaveAsDefaultProjectNotes->setEnabled(true);
    else
        RegisterProjectDataChange(1);
}

void TfmMainForm::btCopySiteAddressClick() {
    edClientBillingAddress1->setText(edClientAddress1->text());
    edClientBillingAddress2->setText(edClientAddress2->text());
    edClientBillingAddress3->setText(edClientAddress3->text());
}

void TfmMainForm::btCopyBillingAddressClick() {
    edClientAddress1->setText(edClientBillingAddress1->text());
    edClientAddress2->setText(edClientBillingAddress2->text());
    edClientAddress3->setText(edClientBillingAddress3->text());
}
