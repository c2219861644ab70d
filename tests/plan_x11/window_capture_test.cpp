// Capturing another application's window under X11: windows made for the test are listed by their
// titles and pictured from the display at their size, with their pixels, also when covered or
// framed by a window manager (the one the test command runs, or frames of other shapes that a
// test draws itself around windows the window manager leaves alone); a closed window is reported
// and gives no picture. One suite: the window manager's list on the root window is set by one
// test at a time. Skipped without an X display.
#include "plan/picture_test_support.h"

#include "plan/fm_capture_from_window.h"
#include "plan/open_windows.h"
#include "platform/table/db_grid.h"
#include "platform/widgets/image.h"
#include "support/desktop.h"
#include "support/grid_mouse.h"

#include <QGuiApplication>
#include <QPainter>
#include <QTest>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace {

// A white window with a red block at a known place.
class ProbeWindow : public QWidget {
public:
    static constexpr QRect Block{50, 40, 60, 30};
    explicit ProbeWindow(const QString& title, QColor colour = Qt::white) : colour_(colour) {
        setWindowTitle(title);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), colour_);
        if (colour_ == Qt::white)
            p.fillRect(Block, Qt::red);
    }

private:
    QColor colour_;
};

// The test's own X connection, playing the window manager where a test needs one.
class XConnection {
public:
    XConnection() {
        c = xcb_connect(nullptr, nullptr);
        root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    }
    // A round trip first: what the test asked is done before the next test looks.
    ~XConnection() {
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        xcb_disconnect(c);
    }
    // The window list on the root, as the window manager keeps it, and put back.
    QByteArray clientList() {
        xcb_get_property_reply_t* r = xcb_get_property_reply(
            c, xcb_get_property(c, 0, root, atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW, 0, 65536),
            nullptr);
        QByteArray ids;
        if (r && r->format == 32)
            ids = QByteArray(static_cast<const char*>(xcb_get_property_value(r)),
                             xcb_get_property_value_length(r));
        std::free(r);
        return ids;
    }
    void setClientList(const QByteArray& ids) {
        const xcb_atom_t list = atom("_NET_CLIENT_LIST");
        if (ids.isEmpty())
            xcb_delete_property(c, root, list);
        else
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, root, list, XCB_ATOM_WINDOW, 32,
                                uint32_t(ids.size() / 4), ids.constData());
        xcb_flush(c);
    }
    xcb_atom_t atom(const char* name) {
        xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : 0;
        std::free(r);
        return a;
    }
    xcb_connection_t* c;
    xcb_window_t root;
};

class WindowCapture : public PictureEditorFixture {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != "xcb")
            GTEST_SKIP() << "needs an X display";
        PictureEditorFixture::SetUp();
        capture = fmCaptureFromWindow;
    }

    std::unique_ptr<ProbeWindow> showWindow(const QString& title, QRect where,
                                            QColor colour = Qt::white) {
        auto w = std::make_unique<ProbeWindow>(title, colour);
        w->setGeometry(where);
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        if (desktop::windowManagerRunning()) {
            EXPECT_TRUE(desktop::waitForFrame(w.get()));
        }
        QTest::qWait(50);
        return w;
    }
    // A window the window manager leaves alone, for a test that frames it itself.
    std::unique_ptr<ProbeWindow> showUnmanagedWindow(const QString& title, QRect where) {
        auto w = std::make_unique<ProbeWindow>(title);
        w->setWindowFlag(Qt::X11BypassWindowManagerHint);
        w->setGeometry(where);
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        QTest::qWait(50);
        return w;
    }
    // Where the window's own area starts in a picture of the whole window: inside the frame the
    // window manager drew (none on a bare X server).
    static QPoint clientAt(const QWidget* w) {
        return w->geometry().topLeft() - w->frameGeometry().topLeft();
    }

    // The capture window opened from "New Plan", and moved aside as the user drags it, so that
    // it covers none of the test's windows.
    void openCapture() {
        if (capture->isVisible())
            return;
        newPlanFrom(fmMainForm->upGetPlanImagefromanotherApplicationWindow1);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(capture));
        capture->move(900, 300);
        QTest::qWait(50);
    }
    // The windows listed anew with "Refresh List".
    void refreshList() {
        openCapture();
        user::click(capture->btRefreshList);
    }
    // Lists the windows and clicks the row of the window with handle, which pictures it.
    bool chooseRow(WId handle) {
        refreshList();
        VirtualTable* t = capture->vtOpenWindows;
        if (!t->locate("WindowHandle", qint64(handle)))
            return false;
        user::clickRowWith(capture->dgOpenWindows, "WindowTitle", t->asString("WindowTitle"));
        return t->asInteger("WindowHandle") == qint64(handle);
    }
    bool pictured() const { return capture->imSelectedWiundowView->hasPicture(); }

    static bool isRed(QRgb p) { return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60; }
    static bool isWhite(QRgb p) { return qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200; }

    TfmCaptureFromWindow* capture = nullptr;
};

