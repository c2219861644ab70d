// Placing, dragging, deleting and copying components on a real plan page, driven by mouse events
// on the offscreen platform; the rows and the pictures are checked.
#include "plan/plan_fixture.h"

#include "cabling/cable_path_queries.h"
#include "cabling/fm_line_configuration.h"
#include "cabling/measurement_scale.h"
#include "model/project_rows.h"
#include "placement/balloon_hint.h"
#include "placement/placement_rules.h"
#include "plan/plan_page.h"
#include "services/fm_component_view.h"
#include "support/line_draw_button.h"
#include "support/on_screen.h"
#include "support/plan_mouse.h"
#include "support/scripted_dialogs.h"
#include "support/settings_window.h"
#include "support/user_input.h"
#include "support/wait_for.h"
#include "support/window_mouse.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QScreen>
#include <QTabBar>
#include <QThread>
#include <functional>

namespace {

// The balloon on screen, or null.
QLabel* shownBalloon() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* label = qobject_cast<QLabel*>(w);
            label && label->isVisible() && label->objectName() == "qtooltip_label")
            return label;
    return nullptr;
}

class Placement : public PlanFixture {
protected:
    void SetUp() override {
        PlanFixture::SetUp();
        writePicture("Images/socket.png", QSize(25, 25), Qt::blue);
        addComponentType(5, "Socket", 25, "socket.png");
        // No automatic save in the middle of a test.
        f->btSaveProject->Tag = 0;
        addComponentType(900, "Counter", 16, QString());
        addComponentType(901, "Marker", 25, QString());
        // By code: a plan page built from its row, as opening a project builds it.
        f->AddPlanTab(PlanRow{.TabSheetCaption = "Ground",
                              .ImageWidth = 1600,
                              .ImageHeight = 1200,
                              .ImageZoom = "0"},
                      QString(), true);
        page = f->ActivePlanPage();
        ASSERT_NE(page, nullptr);
        QCoreApplication::processEvents();
        settings({{fmComponentView->cbGridVisible, false},
                  {fmComponentView->cbConfirmComponentDelete, false}});
    }
    // Tick boxes of "Tools and Settings" set there, the window closed again.
    void settings(std::initializer_list<std::pair<QAbstractButton*, bool>> boxes) {
        for (const auto& [box, on] : boxes)
            settings_window::tick(box, on);
        settings_window::close();
    }
    // The grid shown and snapped to at 8 pixels, set in "Tools and Settings".
    void snapToGrid() {
        settings_window::tick(fmComponentView->cbGridVisible, true);
        settings_window::type(fmComponentView->edSnapToGridSize, "8");
        settings_window::close();
    }

    void choose(int type) { chooseComponentType(type); }
    // A kind chosen in the line configuration that line draw mode shows.
    void lineKind(int kind) {
        QComboBox* kinds = fmLineConfiguration->cbLinePath;
        ASSERT_TRUE(fmLineConfiguration->isVisible()) << "line draw mode is off";
        user::choose(kinds, kinds->itemText(kind));
    }

    // A press on the plan's surface at a plan point (the surface covers the whole plan).
    void pressSurface(QPoint plan, Qt::MouseButton button = Qt::LeftButton,
                      Qt::KeyboardModifiers keys = Qt::NoModifier) {
        // Through the main window, which is active: its tool windows share its activation.
        QWidget* surface = page->surface();
        window_mouse::move(surface, plan);
        window_mouse::press(surface, plan, button, keys);
        window_mouse::release(surface, plan, button, keys);
    }

    PlanItem* picture(const QString& name) { return page->findItem(name); }

    // The plan's viewport, where the user's mouse arrives (content point = viewport point while
    // the plan is not scrolled).
    QWidget* viewport() const { return page->scrollBox()->viewport(); }

    // Hover, press, move and release on a placed picture, positions relative to it.
    void drag(const QString& name, QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton,
              Qt::KeyboardModifiers keys = Qt::NoModifier) {
        PlanItem* image = picture(name);
        ASSERT_NE(image, nullptr) << name.toStdString();
        const QPoint at = image->pos();
        // The pointer comes from the bare plan onto the picture, which identifies it.
        QWidget* surface = page->surface();
        window_mouse::move(surface, bareSpot());
        window_mouse::move(surface, at + from);
        window_mouse::press(surface, at + from, button, keys);
        if (to != from) {
            window_mouse::move(surface, at + (from + to) / 2);
            window_mouse::move(surface, at + to);
        }
        window_mouse::release(surface, at + to, button, keys);
    }
    // A point of the plan with nothing on it, in view.
    QPoint bareSpot() const {
        // Away from the corners, where the plan frame's handles stand.
        for (const QPoint p : {QPoint(700, 500), QPoint(900, 300), QPoint(300, 600)})
            if (!page->itemAt(p))
                return p;
        return QPoint(1, 1);
    }
    // The pointer moved from the bare plan onto a picture (at its bottom-right corner, clear of
    // the plan frame's handle near the plan's corner), or off it again.
    void pointTo(const QString& name, bool onto = true) {
        QWidget* surface = page->surface();
        window_mouse::move(surface, bareSpot());
        if (onto)
            window_mouse::move(surface, page->itemRect(name).bottomRight() - QPoint(3, 3));
    }

