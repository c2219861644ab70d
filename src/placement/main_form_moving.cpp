// Pressing, dragging and dropping placed items, frame handles and the legend corner; deleting a
// component with its lines or a line with both ends; copying a component with Alt. The plan
// tools decide the gesture; these are the steps they call.
#include "cabling/cable_path_queries.h"
#include "cabling/fm_cable_calculations.h"
#include "cabling/fm_line_configuration.h"
#include "cabling/line_end_drop.h"
#include "cabling/main_form_lines.h"
#include "catalogue/catalogue_settings.h"
#include "catalogue/catalogue_symbols.h"
#include "catalogue/fm_edit_component_details.h"
#include "common/paths.h"
#include "placement/component_drop.h"
#include "placement/fm_placed_components_edit.h"
#include "placement/fm_selected_components.h"
#include "placement/placement_rules.h"
#include "plan/frame_handle_drop.h"
#include "plan/plan_frame.h"
#include "plan/plan_geometry.h"
#include "plan/plan_page.h"
#include "plan/plan_tool.h"
#include "platform/dialogs/dialogs.h"
#include "platform/widgets/shown.h"
#include "services/settings_face.h"
#include "shell/main_form.h"

#include <QAbstractButton>

namespace {

// The buttons and keys a shift state stands for.
Qt::MouseButtons buttonsOf(const ShiftState& s) {
    // The set is built flag by flag because the plan tools take Qt's own types. Left and right
    // held together give LeftButton | RightButton, and with nothing held the set stays empty.
    Qt::MouseButtons b;
    b.setFlag(Qt::LeftButton, s.left);
    b.setFlag(Qt::RightButton, s.right);
    b.setFlag(Qt::MiddleButton, s.middle);
    return b;
}
Qt::KeyboardModifiers modifiersOf(const ShiftState& s) {
    Qt::KeyboardModifiers k;
    k.setFlag(Qt::ShiftModifier, s.shift);
    k.setFlag(Qt::ControlModifier, s.ctrl);
    k.setFlag(Qt::AltModifier, s.alt);
    return k;
}

} // namespace

// The main window's own mouse handlers hand the event to the active plan's tool, which decides
// the gesture.
void TfmMainForm::FormMouseDown(PlanItem* Sender, Qt::MouseButton Button, const ShiftState& Shift,
                                QPoint X) {
    // The pressed button is added to the held ones because Qt counts it as held during a press,
    // whether or not the shift state already shows it. Without an active plan page the event is
    // dropped.
    if (PlanPage* page = ActivePlanPage())
        page->sendMouse(&PlanTool::press, Sender, Button, buttonsOf(Shift) | Button,
                        modifiersOf(Shift), X);
}

// A move has no button of its own, so Qt::NoButton goes with it, as in Qt's own move events. What
// is held down travels in the button set.
void TfmMainForm::ComponentMouseMove(PlanItem* Sender, const ShiftState& Shift, QPoint X) {
    if (PlanPage* page = ActivePlanPage())
        page->sendMouse(&PlanTool::move, Sender, Qt::NoButton, buttonsOf(Shift), modifiersOf(Shift),
                        X);
}

// Unlike in the press, the button itself is not added to the held set, which follows Qt's rule
// that a release reports the buttons still down.
void TfmMainForm::FormMouseUp(PlanItem* Sender, Qt::MouseButton Button, const ShiftState& Shift,
                              QPoint X) {
    if (PlanPage* page = ActivePlanPage())
        page->sendMouse(&PlanTool::release, Sender, Button, buttonsOf(Shift), modifiersOf(Shift),
                        X);
}

