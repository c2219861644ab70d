// A message that hides itself a given time after it was last painted. Created once at start, then
// only shown and hidden (TfmMainForm::ShowTimedMessage). Its Tag is 1 until it has been shown once.
#pragma once

#include "platform/widgets/form.h"
#include "platform/widgets/tagged.h"

class TfmTimedMessage : public TForm {
    Q_OBJECT
public:
    explicit TfmTimedMessage(QWidget* parent = nullptr);

    TLabel* lbMessage = nullptr;
    TTimer* Timer = nullptr;

    void TimerTimer();

protected:
    void FormShow() override;
    void FormPaint() override;
};

extern TfmTimedMessage* fmTimedMessage;
