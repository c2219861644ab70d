// Whether a window or control is on screen: false for one not created yet.
#pragma once

#include <QWidget>

inline bool isShown(const QWidget* w) {
    return w && w->isVisible();
}
