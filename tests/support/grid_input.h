// A data grid and the cable calculations window as a user drives them: a click in the middle of
// a cell through the window system, keys typed where the focus is, and the palette's "Cable
// Specifications" button pressed.
#pragma once

#include "cabling/fm_cable_calculations.h"
#include "platform/table/db_grid.h"
#include "shell/main_form.h"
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

// The palette's button as the suite's loader makes it beside the measurement marker (once per
// main window), pressed; returns when the window is active.
inline void pressCableSpecifications() {
    TButton* button = fmMainForm->pcComponents->findChild<TButton*>("btCableSpecifications");
    if (!button) {
        auto* page = new QWidget;
        fmMainForm->pcComponents->addTab(page, "CABLE CALCULATIONS");
        fmMainForm->CreateCableCalculationsControlButtons(page);
        button = page->findChild<TButton*>("btCableSpecifications");
    }
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowActive(fmCableCalculations));
    QTest::qWait(200);
}

} // namespace grid_input
