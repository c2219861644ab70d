// The fmSystemInformation window; created once at start, then only shown and hidden.
#pragma once

#include "platform/widgets/form.h"

class TfmSystemInformation : public TForm {
    Q_OBJECT
public:
    explicit TfmSystemInformation(QWidget* parent = nullptr);
};

extern TfmSystemInformation* fmSystemInformation;
