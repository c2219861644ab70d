/*
 * Shows table fields as text or money and watches the keys of a control. The label listens to its
 * table's signals and rereads its field on each of them. The delegates format cells while painting
 * and leave the stored values alone. The key watcher is an event filter that spreads to child
 * widgets as they appear, so keys typed in a cell editor are seen as well.
 */
#include "costing/costing_views.h"

#include "common/number_text.h"
#include "platform/table/db_grid.h"
#include "platform/table/virtual_table.h"

#include <QAbstractScrollArea>
#include <QChildEvent>
#include <QEvent>
#include <QKeyEvent>

DbText::DbText(VirtualTable* table, const QString& fieldName, QWidget* parent)
    : TLabel(parent), table_(table), field_(fieldName) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setMinimumWidth(90);
    if (table) {
        for (auto signal : {&VirtualTable::rowsChanged, &VirtualTable::currentRowChanged,
                            &VirtualTable::structureChanged, &VirtualTable::stateChanged})
            connect(table, signal, this, &DbText::refresh);
        connect(table, &VirtualTable::fieldChanged, this, &DbText::refresh);
    }
    refresh();
}

void DbText::refresh() {
    // The pointer turns null when the table is destroyed, so a label that outlives its table shows
    // blank.
    if (!table_ || table_->isEmpty() || table_->fieldIndex(field_) < 0) {
        setText(QString());
        return;
    }
    const int f = table_->fieldIndex(field_);
    if (table_->fieldDef(f).type == FieldType::Currency)
        setText(formatMoney(table_->asCurrency(field_)));
    else
        setText(table_->asString(field_));
}

QString MoneyDelegate::displayText(const QVariant& value, const QLocale& locale) const {
    Currency c;
    const QString text = value.toString();
    // Text that is empty or no amount is shown by the base class, unchanged.
    if (!text.isEmpty() && TryStrToCurr(text, c))
        return formatMoney(c);
    return QStyledItemDelegate::displayText(value, locale);
}

void MoneyDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
}

void RightAlignedDelegate::initStyleOption(QStyleOptionViewItem* option,
                                           const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
}

void showMoneyColumns(TCRDBGrid* grid) {
    VirtualTable* table = grid->table();
    if (!table)
        return;
    // Reuses the delegate the grid already owns, so calling this again after a change of columns
    // adds no second one.
    auto* money = ownDelegate<MoneyDelegate>(grid);
    const auto& columns = grid->tableModel()->columns();
    for (int c = 0; c < columns.size(); ++c) {
        const int f = table->fieldIndex(columns[c].fieldName);
        if (f >= 0 && table->fieldDef(f).type == FieldType::Currency)
            grid->setItemDelegateForColumn(c, money);
    }
}

namespace {

// Calls a function for every key pressed in a control or in an editor opened inside it; a true
// answer takes the key.
class KeyPressWatcher : public QObject {
public:
    KeyPressWatcher(QWidget* control, std::function<bool(QKeyEvent*)> pressed)
        : QObject(control), pressed_(std::move(pressed)) {
        watch(control);
        // Item views open their cell editors as children of the viewport, so that is where
        // ChildAdded arrives.
        if (auto* view = qobject_cast<QAbstractScrollArea*>(control))
            watch(view->viewport());
    }

protected:
    // Answering true stops the key before the watched widget gets it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && pressed_) {
            if (pressed_(static_cast<QKeyEvent*>(event)))
                return true;
        } else if (event->type() == QEvent::ChildAdded)
            if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
                watch(child);
        return QObject::eventFilter(watched, event);
    }

private:
    void watch(QObject* o) { o->installEventFilter(this); }
    std::function<bool(QKeyEvent*)> pressed_;
};

} // namespace

void watchKeyPresses(QWidget* control, std::function<bool(QKeyEvent*)> pressed) {
    // The control owns the watcher and deletes it with itself, so whatever pressed captures must
    // live as long as the control.
    new KeyPressWatcher(control, std::move(pressed));
}
