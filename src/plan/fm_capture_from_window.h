// The fmCaptureFromWindow window; created once at start, then only shown and hidden.
#pragma once

#include "platform/widgets/form.h"

class TfmCaptureFromWindow : public TForm {
    Q_OBJECT
public:
    explicit TfmCaptureFromWindow(QWidget* parent = nullptr);
};

extern TfmCaptureFromWindow* fmCaptureFromWindow;
