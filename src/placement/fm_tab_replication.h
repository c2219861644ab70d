// The fmTabReplication window; created once at start, then only shown and hidden.
#pragma once

#include "platform/widgets/form.h"

class TfmTabReplication : public TForm {
    Q_OBJECT
public:
    explicit TfmTabReplication(QWidget* parent = nullptr);
};

extern TfmTabReplication* fmTabReplication;
