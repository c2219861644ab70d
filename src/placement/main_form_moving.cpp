// Pressing, dragging and dropping placed items, frame handles and the legend corner; deleting a
// component with its lines or a line with both ends; copying a component with Alt.
#include "cabling/cable_path_queries.h"
#include "cabling/fm_cable_calculations.h"
#include "cabling/fm_line_configuration.h"
#include "catalogue/catalogue_settings.h"
#include "catalogue/fm_edit_component_details.h"
#include "common/paths.h"
#include "placement/fm_placed_components_edit.h"
#include "placement/fm_selected_components.h"
#include "placement/placement_rules.h"
#include "plan/plan_geometry.h"
#include "plan/plan_page.h"
#include "platform/dialogs/dialogs.h"
#include "shell/fm_component_view.h"
#include "shell/main_form.h"

#include <QAbstractButton>

namespace {

const QString Follower = QStringLiteral("MouseFollower");

bool visible(const QWidget* w) {
    return w && w->isVisible();
}

int snapStep() {
    if (!fmComponentView)
        return 1;
    return snapStepOf(fmComponentView->cbGridVisible->isChecked(),
                      fmComponentView->edSnapToGridSize->text());
}

bool confirmDeletesOn() {
    return fmComponentView && fmComponentView->cbConfirmComponentDelete->isChecked();
}

} // namespace

void TfmMainForm::FormMouseDown(QWidget* Sender, Qt::MouseButton Button, const ShiftState& Shift,
                                QPoint X) {
    auto* image = qobject_cast<TImage*>(Sender);
    PlanPage* page = ActivePlanPage();
    if (!image || !page)
        return;
    if (visible(fmCableCalculations)) {
        ShowMessage("Please close the Cable Paths window\nto move or select components");
        return;
    }
    imLastPassedOverImage = image->objectName();
    const int t = image->Tag;
    if (t < 0) {
        if (btLineDraw->Tag != 0)
            return;
        // The right button opens the legend menu on the legend corner, the frame menu on a
        // frame handle.
        if (exactlyRightButton(Shift)) {
            SetLineDrawMode("OFF");
            const QPoint at =
                pcPlans->mapToGlobal(page->shownItemPosition(image->objectName()) + QPoint(30, 25));
            (t == -3 ? puLegendRightClick : puPlanFrameSize)->popup(at);
            return;
        }
        CreateComponentImageToFollowMouse(t == -3   ? "LegendCornerMove"
                                          : t == -2 ? "BottomRightCornerMove"
                                                    : "TopLeftCornerMove");
        return;
    }
    if (lbIdentifiedComponent->text().contains("None"))
        return;
    MouseDownX->setText(QString());
    MouseDownY->setText(QString());
    MouseDownX->Tag = X.x();
    MouseDownY->Tag = X.y();
    if (Button == Qt::LeftButton && t < FirstLineEndTag) {
        MouseDownX->setText("C");
        MouseDownY->setText("C");
        SetLineDrawMode("OFF");
        CreateComponentImageToFollowMouse("ComponentMove");
        if (exactlyLeftWith(Shift, false, false, true)) {
            ReplicatePlacedComponent();
        } else if (exactlyLeftWith(Shift, true, false, false)) {
            const QString name = "sb" + QString::number(vtComponents->asInteger("ComponentTypeID"));
            if (QAbstractButton* button = findChild<QAbstractButton*>(name))
                sbSelectActiveComponentClick(button);
        }
        return;
    }
    if (Button == Qt::LeftButton) {
        UnHighlightLine();
        MouseDownX->setText("L");
        MouseDownY->setText("L");
        CreateComponentImageToFollowMouse("LineMove");
        if (btLineDraw->Tag == 0)
            SetLineDrawMode("ON");
        fmLineConfiguration->pcLineConfuguration->setCurrentWidget(
            fmLineConfiguration->tsLineConfiguration);
        return;
    }
    // Any other button deletes.
    const bool marker = t < FirstLineEndTag &&
                        vtPlacedComponents->asInteger("ComponentTypeID") == acMeasurementMarker;
    if (visible(fmSelectedComponents)) {
        ShowMessage(marker ? "Please close the Component Selection window first"
                           : "Please close the Component Selection window before deleting a "
                             "Component");
        return;
    }
    lbComponentIDofDEletedComponent->Tag = 0;
    if (t >= FirstLineEndTag) {
        DeleteClickedPlacedComponent(Sender);
    } else if (marker && btLineDraw->Tag == 0) {
        // The measurement markers' menu belongs to the markers' own commands.
    } else if (!GetCablePathIDofComponent(vtPlacedComponents->asString("Name")).isEmpty()) {
        Dialogs::message(MsgKind::Error,
                         "Cannot delete component on Cable Path\n\nDelete Cable Path first");
    } else {
        DeleteClickedPlacedComponent(Sender);
    }
    if (lbLineEndToDelete->Tag == 1)
        deletePendingLineEnd(*page);
}

