// Grids worked with the mouse in one call each: a column's width dragged at its title's right
// edge (the grid scrolled sideways with its scroll bar's arrows to bring the edge into reach),
// and the row that holds a value made current by a click on it.
#pragma once

#include "platform/table/db_grid.h"
#include "platform/table/table_model.h"
#include "support/user_input.h"
#include "support/window_mouse.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <gtest/gtest.h>

namespace user {

// The grid scrolled sideways, arrow by arrow, until x (a point of the header, as the header
// stands now) lies inside its view.
inline void scrollHeaderPointIntoView(QTableView* grid, const std::function<int()>& x) {
    QHeaderView* header = grid->horizontalHeader();
    QScrollBar* bar = grid->horizontalScrollBar();
    for (int guard = 0; guard < 200 && (x() < 2 || x() > header->viewport()->width() - 3);
         ++guard) {
        ASSERT_TRUE(bar->isVisible()) << nameOf(grid) << ": the point is out of reach";
        const int arrow = bar->height() / 2;
        clickAt(bar, QPoint(x() < 2 ? arrow : bar->width() - arrow, arrow));
    }
}

// A column's width dragged to width at the right edge of its title, in as many drags as the
// window needs (a drag ends at the window's side, as the user's hand stops there).
inline void dragColumnWidth(QTableView* grid, int column, int width) {
    QHeaderView* header = grid->horizontalHeader();
    QWidget* view = header->viewport();
    const int y = header->height() / 2;
    const auto edge = [header, column] {
        return header->sectionViewportPosition(column) + header->sectionSize(column) - 1;
    };
    for (int drags = 0; drags < 20 && header->sectionSize(column) != width; ++drags) {
        scrollHeaderPointIntoView(grid, edge);
        const int from = edge();
        // The hand may go past the grid's side while it holds the edge, not past the window's.
        QWidget* window = grid->window();
        const int last = view->mapFrom(window, QPoint(window->width() - 3, 0)).x();
        const int to = std::clamp(from + width - header->sectionSize(column), 1, last);
        ASSERT_NE(from, to) << nameOf(grid) << ": column " << column << " cannot be dragged";
        activateWindowOf(grid);
        window_mouse::drag(view, QPoint(from, y), QPoint(to, y));
    }
    ASSERT_EQ(header->sectionSize(column), width) << nameOf(grid) << ": column " << column;
}

// A row of a data grid double-clicked on its first shown cell.
inline void doubleClickRow(TCRDBGrid* grid, int row) {
    clickRow(grid, row);
    int column = 0;
    while (column < grid->model()->columnCount() && grid->isColumnHidden(column))
        ++column;
    const QPoint p = grid->visualRect(grid->model()->index(row, column)).center();
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    QCoreApplication::processEvents();
}

// The model row of a data grid whose field shows text; -1 when none does.
inline int rowWith(TCRDBGrid* grid, const char* field, const QString& text) {
    QAbstractItemModel* model = grid->model();
    const int column = grid->tableModel()->columnOf(field);
    for (int row = 0; column >= 0 && row < model->rowCount(); ++row)
        if (model->index(row, column).data(Qt::DisplayRole).toString() == text)
            return row;
    return -1;
}

// The row of a data grid whose field shows text, clicked.
inline void clickRowWith(TCRDBGrid* grid, const char* field, const QString& text) {
    const int row = rowWith(grid, field, text);
    ASSERT_GE(row, 0) << nameOf(grid) << " shows no " << field << " " << text.toStdString();
    clickRow(grid, row);
}

} // namespace user