    // The pointer enters or leaves a picture from and to outside the plan (the plans' tab bar),
    // through the window system.
    void hover(const QString& name, bool in) {
        QTabBar* bar = f->pcPlans->tabBar();
        window_mouse::move(bar, QPoint(2, bar->height() / 2));
        if (in)
            window_mouse::move(page->surface(), plan_mouse::on(*page, name, QPoint(3, 3)));
    }

    int tally() const { return f->Tag; }

    // The page built again from the rows, as a project read does.
    void rebuild() {
        const int n = page->Tag;
        // By code: the pages taken down to be built again from the rows, as a project read does.
        f->DeleteAllPlanTabs();
        f->AddPlanTab(PlanRow{.TabSheetNumber = n, .ImageZoom = "0"}, QString(), false);
        page = f->ActivePlanPage();
        ASSERT_NE(page, nullptr);
        QCoreApplication::processEvents();
    }

    PlanPage* page = nullptr;
};

TEST_F(Placement, PlacesTheChosenTypeWithItsRowAndPicture) {
    choose(5);
    snapToGrid();
    const int before = f->vtPlacedComponents->Tag;
    const int tally0 = tally();
    pressSurface(QPoint(105, 205));
    VirtualTable& c = *f->vtPlacedComponents;
    ASSERT_EQ(c.recordCount(), 1);
    ASSERT_TRUE(c.locate("ComponentTag", before));
    EXPECT_EQ(c.asInteger("LocationX"), 88);
    EXPECT_EQ(c.asInteger("LocationY"), 192);
    EXPECT_EQ(c.asString("Name"), "Comp" + QString::number(before));
    EXPECT_EQ(c.asInteger("ComponentTypeID"), 5);
    EXPECT_EQ(c.asInteger("GlyphSize"), 25);
    EXPECT_EQ(c.asInteger("CounterComponentID"), 0);
    EXPECT_EQ(c.asInteger("TabLocationTag"), page->Tag);
    EXPECT_EQ(c.asString("TabDescription"), "Ground");
    EXPECT_EQ(c.asString("CableSubComponentID"), QString());
    EXPECT_EQ(f->vtPlacedComponents->Tag, before + 1);
    PlanItem* image = picture("Comp" + QString::number(before));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Tag, before);
    EXPECT_EQ(page->itemRect(image->Name()), QRect(88, 192, 25, 25));
    // The post counts 1 and the placing 10.
    EXPECT_EQ(tally() - tally0, 11);
    // The type stays chosen for the next press.
    EXPECT_EQ(f->plSelectedComponent->Tag, 5);
}

TEST_F(Placement, ScrolledPlanStoresThePlanPosition) {
    choose(5);
    snapToGrid();
    page->setScrollPosition(QPoint(100, 0));
    ASSERT_EQ(page->scrollPosition().x(), 100);
    pressSurface(QPoint(205, 205));
    VirtualTable& c = *f->vtPlacedComponents;
    ASSERT_EQ(c.recordCount(), 1);
    EXPECT_EQ(c.asInteger("LocationX"), 188);
    const QString name = c.asString("Name");
    EXPECT_EQ(page->shownItemPosition(name), QPoint(88, 192));
}

TEST_F(Placement, CounterAndMarkerPair) {
    choose(900);
    pressSurface(QPoint(50, 50));
    EXPECT_EQ(f->vtPlacedComponents->asInteger("CounterComponentID"), 900);
    EXPECT_EQ(f->vtPlacedComponents->asInteger("CounterComponentCount"), 0);

    choose(901);
    const int first = f->vtPlacedComponents->Tag;
    pressSurface(QPoint(300, 300));
    VirtualTable& c = *f->vtPlacedComponents;
    ASSERT_EQ(c.recordCount(), 3);
    ASSERT_TRUE(c.locate("ComponentTag", first));
    const int x = c.asInteger("LocationX");
    ASSERT_TRUE(c.locate("ComponentTag", first + 1));
    EXPECT_EQ(c.asInteger("LocationX"), x + 25);
    EXPECT_TRUE(page->hasItem("Comp" + QString::number(first + 1)));
    ASSERT_TRUE(f->vtPlanDetails->locate("TabSheetNumber", page->Tag));
    EXPECT_EQ(f->vtPlanDetails->asFloat("MeasurementMtrs"), 1.0);
    EXPECT_EQ(f->plSelectedComponent->Tag, 0);

    // A second pair is refused and changes nothing.
    choose(901);
    ScriptedDialogs dialogs;
    dialogs.expectMessageText(mbOK, " This plan already has Measurement Markers");
    const int tally0 = tally();
    pressSurface(QPoint(500, 300));
    EXPECT_EQ(c.recordCount(), 3);
    EXPECT_EQ(f->vtPlacedComponents->Tag, first + 2);
    EXPECT_EQ(tally(), tally0);
    dialogs.verifyAllUsed();
}

