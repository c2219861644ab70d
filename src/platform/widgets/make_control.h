// One way of building a window's controls in code: each is created with its object name (by which
// the settings, the tests and other windows find it), its parent, and where it has one its caption;
// optionally its geometry and Tag.
//
//     makeControl(NAMED(btClose), this, "Close");                  // into the member btClose
//     makeControl(NAMED(btRecent), page, caption, {.geometry = r, .tag = code});
//     auto* l = makeControl<TLabel>("lbTitle", panel, "Tip of the day ...");
#pragma once

#include "platform/widgets/tagged.h"

#include <QGroupBox>
#include <QRect>
#include <QString>
#include <QWidget>
#include <concepts>

// Where a control sits when it is not left to a layout, and the Tag it carries.
struct ControlPlace {
    QRect geometry = QRect(); // a null rectangle leaves the geometry alone
    int tag = 0;
};

// Kinds of control that show a caption: a group box's title, or the text of a button, a label
// or a check box.
template <class W>
concept CaptionedControl = std::derived_from<W, QGroupBox> || requires(W* w, const QString& s) {
    w->setText(s);
};

namespace widgets_detail {

template <class W> void place(W* control, const ControlPlace& where) {
    if constexpr (std::derived_from<W, QWidget>) {
        if (!where.geometry.isNull())
            control->setGeometry(where.geometry);
    } else if (!where.geometry.isNull()) {
        qWarning("makeControl: %s has no geometry", qPrintable(control->objectName()));
    }
    if constexpr (requires { control->Tag = where.tag; })
        control->Tag = where.tag;
    else if (where.tag != 0)
        qWarning("makeControl: %s has no Tag", qPrintable(control->objectName()));
}

} // namespace widgets_detail

// A control of kind W, named, with parent (which owns it). W may also be a timer or an action,
// which take no geometry.
template <class W>
W* makeControl(const QString& name, QWidget* parent, const ControlPlace& where = {}) {
    auto* control = new W(parent);
    control->setObjectName(name);
    widgets_detail::place(control, where);
    return control;
}

template <CaptionedControl W>
W* makeControl(const QString& name, QWidget* parent, const QString& caption,
               const ControlPlace& where = {}) {
    W* control = makeControl<W>(name, parent, where);
    if constexpr (std::derived_from<W, QGroupBox>)
        control->setTitle(caption);
    else
        control->setText(caption);
    return control;
}

// The same, created into member; NAMED(member) gives the member and its name, so the two cannot
// differ.
template <class W>
W* makeControl(W*& member, const QString& name, QWidget* parent, const ControlPlace& where = {}) {
    return member = makeControl<W>(name, parent, where);
}

template <CaptionedControl W>
W* makeControl(W*& member, const QString& name, QWidget* parent, const QString& caption,
               const ControlPlace& where = {}) {
    return member = makeControl<W>(name, parent, caption, where);
}

#define NAMED(member) member, QStringLiteral(#member)

// A label of parent with its object name, added at the end of layout: the progress and message
// windows are columns of such labels.
inline TLabel* addNamedLabel(QBoxLayout* layout, QWidget* parent, const QString& name,
                             const QString& text) {
    TLabel* label = makeControl<TLabel>(name, parent, text);
    layout->addWidget(label);
    return label;
}

// A page of pages, named, added at the end with its tab caption.
inline TTabSheet* addTabSheet(TPageControl* pages, const QString& name, const QString& caption) {
    TTabSheet* sheet = makeControl<TTabSheet>(name, nullptr);
    pages->addTab(sheet, caption);
    return sheet;
}

inline TTabSheet* addTabSheet(TPageControl* pages, TTabSheet*& member, const QString& name,
                              const QString& caption) {
    return member = addTabSheet(pages, name, caption);
}
