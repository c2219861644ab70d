// Support for the picture editor tests: a program folder with the windows created and the main
// window shown, and fixture pictures drawn in code.
#pragma once

#include "plan/fm_plan_tab_details.h"
#include "plan/fm_screen_capture.h"
#include "plan/picture_editing.h"
#include "services/fm_component_view.h"
#include "shell/main_form.h"
#include "support/menu_path.h"
#include "support/page_buttons.h"
#include "support/program_windows_fixture.h"
#include "support/qt_warnings.h"
#include "support/settings_driver.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <functional>

// A picture whose every pixel tells where it came from: red = x, green = y (both mod 256), blue
// marks the quarter.
inline QImage probePicture(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y,
                           qRgb(x % 256, y % 256, (x < w / 2 ? 0 : 100) + (y < h / 2 ? 0 : 50)));
    return image;
}

class PictureEditorFixture : public ProgramWindowsFixture {
protected:
    void SetUp() override {
        ProgramWindowsFixture::SetUp();
        QDir(folder()).mkpath("Plans");
        // A loaded suite: the main window's first activation has nothing to do.
        fmMainForm->vtComponents->append();
        fmMainForm->vtComponents->post();
        fmMainForm->resize(1600, 1200);
        // The offscreen platform warns that it cannot pass size hints on.
        withoutQtWarningCheck([] {
            fmMainForm->show();
            QApplication::processEvents();
        });
        settings_window::type(fmComponentView->edLocationOfTabImageFiles, "Plans\\");
        settings_window::close();
        user::enter(fmMainForm->edProjectName, "Job");
        editor = fmScreenCapture;
    }

    // The picture sources opened with "New Plan", and one of them chosen.
    static void openNewPlanMenu() {
        user::click(fmMainForm->btNewPlan);
        ASSERT_TRUE(fmMainForm->puNewTabImage->isVisible());
    }
    static void newPlanFrom(QAction* source) {
        openNewPlanMenu();
        user::chooseInMenu(fmMainForm->puNewTabImage, source);
    }
    // A picture file chosen as the user chooses it: the picture file source of the sources menu
    // (the one up, as "Replace Plan Image" puts it up, else "New Plan"'s), and the file
    // dialog answered with the file by its whole path, as the dialog gives it. Takes the stored
    // name pictureFile returns.
    // The messages the import shows after the dialog go in thenExpect.
    void importPicture(const QString& stored, const std::function<void()>& thenExpect = {}) {
        dialogs().expectFile(pathOf(QString(stored).replace('\\', '/')));
        if (thenExpect)
            thenExpect();
        if (fmMainForm->puNewTabImage->isVisible())
            user::chooseInMenu(fmMainForm->puNewTabImage, fmMainForm->puSelectImageFromGraphicFile);
        else
            newPlanFrom(fmMainForm->puSelectImageFromGraphicFile);
    }

    // Replace mode as the user enters it on the plan shown: its "Plan Details" opened and
    // "Replace Plan Image" pressed, which puts the picture sources up.
    static void enterReplaceMode() {
        if (!fmPlanTabDetails->isVisible())
            user::click(fmMainForm->btNameTab);
        ASSERT_TRUE(fmPlanTabDetails->isVisible());
        user::click(fmPlanTabDetails->btReplacePlanImage);
        ASSERT_TRUE(waitFor([] { return fmMainForm->puNewTabImage->isVisible(); }, 2000));
        ASSERT_EQ(fmPlanTabDetails->btReplacePlanImage->Tag, 1);
    }

    // Writes a picture file into the program folder and returns its stored name.
    QString pictureFile(const QString& name, const QImage& image, const char* format = nullptr) {
        QDir().mkpath(QFileInfo(pathOf(name)).absolutePath());
        EXPECT_TRUE(image.save(pathOf(name), format));
        return QString(name).replace('/', '\\');
    }

    // A press, drag and release on the working picture, through the window system of the
    // active editor.
    void drag(QPoint from, QPoint to) {
        user::activateWindowOf(editor->imScreenCapture);
        window_mouse::drag(editor->imScreenCapture, from, to);
    }
    void click(QPoint at) { user::clickAt(editor->imScreenCapture, at); }

    // Opens the editor on a picture and goes on to the working picture.
    void openAndCapture(const QImage& image) {
        importPicture(pictureFile("pictures/plan.png", image));
        ASSERT_TRUE(editor->isVisible());
        user::click(editor->btStartCapture);
        captured = editor->imScreenCapture->picture();
        // The tests place their marks within this much of the plan area.
        ASSERT_GE(captured.width(), 600);
        ASSERT_GE(captured.height(), 400);
    }

    TfmScreenCapture* editor = nullptr;
    QImage captured;
};
