/*
 * Draws symbol entries in combo boxes and cells in two kinds of grid. The painter factories return
 * callbacks that hold the grid pointer and fetch its table again at each call; a callback returns
 * true when it has drawn the cell and false when it has left the cell untouched. Cell values come
 * through gridRowValue, which maps the row on screen to a table row while a new record is being
 * inserted. The two position functions centre pictures in a 25 pixel square, and the drawing code
 * relies on them for placement.
 */
#include "catalogue/component_grid_cells.h"

#include "catalogue/catalogue_settings.h"
#include "catalogue/catalogue_symbols.h"
#include "catalogue/fm_edit_component_details.h"
#include "common/number_text.h"
#include "common/paths.h"
#include "platform/table/db_grid.h"
#include "platform/table/table_field.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Shared by the entries and the closed combo, which setupSymbolCombo makes two pixels higher.
constexpr int SymbolEntryHeight = 30;

class SymbolEntryDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(SymbolEntryHeight);
        return size;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The fill reaches one pixel further left and up than the entry.
        const QRect r = option.rect.adjusted(-1, -1, 0, 0);
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(r, selected ? option.palette.highlight() : option.palette.base());
        const QString name = index.data().toString();
        // The list holds symbol names without an extension, so the file name is completed here.
        const QImage picture = componentSymbol(name + ".bmp");
        painter->drawImage(symbolEntryPicturePosition(option.rect, picture.size()), picture);
        painter->setPen(selected ? option.palette.highlightedText().color()
                                 : option.palette.text().color());
        // The picture square ends 30 pixels from the left edge (5 + 25), so text starting at 40
        // keeps a gap of 10.
        const QRect text(option.rect.left() + 40, option.rect.top(), option.rect.width() - 40,
                         option.rect.height());
        painter->drawText(text, Qt::AlignVCenter | Qt::AlignLeft, name);
    }
};

} // namespace

void setupSymbolCombo(QComboBox* combo) {
    // Parenting the delegate to the combo ties its lifetime to it.
    combo->setItemDelegate(new SymbolEntryDelegate(combo));
    combo->setMaxVisibleItems(10);
    combo->setMinimumHeight(SymbolEntryHeight + 2);
    combo->setIconSize(QSize(25, 25));
}

// Centred vertically only. In an entry at top 0, a picture 15 high lands at 3 + (25 - 15) / 2 = 8
// and one 25 high at 3; a taller one moves up.
QPoint symbolEntryPicturePosition(const QRect& entry, const QSize& picture) {
    return {entry.left() + 5, entry.top() + 3 + (25 - picture.height()) / 2};
}

// Centred both ways: a picture 15 wide and 25 high lands 10 pixels from the left of the cell and 1
// from its top.
QPoint imageCellPicturePosition(const QRect& cell, const QSize& picture) {
    return {cell.left() + 5 + (25 - picture.width()) / 2,
            cell.top() + 1 + (25 - picture.height()) / 2};
}

// While a record is being inserted, the grid shows one row that has no position in the table yet,
// and the rows below it sit one further down. With insertAt 2, row 1 reads position 1, row 2 reads
// the pending values through the table itself, and row 3 reads position 2. A negative insertAt
// means that rows and positions agree.
QVariant gridRowValue(const VirtualTable& table, int row, const QString& field) {
    const int insertAt = table.insertPosition();
    if (insertAt >= 0 && row == insertAt)
        return table.value(field);
    const int position = insertAt >= 0 && row > insertAt ? row - 1 : row;
    return TableField(table, field).valueAt(table, position);
}

GridCellPainter componentGridCellPainter(TCRDBGrid* grid) {
    // The texts are drawn in 10 points, 5 pixels in from the left and 10 from the right.
    QFont drawn = grid->font();
    drawn.setPointSize(10);
    for (const char* field : {"ComponentDescription", "TabName", "StandardRate"})
        grid->setDrawnText(QString::fromLatin1(field), drawn, 5 + 10);
    // The callback keeps the raw grid pointer, so it must not be called once the grid is gone.
    return [grid](QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index,
                  const QString&) {
        VirtualTable* t = grid->table();
        if (!t)
            return false;
        // Cells are matched by the header text, so renaming a column title makes its cells fall
        // through to the final false.
        const QString title = grid->model()->headerData(index.column(), Qt::Horizontal).toString();
        const QRect r = option.rect;
        const bool selected = option.state & QStyle::State_Selected;
        // Besides the background this sets the pen, so it has to run before text().
        auto fill = [&] {
            p->fillRect(r, selected ? option.palette.highlight() : option.palette.base());
            p->setPen(selected ? option.palette.highlightedText().color()
                               : option.palette.text().color());
        };
        // The insets of 5 and 10 must match the 15 pixels given to setDrawnText above. Clipping is
        // switched off again so that it does not affect later drawing with the same painter.
        auto text = [&](const QString& s, Qt::Alignment align) {
            QFont font = p->font();
            font.setPointSize(10);
            p->setFont(font);
            p->setClipRect(r);
            p->drawText(r.adjusted(5, 0, -10, 0), align | Qt::AlignVCenter, s);
            p->setClipping(false);
        };
        const int row = index.row();
        if (title == "Image") {
            fill();
            const QImage picture =
                componentSymbol(gridRowValue(*t, row, "GlyphImageFile").toString());
            p->drawImage(imageCellPicturePosition(r, picture.size()), picture);
        } else if (title == "Description") {
            fill();
            text(gridRowValue(*t, row, "ComponentDescription").toString(), Qt::AlignLeft);
        } else if (title == "Category") {
            fill();
            text(gridRowValue(*t, row, "TabName").toString(), Qt::AlignLeft);
        } else if (title == "Price") {
            fill();
            text(CurrToStr(gridRowValue(*t, row, "StandardRate").value<Currency>()),
                 Qt::AlignRight);
        } else {
            return false;
        }
        return true;
    };
}

GridCellPainter costItemGridCellPainter(TCRDBGrid* grid) {
    return [grid](QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index,
                  const QString& field) {
        VirtualTable* t = grid->table();
        if (!t || field != "BuyPlusMargin")
            return false;
        const QRect r = option.rect;
        const bool selected = option.state & QStyle::State_Selected;
        p->fillRect(r, selected ? option.palette.highlight() : option.palette.base());
        // A row without a view code gets its background but no price, and still returns true
        // because the cell is finished.
        if (gridRowValue(*t, index.row(), "SubComponentIDView").toString().isEmpty())
            return true;
        const Currency cost =
            gridRowValue(*t, index.row(), "SubComponentUnitCost").value<Currency>();
        const double margin = gridRowValue(*t, index.row(), "SubComponentMarkupPercent").toDouble();
        // The price is for one unit: a cost of 10.00 with a margin of 25 percent is shown as
        // "$12.50".
        const double value = cost.toDouble() * (margin / 100.0 + 1.0);
        p->setPen(selected ? option.palette.highlightedText().color()
                           : option.palette.text().color());
        p->drawText(r.adjusted(0, 2, -5, 0), Qt::AlignRight | Qt::AlignTop,
                    "$" + QString::number(value, 'f', 2));
        return true;
    };
}
