#include "platform/table/table_pass_scope.h"

#include <algorithm>

namespace {

// Whether row b is among the rows the table shows.
bool shown(const VirtualTable& t, Bookmark b) {
    if (!t.bookmarkValid(b))
        return false;
    if (!t.filtered())
        return true;
    for (int p = 0, n = t.recordCount(); p < n; ++p)
        if (t.bookmarkAt(p) == b)
            return true;
    return false;
}

} // namespace

TablePassScope::TablePassScope(VirtualTable& table)
    : table_(&table), index_(table.indexFieldNames()), filter_(table.filter()),
      predicate_(table.filterPredicate()), predicateChanges_(table.filterPredicateChanges()),
      filtered_(table.filtered()), row_(table.isEmpty() ? NoBookmark : table.bookmark()),
      recNo_(table.recNo()) {}

TablePassScope::~TablePassScope() {
    if (!table_)
        return;
    VirtualTable& t = *table_;
    const bool indexChanged = t.indexFieldNames() != index_;
    const bool predicateChanged = t.filterPredicateChanges() != predicateChanges_;
    const bool filterChanged =
        t.filter() != filter_ || t.filtered() != filtered_ || predicateChanged;
    const bool rowChanged = row_ != NoBookmark && (t.isEmpty() || t.bookmark() != row_);
    if (!indexChanged && !filterChanged && !rowChanged)
        return;
    if (indexChanged)
        t.setIndexFieldNames(index_); // keeps the current row
    if (filterChanged) {
        // Off while the text and predicate go back, so the rows are sorted out once.
        t.setFiltered(false);
        if (t.filter() != filter_)
            t.setFilter(filter_);
        if (predicateChanged)
            t.setFilterPredicate(predicate_);
        t.setFiltered(filtered_);
    }
    if (!t.active() || row_ == NoBookmark || t.isEmpty())
        return;
    if (shown(t, row_)) {
        if (t.bookmark() != row_)
            t.gotoBookmark(row_);
    } else {
        // Deleted during the pass, or hidden by the filter put back: the row now at its place.
        t.setRecNo(std::clamp(recNo_, 1, t.recordCount()));
    }
}
