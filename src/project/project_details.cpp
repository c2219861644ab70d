// The project's own details: name, client details and addresses, description of work, notes.
#include "shell/main_form.h"

#include "platform/dialogs/dialogs.h"

void TfmMainForm::edProjectNameChange() {
    const QString name = edProjectName->text();
    lbIllegalName->setVisible(!name.isEmpty() && OkFileName(name) != name);
    pcPlans->setTabText(pcPlans->indexOf(tsProjectDetails), name);
    RegisterProjectDataChange(6, 1);
}

void TfmMainForm::edProjectNameEnter() {
    if (edProjectName->text() == "New Project")
        edProjectName->clear();
}

void TfmMainForm::edProjectNameExit() {
    const QString name = edProjectName->text();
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
    if (edProjectName->text() == "New Project")
        btSaveAsDefaultProjectNotes->setEnabled(true);
    else
        RegisterProjectDataChange(7, 1);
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
