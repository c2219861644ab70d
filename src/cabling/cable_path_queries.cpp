#include "cabling/cable_path_queries.h"

#include "model/project_data.h"
#include "plan/drop_rules.h"
#include "platform/table/table_field.h"
#include "platform/table/virtual_table.h"

#include <map>

QStringList cablePathsOfComponent(const VirtualTable& lines, const QString& componentName) {
    if (componentName.isEmpty())
        return {};
    const TableField link(lines, "ComponentLink");
    const TableField kind(lines, "LinePath");
    const TableField tag(lines, "LineTag");
    const TableField path(lines, "CablePathID");
    if (!link.exists() || !kind.exists() || !tag.exists() || !path.exists())
        return {};
    // Every end of the component counts, not just the first: a component may have ordinary
    // lines as well as its cable paths.
    // The kind is read first and the link without a copy: a Ctrl + click asks this of the
    // clicked component, on plans of thousands of line ends.
    std::map<int, QString> byTag;
    QString scratch;
    for (int row = 0, n = lines.recordCount(); row < n; ++row)
        if (kind.intAt(lines, row) == CablePathKind &&
            link.textRefAt(lines, row, scratch) == componentName)
            byTag.emplace(tag.intAt(lines, row), path.textAt(lines, row));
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
