#include "cabling/fm_line_configuration.h"

#include "cabling/fm_cable_calculations.h"
#include "common/number_text.h"
#include "placement/fm_selected_components.h"
#include "plan/plan_page.h"
#include "platform/dialogs/dialogs.h"
#include "platform/table/virtual_table.h"
#include "platform/widgets/image.h"
#include "shell/main_form.h"

#include <QGridLayout>

TfmLineConfiguration* fmLineConfiguration = nullptr;

TfmLineConfiguration::TfmLineConfiguration(QWidget* parent) : TForm(parent) {
    setObjectName("fmLineConfiguration");
    setWindowTitle("Line / Rectangle / Text / Image Configuration");
    buildSettingsControls();
    buildApplyControls();
    // The main window's line-drawing state lives on controls it owns; they are made here, once the
    // main window exists, as this window is the one that acts on them.
    if (fmMainForm)
        fmMainForm->buildLineDrawControls();
}

void TfmLineConfiguration::buildSettingsControls() {
    edLineWidth = new TEdit(this);
    edLineWidth->setObjectName("edLineWidth");
    cbLineColour = new ColourBox(this);
    cbLineColour->setObjectName("cbLineColour");
    cbLineStyle = new TComboBox(this);
    cbLineStyle->setObjectName("cbLineStyle");
    cbLineStyle->addItems(
        {"Solid Line", "Dashed Line", "Dotted Line", "Dash-Dot Line", "Dash-Dot-Dot Line"});
    cbLinePath = new TComboBox(this);
    cbLinePath->setObjectName("cbLinePath");
    cbLinePath->addItems({"Corner (Horiz-Vert)", "Corner (Vert-Horiz)", "Direct",
                          "Dog-Leg (Horiz-Vert)", "Dog-Leg (Vert-Horiz)", "Rectangle",
                          "Rectangle + Text", "Connection Curve", "Image", "Rectangle + Memo",
                          "Cable Path", "Component Label", "Plan Measurements"});
    cbTextFontName = new TComboBox(this);
    cbTextFontName->setObjectName("cbTextFontName");
    cbTextFontName->addItems(installedScreenFontNames());
    cbTextFontSize = new TComboBox(this);
    cbTextFontSize->setObjectName("cbTextFontSize");
    cbTextFontSize->addItems(
        {"8", "9", "10", "12", "14", "16", "18", "20", "24", "30", "36", "48"});
}

void TfmLineConfiguration::buildApplyControls() {
    edLineText = new TEdit(this);
    edLineText->setObjectName("edLineText");
    edLineText->setMaxLength(50);
    moLineMemo = new TMemo(this);
    moLineMemo->setObjectName("moLineMemo");
    lbNoteForCablePath = new TLabel("Cable details are entered after creating the path", this);
    lbNoteForCablePath->setObjectName("lbNoteForCablePath");
    lbNoteForCablePath->hide();
    btApplyLineConfiguration = new TButton("Apply", this);
    btApplyLineConfiguration->setObjectName("btApplyLineConfiguration");
    btGetLineDetails = new TButton("Get Highlighted Item Details", this);
    btGetLineDetails->setObjectName("btGetLineDetails");
    btClose = new TButton("Close", this);
    btClose->setObjectName("btClose");

    auto* grid = new QGridLayout(this);
    const auto row = [grid](const QString& caption, QWidget* control) {
        const int r = grid->rowCount();
        grid->addWidget(new QLabel(caption), r, 0);
        grid->addWidget(control, r, 1);
    };
    row("Path / Type", cbLinePath);
    row("Line Width", edLineWidth);
    row("Line Colour", cbLineColour);
    row("Line Style for width =1", cbLineStyle);
    row("Text", edLineText);
    row("Memo Text", moLineMemo);
    row("Font", cbTextFontName);
    row("Size", cbTextFontSize);
    grid->addWidget(lbNoteForCablePath, grid->rowCount(), 0, 1, 2);
    grid->addWidget(btApplyLineConfiguration, grid->rowCount(), 0, 1, 2);
    grid->addWidget(btGetLineDetails, grid->rowCount(), 0, 1, 2);
    grid->addWidget(btClose, grid->rowCount(), 0, 1, 2);
    resize(299, 382);

    connect(cbLinePath, &QComboBox::activated, this, [this] { cbLinePathClick(); });
    connect(btApplyLineConfiguration, &QPushButton::clicked, this,
            [this] { btApplyLineConfigurationClick(); });
    connect(btClose, &QPushButton::clicked, this, [this] { btCloseClick(); });
}

