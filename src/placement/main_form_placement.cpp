// Placing, dragging, identifying, deleting and copying placed items on the plan pages: the main
// window's handlers, which read the controls and rows, call the rules of placement_rules.h and
// show the result on the page.
#include "cabling/fm_cable_calculations.h"
#include "cabling/fm_line_configuration.h"
#include "catalogue/catalogue_settings.h"
#include "catalogue/fm_edit_component_details.h"
#include "common/colours.h"
#include "common/number_text.h"
#include "common/paths.h"
#include "placement/balloon_hint.h"
#include "placement/fm_placed_components_edit.h"
#include "placement/fm_selected_components.h"
#include "placement/placement_rules.h"
#include "plan/plan_frame.h"
#include "plan/plan_geometry.h"
#include "plan/plan_page.h"
#include "plan/plan_pictures.h"
#include "platform/dialogs/dialogs.h"
#include "platform/widgets/make_control.h"
#include "platform/widgets/shown.h"
#include "project/change_tally.h"
#include "services/settings_face.h"
#include "shell/main_form.h"

#include <QPainter>
#include <QScrollBar>
#include <optional>

namespace {

const QString Follower = QStringLiteral("MouseFollower");

// While either window is open, hovering identifies nothing and a press on the plan surface places
// nothing, so the row being edited is not changed from under the window.
bool editorsOpen() {
    return isShown(fmPlacedComponentsEdit) || isShown(fmEditComponentDetails);
}

// The drag image's looks: a solid grey square or a grey outline of the given side.
QImage squarePicture(int side, bool solid) {
    // A new QImage holds undefined pixels, so it is filled in both cases. A one-pixel pen draws a
    // rectangle one pixel larger than its given size: for side 16, a width of 15 covers columns 0
    // to 15 and keeps the right and bottom edges inside the picture.
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(solid ? QColor(Qt::gray) : QColor(Qt::transparent));
    if (!solid) {
        QPainter p(&image);
        p.setPen(QPen(Qt::darkGray, 1));
        p.drawRect(0, 0, side - 1, side - 1);
    }
    return image;
}

} // namespace

// The first label starts with a text containing "None", the word the press and drop steps test
// for, so before the first hover no item counts as identified.
void TfmMainForm::buildPlacementControls() {
    // Hidden labels that carry the gesture's state.
    makeControl(NAMED(lbIdentifiedComponent), this, "ComponentID = 'None'")->hide();
    makeControl(NAMED(lbComponentHint), this,
                "Double Click to Edit, Right Click to Delete, Drag and Drop to Move")
        ->hide();
    makeControl(NAMED(MouseDownX), this)->hide();
    makeControl(NAMED(MouseDownY), this)->hide();
    makeControl(NAMED(lbComponentIDofDEletedComponent), this)->hide();
    // The line highlight's controls are the line draw mode's (buildLineDrawControls).
    connect(btUnSelectComponent, &QPushButton::clicked, this,
            &TfmMainForm::btUnSelectComponentClick);
    buildSelectionControls();
    BalloonHint = new PlanBalloonHint(this);
}

void TfmMainForm::btUnSelectComponentClick() {
    ToggleComponentSelection("OFF");
    HideSelectorAfterSelection();
}

// ------------------------------------------------------------------------------ drag image

void TfmMainForm::SetMouseCursorOverPlan(PlanPage& page) {
    // Should both modes be on, the line's drag image wins, because the second call finds an image
    // already there and returns.
    if (btLineDraw->Tag != 0) {
        page.content()->setCursor(Qt::PointingHandCursor);
        CreateComponentImageToFollowMouse("NewLine");
    }
    if (plSelectedComponent->Tag != 0) {
        page.content()->setCursor(Qt::PointingHandCursor);
        CreateComponentImageToFollowMouse("NewComponent");
    }
}

