/*
 * Turns two mouse drags on a plan into actions: Shift with the left button draws a selection band,
 * Ctrl with the left button scrolls the plan. A press chooses the state, and move and release act
 * on that state, not on the keys still held. The drag's points are kept as text in the main form's
 * labels, in plan coordinates, so they stay valid while the plan scrolls.
 */
#include "placement/band_selection_tool.h"

#include "cabling/fm_line_configuration.h"
#include "placement/fm_placed_components_edit.h"
#include "placement/fm_selected_components.h"
#include "placement/fm_tab_replication.h"
#include "plan/fm_plan_tab_details.h"
#include "plan/plan_page.h"
#include "platform/table/virtual_table.h"
#include "platform/widgets/shown.h"
#include "shell/main_form.h"

#include <QPainter>

namespace {

// Both values must match exactly: a second button held down, or Shift and Ctrl together, matches
// neither drag.
bool exactlyLeftWithKey(const PlanMouse& m, Qt::KeyboardModifier key) {
    return (m.buttons | m.button) == Qt::LeftButton && m.modifiers == key;
}

// The tool windows while which no band is started.
bool bandWindowsOpen() {
    return isShown(fmSelectedComponents) || isShown(fmLineConfiguration) ||
           isShown(fmPlacedComponentsEdit) || isShown(fmPlanTabDetails) ||
           isShown(fmTabReplication);
}

QPoint labelsPoint(const TLabel* x, const TLabel* y) {
    return QPoint(x->text().toInt(), y->text().toInt());
}

} // namespace

SelectionBand::SelectionBand(QWidget* viewport) : QWidget(viewport) {
    setObjectName("SelectionBand");
    // The band lies over the plan, so it must let mouse events through or it would take them from
    // the drag that draws it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void SelectionBand::setCorners(QPoint start, QPoint end) {
    // Normalizing lets the user drag up or to the left as well.
    setGeometry(QRect(start, end).normalized());
    raise();
    show();
    update();
}

void SelectionBand::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QPen pen(QColor(0xFF, 0, 0), 1, Qt::DashDotDotLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // The outline is drawn one pixel past the given size, so a band 100 wide needs a rectangle of
    // 99 to keep its right edge on the last column.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

bool BandSelectionTool::claims(const PlanMouse& m) {
    return m.onSurface &&
           (exactlyLeftWithKey(m, Qt::ShiftModifier) || exactlyLeftWithKey(m, Qt::ControlModifier));
}

void BandSelectionTool::press(PlanPage& page, const PlanMouse& m) {
    // Clears a drag that never got its release before a new one begins.
    cancel(page);
    TfmMainForm& f = *form_;
    if (exactlyLeftWithKey(m, Qt::ShiftModifier)) {
        if (bandWindowsOpen() || f.btSelectHelp->isHidden())
            return;
        f.lbStartX->setText(QString::number(m.planPos.x()));
        f.lbEndX->setText(QString::number(m.planPos.x()));
        f.lbStartY->setText(QString::number(m.planPos.y()));
        f.lbEndY->setText(QString::number(m.planPos.y()));
        page.surface()->Tag = 1;
        state_ = State::Band;
        showBand(page, m.planPos, m.planPos);
    } else if (exactlyLeftWithKey(m, Qt::ControlModifier)) {
        f.lbStartX->setText(QString::number(m.planPos.x()));
        f.lbStartY->setText(QString::number(m.planPos.y()));
        // A plan without a picture does not scroll this way.
        if (f.vtPlanDetails->locate("TabSheetNumber", page.Tag) &&
            !f.vtPlanDetails->asString("TabSheetImage").isEmpty()) {
            page.surface()->Tag = 2;
            state_ = State::Scrolling;
            page.content()->setCursor(Qt::PointingHandCursor);
        }
    }
}

void BandSelectionTool::move(PlanPage& page, const PlanMouse& m) {
    TfmMainForm& f = *form_;
    if (state_ == State::Band) {
        f.lbEndX->setText(QString::number(m.planPos.x()));
        f.lbEndY->setText(QString::number(m.planPos.y()));
        showBand(page, labelsPoint(f.lbStartX, f.lbStartY), m.planPos);
    } else if (state_ == State::Scrolling) {
        // With the plan grabbed at 300 and scrolled by 100, moving the pointer 20 right reads 320,
        // so the scroll becomes 300 + 100 - 320 = 80 and point 300 is under the pointer again.
        const QPoint scroll = page.scrollPosition();
        // The plan point grabbed at the press stays under the pointer.
        page.setScrollPosition(labelsPoint(f.lbStartX, f.lbStartY) + scroll - m.planPos);
    }
}

void BandSelectionTool::release(PlanPage& page, const PlanMouse& m) {
    TfmMainForm& f = *form_;
    const State was = state_;
    // Going idle and removing the band first means that a cancel arriving during the selection
    // returns at once and leaves the labels alone; they are zeroed only afterwards.
    state_ = State::Idle;
    if (was == State::Band && !bandWindowsOpen() && !f.btSelectHelp->isHidden()) {
        f.lbEndX->setText(QString::number(m.planPos.x()));
        f.lbEndY->setText(QString::number(m.planPos.y()));
        removeBand();
        f.SelectSurroundedComponents();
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
    // Corners are plan points, while the band is a child of the viewport: plan point 300 with a
    // scroll of 100 is drawn at 200.
    const QPoint scroll = page.scrollPosition();
    band_->setCorners(start - scroll, end - scroll);
}

void BandSelectionTool::removeBand() {
    // Relies on band_ becoming null when the widget is deleted: release can call this twice, and
    // showBand tests it before making a new band.
    delete band_.data();
}

void BandSelectionTool::resetLabels(PlanPage& page) {
    TfmMainForm& f = *form_;
    for (TLabel* l : {f.lbStartX, f.lbStartY, f.lbEndX, f.lbEndY})
        l->setText("0");
    page.surface()->Tag = 0;
    page.content()->unsetCursor();
}
