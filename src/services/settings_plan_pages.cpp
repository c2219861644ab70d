// The settings window's pages for plans: the title designer's settings and the grid.
#include "platform/widgets/make_control.h"
#include "services/fm_component_view.h"
#include "services/settings_page_layout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using settings::formOf;
using settings::withButtons;

namespace {

// An item's position in this list is its index in cbGridStyle: 0 is the solid line, 2 the dotted
// one. Inserting or reordering items changes what an index means.
const QStringList lineStyleItems = {"Solid Line", "Dashed Line", "Dotted Line", "Dash-Dot Line",
                                    "Dash-Dot-Dot Linen"};

} // namespace

// Builds the page as two columns: the notes and the preview, then two stacked forms of settings.
// Controls are only created and laid out here; this method connects no signals and reads no saved
// values.
void TfmComponentView::buildPlanTitleDesignPage() {
    QWidget* p = addTabSheet(pcConfiguration, NAMED(tsPlanTitleDesign), "Plan Title Design");
    // One row has room for a title item's name, its IniFileString, its font name and size, and its
    // two coordinates. No rows are added here.
    vtPlanTitleSettings = new VirtualTable("vtPlanTitleSettings", this);
    vtPlanTitleSettings->addField("TitleItemName", FieldType::String, 25);
    vtPlanTitleSettings->addField("IniFileString", FieldType::String, 100);
    vtPlanTitleSettings->addField("FontName", FieldType::String, 20);
    vtPlanTitleSettings->addField("FontSize", FieldType::Integer);
    vtPlanTitleSettings->addField("PositionHorizontal", FieldType::Integer);
    vtPlanTitleSettings->addField("PositionVertical", FieldType::Integer);

    // The diagram with its notes, and beside it the settings: above the diagram they would make
    // the window taller than a laptop's screen.
    auto* columns = new QHBoxLayout(p);
    // The inner layouts are made without a parent; the addLayout calls hand each one to the layout
    // around it, which then owns it.
    auto* page = new QVBoxLayout;
    columns->addLayout(page);
    columns->addSpacing(12);
    auto* settingsColumn = new QVBoxLayout;
    // Stretch 1 against the preview column's default of 0: spare width goes to the settings, since
    // the fixed-size preview has no use for it.
    columns->addLayout(settingsColumn, 1);
    // In spite of their names the two forms stand one above the other: left is the upper one, with
    // the logos and the title position, and right the lower one.
    auto* left = new QFormLayout;
    auto* right = new QFormLayout;
    settingsColumn->addLayout(left);
    settingsColumn->addSpacing(12);
    settingsColumn->addLayout(right);
    // Takes up the spare height, so both forms stay together at the top.
    settingsColumn->addStretch(1);

    // The logos: a path, Browse and "-", and whether each is printed.
    const auto logo = [&](TEdit*& edit, const QString& editName, TButton*& browse,
                          const QString& browseName, TButton*& remove, const QString& removeName,
                          TCheckBox*& active, const QString& activeName, const QString& caption,
                          const QString& activeCaption) {
        // The control parameters are references to the window's pointer members, so creating a
        // control here fills in the member itself, and the lines after it can use it.
        makeControl(edit, editName, p);
        makeControl(browse, browseName, p, "Browse");
        makeControl(remove, removeName, p, "-");
        remove->setToolTip("Remove Logo Reference");
        remove->setFixedWidth(28);
        left->addRow(caption, withButtons(edit, {browse, remove}));
        // Added without a caption, the check box spans both columns of the form.
        left->addRow(makeControl(active, activeName, p, activeCaption));
    };
    logo(NAMED(edLeftHandLogoFileFilename), NAMED(btLeftHandLogoFileFilename),
         NAMED(btRemoveLeftHandLogo), NAMED(cbLeftLogoActive), "Left Hand Logo",
         "Left Logo Active");
    logo(NAMED(edRightHandLogoFileFilename), NAMED(btRightHandLogoFileFilename),
         NAMED(btRemoveRightHandLogo), NAMED(cbRightLogoActive), "Right Hand Logo",
         "Right Logo Active");
    left->addRow(makeControl(NAMED(btSwapLogos), p, "Swap Logos"));
    // Kept and restored with the rest, never shown.
    makeControl(NAMED(edWatermarkFilespec), p)->hide();
    // These controls get no row in a form. Without hide() they would show at the page's top left
    // corner, on top of the laid-out controls.
    makeControl(NAMED(cbWastermarkActive), p, "Watermark Active")->hide();
    makeControl(NAMED(lbLogoSwapSpace), p)->hide();
    makeControl(NAMED(rgTitlesPosition), p, "Position of Title Text Block ...");
    rgTitlesPosition->setItems({"Left", "Centre", "Right"});
    // The items are set first so that index 1, Centre, exists when it is selected.
    rgTitlesPosition->setItemIndex(1);
    left->addRow(rgTitlesPosition);

    // A number shown read-only with the buttons that step it up and down.
    const auto stepper = [p, right](TEdit*& edit, const QString& editName, TButton*& inc,
                                    const QString& incName, TButton*& dec, const QString& decName,
                                    const QString& caption) {
        makeControl(edit, editName, p);
        // Read-only stops typing, but code can still set the text, so the buttons' handlers can
        // change the number.
        edit->setReadOnly(true);
        edit->setMaximumWidth(60);
        makeControl(inc, incName, p, "+");
        makeControl(dec, decName, p, "-");
        inc->setFixedWidth(28);
        dec->setFixedWidth(28);
        right->addRow(caption, withButtons(edit, {inc, dec}));
    };
    stepper(NAMED(edTitleBlockHeight), NAMED(btIncTitleHeight), NAMED(btDecTitleHeight),
            "Title Block Height (mm)");
    stepper(NAMED(edLineWidth), NAMED(btIncLineWidth), NAMED(btDecLineWidth), "Border Line Width");
    right->addRow("Border Line Colour", makeControl(NAMED(cbLineColour), p));
    makeControl(NAMED(rgPlanLayoutOption), p, "Plan Options ...");
    rgPlanLayoutOption->setItems({"As defined here", "Classic Format"});
    right->addRow(rgPlanLayoutOption);
    right->addRow("Title Block Item", makeControl(NAMED(cbPlanTitleItemSelect), p));
    right->addRow("Font", makeControl(NAMED(cbTextFontName), p));
    makeControl(NAMED(cbTextFontSize), p);
    // The index is not the size: index 3 is "12" and index 8 is "24". Code that needs the size has
    // to take the item's text.
    cbTextFontSize->addItems({"8", "9", "10", "12", "14", "16", "18", "20", "24"});
    right->addRow("Size", cbTextFontSize);
    right->addRow(makeControl(NAMED(btRestorePlanTitleSettings), p,
                              "Restore Plan Title settings as last saved"));

    auto* note = new QLabel(
        "Select the text field to position or configure by clicking or selecting from the "
        "drop-down list above. Drag and drop the text items to the requred locations",
        p);
    // Without wrapping, the label would ask for the width of the whole text on one line and push
    // the settings column aside.
    note->setWordWrap(true);
    page->addWidget(note);
    page->addWidget(new QLabel(
        "The diagram below is NOT TO SCALE - Please verify settings by exporting a plan", p));

    // The preview: a page, with the logos and the text block laid over it.
    auto* preview = new QWidget(p);
    preview->setObjectName("plPlanTitlePreview");
    // The same 845 by 484 as the page image below, so the image fills the preview exactly. The
    // fixed size also keeps the layout from stretching it away from coordinates based on that
    // size.
    preview->setFixedSize(845, 484);
    page->addWidget(preview, 0, Qt::AlignHCenter);
    page->addStretch(1);
    // Creation order is stacking order here: siblings made later lie on top. The page image
    // therefore comes first, then the logos, then the title panel.
    makeControl(NAMED(imTitleDesignRect), preview, {.geometry = QRect(0, 0, 845, 484)});
    // Pointers to the members let one loop create both images; comparing the address picks the
    // object name that belongs to the member. Both stay hidden until other code shows them.
    for (TImage** logoImage : {&imLeftHandLogo, &imRightHandLogo}) {
        *logoImage = makeControl<TImage>(
            logoImage == &imLeftHandLogo ? "imLeftHandLogo" : "imRightHandLogo", preview);
        (*logoImage)->setStretch(true);
        (*logoImage)->hide();
    }
    makeControl(NAMED(plPlanTitles), preview);
    plPlanTitles->setFrameShape(QFrame::NoFrame);
    // The panel paints its own background, so the page image beneath does not show through between
    // the title texts.
    plPlanTitles->setAutoFillBackground(true);
    // The labels are children of plPlanTitles, which gets no layout here, so they can be moved
    // freely inside it. That is also why each must be given its size by adjustSize, after the bold
    // font is set, because bold text is wider.
    const auto title = [this](TLabel*& label, const QString& name, const QString& caption) {
        makeControl(label, name, plPlanTitles, caption);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        label->setToolTip("Drag and Drop to required position");
        label->adjustSize();
    };
    title(NAMED(lbPlanTitleCompany), "Company / Name");
    title(NAMED(lbPlanTitleProjectAndPlan), "Project and Plan Name");
    title(NAMED(lbPlanTitleDate), "Date YYYY-MM-DD hh-mm-ss");
    title(NAMED(lbPlanTitleProjectRef), "Project Ref");
}

