// The wait window and the timed message.
#include "services/fm_timed_message.h"
#include "services/fm_wait_message.h"
#include "shell/main_form.h"
#include "support/program_windows_fixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// Records when the timed message was painted and when it was hidden.
class PaintWatch : public QObject {
public:
    QElapsedTimer clock;
    qint64 lastPaint = -1;
    qint64 hiddenAt = -1;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            lastPaint = clock.elapsed();
        if (e->type() == QEvent::Hide && hiddenAt < 0)
            hiddenAt = clock.elapsed();
        return false;
    }
};

class MessageWindows : public ProgramWindowsFixture {
protected:
    // Runs the event loop until the condition holds or ten seconds have passed.
    template <class F> bool waitFor(F condition) {
        QElapsedTimer t;
        t.start();
        while (!condition() && t.elapsed() < 10000) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(5);
        }
        return condition();
    }
};

TEST_F(MessageWindows, WaitMessageShowsItsTextAndHidesOnAnyOtherMode) {
    EXPECT_EQ(fmWaitMessage->Caption(), "Please Wait ...");
    fmMainForm->ShowWaitMessage("Loading plan ...", "Show");
    EXPECT_TRUE(fmWaitMessage->isVisible());
    EXPECT_EQ(fmWaitMessage->lbWaitMessage->text(), "Loading plan ...");
    fmMainForm->ShowWaitMessage("", "show"); // the mode must be exactly "Show"
    EXPECT_FALSE(fmWaitMessage->isVisible());
}

TEST_F(MessageWindows, TimedMessageIsPlacedOnItsFirstShowingOnly) {
    EXPECT_EQ(fmTimedMessage->Tag, 1);
    fmMainForm->ShowTimedMessage("Confirmation ...", "Project saved", "Show", 0);
    EXPECT_EQ(fmTimedMessage->Tag, 0);
    EXPECT_EQ(fmTimedMessage->Caption(), "Confirmation ...");
    EXPECT_EQ(fmTimedMessage->lbMessage->text(), "Project saved");
    EXPECT_EQ(fmTimedMessage->width(), 400);
    const QRect main = fmMainForm->frameGeometry();
    EXPECT_EQ(fmTimedMessage->pos(), QPoint(main.left() + main.width() - 500, main.top() + 100));
    fmTimedMessage->move(10, 20);
    fmMainForm->ShowTimedMessage("Information ...", "Again", "Hide", 0);
    EXPECT_FALSE(fmTimedMessage->isVisible());
    fmMainForm->ShowTimedMessage("Information ...", "Again", "Show", 0);
    EXPECT_EQ(fmTimedMessage->pos(), QPoint(10, 20));
    // With 0 ms it stays until hidden by a call.
    QApplication::processEvents();
    QThread::msleep(50);
    QApplication::processEvents();
    EXPECT_TRUE(fmTimedMessage->isVisible());
    // Its text is shown as given, plain: a name the user typed keeps its "\" and its "<".
    fmMainForm->ShowTimedMessage("Confirmation ...", "Profile : <b>A\\B</b>", "Show", 0);
    EXPECT_EQ(fmTimedMessage->lbMessage->text(), "Profile : <b>A\\B</b>");
    EXPECT_EQ(fmTimedMessage->lbMessage->textFormat(), Qt::PlainText);
}

TEST_F(MessageWindows, TimedMessageHidesTheGivenTimeAfterItsLastPainting) {
    PaintWatch watch;
    fmTimedMessage->installEventFilter(&watch);
    watch.clock.start();
    fmMainForm->ShowTimedMessage("Confirmation ...", "Saved", "Show", 300);
    ASSERT_TRUE(fmTimedMessage->isVisible());
    ASSERT_GE(watch.lastPaint, 0);

    // A later painting (the window uncovered) restarts the countdown.
    waitFor([&] { return watch.clock.elapsed() >= 150 || !fmTimedMessage->isVisible(); });
    const qint64 repaintedAt = watch.clock.elapsed();
    fmTimedMessage->repaint();
    ASSERT_TRUE(waitFor([&] { return !fmTimedMessage->isVisible(); }));
    fmTimedMessage->removeEventFilter(&watch);

    EXPECT_GE(watch.hiddenAt - watch.lastPaint, 300 - 2);
    EXPECT_GE(watch.lastPaint, repaintedAt);
    EXPECT_GE(watch.hiddenAt, repaintedAt + 300 - 2);
}

} // namespace
