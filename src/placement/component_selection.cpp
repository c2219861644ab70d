#include "placement/component_selection.h"

#include "common/shared_numbers.h"
#include "model/project_tables.h"
#include "platform/table/virtual_table.h"

#include <algorithm>
#include <limits>

void defineSelectedComponentsFields(VirtualTable& t) {
    // A member copies the placed component's fields up to its Name.
    definePlacedComponentsFields(t);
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
    return {rows_.valueAt(position, rows_.fieldIndex("TabLocationTag")).toInt(),
            rows_.textAt(position, rows_.fieldIndex("Name"))};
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
    if (isEmpty())
        return std::nullopt;
    return keyAt(0);
}

int ComponentSelection::positionOf(const SelectionKey& key) const {
    const int planField = rows_.fieldIndex("TabLocationTag");
    const int nameField = rows_.fieldIndex("Name");
    const int n = count();
    for (int i = 0; i < n; ++i)
        if (rows_.textAt(i, nameField) == key.name &&
            rows_.valueAt(i, planField).toInt() == key.plan)
            return i;
    return -1;
}

void ComponentSelection::add(const VirtualTable& placed, int position, int distance) {
    rows_.append();
    // The fields both tables have: the placed component's, copied.
    for (int i = 0, n = rows_.fieldCount(); i < n; ++i) {
        const QString field = rows_.fieldDef(i).name;
        const int from = placed.fieldIndex(field);
        if (from >= 0)
            rows_.setValue(field, placed.valueAt(position, from));
    }
    rows_.setValue("ComponentTypeIDOrg",
                   placed.valueAt(position, placed.fieldIndex("ComponentTypeID")));
    rows_.setValue("PlacedCompRecord", position + 1);
    rows_.setValue("Distance", distance);
    rows_.post();
}

ComponentSelection::Removal ComponentSelection::remove(const SelectionKey& key) {
    const int at = positionOf(key);
    if (at < 0)
        return {};
    rows_.setRecNo(at + 1);
    rows_.deleteRecord();
    return {at, at == 0};
}

void ComponentSelection::clear() {
    rows_.emptyTable();
}

int memberDistance(const QString& startX, const QString& startY, QPoint location, int& runningMax) {
    if (startX == QLatin1String("0"))
        return runningMax;
    const qint64 dx = startX.toInt() - location.x();
    const qint64 dy = startY.toInt() - location.y();
    // Kept within the field's range on plans far larger than any screen.
    const int d = int(std::min<qint64>(dx * dx + dy * dy, std::numeric_limits<int>::max()));
    runningMax = std::max(runningMax, d);
    return d;
}

bool insideBand(QPoint start, QPoint end, QPoint corner) {
    const qint64 x = corner.x(), y = corner.y();
    return (start.x() - x) * (x - end.x()) > 0 && (start.y() - y) * (y - end.y()) > 0;
}

QVector<int> componentsInBand(const VirtualTable& placed, int plan, QPoint start, QPoint end) {
    QVector<int> found;
    const int planField = placed.fieldIndex("TabLocationTag");
    const int typeField = placed.fieldIndex("ComponentTypeID");
    const int xField = placed.fieldIndex("LocationX");
    const int yField = placed.fieldIndex("LocationY");
    const int n = placed.recordCount();
    for (int i = 0; i < n; ++i) {
        if (placed.valueAt(i, planField).toInt() != plan)
            continue;
        const int type = placed.valueAt(i, typeField).toInt();
        if (type == MeasurementMarkerTypeId || type == ComponentLabelTypeId)
            continue;
        const QPoint corner(placed.valueAt(i, xField).toInt(), placed.valueAt(i, yField).toInt());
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
    const int idField = lines.fieldIndex("CablePathID");
    const int tagField = lines.fieldIndex("LineTag");
    const int otherField = lines.fieldIndex("OtherEndTag");
    const int linkField = lines.fieldIndex("ComponentLink");
    for (int r = 0, n = lines.recordCount(); r < n; ++r)
        if (lines.textAt(r, idField) == cablePathId)
            ends.append({lines.valueAt(r, tagField).toInt(), lines.valueAt(r, otherField).toInt(),
                         lines.textAt(r, linkField)});
    std::stable_sort(ends.begin(), ends.end(),
                     [](const End& a, const End& b) { return a.tag < b.tag; });
    QStringList names;
    for (int i = 0; i < ends.size(); ++i)
        if ((i == 0 || ends[i].tag > ends[i].other) && !ends[i].link.isEmpty())
            names.append(ends[i].link);
    return names;
}

SelectionButtons selectionButtonsOf(const SelectionFacts& f) {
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
    if (f.currentHasName) {
        b.selectAllOnCablePath = f.currentOnCablePath;
        b.editComponentLabel = f.currentHasLabel;
        b.componentLabel = !f.currentHasLabel;
    }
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
        if (f.dimensionMode) {
            b.swapComponent = false;
            b.moveComponents = false;
        }
    }
    return b;
}