void TfmMainForm::ComponentMouseMove(QWidget* Sender, const ShiftState&, QPoint X) {
    if (PlanPage* page = ActivePlanPage())
        MoveComponentImageToFollowMouse(*page, Sender, X);
}

void TfmMainForm::FormMouseUp(QWidget* Sender, Qt::MouseButton, const ShiftState& Shift, QPoint X) {
    if (exactlyShiftKey(Shift))
        return;
    PlanPage* page = ActivePlanPage();
    if (!page || !qobject_cast<TImage*>(Sender))
        return;
    page->content()->unsetCursor();
    const QSize range = page->rangeSize();
    const QSize viewport = page->viewportSize();
    const QSize allowance(scrollAllowanceOf(range.width(), viewport.width()),
                          scrollAllowanceOf(range.height(), viewport.height()));
    const int step = snapStep();
    const QString caption = lbIdentifiedComponent->text();
    for (const int marker : {-1, -2, -3})
        if (caption.contains(QString::number(marker))) {
            dropMarker(*page, marker, X, step, allowance);
            return;
        }
    // The press set the mode: on for a line end, off for a component.
    if (btLineDraw->Tag != 0)
        dropLineEnd(*page, X, step, allowance);
    else
        dropComponent(*page, X, step, allowance);
}

void TfmMainForm::dropMarker(PlanPage& page, int tag, QPoint X, int step, QSize allowance) {
    const QString name = tag == -1   ? "ExportTopLeft"
                         : tag == -2 ? "ExportBottomRight"
                                     : "LegendCorner";
    const QPoint scroll = page.scrollPosition();
    const QSize pageSize = page.pageSize();
    const QRect rect = page.itemRect(name);
    const int dx = X.x() - 12;
    const int dy = X.y() - 12;
    const QSize box = tag == -3 ? rect.size() : QSize(MarkerSize, MarkerSize);
    if (!dropStaysInPlace(dx, dy, box.width(), box.height()) && page.hasItem(name)) {
        const QPoint shown = rect.topLeft() - scroll;
        // The bottom-right handle may leave the visible page; the others stay on it.
        const int highX = tag == -2 ? Unbounded : pageSize.width() - MarkerSize - allowance.width();
        const int highY =
            tag == -2 ? Unbounded : pageSize.height() - MarkerSize - allowance.height();
        const QPoint n(droppedShown(shown.x(), dx, 0, highX, step),
                       droppedShown(shown.y(), dy, 0, highY, step));
        page.moveItemShown(name, n);
        VirtualTable& plans = *vtPlanDetails;
        if (plans.locate("TabSheetNumber", page.Tag)) {
            plans.edit();
            const char* fx = tag == -1 ? "CornerTLX" : tag == -2 ? "CornerBRX" : "LegendTLX";
            const char* fy = tag == -1 ? "CornerTLY" : tag == -2 ? "CornerBRY" : "LegendTLY";
            plans.setValue(fx, n.x() + scroll.x());
            plans.setValue(fy, n.y() + scroll.y());
            if (tag != -3)
                plans.setValue("FrameState", QString());
            plans.post();
        }
        RegisterProjectDataChange(tag == -1 ? 72 : tag == -2 ? 73 : 74, 1);
        CheckAutoSaveTally();
    }
    DeleteComponentImageToFollowMouse();
    if (tag != -3)
        page.repaint();
    RunPlanFrameAction(6);
}

void TfmMainForm::finishItemDrop() {
    RunPlanFrameAction(6);
    DeleteComponentImageToFollowMouse();
    if (!visible(fmSelectedComponents))
        RegisterProjectDataChange(75, 1);
    CheckAutoSaveTally();
}

