// A saved project opened as a user opens it: the main window's "Open Project" pressed, the
// project's row clicked in the project list, then "Open Project" of the list. The main window
// must be shown and active.
#pragma once

#include "project/fm_find_a_project.h"
#include "shell/main_form.h"
#include "support/grid_mouse.h"
#include "support/user_input.h"

#include <QTest>

namespace user {

// The project list shown by the main window's "Open Project" and the project's row clicked.
inline void chooseInProjectList(const QString& projectName) {
    TfmFindAProject* list = fmFindAProject;
    if (!list->isVisible())
        click(fmMainForm->btFindAProject);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
    const int row = rowWith(list->dgProjectList, "ProjectName", projectName);
    ASSERT_GE(row, 0) << "the project list has no " << projectName.toStdString();
    clickRow(list->dgProjectList, row);
    ASSERT_EQ(list->vtProjectList->asString("ProjectName"), projectName);
}

inline void openFromProjectList(const QString& projectName) {
    ASSERT_NO_FATAL_FAILURE(chooseInProjectList(projectName));
    click(fmFindAProject->btOpenProject);
    ASSERT_FALSE(fmFindAProject->isVisible());
    ASSERT_EQ(fmMainForm->edProjectName->text(), projectName);
}

} // namespace user
