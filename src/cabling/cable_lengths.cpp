// The plan scale step and the cable run and measurement lengths written back to the line rows.
#include "cabling/cable_lengths.h"

#include "cabling/cable_path_details.h"
#include "cabling/fm_cable_calculations.h"
#include "cabling/fm_line_configuration.h"
#include "cabling/measurement_scale.h"
#include "common/number_text.h"
#include "common/text_fields.h"
#include "plan/current_plan.h"
#include "plan/plan_page.h"
#include "platform/dialogs/dialogs.h"
#include "platform/table/table_field.h"
#include "platform/table/table_pass_scope.h"
#include "platform/table/virtual_table.h"
#include "shell/main_form.h"

#include <cmath>

namespace {

QPoint locationOf(const VirtualTable& table) {
    return QPoint(table.asInteger("LocationX"), table.asInteger("LocationY"));
}

// The current plan's marked distance in metres (0 until the user enters one).
double currentMeasurementMtrs() {
    VirtualTable& details = *fmMainForm->vtPlanDetails;
    return details.isEmpty() ? 0.0 : details.asFloat("MeasurementMtrs");
}

// Straight-line distance on the plan: ends 30 apart across and 40 apart down give 50 pixels.
double segmentPixels(QPoint a, QPoint b) {
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    return std::sqrt(dx * dx + dy * dy);
}

} // namespace

// Has to run before the other methods of this class here: MarkerDistance reads the label made in
// it and GetCableRunLength fills the junction table.
void TfmCableCalculations::buildScaleControls() {
    lbMarkerDistance = new TLabel(this);
    lbMarkerDistance->setObjectName("lbMarkerDistance");
    lbMarkerDistance->setText("lbMarkerDistance");
    lbMarkerDistance->hide();
    vtCablePathJunctions = new VirtualTable("vtCablePathJunctions", this);
    defineCablePathJunctionsFields(*vtCablePathJunctions);
}

// Measures between the first two marker rows of plan TabNo and leaves the result in the hidden
// label, where MarkerDistance finds it. The label is set before either warning, so an unusable
// distance is stored as well.
void TfmCableCalculations::DistanceBetweenMeasurementMarkersOnPlan(int TabNo) {
    VirtualTable& placed = *fmMainForm->vtPlacedComponents;
    QVector<QPoint> markers;
    if (!placed.filtered()) {
        // All the rows are in view, in the index's order: they are read where they are, without
        // a filter put on and taken off again, which would sort the table and tell its views.
        const TableField typeField(placed, "ComponentTypeID"), planField(placed, "TabLocationTag"),
            xField(placed, "LocationX"), yField(placed, "LocationY");
        for (int r = 0, n = placed.recordCount(); r < n && markers.size() < 2; ++r)
            if (typeField.intAt(placed, r) == fmMainForm->acMeasurementMarker &&
                planField.intAt(placed, r) == TabNo)
                markers.append(QPoint(xField.intAt(placed, r), yField.intAt(placed, r)));
    } else {
        // A filter already on could hide marker rows, so it is replaced here by one that picks
        // only this plan's markers.
        const TablePassScope pass(placed);
        placed.setFilterPredicate(nullptr);
        placed.setFilter(QString("ComponentTypeID = %1 and TabLocationTag = %2")
                             .arg(fmMainForm->acMeasurementMarker)
                             .arg(TabNo));
        placed.setFiltered(true);
        for (placed.first(); !placed.eof() && markers.size() < 2; placed.next())
            markers.append(locationOf(placed));
    }

    const int d = markerDistance(markers);
    lbMarkerDistance->setText(QString::number(d));
    if (d < 0) {
        const int page =
            fmMainForm->imMeasurementMarker ? fmMainForm->imMeasurementMarker->Tag : -1;
        // Without a marker image page is -1, and a Tag past the last tab fails too; the current
        // page is then left alone and only the warning shows.
        if (page >= 0 && page < fmMainForm->pcComponents->count())
            fmMainForm->pcComponents->setCurrentIndex(page);
        Dialogs::message(MsgKind::Warning, markerSetUpWarning());
    } else if (d < kUsableMarkerDistance) {
        const bool configurationOpen = fmLineConfiguration && fmLineConfiguration->isVisible();
        Dialogs::message(MsgKind::Warning, markerPositionWarning(configurationOpen));
    }
}

// The label's text is the only store of the distance. Until a measurement has been made it holds
// the label's own name, which is no number, so the result is -1.
int TfmCableCalculations::MarkerDistance() const {
    return StrToIntDef(lbMarkerDistance->text(), -1);
}

