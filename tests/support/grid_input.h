// A data grid as a user drives it: a click in the middle of a cell through the window system and
// keys typed where the focus is.
#pragma once

#include "platform/table/db_grid.h"
#include "support/window_mouse.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace grid_input {

inline void clickCell(TCRDBGrid* grid, int row, const char* field) {
    const QRect cell =
        grid->visualRect(grid->model()->index(row, grid->tableModel()->columnOf(field)));
    ASSERT_TRUE(grid->viewport()->rect().contains(cell.center())) << row << " " << field;
    window_mouse::click(grid->viewport(), cell.center());
}

// Each key goes where the focus is when it is pressed (a grid opens its editor on the first).
inline void typeText(const QString& text) {
    for (const QChar c : text) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, c.toLatin1());
    }
}

} // namespace grid_input