TEST_F(WindowCapture, ListsViewableWindowsWithTitles) {
    fmMainForm->setWindowTitle("Quorvantide main");
    auto planA = showWindow("Plan A", QRect(40, 40, 320, 240));
    ProbeWindow hidden("Hidden plan");
    hidden.winId(); // an X window that is never mapped
    refreshList();

    const QStringList entries = [this] {
        QStringList list;
        for (int i = 0; i < capture->cbOpenWindows->count(); ++i)
            list << capture->cbOpenWindows->itemText(i);
        return list;
    }();
    EXPECT_TRUE(entries.contains("Plan A  ~" + QString::number(planA->winId())));
    EXPECT_TRUE(entries.contains("Quorvantide main  ~" + QString::number(fmMainForm->winId())));
    for (const QString& entry : entries)
        EXPECT_FALSE(entry.startsWith("Hidden plan")) << entry.toStdString();

    VirtualTable* t = capture->vtOpenWindows;
    ASSERT_TRUE(t->locate("WindowTitle", "Plan A"));
    EXPECT_EQ(t->asInteger("WindowHandle"), qint64(planA->winId()));
    // Ordered by title.
    QStringList titles;
    for (t->first(); !t->eof(); t->next())
        titles << t->asString("WindowTitle");
    QStringList sorted = titles;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(titles, sorted);
}

TEST_F(WindowCapture, PicturesTheWindowAtItsSizeWithItsPixels) {
    auto planA = showWindow("Plan A", QRect(40, 40, 320, 240));
    // A window over most of it: the picture is still of Plan A.
    auto cover = showWindow("Cover", QRect(60, 60, 200, 150), Qt::blue);
    cover->raise();
    QTest::qWait(50);
    ASSERT_TRUE(chooseRow(planA->winId()));

    // The row's click pictured it at its own size; the tick box pictures it again.
    ASSERT_FALSE(capture->cbStretchWindow->isChecked());
    // The whole window: its frame, title bar included, around its own area.
    const QSize whole = planA->frameGeometry().size();
    const QPoint inside = clientAt(planA.get());
    if (desktop::windowManagerRunning()) {
        EXPECT_GT(whole.height(), 240 + 10) << "no title bar";
    }
    for (const bool stretched : {false, true}) {
        SCOPED_TRACE(stretched ? "whole window view" : "own size view");
        user::tick(capture->cbStretchWindow, stretched);
        ASSERT_TRUE(pictured());
        const QImage picture = capture->imSelectedWiundowView->picture();
        ASSERT_EQ(picture.size(), whole);
        EXPECT_TRUE(isRed(picture.pixel(ProbeWindow::Block.center() + inside)));
        EXPECT_TRUE(isRed(picture.pixel(ProbeWindow::Block.topLeft() + inside)));
        EXPECT_TRUE(isWhite(picture.pixel(ProbeWindow::Block.topLeft() - QPoint(2, 2) + inside)));
        EXPECT_TRUE(isWhite(picture.pixel(QPoint(300, 220) + inside)));
        EXPECT_EQ(capture->imSelectedWiundowView->Stretch(), stretched);
        EXPECT_EQ(capture->imSelectedWiundowView->Proportional(), stretched);
    }

    // Only its own area, at the top-left of a picture of the whole window's size.
    user::tick(capture->cbAllOrClient, true);
    const QImage client = capture->imSelectedWiundowView->picture();
    ASSERT_EQ(client.size(), whole);
    EXPECT_TRUE(isRed(client.pixel(ProbeWindow::Block.center())));
    EXPECT_TRUE(isWhite(client.pixel(300, 220)));
    EXPECT_TRUE(isWhite(client.pixel(whole.width() - 1, whole.height() - 1)));
}

