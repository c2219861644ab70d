// The fmSubComponentCategories window; created once at start, then only shown and hidden.
#pragma once

#include "platform/widgets/form.h"

class TfmSubComponentCategories : public TForm {
    Q_OBJECT
public:
    explicit TfmSubComponentCategories(QWidget* parent = nullptr);
};

extern TfmSubComponentCategories* fmSubComponentCategories;
