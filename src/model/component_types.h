// Reading the component types table by type number.
#pragma once

#include "platform/table/table_field.h"

#include <QHash>

// A value for each component type number of components, made by valueOf(position) from the first
// row of that number, as a locate finds it.
template <class ValueOfRow>
auto firstRowOfEachType(const VirtualTable& components, ValueOfRow valueOf)
    -> QHash<int, decltype(valueOf(0))> {
    QHash<int, decltype(valueOf(0))> out;
    const TableField type(components, "ComponentTypeID");
    for (int row = 0, n = components.recordCount(); row < n; ++row) {
        const int id = type.intAt(components, row);
        if (!out.contains(id))
            out.insert(id, valueOf(row));
    }
    return out;
}
