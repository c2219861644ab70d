/*
 * Shows a short message that a timer takes away. FormShow places the window once, FormPaint fits
 * it to the text and restarts the countdown, and TimerTimer hides it. Tag carries the "not yet
 * placed" state from the constructor to the first FormShow.
 */
#include "services/fm_timed_message.h"

#include "platform/widgets/make_control.h"
#include "platform/widgets/screen_fit.h"
#include "services/main_window_face.h"

TfmTimedMessage* fmTimedMessage = nullptr;

TfmTimedMessage::TfmTimedMessage(QWidget* parent)
    : TForm(parent,
            Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint) {
    setObjectName("fmTimedMessage");
    setCaption("Information ...");
    Tag = 1;
    resize(384, 44);
    makeControl(NAMED(lbMessage), this);
    QFont font("Tahoma");
    font.setPixelSize(13);
    font.setBold(true);
    lbMessage->setFont(font);
    QPalette palette = lbMessage->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 128, 0));
    lbMessage->setPalette(palette);
    lbMessage->setWordWrap(true);
    // A message may carry what the user typed: it is shown as typed, never as markup.
    lbMessage->setTextFormat(Qt::PlainText);
    lbMessage->move(32, 13);
    makeControl(NAMED(Timer), this);
    Timer->setTimerType(Qt::PreciseTimer);
    Timer->setInterval(1000);
    connect(Timer, &QTimer::timeout, this, [this] { TimerTimer(); });
    Timer->start();
}

void TfmTimedMessage::FormShow() {
    if (Tag != 1)
        return;
    resize(400, height());
    if (mainWindowExists()) {
        const QRect main = mainWindowFrame();
        // Puts the right edge 100 pixels inside the main window's: with left 100 and width 1200, x
        // is 800 and the message ends at 1200 of 1300.
        move(main.left() + main.width() - 400 - 100, main.top() + 100);
        keepWithinScreen(this);
    }
    // Later showings skip the placing, so the window stays where the user moved it.
    Tag = 0;
}

void TfmTimedMessage::FormPaint() {
    lbMessage->setFixedWidth(300);
    lbMessage->setFixedHeight(lbMessage->heightForWidth(300));
    const int wanted = lbMessage->height() + 70;
    if (height() != wanted)
        resize(width(), wanted);
    // Every painting restarts the countdown, so the message stays up while it is looked at.
    Timer->stop();
    // An interval of 0 would fire as soon as the event loop is idle; leaving the timer stopped
    // keeps the message up instead.
    if (Timer->interval() != 0)
        Timer->start();
}

void TfmTimedMessage::TimerTimer() {
    hide();
}
