/*
 * Answers the menu's questions from the values and line rows handed in, changing no table and no
 * window; the main window's handlers fetch the inputs and display what comes back.
 */
#include "placement/measurement_markers.h"

#include "common/number_text.h"
#include "placement/placement_rules.h"
#include "platform/table/table_field.h"
#include "platform/table/virtual_table.h"

MarkerMenuItem cablePathDetailsItem(const QString& planCaption, bool calculationsShown,
                                    int markerDistance, double metres) {
    MarkerMenuItem item{"Cable Path Details - " + planCaption, true};
    // A distance of 200 with 1.5 metres leaves the entry enabled; with exactly 1 metre it is
    // disabled and the caption is replaced below.
    if (calculationsShown || markerDistance <= 0 || metres <= 1)
        item.enabled = false;
    if (metres <= 1)
        item.caption = "Please Set Marked Dimension";
    return item;
}

QString markerDeletionRefusal(const VirtualTable& lines, int plan) {
    const TableField planField(lines, "TabLocationTag");
    const TableField kindField(lines, "LinePath");
    bool measurements = false;
    for (int r = 0, n = lines.recordCount(); r < n; ++r) {
        if (planField.intAt(lines, r) != plan)
            continue;
        const int kind = kindField.intAt(lines, r);
        if (kind == CablePathKind)
            return "Measurement Markers cannot be deleted while the are Cable Paths defined on "
                   "this plan";
        // Only remembered, not returned at once, because a later row may be a cable path, whose
        // message takes precedence.
        measurements = measurements || kind == MeasurementItemKind;
    }
    if (measurements)
        return "Measurement Markers cannot be deleted while the are Plan Measurements defined on "
               "this plan";
    return QString();
}

QString dimensionText(double metres) {
    return FloatToStr(metres) + " mtrs";
}
