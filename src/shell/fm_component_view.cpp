#include "shell/fm_component_view.h"

TfmComponentView* fmComponentView = nullptr;

TfmComponentView::TfmComponentView(QWidget* parent) : TForm(parent) {
    setObjectName("fmComponentView");
}