// False is the answer for a missing item or page, while the Cable Paths window is open, or for an
// item that hovering did not identify. True for a component or line end means that its press
// position has been recorded.
bool TfmMainForm::beginPlanItemPress(PlanItem* image, QPoint X) {
    if (!image || !ActivePlanPage())
        return false;
    if (isShown(fmCableCalculations)) {
        ShowMessage("Please close the Cable Paths window\nto move or select components");
        return false;
    }
    imLastPassedOverImage = image->Name();
    // Frame handles carry negative tags (-1, -2 and -3) and are not looked up as components or
    // lines, so they pass before the test below and leave the recorded press position as it was.
    if (image->Tag < 0)
        return true;
    // IdentifyClickedPlacedComponent writes the item's number into this label and
    // UnIdentifyClickedPlacedComponent puts "None" back. The drag steps work on the table row that
    // hovering made current, so a press without it is refused.
    if (lbIdentifiedComponent->text().contains("None"))
        return false;
    // Each of the two labels does two jobs: the text names the kind of drag ("C" for a component,
    // "L" for a line end) and the Tag holds the press position. An empty text means pressed but
    // not yet dragged.
    MouseDownX->setText(QString());
    MouseDownY->setText(QString());
    MouseDownX->Tag = X.x();
    MouseDownY->Tag = X.y();
    return true;
}

// The current row of vtPlacedComponents must be the pressed component's, since both the drag image
// and the Alt copy are made from it.
void TfmMainForm::startComponentDrag(const ShiftState& Shift) {
    MouseDownX->setText("C");
    MouseDownY->setText("C");
    SetLineDrawMode("OFF");
    CreateComponentImageToFollowMouse("ComponentMove");
    // The flags of exactlyLeftWith stand for Shift, Ctrl and Alt in that order. Ctrl selects the
    // component, Alt copies it and Shift picks its type in the palette; a plain left press matches
    // none of them and just drags.
    if (exactlyLeftWith(Shift, false, true, false)) {
        SelectComponentWithCtrlClick();
    } else if (exactlyLeftWith(Shift, false, false, true)) {
        // The copy routine returns to the source row when it is done, so the drag carries on with
        // the original while the copy stays at its offset.
        ReplicatePlacedComponent();
    } else if (exactlyLeftWith(Shift, true, false, false)) {
        // The palette's button, also while the palette floats in its own window.
        if (TSpeedButton* button = PaletteButton(vtComponents->asInteger("ComponentTypeID")))
            sbSelectActiveComponentClick(button);
    }
}

// The drag image takes its position from the current row of vtPlacedLines, which hovering over the
// end has located. An earlier highlight goes first; dropLineEndGesture highlights the dragged line
// again after a real move.
void TfmMainForm::startLineEndDrag() {
    UnHighlightLine();
    MouseDownX->setText("L");
    MouseDownY->setText("L");
    CreateComponentImageToFollowMouse("LineMove");
    SetLineDrawMode("ON");
    fmLineConfiguration->pcLineConfuguration->setCurrentWidget(
        fmLineConfiguration->tsLineConfiguration);
}

void TfmMainForm::deleteWithPress(PlanPage& page, PlanItem* Sender, bool markerMenu) {
    // The picture's name tells a line end from a component. For a component the current row of
    // vtPlacedComponents is taken to be the pressed one, so the hover before the press must have
    // located it.
    const bool lineEnd = isLineEndPicture(Sender->Name());
    const bool marker =
        !lineEnd && vtPlacedComponents->asInteger("ComponentTypeID") == acMeasurementMarker;
    if (isShown(fmSelectedComponents)) {
        ShowMessage(marker ? "Please close the Component Selection window first"
                           : "Please close the Component Selection window before deleting a "
                             "Component");
        return;
    }
    // Zero stands for nothing deleted. DeleteClickedPlacedComponent writes the type number here
    // once the row is about to go, so a declined question leaves the zero.
    lbComponentIDofDEletedComponent->Tag = 0;
    if (lineEnd) {
        DeleteClickedPlacedComponent(Sender);
    } else if (marker && markerMenu) {
        ShowMeasurementMarkersMenu(Sender);
    } else if (!GetCablePathIDofComponent(*this, vtPlacedComponents->asString("Name")).isEmpty()) {
        Dialogs::message(MsgKind::Error,
                         "Cannot delete component on Cable Path\n\nDelete Cable Path first");
    } else {
        DeleteClickedPlacedComponent(Sender);
    }
    // A line goes in two steps: the first removes the pressed end and sets this Tag to 1, the
    // second removes its partner. When the user declines, the first step returns before setting it
    // and both ends stay.
    if (lbLineEndToDelete->Tag == 1)
        deletePendingLineEnd(page);
}

