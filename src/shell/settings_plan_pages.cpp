// The settings window's pages for plans: the title designer's settings and the grid.
#include "platform/widgets/make_control.h"
#include "shell/fm_component_view.h"
#include "shell/settings_page_layout.h"

#include <QLabel>

using settings::formOf;
using settings::withButtons;

namespace {

// The position in this list is what counts: pbGridSamplePaint takes its pen style by the combo
// box's item index from an array in the same order, so index 2 is drawn dotted. An item added,
// removed or moved here needs the same change in that array.
const QStringList lineStyleItems = {"Solid Line", "Dashed Line", "Dotted Line", "Dash-Dot Line",
                                    "Dash-Dot-Dot Linen"};

} // namespace

// Besides the controls, this page creates vtPlanTitleSettings. Its fields are only declared here;
// FormCreate opens the table before it reads the settings, so the page has to be built before
// FormCreate runs.
void TfmComponentView::buildPlanTitleDesignPage() {
    QWidget* p = addTabSheet(pcConfiguration, NAMED(tsPlanTitleDesign), "Plan Title Design");
    QFormLayout* f = formOf(p);
    vtPlanTitleSettings = new VirtualTable("vtPlanTitleSettings", this);
    vtPlanTitleSettings->addField("TitleItemName", FieldType::String, 25);
    vtPlanTitleSettings->addField("IniFileString", FieldType::String, 100);
    vtPlanTitleSettings->addField("FontName", FieldType::String, 20);
    vtPlanTitleSettings->addField("FontSize", FieldType::Integer);
    vtPlanTitleSettings->addField("PositionHorizontal", FieldType::Integer);
    vtPlanTitleSettings->addField("PositionVertical", FieldType::Integer);
    f->addRow("Left Hand Logo", makeControl(NAMED(edLeftHandLogoFileFilename), p));
    f->addRow(makeControl(NAMED(cbLeftLogoActive), p, "Left Logo Active"));
    f->addRow("Right Hand Logo", makeControl(NAMED(edRightHandLogoFileFilename), p));
    f->addRow(makeControl(NAMED(cbRightLogoActive), p, "Right Logo Active"));
    f->addRow("Watermark", makeControl(NAMED(edWatermarkFilespec), p));
    f->addRow(makeControl(NAMED(cbWastermarkActive), p, "Watermark Active"));
    f->addRow("Title Block Height", makeControl(NAMED(edTitleBlockHeight), p));
    makeControl(NAMED(rgPlanLayoutOption), p);
    rgPlanLayoutOption->setItems({"As defined here", "Classic Format"});
    f->addRow(rgPlanLayoutOption);
    f->addRow(makeControl(NAMED(rgTitlesPosition), p));
    f->addRow("Title Item", makeControl(NAMED(cbPlanTitleItemSelect), p));
    // The font list stays empty here; FormCreate fills it with the installed screen fonts before
    // the settings are read.
    f->addRow("Font", makeControl(NAMED(cbTextFontName), p));
    makeControl(NAMED(cbTextFontSize), p);
    cbTextFontSize->addItems({"8", "9", "10", "12", "14", "16", "18", "20", "24"});
    f->addRow("Size", cbTextFontSize);
    f->addRow("Border Line Width", makeControl(NAMED(edLineWidth), p));
    f->addRow("Border Line Colour", makeControl(NAMED(cbLineColour), p));
}

// Builds three stepped numbers, the look of the lines and a sample picture. The buttons get their
// behaviour in connectHandlers, and the limits of the numbers are kept by gridSizeStep,
// gridOffsetStep and snapSizeStep.
void TfmComponentView::buildGridConfigurationPage() {
    QWidget* p = addTabSheet(pcConfiguration, NAMED(tsGridConfiguration), "Grid Configuration");
    QFormLayout* f = formOf(p);
    // A number shown read-only with the buttons that step it up and down.
    const auto stepper = [p, f](TEdit*& edit, const QString& editName, TButton*& inc,
                                const QString& incName, TButton*& dec, const QString& decName,
                                const QString& caption) {
        // NAMED hands over the window's own pointer together with its name, so the reference
        // parameters let makeControl fill the members themselves and not local copies.
        makeControl(edit, editName, p);
        // Read-only stops typing but not setText, so a user can change the number only through the
        // buttons, which keep it in range.
        edit->setReadOnly(true);
        makeControl(inc, incName, p, "+");
        makeControl(dec, decName, p, "-");
        f->addRow(caption, withButtons(edit, {inc, dec}));
    };
    stepper(NAMED(edGridSize), NAMED(btIncGridSize), NAMED(btDecGridSize), "Grid Size (pixels)");
    stepper(NAMED(edGridOffset), NAMED(btIncGridOffset), NAMED(btDecGridOffset),
            "Grid Offset (pixels)");
    stepper(NAMED(edSnapToGridSize), NAMED(btIncSnapToGridSize), NAMED(btDecSnapToGridSize),
            "'Snap to' Grid Size");
    f->addRow("Grid Colour", makeControl(NAMED(cbGridColour), p));
    makeControl(NAMED(cbGridStyle), p);
    cbGridStyle->addItems(lineStyleItems);
    f->addRow("Grid Style", cbGridStyle);
    f->addRow(makeControl(NAMED(cbGridVisible), p, "Show grid over plan"));
    makeControl(NAMED(cbRemoveGridForExport), p, "Remove grid for export");
    // The box exists for code that uses its pointer, but it gets no row in the form and is not
    // shown.
    cbRemoveGridForExport->hide();
    makeControl(NAMED(pbGridSample), p);
    // 301 pixels give columns 0 to 300, so a grid of 10 or 100 with offset 0 ends with a line
    // exactly on the last column and row.
    pbGridSample->setFixedSize(301, 301);
    f->addRow(pbGridSample);
    f->addRow(makeControl(NAMED(btRedrawSampleGrid), p, "Redraw Sample Grid"));
    f->addRow(new QLabel(
        "* Make equal to Grid Size to position components on the grid.\n"
        "* Set to half the Grid Size to position components on the grid lines or at half "
        "spacing.\n"
        "* Set to 1 to position components anywhere and have the grid as a guide only.",
        p));
}
