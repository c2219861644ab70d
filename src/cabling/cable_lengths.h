// The lengths a plan's lines take from its measurement markers: each cable path segment's metres
// on its first end, each measurement item's filled text on its second end. A plain function over
// the lines table, called by the main window's recalculation.
#pragma once

class VirtualTable;

struct PlanLineLengthsInput {
    int plan = 0;            // the plan's TabLocationTag
    int markerDistance = -1; // pixels between the plan's two markers; below 1 nothing is measured
    double measurementMtrs = 0; // the metres the user gave for that distance
};

struct PlanLineLengthsResult {
    bool measured = false; // a measurement item was filled in (its plan is to be repainted)
};

// Writes CableLengthRun on the first end of every cable path segment of the plan and the filled
// template on the second end of every measurement item, leaving rows that already hold the value
// untouched.
PlanLineLengthsResult writePlanLineLengths(const PlanLineLengthsInput& in, VirtualTable& lines);
