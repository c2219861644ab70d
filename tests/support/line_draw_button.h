// Line draw mode switched as the user switches it: the toolbar's "Lines + On/Off" button, and
// "Continue with Selection" in the item chooser when the chooser comes up (it offers the kind
// the line configuration holds, so the kind stays).
#pragma once

#include "cabling/fm_line_options_and_hints.h"
#include "shell/main_form.h"
#include "support/user_input.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

namespace line_draw {

inline void setMode(bool on) {
    TfmMainForm* f = fmMainForm;
    if ((f->btLineDraw->Tag != 0) == on)
        return;
    user::click(f->btLineDraw);
    if (on && f->btLineDraw->Tag == 0) {
        TfmLineOptionsAndHints* chooser = fmLineOptionsAndHints;
        ASSERT_TRUE(waitFor([chooser] { return chooser->isVisible(); }, 2000))
            << "the item chooser did not come up";
        user::click(chooser->btOkLineOptions);
    }
    ASSERT_EQ(f->btLineDraw->Tag != 0, on) << "line draw mode did not switch";
}

inline void on() {
    setMode(true);
}
inline void off() {
    setMode(false);
}

} // namespace line_draw
