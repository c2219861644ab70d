// Menus worked as a user works them: the menu that is up closed with Escape, and an item reached
// through its submenus, each submenu's item clicked until its menu opens, then the item clicked.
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

// Every action but the last opens the next menu; the last is chosen.
inline void chooseThrough(QMenu* menu, std::initializer_list<QAction*> path) {
    ASSERT_GT(path.size(), 0u);
    const QAction* last = *(path.end() - 1);
    for (QAction* step : path) {
        if (step == last)
            break;
        ASSERT_TRUE(waitFor([menu] { return menu->isVisible(); }, 2000)) << "menu is not up";
        ASSERT_NE(step->menu(), nullptr) << step->text().toStdString() << " opens no menu";
        const QPoint p = menu->actionGeometry(step).center();
        window_mouse::move(menu, p);
        window_mouse::click(menu, p);
        QMenu* next = step->menu();
        ASSERT_TRUE(waitFor([next] { return next->isVisible(); }, 2000))
            << step->text().toStdString() << " did not open";
        menu = next;
    }
    chooseInMenu(menu, const_cast<QAction*>(last));
}

} // namespace user
