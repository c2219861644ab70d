#include "support/keyboard_walk.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace keyboard_walk {

namespace {

QString nameOf(const QWidget* w) {
    QString name = w->objectName();
    if (name.isEmpty() && w->parentWidget())
        name = w->parentWidget()->objectName() + "/" + w->metaObject()->className();
    return name;
}

} // namespace

QList<QWidget*> reachableControls(QWidget* window) {
    QList<QWidget*> controls;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window->window() || !w->isVisible() || !w->isEnabled() ||
            !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy())
            continue;
        controls << w;
    }
    return controls;
}

QList<QWidget*> walk(QWidget* start, bool forward) {
    QList<QWidget*> visited;
    const int most = int(reachableControls(start->window()).size()) + 2;
    EXPECT_EQ(QApplication::focusWidget(), start) << nameOf(start).toStdString();
    for (int step = 0; step < most; ++step) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus)
            break;
        QTest::keyClick(focus, forward ? Qt::Key_Tab : Qt::Key_Backtab,
                        forward ? Qt::NoModifier : Qt::ShiftModifier);
        QCoreApplication::processEvents();
        QWidget* now = QApplication::focusWidget();
        if (!now || now->window() != start->window()) {
            ADD_FAILURE() << "the walk left the window at " << nameOf(focus).toStdString();
            return visited;
        }
        if (now == start)
            return visited;
        visited << now;
    }
    ADD_FAILURE() << "the walk from " << nameOf(start).toStdString() << " never came back";
    return visited;
}

QStringList unreached(QWidget* window, QWidget* start) {
    QList<QWidget*> seen = walk(start, true);
    seen += walk(start, false);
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
        names << (cell ? cell->text(QAccessible::Name) : QString());
    }
    return names;
}

QStringList unnamed(QWidget* window) {
    QStringList faults;
    const int role = accessibleRole(window);
    if (role != QAccessible::Window && role != QAccessible::Dialog)
        faults << nameOf(window) + ": " + QString::number(role);
    for (QWidget* w : reachableControls(window)) {
        // The parts of a scroll area or list are read with it.
        if (qobject_cast<QScrollBar*>(w))
            continue;
        if (accessibleName(w).trimmed().isEmpty())
            faults << nameOf(w) + ": " + QString::number(accessibleRole(w));
    }
    return faults;
}

} // namespace keyboard_walk
