// The fmConfigureCounterSubstitutions window; created once at start, then only shown and hidden.
#pragma once

#include "platform/widgets/form.h"

class TfmConfigureCounterSubstitutions : public TForm {
    Q_OBJECT
public:
    explicit TfmConfigureCounterSubstitutions(QWidget* parent = nullptr);
};

extern TfmConfigureCounterSubstitutions* fmConfigureCounterSubstitutions;
