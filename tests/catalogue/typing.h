// Typing into a control as the user does: key press and release events with their text.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

inline void typeKey(QWidget* w, int key, const QString& text = QString()) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

inline void typeText(QWidget* w, const QString& text) {
    for (QChar c : text)
        typeKey(w, c.toUpper().unicode(), QString(c));
}
