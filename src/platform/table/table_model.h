// A Qt table model over a VirtualTable for the data grids: columns by field name with titles,
// widths, hidden and read-only columns and pick lists; the table's cursor is the current row,
// followed both ways. Edits start Edit on the table; the table posts when the cursor moves.
#pragma once

#include "platform/table/virtual_table.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QPointer>
#include <functional>

// The background of the columns where the user types figures or order texts.
inline const QColor MoneyGreen{0xC0, 0xDC, 0xC0};

struct GridColumn {
    QString fieldName;
    QString title;  // empty: the field name
    int width = -1; // pixels; -1: the view's default
    bool visible = true;
    bool readOnly = false;
    QStringList pickList; // offered by the editor; typing other text stays allowed
    QColor background;    // invalid: the view's own
};

class TableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TableModel(VirtualTable* table, QObject* parent = nullptr);

    VirtualTable* table() const { return table_; }

    // Columns: by default one per field, following the table's structure. Setting them fixes
    // the list; columns naming a missing field show nothing.
    void setColumns(const QVector<GridColumn>& columns);
    void addColumn(const QString& fieldName, const QString& title = QString(), int width = -1);
    const QVector<GridColumn>& columns() const { return columns_; }
    int columnOf(const QString& fieldName) const; // -1 when absent
    GridColumn* column(const QString& fieldName); // nullptr when absent
    void setColumnTitle(const QString& fieldName, const QString& title);
    void setColumnWidth(const QString& fieldName, int width);
    // A screen reader reads spokenField's text for the cells of fieldName's column, where those
    // cells show a picture of what spokenField names rather than their own text.
    void setSpokenField(const QString& fieldName, const QString& spokenField);
    // ... or the text spoken gives for the row at a position of the table, where what the
    // picture shows is found elsewhere than in a field of the row.
    using SpokenText = std::function<QString(int position)>;
    void setSpokenText(const QString& fieldName, const SpokenText& spoken);
    void setColumnVisible(const QString& fieldName, bool visible);
    void setColumnReadOnly(const QString& fieldName, bool readOnly);
    void setPickList(const QString& fieldName, const QStringList& items);
    void setReadOnly(bool readOnly); // the whole grid
    bool readOnly() const { return readOnly_; }

    // The model row of the table's cursor (-1 when empty), and moving the cursor to a row.
    int currentRow() const;
    void setCurrentRow(int row);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

signals:
    void currentRowChanged(int row);
    void columnsChanged(); // titles, widths, visibility or the column list
    // A text typed into a number column that reads as no number: the field keeps its value.
    void typedValueRefused(const QString& typed);

private:
    void resetFromTable();
    void rowsFromTable();
    void defaultColumns();
    int fieldOfColumn(int column) const;
    // The table position a model row shows; -1 for the pending new row (or out of range).
    int positionOfRow(int row) const;
    // The text a row shows for a field: the pending value on the row being edited or inserted.
    QString textAt(int row, int field) const;

    QPointer<VirtualTable> table_;
    QVector<GridColumn> columns_;
    QHash<QString, QString> spokenFields_;
    QHash<QString, SpokenText> spokenTexts_;
    bool autoColumns_ = true;
    int shownRows_ = 0; // the number of rows the views were last told of
    bool readOnly_ = false;
};
