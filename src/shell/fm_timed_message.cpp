/*
 * Sets the window's object name; fmTimedMessage starts null and the constructor leaves it so.
 */
#include "shell/fm_timed_message.h"

TfmTimedMessage* fmTimedMessage = nullptr;

TfmTimedMessage::TfmTimedMessage(QWidget* parent) : TForm(parent) {
    setObjectName("fmTimedMessage");
}
