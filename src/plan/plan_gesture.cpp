/*
 * Detects that a press has lost its mouse grab, and turns a release into the data of a drop. A
 * PressWatch filters the application's events from construction to destruction and latches what it
 * sees, so a popup already closed still counts. planDropOfRelease refuses Shift-only releases and
 * leaves the rest to planDropOf, which adds the scroll allowances.
 */
#include "plan/plan_gesture.h"

#include "plan/drop_rules.h"
#include "plan/plan_page.h"
#include "plan/plan_view.h"
#include "services/settings_face.h"

#include <QApplication>
#include <QEvent>

PressWatch::PressWatch() {
    qApp->installEventFilter(this);
}

PressWatch::~PressWatch() {
    qApp->removeEventFilter(this);
}

bool PressWatch::grabTaken() const {
    return opened_ || QApplication::activePopupWidget() || QApplication::activeModalWidget();
}

bool PressWatch::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::WindowBlocked:
        opened_ = true;
        break;
    case QEvent::Show:
        if (auto* w = qobject_cast<QWidget*>(watched);
            w && w->isWindow() && (w->isModal() || w->windowType() == Qt::Popup))
            opened_ = true;
        break;
    default:
        break;
    }
    // Returning false lets the event go on to its receiver.
    return false;
}

bool PlanGesture::itemAlive(const PlanView& view) const {
    // The page is asked by name, so the stored pointer is never dereferenced.
    return item && !name.isEmpty() && view.hasItem(name);
}

PlanDrop planDropOf(const PlanView& view, QPoint release, QPoint press, int step) {
    const QSize range = view.rangeSize();
    const QSize viewport = view.viewportSize();
    return {release, press, step,
            QSize(scrollAllowanceOf(range.width(), viewport.width()),
                  scrollAllowanceOf(range.height(), viewport.height()))};
}

std::optional<PlanDrop> planDropOfRelease(PlanPage& page, const PlanMouse& m, QPoint press) {
    // Tested before unsetCursor, so a Shift-only release leaves the pointer as it is.
    if (exactlyShiftKey(shiftStateOf(m.buttons, m.modifiers)))
        return std::nullopt;
    page.content()->unsetCursor();
    return planDropOf(page, m.pos, press, snapStep());
}
