// The wait window shown while a long job holds the user-interface thread. Created once at start,
// then only shown and hidden (TfmMainForm::ShowWaitMessage).
#pragma once

#include "platform/widgets/form.h"
#include "platform/widgets/tagged.h"

class TfmWaitMessage : public TForm {
    Q_OBJECT
public:
    explicit TfmWaitMessage(QWidget* parent = nullptr);

    TLabel* lbWaitMessage = nullptr;
};

extern TfmWaitMessage* fmWaitMessage;
