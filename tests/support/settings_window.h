// The settings window ("Tools and Settings") as a user works it: opened with the main window's
// button on the page that holds a control, and closed with the same button, so a test sets a
// setting in one line beside its user:: calls. The main window must be shown.
#pragma once

#include "services/fm_component_view.h"
#include "shell/main_form.h"
#include "support/user_input.h"

#include <QTabWidget>
#include <QTest>

namespace settings_window {

inline void activated(QWidget* window) {
    ASSERT_TRUE(waitFor([window] { return window->isVisible(); }, 5000))
        << user::nameOf(window) << " is not shown";
    ASSERT_TRUE(window_focus::makeActive(window)) << user::nameOf(window);
}

// The window opened (when it is not) and every page control between it and the control turned
// to the page holding it, the outermost first.
inline void showPageOf(QWidget* control) {
    if (!fmComponentView->isVisible())
        user::click(fmMainForm->btComponentDetails);
    activated(fmComponentView);
    QList<std::pair<QTabWidget*, QWidget*>> tabs;
    for (QWidget* w = control; w && w != fmComponentView; w = w->parentWidget()) {
        QWidget* stack = w->parentWidget();
        auto* pages = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
        if (pages && pages->indexOf(w) >= 0)
            tabs.prepend({pages, w});
    }
    for (const auto& [pages, pageOf] : tabs)
        user::showTab(pages, pageOf);
    ASSERT_TRUE(control->isVisible()) << user::nameOf(control);
}

// Closed with the main window's button; the main window has the focus again.
inline void close() {
    if (fmComponentView->isVisible())
        user::click(fmMainForm->btComponentDetails);
    ASSERT_FALSE(fmComponentView->isVisible());
    activated(fmMainForm);
}

// One setting each, the window shown on its page first.
inline void tick(QAbstractButton* box, bool on = true) {
    showPageOf(box);
    user::tick(box, on);
}
inline void choose(QComboBox* box, const QString& item) {
    showPageOf(box);
    user::choose(box, item);
}
inline void type(QLineEdit* edit, const QString& text) {
    showPageOf(edit);
    user::type(edit, text);
}

} // namespace settings_window
