// The fmPlanTabDetails window; created once at start, then only shown and hidden.
#pragma once

#include "platform/widgets/form.h"

class TfmPlanTabDetails : public TForm {
    Q_OBJECT
public:
    explicit TfmPlanTabDetails(QWidget* parent = nullptr);
};

extern TfmPlanTabDetails* fmPlanTabDetails;
