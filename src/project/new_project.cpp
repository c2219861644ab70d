// A new, empty project, and the default project notes every new project starts with.
#include "common/paths.h"
#include "common/text_file.h"
#include "platform/dialogs/dialogs.h"
#include "project/default_notes.h"
#include "project/project_file_writer.h"
#include "project/project_record_controls.h"
#include "services/settings_face.h"
#include "services/window_registry.h"
#include "shell/main_form.h"

// Resets the main window to an empty project, and saves and loads the default notes that such a
// project starts with. Notes and links share one text file, with a marker line between them: one
// function here joins the two lists and splitDefaultNotesFile takes them apart again. Starting a
// project empties the tables and fields, loads the default notes, and resets the change tally near
// the end, because filling the controls fires their change handlers.
QStringList defaultNotesFileLines(const QStringList& notes, const QStringList& links) {
    return QStringList(notes) << QString::fromLatin1(DefaultNotesMarkerLine) << links;
}

// Both lists are emptied first, so nothing the caller left in them survives. A file without a
// marker gives notes only, and links stays empty.
void splitDefaultNotesFile(const TextLineView& lines, QStringList& notes, QStringList& links) {
    notes.clear();
    links.clear();
    bool afterMarker = false;
    for (const QString& line : lines) {
        // Only the first marker divides the file, and it is dropped. The lines "a", "~URLS~", "b",
        // "~URLS~" give the note "a" and the links "b" and "~URLS~". Just the first six characters
        // are compared, so the rest of the marker line does not matter.
        if (!afterMarker && line.left(6) == "~URLS~")
            afterMarker = true;
        else
            (afterMarker ? links : notes) << line;
    }
}

void TfmMainForm::btNewProjectClick() {
    // Asked before anything is touched, so answering no leaves the open project as it was. A form
    // Tag of 0 means there are no unsaved changes and skips the question.
    if (Tag != 0 && !AskYesNo("Project : " + edProjectName->text() +
                              " - changes not saved\n\nOk to Start a New Project ?"))
        return;
    hideWindow("fmSelectedComponents");
    DeleteAllPlanTabs();
    for (VirtualTable* table :
         {vtPlanDetails, vtPlacedComponents, vtPlacedLines, vtSumByTab, vtSumByTabAndTypeAndPrice,
          vtSumByType, vtSumByTypeAndPrice, vtListByTypeAndComment, vtAdditionalItems, vtProjectBOM,
          vtOrderComments, vtSumTotalOnly})
        if (table)
            table->emptyTable();
    // The table was emptied above, so this leaves it with a single row holding zero totals. Names
    // that the table does not have are passed over.
    if (vtSumTotalOnly && vtSumTotalOnly->fieldCount() > 0) {
        vtSumTotalOnly->append();
        for (const char* field :
             {"ComponentsTotal", "AdditionsTotal", "AdditionsExemptTotal", "AdditionsTaxableTotal",
              "ProjectTotal", "ComponentBOMTotal", "ProjectBOMTotal", "ProjectBOMTotalMarkup",
              "ProjectBOMTimeTotal", "ProjectBOMNonTimeTotal", "ProjectBOMTimeTotalHours"})
            if (vtSumTotalOnly->fieldIndex(field) >= 0)
                vtSumTotalOnly->setValue(field, 0);
        vtSumTotalOnly->post();
    }
    // Has to come before LoadDefaultNotesFile: moProjectNotesChange compares the name with
    // NewProjectName, and under this name loaded notes enable the default notes button instead of
    // counting as project changes.
    edProjectName->setText(NewProjectName);
    edProjectMarkup->setText("1.0");
    lbLastSaveTime->clear();
    lbLastLoadedOrSavedProjectFileSpec->clear();
    edAdditionalItemsTitle->setText("Additional Items");
    edAdditionalItemsText->clear();
    plComponentLegend->hide();
    plComponentLegend->lower();
    btViewLegend->Tag = 0;
    pcPlans->Tag = 1;
    pcSummaries->setCurrentIndex(0);
    for (TEdit* edit : clientDetailEdits(*this))
        edit->clear();
    moDescriptionOfWork->clear();
    moAdditionalPriceNote->clear();
    BlankCoCFields();
    lbProjectPriceAdjustmentNotice->clear();
    LoadDefaultNotesFile();
    pcSummaries->setTabVisible(pcSummaries->indexOf(tsClientDetails), true);
    pcSummaries->setTabVisible(pcSummaries->indexOf(tsAdditionalItems), true);
    // ItemNumbersLeft reads these Tags as the next free numbers. They can go back to their first
    // values because the tables are empty by now, so no row holds a number that would be given out
    // again.
    vtPlacedComponents->Tag = FirstComponentTag;
    vtPlacedLines->Tag = FirstLineEndTag;
    dmAddlItemDescription->Tag = 10;
    for (QWidget* button : std::initializer_list<QWidget*>{
             btDeletePlanTab, btReplicatePlanTab, btSaveProject, btNewProject, btViewGrid,
             btViewLegend, btPlanFrameMenu, btLineDraw})
        if (button)
            button->setEnabled(false);
    ResetChangeTally();
    for (QPlainTextEdit* memo : std::initializer_list<QPlainTextEdit*>{
             moDescriptionOfWork, moCertContactDetails, moCertDescriptionOfWork, moCertHighRisk,
             moProjectNotes, moAdditionalPriceNote}) {
        // Moving the cursor to the start scrolls each memo back to its first line. It changes no
        // text, so the tally reset just above stays as it is.
        QTextCursor cursor = memo->textCursor();
        cursor.movePosition(QTextCursor::Start);
        memo->setTextCursor(cursor);
    }
    cbIncludeSpecialPricesInMarginCalculations->setChecked(specialPricesInMarkup());
    // Ticking the box counts as an edit; the new project starts with nothing to save.
    ResetChangeTally();
    btSaveProject->setEnabled(false);
    btNewProject->setEnabled(false);
    CalculateProjectBOM();
}

