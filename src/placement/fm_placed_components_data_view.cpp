/*
 * Holds the shared window pointer and names the window at construction.
 */
#include "placement/fm_placed_components_data_view.h"

TfmPlacedComponentsDataView* fmPlacedComponentsDataView = nullptr;

TfmPlacedComponentsDataView::TfmPlacedComponentsDataView(QWidget* parent) : TForm(parent) {
    setObjectName("fmPlacedComponentsDataView");
}
