// Every control and window carries an integer Tag, as the program keeps small values and run state
// on its controls. Tagged<W> adds it to any Qt widget type; the aliases name the kinds in use.
#pragma once

#include "common/text_fields.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

template <class W> class Tagged : public W {
public:
    using W::W;
    int Tag = 0;
};

// What a one-line box receives by paste, drop or typing stays on one line: a line break or another
// control character becomes a blank at once, so the box shows what its record can keep. The half
// of a character that the box's length limit leaves is dropped.
inline void keepOnOneLine(QLineEdit* edit) {
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        const QString clean = WholeCharacters(OneLine(text));
        if (clean == text)
            return;
        const int cursor = int(WholeCharacters(OneLine(text.left(edit->cursorPosition()))).size());
        edit->setText(clean);
        edit->setCursorPosition(cursor);
    });
}

class TEdit : public Tagged<QLineEdit> {
public:
    explicit TEdit(QWidget* parent = nullptr) : Tagged(parent) { keepOnOneLine(this); }
    explicit TEdit(const QString& text, QWidget* parent = nullptr) : Tagged(text, parent) {
        keepOnOneLine(this);
    }
};

// A memo is a stop of the Tab order like any box: Tab and Shift+Tab move on instead of typing a
// tab character into the text. A memo that is meant to hold tabs says so with
// setTabChangesFocus(false).
class TMemo : public Tagged<QPlainTextEdit> {
public:
    explicit TMemo(QWidget* parent = nullptr) : Tagged(parent) { setTabChangesFocus(true); }
};

using TButton = Tagged<QPushButton>;
using TSpeedButton = Tagged<QToolButton>;
using TLabel = Tagged<QLabel>;
using TCheckBox = Tagged<QCheckBox>;
using TComboBox = Tagged<QComboBox>;
using TPanel = Tagged<QFrame>;
using TGroupBox = Tagged<QGroupBox>;
using TRadioButton = Tagged<QRadioButton>;
using TListBox = Tagged<QListWidget>;
using TPageControl = Tagged<QTabWidget>;
using TTabSheet = Tagged<QWidget>;
using TScrollBox = Tagged<QScrollArea>;
using TSpinEdit = Tagged<QSpinBox>;
using TDateTimePicker = Tagged<QDateEdit>;
using TTimer = Tagged<QTimer>;
using TPopupMenu = Tagged<QMenu>;
using TMenuItem = Tagged<QAction>;
