// The fmReloadComponetSuite window; created once at start, then only shown and hidden.
#pragma once

#include "platform/widgets/form.h"

class TfmReloadComponetSuite : public TForm {
    Q_OBJECT
public:
    explicit TfmReloadComponetSuite(QWidget* parent = nullptr);
};

extern TfmReloadComponetSuite* fmReloadComponetSuite;
