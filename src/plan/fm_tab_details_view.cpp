/*
 * Sets up a bare form with an object name and no controls.
 */
#include "plan/fm_tab_details_view.h"

TfmTabDetailsView* fmTabDetailsView = nullptr;

TfmTabDetailsView::TfmTabDetailsView(QWidget* parent) : TForm(parent) {
    setObjectName("fmTabDetailsView");
}
