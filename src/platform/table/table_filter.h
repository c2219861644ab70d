// The filter expressions of the in-memory table, parsed once when the filter is set:
// comparisons "Field op value" joined by "and", where op is = <> < > <= >= and value is a number
// or a quoted text ('' inside quotes stands for one quote); '*' in a quoted text compared with =
// or <> stands for any run of characters.
#pragma once

#include <QString>
#include <QVector>

enum class FilterOp { Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual };

struct FilterCondition {
    QString fieldName;
    FilterOp op = FilterOp::Equal;
    QString literal;       // the value without its quotes
    bool quoted = false;   // written as 'text'
    bool wildcard = false; // a quoted text holding '*' under = or <>
};

// Parses expression into conditions; on failure returns false and error says why. An empty
// expression (blanks only) gives no conditions and succeeds.
bool parseFilterExpression(const QString& expression, QVector<FilterCondition>& conditions,
                           QString* error = nullptr);

// True when text matches pattern, '*' standing for any run of characters (case counts).
bool matchesWildcard(const QString& text, const QString& pattern);
