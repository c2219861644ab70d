// How the editor draws its symbol lists and grid cells: symbol entries 30 pixels high with the
// picture and the name, the component grids' picture, text and price cells, and the cost items'
// marked-up price.
#pragma once

#include <QImage>
#include <QString>
#include <QStyleOptionViewItem>
#include <functional>

class QComboBox;
class QPainter;
class QModelIndex;
class TCRDBGrid;
class VirtualTable;

// Owner-drawn symbol entries, ten shown when dropped down.
void setupSymbolCombo(QComboBox* combo);

// Where a picture of the given size is drawn in a symbol entry or a grid's "Image" cell.
QPoint symbolEntryPicturePosition(const QRect& entry, const QSize& picture);
QPoint imageCellPicturePosition(const QRect& cell, const QSize& picture);

using GridCellPainter =
    std::function<bool(QPainter*, const QStyleOptionViewItem&, const QModelIndex&, const QString&)>;
// The component grids' cells, recognised by their column title.
GridCellPainter componentGridCellPainter(TCRDBGrid* grid);
// The cost item grid's "Buy + Margin" cell.
GridCellPainter costItemGridCellPainter(TCRDBGrid* grid);

// A value of the row a grid shows at model row (the pending new row included).
QVariant gridRowValue(const VirtualTable& table, int row, const QString& field);
