/*
 * Decides what letting go of a dragged line end means and carries it out on the line rows and on
 * the plan's pictures. The checks for a click, a stay and a linked end each return before anything
 * is changed. The table's current row is shared state: it must be the pressed end on entry, and
 * the later steps move it to the partner and back.
 */
#include "cabling/line_end_drop.h"

#include "cabling/measurement_scale.h"
#include "plan/drop_rules.h"
#include "plan/plan_view.h"
#include "platform/table/virtual_table.h"

#include <algorithm>

namespace {

QString endName(int tag) {
    return "LineEnd" + QString::number(tag);
}

// Moves the picture of the end tag by delta, when it is on the page.
void shiftPicture(PlanView& view, int tag, QPoint delta) {
    const QString name = endName(tag);
    if (view.hasItem(name))
        view.moveItem(name, view.itemRect(name).topLeft() + delta);
}

// The measurement item's text from the two ends' places: written to its higher end.
void remeasure(VirtualTable& lines, int pressedTag, int otherTag, double metres, int pixels) {
    // The current row must be the pressed end, already moved. The template is read from the lower
    // tag and the result written to the higher: with tags 7 and 8, row 7 keeps the template for
    // the next drop and row 8 gets the text.
    const QPoint a(lines.asInteger("LocationX"), lines.asInteger("LocationY"));
    if (!lines.locate("LineTag", otherTag))
        return;
    const QPoint b(lines.asInteger("LocationX"), lines.asInteger("LocationY"));
    lines.locate("LineTag", std::min(pressedTag, otherTag));
    const auto text = measurementText(lines.asString("Text"), a, b, metres, pixels);
    if (text && lines.locate("LineTag", std::max(pressedTag, otherTag))) {
        lines.edit();
        lines.setValue("Text", *text);
        lines.post();
    }
}

} // namespace

LineEndDrop dropLineEnd(VirtualTable& lines, PlanView& view, const PlanDrop& drop,
                        double planMetres, int markerPixels) {
    LineEndDrop result;
    result.pressedTag = lines.asInteger("LineTag");
    result.otherTag = lines.asInteger("OtherEndTag");
    // Comes before the stay-in-place check, which would report a release inside the end's own box
    // as Stayed.
    if (drop.release == drop.press) {
        result.outcome = ItemDrop::Click;
        return result;
    }
    // Measured from the middle of the 16-pixel end: a release at (30, 5) gives (22, -3).
    const QPoint delta = drop.release - QPoint(LineEndSize / 2, LineEndSize / 2);
    if (dropStaysInPlace(delta.x(), delta.y(), LineEndSize, LineEndSize))
        return result;
    if (!lines.asString("ComponentLink").isEmpty()) {
        result.linked = true;
        return result;
    }
    result.outcome = ItemDrop::Moved;
    const int pressed = result.pressedTag;
    const int other = result.otherTag;
    const int kind = lines.asInteger("LinePath");
    // A memo box is anchored at its lower end: dragging the higher end moves the lower one.
    const bool memo =
        kind == MemoItemKind && !lines.asString("MemoText").isEmpty() && pressed > other;
    if (memo)
        lines.locate("LineTag", other);
    // Dragging the higher end leaves the lower one where it is, so that resizes the image box
    // instead of moving it.
    const bool imageItem = kind == ImageItemKind && lines.asInteger("LineTag") < other;
    const QPoint scroll = view.scrollPosition();
    const QSize page = view.pageSize();
    const QPoint n(droppedShown(lines.asInteger("LocationX"), delta.x(), scroll.x(),
                                page.width() - LineEndSize - drop.allowance.width(), drop.step),
                   droppedShown(lines.asInteger("LocationY"), delta.y(), scroll.y(),
                                page.height() - LineEndSize - drop.allowance.height(), drop.step));
    view.moveItemShown(endName(pressed), n);
    lines.edit();
    // Shown positions leave out the scroll, so it is added back for the row: shown 40 at scroll
    // 100 is stored as 140.
    lines.setValue("LocationX", n.x() + scroll.x());
    lines.setValue("LocationY", n.y() + scroll.y());
    lines.post();
    if (memo) {
        shiftPicture(view, other, delta);
        lines.locate("LineTag", pressed);
    }
    if (imageItem && lines.locate("LineTag", other)) {
        shiftPicture(view, other, delta);
        lines.edit();
        lines.setValue("LocationX", lines.asInteger("LocationX") + delta.x());
        lines.setValue("LocationY", lines.asInteger("LocationY") + delta.y());
        lines.post();
        lines.locate("LineTag", pressed);
    }
    if (kind == MeasurementItemKind) {
        remeasure(lines, pressed, other, planMetres, markerPixels);
        // remeasure can end on the partner's row.
        lines.locate("LineTag", pressed);
    }
    return result;
}
