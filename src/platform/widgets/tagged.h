// Every control and window carries an integer Tag, as the program keeps small values and run state
// on its controls. Tagged<W> adds it to any Qt widget type; the aliases name the kinds in use.
#pragma once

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

using TButton = Tagged<QPushButton>;
using TSpeedButton = Tagged<QToolButton>;
using TEdit = Tagged<QLineEdit>;
using TLabel = Tagged<QLabel>;
using TCheckBox = Tagged<QCheckBox>;
using TComboBox = Tagged<QComboBox>;
using TMemo = Tagged<QPlainTextEdit>;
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
