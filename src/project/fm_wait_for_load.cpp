// The progress window of the project reader: fixed texts and three progress labels.
#include "project/fm_wait_for_load.h"

#include "platform/widgets/make_control.h"

#include <QVBoxLayout>

TfmWaitForLoad* fmWaitForLoad = nullptr;

TfmWaitForLoad::TfmWaitForLoad(QWidget* parent) : TForm(parent) {
    setObjectName("fmWaitForLoad");
    setWindowTitle("Please Wait ... Loading Project : ");
    auto* layout = new QVBoxLayout(this);
    lbReadingProjectFile =
        addNamedLabel(layout, this, "lbReadingProjectFile", "Reading project file ...");
    lbFileProgress = addNamedLabel(layout, this, "lbFileProgress", QString());
    lbCreatingTab = addNamedLabel(layout, this, "lbCreatingTab", "Creating Tab ...");
    lbTabProgress = addNamedLabel(layout, this, "lbTabProgress", QString());
    lbPlacingComponents =
        addNamedLabel(layout, this, "lbPlacingComponents", "Placing Components ...");
    lbComponentProgress = addNamedLabel(layout, this, "lbComponentProgress", QString());
    makeControl(NAMED(btCancel), this, "Cancel");
    layout->addWidget(btCancel, 0, Qt::AlignRight);
    btCancel->hide();
    connect(btCancel, &QPushButton::clicked, this, [this] { cancelRequested_ = true; });
    lbCreatingTab->hide();
    lbPlacingComponents->hide();
    lbComponentProgress->hide();
    resize(360, 160);
}

void TfmWaitForLoad::allowCancel(bool allow) {
    cancelRequested_ = false;
    btCancel->setVisible(allow);
    // While Cancel is offered the rest of the program waits: the reading hands out events only
    // so that the click can arrive. The window keeps that until it is hidden.
    if (allow && !isVisible())
        setWindowModality(Qt::ApplicationModal);
}

void TfmWaitForLoad::hideEvent(QHideEvent* event) {
    TForm::hideEvent(event);
    setWindowModality(Qt::NonModal);
}
