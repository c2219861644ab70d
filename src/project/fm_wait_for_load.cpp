#include "project/fm_wait_for_load.h"

TfmWaitForLoad* fmWaitForLoad = nullptr;

TfmWaitForLoad::TfmWaitForLoad(QWidget* parent) : TForm(parent) {
    setObjectName("fmWaitForLoad");
}
