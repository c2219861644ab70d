// The fmSelectedComponents window; created once at start, then only shown and hidden.
#pragma once

#include "platform/widgets/form.h"

class TfmSelectedComponents : public TForm {
    Q_OBJECT
public:
    explicit TfmSelectedComponents(QWidget* parent = nullptr);
};

extern TfmSelectedComponents* fmSelectedComponents;
