// The fmLineOptionsAndHints window; created once at start, then only shown and hidden.
#pragma once

#include "platform/widgets/form.h"

class TfmLineOptionsAndHints : public TForm {
    Q_OBJECT
public:
    explicit TfmLineOptionsAndHints(QWidget* parent = nullptr);
};

extern TfmLineOptionsAndHints* fmLineOptionsAndHints;
