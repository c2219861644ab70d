// Component labels from the selection window: "Add Comp. Label" in two clicks (the first opens the
// line configuration in label mode, the second makes the leader line and the label), and "Edit
// Comp. Label", which loads the label's line into the line configuration for its Apply.
#include "cabling/fm_line_configuration.h"
#include "cabling/line_tool.h"
#include "common/number_text.h"
#include "placement/component_edit_rules.h"
#include "placement/fm_selected_components.h"
#include "placement/placement_rules.h"
#include "plan/plan_frame.h"
#include "plan/plan_page.h"
#include "plan/plan_pictures.h"
#include "platform/system/system_services.h"
#include "platform/table/virtual_table.h"
#include "platform/widgets/image.h"
#include "platform/widgets/screen_fit.h"
#include "shell/main_form.h"

namespace {

const QString LabelDescription = QStringLiteral("Component Label");
// The size by which the mouse handling treats a label.
constexpr int LabelGlyphSize = 20;

} // namespace

void TfmSelectedComponents::placeLineConfiguration() {
    placeWindow(fmLineConfiguration, bottomRightInside(fmMainForm));
}

void TfmSelectedComponents::btComponentLabelClick() {
    TfmLineConfiguration& config = *fmLineConfiguration;
    if (config.cbLinePath->currentIndex() != LabelLineKind)
        config.cbLinePath->setCurrentIndex(LabelLineKind);
    if (btComponentLabel->Tag == 0) {
        // Armed: the text and pen are set in the line configuration, then this button again.
        btComponentLabel->Tag = 1;
        OpenLineConfiguration();
        return;
    }
    MakeComponentLabel();
}

void TfmSelectedComponents::MakeComponentLabel() {
    TfmMainForm& f = *fmMainForm;
    PlanPage* page = f.ActivePlanPage();
    VirtualTable& placed = *f.vtPlacedComponents;
    if (!page || vtSelectedComponents->isEmpty() ||
        !placed.locate("TabLocationTag;Name",
                       QVariantList{page->Tag, vtSelectedComponents->asString("Name")}) ||
        !f.ItemNumbersLeft(0, 1, 2))
        return;
    TfmLineConfiguration& config = *fmLineConfiguration;
    const QString labelled = placed.asString("Name");
    const LabelLeader leader =
        labelLeaderOf(QPoint(placed.asInteger("LocationX"), placed.asInteger("LocationY")),
                      placed.asInteger("GlyphSize"));
    const LineTool tool = config.currentTool();
    const int width = labelLineWidthOf(config.edLineWidth->text());
    const QString caption = f.pcPlans->tabText(f.pcPlans->indexOf(page));
    const int labelTag = placed.Tag;
    const QString labelName = "Comp" + QString::number(labelTag);
    VirtualTable& lines = *f.vtPlacedLines;
    const int t = lines.Tag;
    QString memo;
    for (int i = 0; i < 2; ++i) {
        const int tag = t + i;
        const QString name = "LineEnd" + QString::number(tag);
        const QPoint at = i == 0 ? leader.firstEnd : leader.secondEnd;
        PlanItemSetup setup;
        setup.name = name;
        setup.tag = tag;
        setup.pos = at;
        setup.size = f.imLineEnds->size();
        setup.picture = f.imLineEnds->picture();
        setup.hint = f.lbLinetHint->text();
        page->createItem(setup);
        page->lowerItem(name);
        lines.append();
        lines.setValue("TabLocationTag", page->Tag);
        lines.setValue("TabDescription", caption);
        lines.setValue("LineTag", tag);
        lines.setValue("OtherEndTag", i == 0 ? t + 1 : t);
        lines.setValue("CablePathOrder", 0);
        lines.setValue("LocationX", at.x());
        lines.setValue("LocationY", at.y());
        lines.setValue("LineColour", tool.colour);
        lines.setValue("LineWidth", width);
        lines.setValue("LineStyle", tool.style);
        lines.setValue("LinePath", tool.kind);
        lines.setValue("Relocate", false);
        lines.setValue("Name", name);
        lines.setValue("Text", tool.text);
        lines.setValue("TextFontName", tool.fontName);
        lines.setValue("TextFontSize", tool.fontSize);
        lines.setValue("ComponentLink", i == 0 ? labelled : labelName);
        lines.setValue("CablePathID", tool.text);
        lines.setValue("CableLengthComponent", 0.0);
        lines.setValue("CableLengthRun", 0.0);
        lines.setValue("CableSubComponentID", QString());
        if (i == 1) {
            // An empty memo gets "? Text ?", in the window as in the row.
            memo = config.memoForNewItem();
            lines.setValue("MemoText", memo);
        }
        lines.post();
    }
    lines.Tag = t + 2;

    const QImage picture = componentLabelPicture(memo, tool.fontName, tool.fontSize,
                                                 colourOfField(tool.colour), width, tool.style);
    f.createPlacedComponentPicture(*page, labelTag, labelName, leader.secondEnd, picture,
                                   LabelDescription);
    placed.append();
    placed.setValue("TabLocationTag", page->Tag);
    placed.setValue("TabDescription", caption);
    placed.setValue("ComponentTag", labelTag);
    placed.setValue("ComponentTypeID", f.acComponentLabel);
    placed.setValue("ComponentDescription", LabelDescription);
    placed.setValue("GlyphSize", LabelGlyphSize);
    placed.setValue("LocationX", leader.secondEnd.x());
    placed.setValue("LocationY", leader.secondEnd.y());
    placed.setValue("IconRotation", 0);
    placed.fieldByName("StandardRate").setAsCurrency(Currency());
    placed.fieldByName("SpecialPrice").setAsCurrency(Currency());
    placed.setValue("PriceComment", QString());
    placed.setValue("Relocate", false);
    placed.setValue("Name", labelName);
    placed.setValue("CounterComponentID", 0);
    placed.setValue("CableSubComponentID", QString());
    placed.post();
    placed.Tag = labelTag + 1;

    f.RunPlanFrameAction(FrameCheck);
    f.RegisterProjectDataChange(1);
    btEditComponentLabel->show();
    btComponentLabel->hide();
    page->repaint();
    btComponentLabel->Tag = 0;
    if (cbClosureMode->currentIndex() > 0)
        CloseThisWindow();
}

void TfmSelectedComponents::btEditComponentLabelClick() {
    TfmMainForm& f = *fmMainForm;
    if (vtSelectedComponents->isEmpty())
        return;
    const QString name = vtSelectedComponents->asString("Name");
    hide();
    VirtualTable& lines = *f.vtPlacedLines;
    if (!locateLabelLine(lines, name))
        return;
    // Apply acts on a line highlighted by a click before this one: the label's line, made
    // current here, must be the one it changes.
    f.UnHighlightLine();
    f.imLineEndsHighlighted->Tag = 0;
    TfmLineConfiguration& config = *fmLineConfiguration;
    placeLineConfiguration();
    config.btGetLineDetails->show();
    config.btApplyLineConfiguration->show();
    config.show();
    config.LoadLineDetails();
    config.btApplyLineConfiguration->setEnabled(true);
    config.SetItemMode();
    config.DrawLineSample();
    config.btBrowseForImage->setFocus();
    // Where the window system refuses to move the pointer, the user finds the button unaided.
    // The window manager's frame moves the window once more.
    afterPlacement(&config, [&config] {
        movePointerTo(
            config.btBrowseForImage->mapToGlobal(config.btBrowseForImage->rect().center()));
    });
    if (PlanPage* page = f.ActivePlanPage())
        page->repaint();
}
