// Moving placed components by code: one way of setting a component's position (its row, its
// picture and the line ends attached to it, centred on it again), and the group moves of the
// selection built on it: aligning on the first member, spacing evenly, putting the members back
// where they were selected, and nudging them by a pixel. The selection rows hold the undo
// positions; nothing here changes them.
#pragma once

#include "placement/component_selection.h"
#include "platform/table/table_pass_scope.h"

#include <QHash>
#include <QPair>
#include <QPoint>
#include <QString>
#include <optional>

class PlanView;

// Re-centres every line end of plan linked to name on end (rows and their pictures on view).
// The lines must be ordered by TabLocationTag;ComponentLink. True when a cable path end moved.
bool recentreAttachedEnds(VirtualTable& lines, PlanView& view, int plan, const QString& name,
                          QPoint end);
// The same for the ends of one component, found in the lines in any order; the lines keep their
// order and current row.
bool recentreEndsOfComponent(VirtualTable& lines, PlanView& view, int plan, const QString& name,
                             QPoint end);

// Sets components' positions on one plan view. While it lives the line ends are ordered by
// plan and link; at its end both tables have their order and current row back.
class ComponentPositioner {
public:
    ComponentPositioner(VirtualTable& placed, VirtualTable& lines, PlanView& view);
    ComponentPositioner(const ComponentPositioner&) = delete;
    ComponentPositioner& operator=(const ComponentPositioner&) = delete;

    // The component's present location; none when it is not among the placed rows.
    std::optional<QPoint> location(const SelectionKey& key);
    // Writes the coordinates given (the other keeps its value) to the component's row and moves
    // its picture, posts, then centres its attached ends on it. The row is posted even when
    // nothing changes. False when the component is not among the placed rows.
    bool set(const SelectionKey& key, std::optional<int> x, std::optional<int> y);

    PlanView& view() const { return view_; }

private:
    bool locate(const SelectionKey& key);

    VirtualTable& placed_;
    VirtualTable& lines_;
    PlanView& view_;
    const TablePassScope placedPass_;
    const TablePassScope linesPass_;
    // The row of each component by plan and name, the first in the table's order as a locate
    // finds it; read at the first lookup. A group move changes positions only, so it holds.
    QHash<QPair<int, QString>, Bookmark> rowOf_;
};

// Where member i (1 for the second) of an even spacing from first to last over count members
// goes: first + Floor(i x step), the step rounded to a double and the product formed exactly.
int spacedValue(int first, int last, int count, int i);

enum class AlignAxis {
    None,       // nothing moves; the members' line ends are centred again
    Vertically, // every member takes the first member's stored x
    Horizontally,
};
// Aligns every member after the first on the first member's stored x or y.
void alignMembers(ComponentSelection& selection, ComponentPositioner& positioner, AlignAxis axis);
// Spaces the members evenly between the outermost stored x (then y) positions; the selection is
// in its Distance order again afterwards.
void spaceMembers(ComponentSelection& selection, ComponentPositioner& positioner, bool horizontally,
                  bool vertically);
// Puts every member but the first back on its stored position.
void restoreMemberPositions(ComponentSelection& selection, ComponentPositioner& positioner);
// Moves every member, the first included, by delta from where it stands.
void nudgeMembers(ComponentSelection& selection, ComponentPositioner& positioner, QPoint delta);
