// Looking at a plan: the grid on its surface, the grid switch, the zoom buttons (through the plan
// details window) and the mouse wheel over plans and plan check lists.
#include "common/colours.h"
#include "plan/fm_plan_tab_details.h"
#include "plan/plan_geometry.h"
#include "plan/plan_page.h"
#include "plan/plan_pictures.h"
#include "plan/plan_wheel_hook.h"
#include "services/settings_face.h"
#include "services/window_registry.h"
#include "shell/main_form.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

// The grid is painted first so that the lines lie over it. Until a line painter is installed, only
// the grid is drawn.
void TfmMainForm::GridImageRepaint(PlanPage& page, QPainter& canvas) {
    DrawGridOnTabPaintBox(page, canvas);
    // The line renderer installs itself here (DrawLinesOnTabPaintBox).
    if (const auto& lines = PlanPage::linePainter())
        lines(page, canvas);
}

void TfmMainForm::DrawGridOnTabPaintBox(PlanPage& page, QPainter& canvas) {
    if (!gridVisible())
        return;
    // Empty boxes read as 0: no spacing draws no lines, no offset starts at the edge.
    drawPlanGrid(canvas, page.surface()->size(), gridOffset(), gridSize(),
                 colorFromStored(gridColour()), gridStyle());
}

// The setting is switched even with no plan active; it then shows the next time a plan is painted.
void TfmMainForm::btViewGridClick() {
    setGridVisible(!gridVisible());
    if (PlanPage* page = ActivePlanPage())
        page->repaint();
}

// The Tag tells ZoomPlanInOut the direction. It has to go back to 0, or the next zoom out would be
// taken as another zoom in.
void TfmMainForm::btPlanZoomInClick() {
    btPlanZoomIn->Tag = 1;
    ZoomPlanInOut();
    btPlanZoomIn->Tag = 0;
}

// The step goes down because btPlanZoomIn's Tag is 0, which is the only one ZoomPlanInOut tests.
void TfmMainForm::btPlanZoomOutClick() {
    btPlanZoomOut->Tag = 1;
    ZoomPlanInOut();
    btPlanZoomOut->Tag = 0;
}

// Zooms by operating the plan details window: open it, change its percentage, resize the picture,
// then press its save button.
void TfmMainForm::ZoomPlanInOut() {
    PlanPage* page = ActivePlanPage();
    if (!page)
        return;
    hideWindow("fmSelectedComponents");
    btNameTabClick();
    TfmPlanTabDetails& details = *fmPlanTabDetails;
    // Text that is not a whole number, or an empty field, reads as 0 here.
    const int p = details.edZoomPercentage->text().toInt();
    details.edZoomPercentage->setText(
        QString::number(steppedZoomPercent(p, btPlanZoomIn->Tag == 1)));
    details.lbChanges->setText("Z");
    // The picture control takes the new size at once; its picture is drawn anew later.
    TImage* picture = page->planImage();
    // The field is read again to get the stepped value. 125 gives (125 - 100) / 100 + 1 = 1.25,
    // and 80 gives 0.8.
    const double f = (details.edZoomPercentage->text().toDouble() - 100) / 100 + 1;
    picture->setStretch(true);
    // Measured from pictureSize, not from the control's present size, so the factor is not applied
    // on top of an earlier resize.
    picture->resize(zoomedLength(picture->pictureSize().width(), f),
                    zoomedLength(picture->pictureSize().height(), f));
    details.btSaveClick();
}

// The event is cast unchecked, so only wheel events may be passed in.
bool TfmMainForm::aeMouseWheelMessage(QObject* receiver, QEvent* event) {
    Q_UNUSED(receiver);
    auto* wheel = static_cast<QWheelEvent*>(event);
    // Some systems report a wheel turned with a modifier key held as horizontal movement, so x is
    // used when y is 0.
    const int delta =
        wheel->angleDelta().y() != 0 ? wheel->angleDelta().y() : wheel->angleDelta().x();
    if (QWidget* focused = QApplication::focusWidget()) {
        const QString name = focused->objectName();
        if ((name == "cbSelectTabItems" || name == "cbSelectPlanTabs") && delta != 0) {
            // One arrow key press per wheel event, whatever its size: a delta of -120 moves the
            // list one entry down.
            const int key = delta < 0 ? Qt::Key_Down : Qt::Key_Up;
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(focused, &press);
        }
    }
    if (aeMouseWheel->Tag != 0) {
        if (PlanPage* page = ActivePlanPage()) {
            // Either source is enough: the keyboard's state now or the modifiers carried by the
            // event.
            const bool shift = QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier ||
                               wheel->modifiers() & Qt::ShiftModifier;
            QScrollBar* bar = wheelScrollsVertically(shift, aeMouseWheel->shiftToggle())
                                  ? page->scrollBox()->verticalScrollBar()
                                  : page->scrollBox()->horizontalScrollBar();
            // The scroll bar itself limits the value to its range, so no check is needed at the
            // ends.
            bar->setValue(bar->value() + wheelScrollDelta(delta));
        }
    }
    // The result is false even when a list or plan has moved.
    return false;
}

void TfmMainForm::HelpwithScrollingPlanslargerthanthescreenClick() {
    ShowTimedMessage("Plan Scolling ... 3 options",
                     "* Hold down Ctrl key and drag plan\n* Use scroll bars at top and right of "
                     "screen\n* Mouse wheel - press Shift to change orientation",
                     "Show", 10000);
}
