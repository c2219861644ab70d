/*
 * Moves placed components, alone or as a selection, and keeps the line ends linked to them at a
 * given point. The group operations read member keys from the selection's rows and send their
 * changes through ComponentPositioner::set, which writes the component row, moves its picture and
 * then recentres its ends. The positioner keeps the lines ordered by plan and link, which
 * recentreAttachedEnds relies on; recentreEndsOfComponent collects its rows beforehand and does
 * not need that order. Group operations repaint once, after their last change.
 */
#include "placement/selection_positions.h"

#include "placement/placement_rules.h"
#include "plan/plan_view.h"
#include "platform/table/table_field.h"
#include "platform/table/table_pass_scope.h"
#include "platform/table/virtual_table.h"

#include <cmath>

namespace {

const QString EndsByLink = QStringLiteral("TabLocationTag;ComponentLink");

// Moves the current line end row and its picture to end; true when it is a cable path end.
bool moveCurrentEnd(VirtualTable& lines, PlanView& view, QPoint end) {
    lines.edit();
    lines.setValue("LocationX", end.x());
    lines.setValue("LocationY", end.y());
    lines.post();
    const QString endName = "LineEnd" + QString::number(lines.asInteger("LineTag"));
    if (view.hasItem(endName))
        view.moveItem(endName, end);
    return lines.asInteger("LinePath") == CablePathKind;
}

} // namespace

// The lines must already be ordered by EndsByLink, because the walk stops at the first row with
// another plan or link and would miss matching rows further on.
bool recentreAttachedEnds(VirtualTable& lines, PlanView& view, int plan, const QString& name,
                          QPoint end) {
    bool cablePath = false;
    if (lines.isEmpty() || !lines.locate(EndsByLink, QVariantList{plan, name}))
        return false;
    // The post changes the two locations, which are not index fields, so the walk keeps its place
    // in the order.
    for (; !lines.eof() && lines.asInteger("TabLocationTag") == plan &&
           lines.asString("ComponentLink") == name;
         lines.next()) {
        // The |= evaluates its right side even when cablePath is already true, where || would stop
        // moving the remaining ends.
        cablePath |= moveCurrentEnd(lines, view, end);
    }
    return cablePath;
}

bool recentreEndsOfComponent(VirtualTable& lines, PlanView& view, int plan, const QString& name,
                             QPoint end) {
    // Bookmarks, since a post may move a row in the table's order.
    QVector<Bookmark> ends;
    for (const int p : lineRowsOfComponent(lines, plan, name))
        ends << lines.bookmarkAt(p);
    if (ends.isEmpty())
        return false;
    bool cablePath = false;
    const TablePassScope pass(lines);
    for (const Bookmark b : ends) {
        lines.gotoBookmark(b);
        cablePath |= moveCurrentEnd(lines, view, end);
    }
    return cablePath;
}

ComponentPositioner::ComponentPositioner(VirtualTable& placed, VirtualTable& lines, PlanView& view)
    : placed_(placed), lines_(lines), view_(view), placedPass_(placed), linesPass_(lines) {
    lines_.setIndexFieldNames(EndsByLink);
}

bool ComponentPositioner::locate(const SelectionKey& key) {
    if (placed_.isEmpty())
        return false;
    // Built on the first look-up and kept for later ones. Rows with no plan or name are left out.
    if (rowOf_.isEmpty()) {
        const TableField plan(placed_, "TabLocationTag");
        const TableField name(placed_, "Name");
        for (int p = placed_.recordCount() - 1; p >= 0; --p) // the first row of a key stays
            if (!plan.isNullAt(placed_, p) && !name.isNullAt(placed_, p))
                rowOf_.insert({plan.intAt(placed_, p), name.textAt(placed_, p)},
                              placed_.bookmarkAt(p));
    }
    const Bookmark row = rowOf_.value({key.plan, key.name}, NoBookmark);
    if (!placed_.bookmarkValid(row))
        return false;
    placed_.gotoBookmark(row);
    // Should a handler have changed the rows after all, the row is looked for again.
    return (placed_.asInteger("TabLocationTag") == key.plan &&
            placed_.asString("Name") == key.name) ||
           placed_.locate("TabLocationTag;Name", QVariantList{key.plan, key.name});
}

std::optional<QPoint> ComponentPositioner::location(const SelectionKey& key) {
    if (!locate(key))
        return std::nullopt;
    return QPoint(placed_.asInteger("LocationX"), placed_.asInteger("LocationY"));
}

