// A control of any shown window set as a user sets it, in one line: the pages that hold it turned
// to (a click on each tab, the outermost first) and the scrolled page wheeled until it is in
// sight, then the control worked through the user:: calls (a tick box clicked, a box typed over,
// an item chosen from a list, a date stepped). The window must be shown.
#pragma once

#include "support/user_input.h"

#include <QAbstractScrollArea>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>

namespace user {

// The page controls between the window and a control, each with its page that holds the
// control, the outermost first.
inline QList<std::pair<QTabWidget*, QWidget*>> pagesHolding(QWidget* control) {
    QList<std::pair<QTabWidget*, QWidget*>> tabs;
    for (QWidget* w = control; w && !w->isWindow(); w = w->parentWidget()) {
        QWidget* stack = w->parentWidget();
        auto* pages = stack && qobject_cast<QStackedWidget*>(stack)
                          ? qobject_cast<QTabWidget*>(stack->parentWidget())
                          : nullptr;
        if (pages && pages->indexOf(w) >= 0)
            tabs.prepend({pages, w});
    }
    return tabs;
}

// Every page control between the window and the control turned to the page that holds it, and
// every scrolled page between them wheeled until the control is in sight.
inline void reveal(QWidget* control) {
    ASSERT_TRUE(control->window()->isVisible()) << nameOf(control->window()) << " is not shown";
    for (const auto& [pages, page] : pagesHolding(control))
        if (pages->currentWidget() != page)
            showTab(pages, page);
    for (QWidget* w = control->parentWidget(); w && !w->isWindow(); w = w->parentWidget())
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w->parentWidget());
            area && area->viewport() == w)
            wheelIntoView(area, control);
    ASSERT_TRUE(control->isVisible()) << nameOf(control) << " is not in sight";
}

// One setting each, the control brought into sight first.
inline void set(QAbstractButton* box, bool on) {
    reveal(box);
    tick(box, on);
}
inline void set(QLineEdit* edit, const QString& text) {
    reveal(edit);
    type(edit, text);
}
// An editable combo box typed over in its own line.
inline void setTyped(QComboBox* box, const QString& text) {
    reveal(box);
    type(box->lineEdit(), text);
}
inline void set(QComboBox* box, const QString& item) {
    reveal(box);
    choose(box, item);
}
inline void set(QDateEdit* picker, QDate date) {
    reveal(picker);
    setDate(picker, date);
}
// A memo's text selected with the keys and typed over, a Return for each line break.
inline void set(QPlainTextEdit* memo, const QString& text) {
    reveal(memo);
    click(memo);
    ASSERT_EQ(QApplication::focusWidget(), memo) << nameOf(memo) << " took no focus";
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_Delete);
    typeLines(memo, text.split('\n'));
    ASSERT_EQ(memo->toPlainText(), text) << nameOf(memo) << " did not take the typing";
}

} // namespace user
