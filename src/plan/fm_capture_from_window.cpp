#include "plan/fm_capture_from_window.h"

TfmCaptureFromWindow* fmCaptureFromWindow = nullptr;

TfmCaptureFromWindow::TfmCaptureFromWindow(QWidget* parent) : TForm(parent) {
    setObjectName("fmCaptureFromWindow");
}
