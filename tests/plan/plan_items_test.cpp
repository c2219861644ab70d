// The items of a shown plan page under the mouse, as the window system delivers it to the plan's
// viewport: stacking decides which item takes a press, the pressed item keeps the mouse until
// release, the pointer enters and leaves items as it crosses them, hidden items take nothing,
// hints open as tool tips, an item may go during its own press; and what the surface draws.
#include "model/project_rows.h"
#include "plan/plan_page.h"
#include "platform/widgets/image.h"

#include "plan_fixture.h"
#include "support/on_screen.h"
#include "support/settings_driver.h"
#include "support/wait_for.h"
#include "support/window_mouse.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QThread>
#include <functional>

namespace {

// Every event a page hands to its tool, as "kind name x,y" (positions relative to the sender).
class RecordingTool : public PlanTool {
public:
    void press(PlanPage& page, const PlanMouse& m) override {
        note("press", m);
        if (onPress)
            onPress(page, m);
    }
    void move(PlanPage&, const PlanMouse& m) override { note("move", m); }
    void release(PlanPage&, const PlanMouse& m) override { note("release", m); }
    void doubleClick(PlanPage&, const PlanMouse& m) override { note("double", m); }
    void enter(PlanPage&, const PlanMouse& m) override { seen << "enter " + m.name; }
    void leave(PlanPage&, const PlanMouse& m) override { seen << "leave " + m.name; }

    void note(const char* kind, const PlanMouse& m) {
        seen << QString("%1 %2 %3,%4").arg(kind, m.name).arg(m.pos.x()).arg(m.pos.y());
    }
    // The events seen since the last call, one a line.
    std::string take() { return std::exchange(seen, {}).join("\n").toStdString(); }

    QStringList seen;
    std::function<void(PlanPage&, const PlanMouse&)> onPress;
};

QString shownToolTip() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* label = qobject_cast<QLabel*>(w);
            label && label->isVisible() && label->objectName() == "qtooltip_label")
            return label->text();
    return QString();
}

std::string lines(const QStringList& events) {
    return events.join("\n").toStdString();
}

// Hands each event of a widget to a function while it lives.
class EventSpy : public QObject {
public:
    EventSpy(QWidget* w, std::function<void(QObject*, QEvent*)> seen) : seen_(std::move(seen)) {
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        seen_(watched, e);
        return false;
    }

private:
    std::function<void(QObject*, QEvent*)> seen_;
};

