#include "plan/fm_plan_tab_details.h"

TfmPlanTabDetails* fmPlanTabDetails = nullptr;

TfmPlanTabDetails::TfmPlanTabDetails(QWidget* parent) : TForm(parent) {
    setObjectName("fmPlanTabDetails");
}
