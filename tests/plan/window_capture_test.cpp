// The capture window's list entries, the name of the saved window picture, and what the capture
// source does where no window system can be read. The X11 path is tested in plan_x11.
#include "picture_test_support.h"

#include "plan/fm_capture_from_window.h"
#include "plan/open_windows.h"

namespace {

TEST(OpenWindowEntries, EntriesReadBackToTitleAndHandle) {
    struct Case {
        const char* name;
        QString title;
        quint32 handle;
        QString entry;
        QString titleRead;
    };
    const QString longTitle = QString(300, 'x');
    const Case cases[] = {
        {"plain", "Plan A", 66212, "Plan A  ~66212", "Plan A"},
        {"title cut at the read length", longTitle, 7, QString(255, 'x') + "  ~7",
         QString(255, 'x')},
        {"separator inside the title", "a  ~b", 12, "a  ~b  ~12", "a  ~b"},
        {"largest handle", "W", 4294967295u, "W  ~4294967295", "W"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(openWindowEntry(c.title, c.handle), c.entry);
        QString title;
        qint64 handle = -1;
        ASSERT_TRUE(readOpenWindowEntry(c.entry, title, handle));
        EXPECT_EQ(title, c.titleRead);
        EXPECT_EQ(handle, qint64(c.handle));
    }
}

TEST(OpenWindowEntries, EntriesWithoutAHandleAreRefused) {
    for (const char* entry : {"Plan A", "Plan A  ~", "Plan A  ~x1", "Plan A ~5", "Plan A  ~-3"}) {
        SCOPED_TRACE(entry);
        QString title = "kept";
        qint64 handle = 9;
        EXPECT_FALSE(readOpenWindowEntry(entry, title, handle));
        EXPECT_EQ(title, "kept");
        EXPECT_EQ(handle, 9);
    }
}

TEST(OpenWindowEntries, SavedPictureStaysInThePlanImageFolder) {
    struct Case {
        const char* name;
        bool groupUser;
        QString contact;
        QString file;
    };
    const Case cases[] = {
        {"single user", false, "Anna", "Plans\\SelectedWindow.bmp"},
        {"group user", true, "Anna", "Plans\\(Anna) SelectedWindow.bmp"},
        {"folders in the name go", true, "..\\..\\x/y", "Plans\\(....xy) SelectedWindow.bmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(selectedWindowFileName("Plans\\", c.groupUser, c.contact), c.file);
    }
}

TEST(OpenWindowEntries, ImportQuestion) {
    EXPECT_EQ(importWindowQuestion("Plan A"), "Ok to import from the window ...\n\nPlan A ?");
}

// Without a display nothing can be listed: the source says so and opens nothing.
class CaptureWithoutDisplay : public PictureEditorFixture {
protected:
    void SetUp() override {
        display_ = qgetenv("DISPLAY");
        qunsetenv("DISPLAY");
        PictureEditorFixture::SetUp();
    }
    void TearDown() override {
        PictureEditorFixture::TearDown();
        if (!display_.isEmpty())
            qputenv("DISPLAY", display_);
    }

private:
    QByteArray display_;
};

TEST_F(CaptureWithoutDisplay, MenuItemSaysSoAndOpensNothing) {
    // The PDF source chosen first, its file dialog cancelled: the source is the PDF's.
    dialogs().expectFile(QString());
    newPlanFrom(fmMainForm->puSelectImageFromPDFDocument);
    ASSERT_EQ(fmMainForm->puNewTabImage->Tag, 1);
    dialogs().expectMessage(mbOK, "cannot be listed");
    newPlanFrom(fmMainForm->upGetPlanImagefromanotherApplicationWindow1);
    EXPECT_FALSE(fmCaptureFromWindow->isVisible());
    EXPECT_EQ(fmMainForm->puNewTabImage->Tag, 1);
}

TEST_F(CaptureWithoutDisplay, RefreshSaysSoAndEmptiesTheList) {
    VirtualTable* t = fmCaptureFromWindow->vtOpenWindows;
    t->append();
    t->setValue("WindowTitle", "Gone");
    t->setValue("WindowHandle", 5);
    t->post();
    dialogs().expectMessage(mbOK, "cannot be listed");
    // Without a display the source opens no window: it is shown by code to reach its button.
    withoutQtWarningCheck([] {
        fmCaptureFromWindow->show();
        QCoreApplication::processEvents();
    });
    user::click(fmCaptureFromWindow->btRefreshList);
    EXPECT_TRUE(t->isEmpty());
    EXPECT_EQ(fmCaptureFromWindow->cbOpenWindows->count(), 0);
}

} // namespace
