// The fmPlacedComponentsEdit window; created once at start, then only shown and hidden.
#pragma once

#include "platform/widgets/form.h"

class TfmPlacedComponentsEdit : public TForm {
    Q_OBJECT
public:
    explicit TfmPlacedComponentsEdit(QWidget* parent = nullptr);
};

extern TfmPlacedComponentsEdit* fmPlacedComponentsEdit;