TEST_F(Placement, PressesThatPlaceNothing) {
    // No type chosen.
    pressSurface(QPoint(50, 50));
    choose(5);
    // The right button, Shift or Ctrl with the left button.
    pressSurface(QPoint(50, 50), Qt::RightButton);
    pressSurface(QPoint(50, 50), Qt::LeftButton, Qt::ShiftModifier);
    pressSurface(QPoint(50, 50), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(f->vtPlacedComponents->recordCount(), 0);
    EXPECT_EQ(f->vtPlacedComponents->Tag, 1);
}

TEST_F(Placement, LineModeMakesTwoEndsNamingEachOther) {
    line_draw::on();
    lineKind(6);
    user::type(fmLineConfiguration->edLineText, "Switchboard");
    const int t = f->vtPlacedLines->Tag;
    pressSurface(QPoint(100, 100));
    VirtualTable& l = *f->vtPlacedLines;
    ASSERT_EQ(l.recordCount(), 2);
    ASSERT_TRUE(l.locate("LineTag", t));
    EXPECT_EQ(l.asInteger("OtherEndTag"), t + 1);
    EXPECT_EQ(l.asString("MemoText"), QString());
    EXPECT_EQ(l.asString("Text"), "Switchboard");
    EXPECT_EQ(l.asInteger("LinePath"), 6);
    // With no type chosen the ends take 16 as their size: 100 - 8.
    EXPECT_EQ(l.asInteger("LocationX"), 92);
    ASSERT_TRUE(l.locate("LineTag", t + 1));
    EXPECT_EQ(l.asInteger("OtherEndTag"), t);
    // The empty memo gets its place-holder line in the window and in the row.
    EXPECT_EQ(l.asString("MemoText"), "? Text ?\r\n");
    EXPECT_EQ(fmLineConfiguration->moLineMemo->toPlainText(), "? Text ?");
    EXPECT_EQ(l.asString("Text"), "Switchboard");
    EXPECT_EQ(l.asInteger("LocationX"), 108);
    EXPECT_EQ(f->vtPlacedLines->Tag, t + 2);
    for (const int tag : {t, t + 1}) {
        PlanItem* end = picture("LineEnd" + QString::number(tag));
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(end->Hint(), "Right Click to Delete, Drag and Drop to Move");
    }
    EXPECT_TRUE(fmLineConfiguration->btApplyLineConfiguration->isEnabled());
    line_draw::off();
}

TEST_F(Placement, ANewLineTakesTheHighlightOffTheLastOne) {
    addLineEnd(page->Tag, 1000000, 2, 50, 50);
    addLineEnd(page->Tag, 1000001, 2, 150, 150);
    f->vtPlacedLines->Tag = 1000002;
    rebuild();
    line_draw::on();
    window_mouse::click(page->surface(), plan_mouse::on(*page, "LineEnd1000000", QPoint(8, 8)));
    const QImage normal = f->imLineEnds->picture();
    ASSERT_NE(picture("LineEnd1000001")->picture(), normal);
    pressSurface(QPoint(400, 400));
    EXPECT_EQ(f->vtPlacedLines->recordCount(), 4);
    EXPECT_EQ(picture("LineEnd1000000")->picture(), normal);
    EXPECT_EQ(picture("LineEnd1000001")->picture(), normal);
}

TEST_F(Placement, PressingAComponentEndsLineDrawingAndALineEndStartsIt) {
    addComponent(page->Tag, 3, 5, 300, 300, 0);
    addLineEnd(page->Tag, 1000000, 2, 50, 50);
    addLineEnd(page->Tag, 1000001, 2, 150, 150);
    addLineEnd(page->Tag, 1000002, 2, 500, 50);
    addLineEnd(page->Tag, 1000003, 2, 600, 150);
    f->vtPlacedLines->Tag = 1000004;
    rebuild();
    // While lines are drawn a component is not identified, so a press on it does nothing.
    line_draw::on();
    ASSERT_TRUE(picture("LineEnd1000000")->isVisible());
    drag("Comp3", QPoint(5, 5), QPoint(60, 60));
    EXPECT_EQ(f->btLineDraw->Tag, 1);
    EXPECT_EQ(page->itemRect("Comp3").topLeft(), QPoint(300, 300));
    // Drawing switched on while the mouse rests on a component: the press switches it off, the
    // window closes and the free ends hide. The pointer rests there while the item chooser's
    // "Continue with Selection" is pressed with the keys.
    line_draw::off();
    user::click(f->btLineDraw);
    ASSERT_TRUE(waitFor([] { return fmLineOptionsAndHints->isVisible(); }, 2000));
    pointTo("Comp3");
    ASSERT_EQ(f->lbIdentifiedComponent->text(), "ComponentID = 3");
    for (int tab = 0;
         tab < 20 && QApplication::focusWidget() != fmLineOptionsAndHints->btOkLineOptions; ++tab)
        user::key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), fmLineOptionsAndHints->btOkLineOptions);
    user::key(Qt::Key_Space);
    ASSERT_EQ(f->btLineDraw->Tag, 1);
    window_mouse::click(page->surface(), plan_mouse::on(*page, "Comp3", QPoint(5, 5)));
    EXPECT_EQ(f->btLineDraw->Tag, 0);
    EXPECT_FALSE(fmLineConfiguration->isVisible());
    EXPECT_FALSE(picture("LineEnd1000000")->isVisible());

    // Highlight the first line, then press the second: drawing is on again, the first line's
    // highlight is gone and the dropped line is highlighted.
    // By code: a line highlighted while drawing is off, which no click leaves (switching
    // drawing off takes the highlight off the free ends).
    f->SingleClickLine(picture("LineEnd1000000"));
    const QImage normal = f->imLineEnds->picture();
    const QImage lit = f->imLineEndsHighlighted->picture();
    ASSERT_EQ(picture("LineEnd1000001")->picture(), lit);
    // An end that shows over the plan while drawing is off (the free ones hide, lowered).
    page->setItemVisible("LineEnd1000002", true);
    page->raiseItem("LineEnd1000002");
    drag("LineEnd1000002", QPoint(8, 8), QPoint(48, 18));
    EXPECT_EQ(f->btLineDraw->Tag, 1);
    EXPECT_TRUE(fmLineConfiguration->isVisible());
    EXPECT_TRUE(picture("LineEnd1000000")->isVisible());
    EXPECT_EQ(picture("LineEnd1000000")->picture(), normal);
    EXPECT_EQ(picture("LineEnd1000001")->picture(), normal);
    EXPECT_EQ(picture("LineEnd1000002")->picture(), lit);
    EXPECT_EQ(picture("LineEnd1000003")->picture(), lit);
    // The drop was a line-end drop: moved by (40, 10).
    ASSERT_TRUE(f->vtPlacedLines->locate("LineTag", 1000002));
    EXPECT_EQ(
        QPoint(f->vtPlacedLines->asInteger("LocationX"), f->vtPlacedLines->asInteger("LocationY")),
        QPoint(540, 60));
    line_draw::off();
}