void TfmMainForm::LoadDefaultNotesFile() {
    const QString file = defaultNotesFile();
    if (!fileExists(file)) {
        ShowMessage("The defined Default Project Notes File: \n\n" + nativePath(file) +
                    "\n\ncould not be found - See Tools and Settings - Document Content");
        return;
    }
    moProjectNotes->clear();
    moProjectNotesURLs->clear();
    TextLines lines;
    QString tooLarge;
    // On failure, a filled tooLarge is the finished message for a file above the size limit. If it
    // is empty, the file could not be read for another reason and the general message is shown.
    if (!readTextLines(file, lines, ListFileLimit, &tooLarge)) {
        ShowMessage(tooLarge.isEmpty()
                        ? "Cannot obtain Default Project Notes File from the file : \n\n" +
                              nativePath(file) + "\n\nSee Tools and Settings - Document Content"
                        : tooLarge);
        return;
    }
    QStringList notes;
    QStringList links;
    splitDefaultNotesFile(lines, notes, links);
    // Line by line, as the memos' change handlers count each added line.
    for (const QString& line : notes)
        moProjectNotes->appendPlainText(line);
    for (const QString& line : links)
        moProjectNotesURLs->appendPlainText(line);
}

// Saves what the two memos hold at this moment, whichever project is open. A failure is only shown
// to the user; the caller is not told.
void TfmMainForm::CreateDefaultNotesFile() {
    const QString file = defaultNotesFile();
    QString error;
    if (!writeTextFileAtomically(
            file,
            defaultNotesFileLines(memoLines(moProjectNotes->toPlainText()),
                                  memoLines(moProjectNotesURLs->toPlainText())),
            &error))
        ShowMessage("Cannot write the Default Project Notes File : \n\n" + nativePath(file) +
                    "\n\n" + error);
}

void TfmMainForm::btSaveAsDefaultProjectNotesClick() {
    if (AskYesNo("Ok to save the Default Project File ... \n\n" + nativePath(defaultNotesFile()) +
                 " ?"))
        CreateDefaultNotesFile();
}

// Asks first because loading replaces the text of both memos. The load passes through
// moProjectNotesChange, so in a named project it counts as an edit.
void TfmMainForm::btLoadDefaultProjectNotesClick() {
    if (AskYesNo("Ok to reload the Default Project File ... \n\n" + nativePath(defaultNotesFile()) +
                 " ?"))
        LoadDefaultNotesFile();
}
