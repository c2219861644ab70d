// Placing a window by its frame on a desktop whose window manager (openbox, started beside the X
// server by the test command) frames the window only after it is mapped: the place worked out
// before is judged again by the frame the window manager drew. Skipped without an X display and a
// window manager.
#include "platform/widgets/screen_fit.h"

#include "support/desktop.h"
#include "support/wait_for.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class ScreenFit : public ::testing::Test {
protected:
    void SetUp() override {
        if (!desktop::windowManagerRunning())
            GTEST_SKIP() << "needs an X display with a window manager (ctest runs it under one)";
        area = QGuiApplication::primaryScreen()->availableGeometry();
    }

    // A window of size placed at a fixed place and shown, as the program shows its tool windows.
    static void showPlaced(QWidget& w, QSize size, FramePlacement place) {
        w.setWindowTitle("Kept on the screen");
        w.resize(size);
        placeWindow(&w, place);
        w.show();
        ASSERT_TRUE(desktop::waitForFrame(&w));
    }

    // The window's whole frame stands on the screen, in its bottom-right corner.
    void expectInTheCorner(const QWidget& w) const {
        const QRect frame = w.frameGeometry();
        EXPECT_TRUE(area.contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << " x " << frame.height();
        EXPECT_EQ(frame.bottomRight(), area.bottomRight());
    }

    QRect area;
};

} // namespace

