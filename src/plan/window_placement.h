// Placing tool windows against the main window.
#pragma once

#include <QLayout>
#include <QPoint>
#include <QRect>
#include <QWidget>

// The top-left that puts window's bottom-right corner 10 pixels inside main's. A window not
// shown yet is first given the size its first showing gives it (its layout's), so the first
// placement is by the size the user sees, as every later one is.
inline QPoint bottomRightInside(const QWidget* main, QWidget* window) {
    if (!window->testAttribute(Qt::WA_WState_Visible)) {
        window->ensurePolished();
        if (QLayout* layout = window->layout())
            layout->activate();
        if (!window->testAttribute(Qt::WA_Resized))
            window->adjustSize();
    }
    const QRect outer = main->frameGeometry();
    return QPoint(outer.left() + outer.width() - window->frameGeometry().width() - 10,
                  outer.top() + outer.height() - window->frameGeometry().height() - 10);
}
