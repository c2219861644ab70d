// Controls set as a user sets them, each in one call: a press on a button, a tick box clicked on
// its box, text typed into a box or memo, a combo box opened and its item clicked (or stepped
// with the keys), a date picker stepped section by section, a check list's box clicked, a grid
// cell typed into and left with Enter or with the mouse, a navigator's button pressed, the wheel
// turned. Every call goes through the events a user's hand makes, never through a setter, and
// fails the test when the control does not end up as asked. The controls must be shown, in an
// active window.
#pragma once

#include "platform/table/db_grid.h"
#include "support/check_list_mouse.h"
#include "support/grid_input.h"
#include "support/typed_text.h"
#include "support/wait_for.h"
#include "support/window_focus.h"
#include "support/window_mouse.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

// Texts in test messages as text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace user {

inline std::string nameOf(const QWidget* w) {
    return w->objectName().toStdString();
}

// The window of a control made active, as a window manager does for a click on a window that
// has not the focus (offscreen, nothing else does). A popup (a menu, a combo box's list) takes
// the mouse without being activated. The window's type is compared whole: a tool window's type
// holds the popup's bits too.
inline void activateWindowOf(QWidget* w) {
    QWidget* window = w->window();
    if (window->isActiveWindow() || window->windowType() == Qt::Popup)
        return;
    ASSERT_TRUE(window_focus::makeActive(window))
        << nameOf(window) << " is not active; " << window_focus::focusState();
}

// A left click at a point of a shown control, through its window.
inline void clickAt(QWidget* w, QPoint p) {
    ASSERT_TRUE(w->isVisible()) << nameOf(w) << " is not shown";
    activateWindowOf(w);
    window_mouse::click(w, p);
}

// A left click in the middle of a shown, enabled control.
inline void click(QWidget* w) {
    ASSERT_TRUE(w->isEnabled()) << nameOf(w) << " is not enabled";
    clickAt(w, w->rect().center());
}

// A tick box clicked on its box when it does not already stand as asked.
inline void tick(QAbstractButton* box, bool on = true) {
    ASSERT_TRUE(box->isCheckable()) << nameOf(box);
    if (box->isChecked() == on)
        return;
    QPoint at = QPoint(8, box->height() / 2);
    if (auto* check = qobject_cast<QCheckBox*>(box)) {
        QStyleOptionButton option;
        option.initFrom(check);
        at = check->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, check).center();
    }
    clickAt(box, at);
    ASSERT_EQ(box->isChecked(), on) << nameOf(box) << " did not take the click";
}

// Characters typed where the focus is, one key each; each goes where the focus is when it is
// pressed (a grid opens its editor on the first).
inline void keys(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        QString one(text.at(i));
        if (text.at(i).isHighSurrogate() && i + 1 < text.size())
            one += text.at(++i);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "no control has the focus";
        typeCharacters(focus, one);
    }
    QCoreApplication::processEvents();
}
inline void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "no control has the focus";
    QTest::keyClick(focus, k, mods);
    QCoreApplication::processEvents();
}

// The focus may sit on a control the box stands in for (an editable combo box's own line).
inline bool hasFocus(QWidget* w) {
    QWidget* focus = QApplication::focusWidget();
    return focus && (focus == w || w->focusProxy() == focus || focus->focusProxy() == w);
}

// A one-line box clicked into, its text selected with the keys and typed over, then left with
// Tab (its editing finished, as when the user moves on).
inline void type(QLineEdit* edit, const QString& text, bool moveOn = true) {
    click(edit);
    ASSERT_TRUE(hasFocus(edit)) << nameOf(edit) << " took no focus";
    key(Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        key(Qt::Key_Delete);
    else
        keys(text);
    ASSERT_EQ(edit->text(), text) << nameOf(edit) << " did not take the typing";
    if (moveOn)
        key(Qt::Key_Tab);
}

// A memo clicked into and typed at its end, a Return for each line break.
inline void typeLines(QPlainTextEdit* memo, const QStringList& lines) {
    click(memo);
    ASSERT_EQ(QApplication::focusWidget(), memo) << nameOf(memo) << " took no focus";
    key(Qt::Key_End, Qt::ControlModifier);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            key(Qt::Key_Return);
        keys(lines.at(i));
    }
}

