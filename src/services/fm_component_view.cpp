// The settings window and its frame: the page control, the bottom buttons and the hidden labels.
// Each page is built in settings_pages.cpp or settings_plan_pages.cpp; the window's behaviour is
// in settings_window.cpp, the settings file in settings_file.cpp.
#include "services/fm_component_view.h"

#include "platform/widgets/make_control.h"
#include "platform/widgets/scroll_fit.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

// Null while no settings window exists: the constructor sets it and the destructor clears it.
TfmComponentView* fmComponentView = nullptr;

TfmComponentView::TfmComponentView(QWidget* parent) : TForm(parent) {
    setObjectName("fmComponentView");
    setCaption("Tools and Settings");
    // The settings reading reaches this window through its instance pointer.
    fmComponentView = this;
    // The order matters: the handlers need controls to connect to, and FormCreate fills those same
    // controls from the settings file. It therefore runs with the handlers already connected.
    buildControls();
    connectHandlers();
    FormCreate();
}

void TfmComponentView::buildControls() {
    auto* outer = new QVBoxLayout(this);
    // NAMED supplies two arguments, the member to fill and its object name, so the member is set
    // by this call and is null before it.
    makeControl(NAMED(pcConfiguration), this);
    // The window is as wide as every page's tab: none hides behind scroll arrows.
    pcConfiguration->setUsesScrollButtons(false);
    // The scroll area around the page control is kept, because FormShow fits it to the screen
    // later.
    pages_ = scrolledPages(pcConfiguration, this, "sbConfiguration");
    // The stretch of 1 gives spare height to the pages, so the button row keeps its own height.
    outer->addWidget(pages_, 1);
    auto* bottom = new QHBoxLayout;
    outer->addLayout(bottom);
    // The stretch in front pushes Close and Help to the far end of the row.
    bottom->addStretch(1);
    bottom->addWidget(makeControl(NAMED(btClose), this, "Close"));
    bottom->addWidget(makeControl(NAMED(btHelp), this, "Help"));
    // This button and the next are in no layout and hidden, so they take no room in the window.
    makeControl(NAMED(btOpenDocumentDesign), this, "Open Document Design")->hide();
    makeControl(NAMED(btOpenDocumentCreate), this, "Open Document Create")->hide();

    // All pages must exist before connectHandlers and FormCreate run, so a new page's builder
    // belongs in this list.
    buildSettingsAndOptionsPage();
    buildDocumentContentPage();
    buildCompanyPage();
    buildContactDetailsPage();
    buildTermsAndFinancialDetailsPage();
    buildFileLocationsPage();
    buildPlanTitleDesignPage();
    buildGridConfigurationPage();
    buildSnapshotLabels();
}

// Hidden labels holding the values read at start.
void TfmComponentView::buildSnapshotLabels() {
    // The label is taken by reference to the pointer, so the call fills the class member itself.
    // The window is the parent and deletes the labels with its other children.
    const auto hidden = [this](TLabel*& label, const QString& name) {
        makeControl(label, name, this)->hide();
    };
    hidden(NAMED(lbSaveOptions));
    hidden(NAMED(lbConfirmComponentDelete));
    hidden(NAMED(lbRecycleDeletedFiles));
    hidden(NAMED(lbComponentHints));
    hidden(NAMED(lbIncludeSpecialPricesInMarkupCalcs));
    hidden(NAMED(lbSuppressPricing));
    hidden(NAMED(lbSquareCursorOverPlans));
    hidden(NAMED(lbKRXResolution));
    hidden(NAMED(lbAutoSaveTimerInterval));
    hidden(NAMED(lbAutoSaveActivityMeasure));
    hidden(NAMED(lbComponentIconManagement));
    hidden(NAMED(lbLegendSortOption));
    hidden(NAMED(lbStripLogoFileFilename));
    hidden(NAMED(lbBlockLogoFileFilename));
    hidden(NAMED(lbDefaultNotesFilespec));
    hidden(NAMED(lbTermsAndConditionsFilespec));
    hidden(NAMED(lbAcceptanceTextFilespec));
    hidden(NAMED(lbCertificateTextFilespec));
    hidden(NAMED(lbCertificateLogo));
    hidden(NAMED(lbCoCSignature));
    hidden(NAMED(lbDocumentFilesLocation));
    hidden(NAMED(lbLocationOfProjectFiles));
    hidden(NAMED(lbLocationOfQuoteFiles));
    hidden(NAMED(lbLocationOfTabImageFiles));
    hidden(NAMED(lbLocationOfComponentImageFiles));
    hidden(NAMED(lbComponentConfigurationFilename));
    hidden(NAMED(lbPlanImageEditApplication));
    hidden(NAMED(lbLeftHandLogoFileFilename));
    hidden(NAMED(lbRightHandLogoFileFilename));
    hidden(NAMED(lbActiveLogos));
    hidden(NAMED(lbWatermarkFileFilename));
    hidden(NAMED(lbWatermarkActive));
    hidden(NAMED(lbTitleBlockHeight));
    hidden(NAMED(lbTitleBorderLineWidth));
    hidden(NAMED(lbTitleBorderLineColour));
    hidden(NAMED(lbComponentFile));
    hidden(NAMED(lbComponentBackupFile));
}

void TfmComponentView::FormShow() {
    // Done at each showing and not once at construction, so the fit follows the screen in use at
    // that time.
    fitPagesToScreen(pages_);
}

TfmComponentView::~TfmComponentView() {
    // If a later window has taken over the pointer, destroying this one must not clear it.
    if (fmComponentView == this)
        fmComponentView = nullptr;
}
