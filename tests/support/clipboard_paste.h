// A text pasted over the whole of a box with the keys, as a user pastes a figure copied from
// elsewhere: the box changes once, to the whole text, through its own checks and filters (typed
// key by key it would pass through every shorter text on the way). The box's pages are turned to
// first.
#pragma once

#include "support/page_buttons.h"

#include <QClipboard>
#include <QGuiApplication>

namespace user {

inline void pasteOver(QLineEdit* box, const QString& text) {
    bringIntoSight(box);
    QGuiApplication::clipboard()->setText(text);
    click(box);
    ASSERT_TRUE(hasFocus(box)) << nameOf(box) << " took no focus";
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_V, Qt::ControlModifier);
}

} // namespace user
