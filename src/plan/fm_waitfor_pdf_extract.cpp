/*
 * Builds a blocking progress window whose labels and Cancel button are reused from run to run.
 * Cancel only raises a flag for the waiting code to read, and showForRun lowers it again before
 * the window appears.
 */
#include "plan/fm_waitfor_pdf_extract.h"

#include "platform/widgets/screen_fit.h"
#include "services/main_window_face.h"

#include <QVBoxLayout>

TfmWaitforPDFExtract* fmWaitforPDFExtract = nullptr;

// CustomizeWindowHint drops the default title bar buttons, so the bar shows the caption without a
// close button.
TfmWaitforPDFExtract::TfmWaitforPDFExtract(QWidget* parent)
    : TForm(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("fmWaitforPDFExtract");
    setCaption("PDF Extract");
    auto* layout = new QVBoxLayout(this);
    lbExtracting = new TLabel("Extracting Images from PDF File ... ", this);
    lbExtracting->setObjectName("lbExtracting");
    lbCreatingImageChoices = new TLabel("Creating Image Selection ...", this);
    lbCreatingImageChoices->setObjectName("lbCreatingImageChoices");
    lbImageCount = new TLabel(this);
    lbImageCount->setObjectName("lbImageCount");
    btCancelExtract = new TButton("Cancel", this);
    btCancelExtract->setObjectName("btCancelExtract");
    for (QWidget* w :
         {static_cast<QWidget*>(lbExtracting), static_cast<QWidget*>(lbCreatingImageChoices),
          static_cast<QWidget*>(lbImageCount)})
        layout->addWidget(w);
    layout->addWidget(btCancelExtract, 0, Qt::AlignRight);
    // The main window stays blocked while the program runs; only Cancel answers.
    setWindowModality(Qt::ApplicationModal);
    resize(340, 130);
    // The click neither hides the window nor stops anything itself.
    connect(btCancelExtract, &QPushButton::clicked, this, [this] { cancelRequested = true; });
}

void TfmWaitforPDFExtract::showForRun() {
    cancelRequested = false;
    lbCreatingImageChoices->hide();
    lbImageCount->hide();
    btCancelExtract->show();
    // Without a main window the form is shown without being placed here.
    if (const QWidget* main = TForm::mainWindow())
        placeWindow(this, centredOn(main));
    show();
    // Paints at once instead of waiting for the event loop, so the text appears even if the caller
    // then blocks.
    repaint();
}
