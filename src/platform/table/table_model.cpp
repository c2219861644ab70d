// The grid model over a VirtualTable.
#include "platform/table/table_model.h"

#include "common/number_text.h"

#include <cmath>

// Shows a VirtualTable to Qt views and carries typed values back to it. Reads take pending values
// for the row being edited and stored ones for the others; a write moves the table's cursor to the
// row, starts an edit and sets the field, leaving the post to the table. The table's signals
// return as model signals: a new structure or row count resets the views, other changes only mark
// cells as changed. While a row is being inserted it has a model row but no table position, so the
// two numberings differ and positionOfRow converts between them. Columns look up their field by
// name on each use, so a fixed column list survives a change of structure.
TableModel::TableModel(VirtualTable* table, QObject* parent)
    : QAbstractTableModel(parent), table_(table) {
    defaultColumns();
    if (!table)
        return;
    shownRows_ = rowCount();
    connect(table, &VirtualTable::rowsChanged, this, &TableModel::rowsFromTable);
    connect(table, &VirtualTable::structureChanged, this, [this] {
        if (autoColumns_)
            defaultColumns();
        resetFromTable();
        emit columnsChanged();
    });
    connect(table, &VirtualTable::currentRowChanged, this, [this] {
        const int row = currentRow();
        // The whole row is announced because its cells may switch between pending and stored
        // values, as when an edit is cancelled.
        if (row >= 0)
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        emit currentRowChanged(row);
    });
    connect(table, &VirtualTable::fieldChanged, this, [this](int field) {
        const int row = currentRow();
        // No stop at the first match: several columns may show the same field.
        for (int c = 0; c < columns_.size(); ++c)
            if (row >= 0 && fieldOfColumn(c) == field)
                emit dataChanged(index(row, c), index(row, c));
    });
}

void TableModel::resetFromTable() {
    beginResetModel();
    // Set together with the reset, so that rowsFromTable compares the next change with what the
    // views really show.
    shownRows_ = rowCount();
    endResetModel();
    emit currentRowChanged(currentRow());
}

void TableModel::rowsFromTable() {
    // A post that keeps the number of rows (the common case: a row edited, or moved by its
    // index) is shown as changed cells. A reset would close the editor the user is typing in and
    // clear the view's current cell in the middle of the move that posted.
    if (rowCount() != shownRows_ || rowCount() == 0 || columnCount() == 0) {
        resetFromTable();
        return;
    }
    emit dataChanged(index(0, 0), index(shownRows_ - 1, columnCount() - 1));
    emit headerDataChanged(Qt::Vertical, 0, shownRows_ - 1);
    emit currentRowChanged(currentRow());
}

void TableModel::defaultColumns() {
    QVector<GridColumn> cols;
    if (table_) {
        for (int i = 0; i < table_->fieldCount(); ++i) {
            GridColumn c;
            c.fieldName = table_->fieldDef(i).name;
            // Keep what was configured for a field that stays.
            const int old = columnOf(c.fieldName);
            cols.append(old >= 0 ? columns_[old] : c);
        }
    }
    // Replaced only after the loop, as columnOf searches the former list while the new one is
    // built.
    columns_ = cols;
}

void TableModel::setColumns(const QVector<GridColumn>& columns) {
    beginResetModel();
    shownRows_ = rowCount();
    columns_ = columns;
    // From here on a change of the table's structure no longer rebuilds the list.
    autoColumns_ = false;
    endResetModel();
    emit columnsChanged();
}

void TableModel::addColumn(const QString& fieldName, const QString& title, int width) {
    // The first call on a default list starts from an empty one, so the added columns replace the
    // defaults; later calls append.
    QVector<GridColumn> cols = autoColumns_ ? QVector<GridColumn>() : columns_;
    GridColumn c;
    c.fieldName = fieldName;
    c.title = title;
    c.width = width;
    cols.append(c);
    setColumns(cols);
}

// Case is ignored and the first match wins, so the setters reach only the first of two columns on
// one field.
int TableModel::columnOf(const QString& fieldName) const {
    for (int i = 0; i < columns_.size(); ++i)
        if (!columns_[i].fieldName.compare(fieldName, Qt::CaseInsensitive))
            return i;
    return -1;
}

// The pointer leads into columns_ and must not be kept past a change of the column list. Writing
// through it emits nothing, unlike the setters.
GridColumn* TableModel::column(const QString& fieldName) {
    const int i = columnOf(fieldName);
    return i >= 0 ? &columns_[i] : nullptr;
}

void TableModel::setColumnTitle(const QString& fieldName, const QString& title) {
    if (GridColumn* c = column(fieldName)) {
        c->title = title;
        const int i = columnOf(fieldName);
        emit headerDataChanged(Qt::Horizontal, i, i);
        emit columnsChanged();
    }
}

void TableModel::setColumnWidth(const QString& fieldName, int width) {
    if (GridColumn* c = column(fieldName)) {
        c->width = width;
        emit columnsChanged();
    }
}

void TableModel::setColumnVisible(const QString& fieldName, bool visible) {
    if (GridColumn* c = column(fieldName)) {
        c->visible = visible;
        emit columnsChanged();
    }
}

void TableModel::setColumnReadOnly(const QString& fieldName, bool readOnly) {
    // No signal is needed: flags reads this whenever a view asks whether a cell can be edited.
    if (GridColumn* c = column(fieldName))
        c->readOnly = readOnly;
}

void TableModel::setPickList(const QString& fieldName, const QStringList& items) {
    if (GridColumn* c = column(fieldName))
        c->pickList = items;
}

void TableModel::setReadOnly(bool readOnly) {
    readOnly_ = readOnly;
}

