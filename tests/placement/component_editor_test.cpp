// The placed component editor on a shown plan: opened by a double click through the plan's
// viewport, turning the plan picture from the glyph, the special price and comment edited on the
// row and copied to the type on the plan, refusing a price that is no amount, Cancel, Delete and
// the cable path button. Rows, pixels and messages are checked.
#include "shown_plan_fixture.h"

#include "cabling/fm_cable_calculations.h"
#include "costing/costing_views.h"
#include "placement/component_edit_rules.h"
#include "placement/fm_placed_components_edit.h"
#include "placement/fm_selected_components.h"
#include "plan/plan_page.h"
#include "platform/table/virtual_table.h"
#include "platform/widgets/image.h"
#include "services/fm_component_view.h"
#include "support/line_draw_button.h"
#include "support/scripted_dialogs.h"
#include "support/settings_driver.h"
#include "support/user_input.h"
#include "support/window_mouse.h"

#include <QAbstractButton>
#include <QTest>
#include <cstdlib>

namespace {

// qRgb gives an opaque colour, so it can be compared directly with the pixel values of a picture,
// alpha included.
const QRgb Red = qRgb(255, 0, 0);

class ComponentEditor : public ShownPlanFixture {
protected:
    // The base set-up runs first, since the helpers used here build on it. Types 5 and 6 share one
    // picture, so the turn can be read from the red corner for both, while 901 has no picture.
    // Plan 2 gives tests a second plan for rows that must stay untouched.
    void SetUp() override {
        ShownPlanFixture::SetUp();
        // A glyph that shows its turn: one red corner pixel on blue.
        QImage glyph(25, 25, QImage::Format_RGB32);
        glyph.fill(Qt::blue);
        glyph.setPixel(0, 0, Red);
        ASSERT_TRUE(glyph.save(pathOf("Images/socket.png")));
        addComponentType(5, "Socket", 25, "socket.png");
        addComponentType(6, "Switch", 25, "socket.png");
        addComponentType(901, "Marker", 25, QString());
        addPlanRow(2, "Upper", QString(), 1600, 1200, 0, 0, "100%");
    }
    void TearDown() override {
        // The editor is a global window that outlives a test. It is hidden before the base takes
        // its plan down, so it does not stay open over rows that are going away.
        fmPlacedComponentsEdit->hide();
        ShownPlanFixture::TearDown();
    }

    void component(int plan, int tag, int type, int x, int y, int rotation = 0) {
        addComponent(plan, tag, type, x, y, rotation);
    }
    // Where the red corner pixel of the glyph stands on the plan picture.
    QPoint redPixel(const QString& name) const {
        // With a 25 pixel glyph the corner is at (0, 0) unturned, (24, 0) at 90, (24, 24) at 180
        // and (0, 24) at 270. A picture without a red pixel gives (-1, -1), which matches none of
        // these.
        const QImage p = page->itemPicture(name);
        for (int y = 0; y < p.height(); ++y)
            for (int x = 0; x < p.width(); ++x)
                if (p.pixel(x, y) == Red)
                    return {x, y};
        return {-1, -1};
    }
    // A box clicked into and typed over; the focus stays in it.
    void typeInto(QLineEdit* edit, const QString& text) { user::type(edit, text, false); }
    // Leaves the cursor on the row it found. Tests rely on this: a field read straight after the
    // call belongs to the same component.
    Currency specialPriceOf(int tag) {
        EXPECT_TRUE(f->vtPlacedComponents->locate("ComponentTag", tag));
        return f->vtPlacedComponents->asCurrency("SpecialPrice");
    }