TEST_F(Placement, MovingAMarkerOrACablePathComponentRemeasuresThePlan) {
    addComponent(page->Tag, 1, 901, 100, 100, 0);
    addComponent(page->Tag, 2, 901, 200, 100, 0);
    addComponent(page->Tag, 7, 5, 400, 150, 0);
    // A measurement item and a cable path segment from the component.
    addLineEnd(page->Tag, 1000000, 12, 100, 300);
    addLineEnd(page->Tag, 1000001, 12, 300, 450);
    addLineEnd(page->Tag, 1000002, 10, 404, 154, "Comp7");
    addLineEnd(page->Tag, 1000003, 10, 604, 154);
    VirtualTable& l = *f->vtPlacedLines;
    ASSERT_TRUE(l.locate("LineTag", 1000000));
    l.edit();
    l.setValue("Text", "W.W x L.L");
    l.post();
    f->vtPlacedComponents->Tag = 8;
    f->vtPlacedLines->Tag = 1000004;
    ASSERT_TRUE(f->vtPlanDetails->locate("TabSheetNumber", page->Tag));
    f->vtPlanDetails->edit();
    f->vtPlanDetails->setValue("MeasurementMtrs", 5.0);
    f->vtPlanDetails->post();
    rebuild();

    // The component moves by 100: its end goes to 504, the run is 100 px = 5 m.
    drag("Comp7", QPoint(12, 12), QPoint(112, 12));
    ASSERT_TRUE(l.locate("LineTag", 1000002));
    EXPECT_EQ(l.asInteger("LocationX"), 504);
    ASSERT_TRUE(l.locate("LineTag", 1000002));
    EXPECT_DOUBLE_EQ(l.asFloat("CableLengthRun"), 5.0);
    // The second marker (a 16-pixel picture: its type has no symbol file) moves 100 right:
    // 200 px are now 5 m.
    drag("Comp2", QPoint(8, 8), QPoint(108, 8));
    ASSERT_TRUE(l.locate("LineTag", 1000002));
    EXPECT_DOUBLE_EQ(l.asFloat("CableLengthRun"), 2.5);
    ASSERT_TRUE(l.locate("LineTag", 1000001));
    EXPECT_EQ(l.asString("Text"), "5 x 3.8");
}

TEST_F(Placement, DroppingAMeasurementEndUsesTheDistanceTakenOnHover) {
    addComponent(page->Tag, 1, 901, 100, 100, 0);
    addComponent(page->Tag, 2, 901, 200, 100, 0);
    addLineEnd(page->Tag, 1000000, 12, 100, 50);
    addLineEnd(page->Tag, 1000001, 12, 200, 150);
    VirtualTable& l = *f->vtPlacedLines;
    ASSERT_TRUE(l.locate("LineTag", 1000000));
    l.edit();
    l.setValue("Text", "W.W L.L D.D A.A");
    l.post();
    f->vtPlacedLines->Tag = 1000002;
    ASSERT_TRUE(f->vtPlanDetails->locate("TabSheetNumber", page->Tag));
    f->vtPlanDetails->edit();
    f->vtPlanDetails->setValue("MeasurementMtrs", 5.0);
    f->vtPlanDetails->post();
    rebuild();
    line_draw::on();
    // The higher end goes from (200, 150) to (300, 200), well inside the shown page: 200 x 150 px
    // at 5 m per 100 px.
    drag("LineEnd1000001", QPoint(8, 8), QPoint(108, 58));
    ASSERT_TRUE(l.locate("LineTag", 1000001));
    EXPECT_EQ(QPoint(l.asInteger("LocationX"), l.asInteger("LocationY")), QPoint(300, 200));
    EXPECT_EQ(l.asString("Text"), "10 7.5 12.5 75");
    line_draw::off();
}

