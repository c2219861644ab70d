#include "placement/balloon_hint.h"

#include <QEvent>
#include <QToolTip>
#include <QWidget>

PlanBalloonHint::PlanBalloonHint(QObject* parent) : QObject(parent) {
    showTimer_.setSingleShot(true);
    showTimer_.setTimerType(Qt::PreciseTimer);
    showTimer_.setInterval(ShowAfterMs);
    connect(&showTimer_, &QTimer::timeout, this, &PlanBalloonHint::open);
}

void PlanBalloonHint::enter(QWidget* picture) {
    if (!picture)
        return;
    // Installing again only moves the filter to the front, so each picture has it once.
    picture->installEventFilter(this);
    target_ = picture;
    showTimer_.start();
}

void PlanBalloonHint::leave(QWidget* picture) {
    if (picture != target_)
        return;
    showTimer_.stop();
    target_ = nullptr;
    QToolTip::hideText();
}

bool PlanBalloonHint::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ToolTip:
        return true; // the balloon keeps its own time
    case QEvent::MouseButtonPress:
    case QEvent::Hide:
        leave(qobject_cast<QWidget*>(watched));
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void PlanBalloonHint::open() {
    QWidget* picture = target_;
    if (!picture || !picture->isVisible() || picture->toolTip().isEmpty())
        return;
    const QPoint below = picture->mapToGlobal(QPoint(picture->width() / 2, picture->height()));
    QToolTip::showText(below, picture->toolTip(), picture, QRect(), HideAfterMs);
}
