// Putting back what a pass over a shared table changed: its filter, its index and its row.
#pragma once

#include "platform/table/virtual_table.h"

#include <QPointer>
#include <QString>
#include <functional>

// For an operation that changes a shared table's filter, index or current row for a pass of its
// own: saves the filter (text, predicate and Filtered), the index and the current row, and puts
// them back when it ends, so the table's other users find it as they left it. Nothing is done
// (and no event fires) when the pass left all of them as they were. A pending edit is posted
// before they are put back. When the row that was current was deleted during the pass (or the
// restored filter hides it), the row now at its position becomes current, as after a Delete.
class TablePassScope {
public:
    explicit TablePassScope(VirtualTable& table);
    ~TablePassScope();
    TablePassScope(const TablePassScope&) = delete;
    TablePassScope& operator=(const TablePassScope&) = delete;

private:
    QPointer<VirtualTable> table_;
    QString index_;
    QString filter_;
    std::function<bool(const VirtualTable&)> predicate_;
    quint64 predicateChanges_ = 0;
    bool filtered_ = false;
    Bookmark row_ = NoBookmark;
    int recNo_ = 0;
};
