// The fmEditComponentDetails window; created once at start, then only shown and hidden.
#pragma once

#include "platform/widgets/form.h"

class TfmEditComponentDetails : public TForm {
    Q_OBJECT
public:
    explicit TfmEditComponentDetails(QWidget* parent = nullptr);
};

extern TfmEditComponentDetails* fmEditComponentDetails;
