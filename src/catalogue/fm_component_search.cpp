#include "catalogue/fm_component_search.h"

TfmComponentSearch* fmComponentSearch = nullptr;

TfmComponentSearch::TfmComponentSearch(QWidget* parent) : TForm(parent) {
    setObjectName("fmComponentSearch");
}
