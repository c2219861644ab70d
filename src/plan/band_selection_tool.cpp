/*
 * Runs the mouse gestures as a small state machine: press picks the state from the modifier held,
 * move acts by that state, and release or cancel returns it to Idle. The corners live in the host
 * in plan coordinates; the scroll position is taken off only when the band widget, a child of the
 * viewport, is placed. While scrolling, the host's band start holds the grabbed plan point
 * instead.
 */
#include "plan/band_selection_tool.h"

#include "model/project_data.h"
#include "plan/plan_page.h"
#include "platform/table/virtual_table.h"

#include <QPainter>

namespace {

bool exactlyLeftWithKey(const PlanMouse& m, Qt::KeyboardModifier key) {
    // Joining the held buttons with the one that caused the event makes a second button fail the
    // comparison, as a second modifier does.
    return (m.buttons | m.button) == Qt::LeftButton && m.modifiers == key;
}

} // namespace

SelectionBand::SelectionBand(QWidget* viewport) : QWidget(viewport) {
    setObjectName("SelectionBand");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

QRegion SelectionBand::outline(const QRect& band) {
    // Leaves a ring one pixel wide: a 10 x 6 band less the 8 x 4 rectangle inside it.
    return QRegion(band) - QRegion(band.adjusted(1, 1, -1, -1));
}

void SelectionBand::setCorners(QPoint start, QPoint end) {
    const QRect band = QRect(start, end).normalized();
    // Only its outline is drawn, and only where it was and where it is now is the plan drawn
    // again: not all that the band covers as it grows and shrinks.
    const QRegion was = isVisible() ? outline(geometry()) : QRegion();
    setGeometry(band);
    // A band under 3 pixels wide or high has no inside, so all of it is outline and it needs no
    // mask.
    const QRect inside(QPoint(1, 1), band.size() - QSize(2, 2));
    if (inside.isEmpty())
        clearMask();
    else
        setMask(outline(band).translated(-band.topLeft()));
    if (!was.isEmpty() && parentWidget())
        parentWidget()->update(was);
    raise();
    show();
    update();
}

void SelectionBand::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QPen pen(QColor(0xFF, 0, 0), 1, Qt::DashDotDotLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // With a one-pixel pen drawRect reaches one pixel past the given width and height, hence the
    // reduction by 1.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

bool BandSelectionTool::claims(const PlanMouse& m) {
    return m.onSurface &&
           (exactlyLeftWithKey(m, Qt::ShiftModifier) || exactlyLeftWithKey(m, Qt::ControlModifier));
}

void BandSelectionTool::press(PlanPage& page, const PlanMouse& m) {
    // A gesture still open at a new press is ended without selecting.
    cancel(page);
    if (exactlyLeftWithKey(m, Qt::ShiftModifier)) {
        if (!host_.bandSelectionOffered())
            return;
        host_.setBandStart(m.planPos);
        host_.setBandEnd(m.planPos);
        page.surface()->Tag = 1;
        state_ = State::Band;
        showBand(page, m.planPos, m.planPos);
    } else if (exactlyLeftWithKey(m, Qt::ControlModifier)) {
        host_.setBandStart(m.planPos);
        // A plan without a picture does not scroll this way.
        if (data_.vtPlanDetails->locate("TabSheetNumber", page.Tag) &&
            !data_.vtPlanDetails->asString("TabSheetImage").isEmpty()) {
            page.surface()->Tag = 2;
            state_ = State::Scrolling;
            page.content()->setCursor(Qt::PointingHandCursor);
        }
    }
}

void BandSelectionTool::move(PlanPage& page, const PlanMouse& m) {
    if (state_ == State::Band) {
        host_.setBandEnd(m.planPos);
        showBand(page, host_.bandStart(), m.planPos);
    } else if (state_ == State::Scrolling) {
        const QPoint scroll = page.scrollPosition();
        // The plan point grabbed at the press stays under the pointer.
        page.setScrollPosition(host_.bandStart() + scroll - m.planPos);
    }
}

void BandSelectionTool::release(PlanPage& page, const PlanMouse& m) {
    const State was = state_;
    state_ = State::Idle;
    if (was == State::Band && host_.bandSelectionOffered()) {
        host_.setBandEnd(m.planPos);
        removeBand();
        // Runs before resetLabels, while both corners are still set in the host.
        host_.SelectSurroundedComponents();
    }
    removeBand();
    resetLabels(page);
}

void BandSelectionTool::cancel(PlanPage& page) {
    if (state_ == State::Idle && !band_)
        return;
    state_ = State::Idle;
    removeBand();
    resetLabels(page);
}

void BandSelectionTool::showBand(PlanPage& page, QPoint start, QPoint end) {
    if (!band_)
        band_ = new SelectionBand(page.scrollBox()->viewport());
    const QPoint scroll = page.scrollPosition();
    band_->setCorners(start - scroll, end - scroll);
}

void BandSelectionTool::removeBand() {
    // The QPointer becomes null when the widget dies, so a repeated call deletes null, which does
    // nothing.
    delete band_.data();
}

void BandSelectionTool::resetLabels(PlanPage& page) {
    host_.setBandStart({});
    host_.setBandEnd({});
    page.surface()->Tag = 0;
    page.content()->unsetCursor();
}