TEST_F(ScreenFit, AWindowPlacedByTheEdgeOfTheScreenEndsWithItsWholeFrameOnIt) {
    const QSize size(300, 200);
    struct Case {
        const char* name;
        QPoint place;  // where the window is placed, just within the screen without a frame
        bool toRight;  // its frame ends at the screen's right edge
        bool toBottom; // its frame ends at the screen's bottom edge
    };
    const Case cases[] = {
        {"by the bottom edge", QPoint(area.left() + 100, area.bottom() + 1 - size.height() - 5),
         false, true},
        {"in the bottom right corner",
         QPoint(area.right() + 1 - size.width(), area.bottom() + 1 - size.height()), true, true},
        {"with room for its frame", QPoint(area.left() + 100, area.top() + 100), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget w;
        ASSERT_NO_FATAL_FAILURE(showPlaced(w, size, [&c](QSize) { return c.place; }));
        const QRect frame = w.frameGeometry();
        EXPECT_TRUE(area.contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << " x " << frame.height();
        EXPECT_EQ(frame.left(), c.toRight ? area.right() + 1 - frame.width() : c.place.x());
        EXPECT_EQ(frame.top(), c.toBottom ? area.bottom() + 1 - frame.height() : c.place.y());
        // Only moved: the window keeps its size under the title bar.
        EXPECT_EQ(w.size(), size);
    }
}

// A place worked out from the frame's size (a corner, a centre) is worked out again with the
// frame the window manager drew, title bar included.
TEST_F(ScreenFit, APlaceByTheFramesSizeIsWorkedOutAgainWithTheRealFrame) {
    QWidget other;
    ASSERT_NO_FATAL_FAILURE(showPlaced(other, QSize(800, 500), [this](QSize frame) {
        return area.center() - QPoint(frame.width() / 2, frame.height() / 2);
    }));
    const QRect outer = other.frameGeometry();

    QWidget corner;
    ASSERT_NO_FATAL_FAILURE(showPlaced(corner, QSize(300, 200), bottomRightInside(&other)));
    EXPECT_EQ(corner.frameGeometry().bottomRight(), outer.bottomRight() - QPoint(10, 10));

    QWidget centred;
    ASSERT_NO_FATAL_FAILURE(showPlaced(centred, QSize(300, 200), centredOn(&other)));
    const QPoint off = centred.frameGeometry().center() - outer.center();
    EXPECT_LE(std::abs(off.x()), 1);
    EXPECT_LE(std::abs(off.y()), 1);
}

// Once the frame is known the window is judged once: where it is then moved, even partly past
// the edge (as a user drags it), it stays.
TEST_F(ScreenFit, TheFrameIsAwaitedOnlyOnce) {
    QWidget w;
    const QSize size(300, 200);
    ASSERT_NO_FATAL_FAILURE(showPlaced(w, size, [this, size](QSize) {
        return QPoint(area.left() + 100, area.bottom() + 1 - size.height());
    }));
    ASSERT_TRUE(area.contains(w.frameGeometry()));
    const QPoint past(area.left() + 100, area.bottom() - 50);
    w.move(past);
    EXPECT_TRUE(waitFor([&] { return w.frameGeometry().topLeft() == past; }, 3000));
    QTest::qWait(300);
    EXPECT_EQ(w.frameGeometry().topLeft(), past);
}

// A window whose native window was made before it is placed keeps its place when first shown:
// the window manager draws the frame around it without moving it, so nothing but the frame's
// showing tells the program to place it again by it.
TEST_F(ScreenFit, AWindowMadeBeforeItsPlacementIsPlacedAgainWhenItsFrameShows) {
    QWidget w;
    w.setWindowTitle("Kept on the screen");
    const QSize size(300, 200);
    w.resize(size);
    w.winId();
    placeWindow(&w, [this, size](QSize) {
        return QPoint(area.right() + 1 - size.width(), area.bottom() + 1 - size.height());
    });
    w.show();
    ASSERT_TRUE(desktop::waitForFrame(&w));
    expectInTheCorner(w);
}

// A placed window that grows once shown is placed again, its frame on the screen; one the user
// has moved grows where the user put it.
TEST_F(ScreenFit, AWindowThatGrowsWhereItWasPlacedIsPlacedAgain) {
    const QSize size(300, 200);
    const auto byTheCorner = [this](QSize frame) {
        return area.bottomRight() + QPoint(1, 1) - QPoint(frame.width(), frame.height()) -
               QPoint(50, 50);
    };
    {
        SCOPED_TRACE("where it was placed");
        QWidget w;
        ASSERT_NO_FATAL_FAILURE(showPlaced(w, size, byTheCorner));
        const QPoint corner = w.frameGeometry().bottomRight();
        w.resize(size + QSize(120, 90));
        ASSERT_TRUE(desktop::waitForFrame(&w));
        const QRect frame = w.frameGeometry();
        EXPECT_TRUE(area.contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << " x " << frame.height();
        // Placed again by its placement: its frame's corner stands where it stood.
        EXPECT_EQ(frame.bottomRight(), corner);
    }
    {
        SCOPED_TRACE("moved by the user");
        QWidget w;
        ASSERT_NO_FATAL_FAILURE(showPlaced(w, size, byTheCorner));
        const QPoint moved = w.frameGeometry().topLeft() - QPoint(40, 40);
        w.move(moved);
        ASSERT_TRUE(waitFor([&] { return w.frameGeometry().topLeft() == moved; }, 3000));
        w.resize(size + QSize(20, 20));
        ASSERT_TRUE(waitFor([&] { return w.size() == size + QSize(20, 20); }, 3000));
        ASSERT_TRUE(desktop::waitForFrame(&w));
        EXPECT_EQ(w.frameGeometry().topLeft(), moved);
    }
}

// A window shown again is placed by the frame the window manager draws around it anew, with the
// size its showing gives it.
TEST_F(ScreenFit, AWindowShownAgainIsPlacedByItsNewFrame) {
    QWidget w;
    ASSERT_NO_FATAL_FAILURE(
        showPlaced(w, QSize(300, 200), [this](QSize) { return area.topLeft() + QPoint(50, 50); }));
    w.hide();
    QCoreApplication::processEvents();
    w.resize(360, 240);
    const auto inTheCorner = [this](QSize frame) {
        return area.bottomRight() + QPoint(1, 1) - QPoint(frame.width(), frame.height());
    };
    placeWindow(&w, inTheCorner);
    w.show();
    ASSERT_TRUE(desktop::waitForFrame(&w));
    expectInTheCorner(w);
}
