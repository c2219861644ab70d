// The project save ("User" and automatic), the save button and the save history file. A save
// writes its new file whole first; only a written file changes the project's save state.
#include "project/project_save.h"

#include "cabling/fm_cable_calculations.h"
#include "common/clock.h"
#include "common/number_text.h"
#include "common/paths.h"
#include "common/text_fields.h"
#include "common/text_file.h"
#include "platform/dialogs/dialogs.h"
#include "platform/system/system_services.h"
#include "platform/table/table_pass_scope.h"
#include "platform/table/virtual_table.h"
#include "project/fm_find_a_project.h"
#include "project/project_list.h"
#include "project/project_record_controls.h"
#include "services/settings_face.h"
#include "shell/main_form.h"

#include <QApplication>

namespace {

QString projectNameOf(const TfmMainForm& form) {
    return form.edProjectName->text();
}

bool isUnnamed(const QString& name) {
    return name.isEmpty() || name == NewProjectName;
}

QString cannotResetMessage(const QString& fileName) {
    return "Cannot Reset the file : " + fileName +
           "\n\nIs the file open in another application ?\nInvalid Characters in Project Name ?";
}

QString cannotCreateFolderMessage(const QString& folder) {
    return "The project folder : \n\n" + nativePath(folder) +
           "\n\ndoes not exist and cannot be created - See Tools and Settings - Files and "
           "Locations";
}

} // namespace

QStringList saveHistoryLines(VirtualTable& saves) {
    saves.setIndexFieldNames("LastSavedDate DESC");
    QStringList lines;
    for (saves.first(); !saves.isEmpty() && !saves.eof(); saves.next())
        lines << saves.asString("ProjectFileName");
    return lines;
}

ProjectFileValues projectFileValuesOf(TfmMainForm& f) {
    ProjectFileValues v;
    v.projectMarkup = f.edProjectMarkup->text();
    v.lastSaveTime = f.lbLastSaveTime->text();
    v.projectReference = f.cbProjectReference->currentText();
    v.includeSpecialPrices = f.cbIncludeSpecialPricesInMarginCalculations->isChecked();
    for (TEdit* edit : clientDetailEdits(f))
        v.clientDetails << edit->text();
    v.priceAdjustmentNotice = f.lbProjectPriceAdjustmentNotice->text();
    v.descriptionOfWork = memoLines(f.moDescriptionOfWork->toPlainText());
    // Page 0 is the project page; every later page is a plan whose Tag is its number.
    for (int i = 1; i < f.pcPlans->count(); ++i)
        if (auto* page = dynamic_cast<TTabSheet*>(f.pcPlans->widget(i)))
            v.planTabNumbers << page->Tag;
    v.tabImageFolder = planImageFolder();
    v.legendRightmost = f.width() - (f.plComponentLegend ? f.plComponentLegend->width() : 0);
    v.additionalItemsTitle = f.edAdditionalItemsTitle->text();
    v.additionalItemsText = f.edAdditionalItemsText->text();
    v.additionalPriceNote = memoLines(f.moAdditionalPriceNote->toPlainText());
    const QVector<RecordControl> certificate = certificateControls(f);
    for (int i = 0; i < CertificateKeyCount; ++i)
        v.certificate.rows[i] = certificateValueOf(certificate.at(i));
    v.projectNotes = memoLines(f.moProjectNotes->toPlainText());
    v.projectNoteUrls = memoLines(f.moProjectNotesURLs->toPlainText());
    return v;
}

void TfmMainForm::btSaveProjectClick() {
    if (isUnnamed(projectNameOf(*this))) {
        Dialogs::message(MsgKind::Error, "Enter a Project Name", mbOK);
        pcPlans->setCurrentWidget(tsProjectDetails);
        edProjectName->setFocus();
        return;
    }
    SaveProject("User");
}

