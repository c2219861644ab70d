/*
 * Names the window object; fmWaitMessage stays null until code outside the constructor assigns it.
 */
#include "shell/fm_wait_message.h"

TfmWaitMessage* fmWaitMessage = nullptr;

TfmWaitMessage::TfmWaitMessage(QWidget* parent) : TForm(parent) {
    setObjectName("fmWaitMessage");
}
