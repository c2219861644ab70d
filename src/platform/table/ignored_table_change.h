// Changes a table refuses are logged where tests can tell them from other warnings.
#pragma once

#include <QLoggingCategory>

// Every change a table refuses and drops (an edit, post, insert, delete, move, filter or index
// change made from one of its own event handlers, a field set outside Edit or Insert, a change to
// a closed table) is logged as a warning of this category, naming the table and the operation.
// The program goes on; the test main fails the test that caused it.
inline constexpr char IgnoredTableChangeCategory[] = "qv.table.ignored";
Q_DECLARE_LOGGING_CATEGORY(lcIgnoredTableChange)
