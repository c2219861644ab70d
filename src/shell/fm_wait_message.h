// The fmWaitMessage window; created once at start, then only shown and hidden.
#pragma once

#include "platform/widgets/form.h"

class TfmWaitMessage : public TForm {
    Q_OBJECT
public:
    explicit TfmWaitMessage(QWidget* parent = nullptr);
};

extern TfmWaitMessage* fmWaitMessage;