QImage filled(QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

class PlanItems : public PlanFixture {
protected:
    void SetUp() override {
        PlanFixture::SetUp();
        settings_window::tick(fmComponentView->cbGridVisible, false);
        settings_window::close();
        // A new plan of a set size, built by code as the plan sources build theirs.
        f->AddPlanTab(PlanRow{.TabSheetCaption = "Items",
                              .ImageWidth = 800,
                              .ImageHeight = 600,
                              .ImageZoom = "0"},
                      QString(), true);
        page = f->ActivePlanPage();
        ASSERT_NE(page, nullptr);
        surfaceName = page->surface()->objectName();
        // A over B's top-left corner: B, made later, lies on top.
        add("A", 1, QRect(100, 100, 40, 40), filled(QSize(40, 40), Qt::red));
        add("B", 2, QRect(120, 120, 40, 40), filled(QSize(40, 40), Qt::blue));
        page->setTool(&tool);
        QCoreApplication::processEvents();
        // From outside the plan onto its bare part.
        window_mouse::move(viewport(), QPoint(300, 400));
        tool.take();
    }
    void TearDown() override {
        if (page)
            page->setTool(nullptr);
        PlanFixture::TearDown();
    }

    void add(const QString& name, int tag, QRect r, const QImage& picture,
             bool transparent = false) {
        PlanItemSetup setup;
        setup.name = name;
        setup.tag = tag;
        setup.pos = r.topLeft();
        setup.size = r.size();
        setup.picture = picture;
        setup.transparent = transparent;
        page->createItem(setup);
    }
    QWidget* viewport() const { return page->scrollBox()->viewport(); }
    // Press and release at a plan point (the plan is not scrolled: viewport points are plan
    // points); the name the press went to.
    std::string pressedAt(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        window_mouse::move(viewport(), at);
        tool.take();
        window_mouse::press(viewport(), at, button);
        window_mouse::release(viewport(), at, button);
        // The pointer may enter what lies under it first, where the stacking changed under a
        // pointer at rest.
        const QStringList seen = QString::fromStdString(tool.take()).split('\n');
        for (const QString& event : seen)
            if (event.startsWith("press "))
                return event.section(' ', 1, 1).toStdString();
        return std::string();
    }

    PlanPage* page = nullptr;
    QString surfaceName;
    RecordingTool tool;
};

TEST_F(PlanItems, StackingDecidesWhichItemTakesThePress) {
    const QPoint overlap(130, 130);
    EXPECT_EQ(pressedAt(overlap), "B");
    EXPECT_EQ(pressedAt(QPoint(105, 105)), "A");
    page->raiseItem("A");
    EXPECT_EQ(pressedAt(overlap), "A");
    EXPECT_EQ(page->stackingOrder().last(), "A");
    page->lowerItem("A");
    // Lowered under the plan picture and the surface: the surface takes it, even where only A is.
    EXPECT_EQ(pressedAt(overlap), "B");
    EXPECT_EQ(pressedAt(QPoint(105, 105)), surfaceName.toStdString());
}

TEST_F(PlanItems, AHiddenItemTakesNoPress) {
    page->setItemVisible("B", false);
    EXPECT_EQ(pressedAt(QPoint(130, 130)), "A");
    page->setItemVisible("A", false);
    EXPECT_EQ(pressedAt(QPoint(130, 130)), surfaceName.toStdString());
    page->setItemVisible("B", true);
    EXPECT_EQ(pressedAt(QPoint(130, 130)), "B");
}

TEST_F(PlanItems, ThePressedItemKeepsTheMouseUntilRelease) {
    window_mouse::move(viewport(), QPoint(105, 105));
    tool.take();
    window_mouse::press(viewport(), QPoint(105, 105));
    // Over B, over the bare plan and off the plan's viewport: A has the mouse all the way.
    window_mouse::move(viewport(), QPoint(130, 130));
    window_mouse::move(viewport(), QPoint(400, 300));
    window_mouse::move(viewport(), QPoint(-20, 300));
    window_mouse::release(viewport(), QPoint(400, 300));
    EXPECT_EQ(tool.take(), lines({"press A 5,5", "move A 30,30", "move A 300,200",
                                  "move A -120,200", "move A 300,200", "release A 300,200",
                                  // the grab is over: the pointer is on the bare plan
                                  "leave A", "enter " + surfaceName}));
}

TEST_F(PlanItems, ThePointerEntersAndLeavesTheItemsItCrosses) {
    for (const QPoint p : {QPoint(105, 105), QPoint(110, 110), QPoint(130, 130), QPoint(155, 155),
                           QPoint(400, 300), QPoint(-20, 300)})
        window_mouse::move(viewport(), p);
    EXPECT_EQ(tool.take(),
              lines({"leave " + surfaceName, "enter A", "move A 5,5", "move A 10,10", "leave A",
                     "enter B", "move B 10,10", "move B 35,35", "leave B", "enter " + surfaceName,
                     "move " + surfaceName + " 400,300", "leave " + surfaceName}));
}

TEST_F(PlanItems, TheHintOfTheItemUnderThePointerOpens) {
    page->setItemHint("A", "Alpha");
    page->setItemHint("B", "Beta");
    window_mouse::move(viewport(), QPoint(105, 105));
    ASSERT_TRUE(waitFor([] { return !shownToolTip().isEmpty(); }, 3000));
    EXPECT_EQ(shownToolTip(), "Alpha");
    window_mouse::move(viewport(), QPoint(400, 300));
    EXPECT_TRUE(waitFor([] { return shownToolTip().isEmpty(); }, 3000));
    window_mouse::move(viewport(), QPoint(150, 150));
    ASSERT_TRUE(waitFor([] { return !shownToolTip().isEmpty(); }, 3000));
    EXPECT_EQ(shownToolTip(), "Beta");
}

TEST_F(PlanItems, AnItemFreedDuringItsOwnPressGoesSafely) {
    tool.onPress = [](PlanPage& p, const PlanMouse& m) {
        if (m.button == Qt::RightButton && m.sender)
            p.freeItem(m.name);
    };
    window_mouse::move(viewport(), QPoint(105, 105));
    tool.take();
    window_mouse::press(viewport(), QPoint(105, 105), Qt::RightButton);
    EXPECT_FALSE(page->hasItem("A"));
    // Its release has no item to go to: the bare plan under the pointer takes it.
    window_mouse::release(viewport(), QPoint(105, 105), Qt::RightButton);
    EXPECT_EQ(tool.take(), lines({"press A 5,5", "leave A", "release " + surfaceName + " 105,105",
                                  "enter " + surfaceName}));
    QCoreApplication::processEvents();
    EXPECT_EQ(pressedAt(QPoint(105, 105)), surfaceName.toStdString());
    EXPECT_EQ(pressedAt(QPoint(130, 130)), "B");
    EXPECT_FALSE(page->stackingOrder().contains("A"));
}

TEST_F(PlanItems, PicturesAreDrawnAtTheirSizeCutAtTheItemAndWithoutTheirKeyColour) {
    // Green is the key (the bottom-left pixel): it lets what is under the item show.
    QImage keyed = filled(QSize(10, 10), Qt::green);
    keyed.setPixel(5, 5, qRgb(255, 0, 0));
    add("Keyed", 3, QRect(400, 100, 10, 10), keyed, true);
    add("Opaque", 4, QRect(420, 100, 10, 10), keyed);
    // A 10 x 10 picture on a 20 x 20 item and on a 5 x 5 one.
    add("Large", 5, QRect(440, 100, 20, 20), filled(QSize(10, 10), Qt::blue));
    add("Small", 6, QRect(470, 100, 5, 5), filled(QSize(10, 10), Qt::blue));
    // Over the red A: the key shows red through.
    add("OverA", 7, QRect(110, 110, 10, 10), keyed, true);
    QCoreApplication::processEvents();
    const QImage shown = viewport()->grab().toImage();
    const auto at = [&shown](int x, int y) { return QColor(shown.pixel(x, y)); };
    EXPECT_EQ(at(401, 101), QColor(Qt::white));
    EXPECT_EQ(at(405, 105), QColor(Qt::red));
    EXPECT_EQ(at(421, 101), QColor(Qt::green));
    EXPECT_EQ(at(445, 105), QColor(Qt::blue));
    EXPECT_EQ(at(455, 115), QColor(Qt::white));
    EXPECT_EQ(at(472, 102), QColor(Qt::blue));
    EXPECT_EQ(at(477, 102), QColor(Qt::white));
    EXPECT_EQ(at(111, 111), QColor(Qt::red));
    EXPECT_EQ(page->itemRect("Large"), QRect(440, 100, 20, 20));
}

// Each change of the items, then small areas drawn again on their own, as a window uncovering
// them or a moved item sets off: every area shows what lies there now, in stacking order,
// wherever the items were before (the page finds the items of an area by where they lie).
TEST_F(PlanItems, AnAreaDrawnAgainShowsTheItemsThatLieThereNowInTheirStacking) {
    const QColor white(Qt::white), red(Qt::red), blue(Qt::blue), green(Qt::green);
    const QColor yellow(Qt::yellow);
    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<std::pair<QPoint, QColor>> shown;
    };
    const Step steps[] = {
        {"A moved out of its cells, far to the lower right",
         [&] { page->moveItem("A", QPoint(600, 400)); },
         {{{620, 420}, red}, {{105, 105}, white}, {{130, 130}, blue}}},
        {"A moved back under B, across a cell edge",
         [&] { page->moveItem("A", QPoint(110, 110)); },
         {{{115, 115}, red}, {{130, 130}, blue}, {{620, 420}, white}}},
        {"A raised over B", [&] { page->raiseItem("A"); }, {{{130, 130}, red}, {{155, 155}, blue}}},
        {"A lowered under the plan picture",
         [&] { page->lowerItem("A"); },
         {{{115, 115}, white}, {{130, 130}, blue}}},
        {"B hidden", [&] { page->setItemVisible("B", false); }, {{{130, 130}, white}}},
        {"B shown again, grown over three cells with a picture of its size",
         [&] {
             page->setItemVisible("B", true);
             page->resizeItem("B", QSize(300, 40));
             page->setItemPicture("B", filled(QSize(300, 40), Qt::blue));
         },
         {{{130, 130}, blue}, {{400, 130}, blue}, {{400, 170}, white}}},
        {"an item over the whole plan, on top",
         [&] { add("Wide", 3, QRect(0, 0, 1200, 1000), filled(QSize(1200, 1000), Qt::green)); },
         {{{400, 130}, green}, {{620, 420}, green}, {{1150, 950}, green}}},
        {"the whole-plan item made small, far from where it began",
         [&] {
             page->resizeItem("Wide", QSize(20, 20));
             page->moveItem("Wide", QPoint(700, 500));
         },
         {{{705, 505}, green}, {{400, 130}, blue}, {{620, 420}, white}, {{300, 300}, white}}},
        {"B freed and an item of its name made elsewhere",
         [&] {
             page->freeItem("B");
             add("B", 2, QRect(300, 300, 40, 40), filled(QSize(40, 40), Qt::yellow));
         },
         {{{400, 130}, white}, {{130, 130}, white}, {{310, 310}, yellow}}},
    };
    QWidget* surface = page->surface();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        QCoreApplication::processEvents();
        for (const auto& [at, colour] : step.shown) {
            // A 3 x 3 area around the point, drawn on its own.
            const QImage area = surface->grab(QRect(at - QPoint(1, 1), QSize(3, 3))).toImage();
            EXPECT_EQ(QColor(area.pixel(1, 1)), colour) << at.x() << "," << at.y();
        }
    }
}

