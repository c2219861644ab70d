// Texts a user may type that test how a file keeps its characters (the code page's own letters,
// and letters and signs it has none for), and typing them into a control through its key events.
#pragma once

#include "common/text_file.h"

#include <QApplication>
#include <QByteArray>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

struct TypedText {
    const char* name;
    QString text;
    // Whether the code page holds every character, so the file stays in it.
    bool codePage;
};

inline const TypedText typedTexts[] = {
    {"plain ASCII", QStringLiteral("Main board 63A"), true},
    {"letter of the code page", QString::fromUtf8("Caf\u00E9 \u00E9t\u00E9"), true},
    {"euro sign", QString::fromUtf8("\u20AC12.50 each"), true},
    {"ohm sign", QString::fromUtf8("Insulation 500 M\u03A9"), false},
    {"Polish letter", QString::fromUtf8("Przew\u00F3d \u0142\u0105cz\u0105cy"), false},
    {"Chinese", QString::fromUtf8("\u4E2D\u6587 \u63D2\u5EA7"), false},
    {"outside the basic plane", QString::fromUtf8("Plug \U0001F50C here"), false},
};

// One key press and release per character, carrying the character as its text (as an input
// method delivers it: a character outside the basic plane arrives as one event).
inline void typeCharacters(QWidget* w, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        QString one(text.at(i));
        if (text.at(i).isHighSurrogate() && i + 1 < text.size())
            one += text.at(++i);
        const QChar c = one.at(0);
        const int key = c.unicode() < 0x80 ? c.toUpper().unicode() : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, one);
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, one);
        QApplication::sendEvent(w, &release);
    }
}

// How the text stands in a file that holds it: in code page bytes when the code page holds every
// character of the file, else in UTF-8.
inline QByteArray bytesInFile(const TypedText& typed) {
    return typed.codePage ? toWindows1252(typed.text) : typed.text.toUtf8();
}
// The codec a file holding only such texts (and ASCII) is written in.
inline TextCodec codecOfFile(const TypedText& typed) {
    return typed.codePage ? TextCodec::Windows1252 : TextCodec::Utf8;
}
