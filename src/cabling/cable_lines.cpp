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
    const int s = dx < 0 ? -1 : 1;
    const QString pair = linkA + linkB;

    const auto found = firstOfPair_.constFind(pair);
    if (found != firstOfPair_.constEnd()) {
        CableLine& first = lines_[found.value()];
        first.Count += 1;
        if (first.Count % 2 == 0) {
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
        firstOfPair_.insert(pair, lines_.size());
    }

    CableLine line;
    line.CablePathID = cablePathId;
    line.ComponentIDs = pair;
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
    t.emptyTable();
    for (const CableLine& line : lines) {
        t.append();
        t.setValue("ComponentIDs", line.ComponentIDs);
        t.setValue("X1", line.X1);
        t.setValue("Y1", line.Y1);
        t.setValue("X2", line.X2);
        t.setValue("Y2", line.Y2);
        t.setValue("Count", line.Count);
        t.setValue("RHSAccum", line.RHSAccum);
        t.setValue("LHSAccum", line.LHSAccum);
        t.setValue("LineColour", line.LineColour);
        t.setValue("LineStyle", line.LineStyle);
        t.setValue("LineWidth", line.LineWidth);
        t.setValue("CablePathID", line.CablePathID);
        t.post();
    }
}
