// The main window's plan commands reached as a user reaches them: line draw mode switched on by
// its toolbar button (through the item chooser that comes up unless it is bypassed), and a
// project opened from the "Find a Project" list.
#pragma once

#include "cabling/fm_line_options_and_hints.h"
#include "project/fm_find_a_project.h"
#include "shell/main_form.h"
#include "shell/windows.h"
#include "support/grid_mouse.h"
#include "support/user_input.h"
#include "support/wait_for.h"

#include <QTest>
#include <gtest/gtest.h>

namespace user {

// Line draw mode on: the toolbar button pressed, then OK in the chooser when it comes up.
inline void switchLineDrawOn(TfmMainForm* form) {
    if (form->btLineDraw->Tag != 0)
        return;
    click(form->btLineDraw);
    if (fmLineOptionsAndHints->isVisible())
        click(fmLineOptionsAndHints->btOkLineOptions);
    ASSERT_EQ(form->btLineDraw->Tag, 1) << "line draw mode did not come on";
}

// The project of that name opened from the list "Find a Project" shows: its row clicked, then
// "Open Project". Questions it asks (unsaved changes) are the test's dialog script's.
inline void openListedProject(TfmMainForm* form, const QString& projectName) {
    click(form->btFindAProject);
    ASSERT_TRUE(waitFor([] { return fmFindAProject->isVisible(); }, 2000));
    clickRowWith(fmFindAProject->dgProjectList, "ProjectName", projectName);
    click(fmFindAProject->btOpenProject);
}

} // namespace user