// Removing the drag image here also lets the next entry make a new one that suits the mode then in
// force, since none is made while one exists.
void TfmMainForm::SetMouseCursorNotOverPlan(PlanPage& page) {
    page.content()->unsetCursor();
    DeleteComponentImageToFollowMouse();
}

// The look is 0 for no drag image, 1 for a solid square and 3 for a copy of the item's picture;
// other values give an outline. At most one image exists on a page, and a call made while it is
// there changes nothing.
void TfmMainForm::CreateComponentImageToFollowMouse(const QString& ItemType) {
    PlanPage* page = ActivePlanPage();
    const int look = cursorLook();
    if (!page || look == 0 || page->hasItem(Follower))
        return;
    PlanItemSetup setup;
    setup.name = Follower;
    auto square = [look](int side, const QImage& copy) {
        return look == 3 ? copy : squarePicture(side, look == 1);
    };
    if (ItemType == "TopLeftCornerMove" || ItemType == "BottomRightCornerMove" ||
        ItemType == "LegendCornerMove") {
        const bool tl = ItemType == "TopLeftCornerMove";
        const bool br = ItemType == "BottomRightCornerMove";
        const QString marker = tl ? "ExportTopLeft" : br ? "ExportBottomRight" : "LegendCorner";
        // The tag tells MoveComponentImageToFollowMouse which item the image belongs to, and so
        // where to look up its origin: -1 and -2 for the export corners, -3 for the legend corner
        // and 1 for lines.
        setup.tag = tl ? -1 : br ? -2 : -3;
        setup.pos = page->itemRect(marker).topLeft();
        setup.picture = tl   ? exportCornerTLPicture()
                        : br ? exportCornerBRPicture()
                             : legendCornerPicture();
        setup.size = QSize(MarkerSize, MarkerSize);
    } else if (ItemType == "NewComponent") {
        const QImage p = imSelectedComponentImage->pixmap().toImage();
        // A copy keeps the picture's own width, while a square is either 25 or 16 pixels wide. A
        // picture 32 wide therefore gets a 16-pixel square, and one 25 wide a 25-pixel square.
        const int side = look == 3 ? p.width() : p.width() == 25 ? 25 : 16;
        setup.picture = square(side, p);
        setup.size = QSize(side, side);
    } else if (ItemType == "ComponentMove") {
        const int g = vtPlacedComponents->asInteger("GlyphSize");
        setup.pos = QPoint(vtPlacedComponents->asInteger("LocationX"),
                           vtPlacedComponents->asInteger("LocationY"));
        // A component label is dragged with the legend corner's picture, whichever look is chosen.
        if (vtPlacedComponents->asInteger("ComponentTypeID") == ComponentLabelTypeId) {
            setup.picture = legendCornerPicture();
            setup.size = QSize(MarkerSize, MarkerSize);
        } else {
            const int side = look == 3 ? g : g == 25 ? 25 : 16;
            setup.picture = square(side, page->itemPicture(vtPlacedComponents->asString("Name")));
            setup.size = QSize(side, side);
        }
    } else if (ItemType == "NewLine" || ItemType == "LineMove") {
        setup.tag = 1;
        if (ItemType == "LineMove")
            setup.pos = QPoint(vtPlacedLines->asInteger("LocationX"),
                               vtPlacedLines->asInteger("LocationY"));
        setup.picture =
            look == 3 ? imLineEndsHighlighted->picture() : squarePicture(LineEndSize, look == 1);
        setup.size = QSize(LineEndSize, LineEndSize);
    } else {
        return;
    }
    page->createItem(setup);
    // The drag image never takes the mouse: presses and moves go to what lies under it.
    if (PlanItem* item = page->findItem(Follower))
        item->setTakesMouse(false);
    // The order of these two calls matters. The drag image goes to the bottom first and the plan
    // image then goes below it, which leaves the drag image just above the plan and under the
    // placed items. The other way round, the plan image would cover it.
    page->lowerItem(Follower);
    page->lowerItem(page->planImage()->objectName());
}

