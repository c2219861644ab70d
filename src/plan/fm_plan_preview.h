// The fmPlanPreview window; created once at start, then only shown and hidden.
#pragma once

#include "platform/widgets/form.h"

class TfmPlanPreview : public TForm {
    Q_OBJECT
public:
    explicit TfmPlanPreview(QWidget* parent = nullptr);
};

extern TfmPlanPreview* fmPlanPreview;
