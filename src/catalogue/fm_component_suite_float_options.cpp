/*
 * Shows a fixed explanation and a list of category names, with a button that passes the floating
 * on to the main form. The layout sets the window's size from the two labels, and FormShow works
 * it out afresh before centring, because the list's text can change between showings.
 */
#include "catalogue/fm_component_suite_float_options.h"

#include "platform/widgets/make_control.h"
#include "platform/widgets/screen_fit.h"
#include "services/fm_help.h"
#include "shell/main_form.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

TfmComponentSuiteFloatOptions* fmComponentSuiteFloatOptions = nullptr;

namespace {
// Both labels take this one width, so their text lines up and a longer list makes the window
// taller, not wider.
constexpr int TextWidth = 360;
} // namespace

TfmComponentSuiteFloatOptions::TfmComponentSuiteFloatOptions(QWidget* parent)
    : TForm(parent, Qt::Tool) {
    setObjectName("fmComponentSuiteFloatOptions");
    setCaption("Component Suite Options");
    auto* layout = new QVBoxLayout(this);
    // The window follows the layout's size hint and cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    makeControl(NAMED(lbExplanation), this,
                "One or more Component Categories hold more components than the Component "
                "Selector can show at the present height of the window.\n\n"
                "Float the Component Selector and resize it to show them all, or split these "
                "Categories into smaller ones.");
    lbExplanation->setWordWrap(true);
    lbExplanation->setFixedWidth(TextWidth);
    layout->addWidget(lbExplanation);
    makeControl(NAMED(lbCategoryList), this);
    lbCategoryList->setFixedWidth(TextWidth);
    layout->addWidget(lbCategoryList);
    auto* buttons = new QHBoxLayout;
    makeControl(NAMED(btFloatComponents), this, "Float Comp.");
    btFloatComponents->setToolTip("Float / Dock / Un-Hide Component Selector");
    makeControl(NAMED(btHelp), this, "Help");
    buttons->addWidget(btFloatComponents);
    buttons->addWidget(btHelp);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(btFloatComponents, &QPushButton::clicked, this, [this] { btFloatComponentsClick(); });
    connect(btHelp, &QPushButton::clicked, this, [this] { btHelpClick(); });
}

// The size has to be settled before the placing: centring with the size of an earlier, shorter
// list would leave the window off centre.
void TfmComponentSuiteFloatOptions::FormShow() {
    adjustSize();
    if (fmMainForm)
        placeWindow(this, centredOn(fmMainForm));
}

// Only forwards the click; the main form decides what it does, and this handler leaves the window
// open.
void TfmComponentSuiteFloatOptions::btFloatComponentsClick() {
    fmMainForm->btFloatComponentsClick();
}

void TfmComponentSuiteFloatOptions::btHelpClick() {
    fmHelp->OpenWebsiteWindow("insights/#float-components");
}
