// The wait window and the self-closing message of the main window.
#include "platform/widgets/screen_fit.h"
#include "services/fm_timed_message.h"
#include "services/fm_wait_message.h"
#include "shell/main_form.h"

#include <QCoreApplication>

void TfmMainForm::ShowWaitMessage(const QString& Msg, const QString& Mode) {
    if (Mode != "Show") {
        fmWaitMessage->hide();
        return;
    }
    fmWaitMessage->lbWaitMessage->setText(Msg);
    fmWaitMessage->adjustSize();
    placeWindow(fmWaitMessage, centredOn(this));
    fmWaitMessage->show();
    fmWaitMessage->raise();
    // Painted now: the caller's long job holds the user-interface thread from here on.
    fmWaitMessage->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfmMainForm::ShowTimedMessage(const QString& Caption, const QString& Msg, const QString& Mode,
                                   int Milliseconds) {
    if (Mode != "Show") {
        fmTimedMessage->hide();
        return;
    }
    fmTimedMessage->setCaption(Caption);
    fmTimedMessage->lbMessage->setFixedWidth(300);
    fmTimedMessage->lbMessage->setText(Msg);
    // An interval of 0 means no countdown: the message stays until it is hidden by a call.
    fmTimedMessage->Timer->setInterval(Milliseconds);
    if (Milliseconds == 0)
        fmTimedMessage->Timer->stop();
    fmTimedMessage->show();
    fmTimedMessage->raise();
    fmTimedMessage->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