// A handle drop that changes nothing is not registered, yet the drag image is removed and the
// frame checked either way. For the legend corner the repaint of the whole page is left out.
void TfmMainForm::dropMarkerGesture(PlanPage& page, int tag, const PlanDrop& drop) {
    if (dropFrameHandle(*vtPlanDetails, page, tag, drop)) {
        RegisterProjectDataChange(1);
        CheckAutoSaveTally();
    }
    DeleteComponentImageToFollowMouse();
    if (tag != LegendCornerHandle)
        page.repaint();
    RunPlanFrameAction(FrameCheck);
}

// These are the closing steps shared by component and line end drops. While the component
// selection window is shown, the change is not registered here.
void TfmMainForm::finishItemDrop() {
    RunPlanFrameAction(FrameCheck);
    DeleteComponentImageToFollowMouse();
    if (!isShown(fmSelectedComponents))
        RegisterProjectDataChange(1);
    CheckAutoSaveTally();
}

void TfmMainForm::dropComponentGesture(PlanPage& page, const PlanDrop& drop) {
    if (lbIdentifiedComponent->text().contains("None"))
        return finishItemDrop();
    const ComponentDrop d = dropComponent(*vtPlacedComponents, *vtPlacedLines, page, drop);
    // A press and release without a real drag arrives as Click. It leaves before finishItemDrop,
    // so it does not count as a change to the project.
    if (d.outcome == ItemDrop::Click)
        return DeleteComponentImageToFollowMouse();
    // The members' undo positions become those after the drag.
    if (!fmSelectedComponents->selection().isEmpty())
        fmSelectedComponents->ReSelectSelectedComponents();
    // A moved marker changes the plan's scale; a moved cable path end changes its run.
    if (d.remeasure)
        RecalculatePlanCablePathLengths();
    finishItemDrop();
}

void TfmMainForm::dropLineEndGesture(PlanPage& page, const PlanDrop& drop) {
    if (lbIdentifiedComponent->text().contains("None"))
        return finishItemDrop();
    // The metres stay 0 when the plan has no row, and dropLineEnd is then called without a scale.
    double metres = 0;
    if (vtPlanDetails->locate("TabSheetNumber", page.Tag))
        metres = vtPlanDetails->asFloat("MeasurementMtrs");
    const LineEndDrop d =
        dropLineEnd(*vtPlacedLines, page, drop, metres, fmCableCalculations->MarkerDistance());
    if (d.outcome == ItemDrop::Click)
        return DeleteComponentImageToFollowMouse();
    if (d.linked) {
        ShowMessage("Line is linked to the Component\n\nMove the Component instead");
        return DeleteComponentImageToFollowMouse();
    }
    if (d.outcome == ItemDrop::Moved) {
        const QString pressedName = "LineEnd" + QString::number(d.pressedTag);
        const QString otherName = "LineEnd" + QString::number(d.otherTag);
        // Both ends are shown highlighted, as the line is one item to the user. The partner may
        // have no picture on the page, hence the check before its picture is set.
        page.setItemPicture(pressedName, imLineEndsHighlighted->picture());
        if (page.hasItem(otherName))
            page.setItemPicture(otherName, imLineEndsHighlighted->picture());
        lbHighlightedLine1->setText(pressedName);
        lbHighlightedLine2->setText(otherName);
        // This Tag marks the highlighted line. UnIdentifyClickedPlacedComponent compares it with
        // the hovered end's number and keeps the highlight when they match.
        imLineEndsHighlighted->Tag = d.pressedTag;
        imLastPassedOverImage = pressedName;
        page.repaint();
    }
    finishItemDrop();
}

