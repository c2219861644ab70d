#include "cabling/cable_path_queries.h"

#include "model/project_data.h"
#include "plan/drop_rules.h"
#include "platform/table/virtual_table.h"

#include <map>

QStringList cablePathsOfComponent(const VirtualTable& lines, const QString& componentName) {
    if (componentName.isEmpty())
        return {};
    const int link = lines.fieldIndex("ComponentLink");
    const int kind = lines.fieldIndex("LinePath");
    const int tag = lines.fieldIndex("LineTag");
    const int path = lines.fieldIndex("CablePathID");
    if (link < 0 || kind < 0 || tag < 0 || path < 0)
        return {};
    // Every end of the component counts, not just the first: a component may have ordinary
    // lines as well as its cable paths.
    std::map<int, QString> byTag;
    for (int row = 0, n = lines.recordCount(); row < n; ++row)
        if (lines.textAt(row, link) == componentName &&
            lines.valueAt(row, kind).toInt() == CablePathKind)
            byTag.emplace(lines.valueAt(row, tag).toInt(), lines.textAt(row, path));
    QStringList paths;
    for (const auto& [lineTag, id] : byTag)
        if (!paths.contains(id))
            paths.append(id);
    return paths;
}

QString cablePathIdOfComponent(const VirtualTable& lines, const QString& componentName) {
    const QStringList paths = cablePathsOfComponent(lines, componentName);
    return paths.isEmpty() ? QString() : paths.first();
}

QString GetCablePathIDofComponent(const PlanTables& plans, const QString& ComponentName) {
    return plans.vtPlacedLines ? cablePathIdOfComponent(*plans.vtPlacedLines, ComponentName)
                               : QString();
}