void TfmMainForm::DeleteComponentImageToFollowMouse() {
    if (PlanPage* page = ActivePlanPage(); page && page->hasItem(Follower))
        page->freeItem(Follower);
}

// Without a Sender, pos is a point on the page. With one, pos is relative to the item under the
// mouse, so the item's own position is added. An item at (200, 100), a pos of (5, 8) and a
// 16-pixel image give (197, 100), which centres the image on the mouse.
void TfmMainForm::MoveComponentImageToFollowMouse(PlanPage& page, PlanItem* Sender, QPoint pos) {
    if (!page.hasItem(Follower))
        return;
    const QRect f = page.itemRect(Follower);
    const QPoint half(f.width() / 2, f.height() / 2);
    if (!Sender) {
        page.moveItem(Follower, pos - half);
        return;
    }
    QPoint origin;
    switch (page.itemTag(Follower)) {
    case -1:
        origin = page.itemRect("ExportTopLeft").topLeft();
        break;
    case -2:
        origin = page.itemRect("ExportBottomRight").topLeft();
        break;
    case -3:
        origin = page.itemRect("LegendCorner").topLeft();
        break;
    // For a component or a line the origin comes from the current table row, so that row has to
    // stay on the dragged item for as long as the drag lasts.
    case 0:
        origin = QPoint(vtPlacedComponents->asInteger("LocationX"),
                        vtPlacedComponents->asInteger("LocationY"));
        break;
    default:
        origin =
            QPoint(vtPlacedLines->asInteger("LocationX"), vtPlacedLines->asInteger("LocationY"));
        break;
    }
    page.moveItem(Follower, origin + pos - half);
}

// ------------------------------------------------------------------------------ placing

void TfmMainForm::createPlacedComponentPicture(PlanPage& page, int tag, const QString& name,
                                               QPoint plan, const QImage& picture,
                                               const QString& description) {
    // This makes just the picture; the caller writes the row and must give it the same name and
    // number, since later steps find one from the other. The item takes the size of its picture
    // and is raised above the items already there.
    PlanItemSetup setup;
    setup.name = name;
    setup.tag = tag;
    setup.pos = plan;
    setup.picture = picture;
    setup.size = picture.size();
    if (componentHintsShown())
        setup.hint = description;
    page.createItem(setup);
    page.raiseItem(name);
}

bool TfmMainForm::surfacePressPlaces(Qt::MouseButton Button, const ShiftState& Shift) const {
    // Shift or Ctrl with the left button belong to the band selection and drag-scrolling: such
    // a press places nothing.
    if (exactlyLeftWith(Shift, true, false, false) || exactlyLeftWith(Shift, false, true, false))
        return false;
    // A right press places nothing, and while one of the editing windows is shown no press does.
    return !editorsOpen() && Button != Qt::RightButton;
}

// These closing steps are the same for lines and components. They run after the rows are posted,
// so the frame check and the autosave tally see the finished placement.
void TfmMainForm::afterPlacing() {
    RunPlanFrameAction(FrameCheck);
    RegisterProjectDataChange(10);
    CheckAutoSaveTally();
    btUpdatePrices->setVisible(true);
}

