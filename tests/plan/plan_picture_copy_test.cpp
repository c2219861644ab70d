// The picture editor named by a setting, and the copy of a shared plan picture.
#include "plan/plan_picture_copy.h"

#include "common/paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(PlanPictureEditor, ProgramFromTheSetting) {
    QTemporaryDir dir;
    const QString tool = dir.filePath("paint");
    const QString exe = dir.filePath("draw.exe");
    const QString plain = dir.filePath("notes");
    for (const QString& file : {tool, exe, plain}) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("#!/bin/sh\n");
    }
    QFile::setPermissions(tool, QFile::permissions(tool) | QFileDevice::ExeOwner);
    QFile::setPermissions(exe, QFile::permissions(exe) | QFileDevice::ExeOwner);

    EXPECT_EQ(planPictureEditorProgram(storedPath(tool)), storedPath(tool));
    // Written without ".exe", as the settings keep it.
    EXPECT_EQ(planPictureEditorProgram(storedPath(dir.filePath("draw"))), storedPath(exe));
    // Not a program, missing, or empty: none.
    EXPECT_EQ(planPictureEditorProgram(storedPath(plain)), QString());
    EXPECT_EQ(planPictureEditorProgram(storedPath(dir.filePath("missing"))), QString());
    EXPECT_EQ(planPictureEditorProgram("  "), QString());
    // A bare name is looked up on the search path.
    EXPECT_TRUE(planPictureEditorProgram("sh").endsWith("/sh"));
    EXPECT_EQ(planPictureEditorProgram("no-such-program-anywhere"), QString());
}

TEST(PlanPictureEditor, CopyReportsAMissingSourceAndKeepsTheTarget) {
    QTemporaryDir dir;
    const QString target = storedPath(dir.filePath("copy.jpg"));
    {
        QFile out(dir.filePath("copy.jpg"));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("old");
    }
    int code = 0;
    EXPECT_FALSE(copyPlanPicture(storedPath(dir.filePath("missing.jpg")), target, code));
    EXPECT_NE(code, 0);
    QFile kept(dir.filePath("copy.jpg"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "old");
    EXPECT_EQ(pictureCopyFailureText(2),
              "Unable to create a New Plan\nError Code = 2\nPlease re-try ");
}

} // namespace
