/*
 * Shows a picture's hint as a tool tip after a delay and keeps the picture's ordinary tool tip
 * from appearing. Entering a picture records its page, address and name and starts a single-shot
 * timer; the timeout shows the hint only if the picture can still be found. Leaving it, or
 * pressing the mouse on its page, stops the timer and hides the tip.
 */
#include "placement/balloon_hint.h"

#include "plan/plan_page.h"

#include <QHelpEvent>
#include <QToolTip>

PlanBalloonHint::PlanBalloonHint(QObject* parent) : QObject(parent) {
    showTimer_.setSingleShot(true);
    showTimer_.setTimerType(Qt::PreciseTimer);
    showTimer_.setInterval(ShowAfterMs);
    connect(&showTimer_, &QTimer::timeout, this, &PlanBalloonHint::open);
}

void PlanBalloonHint::setDelays(int showAfterMs, int hideAfterMs) {
    showTimer_.setInterval(showAfterMs);
    hideAfter_ = hideAfterMs;
}

void PlanBalloonHint::enter(PlanPage& page, const PlanItem* picture) {
    if (!picture)
        return;
    // Installing again only moves the filter to the front, so each surface has it once.
    page.surface()->installEventFilter(this);
    page_ = &page;
    name_ = picture->Name();
    takenOver_.insert(picture, name_);
    target_ = picture;
    showTimer_.start();
}

void PlanBalloonHint::leave(const PlanItem* picture) {
    // A leave that arrives late, after another picture was entered, must not close the newer
    // balloon.
    if (!picture || picture != target_)
        return;
    showTimer_.stop();
    target_ = nullptr;
    QToolTip::hideText();
}

const PlanItem* PlanBalloonHint::target() const {
    // The picture may have been deleted during the delay, so its pointer is only compared, never
    // followed, until the page finds the same address under the saved name.
    if (!target_ || !page_ || page_->findItem(name_) != target_)
        return nullptr;
    return target_;
}

bool PlanBalloonHint::eventFilter(QObject* watched, QEvent* event) {
    auto* surface = qobject_cast<PlanSurface*>(watched);
    if (!surface)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::ToolTip: {
        // The balloon keeps its own time over the pictures it opened for.
        const auto* help = static_cast<QHelpEvent*>(event);
        if (const PlanItem* under = surface->page()->itemAt(help->pos());
            under && takenOver_.value(under) == under->Name())
            return true;
        break;
    }
    case QEvent::MouseButtonPress:
        if (surface->page() == page_)
            leave(target_);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void PlanBalloonHint::open() {
    const PlanItem* picture = target();
    if (!picture || !picture->isVisible() || !page_->isVisible() || picture->Hint().isEmpty())
        return;
    QWidget* surface = page_->surface();
    // The balloon hangs from the middle of the lower edge: a picture at (100, 50), 40 wide and 30
    // high, gives (120, 80) on the surface.
    const QPoint below =
        surface->mapToGlobal(picture->pos() + QPoint(picture->width() / 2, picture->height()));
    QToolTip::showText(below, picture->Hint(), surface, picture->geometry(), hideAfter_);
}
