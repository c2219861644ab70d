// The picture control: where and how the picture is drawn, transparency, and the mouse signals.
#include "platform/widgets/image.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// A picture of two halves: red on the left, blue on the right.
QImage halves(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    // The bottom-left pixel ends up red, which makes red the colour that the transparent tests
    // expect to be left out.
    QPainter(&image).fillRect(0, 0, width / 2, height, Qt::red);
    return image;
}

// The control drawn over a green background.
QImage rendered(TImage& control) {
    QImage out(control.size(), QImage::Format_RGB32);
    out.fill(Qt::green);
    // DrawChildren alone leaves out DrawWindowBackground, so green stays wherever the control
    // paints nothing.
    control.render(&out, QPoint(), QRegion(), QWidget::DrawChildren);
    return out;
}

} // namespace

// The control is 100 x 100 throughout. Centring a 40 x 20 picture leaves (100 - 40) / 2 = 30 at
// the left and (100 - 20) / 2 = 40 above. Stretching it with its shape scales by the smaller of
// 100 / 40 and 100 / 20, giving 100 x 50, and centring puts that at y 25. A 400 x 100 picture
// shrinks to a quarter, 100 x 25. Proportional without stretch shrinks but does not enlarge, and
// with neither option a large picture runs past the control's edge.
TEST(TImageTest, PlacesThePictureAsItsOptionsSay) {
    const struct {
        const char* name;
        bool stretch, proportional, center;
        QSize picture;
        QRect expected;
    } cases[] = {
        {"at its size top left", false, false, false, {40, 20}, {0, 0, 40, 20}},
        {"centred", false, false, true, {40, 20}, {30, 40, 40, 20}},
        {"stretched", true, false, false, {40, 20}, {0, 0, 100, 100}},
        {"stretched with its shape kept", true, true, false, {40, 20}, {0, 0, 100, 50}},
        {"stretched with its shape, centred", true, true, true, {40, 20}, {0, 25, 100, 50}},
        {"shrunk to fit, shape kept",
         false,
         true,
         false,
         {400, 100},
         {0, 0, 100, 25}}, // shrunk to fit, shape kept
        {"small picture with its shape stays as it is",
         false,
         true,
         false,
         {40, 20},
         {0, 0, 40, 20}}, // small pictures stay as they are
        {"large picture at its size", false, false, false, {400, 100}, {0, 0, 400, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TImage control;
        control.resize(100, 100);
        control.setStretch(c.stretch);
        control.setProportional(c.proportional);
        control.setCenter(c.center);
        control.setPicture(halves(c.picture.width(), c.picture.height()));
        EXPECT_EQ(control.pictureRect(), c.expected)
            << c.stretch << c.proportional << c.center << " " << c.picture.width();
    }
    TImage empty;
    EXPECT_TRUE(empty.pictureRect().isNull());
}

TEST(TImageTest, DrawsThePictureStretchedOrNot) {
    TImage control;
    control.resize(40, 20);
    // At its own size the picture covers 10 x 10 in the top left corner with the colours meeting
    // at x 5, so (30, 15) lies outside it.
    control.setPicture(halves(10, 10));
    QImage out = rendered(control);
    EXPECT_EQ(out.pixelColor(2, 2), QColor(Qt::red));
    EXPECT_EQ(out.pixelColor(7, 2), QColor(Qt::blue));
    EXPECT_EQ(out.pixelColor(30, 15), QColor(Qt::green));

    // Stretched to 40 x 20, the picture has its colours meet at x 20, so 15 is red and 30 is blue.
    control.setStretch(true);
    out = rendered(control);
    EXPECT_EQ(out.pixelColor(15, 15), QColor(Qt::red));
    EXPECT_EQ(out.pixelColor(30, 15), QColor(Qt::blue));

    // Stretch is still on, so a picture left behind would cover the whole control and show red at
    // (15, 15).
    control.clearPicture();
    EXPECT_FALSE(control.hasPicture());
    EXPECT_EQ(rendered(control).pixelColor(15, 15), QColor(Qt::green));
}

TEST(TImageTest, TransparentLeavesTheBottomLeftColourUndrawn) {
    TImage control;
    control.resize(10, 10);
    control.setPicture(halves(10, 10));
    control.setTransparent(true);
    // (2, 2) lies away from the corner, so it stays green only if pixels are left out by their
    // colour and not by their place.
    QImage out = rendered(control);
    EXPECT_EQ(out.pixelColor(2, 2), QColor(Qt::green));
    EXPECT_EQ(out.pixelColor(7, 2), QColor(Qt::blue));
    control.setTransparent(false);
    EXPECT_EQ(rendered(control).pixelColor(2, 2), QColor(Qt::red));
}

// A plan-sized picture keeps no transparent copy; it looks the same, whole, in part or stretched.
TEST(TImageTest, LargePictureLeavesItsBottomLeftColourUndrawnToo) {
    // The colours meet at x 600 in the 1200-wide picture, and at x 300 once it is stretched to
    // 600. The partial region spans x 500 to 799, so it holds both colours.
    const struct {
        const char* name;
        QSize control;
        bool stretch;
        QRect painted; // the part asked for, rendered at the target's corner
        QPoint key;    // a point of the picture's left (key) half
        QPoint kept;   // a point of its right half
    } cases[] = {
        {"whole", {1200, 900}, false, {0, 0, 1200, 900}, {10, 890}, {1190, 10}},
        {"in part", {1200, 900}, false, {500, 400, 300, 200}, {550, 450}, {700, 450}},
        {"stretched", {600, 450}, true, {0, 0, 600, 450}, {10, 10}, {590, 440}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TImage control;
        control.resize(c.control);
        control.setStretch(c.stretch);
        control.setPicture(halves(1200, 900));
        control.setTransparent(true);
        QImage out(control.size(), QImage::Format_RGB32);
        out.fill(Qt::green);
        control.render(&out, QPoint(), QRegion(c.painted), QWidget::DrawChildren);
        // render() puts the top left of the region at the target's origin, so points of the
        // control are shifted by it: (550, 450) - (500, 400) reads the pixel at (50, 50), and
        // (700, 450) the one at (200, 50).
        const QPoint at = c.painted.topLeft();
        EXPECT_EQ(out.pixelColor(c.key - at), QColor(Qt::green));
        EXPECT_EQ(out.pixelColor(c.kept - at), QColor(Qt::blue));
        control.setTransparent(false);
        out.fill(Qt::green);
        control.render(&out, QPoint(), QRegion(c.painted), QWidget::DrawChildren);
        EXPECT_EQ(out.pixelColor(c.key - at), QColor(Qt::red));
    }
}

TEST(TImageTest, DrawingOnThePictureShowsAfterItChanges) {
    TImage control;
    control.resize(10, 10);
    control.setPicture(halves(10, 10));
    // The drawing goes straight into the control's picture; pictureChanged() follows it so that
    // the control shows the new pixels.
    control.editablePicture().fill(Qt::yellow);
    control.pictureChanged();
    EXPECT_EQ(rendered(control).pixelColor(2, 2), QColor(Qt::yellow));
}

// A white picture draws as a filled white one of its size does, placed, stretched, in part and
// transparent; its pixels, when asked for, are that picture's; drawn on, it shows what was drawn.
TEST(TImageTest, AWhitePictureDrawsAndReadsAsAFilledOne) {
    QImage filled(300, 200, QImage::Format_RGB32);
    filled.fill(Qt::white);
    // The control, 400 x 300, is larger than the 300 x 200 picture, so the green around it is
    // compared as well. Centred, the picture starts at (50, 50) and the part asked for at (30,
    // 40), so 20 columns and 10 rows of green come first. In the transparent case the corner's
    // colour is the whole picture, so nothing is drawn.
    const struct {
        const char* name;
        bool stretch, center, transparent;
        QRect painted;
    } cases[] = {
        {"at its size", false, false, false, {0, 0, 400, 300}},
        {"centred, in part", false, true, false, {30, 40, 200, 100}},
        {"stretched", true, false, false, {0, 0, 400, 300}},
        {"transparent", false, false, true, {0, 0, 400, 300}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TImage white, picture;
        for (TImage* control : {&white, &picture}) {
            control->resize(400, 300);
            control->setStretch(c.stretch);
            control->setCenter(c.center);
            control->setTransparent(c.transparent);
        }
        white.setWhitePicture(filled.size());
        picture.setPicture(filled);
        EXPECT_TRUE(white.hasPicture());
        EXPECT_EQ(white.pictureSize(), filled.size());
        EXPECT_EQ(white.pictureRect(), picture.pictureRect());
        const auto shown = [&](TImage& control) {
            QImage out(control.size(), QImage::Format_RGB32);
            out.fill(Qt::green);
            control.render(&out, QPoint(), QRegion(c.painted), QWidget::DrawChildren);
            return out;
        };
        EXPECT_EQ(shown(white), shown(picture));
        EXPECT_EQ(white.picture(), filled);
    }

    TImage control;
    control.resize(10, 10);
    // Auto size is on before the picture arrives, so the control goes from 10 x 10 to 30 x 12.
    control.setAutoSize(true);
    control.setWhitePicture(QSize(30, 12));
    EXPECT_EQ(control.size(), QSize(30, 12));
    control.editablePicture().fill(Qt::yellow);
    control.pictureChanged();
    EXPECT_EQ(rendered(control).pixelColor(2, 2), QColor(Qt::yellow));
    // A default QSize is invalid (-1 x -1); giving it takes the picture away.
    control.setWhitePicture(QSize());
    EXPECT_FALSE(control.hasPicture());
}

TEST(TImageTest, KeepsTagNameHintAndCanTakeThePicturesSize) {
    TImage control;
    control.Tag = 7;
    control.setName(QStringLiteral("imPlan1"));
    control.setHint(QStringLiteral("Socket"));
    EXPECT_EQ(control.Tag, 7);
    EXPECT_EQ(control.Name(), QStringLiteral("imPlan1"));
    EXPECT_EQ(control.toolTip(), QStringLiteral("Socket"));
    control.resize(5, 5);
    control.setAutoSize(true);
    control.setPicture(halves(30, 12));
    EXPECT_EQ(control.size(), QSize(30, 12));
}

TEST(TImageTest, PassesMouseEventsOnWithButtonAndModifiers) {
    TImage control;
    control.resize(50, 50);
    QStringList seen;
    // Each signal becomes one line, so the final comparison checks the order and the number of
    // signals along with their values.
    const auto note = [&](const char* what, TImage* sender, int buttons,
                          Qt::KeyboardModifiers modifiers, QPoint pos) {
        EXPECT_EQ(sender, &control);
        seen << QStringLiteral("%1 %2 %3 %4,%5")
                    .arg(what)
                    .arg(buttons)
                    .arg(int(modifiers))
                    .arg(pos.x())
                    .arg(pos.y());
    };
    QObject::connect(&control, &TImage::mousePressed,
                     [&](TImage* s, Qt::MouseButton b, Qt::KeyboardModifiers m, QPoint p) {
                         note("press", s, b, m, p);
                     });
    // The move signal carries all the buttons held down, the others the single button that caused
    // the event, hence the conversion to int.
    QObject::connect(&control, &TImage::mouseMoved,
                     [&](TImage* s, Qt::MouseButtons b, Qt::KeyboardModifiers m, QPoint p) {
                         note("move", s, int(b), m, p);
                     });
    QObject::connect(&control, &TImage::mouseReleased,
                     [&](TImage* s, Qt::MouseButton b, Qt::KeyboardModifiers m, QPoint p) {
                         note("release", s, b, m, p);
                     });
    QObject::connect(&control, &TImage::doubleClicked,
                     [&](TImage* s, Qt::MouseButton b, Qt::KeyboardModifiers m, QPoint p) {
                         note("double", s, b, m, p);
                     });
    const auto send = [&](QEvent::Type type, QPoint pos, Qt::MouseButton button,
                          Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
        QMouseEvent event(type, QPointF(pos), control.mapToGlobal(QPointF(pos)), button, buttons,
                          modifiers);
        QApplication::sendEvent(&control, &event);
    };
    // QApplication drops a move with no button held when the widget has no mouse tracking, so this
    // one is seen only if the control tracks the mouse.
    send(QEvent::MouseMove, {3, 4}, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    send(QEvent::MouseButtonPress, {5, 6}, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    send(QEvent::MouseMove, {7, 8}, Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
    // On a release the held buttons no longer include the left one; the 1 expected below comes
    // from the button that caused the event.
    send(QEvent::MouseButtonRelease, {9, 10}, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    send(QEvent::MouseButtonDblClick, {11, 12}, Qt::RightButton, Qt::RightButton,
         Qt::ControlModifier);
    // The modifiers enter the expected lines from Qt's own values, while the buttons are written
    // out: 1 for left, 2 for right.
    const int shift = int(Qt::ShiftModifier), control_ = int(Qt::ControlModifier);
    EXPECT_EQ(seen, QStringList({
                        QStringLiteral("move 0 0 3,4"),
                        QStringLiteral("press 1 %1 5,6").arg(shift),
                        QStringLiteral("move 1 %1 7,8").arg(shift),
                        QStringLiteral("release 1 0 9,10"),
                        QStringLiteral("double 2 %1 11,12").arg(control_),
                    }));
}
