#include "catalogue/fm_reload_componet_suite.h"

TfmReloadComponetSuite* fmReloadComponetSuite = nullptr;

TfmReloadComponetSuite::TfmReloadComponetSuite(QWidget* parent) : TForm(parent) {
    setObjectName("fmReloadComponetSuite");
}