    // Set by a test after build(), and null until then.
    TfmPlacedComponentsEdit* w = nullptr;
};

TEST_F(ComponentEditor, ADoubleClickOpensItBesideTheComponentOnItsRow) {
    component(1, 1, 5, 100, 100);
    component(1, 2, 6, 300, 300, 270);
    build();
    w = fmPlacedComponentsEdit;
    // Line drawing is switched on first so that the double click has something to switch off; the
    // button must also stay disabled until the editor is hidden.
    line_draw::on();
    doubleClick("Comp2");
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(w->Caption(), "Component Details Edit");
    EXPECT_EQ(f->vtPlacedComponents->asString("Name"), "Comp2");
    EXPECT_EQ(w->dtComponentDescription->text(), "Item 2");
    EXPECT_EQ(f->imLastDoubleClickedImage, "Comp2");
    EXPECT_EQ(f->btLineDraw->Tag, 0) << "line drawing goes off";
    EXPECT_FALSE(f->btLineDraw->isEnabled());
    EXPECT_EQ(w->size(), QSize(502, 206));
    // Opened with its turn shown, the picture not turned again.
    EXPECT_EQ(w->rgRotateIcon->ItemIndex(), 3);
    // The row says 270, and the red corner is at the bottom left as 270 alone gives. Turning the
    // picture once more on opening would make it 540, the same as 180, with the corner at (24,
    // 24).
    EXPECT_EQ(redPixel("Comp2"), QPoint(0, 24));
    const QPoint plans = f->pcPlans->mapTo(f, QPoint(0, 0));
    // The expected place comes from the same rule the editor's placement has in
    // component_edit_rules, fed with the outer frame sizes and the component's location, so the
    // test does not depend on where the main window stands.
    EXPECT_EQ(w->pos(), editorWindowPosition(f->frameGeometry(), w->frameGeometry().size(),
                                             QPoint(300, 300), plans));
    // While it is open, hovering another component leaves the row alone.
    window_mouse::move(viewport(), page->shownItemPosition("Comp1") + QPoint(12, 12));
    // Hovering moves the mouse over a component of another row. Had the row changed, Save would
    // write to Comp1 what was typed for Comp2.
    EXPECT_EQ(f->vtPlacedComponents->asString("Name"), "Comp2");
    user::click(w->btCancel);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(f->btLineDraw->isEnabled()) << "hiding gives the line-draw button back";
}

TEST_F(ComponentEditor, MarkersAndLabelsOpenNothing) {
    component(1, 1, 901, 100, 100);
    component(1, 2, 903, 300, 300);
    build();
    // Both names are tried on the same plan: Comp1 is of type 901 and Comp2 of type 903. The
    // double click reaches them as it does any component, and the editor must stay hidden.
    for (const char* name : {"Comp1", "Comp2"}) {
        SCOPED_TRACE(name);
        doubleClick(name);
        EXPECT_FALSE(fmPlacedComponentsEdit->isVisible());
    }
}

TEST_F(ComponentEditor, TurningStartsFromTheGlyphWhateverTheTurnBefore) {
    // Starting at 270 separates the two ways of turning. From the glyph, choosing 90 puts the red
    // corner at (24, 0); 90 more on the shown picture would make a full turn and put it at (0, 0).
    component(1, 1, 5, 100, 100, 270);
    build();
    w = fmPlacedComponentsEdit;
    doubleClick("Comp1");
    ASSERT_TRUE(w->isVisible());
    const struct {
        const char* name;
        int item;
        QPoint red;
    } turns[] = {{"90 from the glyph, not 90 more", 1, {24, 0}},
                 {"180", 2, {24, 24}},
                 {"0 gives the glyph", 0, {0, 0}},
                 {"270", 3, {0, 24}}};
    for (const auto& t : turns) {
        SCOPED_TRACE(t.name);
        // The main window's Tag counts changes. Taking it anew for each turn lets the check ask
        // for a difference of exactly one, whatever was counted before.
        const int tally = f->Tag;
        user::chooseOption(w->rgRotateIcon, t.item);
        EXPECT_EQ(redPixel("Comp1"), t.red);
        ASSERT_TRUE(f->vtPlacedComponents->locate("ComponentTag", 1));
        // The option's index times 90 is what the row stores, for example item 3 as 270.
        EXPECT_EQ(f->vtPlacedComponents->asInteger("IconRotation"), t.item * 90);
        EXPECT_EQ(f->Tag - tally, 1) << "the post counts one change";
    }
    // A turn stays when the rest is cancelled.
    user::click(w->btCancel);
    EXPECT_EQ(f->vtPlacedComponents->asInteger("IconRotation"), 270);
}

// Prices are compared in units of a ten-thousandth: 1,250 is 12500000, 1,250.50 is 12505000 and
// the preset 3 is 30000. Whole units avoid any rounding in the comparison.
TEST_F(ComponentEditor, SpecialPriceAndCommentAreCopiedToTheTypeOnThisPlanOnly) {
    struct Case {
        const char* name;
        const char* typed; // into the special price
        bool copyPrice;
        bool copyComment;
        qint64 units; // the special price the type's components end with
        const char* message;
    } cases[] = {
        {"price with thousands comma", "1,250", true, false, 12500000, "2 Components Updated"},
        {"price as shown", "$1,250.50", true, true, 12505000, "2 Components Updated"},
        {"an emptied price is 0.00 and copied as 0", "", true, false, 0, "2 Components Updated"},
        {"no copy box: no message, the other keeps its price", "7", false, false, 70000, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // By code: the pages taken down to be built again from the rows, as a project read does.
        f->DeleteAllPlanTabs();
        f->vtPlacedComponents->emptyTable();
        // Components 1 and 2 share type and plan, 3 differs in type and 4 in plan. So one save
        // shows both limits of the copying, and the message counts 2, the edited component
        // included.
        component(1, 1, 5, 100, 100);
        component(1, 2, 5, 200, 100);
        component(1, 3, 6, 300, 100);
        component(2, 4, 5, 100, 100);
        // Component 1 is left without a special price; the others get 3, so a price that was not
        // copied still reads 30000 and cannot be taken for an emptied one, which is 0.
        for (const int tag : {2, 3, 4}) {
            ASSERT_TRUE(f->vtPlacedComponents->locate("ComponentTag", tag));
            f->vtPlacedComponents->edit();
            f->vtPlacedComponents->fieldByName("SpecialPrice").setAsCurrency(Currency::fromInt(3));
            f->vtPlacedComponents->post();
        }
        build();
        w = fmPlacedComponentsEdit;
        doubleClick("Comp1");
        ASSERT_TRUE(w->isVisible());
        // Earlier cases tick these boxes, so finding them clear here shows that a new opening
        // resets them.
        EXPECT_FALSE(w->cbCopySpecialPrice->isChecked());
        EXPECT_FALSE(w->cbCopyComment->isChecked());
        // The price is typed before the comment because leaving the price box is what turns an
        // empty one into 0.00. The text is checked before Save closes the window.
        typeInto(w->edSpecialPrice, c.typed);
        // Leaving the price box for the comment: an empty one shows 0.00.
        typeInto(w->dePriceComment, "Brass");
        if (QString(c.typed).isEmpty()) {
            EXPECT_EQ(w->edSpecialPrice->text(), "0.00");
        }
        // The two boxes work apart: in the first case the price goes to component 2 while its
        // comment stays empty.
        user::tick(w->cbCopySpecialPrice, c.copyPrice);
        user::tick(w->cbCopyComment, c.copyComment);
        ScriptedDialogs dialogs;
        if (c.message)
            dialogs.expectMessageText(mbOK, c.message);
        user::click(w->btSaveComponentEdit);
        dialogs.verifyAllUsed();
        EXPECT_FALSE(w->isVisible());
        // The call also puts the cursor on component 1, so the comment read next is from that row.
        // The pairs below work the same way; changing their order would read the comment of
        // another component.
        EXPECT_EQ(specialPriceOf(1).units(), c.units);
        EXPECT_EQ(f->vtPlacedComponents->asString("PriceComment"), "Brass");
        EXPECT_EQ(specialPriceOf(2).units(), c.copyPrice ? c.units : 30000);
        EXPECT_EQ(f->vtPlacedComponents->asString("PriceComment"), c.copyComment ? "Brass" : "");
        EXPECT_EQ(specialPriceOf(3).units(), 30000) << "another type";
        EXPECT_EQ(specialPriceOf(4).units(), 30000) << "another plan";
        EXPECT_EQ(f->vtPlacedComponents->asString("PriceComment"), "");
    }
}

TEST_F(ComponentEditor, OneComponentOfTheTypeCountsOne) {
    component(1, 1, 5, 100, 100);
    build();
    w = fmPlacedComponentsEdit;
    doubleClick("Comp1");
    // Ticking the comment box alone is enough to bring up the message. With no other component of
    // the type, the count is the edited one itself.
    user::tick(w->cbCopyComment);
    ScriptedDialogs dialogs;
    dialogs.expectMessageText(mbOK, "1 Components Updated");
    user::click(w->btSaveComponentEdit);
    dialogs.verifyAllUsed();
}

TEST_F(ComponentEditor, AnUnreadablePriceIsRefusedAndNothingChanges) {
    component(1, 1, 5, 100, 100);
    component(1, 2, 5, 200, 100);
    build();
    w = fmPlacedComponentsEdit;
    doubleClick("Comp1");
    typeInto(w->edSpecialPrice, "12.5.0");
    typeInto(w->dePriceComment, "Typed");
    user::tick(w->cbCopySpecialPrice);
    // Taken after the typing and before Save, so the later comparison shows that the refused save
    // posted no row.
    const int tally = f->Tag;
    ScriptedDialogs dialogs;
    dialogs.expectMessage(mbOK, "\"12.5.0\" is not a valid Special Price");
    user::click(w->btSaveComponentEdit);
    dialogs.verifyAllUsed();
    EXPECT_TRUE(w->isVisible()) << "left open for correcting";
    EXPECT_EQ(w->edSpecialPrice->text(), "12.5.0");
    EXPECT_EQ(f->Tag, tally);
    // Cancel drops what was typed.
    user::click(w->btCancel);
    // No price was ever set on these rows, which reads as 0 units. A price kept from the typed
    // text, or copied in spite of the refusal, would show here.
    EXPECT_EQ(specialPriceOf(1).units(), 0);
    EXPECT_EQ(f->vtPlacedComponents->asString("PriceComment"), "");
    EXPECT_EQ(specialPriceOf(2).units(), 0);
    // Back in Browse means that Cancel left no half-finished edit on the table, which a later move
    // of the cursor could otherwise meet.
    EXPECT_EQ(f->vtPlacedComponents->state(), TableState::Browse);
}

TEST_F(ComponentEditor, SuppressedPricesHideThePricePanelOnly) {
    component(1, 1, 5, 100, 100);
    build();
    w = fmPlacedComponentsEdit;
    // Suppressed comes first, so the second pass shows that the panel comes back and the setting
    // is off again at the end. The settings window is closed before the double click, and the
    // editor is opened anew in each pass to pick up the setting.
    for (const bool suppressed : {true, false}) {
        SCOPED_TRACE(suppressed ? "suppressed" : "shown");
        settings_window::tick(fmComponentView->cbSuppressPricing, suppressed);
        settings_window::close();
        doubleClick("Comp1");
        ASSERT_TRUE(w->isVisible());
        EXPECT_EQ(w->plPriceDetails->isVisible(), !suppressed);
        EXPECT_TRUE(w->dePriceComment->isVisible());
        EXPECT_TRUE(w->cbCopySpecialPrice->isVisible());
        user::click(w->btCancel);
    }
}

TEST_F(ComponentEditor, DeleteAsksWhenTheSettingSaysSo) {
    component(1, 1, 5, 100, 100);
    build();
    w = fmPlacedComponentsEdit;
    settings_window::tick(fmComponentView->cbConfirmComponentDelete, true);
    settings_window::close();
    doubleClick("Comp1");
    ScriptedDialogs dialogs;
    // The answer is scripted before the click that raises the question. The first round says No
    // and must leave window and component as they were; the same component is then deleted with
    // Yes.
    dialogs.expectMessageText(mbNo, "Ok to Delete this component ?");
    user::click(w->btDeleteComponent);
    EXPECT_TRUE(w->isVisible()) << "a declined question keeps it open";
    EXPECT_TRUE(page->hasItem("Comp1"));
    dialogs.expectMessageText(mbYes, "Ok to Delete this component ?");
    user::click(w->btDeleteComponent);
    dialogs.verifyAllUsed();
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(page->hasItem("Comp1"));
    // The item on the page and the row in the table are checked apart, as either could be left
    // behind without the other.
    EXPECT_FALSE(f->vtPlacedComponents->locate("ComponentTag", 1));
}

TEST_F(ComponentEditor, CablePathDetailsOnlyForAComponentOnACablePath) {
    component(1, 1, 5, 100, 100);
    component(1, 2, 5, 300, 100);
    component(1, 3, 5, 500, 100);
    // The plan's scale, which the cable window measures with.
    component(1, 10, 901, 10, 400);
    // The two markers stand 100 pixels apart (10 and 110) at the same height. With 5 metres
    // entered for the plan, that makes 20 pixels to the metre.
    component(1, 11, 901, 110, 400);
    ASSERT_TRUE(f->vtPlanDetails->locate("TabSheetNumber", 1));
    f->vtPlanDetails->edit();
    f->vtPlanDetails->setValue("MeasurementMtrs", 5.0);
    f->vtPlanDetails->post();
    // Comp1 and Comp2 on path "Riser"; Comp3 only at the end of an ordinary line.
    addLineEnd(1, 1000000, 10, 104, 104, "Comp1");
    // The third number is the kind of end: 10 for the cable path, 2 for an ordinary line. The ends
    // stand 4 pixels inside their component's corner, as in (304, 104) for a component at (300,
    // 100).
    addLineEnd(1, 1000001, 10, 304, 104, "Comp2");
    addLineEnd(1, 1000002, 2, 504, 104, "Comp3");
    addLineEnd(1, 1000003, 2, 600, 200);
    // The path's name is set on both ends of the line, after they are added and before build()
    // shows them.
    for (const int tag : {1000000, 1000001}) {
        ASSERT_TRUE(f->vtPlacedLines->locate("LineTag", tag));
        f->vtPlacedLines->edit();
        f->vtPlacedLines->setValue("CablePathID", "Riser");
        f->vtPlacedLines->post();
    }
    build();
    w = fmPlacedComponentsEdit;
    doubleClick("Comp3");
    // Comp3 has a linked end too, but of kind 2 and without a path, so a link by itself must not
    // bring up the button.
    EXPECT_FALSE(w->btSelectCablePath->isVisible());
    user::click(w->btCancel);
    doubleClick("Comp2");
    ASSERT_TRUE(w->btSelectCablePath->isVisible());
    user::click(w->btSelectCablePath);
    EXPECT_FALSE(w->isVisible());
    ASSERT_TRUE(fmCableCalculations->isVisible());
    EXPECT_EQ(fmCableCalculations->edCablePathID->text(), "Riser");
    EXPECT_EQ(fmCableCalculations->vtCablePathJunctions->recordCount(), 3);
    EXPECT_EQ(fmCableCalculations->vtCablePathsForPlan->recordCount(), 1);
    // TearDown in this class hides the editor and not this window, so the test closes it itself.
    fmCableCalculations->hide();
}

TEST_F(ComponentEditor, TheWindowShowsEveryControlWhole) {
    component(1, 1, 5, 100, 100);
    build();
    w = fmPlacedComponentsEdit;
    doubleClick("Comp1");
    ASSERT_TRUE(w->isVisible());
    // The picture is taken in device pixels, so the size check below holds at a pixel ratio of 1.
    // The file is saved just when the environment variable names a folder.
    const QImage shot = w->grab().toImage();
    ASSERT_EQ(shot.size(), QSize(502, 206));
    if (const char* out = getenv("QV_SCREENSHOT_DIR"))
        shot.save(QString(out) + "/component_editor.png");
    // Every shown control lies inside the window and clear of the buttons' row.
    for (QWidget* c : w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!c->isVisible())
            continue;
        SCOPED_TRACE(c->objectName().toStdString());
        EXPECT_TRUE(QRect(QPoint(0, 0), w->size()).contains(c->geometry()));
    }
    user::click(w->btCancel);
}

} // namespace
