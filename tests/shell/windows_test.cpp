#include "shell/main_form.h"
#include "shell/windows.h"

#include <QApplication>
#include <gtest/gtest.h>

TEST(ProgramWindows, AreCreatedOnceInOrderAndDestroyed) {
    createProgramWindows();
    ASSERT_NE(fmMainForm, nullptr);
    EXPECT_EQ(fmMainForm->objectName(), "fmMainForm");
    EXPECT_EQ(fmMainForm->Caption(), "Quorvantide");
    destroyProgramWindows();
    EXPECT_EQ(fmMainForm, nullptr);
}
