/*
 * Works out, without touching a table, the rows that join components one after another. chainLines
 * walks the neighbouring pairs with a running tag and a running order, copies pen for both ends of
 * a line and places them with lineEndPositionOn. chainRunLength separately measures between two
 * given ends.
 */
#include "cabling/chain_lines.h"

#include "cabling/line_tool.h"
#include "cabling/measurement_scale.h"

#include <QLineF>

QPoint lineEndPositionOn(const ChainComponent& component) {
    // A 32 pixel picture at (100, 50) has an inset of 8 and puts the end at (108, 58).
    const int inset = (component.glyphSize - 16) / 2;
    return component.location + QPoint(inset, inset);
}

ChainLines chainLines(const QVector<ChainComponent>& chain, const LineEndRow& pen,
                      const ChainOptions& options) {
    ChainLines out;
    int tag = options.firstTag;
    int order = options.firstOrder;
    const auto junction = [&](const QString& description, const QString& name) {
        out.junctions.append({pen.CablePathID, order, description, name});
        ++order;
    };
    for (qsizetype p = 0; p + 1 < chain.size(); ++p) {
        const ChainComponent& from = chain[p];
        const ChainComponent& to = chain[p + 1];
        LineEndRow a = pen;
        a.LineTag = tag;
        a.OtherEndTag = tag + 1;
        const QPoint atA = lineEndPositionOn(from);
        a.LocationX = atA.x();
        a.LocationY = atA.y();
        a.ComponentLink = from.name;
        a.MemoText.reset();
        LineEndRow b = pen;
        b.LineTag = tag + 1;
        b.OtherEndTag = tag;
        const QPoint atB = lineEndPositionOn(to);
        b.LocationX = atB.x();
        b.LocationY = atB.y();
        b.ComponentLink = to.name;
        if (pen.LinePath == lkRectangleMemo)
            b.MemoText = options.memo;
        else
            b.MemoText.reset();
        // With order 1 on entry, end A and the component's junction row take 1 and the Cable Run
        // row takes 2; order is then 3, hence order - 1 for end B. The tag of a must be set by
        // now, as controlName is built from it.
        if (options.cablePath) {
            a.CablePathOrder = order;
            junction(from.description, from.name);
            junction(QString::fromLatin1(CableRunJunction), a.controlName());
            b.CablePathOrder = order - 1;
        } else {
            a.CablePathOrder = 1;
            b.CablePathOrder = 0;
        }
        out.ends.append(a);
        out.ends.append(b);
        tag += 2;
    }
    // Takes the order after the last run; for a chain of one component it is the sole row.
    if (options.cablePath && options.closeJunctions && !chain.isEmpty())
        junction(chain.last().description, chain.last().name);
    out.nextTag = tag;
    return out;
}

double chainRunLength(const LineEndRow& a, const LineEndRow& b, double measurementMtrs,
                      int markerDistance) {
    const double pixels =
        QLineF(QPointF(a.LocationX, a.LocationY), QPointF(b.LocationX, b.LocationY)).length();
    return storedMetres(pixels, measurementMtrs, markerDistance).value_or(0.0);
}
