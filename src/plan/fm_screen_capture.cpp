#include "plan/fm_screen_capture.h"

TfmScreenCapture* fmScreenCapture = nullptr;

TfmScreenCapture::TfmScreenCapture(QWidget* parent) : TForm(parent) {
    setObjectName("fmScreenCapture");
}
