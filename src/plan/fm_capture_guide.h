// The fmCaptureGuide window; created once at start, then only shown and hidden.
#pragma once

#include "platform/widgets/form.h"

class TfmCaptureGuide : public TForm {
    Q_OBJECT
public:
    explicit TfmCaptureGuide(QWidget* parent = nullptr);
};

extern TfmCaptureGuide* fmCaptureGuide;