// A number box that takes no typing stepped by its up and down buttons to value.
inline void stepTo(QLineEdit* box, QAbstractButton* up, QAbstractButton* down, int value) {
    for (int guard = 0; guard < 100 && box->text().toInt() != value; ++guard)
        click(box->text().toInt() < value ? up : down);
    ASSERT_EQ(box->text(), QString::number(value)) << nameOf(box);
}

// A combo box opened by a click (on its arrow when it also takes typing) and the item of that
// text clicked in its list.
inline void choose(QComboBox* box, const QString& item) {
    const int index = box->findText(item);
    ASSERT_GE(index, 0) << nameOf(box) << " has no item " << item.toStdString();
    ASSERT_TRUE(box->isEnabled()) << nameOf(box) << " is not enabled";
    QPoint press = box->rect().center();
    if (box->isEditable()) {
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = true;
        press = box->style()
                    ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box)
                    .center();
    }
    clickAt(box, press);
    QAbstractItemView* list = box->view();
    ASSERT_TRUE(waitFor([list] { return list->isVisible(); }, 2000))
        << nameOf(box) << " did not open";
    const QModelIndex at = box->model()->index(index, box->modelColumn(), box->rootModelIndex());
    list->scrollTo(at);
    // The middle of the item as it shows: a narrow popup's list may lay its items out wider
    // than the popup, past what the user sees.
    const QPoint p = list->visualRect(at).intersected(list->viewport()->rect()).center();
    window_mouse::move(list->viewport(), p);
    window_mouse::click(list->viewport(), p);
    // A list that opens over its box takes no release for a double click's time after it opens
    // (the release of the opening click would pick an item): the user clicks again.
    if (!waitFor([list] { return !list->isVisible(); }, 150)) {
        QTest::qWait(QApplication::doubleClickInterval());
        window_mouse::click(list->viewport(), p);
    }
    ASSERT_TRUE(waitFor([list] { return !list->isVisible(); }, 2000))
        << nameOf(box) << " stayed open";
    ASSERT_EQ(box->currentText(), item) << nameOf(box);
}

