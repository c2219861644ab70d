// The fmToolButtonUndock window; created once at start, then only shown and hidden.
#pragma once

#include "platform/widgets/form.h"

class TfmToolButtonUndock : public TForm {
    Q_OBJECT
public:
    explicit TfmToolButtonUndock(QWidget* parent = nullptr);
};

extern TfmToolButtonUndock* fmToolButtonUndock;
