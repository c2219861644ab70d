// The fmTimedMessage window; created once at start, then only shown and hidden.
#pragma once

#include "platform/widgets/form.h"

class TfmTimedMessage : public TForm {
    Q_OBJECT
public:
    explicit TfmTimedMessage(QWidget* parent = nullptr);
};

extern TfmTimedMessage* fmTimedMessage;
