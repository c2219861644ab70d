// The fmHelp window; created once at start, then only shown and hidden.
#pragma once

#include "platform/widgets/form.h"

class TfmHelp : public TForm {
    Q_OBJECT
public:
    explicit TfmHelp(QWidget* parent = nullptr);
};

extern TfmHelp* fmHelp;
