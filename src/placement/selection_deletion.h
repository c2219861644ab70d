// The three deletions over the selection: the lines between its members, the lines with one end
// on a member (before the members move to another plan), and the members themselves with their
// labels and every line attached to them. Each decides from the rows which line ends go, then
// removes them with their pictures; a line always goes with both its ends.
#pragma once

#include "placement/component_selection.h"

#include <QStringList>
#include <QVector>

class PlanView;
class VirtualTable;

// A line end attached to a member: its tag, the tag of its line's other end and its kind.
struct AttachedEnd {
    int tag = 0;
    int otherTag = 0;
    int kind = 0;
};
// The ends attached to each member (ComponentLink = its name on its plan), per member in the
// order given, each member's ends in the table's present order. One pass over the rows; the
// cursor does not move.
QVector<QVector<AttachedEnd>> attachedEndsOf(const VirtualTable& lines,
                                             const QVector<SelectionKey>& members);

// The ends of every line whose two ends are both on members, cable path segments excepted.
QVector<int> endsBetweenMembers(const VirtualTable& lines, const QVector<SelectionKey>& members);
// The ends of every line, cable path segments included, with exactly one end on a member;
// label leader lines are kept, as are lines from a member back to itself.
QVector<int> endsWithOneEndOnMembers(const VirtualTable& lines,
                                     const QVector<SelectionKey>& members);
// Both ends of every line with an end on a member.
QVector<int> endsOfMembers(const VirtualTable& lines, const QVector<SelectionKey>& members);
// The names of the members' component labels: the far end of each member's first leader line.
QStringList labelsOfMembers(const VirtualTable& lines, const QVector<SelectionKey>& members);

// Removes the line ends by tag, rows and pictures on view (a missing picture does not keep its
// row, so no half line is left). The line table's cursor ends on a valid row.
void deleteLineEnds(VirtualTable& lines, PlanView& view, const QVector<int>& tags);
// Removes the placed components of plan by name, rows and pictures; returns how many went.
int deletePlacedComponents(VirtualTable& placed, PlanView& view, int plan,
                           const QStringList& names);
