// Pages turned as a user turns them where a page control hides its own tabs and shows a bar of
// buttons, one per page, wrapped into rows (the palette's categories, the price information's
// pages): the button of the page clicked. Elsewhere the tab is clicked. A control is brought into
// sight by turning every page control between it and its window, the outermost first, then
// wheeling the scrolled pages between them (user::reveal).
#pragma once

#include "support/user_settings.h"

#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace user {

// The button of the page in a button bar that stands for the page control (one button per
// page, captioned as the tabs), or null.
inline QAbstractButton* pageButton(QTabWidget* pages, QWidget* page) {
    for (QWidget* bar : pages->window()->findChildren<QWidget*>()) {
        if (!bar->inherits("PaletteCategoryBar"))
            continue;
        const QList<QToolButton*> buttons =
            bar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
        bool same = buttons.size() == pages->count();
        for (int i = 0; same && i < pages->count(); ++i)
            same = buttons.at(i)->text() == pages->tabText(i);
        if (same)
            return buttons.at(pages->indexOf(page));
    }
    return nullptr;
}

// The page made current by a click on its tab, or on its button when the tabs are hidden.
inline void turnTo(QTabWidget* pages, QWidget* page) {
    ASSERT_GE(pages->indexOf(page), 0) << nameOf(pages);
    if (pages->currentWidget() == page)
        return;
    if (pages->tabBar()->isVisible()) {
        showTab(pages, page);
        return;
    }
    QAbstractButton* button = pageButton(pages, page);
    ASSERT_NE(button, nullptr) << nameOf(pages) << " shows neither tabs nor a button for "
                               << nameOf(page);
    click(button);
    ASSERT_EQ(pages->currentWidget(), page) << nameOf(pages);
}

// Every page control between the window and the control turned to the page that holds it, then
// the scrolled pages wheeled until the control is in sight.
inline void bringIntoSight(QWidget* control) {
    ASSERT_TRUE(control->window()->isVisible()) << nameOf(control->window()) << " is not shown";
    for (const auto& [pages, page] : pagesHolding(control))
        turnTo(pages, page);
    reveal(control);
}

// A box or a memo of any page typed over, its pages turned to first.
inline void enter(QLineEdit* box, const QString& text) {
    bringIntoSight(box);
    type(box, text);
}
inline void enter(QPlainTextEdit* memo, const QString& text) {
    bringIntoSight(memo);
    set(memo, text);
}

} // namespace user
