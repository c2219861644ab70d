/*
 * Builds a small window with one centred green text that a layout keeps filling it. It has no
 * button or timer of its own, so the code that shows it must also hide it.
 */
#include "services/fm_wait_message.h"

#include "platform/widgets/make_control.h"

#include <QVBoxLayout>

TfmWaitMessage* fmWaitMessage = nullptr;

TfmWaitMessage::TfmWaitMessage(QWidget* parent)
    : TForm(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("fmWaitMessage");
    setCaption("Please Wait ...");
    auto* layout = new QVBoxLayout(this);
    makeControl(NAMED(lbWaitMessage), this, "Working ...");
    QFont font("Tahoma");
    font.setPixelSize(16);
    lbWaitMessage->setFont(font);
    QPalette palette = lbWaitMessage->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 128, 0));
    lbWaitMessage->setPalette(palette);
    lbWaitMessage->setAlignment(Qt::AlignCenter);
    layout->addWidget(lbWaitMessage);
    resize(360, 80);
}
