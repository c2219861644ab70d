/*
 * Defines a bare window that sets up nothing but its object name.
 */
#include "catalogue/fm_sub_component_categories.h"

TfmSubComponentCategories* fmSubComponentCategories = nullptr;

TfmSubComponentCategories::TfmSubComponentCategories(QWidget* parent) : TForm(parent) {
    setObjectName("fmSubComponentCategories");
}