// A combo box given the focus with Tab order's reason and stepped with the arrow keys to the item.
inline void chooseByKeys(QComboBox* box, const QString& item) {
    const int index = box->findText(item);
    ASSERT_GE(index, 0) << nameOf(box) << " has no item " << item.toStdString();
    box->setFocus(Qt::TabFocusReason);
    for (int guard = box->count(); box->currentIndex() != index && guard >= 0; --guard)
        QTest::keyClick(box, box->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
    QCoreApplication::processEvents();
    ASSERT_EQ(box->currentText(), item) << nameOf(box);
}

// A date picker clicked in its day section and stepped with the arrow keys, the year, the month,
// then the day (Tab and Shift+Tab move between the sections of the "dd-MMM-yyyy" text), then left
// with Tab past its last section.
inline void setDate(QDateEdit* picker, QDate date) {
    ASSERT_TRUE(picker->isVisible()) << nameOf(picker) << " is not shown";
    clickAt(picker, QPoint(6, picker->height() / 2));
    ASSERT_EQ(QApplication::focusWidget(), picker) << nameOf(picker) << " took no focus";
    const auto step = [picker](int by) {
        for (int i = 0; i < std::abs(by); ++i)
            QTest::keyClick(picker, by > 0 ? Qt::Key_Up : Qt::Key_Down);
    };
    ASSERT_EQ(picker->currentSection(), QDateTimeEdit::DaySection) << nameOf(picker);
    QTest::keyClick(picker, Qt::Key_Tab);
    QTest::keyClick(picker, Qt::Key_Tab);
    ASSERT_EQ(picker->currentSection(), QDateTimeEdit::YearSection) << nameOf(picker);
    step(date.year() - picker->date().year());
    QTest::keyClick(picker, Qt::Key_Backtab, Qt::ShiftModifier);
    step(date.month() - picker->date().month());
    QTest::keyClick(picker, Qt::Key_Backtab, Qt::ShiftModifier);
    step(date.day() - picker->date().day());
    QCoreApplication::processEvents();
    ASSERT_EQ(picker->date(), date) << nameOf(picker);
    for (int i = 0; i < 4 && QApplication::focusWidget() == picker; ++i)
        QTest::keyClick(picker, Qt::Key_Tab);
    QCoreApplication::processEvents();
}

// Notches of the wheel at a point of a control (negative: towards the user, down the page).
inline void wheel(QWidget* at, QPoint p, int notches) {
    for (int i = 0; i < std::abs(notches); ++i)
        window_mouse::wheel(at, p, notches > 0 ? 120 : -120);
}

// The wheel turned over a scrolled page until a control on it is wholly in view, as a user
// brings a control into reach before he clicks it.
inline void wheelIntoView(QAbstractScrollArea* area, QWidget* control) {
    QWidget* view = area->viewport();
    for (int turns = 0; turns < 60; ++turns) {
        const QRect at(control->mapTo(view, QPoint(0, 0)), control->size());
        if (view->rect().contains(at))
            return;
        window_mouse::wheel(view, QPoint(2, view->height() / 2), at.top() < 0 ? 120 : -120);
    }
    FAIL() << nameOf(control) << " was not wheeled into view";
}

// A check list's item ticked or cleared by a click on its box.
inline void checkItem(QListWidget* list, const QString& text, bool on = true) {
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << nameOf(list) << " item " << text.toStdString();
    QListWidgetItem* item = found.first();
    if ((item->checkState() == Qt::Checked) == on)
        return;
    check_list_mouse::clickBox(list, item);
    ASSERT_EQ(item->checkState() == Qt::Checked, on) << nameOf(list) << " " << text.toStdString();
}

// How a typed grid cell is left: Return, or a click on another cell.
enum class Leave { Enter, Mouse };

// A grid cell clicked, typed into and left; the mouse leaves it for the first shown cell of the
// row before it (or after it, on the first row) in the column given.
inline void typeInCell(TCRDBGrid* grid, int row, const char* field, const QString& text,
                       Leave leave = Leave::Enter, const char* mouseTo = nullptr) {
    grid_input::clickCell(grid, row, field);
    keys(text);
    if (leave == Leave::Enter) {
        key(Qt::Key_Return);
        return;
    }
    const int other = row > 0 ? row - 1 : row + 1;
    grid_input::clickCell(grid, other, mouseTo ? mouseTo : field);
}

// A row of a grid made current by a click on its first shown cell.
inline void clickRow(TCRDBGrid* grid, int row) {
    int column = 0;
    while (column < grid->model()->columnCount() && grid->isColumnHidden(column))
        ++column;
    const QModelIndex at = grid->model()->index(row, column);
    grid->scrollTo(at);
    clickAt(grid->viewport(), grid->visualRect(at).center());
    ASSERT_EQ(grid->currentIndex().row(), row) << nameOf(grid);
}

// The navigator's button of one of its actions, pressed.
inline void navigate(TDBNavigator* navigator, QAction* action) {
    for (QToolButton* button : navigator->findChildren<QToolButton*>())
        if (button->defaultAction() == action) {
            click(button);
            return;
        }
    FAIL() << "the navigator has no button for " << action->text().toStdString();
}

// A tab of a page control clicked on its tab.
inline void showTab(QTabWidget* pages, QWidget* page) {
    const int i = pages->indexOf(page);
    ASSERT_GE(i, 0) << nameOf(pages);
    QTabBar* bar = pages->tabBar();
    clickAt(bar, bar->tabRect(i).center());
    ASSERT_EQ(pages->currentWidget(), page) << nameOf(pages);
}

// An item of a menu that is up, clicked.
// The menu is waited for, not a time: shown and then exposed, since under X11 a menu is shown
// before the server maps it, and a click before that goes to whatever lies under it. The bounds
// only end a wait that would never end; a loaded machine takes what it needs within them.
inline void chooseInMenu(QMenu* menu, QAction* action) {
    constexpr int menuBound = 60000;
    ASSERT_TRUE(waitFor([menu] { return menu->isVisible(); }, menuBound)) << "menu is not up";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu, menuBound)) << "menu is not up";
    ASSERT_TRUE(menu->actions().contains(action))
        << "the menu has no " << action->text().toStdString();
    const QPoint p = menu->actionGeometry(action).center();
    window_mouse::move(menu, p);
    window_mouse::click(menu, p);
    ASSERT_TRUE(waitFor([menu] { return !menu->isVisible(); }, menuBound)) << "menu stayed up";
}

} // namespace user