// The refusals all come before createLineEnds, so a press that is turned down leaves neither a
// picture nor a row behind.
void TfmMainForm::PlaceLineWithMouseDown(PlanPage& page, Qt::MouseButton Button,
                                         const ShiftState& Shift, QPoint X) {
    if (!surfacePressPlaces(Button, Shift) || !fmLineConfiguration)
        return;
    const int planNumber = page.Tag;
    const int kind = fmLineConfiguration->cbLinePath->currentIndex();
    if (kind == ImageItemKind && !fmLineConfiguration->imageFileExists()) {
        ShowMessage("Image File Name not found\nPlease update the image file name");
        return;
    }
    if (kind == CablePathKind || kind == MeasurementItemKind) {
        // The distance routine tells the user itself why a scale is missing.
        fmCableCalculations->DistanceBetweenMeasurementMarkersOnPlan(planNumber);
        // MarkerDistance gives the result of the measuring call above, so that call has to come
        // first. A distance of 16 or less is refused and 17 is accepted.
        if (fmCableCalculations->MarkerDistance() <= 16)
            return;
        // A cable path needs components to connect, so the selection window must be open. A
        // measurement item needs the scale alone and passes here.
        if (kind == CablePathKind && !isShown(fmSelectedComponents)) {
            ShowMessage("Close the Line Configuration window then\nSelect the Components to "
                        "Connect by Cable Path");
            return;
        }
    }
    if (kind == LabelLineKind && !isShown(fmSelectedComponents)) {
        ShowMessage("Close the Line Configuration window then\nSelect the Component to be "
                    "given a Label");
        return;
    }
    // With no type chosen the ends are 16 pixels whatever the catalogue row.
    int glyph = LineEndSize;
    if (plSelectedComponent->Tag != 0 &&
        vtComponents->locate("ComponentTypeID", plSelectedComponent->Tag))
        glyph = vtComponents->asInteger("GlyphSize");
    // A line uses up two numbers, one for each end, so both must be available before the first end
    // is made.
    if (!ItemNumbersLeft(0, 0, 2))
        return;
    const PlacementSpot spot =
        placementSpot(X, glyph, page.pageSize(), page.scrollPosition(), snapStep());
    // The on-screen position is passed on, not the plan position, because createLineEnds adds the
    // scroll position itself. Passing spot.plan would count the scrolling twice.
    createLineEnds(page, spot.shown);
    afterPlacing();
}

void TfmMainForm::PlaceComponentWithMouseDown(PlanPage& page, Qt::MouseButton Button,
                                              const ShiftState& Shift, QPoint X) {
    if (!surfacePressPlaces(Button, Shift))
        return;
    VirtualTable& plans = *vtPlanDetails;
    const int planNumber = page.Tag;
    // A plan takes one pair of measurement markers. A MeasurementMtrs other than 0 is the sign
    // that the pair is there, and placing a pair sets it below.
    if (plSelectedComponent->Tag == acMeasurementMarker &&
        plans.locate("TabSheetNumber", planNumber) && plans.asFloat("MeasurementMtrs") != 0) {
        ShowMessage(" This plan already has Measurement Markers");
        return;
    }
    // Besides checking the choice, this leaves vtComponents on the chosen type's row, from which
    // the glyph size and the standard rate are read below.
    if (plSelectedComponent->Tag == 0 ||
        !vtComponents->locate("ComponentTypeID", plSelectedComponent->Tag))
        return;
    // A pair of measurement markers is placed whole or not at all.
    if (!ItemNumbersLeft(0, plSelectedComponent->Tag == acMeasurementMarker ? 2 : 1, 0))
        return;
    const int glyph = vtComponents->asInteger("GlyphSize");
    const QPoint scroll = page.scrollPosition();
    const PlacementSpot spot = placementSpot(X, glyph, page.pageSize(), scroll, snapStep());
    {
        const int type = plSelectedComponent->Tag;
        const int count = type == acMeasurementMarker ? 2 : 1;
        const QImage picture = imSelectedComponentImage->pixmap().toImage();
        const QString description = lbSelectedComponentDescription->text();
        const Currency rate = vtComponents->asCurrency("StandardRate");
        const int typeGlyph = vtComponents->asInteger("GlyphSize");
        VirtualTable& comps = *vtPlacedComponents;
        // The totals are recomputed once below, not for each post as well.
        std::optional<PlacedPostsLeaveTotals> once(std::in_place);
        for (int i = 0; i < count; ++i) {
            // The number comes from the table's Tag, which is moved on within the same pass. From
            // 7, a pair of markers becomes "Comp7" and "Comp8" and the Tag ends at 9. Hovering
            // looks components up by this number alone, so it must not repeat between plans.
            const int tag = comps.Tag;
            const QString name = "Comp" + QString::number(tag);
            // The second marker of a pair stands one glyph width to the right: with a glyph of 25
            // and the first at x = 100, the second is at 125. Other types make one pass, with no
            // shift.
            const QPoint plan = spot.plan + QPoint(i * glyph, 0);
            createPlacedComponentPicture(page, tag, name, plan, picture, description);
            comps.append();
            comps.setValue("TabLocationTag", planNumber);
            comps.setValue("TabDescription", pcPlans->tabText(pcPlans->indexOf(&page)));
            comps.setValue("ComponentTag", tag);
            comps.Tag = tag + 1;
            comps.setValue("ComponentTypeID", type);
            comps.setValue("ComponentDescription", description);
            comps.setValue("GlyphSize", typeGlyph);
            comps.setValue("LocationX", plan.x());
            comps.setValue("LocationY", plan.y());
            comps.setValue("IconRotation", 0);
            comps.fieldByName("StandardRate").setAsCurrency(rate);
            comps.fieldByName("SpecialPrice").setAsCurrency(Currency());
            comps.setValue("PriceComment", QString());
            comps.setValue("Relocate", false);
            comps.setValue("Name", name);
            comps.setValue("CounterComponentID", type == acComponentCounter ? type : 0);
            comps.setValue("CableSubComponentID", QString());
            comps.setValue("CounterComponentCount", 0);
            // The plan gets a starting value of 1.0 as the markers are placed. Being other than 0,
            // it also makes the check at the top refuse another pair.
            if (type == acMeasurementMarker && plans.locate("TabSheetNumber", planNumber)) {
                plans.edit();
                plans.setValue("MeasurementMtrs", 1.0);
                plans.post();
            }
            comps.post();
        }
        // The guard is ended here by hand, ahead of afterComponentsChanged. Left to the end of the
        // block, it would still be in force while the totals are recomputed.
        once.reset();
        // With the pair placed, the type is deselected, so the next press does not run into the
        // refusal of a second pair.
        if (type == acMeasurementMarker)
            ToggleComponentSelection("OFF");
        if (btViewLegend->Tag == 1)
            CompileTabLegend();
        afterComponentsChanged();
    }
    afterPlacing();
}

