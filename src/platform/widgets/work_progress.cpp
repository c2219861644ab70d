#include "platform/widgets/work_progress.h"

#include "platform/widgets/screen_fit.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace {

int showAfterMs = 1000;

// Paints what changed and handles the window system's own events (a new window's first
// exposure), without user input, timers or sockets: a timer's job (an automatic save) must not
// run in the middle of work that holds the project's tables in a state of its own.
void paintPending() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                    QEventLoop::ExcludeSocketNotifiers |
                                    QEventLoop::X11ExcludeTimers);
}

} // namespace

ProgressWindow::ProgressWindow(QWidget* over, const QString& caption)
    : TForm(over ? over->window() : nullptr,
            Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("fmWorkProgress");
    setCaption(caption);
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* layout = new QVBoxLayout(this);
    lbProgressText = new QLabel(this);
    lbProgressText->setObjectName("lbProgressText");
    pbProgress = new QProgressBar(this);
    pbProgress->setObjectName("pbProgress");
    pbProgress->setTextVisible(true);
    layout->addWidget(lbProgressText);
    layout->addWidget(pbProgress);
    const int width = fontMetrics().averageCharWidth() * 48;
    lbProgressText->setMinimumWidth(width);
}

WorkProgress::WorkProgress(QWidget* over, const QString& caption) : over_(over), caption_(caption) {
    clock_.start();
}

WorkProgress::WorkProgress(QProgressBar* bar) : bar_(bar) {
    clock_.start();
}

WorkProgress::~WorkProgress() {
    if (window_) {
        window_->hide();
        delete window_;
    }
}

void WorkProgress::setShowAfterForTesting(int milliseconds) {
    showAfterMs = milliseconds;
}

bool WorkProgress::dueToShow(int done, int total) const {
    const qint64 elapsed = clock_.elapsed();
    if (elapsed >= showAfterMs)
        return true;
    // Judged by the pace so far, as soon as a step has finished: long work shows from its start.
    return done > 0 && total > done && elapsed * total / done >= showAfterMs;
}

void WorkProgress::update(const QString& text, int done, int total) {
    QProgressBar* bar = bar_;
    QWidget* shown = bar;
    if (!bar) {
        if (!window_ && !dueToShow(done, total))
            return;
        if (!window_) {
            window_ = new ProgressWindow(over_, caption_);
            window_->adjustSize();
            const QRect around =
                over_ ? over_->window()->frameGeometry() : window_->screen()->availableGeometry();
            QRect placed(QPoint(), window_->size());
            placed.moveCenter(around.center());
            window_->move(placed.topLeft());
            keepWithinScreen(window_);
            window_->show();
        }
        window_->lbProgressText->setText(text);
        bar = window_->pbProgress;
        shown = window_;
    }
    bar->setRange(0, std::max(total, 1));
    bar->setValue(std::clamp(done, 0, std::max(total, 1)));
    if (!bar_ || bar->isVisible())
        paint(shown);
}

void WorkProgress::paint(QWidget* shown) {
    shown->repaint();
    paintPending();
}
