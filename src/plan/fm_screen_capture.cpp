#include "plan/fm_screen_capture.h"

TfmScreenCapture* fmScreenCapture = nullptr;

TfmScreenCapture::TfmScreenCapture(QWidget* parent) : TForm(parent) {
    setObjectName("fmScreenCapture");
    lbJPGOutputDirectory = new TLabel("lbJPGOutputDirectory", this);
    lbJPGOutputDirectory->setObjectName("lbJPGOutputDirectory");
    lbJPGOutputDirectory->hide();
}