TEST_F(Placement, LineKindsThatNeedAScaleOrAFile) {
    line_draw::on();
    // A cable path or a measurement on a plan without markers: the distance routine says why.
    for (const int kind : {10, 12}) {
        lineKind(kind);
        ScriptedDialogs dialogs;
        dialogs.expectMessageText(mbOK, markerSetUpWarning());
        pressSurface(QPoint(100, 100));
        dialogs.verifyAllUsed();
    }
    // An image item whose file is missing.
    lineKind(8);
    user::type(fmLineConfiguration->edLineText, "Images\\missing.png");
    {
        ScriptedDialogs dialogs;
        dialogs.expectMessageText(mbOK,
                                  "Image File Name not found\nPlease update the image file name");
        pressSurface(QPoint(100, 100));
        dialogs.verifyAllUsed();
    }
    EXPECT_EQ(f->vtPlacedLines->recordCount(), 0);
    EXPECT_EQ(f->vtPlacedLines->Tag, 1000000);
    // With the file there the item is placed and names its picture; its second end stands at
    // the picture's size as the sample measured it, held to a third of the visible plan.
    writePicture("Images/wide.png", QSize(400, 300), Qt::green);
    user::type(fmLineConfiguration->edLineText, "Images\\wide.png");
    ASSERT_EQ(fmLineConfiguration->samplePictureSize(), QSize(400, 300));
    const QSize view = page->viewportSize();
    pressSurface(QPoint(100, 100));
    VirtualTable& l = *f->vtPlacedLines;
    ASSERT_EQ(l.recordCount(), 2);
    EXPECT_EQ(l.asString("Text"), "Images\\wide.png");
    EXPECT_EQ(l.asInteger("LinePath"), 8);
    ASSERT_TRUE(l.locate("LineTag", 1000000));
    const QPoint first(l.asInteger("LocationX"), l.asInteger("LocationY"));
    ASSERT_TRUE(l.locate("LineTag", 1000001));
    EXPECT_EQ(QPoint(l.asInteger("LocationX"), l.asInteger("LocationY")) - first,
              QPoint(std::min(400, view.width() / 3), std::min(300, view.height() / 3)));
    EXPECT_EQ(fmLineConfiguration->pcLineConfuguration->currentWidget(),
              fmLineConfiguration->tsLineConfiguration);
    line_draw::off();
}

TEST_F(Placement, DragMovesTheComponentAndItsEnds) {
    addComponent(page->Tag, 7, 5, 100, 100, 0);
    f->vtPlacedComponents->edit();
    f->vtPlacedComponents->setValue("GlyphSize", 25);
    f->vtPlacedComponents->post();
    addLineEnd(page->Tag, 1000000, 2, 104, 104, "Comp7");
    addLineEnd(page->Tag, 1000001, 2, 300, 300);
    addLineEnd(page->Tag, 1000002, 2, 104, 104, "Comp7");
    addLineEnd(page->Tag, 1000003, 2, 400, 300);
    f->vtPlacedComponents->Tag = 8;
    f->vtPlacedLines->Tag = 1000004;
    rebuild();
    snapToGrid();

    // A click alone counts nothing and moves nothing.
    int tally0 = tally();
    drag("Comp7", QPoint(12, 12), QPoint(12, 12));
    EXPECT_EQ(tally(), tally0);
    EXPECT_FALSE(page->hasItem("MouseFollower"));
    // Inside the dead zone: stays, counts 1.
    drag("Comp7", QPoint(12, 12), QPoint(20, 30));
    EXPECT_EQ(tally() - tally0, 1);
    EXPECT_EQ(page->itemRect("Comp7").topLeft(), QPoint(100, 100));
    // Release at 80: 168 on x; y 100 + 68 = 168.
    drag("Comp7", QPoint(12, 12), QPoint(80, 80));
    VirtualTable& c = *f->vtPlacedComponents;
    ASSERT_TRUE(c.locate("ComponentTag", 7));
    EXPECT_EQ(c.asInteger("LocationX"), 168);
    EXPECT_EQ(c.asInteger("LocationY"), 168);
    EXPECT_EQ(page->itemRect("Comp7").topLeft(), QPoint(168, 168));
    VirtualTable& l = *f->vtPlacedLines;
    for (const int tag : {1000000, 1000002}) {
        ASSERT_TRUE(l.locate("LineTag", tag));
        EXPECT_EQ(QPoint(l.asInteger("LocationX"), l.asInteger("LocationY")), QPoint(172, 172));
        EXPECT_EQ(page->itemRect("LineEnd" + QString::number(tag)).topLeft(), QPoint(172, 172));
    }
    ASSERT_TRUE(l.locate("LineTag", 1000001));
    EXPECT_EQ(l.asInteger("LocationX"), 300);
    EXPECT_FALSE(page->hasItem("MouseFollower"));

    // Deleting with the right button: its row, the four end rows and their pictures.
    tally0 = tally();
    drag("Comp7", QPoint(5, 5), QPoint(5, 5), Qt::RightButton);
    EXPECT_FALSE(c.locate("ComponentTag", 7));
    EXPECT_FALSE(page->hasItem("Comp7"));
    EXPECT_EQ(l.recordCount(), 0);
    for (int tag = 1000000; tag < 1000004; ++tag)
        EXPECT_FALSE(page->hasItem("LineEnd" + QString::number(tag)));
    EXPECT_EQ(tally() - tally0, 10);
    EXPECT_EQ(f->lbComponentIDofDEletedComponent->Tag, 5);
}

