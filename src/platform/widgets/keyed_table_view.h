// A table view with the keys of the desktop's own grids. A list of rows (nothing in it can be
// edited) is one stop of the Tab order: Tab and Shift+Tab leave it, and Enter on a row does what
// a double click on it does. A grid whose cells are edited moves by cell on Tab and is left with
// Ctrl+Tab (Shift+Ctrl+Tab back), from a cell or from its open editor.
#pragma once

#include <QTableView>

class KeyedTableView : public QTableView {
    Q_OBJECT
public:
    using QTableView::QTableView;

    // No cell can be edited: the rows are only read and chosen.
    bool isRowList() const { return editTriggers() == QAbstractItemView::NoEditTriggers; }

    // The focus goes on to the next (or back to the previous) control of the window; an open
    // editor keeps what was typed.
    void leaveGrid(bool forward);

    // True for Ctrl+Tab or Shift+Ctrl+Tab (forward tells which), the keys that leave a grid
    // whose Tab moves by cell.
    static bool isLeavingKey(const QKeyEvent* e, bool& forward);

protected:
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* e) override;
};
