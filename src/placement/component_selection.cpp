/*
 * Keeps the selected components as rows sorted by Distance, and derives from plan and line rows
 * what can join them. A new member's key comes from memberDistance and goes into add, after which
 * the index decides its position. Positions are therefore valid only until the next add, remove or
 * clear, while a SelectionKey finds its member again afterwards. The band, cable path and button
 * functions keep no state and work on their arguments alone.
 */
#include "placement/component_selection.h"

#include "common/shared_numbers.h"
#include "model/project_tables.h"
#include "platform/table/table_field.h"
#include "platform/table/virtual_table.h"

#include <algorithm>
#include <limits>

void defineSelectedComponentsFields(VirtualTable& t) {
    // A member copies the placed component's fields up to its Name.
    definePlacedComponentsFields(t);
    // Dropped here so that add, which copies by the field names of this table, leaves them out.
    for (const char* field : {"CounterComponentID", "CounterComponentCount", "CableSubComponentID"})
        t.removeField(field);
    t.addField("PlacedCompRecord", FieldType::Integer);
    t.addField("ComponentTypeIDOrg", FieldType::Integer);
    t.addField("Distance", FieldType::Integer);
}

ComponentSelection::ComponentSelection(VirtualTable& rows) : rows_(rows) {
    // Equal keys keep the order in which they were added.
    rows_.setIndexFieldNames("Distance");
}

int ComponentSelection::count() const {
    return rows_.recordCount();
}

SelectionKey ComponentSelection::keyAt(int position) const {
    // Positions follow the Distance index, so position 0 is the member with the smallest key.
    return {TableField(rows_, "TabLocationTag").intAt(rows_, position),
            TableField(rows_, "Name").textAt(rows_, position)};
}

QVector<SelectionKey> ComponentSelection::members() const {
    QVector<SelectionKey> keys;
    const int n = count();
    keys.reserve(n);
    for (int i = 0; i < n; ++i)
        keys.append(keyAt(i));
    return keys;
}

std::optional<SelectionKey> ComponentSelection::first() const {
    // Tested first because an empty selection has no row at position 0 to read.
    if (isEmpty())
        return std::nullopt;
    return keyAt(0);
}

int ComponentSelection::positionOf(const SelectionKey& key) const {
    const TableField planField(rows_, "TabLocationTag"), nameField(rows_, "Name");
    const int n = count();
    // Both parts must match, since the name alone does not identify a member in a SelectionKey.
    for (int i = 0; i < n; ++i)
        if (nameField.textAt(rows_, i) == key.name && planField.intAt(rows_, i) == key.plan)
            return i;
    return -1;
}

void ComponentSelection::add(const VirtualTable& placed, int position, int distance) {
    // The new row stays unposted until its fields, Distance included, are filled in, so it is
    // posted with its final key.
    rows_.append();
    // The fields both tables have: the placed component's, copied.
    for (int i = 0, n = rows_.fieldCount(); i < n; ++i) {
        const QString field = rows_.fieldDef(i).name;
        // Looked up by name, so the two tables may order their fields differently;
        // PlacedCompRecord and Distance are set below from the arguments.
        const TableField from(placed, field);
        if (from.exists())
            rows_.setValue(field, from.valueAt(placed, position));
    }
    rows_.setValue("ComponentTypeIDOrg",
                   TableField(placed, "ComponentTypeID").valueAt(placed, position));
    // A record number counted from 1, so position 0 is stored as 1. It describes placed's order at
    // this moment and is not updated when that order changes.
    rows_.setValue("PlacedCompRecord", position + 1);
    rows_.setValue("Distance", distance);
    rows_.post();
}

ComponentSelection::Removal ComponentSelection::remove(const SelectionKey& key) {
    const int at = positionOf(key);
    if (at < 0)
        return {};
    // Converts the position counted from 0 to a record number counted from 1.
    rows_.setRecNo(at + 1);
    rows_.deleteRecord();
    // at was taken before the deletion, so it tells where the member stood; wasFirst lets the
    // caller know that the first member is now another one or none.
    return {at, at == 0};
}

void ComponentSelection::clear() {
    rows_.emptyTable();
}