LineTool TfmLineConfiguration::currentTool() const {
    LineTool t;
    t.kind = cbLinePath->currentIndex();
    t.width = StrToIntDef(edLineWidth->text(), 0);
    t.colour = int(cbLineColour->Selected());
    t.style = cbLineStyle->currentIndex();
    t.text = edLineText->text();
    const QString memo = moLineMemo->toPlainText();
    t.memo = memo.isEmpty() ? QStringList() : memo.split('\n');
    t.fontName = cbTextFontName->currentText();
    t.fontSize = StrToIntDef(cbTextFontSize->currentText(), 0);
    return t;
}

void TfmLineConfiguration::setTool(const LineTool& tool) {
    cbLinePath->setCurrentIndex(tool.kind);
    edLineWidth->setText(QString::number(tool.width));
    cbLineColour->setSelected(tool.colour);
    cbLineStyle->setCurrentIndex(tool.style);
    edLineText->setText(tool.text);
    moLineMemo->setPlainText(tool.memo.join('\n'));
    cbTextFontName->setCurrentIndex(cbTextFontName->findText(tool.fontName));
    cbTextFontSize->setCurrentIndex(cbTextFontSize->findText(QString::number(tool.fontSize)));
}

void TfmLineConfiguration::cbLinePathClick() {
    LineTool tool = currentTool();
    kindChosen(tool);
    edLineWidth->setText(QString::number(tool.width));
    edLineText->setText(tool.text);
}

void TfmLineConfiguration::btApplyLineConfigurationClick() {
    const LineTool tool = currentTool();
    VirtualTable& details = *fmMainForm->vtPlanDetails;
    const int plan = details.isEmpty() ? 0 : details.asInteger("TabSheetNumber");
    const double mtrs = details.isEmpty() ? 0.0 : details.asFloat("MeasurementMtrs");
    const bool selectionVisible = fmSelectedComponents && fmSelectedComponents->isVisible();
    // The selection's rows are counted by the selection window once it keeps them.
    const int selectedRows = 0;
    switch (applyRefusal(tool.kind, selectionVisible, selectedRows, mtrs)) {
    case ApplyRefusal::CablePathOutsideSelection:
    case ApplyRefusal::MeasurementWithoutDistance:
        fmCableCalculations->DistanceBetweenMeasurementMarkersOnPlan(plan);
        return;
    case ApplyRefusal::LabelForSeveral:
        Dialogs::message(MsgKind::Warning, "Select one Component only for label");
        return;
    case ApplyRefusal::None:
        break;
    }
    // Joining the selected components belongs to the selection window; without it the
    // highlighted line is the one changed.
    if (!selectionVisible)
        applyToHighlightedLine(tool);
    if (tool.kind == lkPlanMeasurements)
        fmMainForm->RecalculatePlanCablePathLengths();
    if (tool.kind == lkCablePath || tool.kind == lkComponentLabel)
        closeThroughHandler();
}

void TfmLineConfiguration::writeLineEnd(const LineTool& tool) {
    VirtualTable& t = *fmMainForm->vtPlacedLines;
    const bool lower = t.asInteger("LineTag") < t.asInteger("OtherEndTag");
    const LineEndFields f = lineEndFields(tool, lower);
    t.edit();
    t.setValue("LineWidth", f.width);
    t.setValue("LineColour", f.colour);
    t.setValue("LineStyle", f.style);
    t.setValue("TextFontName", f.fontName);
    t.setValue("TextFontSize", f.fontSize);
    t.setValue("LinePath", f.kind);
    t.setValue("Text", f.text);
    if (f.memo)
        t.setValue("MemoText", *f.memo);
    t.post();
}

void TfmLineConfiguration::applyToHighlightedLine(const LineTool& tool) {
    VirtualTable& t = *fmMainForm->vtPlacedLines;
    if (t.isEmpty())
        return;
    const int highlighted = fmMainForm->imLineEndsHighlighted->Tag;
    if (highlighted != 0)
        t.locate("LineTag", highlighted); // when no end has the tag, the caller's row is used
    if (t.asInteger("LinePath") == lkComponentLabel &&
        t.asInteger("LineTag") < t.asInteger("OtherEndTag"))
        t.locate("LineTag", t.asInteger("OtherEndTag"));
    const int otherEnd = t.asInteger("OtherEndTag");
    if (t.asInteger("LinePath") != lkCablePath) {
        writeLineEnd(tool);
        if (t.locate("LineTag", otherEnd))
            writeLineEnd(tool);
    }
    if (PlanPage* page = fmMainForm->ActivePlanPage())
        page->repaint();
}

void TfmLineConfiguration::closeThroughHandler() {
    hide();
}

void TfmLineConfiguration::btCloseClick() {
    hide();
    fmMainForm->SetLineDrawMode("OFF");
}
