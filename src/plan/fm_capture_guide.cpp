/*
 * Makes a bare form that is given only an object name.
 */
#include "plan/fm_capture_guide.h"

TfmCaptureGuide* fmCaptureGuide = nullptr;

TfmCaptureGuide::TfmCaptureGuide(QWidget* parent) : TForm(parent) {
    setObjectName("fmCaptureGuide");
}
