// The fmComponentSelector window; created once at start, then only shown and hidden.
#pragma once

#include "platform/widgets/form.h"

class TfmComponentSelector : public TForm {
    Q_OBJECT
public:
    explicit TfmComponentSelector(QWidget* parent = nullptr);
};

extern TfmComponentSelector* fmComponentSelector;