TEST_F(Placement, NoGestureOutlivesItsPress) {
    for (const int tag : {7, 8})
        addComponent(page->Tag, tag, 5, 100 * (tag - 6), 100, 0);
    f->vtPlacedComponents->Tag = 9;
    rebuild();
    VirtualTable& c = *f->vtPlacedComponents;
    // Hovering in, pressing, moving and releasing on a picture, as a hand does.
    auto dragByHand = [&](const QString& name, QPoint to) {
        PlanItem* image = picture(name);
        ASSERT_NE(image, nullptr) << name.toStdString();
        const QPoint at = image->pos();
        hover(name, true);
        plan_mouse::press(*page, at + QPoint(12, 12));
        plan_mouse::move(*page, at + to, Qt::LeftButton);
        plan_mouse::release(*page, at + to);
        hover(name, false);
    };

    // A right press that deletes its own picture: its release goes to the bare plan.
    hover("Comp7", true);
    plan_mouse::press(*page, plan_mouse::on(*page, "Comp7", QPoint(5, 5)), Qt::RightButton);
    QCoreApplication::processEvents();
    plan_mouse::release(*page, QPoint(105, 105), Qt::RightButton);
    ASSERT_FALSE(page->hasItem("Comp7"));
    dragByHand("Comp8", QPoint(80, 12));
    ASSERT_TRUE(c.locate("ComponentTag", 8));
    EXPECT_EQ(c.asInteger("LocationX"), 268);

    // The frame menu of a right press on a handle takes the release; the next drag moves the
    // component, not the handle.
    ASSERT_TRUE(f->vtPlanDetails->locate("TabSheetNumber", page->Tag));
    const int cornerX = f->vtPlanDetails->asInteger("CornerTLX");
    hover("ExportTopLeft", true);
    plan_mouse::press(*page, plan_mouse::on(*page, "ExportTopLeft", QPoint(5, 5)), Qt::RightButton);
    EXPECT_TRUE(f->puPlanFrameSize->isVisible());
    f->puPlanFrameSize->hide();
    hover("ExportTopLeft", false);
    dragByHand("Comp8", QPoint(12, 80));
    ASSERT_TRUE(c.locate("ComponentTag", 8));
    EXPECT_EQ(c.asInteger("LocationY"), 168);
    ASSERT_TRUE(f->vtPlanDetails->locate("TabSheetNumber", page->Tag));
    EXPECT_EQ(f->vtPlanDetails->asInteger("CornerTLX"), cornerX);

    // A drag whose release never came (the mouse was taken elsewhere) ends at the next move
    // without a button: the drag image goes, and the next drag works.
    hover("Comp8", true);
    plan_mouse::press(*page, plan_mouse::on(*page, "Comp8", QPoint(12, 12)));
    EXPECT_TRUE(page->hasItem("MouseFollower"));
    plan_mouse::move(*page, QPoint(10, 10));
    EXPECT_FALSE(page->hasItem("MouseFollower"));
    hover("Comp8", false);
    dragByHand("Comp8", QPoint(80, 12));
    ASSERT_TRUE(c.locate("ComponentTag", 8));
    EXPECT_EQ(c.asInteger("LocationX"), 336);
}

TEST_F(Placement, DeletingAskWhenSetAndOnePressTakesBothEndsOfALine) {
    addLineEnd(page->Tag, 1000000, 2, 50, 50);
    addLineEnd(page->Tag, 1000001, 2, 150, 150);
    addComponent(page->Tag, 3, 5, 300, 300, 0);
    rebuild();
    settings({{fmComponentView->cbConfirmComponentDelete, true}});
    {
        ScriptedDialogs dialogs;
        dialogs.expectMessageText(mbNo, "Ok to Delete this component ?");
        drag("Comp3", QPoint(5, 5), QPoint(5, 5), Qt::RightButton);
        EXPECT_TRUE(f->vtPlacedComponents->locate("ComponentTag", 3));
        EXPECT_TRUE(page->hasItem("Comp3"));
        dialogs.verifyAllUsed();
    }
    ScriptedDialogs dialogs;
    dialogs.expectMessageText(mbYes, "Ok to Delete this item ?");
    page->setItemVisible("LineEnd1000001", true);
    const int tally0 = tally();
    drag("LineEnd1000001", QPoint(5, 5), QPoint(5, 5), Qt::RightButton);
    EXPECT_EQ(f->vtPlacedLines->recordCount(), 0);
    EXPECT_FALSE(page->hasItem("LineEnd1000000"));
    EXPECT_FALSE(page->hasItem("LineEnd1000001"));
    EXPECT_EQ(f->lbLineEndToDelete->Tag, 0);
    EXPECT_EQ(tally() - tally0, 10);
    dialogs.verifyAllUsed();
}

// Paint events of a widget: the union of what they drew.
class PaintedRegion : public QObject {
public:
    explicit PaintedRegion(QWidget* w) { w->installEventFilter(this); }
    QRegion region;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            region += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};