// ------------------------------------------------------------------------------ deleting

void TfmMainForm::DeleteClickedPlacedComponent(PlanItem* image) {
    // A component is removed here with its lines and its label, but of a line just the pressed
    // end; deletePendingLineEnd finishes that. The item's row is located by plan and number first,
    // and without a row nothing is touched.
    PlanPage* page = ActivePlanPage();
    if (!image || !page)
        return;
    const int t = image->Tag;
    const int plan = page->Tag;
    VirtualTable& comps = *vtPlacedComponents;
    VirtualTable& lines = *vtPlacedLines;
    const bool component = !isLineEndPicture(image->Name());
    QString question;
    bool label = false;
    if (component) {
        if (!comps.locate("TabLocationTag;ComponentTag", QVariantList{plan, t}))
            return;
        label = comps.asInteger("ComponentTypeID") == acComponentLabel;
        question = label ? "Ok to Delete this Component Label ?" : "Ok to Delete this component ?";
    } else {
        if (!lines.locate("TabLocationTag;LineTag", QVariantList{plan, t}))
            return;
        question = "Ok to Delete this item ?";
    }
    // This is set before the question, so even after a "No" the item counts as unidentified and
    // must be hovered over again before a press on it is accepted.
    lbIdentifiedComponent->setText("ComponentID = None");
    if ((confirmComponentDelete() || label) && !AskYesNo(question))
        return;
    // The items redraw their own places as they go; of the lines, only those that change.
    const PlanLines linesBefore = shownPlanLines(plan);
    // The item is not used after its picture has been freed: its number, the plan and its kind
    // were taken above, and the steps below work from those and the rows.
    const QString pictureName = image->Name();
    page->freeItem(pictureName);
    if (component) {
        const QString name = comps.asString("Name");
        // The ends come from the rows, so a line whose pictures are missing goes as a whole too.
        const QVector<int> tags = lineEndsOfComponent(lines, plan, name);
        QString labelName;
        for (const int tag : tags) {
            const QString endName = "LineEnd" + QString::number(tag);
            if (page->hasItem(endName))
                page->freeItem(endName);
            if (!lines.locate("LineTag", tag))
                continue;
            // The higher-numbered end of a label line names the label component in ComponentLink.
            // With ends 40 and 41 the name is read from 41, and it must be read before the row is
            // deleted.
            if (lines.asInteger("LinePath") == LabelLineKind &&
                lines.asInteger("LineTag") > lines.asInteger("OtherEndTag"))
                labelName = lines.asString("ComponentLink");
            lines.deleteRecord();
        }
        if (comps.locate("TabLocationTag;ComponentTag", QVariantList{plan, t})) {
            lbComponentIDofDEletedComponent->Tag = comps.asInteger("ComponentTypeID");
            comps.deleteRecord();
        }
        if (btViewLegend->Tag == 1)
            CompileTabLegend();
        if (isShown(fmPlacedComponentsEdit))
            fmPlacedComponentsEdit->hide();
        // Deleting a component takes its label along. When the label itself is the one being
        // deleted, the names are equal and this step is skipped, as its picture and row have
        // already gone.
        if (!labelName.isEmpty() && labelName != name && page->hasItem(labelName) &&
            comps.locate("Name", labelName)) {
            page->freeItem(labelName);
            comps.deleteRecord();
        }
    } else {
        // The partner's number is read while the pressed end's row still exists, then handed to
        // deletePendingLineEnd through this label, with Tag 1 as the signal.
        lbLineEndToDelete->setText(QString::number(lines.asInteger("OtherEndTag")));
        lines.deleteRecord();
        lbLineEndToDelete->Tag = 1;
    }
    UpdateCircuitCounters();
    RegisterProjectDataChange(10);
    RecalculateProjectTotals();
    repaintChangedLines(*page, linesBefore);
}