// More changed items than the page keeps apart (a band's members outlined at once): all of them
// are drawn again, within their bounds and no further.
TEST_F(PlanItems, ManyItemsChangedAtOnceAreDrawnWithinTheirBounds) {
    for (int i = 0; i < 100; ++i)
        add(QString("Many%1").arg(i), 10 + i, QRect(200 + i % 10 * 30, 200 + i / 10 * 30, 16, 16),
            filled(QSize(16, 16), Qt::red));
    QCoreApplication::processEvents();
    QRegion painted;
    const auto filter = [&painted](QObject*, QEvent* e) {
        if (e->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(e)->region();
    };
    EventSpy spy(page->surface(), filter);
    for (int i = 0; i < 100; ++i)
        page->setItemPicture(QString("Many%1").arg(i), filled(QSize(16, 16), Qt::green));
    const QImage shown = onScreen(viewport());
    for (int i = 0; i < 100; ++i) {
        const QPoint at(208 + i % 10 * 30, 208 + i / 10 * 30);
        EXPECT_EQ(QColor(shown.pixel(at)), QColor(Qt::green)) << i;
        EXPECT_TRUE(painted.contains(at)) << i;
    }
    EXPECT_FALSE(painted.contains(QPoint(600, 500)));
    EXPECT_FALSE(painted.contains(QPoint(150, 150)));
}

TEST_F(PlanItems, TheStretchedPlanPictureLooksAsItsControlDrawsIt) {
    QImage picture(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            picture.setPixel(x, y, qRgb(x * 6, y * 8, (x + y) % 2 ? 255 : 0));
    page->setPlanPicture(picture, QPoint());
    page->planImage()->setStretch(true);
    page->resizeItem(page->planImage()->Name(), QSize(90, 70));
    ASSERT_TRUE(page->planImage()->Transparent()); // its key colour is not white
    page->updateScrollRange();
    QCoreApplication::processEvents();

    TImage control;
    control.setPicture(page->planImage()->picture());
    control.setTransparent(page->planImage()->Transparent());
    control.setStretch(true);
    control.resize(90, 70);
    QImage expected(90, 70, QImage::Format_RGB32);
    expected.fill(Qt::white);
    {
        QPainter p(&expected);
        control.render(&p);
    }
    const QImage shown =
        viewport()->grab(QRect(0, 0, 90, 70)).toImage().convertToFormat(QImage::Format_RGB32);
    // Away from the handle in the top-left corner and the frame drawn from it over the picture.
    for (int y = 30; y < 70; ++y)
        for (int x = 30; x < 90; ++x)
            ASSERT_EQ(QColor(shown.pixel(x, y)), QColor(expected.pixel(x, y))) << x << "," << y;
}

} // namespace

namespace {

TEST_F(PlanItems, ALargeScannedPlanPictureShowsThePageWhereItsKeyColourIs) {
    // A plan-sized scan whose corner (its key) is off-white: where the key lies the page's white
    // shows; every other pixel is drawn as it is, also in a part scrolled into view.
    const QRgb key = qRgb(250, 248, 240);
    QImage scan(1400, 1000, QImage::Format_RGB32);
    scan.fill(key);
    for (int y = 700; y < 720; ++y)
        for (int x = 900; x < 960; ++x)
            scan.setPixel(x, y, qRgb(x % 256, y % 256, 40));
    page->setPlanPicture(scan, QPoint());
    ASSERT_TRUE(page->planImage()->Transparent());
    page->updateScrollRange();
    page->setScrollPosition(QPoint(850, 650));
    QCoreApplication::processEvents();
    const QPoint scroll = page->scrollPosition();
    const QImage shown = viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const auto at = [&](int x, int y) { return QColor(shown.pixel(QPoint(x, y) - scroll)); };
    EXPECT_EQ(at(880, 680), QColor(Qt::white));
    for (QPoint p : {QPoint(900, 700), QPoint(930, 710), QPoint(959, 719)})
        EXPECT_EQ(at(p.x(), p.y()), QColor(scan.pixel(p))) << p.x() << "," << p.y();
}

} // namespace