void TfmMainForm::createLineEnds(PlanPage& page, QPoint shown) {
    VirtualTable& lines = *vtPlacedLines;
    // The table's Tag holds the next free line number t, and the two ends take t and t + 1. At 40
    // they are "LineEnd40" and "LineEnd41".
    const int t = lines.Tag;
    TfmLineConfiguration& config = *fmLineConfiguration;
    // An empty memo gets a place-holder line, in the window as in the row.
    const QString memoText = config.memoForNewItem();
    const LineTool tool = config.currentTool();
    // A negative kind, which stands for no choice, is stored as 0, and so is a negative style
    // further down.
    const int kind = std::max(0, tool.kind);
    // An image item takes the size of the picture the line configuration's sample measured.
    const QPoint offset = secondEndOffset(kind, config.samplePictureSize(), page.viewportSize());
    const QPoint scroll = page.scrollPosition();
    for (int i = 0; i < 2; ++i) {
        UnHighlightLine();
        const int tag = t + i;
        const QString name = "LineEnd" + QString::number(tag);
        // The scroll position turns the place on screen into a place on the plan. With shown (100,
        // 80), a scroll of (0, 300) and an offset of (50, 0), the ends lie at (100, 380) and (150,
        // 380).
        const QPoint plan = shown + i * offset + scroll;
        PlanItemSetup setup;
        setup.name = name;
        setup.tag = tag;
        setup.pos = plan;
        setup.size = imLineEnds->size();
        setup.picture = imLineEnds->picture();
        setup.hint = lbLinetHint->text();
        page.createItem(setup);
        // Above the mouse surface, as line draw mode puts every free end: a press on the new end
        // must take the end, not start a second line under it.
        page.raiseItem(name);
        lines.append();
        lines.setValue("TabLocationTag", page.Tag);
        lines.setValue("TabDescription", pcPlans->tabText(pcPlans->indexOf(&page)));
        lines.setValue("LineTag", tag);
        // The ends point at each other: 40 stores 41 and 41 stores 40. Highlighting, dragging and
        // deleting reach the partner through this field, so the two rows must be kept in step.
        lines.setValue("OtherEndTag", i == 0 ? t + 1 : t);
        // The memo text is stored once for the line, on the second, higher-numbered end.
        if (i == 1)
            lines.setValue("MemoText", memoText);
        lines.setValue("LocationX", plan.x());
        lines.setValue("LocationY", plan.y());
        lines.setValue("LineColour", tool.colour);
        lines.setValue("LineWidth", tool.width);
        lines.setValue("LineStyle", std::max(0, tool.style));
        lines.setValue("LinePath", kind);
        lines.setValue("Relocate", false);
        lines.setValue("Name", name);
        lines.setValue("Text", tool.text);
        lines.setValue("TextFontName", tool.fontName);
        lines.setValue("TextFontSize", tool.fontSize);
        lines.setValue("ComponentLink", QString());
        lines.setValue("CablePathID", QString());
        lines.setValue("CablePathOrder", 0);
        lines.setValue("CableLengthComponent", 0.0);
        lines.setValue("CableLengthRun", 0.0);
        lines.setValue("CableSubComponentID", QString());
        lines.post();
        page.repaint();
    }
    // The Tag moves on after the loop, past both ends, because the numbers in both passes are
    // counted from t.
    lines.Tag = t + 2;
    config.pcLineConfuguration->setCurrentWidget(config.tsLineConfiguration);
    config.btApplyLineConfiguration->setEnabled(true);
}