bool TfmMainForm::SaveProject(const QString& Mode) {
    const bool user = Mode == "User";
    const QString name = projectNameOf(*this);
    if (user && fmCableCalculations && fmCableCalculations->isVisible())
        fmCableCalculations->close();
    if (!user && isUnnamed(name))
        return false;
    const QString folder = projectFolder();
    const QString contactPerson = ::contactPerson();

    QString previous;
    if (user) {
        previous = previousVersion(name, lbLastSaveTime->text(), lbProjectLoadOrSaveName->text(),
                                   saveOption());
        if (saveOption() == 0 && !previous.isEmpty() &&
            AskYesNo("Retain Previous Version of the Project File ?"))
            previous.clear();
    }

    const QString stamp = saveTimeStamp(currentDateTime());
    const QString historyName = savedVersionName(name, stamp);
    const QString lastSaveText = user ? stamp : stamp + "* AutoSave";
    const QString autoSaveName = autoSaveFileName(name, RunWithParameter, contactPerson);
    const QString fileName = user ? savedVersionFileName(name, stamp) : autoSaveName;

    // The name becomes a file name: one that could name another folder or a file that cannot
    // be made here or where project files travel is refused before anything is written. The
    // automatic save reports a refused name once, not at every tick of its timer.
    if (!usableFileNamePart(name) || (RunWithParameter && !usableFileNamePart(contactPerson))) {
        const QString refused = contactPerson + "\n" + name;
        if (user || refused != AutoSaveRefusedName)
            ShowMessage(cannotResetMessage(fileName));
        if (!user)
            AutoSaveRefusedName = refused;
        return false;
    }
    AutoSaveRefusedName.clear();

    // A fresh installation, or a folder setting just changed: the folder is made on demand.
    if (!folder.isEmpty() && !directoryExists(folder) && !forceDirectories(folder)) {
        ShowMessage(cannotCreateFolderMessage(folder));
        return false;
    }

    ProjectFileValues values = projectFileValuesOf(*this);
    values.lastSaveTime = lastSaveText;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    const bool written =
        writeBytesAtomically(folder + fileName, projectFileBytes(values, *this), &error);
    QApplication::restoreOverrideCursor();
    if (!written) {
        ShowMessage(cannotResetMessage(fileName) + "\n\n" + error);
        return false;
    }

    lbLastSaveTime->setText(lastSaveText);
    if (user) {
        vtPastProjectSaves->append();
        vtPastProjectSaves->setValue("ProjectFileName", historyName);
        vtPastProjectSaves->setValue("ProjectName", name);
        vtPastProjectSaves->setValue("LastSavedDate", lastSaveText);
        vtPastProjectSaves->post();
        // The user's save supersedes the automatic one; an automatic save has just replaced it.
        if (fileExists(folder + autoSaveName))
            deleteFile(folder + autoSaveName);

        ShowTimedMessage("Confirmation ...",
                         "Project file : \n\n" + fileName + "\n\nSucessfully Saved", "Show", 1500);
        lbProjectLoadOrSaveName->setText(name);
        const QString newSpec = folder + fileName;
        // Whether the list was compiled is decided before the replaced version's row goes: a list
        // whose only row was that version still lists the new one.
        VirtualTable& list = *fmFindAProject->vtProjectList;
        const bool listCompiled = !list.isEmpty();
        if (!previous.isEmpty()) {
            const QString oldSpec = lbLastLoadedOrSavedProjectFileSpec->text();
            if (!oldSpec.isEmpty() && oldSpec.compare(newSpec, Qt::CaseInsensitive) != 0 &&
                fileExists(oldSpec)) {
                if (recycleDeletedFiles())
                    RecycleFile(oldSpec);
                else
                    deleteFile(oldSpec);
            }
            if (previous.compare(fileName, Qt::CaseInsensitive) != 0 &&
                list.locate("RawFileName", previous))
                list.deleteRecord();
        }
        SaveProjectSaveHistoryFile();
        lbLastLoadedOrSavedProjectFileSpec->setText(newSpec);

        if (listCompiled) {
            // A second save within the same second writes the same file: it keeps one row.
            if (list.locate("RawFileName", fileName))
                list.edit();
            else
                list.append();
            list.setValue("ProjectName", name);
            list.setValue("SaveDateAndTime", lastSaveText);
            list.setValue("RawFileName", fileName);
            list.setValue("ProjectReference", cbProjectReference->currentText());
            list.setValue("ClientName", edClientName->text());
            list.setValue("ClientContact", edClientContactPerson->text());
            list.setValue(
                "ClientNumbers",
                (edClientPhoneNumber->text() + " " + edClientMobilePhone->text()).trimmed());
            list.post();
        }

        {
            const TablePassScope pass(*vtPlanDetails);
            for (int i = 1; i < pcPlans->count(); ++i) {
                auto* page = dynamic_cast<TTabSheet*>(pcPlans->widget(i));
                if (!page || !vtPlanDetails->locate("TabSheetNumber", page->Tag))
                    continue;
                const QString image = extractFileName(vtPlanDetails->asString("TabSheetImage"));
                if (!image.isEmpty())
                    countPlanImageUse(*fmFindAProject->vtTabImageList, image, name);
            }
        }

        btSaveProject->setEnabled(false);
        btNewProject->setEnabled(true);
    }
    // The automatic save leaves the tally as it is: the changes are still not in a user's save.
    if (user)
        ResetChangeTally();
    else
        StopAutoSave();
    return true;
}

void TfmMainForm::SaveProjectSaveHistoryFile() {
    const QString contactPerson = ::contactPerson();
    // In group-user mode the contact person names the file: it must stay in this folder.
    if (RunWithParameter && !usableFileNamePart(contactPerson))
        return;
    const QString name = saveHistoryFileName(SystemName, RunWithParameter, contactPerson);
    // A history that cannot be written is skipped without a message; the save goes on.
    writeTextFileAtomically(currentFolder() + name, saveHistoryLines(*vtPastProjectSaves));
}
