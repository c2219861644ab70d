// Menus worked as a user works them: the menu that is up closed with Escape, a submenu opened by
// a click on its item, and an item reached through its submenus, then clicked.
#pragma once

#include "support/user_input.h"

#include <QAction>
#include <QMenu>
#include <initializer_list>

namespace user {

inline void closeMenu(QMenu* menu) {
    ASSERT_TRUE(menu->isVisible()) << nameOf(menu) << " is not up";
    QTest::keyClick(menu, Qt::Key_Escape);
    ASSERT_TRUE(waitFor([menu] { return !menu->isVisible(); }, 2000))
        << nameOf(menu) << " stayed up";
}

// The submenu of an item of a menu that is up, opened by a click on the item.
inline void openSubmenu(QMenu* menu, QAction* item) {
    ASSERT_TRUE(waitFor([menu] { return menu->isVisible(); }, 2000)) << "menu is not up";
    QMenu* next = item->menu();
    ASSERT_NE(next, nullptr) << item->text().toStdString() << " opens no menu";
    const QPoint p = menu->actionGeometry(item).center();
    window_mouse::move(menu, p);
    window_mouse::click(menu, p);
    ASSERT_TRUE(waitFor([next] { return next->isVisible(); }, 2000))
        << item->text().toStdString() << " did not open";
}

// Every action but the last opens the next menu; the last is chosen.
inline void chooseThrough(QMenu* menu, std::initializer_list<QAction*> path) {
    ASSERT_GT(path.size(), 0u);
    QAction* const last = *(path.end() - 1);
    for (QAction* step : path) {
        if (step == last)
            break;
        openSubmenu(menu, step);
        menu = step->menu();
    }
    chooseInMenu(menu, last);
}

} // namespace user
