// The fmPlanTabDetails window; created once at start, then only shown and hidden.
#pragma once

#include "platform/widgets/form.h"
#include "platform/widgets/tagged.h"

class TfmPlanTabDetails : public TForm {
    Q_OBJECT
public:
    explicit TfmPlanTabDetails(QWidget* parent = nullptr);

    // "Replace Plan Image"; Tag not 0: a chosen picture replaces the current plan's picture.
    TButton* btReplacePlanImage = nullptr;
};

extern TfmPlanTabDetails* fmPlanTabDetails;