TEST_F(WindowCapture, FramedWindowWholeOrClientOnly) {
    // Opened first: the window manager writes its list again when a window it manages comes.
    openCapture();
    auto planA = showUnmanagedWindow("Plan A", QRect(40, 40, 320, 240));
    // A frame of the test's own around it, 5 pixels of border and a 20 pixel title bar, and a
    // list of client windows on the root that names only it.
    XConnection x;
    const QByteArray managersList = x.clientList();
    const xcb_window_t frame = xcb_generate_id(x.c);
    const uint32_t values[] = {0x808080, 1};
    const uint32_t grey = values[0];
    xcb_create_window(x.c, XCB_COPY_FROM_PARENT, frame, x.root, 30, 30, 330, 265, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                      XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
    xcb_map_window(x.c, frame);
    xcb_reparent_window(x.c, xcb_window_t(planA->winId()), frame, 5, 20);
    const xcb_window_t client = xcb_window_t(planA->winId());
    x.setClientList(QByteArray(reinterpret_cast<const char*>(&client), sizeof client));
    QTest::qWait(200);

    const bool listed = chooseRow(client);
    EXPECT_EQ(capture->vtOpenWindows->recordCount(), 1); // only what the list names
    if (listed) {
        // The row's click pictured it with its title.
        ASSERT_FALSE(capture->cbAllOrClient->isChecked());
        ASSERT_TRUE(pictured());
        QImage picture = capture->imSelectedWiundowView->picture();
        EXPECT_EQ(picture.size(), QSize(330, 265));
        EXPECT_EQ(QColor(picture.pixel(2, 2)), QColor(grey | 0xff000000u));
        EXPECT_TRUE(isRed(picture.pixel(ProbeWindow::Block.center() + QPoint(5, 20))));

        user::tick(capture->cbAllOrClient, true);
        ASSERT_TRUE(pictured());
        picture = capture->imSelectedWiundowView->picture();
        EXPECT_EQ(picture.size(), QSize(330, 265)); // the whole window's size
        EXPECT_TRUE(isRed(picture.pixel(ProbeWindow::Block.center())));
        EXPECT_TRUE(isWhite(picture.pixel(2, 2)));
        EXPECT_TRUE(isWhite(picture.pixel(325, 260))); // outside the client area
    }
    x.setClientList(managersList);
    xcb_reparent_window(x.c, client, x.root, 40, 40);
    xcb_destroy_window(x.c, frame);
    xcb_flush(x.c);
    ASSERT_TRUE(listed);
}

// A window with an X border, alone or inside a window manager's frame that has one: the whole
// window is its rectangle on the screen, border included, and its client area goes to the
// top-left when the title is omitted.
TEST_F(WindowCapture, BorderedWindowIsPicturedWholeFromItsOuterCorner) {
    constexpr int border = 6;
    const uint32_t green = 0x00ff00;
    const uint32_t grey = 0x808080;
    openCapture();
    for (const bool framed : {false, true}) {
        SCOPED_TRACE(framed ? "in a bordered frame" : "bordered itself");
        auto planB = showUnmanagedWindow("Plan B", QRect(40, 40, 320, 240));
        const xcb_window_t client = xcb_window_t(planB->winId());
        XConnection x;
        const QByteArray managersList = x.clientList();
        xcb_window_t frame = 0;
        // The list names only it, framed or not.
        x.setClientList(QByteArray(reinterpret_cast<const char*>(&client), sizeof client));
        if (framed) {
            // 5 pixels of frame and a 20 pixel title bar inside the frame's own X border.
            frame = xcb_generate_id(x.c);
            const uint32_t values[] = {grey, green, 1};
            xcb_create_window(x.c, XCB_COPY_FROM_PARENT, frame, x.root, 30, 30, 330, 265, border,
                              XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                              XCB_CW_BACK_PIXEL | XCB_CW_BORDER_PIXEL | XCB_CW_OVERRIDE_REDIRECT,
                              values);
            xcb_map_window(x.c, frame);
            xcb_reparent_window(x.c, client, frame, 5, 20);
        } else {
            xcb_change_window_attributes(x.c, client, XCB_CW_BORDER_PIXEL, &green);
            const uint32_t width = border;
            xcb_configure_window(x.c, client, XCB_CONFIG_WINDOW_BORDER_WIDTH, &width);
        }
        xcb_flush(x.c);
        QTest::qWait(200);

        const QSize whole = framed ? QSize(330 + 2 * border, 265 + 2 * border)
                                   : QSize(320 + 2 * border, 240 + 2 * border);
        const QPoint clientAt = framed ? QPoint(border + 5, border + 20) : QPoint(border, border);
        const bool listed = chooseRow(client);
        EXPECT_TRUE(listed);
        if (listed) {
            // Only the client area, at the top-left of a picture of the whole window's size.
            ASSERT_FALSE(capture->cbAllOrClient->isChecked());
            user::tick(capture->cbAllOrClient, true);
            QImage picture = capture->imSelectedWiundowView->picture();
            EXPECT_EQ(picture.size(), whole);
            if (picture.size() == whole) {
                EXPECT_TRUE(isRed(picture.pixel(ProbeWindow::Block.topLeft())));
                EXPECT_TRUE(isRed(picture.pixel(ProbeWindow::Block.bottomRight())));
                EXPECT_TRUE(isWhite(picture.pixel(0, 0)));
                EXPECT_TRUE(isWhite(picture.pixel(319, 239)));
                EXPECT_TRUE(isWhite(picture.pixel(whole.width() - 1, whole.height() - 1)));
            }

            // The whole window, border and all, from its outer corner.
            user::tick(capture->cbAllOrClient, false);
            picture = capture->imSelectedWiundowView->picture();
            EXPECT_EQ(picture.size(), whole);
            if (picture.size() == whole) {
                for (const QPoint corner :
                     {QPoint(1, 1), QPoint(whole.width() - 2, 1), QPoint(1, whole.height() - 2),
                      QPoint(whole.width() - 2, whole.height() - 2)})
                    EXPECT_EQ(QColor(picture.pixel(corner)), QColor(Qt::green))
                        << corner.x() << "," << corner.y();
                EXPECT_EQ(QColor(picture.pixel(border + 1, border + 1)),
                          framed ? QColor(grey | 0xff000000u) : QColor(Qt::white));
                EXPECT_TRUE(isRed(picture.pixel(ProbeWindow::Block.topLeft() + clientAt)));
                EXPECT_TRUE(isRed(picture.pixel(ProbeWindow::Block.bottomRight() + clientAt)));
                EXPECT_TRUE(
                    isWhite(picture.pixel(ProbeWindow::Block.topLeft() + clientAt - QPoint(2, 2))));
                EXPECT_TRUE(isWhite(picture.pixel(clientAt + QPoint(318, 238))));
            }
        }
        x.setClientList(managersList);
        if (framed) {
            xcb_reparent_window(x.c, client, x.root, 40, 40);
            xcb_destroy_window(x.c, frame);
        } else {
            const uint32_t none = 0;
            xcb_configure_window(x.c, client, XCB_CONFIG_WINDOW_BORDER_WIDTH, &none);
        }
        xcb_flush(x.c);
    }
    user::click(capture->btClose);
}

TEST_F(WindowCapture, ClosedWindowIsReportedAndNothingIsCaptured) {
    auto planA = showWindow("Plan A", QRect(40, 40, 320, 240));
    ASSERT_TRUE(chooseRow(planA->winId()));
    planA.reset();
    QTest::qWait(50);

    // Its row clicked again.
    dialogs().expectMessage(mbOK, "The window Plan A has been closed since the list was made.");
    user::clickRowWith(capture->dgOpenWindows, "WindowTitle", "Plan A");
    dialogs().verifyAllUsed();
    EXPECT_FALSE(pictured());

    // Importing it asks nothing and saves nothing.
    dialogs().expectMessage(mbOK, "has been closed");
    user::click(capture->btSelectWindowToImport);
    EXPECT_FALSE(QFile::exists(pathOf("Plans/SelectedWindow.bmp")));
    EXPECT_FALSE(fmMainForm->plScreenInsert->isVisible());
}

TEST_F(WindowCapture, ImportSavesThePictureAndOpensTheEditor) {
    auto planA = showWindow("Plan A", QRect(40, 40, 320, 240));
    ASSERT_NE(fmMainForm->puNewTabImage->Tag, 2);
    openCapture();
    EXPECT_TRUE(capture->isVisible());
    EXPECT_EQ(fmMainForm->puNewTabImage->Tag, 2);
    ASSERT_TRUE(chooseRow(planA->winId()));

    // No: nothing is saved.
    dialogs().expectMessageText(mbNo, "Ok to import from the window ...\n\nPlan A ?");
    user::click(capture->btSelectWindowToImport);
    EXPECT_FALSE(QFile::exists(pathOf("Plans/SelectedWindow.bmp")));
    EXPECT_TRUE(capture->isVisible());

    dialogs().expectMessageText(mbYes, "Ok to import from the window ...\n\nPlan A ?");
    user::click(capture->btSelectWindowToImport);
    const QImage saved(pathOf("Plans/SelectedWindow.bmp"));
    ASSERT_EQ(saved.size(), planA->frameGeometry().size());
    EXPECT_TRUE(isRed(saved.pixel(ProbeWindow::Block.center() + clientAt(planA.get()))));
    EXPECT_FALSE(capture->isVisible());
    EXPECT_EQ(editor->SourceFileName, "Plans\\SelectedWindow.bmp");
    EXPECT_TRUE(fmMainForm->plScreenInsert->isVisible());
    EXPECT_FALSE(editor->plReExtractImage->isVisible());
}

TEST_F(WindowCapture, LongTitleIsCutInTheListAndTheQuestion) {
    const QString title = "Plan " + QString(150, 'b');
    auto planA = showWindow(title, QRect(40, 40, 320, 240));
    ASSERT_TRUE(chooseRow(planA->winId()));
    EXPECT_EQ(capture->vtOpenWindows->asString("WindowTitle"), title.left(100));
    dialogs().expectMessageText(mbNo,
                                "Ok to import from the window ...\n\n" + title.left(100) + " ?");
    user::click(capture->btSelectWindowToImport);
}

TEST_F(WindowCapture, WindowShowsListButtonsAndPictureSideBySide) {
    auto planA = showWindow("Plan A", QRect(700, 500, 320, 240));
    openCapture();
    capture->resize(900, 600);
    ASSERT_TRUE(chooseRow(planA->winId()));
    ASSERT_TRUE(pictured());
    QCoreApplication::processEvents();
    const QList<QWidget*> controls = {
        capture->btRefreshList, capture->dgOpenWindows,          capture->cbStretchWindow,
        capture->cbAllOrClient, capture->btSelectWindowToImport, capture->btMaximiseMinimise,
        capture->btClose,       capture->imSelectedWiundowView};
    for (int i = 0; i < controls.size(); ++i) {
        SCOPED_TRACE(controls[i]->objectName().toStdString());
        EXPECT_TRUE(controls[i]->isVisible());
        EXPECT_TRUE(capture->rect().contains(controls[i]->geometry()));
        for (int j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()))
                << controls[j]->objectName().toStdString();
    }
    EXPECT_EQ(capture->dgOpenWindows->width(), 259);
    EXPECT_FALSE(capture->cbOpenWindows->isVisible());
    // The picture is drawn at its own size from the top-left of its area.
    const QImage shown = capture->imSelectedWiundowView->grab().toImage();
    EXPECT_TRUE(isRed(shown.pixel(ProbeWindow::Block.center() + clientAt(planA.get()))));
    const QString folder = qEnvironmentVariable("QV_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        capture->grab().save(folder + "/capture_window.png");
}

} // namespace
