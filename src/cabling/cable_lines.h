// Parallel cable paths: several cable paths between the same two components are set apart
// sideways, alternating sides, so that each stays visible. The spacer keeps the running offsets
// of one paint; the rows it builds are what vtCableLines shows afterwards.
#pragma once

#include <QHash>
#include <QPoint>
#include <QString>
#include <QVector>

class VirtualTable;

// One drawn cable-path line, as a row of vtCableLines.
struct CableLine {
    QString CablePathID;
    QString ComponentIDs; // the two component links, the smaller first, no separator
    int X1 = 0;
    int Y1 = 0;
    int X2 = 0;
    int Y2 = 0;
    int Count = 1;    // on a pair's first row: how many lines join the pair so far
    int RHSAccum = 0; // sideways offset used so far by the pair's odd-numbered lines (3rd, 5th..)
    int LHSAccum = 0; // the same for its even-numbered lines (2nd, 4th, ...)
    int LineColour = 0;
    int LineStyle = 0;
    int LineWidth = 0;

    bool operator==(const CableLine&) const = default;
};

class CableLineSpacer {
public:
    // Orders the ends by their component links (so a reversed line is the same pair), moves both
    // points sideways beside the pair's earlier lines, and records the line. The points and links
    // are updated in place: the line is drawn from a to b as they come back.
    void place(QPoint& a, QString& linkA, QPoint& b, QString& linkB, int width, int colour,
               int style, const QString& cablePathId);

    const QVector<CableLine>& lines() const { return lines_; }
    void clear();

private:
    QVector<CableLine> lines_;
    QHash<QString, int> firstOfPair_; // pair label -> index of the pair's first row
};

// vtCableLines: its fields, in their order, added to an empty table.
void defineCableLinesFields(VirtualTable& table);
// Replaces the table's rows with the lines, in the order they were drawn.
void fillCableLines(VirtualTable& table, const QVector<CableLine>& lines);
