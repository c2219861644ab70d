// The fmImageChoices window; created once at start, then only shown and hidden.
#pragma once

#include "platform/widgets/form.h"

class TfmImageChoices : public TForm {
    Q_OBJECT
public:
    explicit TfmImageChoices(QWidget* parent = nullptr);
};

extern TfmImageChoices* fmImageChoices;