// An axis without a value keeps its stored one, but the row is still posted and its ends
// recentred, even with neither given.
bool ComponentPositioner::set(const SelectionKey& key, std::optional<int> x, std::optional<int> y) {
    if (!locate(key))
        return false;
    placed_.edit();
    if (x)
        placed_.setValue("LocationX", *x);
    if (y)
        placed_.setValue("LocationY", *y);
    // Read from the row being edited, so the untouched axis is included: stored 40, 70 with x 100
    // gives 100, 70 for the picture and the ends.
    const QPoint location(placed_.asInteger("LocationX"), placed_.asInteger("LocationY"));
    const int glyph = placed_.asInteger("GlyphSize");
    if (view_.hasItem(key.name))
        view_.moveItem(key.name, location);
    placed_.post();
    // A handler of the post may have ordered the ends otherwise.
    if (lines_.indexFieldNames() != EndsByLink)
        lines_.setIndexFieldNames(EndsByLink);
    recentreAttachedEnds(lines_, view_, key.plan, key.name, attachedEndLocation(location, glyph));
    return true;
}

int spacedValue(int first, int last, int count, int i) {
    // Fewer than two places would divide by zero below.
    if (count < 2)
        return first;
    // The step keeps its fraction and only the product is floored, so rounding does not pile up:
    // 10 to 60 in 5 places has step 12.5 and gives 10, 22, 35, 47, 60.
    const double step = double(last - first) / double(count - 1);
    return first + int(std::floor(static_cast<long double>(i) * static_cast<long double>(step)));
}

namespace {

QPoint storedPosition(const VirtualTable& rows, int position) {
    return QPoint(TableField(rows, "LocationX").intAt(rows, position),
                  TableField(rows, "LocationY").intAt(rows, position));
}

void spaceAlong(ComponentSelection& selection, ComponentPositioner& positioner, bool xAxis) {
    VirtualTable& rows = selection.rows();
    // Sorting by stored position makes the first and last rows the two ends of the run that the
    // others are spread between.
    rows.setIndexFieldNames(xAxis ? "LocationX" : "LocationY");
    const int n = selection.count();
    if (n < 2)
        return;
    auto valueOf = [&](int position) {
        const QPoint p = storedPosition(rows, position);
        return xAxis ? p.x() : p.y();
    };
    const int first = valueOf(0);
    const int last = valueOf(n - 1);
    int i = 1;
    for (int position = 1; position < n; ++position) {
        const int value = spacedValue(first, last, n, i);
        const SelectionKey key = selection.keyAt(position);
        const bool found = xAxis ? positioner.set(key, value, std::nullopt)
                                 : positioner.set(key, std::nullopt, value);
        // A member with no placed row uses up no step: if position 1 is not found, position 2
        // takes the first step. The count n still includes it, so the spread then ends short of
        // last.
        if (found)
            ++i;
    }
}

} // namespace

void alignMembers(ComponentSelection& selection, ComponentPositioner& positioner, AlignAxis axis) {
    const int n = selection.count();
    if (n == 0)
        return;
    const QPoint reference = storedPosition(selection.rows(), 0);
    // Position 0 is the reference and stays put, so the selection's present row order decides what
    // the others line up with.
    for (int position = 1; position < n; ++position) {
        const SelectionKey key = selection.keyAt(position);
        switch (axis) {
        case AlignAxis::Vertically:
            positioner.set(key, reference.x(), std::nullopt);
            break;
        case AlignAxis::Horizontally:
            positioner.set(key, std::nullopt, reference.y());
            break;
        case AlignAxis::None:
            positioner.set(key, std::nullopt, std::nullopt);
            break;
        }
    }
    positioner.view().repaint();
}

void spaceMembers(ComponentSelection& selection, ComponentPositioner& positioner, bool horizontally,
                  bool vertically) {
    {
        const TablePassScope distanceOrder(selection.rows());
        // Each axis sorts the rows afresh, so with both asked for the vertical run follows the
        // stored y and not the order along x.
        if (horizontally)
            spaceAlong(selection, positioner, true);
        if (vertically)
            spaceAlong(selection, positioner, false);
    }
    positioner.view().repaint();
}

void restoreMemberPositions(ComponentSelection& selection, ComponentPositioner& positioner) {
    const VirtualTable& rows = selection.rows();
    // Starts at 1, as alignMembers and spaceAlong do; the member at position 0 is left where it
    // is.
    for (int position = 1, n = selection.count(); position < n; ++position) {
        const QPoint stored = storedPosition(rows, position);
        positioner.set(selection.keyAt(position), stored.x(), stored.y());
    }
    positioner.view().repaint();
}

void nudgeMembers(ComponentSelection& selection, ComponentPositioner& positioner, QPoint delta) {
    for (int position = 0, n = selection.count(); position < n; ++position) {
        const SelectionKey key = selection.keyAt(position);
        // The position comes from the placed row and not from the selection, so repeated nudges
        // add up.
        if (const std::optional<QPoint> at = positioner.location(key))
            positioner.set(key, at->x() + delta.x(), at->y() + delta.y());
    }
    positioner.view().repaint();
}