// Fills a single form from top to bottom: the steppers, the look of the grid, then the sample with
// its redraw button and the advice on snapping.
void TfmComponentView::buildGridConfigurationPage() {
    QWidget* p = addTabSheet(pcConfiguration, NAMED(tsGridConfiguration), "Grid Configuration");
    QFormLayout* f = formOf(p);
    // A number shown read-only with the buttons that step it up and down.
    const auto stepper = [p, f](TEdit*& edit, const QString& editName, TButton*& inc,
                                const QString& incName, TButton*& dec, const QString& decName,
                                const QString& caption) {
        // Captions and buttons differ from call to call, but the page and form are captured by
        // value, as pointers, so each call adds its row to the same form.
        makeControl(edit, editName, p);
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
    // Created so that its member is valid for code that uses it, but given no row and hidden, so
    // the user does not see it.
    cbRemoveGridForExport->hide();
    makeControl(NAMED(pbGridSample), p);
    // A fixed size keeps the form from widening the sample along with the other fields.
    pbGridSample->setFixedSize(301, 301);
    f->addRow(pbGridSample);
    f->addRow(makeControl(NAMED(btRedrawSampleGrid), p, "Redraw Sample Grid"));
    // With a Grid Size of 20, the three pieces of advice come to snap sizes of 20, 10 and 1.
    f->addRow(new QLabel(
        "* Make equal to Grid Size to position components on the grid.\n"
        "* Set to half the Grid Size to position components on the grid lines or at half "
        "spacing.\n"
        "* Set to 1 to position components anywhere and have the grid as a guide only.",
        p));
}