void TfmMainForm::afterComponentsChanged() {
    RecalculateProjectTotals();
}

// ------------------------------------------------------------------------------ identifying

void TfmMainForm::IdentifyClickedPlacedComponent(PlanItem* image) {
    PlanPage* page = ActivePlanPage();
    if (!page || !image || editorsOpen())
        return;
    const int t = image->Tag;
    page->content()->setCursor(Qt::PointingHandCursor);
    imLastPassedOverImage = image->Name();
    const bool lineEnd = isLineEndPicture(image->Name());
    // While lines are drawn, components are left alone. The return comes before the label is
    // written, so a component passed over in this mode is not identified.
    if (!lineEnd && btLineDraw->Tag != 0)
        return;
    // Frame handles have negative tags and fit neither branch, so for them just the label at the
    // end is written.
    if (t >= 0 && !lineEnd) {
        if (vtPlacedComponents->locate("ComponentTag", t)) {
            page->raiseItem(image->Name());
            VirtualTable& c = *vtPlacedComponents;
            ComponentHintFacts facts;
            facts.typeId = c.asInteger("ComponentTypeID");
            facts.description = c.asString("ComponentDescription");
            facts.standardRate = c.asCurrency("StandardRate");
            facts.specialPrice = c.asCurrency("SpecialPrice");
            facts.priceComment = c.asString("PriceComment");
            facts.counterId = c.asInteger("CounterComponentID");
            facts.counterCount = c.asInteger("CounterComponentCount");
            facts.pricingSuppressed = pricingSuppressed();
            facts.hintsOn = componentHintsShown();
            facts.secondLine = lbComponentHint->text();
            if (vtPlanDetails->locate("TabSheetNumber", page->Tag))
                facts.planMetres = vtPlanDetails->asFloat("MeasurementMtrs");
            const ComponentHint hint = componentHintOf(facts);
            // An empty text clears a hint the item may still carry from an earlier hover, for
            // example after hints were switched off.
            image->setHint(hint.shown ? balloonTextOf(hint.text) : QString());
            BalloonHint->enter(*page, image);
            // The Shift-press takes the hovered component's type from the catalogue's row.
            if (facts.typeId != 0) {
                fmPlacedComponentsEdit->ShowHoveredComponent();
                vtComponents->locate("ComponentTypeID", facts.typeId);
            }
        }
    } else if (lineEnd && !vtPlacedLines->isEmpty()) {
        if (vtPlacedLines->locate("LineTag", t)) {
            // A measurement item's drop measures with the marker distance taken here.
            if (vtPlacedLines->asInteger("LinePath") == MeasurementItemKind)
                fmCableCalculations->DistanceBetweenMeasurementMarkersOnPlan(page->Tag);
            const QString other =
                "LineEnd" + QString::number(vtPlacedLines->asInteger("OtherEndTag"));
            // The whole line lights up from either end. The partner's picture is changed only
            // where it exists on this page.
            page->setItemPicture(image->Name(), imLineEndsHighlighted->picture());
            if (page->hasItem(other))
                page->setItemPicture(other, imLineEndsHighlighted->picture());
            // Both names are kept so that leaving the item can put the plain pictures back without
            // reading the table, whose current row may have changed by then.
            imMouseRollLine1 = image->Name();
            imMouseRollLine2 = other;
        }
    }
    lbIdentifiedComponent->setText("ComponentID = " + QString::number(t));
}

