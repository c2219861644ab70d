// Splitting a plan: the entries the replication window offers (component types and kinds of free
// lines on the plan) and which components and line ends go to the new plan, which lines are
// deleted, worked out over the tables so that a test calls the rules without a window.
#pragma once

#include <QSet>
#include <QString>
#include <QVector>

class VirtualTable;

// The heading of the free line kinds in the list.
inline constexpr const char* LinesByTypeCategory = "LINES by TYPE";

// How a free line end is listed: "Width=" + width, two blanks, "Solid" or "Dashed", two blanks and
// the kind's name ("Corner", "Diagonal", "DogLeg", "Rectangle", "Text", "Curve"; none from 8 on).
QString freeLineDescription(int width, int style, int kind);

struct ReplicationEntry {
    QString category;    // the type's palette tab, or LinesByTypeCategory
    QString description; // the type's description, or the free line description
    int typeId = 0;      // 0 for a line entry
    bool operator==(const ReplicationEntry&) const = default;
};

// The entries of plan, in category then description order: one per (palette tab, description)
// of its component types found in the catalogue (the first type met on the plan stands for the
// pair; measurement markers are never listed), and one per description of its free lines.
QVector<ReplicationEntry> replicationEntries(const VirtualTable& placed,
                                             const VirtualTable& components,
                                             const VirtualTable& lines, int plan);

// How one end of a line is held when some components go elsewhere and the others stay.
enum class LineEndHold { Free, Goes, Stays };
enum class LineFate { Stays, Goes, Split };

// Where a line goes: its two ends always together. A line with no end on a component goes when
// its kind is chosen; one with ends on components goes when every one of them goes, stays when
// none does, and is split (neither end can follow) when some go and some stay.
LineFate lineFate(LineEndHold first, LineEndHold second, bool freeLineChosen);

struct ReplicationMoves {
    QSet<QString> components; // names of the components that move
    QSet<int> lineEnds;       // LineTags of the ends that move
    QSet<int> deletedEnds;    // LineTags of the lines between a moving and a staying component
};

// What moves from plan when the types and free line descriptions are chosen. A line always keeps
// its two ends together: a line between two components moves when both do and is deleted when
// only one does; a line with one end on a component goes with it; a free line moves when its
// first end's description is chosen; a component label moves, with its leader, with the
// component it names.
ReplicationMoves replicationMoves(const VirtualTable& placed, const VirtualTable& lines, int plan,
                                  const QSet<int>& types, const QSet<QString>& freeLines);
