/*
 * Builds the window that gathers what a PDF extraction needs and starts it. The constructor makes
 * and connects the controls; FormActivate then fills them for the PDF whose path the main form
 * holds in odPlanFile, so that path has to be set before the window comes up. The click handlers
 * rewrite the boxes through text-to-text helpers. btExtractClick checks the page, leaves its
 * number in the Tag of a button on fmImageChoices and passes control back to the main form. The
 * window is hidden, not destroyed, so its boxes keep their text until the next activation.
 */
#include "plan/fm_pdf_extract_options.h"

#include "common/paths.h"
#include "plan/fm_image_choices.h"
#include "plan/krx_extract.h"
#include "platform/dialogs/dialogs.h"
#include "platform/system/system_services.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/make_control.h"
#include "services/fm_help.h"
#include "services/settings_face.h"
#include "shell/main_form.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

TfmPDFExtractOptions* fmPDFExtractOptions = nullptr;

namespace {

// The validator stops other characters as they are typed, but setText() from code is not held to
// it. An empty box counts as acceptable, so editingFinished fires for it too and whoever reads the
// text has to cope with an empty string. The box owns the validator.
TEdit* digitsBox(const char* name, QWidget* parent) {
    auto* box = new TEdit(parent);
    box->setObjectName(name);
    box->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
    return box;
}

QString resolutionSetting() {
    return krxResolution();
}

} // namespace

TfmPDFExtractOptions::TfmPDFExtractOptions(QWidget* parent)
    : TForm(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("fmPDFExtractOptions");
    setCaption("PDF Extract Options");
    auto* layout = new QVBoxLayout(this);

    auto* file = new QGridLayout;
    file->addWidget(makeControl<TLabel>("lbSelectedFile", this, "Slected File:"), 0, 0);
    file->addWidget(makeControl(NAMED(lbSelectedPDFFileName), this), 0, 1);
    file->addWidget(makeControl<TLabel>("lbLocation", this, "Location:"), 1, 0);
    file->addWidget(makeControl(NAMED(lbSelectedPDFFileLocation), this), 1, 1);
    // The file's name and folder stand out from their captions.
    for (TLabel* chosen : {lbSelectedPDFFileName, lbSelectedPDFFileLocation}) {
        QFont font = chosen->font();
        font.setBold(true);
        chosen->setFont(font);
    }
    file->setColumnStretch(1, 1);
    layout->addLayout(file);

    auto* pages = new QHBoxLayout;
    rgPDFPages = new RadioGroup(this);
    rgPDFPages->setObjectName("rgPDFPages");
    rgPDFPages->setTitle("Pages:");
    rgPDFPages->setItems({"All .. then choose page", "Selected Page"});
    pages->addWidget(rgPDFPages);
    edPages = digitsBox("edPages", this);
    edPages->setAccessibleName("Selected Page number");
    pages->addWidget(edPages, 0, Qt::AlignBottom);
    layout->addLayout(pages);

    auto* resolution = new TPanel(this);
    resolution->setFrameShape(QFrame::StyledPanel);
    auto* resolutionRow = new QHBoxLayout(resolution);
    resolutionRow->addWidget(
        makeControl<TLabel>("lbResolution", resolution, "Resolution (100-1000)"));
    edResolution = digitsBox("edResolution", resolution);
    edResolution->setMaxLength(4);
    resolutionRow->addWidget(edResolution);
    makeControl(NAMED(btIncResolution), resolution, "+");
    makeControl(NAMED(btDecResolution), resolution, "-");
    resolutionRow->addWidget(btIncResolution);
    resolutionRow->addWidget(btDecResolution);
    makeControl(NAMED(btUseIniPreset), resolution, "Use Preset");
    // Room for the caption it gets on activation, with the largest resolution.
    btUseIniPreset->setMinimumWidth(
        btUseIniPreset->fontMetrics().horizontalAdvance("Use Preset ( 1000 )") + 20);
    resolutionRow->addWidget(btUseIniPreset);
    resolutionRow->addWidget(
        makeControl<TLabel>("lbRecommendedResolution", resolution, "Recommended 110+"));
    layout->addWidget(resolution);

    auto* rotation = new TPanel(this);
    rotation->setFrameShape(QFrame::StyledPanel);
    auto* rotationRow = new QHBoxLayout(rotation);
    rotationRow->addWidget(makeControl<TLabel>("lbRotation", rotation, "Rotation (Degrees)"));
    edDegrees = digitsBox("edDegrees", rotation);
    rotationRow->addWidget(edDegrees);
    rgRotationDirection = new RadioGroup(rotation);
    rgRotationDirection->setObjectName("rgRotationDirection");
    rgRotationDirection->setTitle("Direction");
    rgRotationDirection->setItems({"Left", "Right"});
    // Right is chosen once, before the click handler is connected. FormActivate resets the degrees
    // but not the direction, so a later choice of Left is still there when the window is next
    // shown.
    rgRotationDirection->setItemIndex(1);
    rotationRow->addWidget(rgRotationDirection);
    layout->addWidget(rotation);

    auto* password = new TPanel(this);
    password->setFrameShape(QFrame::StyledPanel);
    auto* passwordRow = new QHBoxLayout(password);
    passwordRow->addWidget(makeControl<TLabel>("lbPassword", password, "Password"));
    edPDFPassword = new TEdit(password);
    edPDFPassword->setObjectName("edPDFPassword");
    edPDFPassword->setEchoMode(QLineEdit::Password);
    passwordRow->addWidget(edPDFPassword);
    passwordRow->addWidget(makeControl<TLabel>("lbPasswordHint", password,
                                               "Leave blank unless file is password protected"));
    layout->addWidget(password);

    auto* buttons = new QHBoxLayout;
    makeControl(NAMED(btExtract), this, "Start Extract");
    makeControl(NAMED(btOpenPDFImportFile), this, "View PDF Selected File");
    makeControl(NAMED(btCancel), this, "Cancel");
    makeControl(NAMED(btHelp), this, "Help");
    for (TButton* b : {btExtract, btOpenPDFImportFile, btCancel, btHelp})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    connect(rgPDFPages, &RadioGroup::Click, this, [this] { rgPDFPagesClick(); });
    connect(btIncResolution, &QPushButton::clicked, this, [this] { btIncResolutionClick(); });
    connect(btDecResolution, &QPushButton::clicked, this, [this] { btDecResolutionClick(); });
    connect(edResolution, &QLineEdit::editingFinished, this, [this] { edResolutionExit(); });
    connect(btUseIniPreset, &QPushButton::clicked, this, [this] { btUseIniPresetClick(); });
    connect(rgRotationDirection, &RadioGroup::Click, this, [this] { rgRotationDirectionClick(); });
    connect(btOpenPDFImportFile, &QPushButton::clicked, this,
            [this] { btOpenPDFImportFileClick(); });
    connect(btHelp, &QPushButton::clicked, this, [this] { btHelpClick(); });
    connect(btCancel, &QPushButton::clicked, this, [this] { btCancelClick(); });
    connect(btExtract, &QPushButton::clicked, this, [this] { btExtractClick(); });
}

