// More controls as a user sets them, beside user_input.h and settings_window.h: a radio group's
// item clicked, a colour box's colour chosen, and in "Tools and Settings" a number stepped by its
// buttons, a colour or item chosen there, a box typed empty. Each goes through the events a
// user's hand makes and fails the test when the control does not end up as asked.
#pragma once

#include "platform/widgets/controls.h"
#include "support/settings_window.h"
#include "support/user_input.h"

#include <QRadioButton>
#include <initializer_list>
#include <utility>

namespace user {

// The button of a radio group's item, or null.
inline QRadioButton* optionOf(RadioGroup* group, int index) {
    const QString text = group->Items().value(index);
    int sameBefore = 0;
    for (int i = 0; i < index; ++i)
        sameBefore += group->Items().at(i) == text ? 1 : 0;
    for (QRadioButton* b : group->findChildren<QRadioButton*>())
        if (b->text() == text && sameBefore-- == 0)
            return b;
    return nullptr;
}

// A radio group's item chosen by a click on its button.
inline void chooseOption(RadioGroup* group, int index) {
    QRadioButton* button = optionOf(group, index);
    ASSERT_NE(button, nullptr) << nameOf(group) << " has no item " << index;
    tick(button, true);
    ASSERT_EQ(group->ItemIndex(), index) << nameOf(group);
}

// A colour chosen in a colour box by its name in the list.
inline void chooseColour(ColourBox* box, qint64 stored) {
    const int index = box->indexOfColour(stored);
    ASSERT_GE(index, 0) << nameOf(box) << " does not list " << stored;
    choose(box, box->itemText(index));
    ASSERT_EQ(box->Selected(), stored) << nameOf(box);
}

} // namespace user

namespace settings_window {

// The settings file the program reads as it starts, in the program folder. A test whose main
// window stays hidden gives its settings there, before the windows are made, as an installation's
// file gives them.
inline const char* const fileName = "Quorvantide.ini";
// The grid switched off in that file.
inline const char* const gridOff = "[TabGrid]\r\nVisible=0\r\n";

// The window opened by itself, for a test whose main window stays hidden (the main window's
// button cannot be pressed there); the calls above then work on it as on the opened window.
inline void openAlone() {
    if (!fmComponentView->isVisible())
        fmComponentView->show();
    activated(fmComponentView);
}
// Closed with its own "Close" button.
inline void closeAlone() {
    if (fmComponentView->isVisible())
        user::click(fmComponentView->btClose);
    ASSERT_FALSE(fmComponentView->isVisible());
}

// Boxes typed in the window opened by itself, the window closed again after them.
inline void typeAlone(std::initializer_list<std::pair<QLineEdit*, QString>> boxes) {
    openAlone();
    for (const auto& [edit, text] : boxes)
        type(edit, text);
    closeAlone();
}

// A number the window shows read-only, stepped by its buttons.
inline void step(QLineEdit* box, QAbstractButton* up, QAbstractButton* down, int value) {
    showPageOf(box);
    user::stepTo(box, up, down, value);
}
inline void chooseColour(ColourBox* box, qint64 stored) {
    showPageOf(box);
    user::chooseColour(box, stored);
}
inline void chooseOption(RadioGroup* group, int index) {
    showPageOf(group);
    user::chooseOption(group, index);
}
inline void chooseIndex(QComboBox* box, int index) {
    showPageOf(box);
    user::choose(box, box->itemText(index));
}
// A box emptied: its text selected and deleted.
inline void clear(QLineEdit* edit) {
    type(edit, QString());
}

} // namespace settings_window