TEST_F(Placement, DeletingAComponentRedrawsWhereItsLinesWereAndNoMore) {
    snapToGrid();
    addComponent(page->Tag, 3, 5, 200, 100, 0);
    // A line from the component's corner 160 to the right, and another one of no component.
    addLineEnd(page->Tag, 1000000, 2, 192, 92, "Comp3");
    addLineEnd(page->Tag, 1000001, 2, 352, 92);
    addLineEnd(page->Tag, 1000002, 2, 52, 142);
    addLineEnd(page->Tag, 1000003, 2, 52, 292);
    rebuild();
    const QRgb ink = qRgb(0, 0, 0);
    const QImage before = onScreen(viewport());
    ASSERT_EQ(before.pixel(330, 100), ink);
    ASSERT_EQ(before.pixel(60, 200), ink);

    const PaintedRegion painted(page->surface());
    drag("Comp3", QPoint(5, 5), QPoint(5, 5), Qt::RightButton);
    const QImage shown = onScreen(viewport());
    EXPECT_FALSE(f->vtPlacedLines->locate("LineTag", 1000001));
    EXPECT_NE(shown.pixel(330, 100), ink);
    EXPECT_EQ(shown.pixel(60, 200), ink);
    EXPECT_TRUE(painted.region.contains(QPoint(330, 100)));
    EXPECT_FALSE(painted.region.contains(QPoint(60, 200)));
    // The same as the whole plan drawn again.
    page->repaint();
    EXPECT_EQ(shown, onScreen(viewport()));
}

TEST_F(Placement, ARepaintOfASmallAreaStrokesTheFirstEndsWidePenWhereItReaches) {
    // The pen is the first end's; here the second end is thinner (an older file, or an edit).
    addLineEnd(page->Tag, 1000000, 2, 52, 142);
    addLineEnd(page->Tag, 1000001, 2, 352, 142);
    ASSERT_TRUE(f->vtPlacedLines->locate("LineTag", 1000000));
    f->vtPlacedLines->edit();
    f->vtPlacedLines->setValue("LineWidth", 21);
    f->vtPlacedLines->post();
    rebuild();
    const QRgb ink = qRgb(0, 0, 0);
    ASSERT_EQ(onScreen(viewport()).pixel(200, 157), ink);
    // A small area inside the wide stroke, well away from a thin one, painted again (as when a
    // window over it moves away).
    const QRect area = QRect(QPoint(180, 155), QSize(40, 4));
    page->surface()->repaint(
        QRect(page->surface()->mapFrom(viewport(), area.topLeft()), area.size()));
    EXPECT_EQ(onScreen(viewport()).pixel(200, 157), ink);
}

TEST_F(Placement, AltPressCopiesTheComponent) {
    addComponent(page->Tag, 7, 5, 100, 200, 270);
    f->vtPlacedComponents->Tag = 12;
    rebuild();
    drag("Comp7", QPoint(5, 5), QPoint(5, 5), Qt::LeftButton, Qt::AltModifier);
    VirtualTable& c = *f->vtPlacedComponents;
    EXPECT_EQ(c.asInteger("ComponentTag"), 7); // the source stays current
    EXPECT_EQ(c.Tag, 13);
    ASSERT_TRUE(c.locate("ComponentTag", 12));
    EXPECT_EQ(c.asString("Name"), "Comp12");
    EXPECT_EQ(QPoint(c.asInteger("LocationX"), c.asInteger("LocationY")), QPoint(130, 230));
    EXPECT_EQ(c.asInteger("IconRotation"), 270);
    EXPECT_EQ(c.asString("CableSubComponentID"), QString());
    ASSERT_TRUE(page->hasItem("Comp12"));
    EXPECT_EQ(page->itemRect("Comp12").topLeft(), QPoint(130, 230));
}

TEST_F(Placement, TheHintOpensAsABalloonAfterAMomentAndClosesByItself) {
    addComponent(page->Tag, 4, 5, 10, 10, 0);
    rebuild();
    settings({{fmComponentView->cbComponentHints, true}});
    PlanItem* image = picture("Comp4");
    ASSERT_NE(image, nullptr);
    ASSERT_TRUE(image->isVisible());

    // The picture's own tool tip does not open: the balloon keeps its own time.
    pointTo("Comp4");
    pointTo("Comp4", false);
    const QPoint at = plan_mouse::on(*page, "Comp4", QPoint(5, 5));
    QHelpEvent help(QEvent::ToolTip, at, page->surface()->mapToGlobal(at));
    // Sent at once: the application asks for the tool tip only after the pointer rests a while,
    // which would open the balloon first.
    QApplication::sendEvent(page->surface(), &help);
    // Leaving before the moment is over: no balloon at all.
    EXPECT_FALSE(waitFor([] { return shownBalloon() != nullptr; }, 400));

    // The balloon closes by itself after its time, here made short so the test does not wait
    // the program's three seconds.
    f->BalloonHint->setDelays(PlanBalloonHint::ShowAfterMs, 600);
    QElapsedTimer clock;
    clock.start();
    pointTo("Comp4");
    QCoreApplication::processEvents();
    EXPECT_EQ(shownBalloon(), nullptr);
    ASSERT_TRUE(waitFor([] { return shownBalloon() != nullptr; }, 2000));
    const qint64 opened = clock.elapsed();
    EXPECT_GE(opened, 95);
    EXPECT_EQ(shownBalloon()->text(),
              balloonTextOf("Item 4   Price $ 0   |Double Click to Edit, Right Click to Delete, "
                            "Drag and Drop to Move"));
    ASSERT_TRUE(waitFor([] { return shownBalloon() == nullptr; }, 8000));
    // Not before its time: the opening is seen up to a few hundred ms late on a busy machine, so
    // the bound is half the 600 ms.
    EXPECT_GE(clock.elapsed() - opened, 300);

    // Leaving closes an open balloon well before its time (the program's three seconds again).
    f->BalloonHint->setDelays(PlanBalloonHint::ShowAfterMs, PlanBalloonHint::HideAfterMs);
    pointTo("Comp4");
    ASSERT_TRUE(waitFor([] { return shownBalloon() != nullptr; }, 2000));
    pointTo("Comp4", false);
    EXPECT_TRUE(waitFor([] { return shownBalloon() == nullptr; }, 1000));
}

