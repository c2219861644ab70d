// A field of one table, found by name once, for passes that read or write many rows: reads take a
// row by position without moving the cursor, writes go to the row being edited. A field the table
// lacks reads as null and takes no writes, so a pass over a table of an older shape still runs.
// A value of another type reads as text as its field's asString gives it ("True", "1E-5"), the
// text the project file and the grids carry.
#pragma once

#include "platform/table/virtual_table.h"

#include <QHash>

class TableField {
public:
    TableField() = default;
    TableField(const VirtualTable& table, const QString& name) : index_(table.fieldIndex(name)) {}
    // A table that may be absent (a group of tables not all given) has none of its fields.
    TableField(const VirtualTable* table, const QString& name)
        : index_(table ? table->fieldIndex(name) : -1) {}

    bool exists() const { return index_ >= 0; }
    int index() const { return index_; }

    // ---- any row, by its position in the table's current order
    QVariant valueAt(const VirtualTable& t, int position) const {
        return exists() ? t.valueAt(position, index_) : QVariant();
    }
    bool isNullAt(const VirtualTable& t, int position) const {
        return t.isNullAt(position, index_);
    }
    QString textAt(const VirtualTable& t, int position) const {
        return exists() ? t.textAt(position, index_) : QString();
    }
    // Without a copy, for passes over many rows; valid until the table changes.
    const QString& textRefAt(const VirtualTable& t, int position, QString& scratch) const {
        static const QString empty;
        return exists() ? t.textRefAt(position, index_, scratch) : empty;
    }
    int intAt(const VirtualTable& t, int position) const {
        return exists() ? t.integerAt(position, index_) : 0;
    }
    double floatAt(const VirtualTable& t, int position) const {
        return t.floatAt(position, index_);
    }
    Currency moneyAt(const VirtualTable& t, int position) const {
        return t.currencyAt(position, index_);
    }
    // As the value's variant converts it: a text field reads true unless empty, "0" or "false".
    bool boolAt(const VirtualTable& t, int position) const {
        return valueAt(t, position).toBool();
    }

    // ---- the row being edited or inserted
    void set(VirtualTable& t, const QVariant& v) const {
        if (exists())
            t.field(index_).setValue(v);
    }
    void clear(VirtualTable& t) const {
        if (exists())
            t.field(index_).clear();
    }

private:
    int index_ = -1;
};

// The rows of a table that may be absent: none when it is.
inline int rowCount(const VirtualTable* table) {
    return table ? table->recordCount() : 0;
}

// An amount as a field's value, for the writes that take a variant.
inline QVariant money(Currency c) {
    return QVariant::fromValue(c);
}

// The fields of one table by literal name, each looked up on its first use only: for passes that
// name their fields where they write them.
class TableFields {
public:
    explicit TableFields(const VirtualTable& table) : table_(table) {}

    // name must be a string literal (or outlive this object): it is kept by its address.
    const TableField& operator[](const char* name) {
        auto it = fields_.constFind(name);
        if (it == fields_.constEnd())
            it = fields_.insert(name, TableField(table_, QLatin1String(name)));
        return *it;
    }

private:
    const VirtualTable& table_;
    QHash<const void*, TableField> fields_;
};