void TfmMainForm::UnIdentifyClickedPlacedComponent(PlanItem* image) {
    PlanPage* page = ActivePlanPage();
    // The label is reset before the checks, so the item stops counting as identified even when
    // there is no page or picture.
    lbIdentifiedComponent->setText("ComponentID = None");
    if (!page || !image)
        return;
    imLastPassedOverImage = image->Name();
    BalloonHint->leave(image);
    // The plain pictures return in line draw mode alone, and only if both ends are still on the
    // page, as either may have been deleted since the hover. A line whose hovered end carries the
    // highlighted number keeps its highlight.
    if (isLineEndPicture(image->Name()) && btLineDraw->Tag != 0 &&
        page->hasItem(imMouseRollLine1) && page->hasItem(imMouseRollLine2) &&
        page->itemTag(imMouseRollLine1) != imLineEndsHighlighted->Tag) {
        page->setItemPicture(imMouseRollLine1, imLineEnds->picture());
        page->setItemPicture(imMouseRollLine2, imLineEnds->picture());
    }
    page->content()->unsetCursor();
}

// The triangle is drawn straight into the item's own picture and sized by the current row of
// vtPlacedComponents, so the caller must have that row on this component. Without the closing
// pictureChanged the item would not learn of the change.
void TfmMainForm::ComponentHighlight(PlanItem* Image, const QColor& Colour) {
    if (!Image)
        return;
    drawSelectionTriangle(Image->editablePicture(), vtPlacedComponents->asInteger("GlyphSize"),
                          Colour);
    Image->pictureChanged();
}

void TfmMainForm::DoubleClickComponent(PlanItem* image) {
    PlanPage* page = ActivePlanPage();
    if (!image || !page || isShown(fmEditComponentDetails) || isShown(fmSelectedComponents) ||
        isShown(fmPlacedComponentsEdit))
        return;
    // The row of the picture clicked, even where hovering did not make it current (components
    // are not identified while lines are drawn).
    if (!vtPlacedComponents->locate("TabLocationTag;ComponentTag",
                                    QVariantList{page->Tag, image->Tag}))
        return;
    const int type = vtPlacedComponents->asInteger("ComponentTypeID");
    // Measurement markers and component labels do not open the editing window.
    if (type == acMeasurementMarker || type == acComponentLabel)
        return;
    // The window is filled from the row located above before it is shown. Line drawing is then
    // switched off and its button disabled, so that no lines are started while a component is
    // being edited.
    fmPlacedComponentsEdit->ShowHoveredComponent();
    imLastDoubleClickedImage = image->Name();
    fmPlacedComponentsEdit->show();
    btLineDraw->setEnabled(false);
    SetLineDrawMode("OFF");
}
