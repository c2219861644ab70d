// Views of the costing pages: a label that shows one field of a table's current row (money as
// "$1,305.00"), and grid cell delegates for money columns and right-aligned plan columns.
#pragma once

#include "platform/widgets/tagged.h"

#include <QPointer>
#include <QStyledItemDelegate>
#include <functional>

class QKeyEvent;

class VirtualTable;

class DbText : public TLabel {
public:
    DbText(VirtualTable* table, const QString& fieldName, QWidget* parent = nullptr);
    void refresh();

private:
    QPointer<VirtualTable> table_;
    QString field_;
};

// Shows a currency column's text as money.
class MoneyDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& value, const QLocale& locale) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

// Right-aligns a column's cells.
class RightAlignedDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

// The grid's own delegate of a kind, made on first use.
template <class Delegate> Delegate* ownDelegate(QObject* grid) {
    for (QObject* child : grid->children())
        if (auto* d = dynamic_cast<Delegate*>(child))
            return d;
    return new Delegate(grid);
}

class TCRDBGrid;
// Gives the grid's currency columns the money delegate (by the fields of its table).
void showMoneyColumns(TCRDBGrid* grid);

// Calls pressed for every key pressed in control or in an editor opened inside it (a grid's cell
// editor); a true answer takes the key.
void watchKeyPresses(QWidget* control, std::function<bool(QKeyEvent*)> pressed);
