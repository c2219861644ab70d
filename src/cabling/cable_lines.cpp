/*
 * Sets lines that join the same two components apart sideways and copies the result into a table.
 * Each place call shifts the caller's points and appends a row, while the running offsets stay on
 * the pair's first row, so the outcome depends on call order. fillCableLines then writes the rows
 * out in that order, by the field names that defineCableLinesFields adds.
 */
#include "cabling/cable_lines.h"

#include "platform/table/virtual_table.h"

#include <cmath>
#include <utility>

void CableLineSpacer::place(QPoint& a, QString& linkA, QPoint& b, QString& linkB, int width,
                            int colour, int style, const QString& cablePathId) {
    if (QString::compare(linkA, linkB, Qt::CaseSensitive) > 0) {
        std::swap(a, b);
        std::swap(linkA, linkB);
    }
    double dx = double(a.x()) - b.x();
    if (dx == 0)
        dx = 1; // a vertical pair: the offsets still go sideways
    const double dy = double(a.y()) - b.y();
    const double angle = std::atan(dy / dx);
    // atan gives only the slope, within a quarter turn either way, so s restores which side of b
    // the point a lies on.
    const int s = dx < 0 ? -1 : 1;
    const QString pair = linkA + linkB;

    const auto found = firstOfPair_.constFind(pair);
    if (found != firstOfPair_.constEnd()) {
        CableLine& first = lines_[found.value()];
        first.Count += 1;
        // Count already includes this line: the second and fourth go to the LHS, the third and
        // fifth to the RHS.
        if (first.Count % 2 == 0) {
            // With three level lines of width 3, the first leaves 3 / 2 = 1 in both sums, the
            // second moves 1 + 1 + 3 = 5 pixels to one side and the third 5 to the other.
            first.LHSAccum += 1 + width;
            const int sx = int(std::ceil(first.LHSAccum * std::sin(angle))) * s;
            const int sy = int(std::ceil(first.LHSAccum * std::cos(angle))) * s;
            a += QPoint(sx, -sy);
            b += QPoint(sx, -sy);
        } else {
            first.RHSAccum += 1 + width;
            const int sx = int(std::ceil(first.RHSAccum * std::sin(angle))) * s;
            const int sy = int(std::ceil(first.RHSAccum * std::cos(angle))) * s;
            a += QPoint(-sx, sy);
            b += QPoint(-sx, sy);
        }
    } else {
        // The index is taken before the append below, so it is the one this line's row will get.
        firstOfPair_.insert(pair, lines_.size());
    }

    CableLine line;
    line.CablePathID = cablePathId;
    line.ComponentIDs = pair;
    // The ends are stored as shifted, matching what the caller draws.
    line.X1 = a.x();
    line.Y1 = a.y();
    line.X2 = b.x();
    line.Y2 = b.y();
    line.Count = 1;
    line.LHSAccum = width / 2;
    line.RHSAccum = width / 2;
    line.LineColour = colour;
    line.LineStyle = style;
    line.LineWidth = width;
    lines_.append(line);
}

void CableLineSpacer::clear() {
    lines_.clear();
    // The hash holds indexes into lines_, so both must be emptied together.
    firstOfPair_.clear();
}

void defineCableLinesFields(VirtualTable& t) {
    t.addField("ComponentIDs", FieldType::String, 20);
    t.addField("X1", FieldType::Integer);
    t.addField("Y1", FieldType::Integer);
    t.addField("X2", FieldType::Integer);
    t.addField("Y2", FieldType::Integer);
    t.addField("Count", FieldType::Integer);
    t.addField("RHSAccum", FieldType::Integer);
    t.addField("LHSAccum", FieldType::Integer);
    t.addField("LineColour", FieldType::Integer);
    t.addField("LineStyle", FieldType::Integer);
    t.addField("LineWidth", FieldType::Integer);
    t.addField("CablePathID", FieldType::String, 30);
}

void fillCableLines(VirtualTable& t, const QVector<CableLine>& lines) {
    // The grid over the table follows the whole fill once, not every appended row.
    const ViewSignalsHeld held({&t});
    t.emptyTable();
    t.reserve(int(lines.size()));
    // The fields are looked up once here, not by name for every row.
    Field componentIds = t.fieldByName("ComponentIDs");
    Field x1 = t.fieldByName("X1");
    Field y1 = t.fieldByName("Y1");
    Field x2 = t.fieldByName("X2");
    Field y2 = t.fieldByName("Y2");
    Field count = t.fieldByName("Count");
    Field rhsAccum = t.fieldByName("RHSAccum");
    Field lhsAccum = t.fieldByName("LHSAccum");
    Field lineColour = t.fieldByName("LineColour");
    Field lineStyle = t.fieldByName("LineStyle");
    Field lineWidth = t.fieldByName("LineWidth");
    Field cablePathId = t.fieldByName("CablePathID");
    for (const CableLine& line : lines) {
        t.append();
        componentIds.setAsString(line.ComponentIDs);
        x1.setAsInteger(line.X1);
        y1.setAsInteger(line.Y1);
        x2.setAsInteger(line.X2);
        y2.setAsInteger(line.Y2);
        count.setAsInteger(line.Count);
        rhsAccum.setAsInteger(line.RHSAccum);
        lhsAccum.setAsInteger(line.LHSAccum);
        lineColour.setAsInteger(line.LineColour);
        lineStyle.setAsInteger(line.LineStyle);
        lineWidth.setAsInteger(line.LineWidth);
        cablePathId.setAsString(line.CablePathID);
        t.post();
    }
}
