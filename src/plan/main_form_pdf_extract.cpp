// The PDF source of plan pictures on the main window: choosing the document, running the
// PDF-to-image program and routing its pages to the chooser or the import editor.
#include "common/paths.h"
#include "plan/fm_image_choices.h"
#include "plan/fm_pdf_extract_options.h"
#include "plan/fm_screen_capture.h"
#include "plan/fm_waitfor_pdf_extract.h"
#include "plan/krx_extract.h"
#include "plan/pdf_extract_hand_over.h"
#include "plan/plan_picture_sources.h"
#include "platform/dialogs/dialogs.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/focus_events.h"
#include "platform/widgets/image.h"
#include "services/settings_face.h"
#include "services/work_folders.h"
#include "shell/main_form.h"

#include <QApplication>
#include <QDir>
#include <QImageReader>
#include <QScrollBar>

void openPdfPageInImportEditor(const QString& file) {
    fmMainForm->GetImageFromGraphicFile(file);
    // A page the editor refuses (it says why) must not leave the palette and toolbar hidden.
    const bool opened = fmScreenCapture->parentWidget() == fmMainForm->plScreenInsert &&
                        !fmScreenCapture->isHidden();
    if (file != "#" && !opened)
        giveMainWindowBackAfterPdfExtract();
}

void hidePaletteForPdfExtract() {
    fmMainForm->HidePaletteAndToolbarForPictureImport();
}

void giveMainWindowBackAfterPdfExtract() {
    fmScreenCapture->ResetMainformAfterPlanImageImport();
}

namespace {

// Empties the work folder for a new run: only a folder the program named itself and that lies
// in its own folder is ever removed. False when the folder cannot be made empty.
bool freshWorkFolder(const QString& folder, const QString& madeName) {
    removeProgramWorkFolder(folder, madeName);
    if (directoryExists(folder))
        return false; // not ours, or not removable: old pages would pass for new ones
    return makeProgramWorkFolder(folder, madeName);
}

} // namespace

void TfmMainForm::PDFExtractOptions() {
    odPlanFile.Filter = "PDF files (*.pdf)|*.PDF";
    // The dialog starts where the last picture or PDF was chosen.
    const QString lastFolder = extractFilePath(odPlanFile.FileName);
    odPlanFile.FileName.clear();
    const QString chosen = Dialogs::openFile(QString(), lastFolder, odPlanFile.Filter);
    if (chosen.isEmpty())
        return;
    odPlanFile.FileName = chosen;
    fmPDFExtractOptions->show();
    fmPDFExtractOptions->activateWindow();
    fmPDFExtractOptions->setFocus();
}

void TfmMainForm::RunKRXExtract(const QString& PdfFile, const QString& Options, QString& Status,
                                const QString& Password) {
    Status.clear();
    const QString folder = KRXOutputDirectory;
    fmScreenCapture->lbJPGOutputDirectory->setText(folder);
    if (!freshWorkFolder(folder, KRXOutputDirectory)) {
        Status = "E1";
        return;
    }
    // A log left by an earlier run must never pass for this run's result.
    const QString log = krxLogFileName(RunWithParameter, contactPerson());
    if (fileExists(log) && !deleteFile(log)) {
        Dialogs::message(MsgKind::Error, "The log file " + nativePath(log) + " cannot be replaced.",
                         mbOK);
        return;
    }

    fmWaitforPDFExtract->showForRun();
    QApplication::setOverrideCursor(Qt::WaitCursor);

    KrxRun run;
    run.pdfFile = PdfFile;
    run.options = Options;
    run.password = Password;
    run.logFile = log;
    run.workFolder = folder;
    run.timeLimitMs = KRXTimeLimitMs;
    const KrxEnd end = runKrxProgram(run, {}, [] { return fmWaitforPDFExtract->cancelRequested; });

    fmWaitforPDFExtract->btCancelExtract->hide();
    fmWaitforPDFExtract->lbCreatingImageChoices->show();
    fmWaitforPDFExtract->lbImageCount->clear();
    fmWaitforPDFExtract->lbImageCount->show();
    fmWaitforPDFExtract->repaint();

    bool logFound = false;
    Status = krxStatusOfLog(log, &logFound);
    fmWaitforPDFExtract->hide();
    QApplication::restoreOverrideCursor();

    // Shown as it was run, its paths native.
    const QString notStarted = "Unable to start the program command: \n\n" +
                               shownText(krxCommandText(PdfFile, Options, log, folder));
    switch (end) {
    case KrxEnd::Missing:
        Dialogs::message(MsgKind::Error,
                         notStarted + "\n\nThe PDF-to-image program " + nativePath(run.program) +
                             " is missing from the program folder.",
                         mbOK);
        break;
    case KrxEnd::NotStarted:
        Dialogs::message(MsgKind::Error, notStarted, mbOK);
        break;
    case KrxEnd::TimedOut:
        Dialogs::message(MsgKind::Error,
                         QString("The PDF-to-image program did not finish in the time allowed "
                                 "(%1 s) and was stopped.")
                             .arg((KRXTimeLimitMs + 999) / 1000),
                         mbOK);
        break;
    case KrxEnd::Cancelled:
        break;
    case KrxEnd::Finished:
        if (!logFound)
            Dialogs::message(MsgKind::Error,
                             "The PDF-to-image program ended without writing its log file " +
                                 nativePath(log) + ".",
                             mbOK);
        break;
    }
}

