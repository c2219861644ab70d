/*
 * Sorts each key press into leaving the grid, activating a row or the table's own handling, and
 * lets Tab skip the cells of a row list.
 */
#include "platform/widgets/keyed_table_view.h"

#include <QKeyEvent>

bool KeyedTableView::isLeavingKey(const QKeyEvent* e, bool& forward) {
    if (e->type() != QEvent::KeyPress || !(e->modifiers() & Qt::ControlModifier))
        return false;
    // Tested before plain Tab: Shift+Ctrl+Tab may arrive as Key_Tab with Shift held, which the
    // next test would take as forward.
    if (e->key() == Qt::Key_Backtab ||
        (e->key() == Qt::Key_Tab && (e->modifiers() & Qt::ShiftModifier))) {
        forward = false;
        return true;
    }
    if (e->key() == Qt::Key_Tab) {
        forward = true;
        return true;
    }
    return false;
}

void KeyedTableView::leaveGrid(bool forward) {
    if (state() == EditingState) {
        // The editor's text goes into the cell first, as a click elsewhere would put it.
        if (QWidget* editor = focusWidget(); editor && editor != this && isAncestorOf(editor)) {
            commitData(editor);
            // NoHint ends the editing without opening an editor in a neighbouring cell.
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
    // Past the item view's own Tab handling, which would move to the next cell.
    QAbstractScrollArea::focusNextPrevChild(forward);
}

bool KeyedTableView::focusNextPrevChild(bool next) {
    if (isRowList())
        return QAbstractScrollArea::focusNextPrevChild(next);
    return QTableView::focusNextPrevChild(next);
}

void KeyedTableView::keyPressEvent(QKeyEvent* e) {
    bool forward = true;
    if (isLeavingKey(e, forward)) {
        leaveGrid(forward);
        e->accept();
        return;
    }
    // Without a current row there is nothing to activate, so Enter goes on to the table's own
    // handling.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && isRowList() &&
        currentIndex().isValid()) {
        emit doubleClicked(currentIndex());
        e->accept();
        return;
    }
    QTableView::keyPressEvent(e);
}
