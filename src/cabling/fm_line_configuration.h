// The fmLineConfiguration window; created once at start, then only shown and hidden.
#pragma once

#include "platform/widgets/form.h"

class TfmLineConfiguration : public TForm {
    Q_OBJECT
public:
    explicit TfmLineConfiguration(QWidget* parent = nullptr);
};

extern TfmLineConfiguration* fmLineConfiguration;
