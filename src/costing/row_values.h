// Reading the rows of a table by position, without moving its cursor (no scroll events), for the
// costing's passes over the project and catalogue tables.
#pragma once

#include "platform/table/virtual_table.h"

// An amount as a table field's value.
inline QVariant money(Currency c) {
    return QVariant::fromValue(c);
}

class RowValues {
public:
    explicit RowValues(const VirtualTable* table) : t_(table) {}

    int column(const QString& name) const { return t_ ? t_->fieldIndex(name) : -1; }
    int rows() const { return t_ ? t_->recordCount() : 0; }

    QString text(int row, int column) const {
        if (column < 0)
            return QString();
        // A text field's value as it is stored, without a variant made for it.
        const FieldType type = t_->fieldDef(column).type;
        if (type == FieldType::String || type == FieldType::Memo)
            return t_->textAt(row, column);
        return t_->valueAt(row, column).toString();
    }
    int integer(int row, int column) const { return column < 0 ? 0 : t_->integerAt(row, column); }
    double number(int row, int column) const { return column < 0 ? 0 : t_->floatAt(row, column); }
    Currency money(int row, int column) const {
        return column < 0 ? Currency() : t_->currencyAt(row, column);
    }

private:
    const VirtualTable* t_;
};