void TfmMainForm::deletePendingLineEnd(PlanPage& page) {
    const int tag = lbLineEndToDelete->text().toInt();
    const QString name = "LineEnd" + QString::number(tag);
    if (page.hasItem(name))
        page.freeItem(name);
    if (vtPlacedLines->locate("LineTag", tag))
        vtPlacedLines->deleteRecord();
    lbLineEndToDelete->Tag = 0;
    lbLineEndToDelete->setText(QString());
    // The highlighted line may be the one just deleted, so its number is cleared as well.
    imLineEndsHighlighted->Tag = 0;
    // The first step recounted with this end still in place.
    UpdateCircuitCounters();
    page.repaint();
}

// ------------------------------------------------------------------------------ copying

void TfmMainForm::ReplicatePlacedComponent() {
    // The copy is made from the current row of vtPlacedComponents. Nothing happens without a page,
    // without placed components, or when there is no number left for one more component.
    PlanPage* page = ActivePlanPage();
    VirtualTable& comps = *vtPlacedComponents;
    if (!page || comps.isEmpty() || !ItemNumbersLeft(0, 1, 0))
        return;
    const Bookmark source = comps.bookmark();
    // The values are read out before append, which moves the table to a new row. They are written
    // back by position, so this field list and the one below must keep the same fields in the same
    // order.
    const QVariantList copied = [&] {
        QVariantList v;
        for (const char* f :
             {"TabLocationTag", "TabDescription", "ComponentTypeID", "ComponentDescription",
              "GlyphSize", "StandardRate", "SpecialPrice", "PriceComment", "IconRotation"})
            v.append(comps.value(f));
        return v;
    }();
    const int type = comps.asInteger("ComponentTypeID");
    const int rotation = comps.asInteger("IconRotation");
    const QPoint location(comps.asInteger("LocationX") + ReplicaOffset,
                          comps.asInteger("LocationY") + ReplicaOffset);
    const QString description = comps.asString("ComponentDescription");
    // The table's Tag holds the next free component number. At 12 the copy becomes "Comp12" and
    // the Tag moves on to 13, so the number is not handed out twice.
    const int tag = comps.Tag;
    const QString name = "Comp" + QString::number(tag);
    comps.append();
    int i = 0;
    for (const char* f :
         {"TabLocationTag", "TabDescription", "ComponentTypeID", "ComponentDescription",
          "GlyphSize", "StandardRate", "SpecialPrice", "PriceComment", "IconRotation"})
        comps.setValue(f, copied[i++]);
    comps.setValue("ComponentTag", tag);
    comps.Tag = tag + 1;
    comps.setValue("LocationX", location.x());
    comps.setValue("LocationY", location.y());
    comps.setValue("Relocate", false);
    comps.setValue("Name", name);
    comps.setValue("CounterComponentID", type == acComponentCounter ? type : 0);
    comps.setValue("CounterComponentCount", 0);
    // A copy carries no cost item of its own until its cable run is set up.
    comps.setValue("CableSubComponentID", QString());
    comps.post();

    // If the catalogue has no row for the type, the picture stays null and the item is created
    // with an empty size, though the placed row exists.
    QImage picture;
    if (vtComponents->locate("ComponentTypeID", type))
        picture = turnedForRotation(placedComponentSymbol(vtComponents->asString("GlyphImageFile"),
                                                          vtComponents->asInteger("GlyphSize")),
                                    rotation);
    createPlacedComponentPicture(*page, tag, name, location, picture, description);
    // Going back to the source row lets the drag that started the copy, and its drop, work on the
    // original component.
    if (comps.bookmarkValid(source))
        comps.gotoBookmark(source);
    if (btViewLegend->Tag == 1)
        CompileTabLegend();
    RecalculateProjectTotals();
    RunPlanFrameAction(FrameCheck);
    RegisterProjectDataChange(10);
    CheckAutoSaveTally();
    btUpdatePrices->setVisible(true);
}
