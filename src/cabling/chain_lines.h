// Joining a chain of selected components with lines, each component to the next: the line ends
// and cable path junction rows a connection or a cable path extension writes, worked out from
// plain values so that the rules are tested without a window or a plan.
#pragma once

#include "model/project_rows.h"

#include <QPoint>
#include <QString>
#include <QVector>

// A component of the chain as the plan holds it.
struct ChainComponent {
    QString name; // "Comp" + its number
    QString description;
    QPoint location; // top-left corner of its picture, plan coordinates
    int glyphSize = 16;
    int typeId = 0;
};

// A row of the cable calculations window's junction table.
struct JunctionRow {
    QString cablePathId;
    int itemOrder = 0;
    QString componentDescription;
    QString componentName; // a component, or a segment's first end ("LineEnd" + LineTag)
    bool operator==(const JunctionRow&) const = default;
};

inline constexpr const char* CableRunJunction = "Cable Run";

// The top-left corner of a 16 x 16 line end centred on the component's picture.
QPoint lineEndPositionOn(const ChainComponent& component);

struct ChainLines {
    QVector<LineEndRow> ends; // per line its first end (A), then its second (B)
    QVector<JunctionRow> junctions;
    int nextTag = 0; // the line tag counter after the last line
};

// How the lines are numbered and what else is written.
struct ChainOptions {
    int firstTag = 1000000;
    // Cable path numbering: the p-th line from firstOrder gets CablePathOrder firstOrder +
    // 2(p - 1) on end A and one more on end B, with a component and a "Cable Run" junction row
    // per line. Other kinds number every end A 1 and every end B 0 and have no junction rows.
    bool cablePath = false;
    int firstOrder = 1;
    // A connection closes the junction rows with the chain's last component; an extension
    // leaves them to the cable calculations window, which rebuilds them from the lines.
    bool closeJunctions = true;
    // The memo box's text for the second ends of a memo box line (kind 9); first ends get none.
    QString memo;
};

// The lines from each component of chain to the next. pen holds what every end carries: the
// plan, kind, pen, text, fonts, cable path identifier and cost item; positions, tags, names,
// links and orders are filled in here. Fewer than two components give no line (and, for a cable
// path, no junction row but the closing one).
ChainLines chainLines(const QVector<ChainComponent>& chain, const LineEndRow& pen,
                      const ChainOptions& options);
// The line ends chainLines numbers for chain: two per line.
inline int chainLineEndCount(const QVector<ChainComponent>& chain) {
    return chain.size() < 2 ? 0 : int(2 * (chain.size() - 1));
}

// The run length in metres between two line ends, at measurementMtrs per markerDistance pixels,
// rounded to one decimal (ties to even). A plan without a usable distance (0 or less) gives 0.
double chainRunLength(const LineEndRow& a, const LineEndRow& b, double measurementMtrs,
                      int markerDistance);
