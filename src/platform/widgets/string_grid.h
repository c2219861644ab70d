// A grid of text cells (TStringGrid): row 0 is the fixed title row, shown as the view's header so
// that it stays in place while the records scroll; the cells cannot be edited. Column widths are
// kept in pixels and a width of 0 hides a column while keeping its title. Rows of a large file are
// held as lists of their fields, so a grid of a hundred thousand rows stays light.
#pragma once

#include "platform/widgets/keyed_table_view.h"
#include <QAbstractTableModel>
#include <QStringList>

#include <QTableView>
#include <QVector>
#include <functional>

class StringGridModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    friend class TStringGrid;
    void reset(int columns, int rows, QStringList titles, QVector<QStringList> records);
    int columns_ = 1;
    int rows_ = 2; // grid rows, the title row included
    QStringList titles_;
    QVector<QStringList> records_; // grid rows 1, 2, ...
};

class TStringGrid : public KeyedTableView {
public:
    explicit TStringGrid(QWidget* parent = nullptr);

    int Tag = 0;

    int ColCount() const { return model_->columns_; }
    int RowCount() const { return model_->rows_; }
    void setColCount(int columns);
    void setRowCount(int rows);

    // Cell text by column and grid row (row 0: the title row); outside the grid: empty.
    QString Cells(int column, int row) const;
    void setCells(int column, int row, const QString& text);
    QStringList titles() const;
    void setTitles(const QStringList& titles);

    // Replaces the whole content at once (the fast path for a file read into the grid).
    void setContent(int columns, int rows, const QStringList& titles,
                    const QVector<QStringList>& records, const QVector<int>& widths);

    int ColWidths(int column) const;
    void setColWidths(int column, int width);
    QVector<int> colWidths() const { return widths_; }
    int totalColWidth() const;

    // The current cell (row 0 is allowed: a search may stop on a title).
    int Col() const { return col_; }
    int Row() const { return row_; }
    void setCurrentCell(int column, int row);
    // The first column at least partly in view.
    int LeftCol() const;

    // Events of the grid as the window wants them.
    std::function<void(int column)> OnTitleClick;
    std::function<void(int column, int row)> OnCellClick;
    std::function<void()> OnMouseDown;
    std::function<void()> OnMouseUp;
    std::function<void()> OnTopLeftChanged;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void applyWidths();
    StringGridModel* model_;
    QVector<int> widths_;
    int col_ = 0;
    int row_ = 1;
};