int memberDistance(const QString& startX, const QString& startY, QPoint location, int& runningMax) {
    if (startX == QLatin1String("0"))
        return runningMax;
    // From start (10, 20) to location (13, 24) the key is 9 + 16 = 25. No root is taken, as the
    // squares sort in the same order.
    const qint64 dx = startX.toInt() - location.x();
    const qint64 dy = startY.toInt() - location.y();
    // Kept within the field's range on plans far larger than any screen.
    const int d = int(std::min<qint64>(dx * dx + dy * dy, std::numeric_limits<int>::max()));
    // Raised for a band member, so a component added later without a start point gets the largest
    // key so far and, by the tie rule, follows the earlier ones.
    runningMax = std::max(runningMax, d);
    return d;
}

bool insideBand(QPoint start, QPoint end, QPoint corner) {
    const qint64 x = corner.x(), y = corner.y();
    // Each product is positive only when the corner lies strictly between the two edges, whichever
    // comes first. For start 100, end 40 and corner 70 it is 30 * 30; for a corner at 40 it is 60
    // * 0, so the corner is outside.
    return (start.x() - x) * (x - end.x()) > 0 && (start.y() - y) * (y - end.y()) > 0;
}

QVector<int> componentsInBand(const VirtualTable& placed, int plan, QPoint start, QPoint end) {
    QVector<int> found;
    const TableField planField(placed, "TabLocationTag"), typeField(placed, "ComponentTypeID"),
        xField(placed, "LocationX"), yField(placed, "LocationY");
    const int n = placed.recordCount();
    for (int i = 0; i < n; ++i) {
        if (planField.intAt(placed, i) != plan)
            continue;
        const int type = typeField.intAt(placed, i);
        if (type == MeasurementMarkerTypeId || type == ComponentLabelTypeId)
            continue;
        // The corner alone counts: a glyph that reaches into the band from a corner outside it is
        // not taken.
        const QPoint corner(xField.intAt(placed, i), yField.intAt(placed, i));
        if (insideBand(start, end, corner))
            found.append(i);
    }
    return found;
}

QStringList componentsOnCablePath(const VirtualTable& lines, const QString& cablePathId) {
    struct End {
        int tag;
        int other;
        QString link;
    };
    QVector<End> ends;
    const TableField idField(lines, "CablePathID"), tagField(lines, "LineTag"),
        otherField(lines, "OtherEndTag"), linkField(lines, "ComponentLink");
    for (int r = 0, n = lines.recordCount(); r < n; ++r)
        if (idField.textAt(lines, r) == cablePathId)
            ends.append(
                {tagField.intAt(lines, r), otherField.intAt(lines, r), linkField.textAt(lines, r)});
    // The row order may be any order, so the ends are sorted by tag to follow the path.
    std::stable_sort(ends.begin(), ends.end(),
                     [](const End& a, const End& b) { return a.tag < b.tag; });
    QStringList names;
    for (int i = 0; i < ends.size(); ++i)
        if ((i == 0 || ends[i].tag > ends[i].other) && !ends[i].link.isEmpty())
            names.append(ends[i].link);
    return names;
}

SelectionButtons selectionButtonsOf(const SelectionFacts& f) {
    // Starts with everything off. The rules then run from general to particular, and a later one
    // may take back what an earlier one allowed, so their order matters.
    SelectionButtons b;
    b.swapComponent = true;
    b.moveComponents = true;
    b.selectAllOfSameType = true;
    b.selectAllOfSameCategory = true;
    if (f.planMetres >= 1 && f.cablePathSelected) {
        b.extendCablePath = true;
        b.reduceCablePath = true;
    }
    if (f.cablePathSelected)
        b.swapComponent = false;
    // The label buttons exclude each other: a component with a label offers editing, one without
    // offers adding.
    if (f.currentHasName) {
        b.selectAllOnCablePath = f.currentOnCablePath;
        b.editComponentLabel = f.currentHasLabel;
        b.componentLabel = !f.currentHasLabel;
    }
    // From two members on, the commands meant for a single component are withdrawn, even where the
    // current member set them above.
    if (f.count >= 2) {
        b.lineJoinAll = true;
        b.alignControls = true;
        b.deleteLines = true;
        b.alignGoEnabled = true;
        b.selectAllOfSameType = false;
        b.selectAllOfSameCategory = false;
        b.selectAllOnCablePath = false;
        b.componentLabel = false;
        b.editComponentLabel = false;
        b.connectWithCablePath = f.planMetres >= 1 && !f.dimensionMode;
        if (f.count >= 3) {
            b.spaceControls = true;
            b.spaceGoEnabled = f.spacingBoxChecked;
        }
        // Dimension mode has an effect only from two members on, as this test sits inside that
        // case.
        if (f.dimensionMode) {
            b.swapComponent = false;
            b.moveComponents = false;
        }
    }
    return b;
}
