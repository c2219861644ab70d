/*
 * Holds the palette panel while it floats, in a column layout whose first place is either a
 * stretch or the palette and whose last is the button row. holdPalette swaps the stretch for the
 * palette, and the destructor hands the palette back to the main form if it is still inside. The
 * column buttons change nothing but the window's width, worked out from the present width and the
 * Tag of plComponents, and the layout then spreads the palette over it.
 */
#include "catalogue/fm_component_selector.h"

#include "catalogue/component_search.h"
#include "catalogue/floating_palette.h"
#include "platform/widgets/make_control.h"
#include "shell/main_form.h"

#include <QGridLayout>
#include <QVBoxLayout>

TfmComponentSelector* fmComponentSelector = nullptr;

TfmComponentSelector::TfmComponentSelector(QWidget* parent)
    : TForm(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("fmComponentSelector");
    setCaption("Component Selector");
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    makeControl(NAMED(plButtons), this);
    layout_->addStretch(1); // where the palette goes
    layout_->addWidget(plButtons);
    auto* grid = new QGridLayout(plButtons);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(4);
    makeControl(NAMED(btIncreaseColumns), plButtons, " < > ")->setToolTip("Increase Columns");
    makeControl(NAMED(btReduceColumns), plButtons, " > < ")->setToolTip("Decrease Columns");
    makeControl(NAMED(btHide), plButtons, "Hide");
    makeControl(NAMED(cbCloseAfterComponentSelection), plButtons, "Close after Selection");
    grid->addWidget(btIncreaseColumns, 0, 0);
    grid->addWidget(btReduceColumns, 0, 1);
    grid->addWidget(btHide, 0, 2);
    grid->addWidget(cbCloseAfterComponentSelection, 1, 0, 1, 3);
    for (TButton* b : {btIncreaseColumns, btReduceColumns, btHide})
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance(b->text()) + 16);

    // The place recorded in the settings, so that the closing records it again unchanged when
    // the palette never floats.
    const FloatingPaletteSpecs specs =
        parseFloatingPaletteSpecs(fmMainForm ? fmMainForm->lbFloatingComponentSuiteSpecs->text()
                                             : DefaultFloatingPaletteSpecs);
    // Size and place come from the text in the main form's label, or from the defaults when there
    // is no main form yet.
    resize(specs.width, specs.height);
    move(specs.left, specs.top);
    cbCloseAfterComponentSelection->setChecked(specs.closeAfterSelection);

    connect(btIncreaseColumns, &QPushButton::clicked, this, [this] { btIncreaseColumnsClick(); });
    connect(btReduceColumns, &QPushButton::clicked, this, [this] { btReduceColumnsClick(); });
    connect(btHide, &QPushButton::clicked, this, [this] { btHideClick(); });
}

// Qt deletes a widget's children with it, so the palette must leave before the base class
// destructor runs. isAncestorOf makes sure that a palette docked elsewhere is not touched.
TfmComponentSelector::~TfmComponentSelector() {
    if (fmMainForm && fmMainForm->plComponents && isAncestorOf(fmMainForm->plComponents)) {
        fmMainForm->plComponents->hide();
        fmMainForm->plComponents->setParent(fmMainForm);
    }
}

// A second call with the same palette changes nothing. Inserting the widget into the layout also
// makes this window its parent, which is what the destructor later tests for.
void TfmComponentSelector::holdPalette(QWidget* palette) {
    if (layout_->indexOf(palette) >= 0)
        return;
    // The stretch stands in the palette's place while the palette is docked.
    if (QLayoutItem* spacer = layout_->itemAt(0); spacer && spacer->spacerItem())
        delete layout_->takeAt(0);
    // Place 0 with stretch 1 puts the palette above plButtons and gives it the spare height; the
    // button row, added without a stretch, keeps its own.
    layout_->insertWidget(0, palette, 1);
}

void TfmComponentSelector::btIncreaseColumnsClick() {
    resize(widenedSelectorWidth(width(), fmMainForm->plComponents->Tag), height());
}

// An empty result means there is no narrower width to go to, and the window stays as it is.
void TfmComponentSelector::btReduceColumnsClick() {
    if (const auto narrower = narrowedSelectorWidth(width(), fmMainForm->plComponents->Tag))
        resize(*narrower, height());
}

void TfmComponentSelector::btHideClick() {
    hide();
}
