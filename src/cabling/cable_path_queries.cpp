#include "cabling/cable_path_queries.h"

#include "placement/placement_rules.h"
#include "platform/table/virtual_table.h"
#include "shell/main_form.h"

#include <limits>

QString cablePathIdOfComponent(const VirtualTable& lines, const QString& componentName) {
    if (componentName.isEmpty())
        return QString();
    const int link = lines.fieldIndex("ComponentLink");
    const int kind = lines.fieldIndex("LinePath");
    const int tag = lines.fieldIndex("LineTag");
    const int path = lines.fieldIndex("CablePathID");
    if (link < 0 || kind < 0 || tag < 0 || path < 0)
        return QString();
    // Every end of the component counts, not just the first: a component may have ordinary
    // lines as well as its cable path.
    QString found;
    int lowest = std::numeric_limits<int>::max();
    for (int row = 0, n = lines.recordCount(); row < n; ++row) {
        if (lines.textAt(row, link) != componentName ||
            lines.valueAt(row, kind).toInt() != CablePathKind)
            continue;
        const int lineTag = lines.valueAt(row, tag).toInt();
        if (lineTag < lowest) {
            lowest = lineTag;
            found = lines.textAt(row, path);
        }
    }
    return found;
}

QString GetCablePathIDofComponent(const QString& ComponentName) {
    return fmMainForm ? cablePathIdOfComponent(*fmMainForm->vtPlacedLines, ComponentName)
                      : QString();
}
