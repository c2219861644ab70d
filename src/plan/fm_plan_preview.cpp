/*
 * Defines a form whose constructor sets only its object name.
 */
#include "plan/fm_plan_preview.h"

TfmPlanPreview* fmPlanPreview = nullptr;

TfmPlanPreview::TfmPlanPreview(QWidget* parent) : TForm(parent) {
    setObjectName("fmPlanPreview");
}
