#include "plan/fm_plan_tab_details.h"

TfmPlanTabDetails* fmPlanTabDetails = nullptr;

TfmPlanTabDetails::TfmPlanTabDetails(QWidget* parent) : TForm(parent) {
    setObjectName("fmPlanTabDetails");
    btReplacePlanImage = new TButton("Replace Plan Image", this);
    btReplacePlanImage->setObjectName("btReplacePlanImage");
    btReplacePlanImage->hide();
}
