#include "project/fm_start_up_window.h"

TfmStartUpWindow* fmStartUpWindow = nullptr;

TfmStartUpWindow::TfmStartUpWindow(QWidget* parent) : TForm(parent) {
    setObjectName("fmStartUpWindow");
}
