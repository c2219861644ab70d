// The fmScreenCapture window; created once at start, then only shown and hidden.
#pragma once

#include "platform/widgets/form.h"

class TfmScreenCapture : public TForm {
    Q_OBJECT
public:
    explicit TfmScreenCapture(QWidget* parent = nullptr);
};

extern TfmScreenCapture* fmScreenCapture;