TEST_F(Placement, HighlightTriangleOnAComponentPicture) {
    addComponent(page->Tag, 4, 5, 10, 10, 0);
    rebuild();
    PlanItem* image = picture("Comp4");
    ASSERT_NE(image, nullptr);
    ASSERT_TRUE(f->vtPlacedComponents->locate("ComponentTag", 4));
    const int g = f->vtPlacedComponents->asInteger("GlyphSize");
    // By code: the drawing routine's own rule, with a colour no selection of the plan uses.
    f->ComponentHighlight(image, Qt::red);
    const QRgb red = QColor(Qt::red).rgb();
    EXPECT_EQ(image->picture().pixel(g - 1, 0), red);
    EXPECT_EQ(image->picture().pixel(g - 1 - (4 + g / 2), 0), red);
    EXPECT_NE(image->picture().pixel(0, g - 1), red);
}

} // namespace

TEST_F(Placement, ALineJustDrawnHasItsEndDraggedNotASecondLine) {
    line_draw::on();
    lineKind(2);
    const int t = f->vtPlacedLines->Tag;
    window_mouse::click(viewport(), QPoint(200, 200));
    ASSERT_EQ(f->vtPlacedLines->recordCount(), 2);
    ASSERT_TRUE(f->vtPlacedLines->locate("LineTag", t + 1));
    const QPoint end(f->vtPlacedLines->asInteger("LocationX"),
                     f->vtPlacedLines->asInteger("LocationY"));
    // The second end, pressed in its middle and dragged 100 to the right and 40 down.
    window_mouse::drag(viewport(), end + QPoint(8, 8), end + QPoint(108, 48));
    VirtualTable& l = *f->vtPlacedLines;
    EXPECT_EQ(l.recordCount(), 2);
    ASSERT_TRUE(l.locate("LineTag", t + 1));
    EXPECT_EQ(QPoint(l.asInteger("LocationX"), l.asInteger("LocationY")), end + QPoint(100, 40));
    EXPECT_EQ(page->itemRect("LineEnd" + QString::number(t + 1)).topLeft(), end + QPoint(100, 40));
    line_draw::off();
}

TEST_F(Placement, AComponentOnACablePathIsNotDeletedWhateverItsFirstLine) {
    struct Case {
        const char* name;
        int firstKind;  // the component's end with the lower LineTag
        int secondKind; // and the higher one
        bool refused;
    } cases[] = {
        {"ordinary line first, cable path second", 2, 10, true},
        {"cable path first", 10, 2, true},
        {"two ordinary lines", 2, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f->vtPlacedComponents->emptyTable();
        f->vtPlacedLines->emptyTable();
        addComponent(page->Tag, 7, 5, 100, 100, 0);
        addLineEnd(page->Tag, 1000000, c.firstKind, 104, 104, "Comp7");
        addLineEnd(page->Tag, 1000001, c.firstKind, 300, 300);
        addLineEnd(page->Tag, 1000002, c.secondKind, 104, 104, "Comp7");
        addLineEnd(page->Tag, 1000003, c.secondKind, 400, 300);
        for (const int tag : {1000000, 1000001, 1000002, 1000003}) {
            ASSERT_TRUE(f->vtPlacedLines->locate("LineTag", tag));
            f->vtPlacedLines->edit();
            f->vtPlacedLines->setValue(
                "CablePathID", f->vtPlacedLines->asInteger("LinePath") == 10 ? "Path A" : "");
            f->vtPlacedLines->post();
        }
        f->vtPlacedLines->Tag = 1000004;
        f->vtPlacedComponents->Tag = 8;
        rebuild();
        EXPECT_EQ(GetCablePathIDofComponent(*f, "Comp7"), c.refused ? "Path A" : "");
        ScriptedDialogs dialogs;
        if (c.refused)
            dialogs.expectMessageText(mbOK,
                                      "Cannot delete component on Cable Path\n\nDelete Cable Path "
                                      "first");
        // From open plan onto the component, beside its attached ends.
        window_mouse::move(viewport(), QPoint(400, 400));
        window_mouse::click(viewport(), QPoint(122, 122), Qt::RightButton);
        EXPECT_EQ(f->vtPlacedComponents->locate("ComponentTag", 7), c.refused);
        EXPECT_EQ(page->hasItem("Comp7"), c.refused);
        EXPECT_EQ(f->vtPlacedLines->recordCount(), c.refused ? 4 : 0);
        dialogs.verifyAllUsed();
    }
}

TEST_F(Placement, APlacementPutsNoBlankButtonOnTheToolbar) {
    choose(5);
    pressSurface(QPoint(300, 300));
    ASSERT_EQ(f->vtPlacedComponents->recordCount(), 1);
    for (QAbstractButton* button : f->plButtons->findChildren<QAbstractButton*>()) {
        SCOPED_TRACE(button->objectName().toStdString());
        if (button->isVisible()) {
            EXPECT_FALSE(button->text().trimmed().isEmpty());
        }
    }
    // The price update that a placement shows has its caption.
    EXPECT_EQ(f->btUpdatePrices->text(), "Update Prices");
}