void TableModel::setSpokenField(const QString& fieldName, const QString& spokenField) {
    // Found again by the column's fieldName with case counting, unlike columnOf, so it must be
    // spelled as in the column.
    spokenFields_.insert(fieldName, spokenField);
}

void TableModel::setSpokenText(const QString& fieldName, const SpokenText& spoken) {
    spokenTexts_.insert(fieldName, spoken);
}

int TableModel::fieldOfColumn(int column) const {
    if (!table_ || column < 0 || column >= columns_.size())
        return -1;
    return table_->fieldIndex(columns_[column].fieldName);
}

// With 5 stored rows and an insert at 2, model rows 0 and 1 are positions 0 and 1, row 2 is the
// new one (-1), and rows 3 to 5 are positions 2 to 4.
int TableModel::positionOfRow(int row) const {
    if (!table_ || row < 0 || row >= rowCount())
        return -1;
    const int ip = table_->insertPosition();
    if (ip < 0)
        return row;
    if (row == ip)
        return -1;
    return row > ip ? row - 1 : row;
}

int TableModel::currentRow() const {
    if (!table_ || !table_->active())
        return -1;
    // Asked first because recNo is 0 during an insert. Otherwise recNo counts from 1, and its 0
    // for an empty table becomes -1.
    const int ip = table_->insertPosition();
    if (ip >= 0)
        return ip;
    return table_->recNo() - 1;
}

void TableModel::setCurrentRow(int row) {
    // The current row is left alone, since even a move to the same row would post the edit in
    // progress.
    if (!table_ || !table_->active() || row == currentRow())
        return;
    const int position = positionOfRow(row);
    if (position < 0)
        return;
    // By bookmark: posting a pending row first may shift the positions.
    table_->gotoBookmark(table_->bookmarkAt(position));
}

int TableModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !table_ || !table_->active())
        return 0;
    return table_->recordCount() + (table_->insertPosition() >= 0 ? 1 : 0);
}

int TableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !table_)
        return QVariant();
    const int field = fieldOfColumn(index.column());
    // A column whose field is missing gives nothing for any role, its background included.
    if (field < 0)
        return QVariant();
    if (role == Qt::BackgroundRole) {
        const QColor& background = columns_[index.column()].background;
        return background.isValid() ? QVariant(background) : QVariant();
    }
    if (role == Qt::AccessibleTextRole) {
        const QString& fieldName = columns_[index.column()].fieldName;
        // A spoken text goes before a spoken field. It is given a table position, which a row
        // being inserted lacks, whereas a spoken field can read that row's pending values.
        if (const auto text = spokenTexts_.constFind(fieldName); text != spokenTexts_.constEnd()) {
            const int position = positionOfRow(index.row());
            return position < 0 ? QVariant() : QVariant((*text)(position));
        }
        const auto spoken = spokenFields_.constFind(fieldName);
        if (spoken == spokenFields_.constEnd())
            return QVariant();
        const int spokenAt = table_->fieldIndex(*spoken);
        return spokenAt < 0 ? QVariant() : QVariant(textAt(index.row(), spokenAt));
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    return textAt(index.row(), field);
}

QString TableModel::textAt(int row, int field) const {
    // The row being edited or inserted shows its pending values.
    const bool current = row == currentRow() && table_->state() != TableState::Browse;
    if (current)
        return table_->field(field).asString();
    const int position = positionOfRow(row);
    return position >= 0 ? table_->textAt(position, field) : QString();
}

// Emits no dataChanged itself: the table's fieldChanged signal does that for each column showing
// the field.
bool TableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || !table_ || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const int field = fieldOfColumn(index.column());
    if (field < 0)
        return false;
    // Leaving another row posts its pending edit, which a handler may refuse, and that post may
    // re-sort the rows. In either case the row asked for may not be current afterwards, and
    // nothing is written.
    setCurrentRow(index.row());
    if (index.row() != currentRow())
        return false; // the move was refused
    if (table_->state() == TableState::Browse)
        table_->edit();
    // The table refuses an edit started inside one of its own event handlers and stays in Browse.
    if (table_->state() == TableState::Browse)
        return false;
    const FieldType type = table_->fieldDef(field).type;
    if (value.typeId() == QMetaType::QString) {
        const QString typed = value.toString();
        // A money cell reads money as users type it or see it ("$1,250.50").
        Currency money;
        // A text parseMoneyText does not take is not refused yet; it still gets the plain number
        // test below.
        if (type == FieldType::Currency && parseMoneyText(typed, money)) {
            table_->field(field).setAsCurrency(money);
            return true;
        }
        if (type == FieldType::Integer || type == FieldType::Float || type == FieldType::Currency) {
            // An emptied number cell holds no value; text that is no number is refused aloud
            // rather than dropped by the table.
            if (typed.trimmed().isEmpty()) {
                table_->field(field).clear();
                return true;
            }
            // Read as the table reads it (exponents too: a float cell may show "1E-5").
            bool reads = false;
            if (type == FieldType::Integer) {
                // Fails for fractions and for numbers beyond int, so "12.5" and "3000000000" are
                // refused.
                typed.trimmed().toInt(&reads);
            } else {
                const double number = typed.trimmed().toDouble(&reads);
                reads = reads && std::isfinite(number);
            }
            if (!reads) {
                // By now the cursor is on this row and the row is in edit state; only the field is
                // unchanged.
                emit typedValueRefused(typed);
                return false;
            }
        }
    }
    table_->field(field).setValue(value);
    return true;
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // setData relies on this flag too, so a read-only column refuses writes from code as well as
    // typing.
    if (!readOnly_ && !columns_[index.column()].readOnly && fieldOfColumn(index.column()) >= 0)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Row headers keep Qt's default numbering.
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole) {
        const GridColumn& c = columns_[section];
        return c.title.isEmpty() ? c.fieldName : c.title;
    }
    return QVariant();
}