void TfmMainForm::SelectImageFromPDFFile() {
    const QString pdf = odPlanFile.FileName;
    TfmPDFExtractOptions* o = fmPDFExtractOptions;
    const QString password = o->edPDFPassword->text();
    const QString options =
        firstExtractionOptions(o->edResolution->text(), !password.isEmpty(), o->selectedPage(),
                               o->edPages->text(), o->edDegrees->text(), o->rotateRight());
    QString status;
    RunKRXExtract(pdf, options, status, password);
    o->edPDFPassword->clear();
    hidePaletteForPdfExtract();

    const QStringList files = status == "S" ? krxPageFiles(KRXOutputDirectory) : QStringList();
    if (status == "S")
        fmImageChoices->sbImageChoices->Tag = int(files.size());
    switch (pdfRoute(status, int(files.size()))) {
    case PdfRoute::Failed: {
        fmWaitforPDFExtract->hide();
        giveMainWindowBackAfterPdfExtract();
        const QString message = firstExtractionMessage(status, pdf);
        if (!message.isEmpty())
            Dialogs::message(MsgKind::Error, message, mbOK);
        break;
    }
    case PdfRoute::Chooser:
        coverPlanAreaWithScreenInsert();
        fmImageChoices->lbImageFileFolder->setText(shownText(KRXOutputDirectory));
        fmImageChoices->dockIntoPlanArea();
        fmImageChoices->show();
        // On its first page, ready for the arrows, in the main window it covers.
        if (TImage* first = fmImageChoices->sampleImage(0))
            focusControl(first);
        else
            focusControl(fmImageChoices);
        break;
    case PdfRoute::OnePage:
        openPdfPageInImportEditor(files.first());
        fmWaitforPDFExtract->hide();
        break;
    case PdfRoute::NoPages:
        openPdfPageInImportEditor("#");
        giveMainWindowBackAfterPdfExtract();
        Dialogs::message(MsgKind::Information,
                         "No images found in the PDF file: \n\n" + nativePath(pdf), mbOK);
        fmWaitforPDFExtract->hide();
        break;
    }
}

// The import editor's Re-Extract: the PDF page in use extracted again with another resolution or
// rotation, and the editor opened on the new page.
void TfmScreenCapture::btReExtractImageClick() {
    lbJPGOutputDirectory->setText(fmMainForm->KRXOutputDirectory);
    const int page = fmImageChoices->btCancelPDFImageSelect->Tag;
    imFilePreView->clearPicture();
    // Never with the password: it is not kept after the first extraction.
    const QString options = reExtractOptions(edResolution->text(), page, edDegrees->text(),
                                             rgRotationDirection->ItemIndex() == 1);
    lbScreenCentreX->setText(rememberedViewCentre(sbFilePreView->width(),
                                                  sbFilePreView->horizontalScrollBar()->value(),
                                                  imFilePreView->width()));
    lbScreenCentreY->setText(rememberedViewCentre(sbFilePreView->height(),
                                                  sbFilePreView->verticalScrollBar()->value(),
                                                  imFilePreView->height()));
    QString status;
    const QString pdf = fmMainForm->odPlanFile.FileName;
    fmMainForm->RunKRXExtract(pdf, options, status);

    // The ready-made waiting picture stands in the preview until the new page is shown.
    imFilePreView->setStretch(false);
    QImage waiting;
    QImageReader(nativePath(documentFolder() + "Wait for Image.JPG")).read(&waiting);
    imFilePreView->setPicture(waiting);
    if (!waiting.isNull())
        imFilePreView->resize(waiting.size());

    if (status == "S")
        openPdfPageInImportEditor(reExtractedPageFile(fmMainForm->KRXOutputDirectory, pdf));
    else
        Dialogs::message(MsgKind::Error, reExtractMessage(status), mbOK);
    imFilePreView->setStretch(true);
    lbMessage->hide();
    btUseWholeImage->setEnabled(true);
}
