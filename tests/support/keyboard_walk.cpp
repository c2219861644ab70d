/*
 * Moves the keyboard focus through a window by simulated Tab presses and reports controls that
 * cannot be reached, or that have no name for a screen reader. reachableControls() lists what Tab
 * should reach, and tabStops() turns that list into an upper bound on key presses, so a focus trap
 * ends a walk instead of hanging it. walk() goes round once from a focused control, and
 * unreached() compares a round in each direction with the list. The accessibility helpers ask Qt's
 * accessible interfaces, and unnamed() applies them to the same list.
 */
#include "support/keyboard_walk.h"

#include "platform/widgets/keyed_table_view.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace keyboard_walk {

namespace {

// A control without an object name is told by its parent's name and its own class, as in
// "parent/QLineEdit". Without a parent the name stays empty.
QString nameOf(const QWidget* w) {
    QString name = w->objectName();
    if (name.isEmpty() && w->parentWidget())
        name = w->parentWidget()->objectName() + "/" + w->metaObject()->className();
    return name;
}

} // namespace

int tabStops(QWidget* window) {
    int stops = 0;
    for (QWidget* w : reachableControls(window)) {
        // A date picker takes Tab from section to section before it lets it go.
        const auto* date = qobject_cast<QDateTimeEdit*>(w);
        // A date edit showing day, month and year counts as 3 stops. The max keeps one without
        // sections at 1.
        stops += date ? std::max(1, date->sectionCount()) : 1;
    }
    return stops;
}

QList<QWidget*> reachableControls(QWidget* window) {
    QList<QWidget*> controls;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // findChildren() also returns the contents of dialogs owned by this window, hence the test
        // of window(). A control with a focus proxy is skipped because the proxy takes the focus
        // in its place.
        if (w->window() != window->window() || !w->isVisible() || !w->isEnabled() ||
            !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy())
            continue;
        controls << w;
    }
    return controls;
}

void pressTab(QWidget* focus, bool forward) {
    // A grid whose cells are edited takes Tab for its cells and is left with Ctrl+Tab.
    const auto* grid = qobject_cast<KeyedTableView*>(focus);
    // While a cell is edited the focus is in the editor, whose parent is the grid's viewport and
    // whose grandparent is the grid itself.
    if (!grid && focus->parentWidget())
        grid = qobject_cast<KeyedTableView*>(focus->parentWidget()->parentWidget());
    const Qt::KeyboardModifiers leave =
        grid && !grid->isRowList() ? Qt::ControlModifier : Qt::NoModifier;
    // Going back is sent as Backtab with Shift held; the Control needed to leave an edited grid is
    // added in either direction.
    QTest::keyClick(focus, forward ? Qt::Key_Tab : Qt::Key_Backtab,
                    (forward ? Qt::NoModifier : Qt::ShiftModifier) | leave);
    QCoreApplication::processEvents();
}

// True at once, with no key pressed, when target already has the focus. False when the focus is
// lost or goes to another window, or when the presses run out; window must be the top-level window
// itself, as it is compared with focus->window().
bool tabTo(QWidget* window, QWidget* target) {
    const int most = tabStops(window) + 2;
    for (int step = 0; step < most && QApplication::focusWidget() != target; ++step) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus || focus->window() != window)
            return false;
        pressTab(focus, true);
    }
    return QApplication::focusWidget() == target;
}

// Returns the controls in the order they got the focus, without start, which must have the focus
// beforehand. Losing the focus, leaving the window or not coming back to start is recorded as a
// test failure, and what was visited so far is still returned.
QList<QWidget*> walk(QWidget* start, bool forward) {
    QList<QWidget*> visited;
    const int most = tabStops(start->window()) + 2;
    EXPECT_EQ(QApplication::focusWidget(), start) << nameOf(start).toStdString();
    for (int step = 0; step < most; ++step) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus)
            break;
        pressTab(focus, forward);
        QWidget* now = QApplication::focusWidget();
        if (!now || now->window() != start->window()) {
            ADD_FAILURE() << "the walk left the window at " << nameOf(focus).toStdString();
            return visited;
        }
        if (now == start)
            return visited;
        visited << now;
    }
    // The last controls it went round names the trap.
    QStringList last;
    // At most the last six: of 10 visited, those from index 4 on. With 3 visited the difference is
    // -3 and the max starts at 0.
    for (qsizetype i = std::max<qsizetype>(0, visited.size() - 6); i < visited.size(); ++i)
        last << nameOf(visited.at(i));
    ADD_FAILURE() << "the walk from " << nameOf(start).toStdString()
                  << " never came back; it ended on " << last.join(", ").toStdString();
    return visited;
}

QStringList unreached(QWidget* window, QWidget* start) {
    // A full round ends on start, which gives the second walk the focus it needs. A control counts
    // as seen when either direction reaches it.
    QList<QWidget*> seen = walk(start, true);
    seen += walk(start, false);
    // walk() leaves its start out of the result.
    seen << start;
    QStringList missing;
    for (QWidget* w : reachableControls(window))
        if (!seen.contains(w))
            missing << nameOf(w);
    return missing;
}

QString accessibleName(QWidget* w) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    return face ? face->text(QAccessible::Name) : QString();
}

int accessibleRole(QWidget* w) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    return face ? int(face->role()) : -1;
}

QStringList cellNames(QAbstractItemView* view, int column) {
    QStringList names;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(view);
    QAccessibleTableInterface* table = face ? face->tableInterface() : nullptr;
    if (!table) {
        ADD_FAILURE() << nameOf(view).toStdString() << " is no table to a screen reader";
        return names;
    }
    for (int row = 0; row < table->rowCount(); ++row) {
        QAccessibleInterface* cell = table->cellAt(row, column);
        // A missing cell adds an empty name, so an index in the result remains the row number.
        names << (cell ? cell->text(QAccessible::Name) : QString());
    }
    return names;
}

QStringList unnamed(QWidget* window) {
    QStringList faults;
    const int role = accessibleRole(window);
    // The window itself is checked by its role, the controls below by their names. Each entry ends
    // in the role's number.
    if (role != QAccessible::Window && role != QAccessible::Dialog)
        faults << nameOf(window) + ": " + QString::number(role);
    for (QWidget* w : reachableControls(window)) {
        // The parts of a scroll area or list are read with it.
        if (qobject_cast<QScrollBar*>(w))
            continue;
        // A name of nothing but spaces counts as none.
        if (accessibleName(w).trimmed().isEmpty())
            faults << nameOf(w) + ": " + QString::number(accessibleRole(w));
    }
    return faults;
}

} // namespace keyboard_walk
