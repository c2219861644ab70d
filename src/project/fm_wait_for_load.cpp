// The progress window of the project reader: fixed texts and three progress labels.
#include "project/fm_wait_for_load.h"

#include "platform/widgets/make_control.h"

#include <QVBoxLayout>

TfmWaitForLoad* fmWaitForLoad = nullptr;

TfmWaitForLoad::TfmWaitForLoad(QWidget* parent) : TForm(parent) {
    setObjectName("fmWaitForLoad");
    setWindowTitle("Please Wait ... Loading Project : ");
    auto* layout = new QVBoxLayout(this);
    auto label = [this, layout](const char* name, const QString& text) {
        return addNamedLabel(layout, this, name, text);
    };
    lbReadingProjectFile = label("lbReadingProjectFile", "Reading project file ...");
    lbFileProgress = label("lbFileProgress", QString());
    lbCreatingTab = label("lbCreatingTab", "Creating Tab ...");
    lbTabProgress = label("lbTabProgress", QString());
    lbPlacingComponents = label("lbPlacingComponents", "Placing Components ...");
    lbComponentProgress = label("lbComponentProgress", QString());
    btCancel = new TButton("Cancel", this);
    btCancel->setObjectName("btCancel");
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
