// Placing, dragging, deleting and copying components on a real plan page, driven by mouse events
// on the offscreen platform; the rows and the pictures are checked.
#include "plan/plan_fixture.h"

#include "plan/plan_page.h"
#include "shell/fm_component_view.h"
#include "support/scripted_dialogs.h"

#include <QApplication>
#include <QMouseEvent>

namespace {

// A real mouse event delivered to a widget, position relative to it.
void mouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held,
           Qt::KeyboardModifiers keys, QPoint pos) {
    QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button, held, keys);
    QApplication::sendEvent(w, &e);
}
void press(QWidget* w, Qt::MouseButton b, Qt::KeyboardModifiers k, QPoint p) {
    mouse(w, QEvent::MouseButtonPress, b, b, k, p);
}
void moveTo(QWidget* w, Qt::MouseButton b, Qt::KeyboardModifiers k, QPoint p) {
    mouse(w, QEvent::MouseMove, Qt::NoButton, b, k, p);
}
void release(QWidget* w, Qt::MouseButton b, Qt::KeyboardModifiers k, QPoint p) {
    mouse(w, QEvent::MouseButtonRelease, b, Qt::NoButton, k, p);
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
        f->AddPlanTab("Ground", QString(), 1600, 1200, 0, 0, "0", true, 0);
        page = f->ActivePlanPage();
        ASSERT_NE(page, nullptr);
        QCoreApplication::processEvents();
        fmComponentView->cbGridVisible->setChecked(false);
        fmComponentView->cbConfirmComponentDelete->setChecked(false);
    }

    void choose(int type) {
        auto* button = f->findChild<QAbstractButton*>("sb" + QString::number(type));
        if (button) {
            f->sbSelectActiveComponentClick(button);
        } else {
            ASSERT_TRUE(f->vtComponents->locate("ComponentTypeID", type));
            f->plSelectedComponent->Tag = type;
            QImage glyph(f->vtComponents->asInteger("GlyphSize"),
                         f->vtComponents->asInteger("GlyphSize"), QImage::Format_RGB32);
            glyph.fill(Qt::blue);
            f->imSelectedComponentImage->setPixmap(QPixmap::fromImage(glyph));
            f->lbSelectedComponentDescription->setText(
                f->vtComponents->asString("ComponentDescription"));
            f->ToggleComponentSelection("ON");
        }
    }

    // A press on the plan's surface at a plan point (the surface covers the whole plan).
    void pressSurface(QPoint plan, Qt::MouseButton button = Qt::LeftButton,
                      Qt::KeyboardModifiers keys = Qt::NoModifier) {
        press(page->surface(), button, keys, plan);
        release(page->surface(), button, keys, plan);
    }

    TImage* picture(const QString& name) { return page->findImage(name); }

    // Hover, press, move and release on a placed picture, positions relative to it.
    void drag(const QString& name, QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton,
              Qt::KeyboardModifiers keys = Qt::NoModifier) {
        TImage* image = picture(name);
        ASSERT_NE(image, nullptr) << name.toStdString();
        f->IdentifyClickedPlacedComponent(image);
        press(image, button, keys, from);
        if (to != from)
            moveTo(image, button, keys, to);
        release(image, button, keys, to);
    }

    int tally() const { return f->Tag; }

    // The page built again from the rows, as a project read does.
    void rebuild() {
        const int n = page->Tag;
        f->DeleteAllPlanTabs();
        f->AddPlanTab("", QString(), 0, 0, 0, 0, "0", false, n);
        page = f->ActivePlanPage();
        ASSERT_NE(page, nullptr);
        QCoreApplication::processEvents();
    }

    PlanPage* page = nullptr;
};

TEST_F(Placement, PlacesTheChosenTypeWithItsRowAndPicture) {
    choose(5);
    fmComponentView->cbGridVisible->setChecked(true);
    fmComponentView->edSnapToGridSize->setText("8");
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
    TImage* image = picture("Comp" + QString::number(before));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Tag, before);
    EXPECT_EQ(page->itemRect(image->objectName()), QRect(88, 192, 25, 25));
    // The post counts 1 and the placing 10.
    EXPECT_EQ(tally() - tally0, 11);
    // The type stays chosen for the next press.
    EXPECT_EQ(f->plSelectedComponent->Tag, 5);
}

TEST_F(Placement, ScrolledPlanStoresThePlanPosition) {
    choose(5);
    fmComponentView->cbGridVisible->setChecked(true);
    fmComponentView->edSnapToGridSize->setText("8");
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
    f->btLineDraw->Tag = 1;
    const int t = f->vtPlacedLines->Tag;
    pressSurface(QPoint(100, 100));
    f->btLineDraw->Tag = 0;
    VirtualTable& l = *f->vtPlacedLines;
    ASSERT_EQ(l.recordCount(), 2);
    ASSERT_TRUE(l.locate("LineTag", t));
    EXPECT_EQ(l.asInteger("OtherEndTag"), t + 1);
    EXPECT_EQ(l.asString("MemoText"), QString());
    // With no type chosen the ends take 16 as their size: 100 - 8.
    EXPECT_EQ(l.asInteger("LocationX"), 92);
    ASSERT_TRUE(l.locate("LineTag", t + 1));
    EXPECT_EQ(l.asInteger("OtherEndTag"), t);
    EXPECT_EQ(l.asString("MemoText"), "? Text ?");
    EXPECT_EQ(l.asInteger("LocationX"), 108);
    EXPECT_EQ(f->vtPlacedLines->Tag, t + 2);
    EXPECT_TRUE(page->hasItem("LineEnd" + QString::number(t)));
    EXPECT_TRUE(page->hasItem("LineEnd" + QString::number(t + 1)));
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
    fmComponentView->cbGridVisible->setChecked(true);
    fmComponentView->edSnapToGridSize->setText("8");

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

TEST_F(Placement, DeletingAskWhenSetAndOnePressTakesBothEndsOfALine) {
    addLineEnd(page->Tag, 1000000, 2, 50, 50);
    addLineEnd(page->Tag, 1000001, 2, 150, 150);
    addComponent(page->Tag, 3, 5, 300, 300, 0);
    rebuild();
    fmComponentView->cbConfirmComponentDelete->setChecked(true);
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

TEST_F(Placement, HighlightTriangleOnAComponentPicture) {
    addComponent(page->Tag, 4, 5, 10, 10, 0);
    rebuild();
    TImage* image = picture("Comp4");
    ASSERT_NE(image, nullptr);
    ASSERT_TRUE(f->vtPlacedComponents->locate("ComponentTag", 4));
    const int g = f->vtPlacedComponents->asInteger("GlyphSize");
    f->ComponentHighlight(image, Qt::red);
    const QRgb red = QColor(Qt::red).rgb();
    EXPECT_EQ(image->picture().pixel(g - 1, 0), red);
    EXPECT_EQ(image->picture().pixel(g - 1 - (4 + g / 2), 0), red);
    EXPECT_NE(image->picture().pixel(0, g - 1), red);
}

} // namespace