void TfmMainForm::dropComponent(PlanPage& page, QPoint X, int step, QSize allowance) {
    if (lbIdentifiedComponent->text().contains("None"))
        return finishItemDrop();
    if (X.x() == MouseDownX->Tag && X.y() == MouseDownY->Tag) {
        DeleteComponentImageToFollowMouse();
        return;
    }
    VirtualTable& comps = *vtPlacedComponents;
    const int g = comps.asInteger("GlyphSize");
    const int dx = X.x() - g / 2;
    const int dy = X.y() - g / 2;
    if (dropStaysInPlace(dx, dy, g, g))
        return finishItemDrop();
    const QPoint scroll = page.scrollPosition();
    const QSize pageSize = page.pageSize();
    const QPoint n(droppedShown(comps.asInteger("LocationX"), dx, scroll.x(),
                                pageSize.width() - g - allowance.width(), step),
                   droppedShown(comps.asInteger("LocationY"), dy, scroll.y(),
                                pageSize.height() - g - allowance.height(), step));
    const QString name = comps.asString("Name");
    const QPoint location = n + scroll;
    page.moveItem(name, location);
    comps.edit();
    comps.setValue("LocationX", location.x());
    comps.setValue("LocationY", location.y());
    comps.post();
    // The attached line ends follow, centred on the component.
    VirtualTable& lines = *vtPlacedLines;
    const int plan = comps.asInteger("TabLocationTag");
    const QPoint end = attachedEndLocation(location, g);
    bool cablePathFollowed = false;
    if (!lines.isEmpty()) {
        lines.setIndexFieldNames("TabLocationTag;ComponentLink");
        if (lines.locate("TabLocationTag;ComponentLink", QVariantList{plan, name})) {
            for (; !lines.eof() && lines.asInteger("TabLocationTag") == plan &&
                   lines.asString("ComponentLink") == name;
                 lines.next()) {
                lines.edit();
                lines.setValue("LocationX", end.x());
                lines.setValue("LocationY", end.y());
                lines.post();
                const QString endName = "LineEnd" + QString::number(lines.asInteger("LineTag"));
                if (page.hasItem(endName))
                    page.moveItem(endName, end);
                cablePathFollowed |= lines.asInteger("LinePath") == CablePathKind;
            }
        }
        lines.setIndexFieldNames("LineTag");
        page.repaint();
    }
    // A moved marker changes the plan's scale; a moved cable path end changes its run.
    if (comps.asInteger("ComponentTypeID") == acMeasurementMarker || cablePathFollowed)
        RecalculatePlanCablePathLengths();
    finishItemDrop();
}

void TfmMainForm::dropLineEnd(PlanPage& page, QPoint X, int step, QSize allowance) {
    if (lbIdentifiedComponent->text().contains("None"))
        return finishItemDrop();
    if (X.x() == MouseDownX->Tag && X.y() == MouseDownY->Tag) {
        DeleteComponentImageToFollowMouse();
        return;
    }
    const int dx = X.x() - 8;
    const int dy = X.y() - 8;
    if (dropStaysInPlace(dx, dy, LineEndSize, LineEndSize))
        return finishItemDrop();
    VirtualTable& lines = *vtPlacedLines;
    if (!lines.asString("ComponentLink").isEmpty()) {
        ShowMessage("Line is linked to the Component\n\nMove the Component instead");
        DeleteComponentImageToFollowMouse();
        return;
    }
    const int pressedTag = lines.asInteger("LineTag");
    const int otherTag = lines.asInteger("OtherEndTag");
    const QString pressedName = "LineEnd" + QString::number(pressedTag);
    const int kind = lines.asInteger("LinePath");
    // A memo box is anchored at its lower end: dragging the higher end moves the lower one.
    const bool memo =
        kind == MemoItemKind && !lines.asString("MemoText").isEmpty() && pressedTag > otherTag;
    if (memo)
        lines.locate("LineTag", otherTag);
    const bool imageItem = kind == ImageItemKind && lines.asInteger("LineTag") < otherTag;
    const bool measurement = kind == MeasurementItemKind;
    const QPoint scroll = page.scrollPosition();
    const QSize pageSize = page.pageSize();
    const QPoint n(droppedShown(lines.asInteger("LocationX"), dx, scroll.x(),
                                pageSize.width() - LineEndSize - allowance.width(), step),
                   droppedShown(lines.asInteger("LocationY"), dy, scroll.y(),
                                pageSize.height() - LineEndSize - allowance.height(), step));
    page.moveItemShown(pressedName, n);
    lines.edit();
    lines.setValue("LocationX", n.x() + scroll.x());
    lines.setValue("LocationY", n.y() + scroll.y());
    lines.post();
    if (memo) {
        const QString lowerName = "LineEnd" + QString::number(otherTag);
        if (page.hasItem(lowerName))
            page.moveItem(lowerName, page.itemRect(lowerName).topLeft() + QPoint(dx, dy));
        lines.locate("LineTag", pressedTag);
    }
    if (imageItem && lines.locate("LineTag", otherTag)) {
        const QString otherName = "LineEnd" + QString::number(otherTag);
        if (page.hasItem(otherName))
            page.moveItem(otherName, page.itemRect(otherName).topLeft() + QPoint(dx, dy));
        lines.edit();
        lines.setValue("LocationX", lines.asInteger("LocationX") + dx);
        lines.setValue("LocationY", lines.asInteger("LocationY") + dy);
        lines.post();
        lines.locate("LineTag", pressedTag);
    }
    if (measurement) {
        const QPoint a(lines.asInteger("LocationX"), lines.asInteger("LocationY"));
        double metres = 0;
        if (vtPlanDetails->locate("TabSheetNumber", page.Tag))
            metres = vtPlanDetails->asFloat("MeasurementMtrs");
        const int pixels = fmCableCalculations->MarkerDistance();
        const int lower = std::min(pressedTag, otherTag);
        const int higher = std::max(pressedTag, otherTag);
        if (lines.locate("LineTag", otherTag)) {
            const QPoint b(lines.asInteger("LocationX"), lines.asInteger("LocationY"));
            lines.locate("LineTag", lower);
            const auto text = measurementText(lines.asString("Text"), a, b, metres, pixels);
            if (text && lines.locate("LineTag", higher)) {
                lines.edit();
                lines.setValue("Text", *text);
                lines.post();
            }
        }
        lines.locate("LineTag", pressedTag);
    }
    const QString otherName = "LineEnd" + QString::number(otherTag);
    page.setItemPicture(pressedName, imLineEndsHighlighted->picture());
    if (page.hasItem(otherName))
        page.setItemPicture(otherName, imLineEndsHighlighted->picture());
    lbHighlightedLine1->setText(pressedName);
    lbHighlightedLine2->setText(otherName);
    imLineEndsHighlighted->Tag = pressedTag;
    imLastPassedOverImage = pressedName;
    page.repaint();
    finishItemDrop();
}