// Index 1 is the second caption given to setItems(), so the order of the captions there matters to
// this test.
bool TfmPDFExtractOptions::selectedPage() const {
    return rgPDFPages->ItemIndex() == 1;
}

bool TfmPDFExtractOptions::rotateRight() const {
    return rgRotationDirection->ItemIndex() == 1;
}

// Starts afresh for the current PDF, so no page number or password is left from the last file. The
// preset is read again here, which lets the button's caption follow a setting changed since the
// last activation.
void TfmPDFExtractOptions::FormActivate() {
    const QString pdf = fmMainForm->odPlanFile.FileName;
    lbSelectedPDFFileName->setText(extractFileName(pdf));
    lbSelectedPDFFileLocation->setText(shownText(extractFilePath(pdf)));
    rgPDFPages->setItemIndex(0);
    edPages->setEnabled(false);
    edPages->clear();
    edPDFPassword->clear();
    edResolution->setText("110");
    edDegrees->setText("0");
    btUseIniPreset->setText("Use Preset ( " + resolutionSetting() + " )");
}

// The two choices start from different resolutions: 110 for all pages, the preset for one page.
// Either click overwrites a resolution typed before it. A page number typed earlier stays in the
// disabled box, but btExtractClick does not read it while all pages are chosen.
void TfmPDFExtractOptions::rgPDFPagesClick() {
    if (!selectedPage()) {
        edPages->setEnabled(false);
        edResolution->setText("110");
        return;
    }
    edPages->setEnabled(true);
    edResolution->setText(resolutionSetting());
    // The box has to be enabled first, since a disabled widget does not take the focus.
    edPages->setFocus();
}

void TfmPDFExtractOptions::btIncResolutionClick() {
    edResolution->setText(increasedResolution(edResolution->text()));
}

void TfmPDFExtractOptions::btDecResolutionClick() {
    edResolution->setText(decreasedResolution(edResolution->text()));
}

// Runs on Return and when the box loses the focus, so a half-typed number stands until then.
// setText() does not emit editingFinished, so writing the checked text back does not call this
// again.
void TfmPDFExtractOptions::edResolutionExit() {
    edResolution->setText(checkedResolution(edResolution->text()));
}

void TfmPDFExtractOptions::btUseIniPresetClick() {
    edResolution->setText(resolutionSetting());
}

void TfmPDFExtractOptions::rgRotationDirectionClick() {
    edDegrees->setText(degreesAfterDirectionChoice(edDegrees->text()));
}

// The path is read and tested at the click, because the file can be moved or deleted while the
// window is open.
void TfmPDFExtractOptions::btOpenPDFImportFileClick() {
    const QString pdf = fmMainForm->odPlanFile.FileName;
    if (fileExists(pdf))
        openDocument(pdf);
    else
        Dialogs::message(MsgKind::Error, "PDF file : " + nativePath(pdf) + " not found", mbOK);
}

void TfmPDFExtractOptions::btHelpClick() {
    if (fmHelp)
        fmHelp->OpenWebsiteWindow("insights/#plan-from-pdf");
}

void TfmPDFExtractOptions::btCancelClick() {
    hide();
}

// With "Selected Page", an empty box or "0" is refused and the window stays open. Otherwise the
// Tag gets the page, so "7" gives 7, or it gets 1 when all pages are chosen. It is set before the
// main form is called, so the number is in place when the selection starts.
void TfmPDFExtractOptions::btExtractClick() {
    if (selectedPage() && (edPages->text().isEmpty() || edPages->text() == "0")) {
        Dialogs::message(MsgKind::Warning, "Page Not Selected", mbOK);
        return;
    }
    fmImageChoices->btCancelPDFImageSelect->Tag = selectedPage() ? edPages->text().toInt() : 1;
    hide();
    fmMainForm->SelectImageFromPDFFile();
}