// Takes the rows of one cable path two at a time, as the two ends of a segment, and puts each
// segment's metres on its junction row. The ends of a segment must therefore be neighbours in the
// table's current order.
double TfmCableCalculations::GetCableRunLength(const QString& CablePathID) {
    VirtualTable& lines = *fmMainForm->vtPlacedLines;
    const double mtrs = currentMeasurementMtrs();
    const int d = MarkerDistance();
    // The grids over the lines and the junctions follow the pass once, not every step of it.
    const ViewSignalsHeld held({&lines, vtCablePathJunctions});
    const TablePassScope pass(lines);
    // The identifier is matched by a predicate, so no quote in it can change the filter.
    lines.setFilter(QString());
    lines.setFilterPredicate(
        [CablePathID](const VirtualTable& t) { return t.asString("CablePathID") == CablePathID; });
    lines.setFiltered(true);
    lines.first();
    while (!lines.eof()) {
        const auto first = lines.bookmark();
        const QPoint a = locationOf(lines);
        lines.next();
        // On the last row next() has nowhere to go, so an unchanged bookmark means this end has no
        // second row to measure to.
        if (lines.bookmark() == first)
            break; // an end without its partner
        const QPoint b = locationOf(lines);
        // The cursor is on the second end here, so OtherEndTag points back at the first: a tag of
        // 41 looks for the junction "LineEnd41".
        const QString name = "LineEnd" + QString::number(lines.asInteger("OtherEndTag"));
        const auto metres = storedMetres(segmentPixels(a, b), mtrs, d);
        // With no metres, or no junction of that name, nothing is written; a length the junction
        // already had stays and still counts in the sum below.
        if (metres && vtCablePathJunctions->locate("ComponentName", name)) {
            const double value = std::max(*metres, 0.0);
            vtCablePathJunctions->edit();
            vtCablePathJunctions->setValue("CableLength", value);
            vtCablePathJunctions->setValue("CableLengthNoEdit", value);
            vtCablePathJunctions->post();
        }
        lines.next();
    }

    double sum = 0;
    // Adds up every junction row in view, not just those written above, then goes back to the
    // first row.
    for (vtCablePathJunctions->first(); !vtCablePathJunctions->eof(); vtCablePathJunctions->next())
        sum += vtCablePathJunctions->asFloat("CableLength");
    vtCablePathJunctions->first();
    return sum;
}

// Works only from the values passed in and the given table. Both passes read rows in pairs, so the
// two ends of a line must follow each other, and a marker distance of 0 or less leaves all lengths
// and texts as they were.
PlanLineLengthsResult writePlanLineLengths(const PlanLineLengthsInput& in, VirtualTable& lines) {
    const int plan = in.plan;
    const int d = in.markerDistance;
    const double mtrs = in.measurementMtrs;
    const TablePassScope pass(lines);
    lines.setFilterPredicate(nullptr);

    // Cable paths: the metres of each segment on its first end.
    lines.setFilter(QString("TabLocationTag = %1 and LinePath = 10").arg(plan));
    lines.setFiltered(true);
    lines.first();
    while (!lines.eof() && d > 0) {
        const auto first = lines.bookmark();
        const QPoint a = locationOf(lines);
        lines.next();
        if (lines.bookmark() == first)
            break; // an end without its partner
        const auto second = lines.bookmark();
        const double metres = *storedMetres(segmentPixels(a, locationOf(lines)), mtrs, d);
        // The length belongs on the first end but is known only after reading the second, so the
        // cursor goes back to write and then returns to the second to step on to the next pair.
        lines.gotoBookmark(first);
        // Null is tested separately so that a row without a length gets one even when it is 0; a
        // row already holding the same metres is not posted again.
        if (lines.isNull("CableLengthRun") || lines.asFloat("CableLengthRun") != metres) {
            lines.edit();
            lines.setValue("CableLengthRun", metres);
            lines.post();
        }
        lines.gotoBookmark(second);
        lines.next();
    }
    lines.setFilter(QString());

    // Measurement items: the template on the first end, the filled text on the second.
    bool measured = false;
    lines.setFilter(QString("TabLocationTag = %1 and LinePath = 12").arg(plan));
    lines.setFiltered(true);
    lines.first();
    while (!lines.eof() && d > 0) {
        const auto rowA = lines.bookmark();
        const QPoint a = locationOf(lines);
        // The end with the lower tag holds the template, whichever row comes first. With row A as
        // 6 (other end 5) and row B as 5 (other end 6), the template comes from B and the filled
        // text goes to A.
        const bool aFirst = lines.asInteger("LineTag") < lines.asInteger("OtherEndTag");
        const QString textA = lines.asString("Text");
        lines.next();
        if (lines.bookmark() == rowA)
            break; // an end without its partner
        const auto rowB = lines.bookmark();
        const QPoint b = locationOf(lines);
        const bool bFirst = lines.asInteger("LineTag") < lines.asInteger("OtherEndTag");
        const QString templ = aFirst ? textA : bFirst ? lines.asString("Text") : QString();
        const QString result = fillMeasurementTemplate(templ, *measureBetween(a, b, mtrs, d));
        // If neither end has the lower tag, the template is empty; if both do, secondEnd is
        // NoBookmark and nothing is written.
        const auto secondEnd = !aFirst ? rowA : (!bFirst ? rowB : NoBookmark);
        // Set for each complete pair, even when its text turns out unchanged.
        measured = true;
        if (lines.bookmarkValid(secondEnd)) {
            lines.gotoBookmark(secondEnd);
            const QString stored = lines.asString("Text");
            // Only the first 100 characters are compared: a row holding the first 100 of a
            // 130-character result counts as up to date and is not rewritten on each pass.
            if (stored != LeftCharacters(result, 100)) {
                lines.edit();
                lines.setValue("Text", result);
                lines.post();
            }
        }
        lines.gotoBookmark(rowB);
        lines.next();
    }
    return {measured};
}

// The markers are measured first because MarkerDistance only returns what that call stored. The
// page is repainted only when the plan has measurement items, not for changed cable lengths alone.
void TfmMainForm::RecalculatePlanCablePathLengths() {
    const int plan = currentPlanNumber(*this);
    fmCableCalculations->DistanceBetweenMeasurementMarkersOnPlan(plan);
    const PlanLineLengthsResult result = writePlanLineLengths(
        {plan, fmCableCalculations->MarkerDistance(), currentMeasurementMtrs()}, *vtPlacedLines);
    if (result.measured) {
        if (PlanPage* page = PlanPageOf(plan))
            page->repaint();
    }
}