// ------------------------------------------------------------------------------ deleting

void TfmMainForm::DeleteClickedPlacedComponent(QWidget* Image) {
    auto* image = qobject_cast<TImage*>(Image);
    PlanPage* page = ActivePlanPage();
    if (!image || !page)
        return;
    const int t = image->Tag;
    const int plan = page->Tag;
    VirtualTable& comps = *vtPlacedComponents;
    VirtualTable& lines = *vtPlacedLines;
    const bool component = t < FirstLineEndTag;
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
    lbIdentifiedComponent->setText("ComponentID = None");
    if ((confirmDeletesOn() || label) && !AskYesNo(question))
        return;
    const QString pictureName = image->objectName();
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
        if (visible(fmPlacedComponentsEdit))
            fmPlacedComponentsEdit->hide();
        if (!labelName.isEmpty() && labelName != name && page->hasItem(labelName) &&
            comps.locate("Name", labelName)) {
            page->freeItem(labelName);
            comps.deleteRecord();
        }
    } else {
        lbLineEndToDelete->setText(QString::number(lines.asInteger("OtherEndTag")));
        lines.deleteRecord();
        lbLineEndToDelete->Tag = 1;
    }
    RegisterProjectDataChange(6, 10);
    RecalculateProjectTotals();
    page->repaint();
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
    imLineEndsHighlighted->Tag = 0;
    page.repaint();
}

// ------------------------------------------------------------------------------ copying

void TfmMainForm::ReplicatePlacedComponent() {
    PlanPage* page = ActivePlanPage();
    VirtualTable& comps = *vtPlacedComponents;
    if (!page || comps.isEmpty())
        return;
    const Bookmark source = comps.bookmark();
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

    QImage picture;
    if (vtComponents->locate("ComponentTypeID", type)) {
        const QString file = componentImageFolder() + vtComponents->asString("GlyphImageFile");
        const int glyph = vtComponents->asInteger("GlyphSize");
        if (!vtComponents->asString("GlyphImageFile").isEmpty() && fileExists(file))
            picture.load(nativePath(file));
        if (picture.isNull() || glyph <= 0)
            picture = defaultPlacedComponentPicture();
        else if (picture.size() != QSize(glyph, glyph))
            picture = picture.scaled(glyph, glyph);
        for (int k = quarterTurnsOf(rotation); k > 0; --k)
            picture = quarterTurnedClockwise(picture);
    }
    createPlacedComponentPicture(*page, tag, name, location, picture, description);
    if (comps.bookmarkValid(source))
        comps.gotoBookmark(source);
    if (btViewLegend->Tag == 1)
        CompileTabLegend();
    RecalculateProjectTotals();
    RunPlanFrameAction(6);
    RegisterProjectDataChange(85, 10);
    CheckAutoSaveTally();
    btUpdatePrices->setVisible(true);
}
