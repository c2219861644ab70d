// Support for the picture editor tests: a program folder with the windows created and the main
// window shown, fixture pictures drawn in code, and a guard that fails a test on any Qt warning.
#pragma once

#include "plan/fm_screen_capture.h"
#include "plan/picture_editing.h"
#include "shell/fm_component_view.h"
#include "shell/main_form.h"
#include "shell/windows.h"
#include "support/program_folder_fixture.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QStringList>

// Every Qt warning raised while it lives is recorded; a test expects none unless it says so.
class QtWarningGuard {
public:
    QtWarningGuard() {
        messages() = QStringList();
        previous_ = qInstallMessageHandler(&QtWarningGuard::handler);
    }
    ~QtWarningGuard() { qInstallMessageHandler(previous_); }
    static QStringList& messages() {
        static QStringList list;
        return list;
    }

private:
    static void handler(QtMsgType type, const QMessageLogContext&, const QString& text) {
        // The offscreen platform says so whenever a window is shown or raised; no program fault.
        if (text.startsWith("This plugin does not support"))
            return;
        if (type != QtDebugMsg && type != QtInfoMsg)
            messages() << text;
    }
    QtMessageHandler previous_ = nullptr;
};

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

class PictureEditorFixture : public ProgramFolderFixture {
protected:
    void SetUp() override {
        ProgramFolderFixture::SetUp();
        createProgramWindows();
        guard_ = std::make_unique<QtWarningGuard>();
        QDir(folder()).mkpath("Plans");
        fmComponentView->edLocationOfTabImageFiles->setText("Plans\\");
        fmMainForm->edProjectName->setText("Job");
        // A loaded suite: the main window's first activation has nothing to do.
        fmMainForm->vtComponents->append();
        fmMainForm->vtComponents->post();
        fmMainForm->resize(1400, 900);
        fmMainForm->show();
        QApplication::processEvents();
        editor = fmScreenCapture;
    }
    void TearDown() override {
        destroyProgramWindows();
        EXPECT_TRUE(QtWarningGuard::messages().isEmpty())
            << QtWarningGuard::messages().join("\n").toStdString();
        guard_.reset();
        ProgramFolderFixture::TearDown();
    }

    // Writes a picture file into the program folder and returns its stored name.
    QString pictureFile(const QString& name, const QImage& image, const char* format = nullptr) {
        QDir().mkpath(QFileInfo(pathOf(name)).absolutePath());
        EXPECT_TRUE(image.save(pathOf(name), format));
        return QString(name).replace('/', '\\');
    }

    // A press, drag and release on the working picture, as the mouse gives them.
    void drag(QPoint from, QPoint to) {
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        send(QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
        send(QEvent::MouseMove, to, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
    void click(QPoint at) {
        send(QEvent::MouseButtonPress, at, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, at, Qt::NoButton);
    }
    void send(QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(at), editor->imScreenCapture->mapToGlobal(QPointF(at)),
                          Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(editor->imScreenCapture, &event);
    }

    // Opens the editor on a picture and goes on to the working picture.
    void openAndCapture(const QImage& image) {
        fmMainForm->GetImageFromGraphicFile(pictureFile("pictures/plan.png", image));
        ASSERT_TRUE(editor->isVisible());
        editor->btStartCapture->click();
        captured = editor->imScreenCapture->picture();
    }

    TfmScreenCapture* editor = nullptr;
    QImage captured;

private:
    std::unique_ptr<QtWarningGuard> guard_;
};
