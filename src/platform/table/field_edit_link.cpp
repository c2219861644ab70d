/*
 * Ties a line edit to one field of a table's current row. Table signals bring the field's text
 * into the edit, while typing marks the text as modified and puts a browsing table into edit
 * state. Typed text stays in the edit until commit() parses it by the field's type and writes it
 * to the row.
 */
#include "platform/table/field_edit_link.h"

#include "common/number_text.h"
#include "platform/table/virtual_table.h"

#include <QLineEdit>

// The edit is the link's QObject parent, so the link is deleted along with it.
FieldEditLink::FieldEditLink(QLineEdit* edit, VirtualTable* table, const QString& fieldName)
    : QObject(edit), edit_(edit), table_(table), field_(fieldName) {
    for (auto signal : {&VirtualTable::rowsChanged, &VirtualTable::currentRowChanged,
                        &VirtualTable::structureChanged, &VirtualTable::stateChanged})
        connect(table, signal, this, [this] {
            // Typing puts the row into edit state: that change must not wipe what was typed.
            if (!modified_ || !table_ || table_->state() == TableState::Browse)
                refresh();
        });
    connect(table, &VirtualTable::fieldChanged, this, [this](int index) {
        if (!modified_ && table_ && index == table_->fieldIndex(field_))
            refresh();
    });
    connect(edit, &QLineEdit::textEdited, this, &FieldEditLink::typed);
    refresh();
}

QString FieldEditLink::shownText() const {
    if (!table_)
        return QString();
    // A row being inserted counts even while the table is still empty.
    const bool row = !table_->isEmpty() || table_->state() == TableState::Insert;
    const int f = table_->fieldIndex(field_);
    if (!row || f < 0 || table_->isNull(field_))
        return QString();
    if (table_->fieldDef(f).type == FieldType::Currency)
        return formatMoney(table_->asCurrency(field_));
    return table_->asString(field_);
}

void FieldEditLink::refresh() {
    modified_ = false;
    const QString text = shownText();
    if (edit_->text() != text) {
        showing_ = true;
        edit_->setText(text);
        showing_ = false;
    }
}

void FieldEditLink::setTypedText(const QString& text) {
    // QLineEdit emits textEdited only for user input, not for setText(), so typed() has to be
    // called here.
    edit_->setText(text);
    typed();
}

void FieldEditLink::typed() {
    if (showing_ || !table_ || edit_->isReadOnly())
        return;
    // Set before edit(), whose state change would otherwise run refresh() and overwrite the typed
    // text.
    modified_ = true;
    if (table_->state() == TableState::Browse && !table_->isEmpty())
        table_->edit();
}

bool FieldEditLink::readTypedValue(QVariant& value) const {
    if (!table_ || table_->fieldIndex(field_) < 0)
        return false;
    const QString text = edit_->text();
    // Blank text, spaces included, reads as null for every field type, so clearing a number is no
    // parse error.
    if (text.trimmed().isEmpty()) {
        value = QVariant();
        return true;
    }
    const FieldDef& def = table_->fieldDef(table_->fieldIndex(field_));
    switch (def.type) {
    case FieldType::Currency: {
        Currency money;
        if (!parseMoneyText(text, money))
            return false;
        value = QVariant::fromValue(money);
        return true;
    }
    case FieldType::Integer: {
        int n = 0;
        if (!TryStrToInt(text, n))
            return false;
        value = n;
        return true;
    }
    case FieldType::Float: {
        double d = 0;
        if (!TryStrToFloat(text, d))
            return false;
        value = d;
        return true;
    }
    default:
        value = text;
        return true;
    }
}

// False means the text does not parse: nothing is written and modified_ stays set, keeping the
// text for correction.
bool FieldEditLink::commit() {
    if (!modified_ || !table_)
        return true;
    if (table_->state() == TableState::Browse)
        return true; // the edit was cancelled: nothing to write
    QVariant value;
    if (!readTypedValue(value))
        return false;
    table_->setValue(field_, value);
    modified_ = false;
    return true;
}
