// The settings window's behaviour: reading the settings at its creation, writing them at exit,
// browse and edit buttons, grid page, restore buttons, number boxes, tax settings and the group
// user's shortcut.
#include "shell/settings_window.h"

#include "catalogue/component_suite_file.h"
#include "common/colours.h"
#include "common/number_text.h"
#include "common/paths.h"
#include "common/program_folder.h"
#include "common/text_fields.h"
#include "platform/dialogs/dialogs.h"
#include "platform/profile/ini_file.h"
#include "platform/system/system_services.h"
#include "services/fm_component_view.h"
#include "services/fm_help.h"
#include "services/main_window_face.h"
#include "services/program_info.h"
#include "shell/main_form.h"
#include "shell/settings_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <cstdio>

namespace settings {

QString fileSetting(const QString& chosen) {
    return relativeToCurrentFolder(storedPath(chosen));
}

// The dialog returns a file, so the folder is found by cutting the name off back to the last
// backslash, which is kept. "C:\Jobs\Plans\a.txt" is cut to "C:\Jobs\Plans\" before it is made
// relative.
QString folderSetting(const QString& chosen) {
    QString path = storedPath(chosen);
    // The test for a remaining backslash ends the loop for a bare name such as "a.txt", which then
    // stays whole; without it the name would be eaten down to nothing.
    while (!path.isEmpty() && !path.endsWith('\\') && path.contains('\\'))
        path.chop(1);
    return relativeToCurrentFolder(path);
}

// Stores a program without its extension: four characters go, the dot included, so
// "C:\Tools\Paint.exe" is cut to "C:\Tools\Paint". The comparison ignores case, and a path with
// another ending is kept whole.
QString applicationSetting(const QString& chosen) {
    QString path = storedPath(chosen);
    if (path.right(3).toUpper() == "EXE")
        path.chop(4);
    return relativeToCurrentFolder(path);
}

// The path is made absolute so that it doesn't depend on the folder the editor runs in, and it
// stays one list element even when it contains spaces.
QStringList textEditorArguments(const QString& file) {
    return {QFileInfo(nativePath(file)).absoluteFilePath()};
}

// Steps of 1 keep the size within 10 to 100: 100 stays 100 on a step up and 10 stays 10 on a step
// down. A size that is already outside, such as 5 from the settings file, is not corrected but can
// only move towards the range.
int gridSizeStep(int size, int step) {
    if ((step > 0 && size < 100) || (step < 0 && size > 10))
        return size + step;
    return size;
}

// The offset runs from 0 up to and including the grid size. With size 20, an offset of 19 steps to
// 20 and then stops; an offset already above the size can only go down.
int gridOffsetStep(int offset, int step, int size) {
    if ((step > 0 && offset < size) || (step < 0 && offset > 0))
        return offset + step;
    return offset;
}

// Same pattern as the grid size, with the limits 1 and 20. The lower limit keeps the snap distance
// from being stepped down to 0.
int snapSizeStep(int snap, int step) {
    if ((step > 0 && snap < 20) || (step < 0 && snap > 1))
        return snap + step;
    return snap;
}

// Both files must exist, otherwise nothing is touched and false is returned. A success uses up the
// backup, because the file is moved and not copied, so the same backup can't be restored twice.
bool restoreComponentsBackup(const QString& suiteFile, const QString& backupFile) {
    if (!fileExists(suiteFile) || !fileExists(backupFile))
        return false;
    // A rename over the suite replaces it in one step: there is never a moment without a suite.
    const QByteArray from = QFile::encodeName(nativePath(backupFile));
    // std::rename wants bytes in the file system's encoding. Both arrays are named variables so
    // that the pointers passed to it stay valid during the call. QFile::rename would not do here,
    // as it refuses to overwrite an existing file.
    const QByteArray to = QFile::encodeName(nativePath(suiteFile));
    return std::rename(from.constData(), to.constData()) == 0;
}

// Returns an empty string when no usable file name is left of the contact name;
// CreateDeskTopShortCutForNewUser relies on that to refuse. Otherwise desktop "C:\Desk", contact
// "User1" and product "Plans" give "C:\Desk\User1 Plans.desktop", provided OkFileName leaves the
// name as it is.
QString groupUserShortcutPath(const QString& desktop, const QString& contactName,
                              const QString& product) {
    // Trimming comes after OkFileName so that a name of which only spaces remain also counts as
    // empty.
    const QString name = OkFileName(contactName).trimmed();
    if (name.isEmpty())
        return QString();
    QString folder = desktop;
    if (!folder.endsWith('\\'))
        folder += '\\';
    return folder + name + " " + product + ".desktop";
}

// The contact name is passed on unchanged as the program's only argument. At the next start
// FormCreate takes that first parameter to find the group user's settings file, so the argument
// has to be the contact name and not the cleaned file name.
bool createGroupUserShortcut(const QString& shortcutPath, const QString& contactName,
                             const QString& product, const QString& program,
                             const QString& programFolder) {
    DesktopEntry entry;
    entry.name = contactName + " " + product;
    entry.program = program;
    entry.arguments = {contactName};
    entry.workingFolder = programFolder;
    // The program enters the folder the variable names, wherever the desktop starts it.
    entry.environment = {QString(ProgramFolderVariable) + "=" +
                         QDir::cleanPath(QFileInfo(nativePath(programFolder)).absoluteFilePath())};
    return createDesktopShortcut(shortcutPath, entry);
}

} // namespace settings

using namespace settings;

namespace {

// Tells the user why the start is refused and then closes the main window. The Tag is set before
// Close so that whatever runs during closing already finds the mark.
void refuseGroupUserStart(const QString& parameter) {
    const QString system = fmMainForm->SystemName;
    Dialogs::message(MsgKind::Error,
                     " Cannot contuinue with starting " + system + "\n\n" +
                         " Application Started with Parameter : " + parameter + "\n\n" +
                         "The system has not been configured to run in this mode\n" + parameter +
                         " as a Registsred Contact Person");
    fmMainForm->Tag = AbortedStartTally;
    fmMainForm->Close();
}

} // namespace

// Prepares what the settings are read into, then chooses the file and reads it. The order matters:
// the font list and the title table have to be ready before readSettings puts values into them.
void TfmComponentView::FormCreate() {
    cbTextFontName->clear();
    cbTextFontName->addItems(installedScreenFontNames());
    rgTitlesPosition->setEnabled(false);
    // The title items are among the settings that readSettings handles, so their table has to be
    // open by then.
    vtPlanTitleSettings->open();
    pcConfiguration->setCurrentWidget(tsSettiingsAndOptions);

    // Sorts the components by tab and, within a tab, by description; first() then puts the table
    // on the first row of that order.
    fmMainForm->vtComponents->setIndexFieldNames("TabName,ComponentDescription");
    fmMainForm->vtComponents->first();

    // The shared file is the starting choice and is replaced only when a group user's own file
    // exists. After a refused start the code still goes on and fills the controls from the shared
    // file.
    QString file = sharedSettingsFile();
    if (groupUser()) {
        // value(0) gives an empty string when the program has no parameter, where an index would
        // be out of range.
        const QString parameter = programParameters().value(0);
        const QString own = groupUserSettingsFile(parameter);
        if (!own.isEmpty() && fileExists(own))
            file = own;
        else
            refuseGroupUserStart(parameter);
    }
    const IniFile ini(file);
    readSettings(ini);
}

// Chooses the file by the same rule as FormCreate, but for a group user the name comes from the
// contact box and not from the start parameter, so the name in the box at the time of writing
// decides the file.
settings::WriteResult TfmComponentView::WriteSettingsFile() {
    QString file = sharedSettingsFile();
    if (groupUser()) {
        file = groupUserSettingsFile(edContactPerson->text());
        if (file.isEmpty()) {
            Dialogs::message(MsgKind::Error,
                             "The settings cannot be saved for the Contact Person \"" +
                                 edContactPerson->text() +
                                 "\": the name holds no character that can be used in a file "
                                 "name.\n\nPlease enter a Contact Name in Tools and Settings.");
            // The shared file is not used as a way out here: a group user's values must not
            // replace the settings of the others.
            return settings::WriteResult::NotWritten;
        }
    }
    return writeSettings(file);
}

namespace {

// A filter is a description and its patterns, parted by a bar; several patterns are parted by
// semicolons.
const QString textFilter = "Text Files (*.txt)|*.TXT";
const QString pictureFilter = "JPG/PNG/GIF/BMP/TIF files|*.jpg;*.png;*.gif;*.bmp;*.tif";
const QString quoteFilter = "Quote Files (*.pdf)|*.PDF";
const QString applicationFilter = "Aplication Files (*.exe)|*.EXE";

// The kind decides the starting folder of the dialog and how the chosen path is turned into a
// setting. File and Picture are handled alike; whether a preview is loaded depends on the row's
// preview pointer.
enum class BrowseKind { File, Picture, Application, Folder };

// One browse button with everything browseClick needs to serve it. A null preview means there is
// no picture to show, and presetName is used for folders only.
struct Browse {
    TButton* button;
    TEdit* edit;
    BrowseKind kind;
    QString filter; // empty: the filter of the previous use stays
    TImage* preview;
    QString presetName;
};

// Built anew on each call from the window's current pointers, so the controls must exist by then.
// connectHandlers connects every button listed here and browseClick looks its row up again, so a
// new browse button needs only a new row.
QVector<Browse> browseTable(TfmComponentView* v) {
    return {
        {v->btDefaultNotesFilespec, v->edDefaultNotesFilespec, BrowseKind::File, textFilter,
         nullptr, ""},
        {v->btTermsAndConditionsFilespec, v->edTermsAndConditionsFilespec, BrowseKind::File,
         textFilter, nullptr, ""},
        {v->btCertificateTextFilespec, v->edCertificateTextFilespec, BrowseKind::File, textFilter,
         nullptr, ""},
        {v->btAcceptanceTextFilespec, v->edAcceptanceTextFilespec, BrowseKind::File, textFilter,
         nullptr, ""},
        {v->btComponentConfigurationFilename, v->edComponentConfigurationFilename, BrowseKind::File,
         textFilter, nullptr, ""},
        {v->btStripLogoFileFilename, v->edStripLogoFileFilename, BrowseKind::Picture, pictureFilter,
         v->imStripLogo, ""},
        {v->btBlockLogoFileFilename, v->edBlockLogoFileFilename, BrowseKind::Picture, pictureFilter,
         v->imBlockLogo, ""},
        {v->btCertificateLogo, v->edCertificateLogo, BrowseKind::Picture, pictureFilter,
         v->imCertificateLogo, ""},
        {v->btCoCSignature, v->edCoCSignature, BrowseKind::Picture, pictureFilter,
         v->imCoCSignature, ""},
        {v->btPlanImageEditApplication, v->edPlanImageEditApplication, BrowseKind::Application,
         applicationFilter, nullptr, ""},
        {v->btProjecttFiles, v->edLocationOfProjectFiles, BrowseKind::Folder, textFilter, nullptr,
         "Projects"},
        {v->btQuoteFiles, v->edLocationOfQuoteFiles, BrowseKind::Folder, quoteFilter, nullptr,
         "Quotes"},
        {v->btTabImageFiles, v->edLocationOfTabImageFiles, BrowseKind::Folder, pictureFilter,
         nullptr, "PlanImages"},
        {v->btComponentImageFiles, v->edLocationOfComponentImageFiles, BrowseKind::Folder,
         pictureFilter, nullptr, "Components"},
        {v->btDocumentFilesLOcation, v->edDocumentFilesLocation, BrowseKind::Folder, QString(),
         nullptr, "Documents"},
    };
}

// The filter of the one open dialog, kept between uses as the dialog keeps it.
QString& dialogFilter() {
    // Starts empty and lives as long as the program. The documents folder is the one row with no
    // filter: it gets whatever the last browse used, or an empty filter when it is the first.
    static QString filter;
    return filter;
}

// The old picture is cleared first, so an empty setting, a missing file or one that can't be
// decoded leaves the preview blank and doesn't show the previous image.
void loadPreview(TImage* preview, const QString& file) {
    preview->clearPicture();
    if (!file.isEmpty() && fileExists(file)) {
        QImage image(nativePath(file));
        // QImage reports an unreadable or unknown format by being null, not by an error.
        if (!image.isNull())
            preview->setPicture(image);
    }
}

} // namespace

// Call it once, after all pages are built. A second call would connect the lambdas again, and one
// click would then run its handler twice.
void TfmComponentView::connectHandlers() {
    // The lambda copies the button pointer and not the row, because the table is a temporary that
    // is gone when the loop ends.
    for (const Browse& b : browseTable(this))
        connect(b.button, &QPushButton::clicked, this,
                [this, btn = b.button] { browseClick(btn); });
    for (TButton* b : {btEditDefaultProjectNotesFile, btEditTermsAndConditionsFilespec,
                       btEditCertificateTextFilespec, btEditAcceptanceTextFilespec})
        connect(b, &QPushButton::clicked, this, [this, b] { editTextFileClick(b); });
    for (TButton* b : {btIncGridSize, btDecGridSize, btIncGridOffset, btDecGridOffset,
                       btIncSnapToGridSize, btDecSnapToGridSize})
        connect(b, &QPushButton::clicked, this, [this, b] { gridStepClick(b); });
    // currentIndexChanged is also sent when code changes the selection, so the sample is cleared
    // then too.
    connect(cbGridColour, &QComboBox::currentIndexChanged, this, [this] {
        // The sample is cleared; "Redraw Sample Grid" draws it again.
        pbGridSample->Tag = 0;
        pbGridSample->update();
    });
    connect(btRedrawSampleGrid, &QPushButton::clicked, this, [this] {
        pbGridSample->Tag = 1;
        pbGridSample->update();
    });
    // Tag is the switch for the sample: 1 draws the lines, 0 leaves the white square. It starts at
    // 1, so the first paint shows the grid.
    pbGridSample->Tag = 1;
    // The background is filled on every paint, whatever the Tag, since pbGridSamplePaint draws
    // lines only.
    pbGridSample->OnPaint = [this](QPainter& canvas) {
        canvas.fillRect(pbGridSample->rect(), Qt::white);
        if (pbGridSample->Tag == 1)
            pbGridSamplePaint(canvas);
    };
    connect(btRestoreComponentsBackupFile, &QPushButton::clicked, this,
            &TfmComponentView::btRestoreComponentsBackupFileClick);
    connect(btRestoreDocumentContent, &QPushButton::clicked, this,
            &TfmComponentView::btRestoreDocumentContentClick);
    connect(btRestoreFileLocations, &QPushButton::clicked, this,
            &TfmComponentView::btRestoreFileLocationsClick);
    connect(btRestoreSettingsAndOptions, &QPushButton::clicked, this,
            &TfmComponentView::btRestoreSettingsAndOptionsClick);
    connect(btNewMultiUser, &QPushButton::clicked, this, &TfmComponentView::btNewMultiUserClick);

    // Number boxes take digits only.
    for (TEdit* e : {edKRXResolution, edAutoSaveTimer, edAutoSaveActivityMeasure}) {
        // The validator checks characters, not ranges, and it lets an empty box through. The box
        // owns it. It limits typing only; setText passes it by.
        e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), e));
        connect(e, &QLineEdit::editingFinished, this, &TfmComponentView::checkResolutionBox);
    }
    // textChanged is also sent for setText, so a value put back by the restore button reaches the
    // timer as well as a typed one.
    connect(edAutoSaveTimer, &QLineEdit::textChanged, this,
            &TfmComponentView::edAutoSaveTimerChange);

    // clicked comes from the user's click and not from setChecked, so filling the boxes from the
    // settings file doesn't mark the project as changed.
    connect(cbExemptAdditionalItems, &QCheckBox::clicked, this,
            &TfmComponentView::cbExemptAdditionalItemsClick);
    connect(cbExemptTimeFromTaxCalc, &QCheckBox::clicked, this,
            &TfmComponentView::cbExemptTimeFromTaxCalcClick);
    for (TEdit* e : {edExemptByDesignatedText, edGSTRate})
        connect(e, &QLineEdit::editingFinished, this, [this, e] { taxTextLeft(e); });

    connect(cbSuppressPricing, &QCheckBox::clicked, this, [] {
        // The placed-component edit window's price panel is hidden by that window itself once
        // it has one.
        fmMainForm->lbSelectedComponentPrice->clear();
    });
    // activated is sent only when the user picks an item, not when code moves the selection.
    connect(cbPlanTitleItemSelect, &QComboBox::activated, this,
            &TfmComponentView::cbPlanTitleItemSelectChange);
    connectPlanTitleDesigner();
    connect(pcConfiguration, &QTabWidget::currentChanged, this,
            &TfmComponentView::pcConfigurationChange);
    // The window is hidden and not destroyed, because its controls hold the settings that are
    // written at exit.
    connect(btClose, &QPushButton::clicked, this, [this] { hide(); });
    connect(btOpenDocumentDesign, &QPushButton::clicked, this,
            &TfmComponentView::btOpenDocumentDesignClick);
    connect(btOpenDocumentCreate, &QPushButton::clicked, this,
            &TfmComponentView::btOpenDocumentCreateClick);
    connect(btHelp, &QPushButton::clicked, this,
            [] { fmHelp->OpenWebsiteWindow("insights/#tools-settings"); });
    connect(btMultiUserHelp, &QPushButton::clicked, this,
            [] { fmHelp->OpenWebsiteWindow("insights/#multiple-users"); });
    connect(btSalesTaxHelp, &QPushButton::clicked, this,
            [] { fmHelp->OpenWebsiteWindow("insights/#salestaxes"); });
}

// Serves all browse buttons: finds the button's row, works out where the dialog opens, and puts
// the converted choice into the row's edit box.
void TfmComponentView::browseClick(TButton* button) {
    for (const Browse& b : browseTable(this)) {
        if (b.button != button)
            continue;
        if (!b.filter.isEmpty())
            dialogFilter() = b.filter;
        const QString current = b.edit->text();
        // A folder setting is itself the place to start; for a file only its folder part is. A
        // place that doesn't exist is dropped just below, so the dialog gets no dead path.
        QString initial = b.kind == BrowseKind::Folder ? current : extractFilePath(current);
        if (!directoryExists(initial))
            initial.clear();
        // Proposes the usual folder name inside the starting place: "D:\Jobs" and "D:\Jobs\" both
        // become "D:\Jobs\Projects", and with no starting place it is just "Projects".
        if (b.kind == BrowseKind::Folder && !b.presetName.isEmpty())
            initial = (initial.isEmpty() || initial.endsWith('\\') ? initial : initial + "\\") +
                      b.presetName;
        const QString chosen =
            Dialogs::openFile("Select Directory and click: Open", initial, dialogFilter());
        // Cancelling leaves the edit box and the preview as they were; only the filter has already
        // been remembered.
        if (chosen.isEmpty())
            return;
        switch (b.kind) {
        case BrowseKind::Folder:
            b.edit->setText(folderSetting(chosen));
            break;
        case BrowseKind::Application:
            b.edit->setText(applicationSetting(chosen));
            break;
        case BrowseKind::File:
        case BrowseKind::Picture:
            b.edit->setText(fileSetting(chosen));
            break;
        }
        // The preview is loaded from the text now in the box, not from the dialog's path, so it
        // shows what the stored setting leads to.
        if (b.preview)
            loadPreview(b.preview, b.edit->text());
        return;
    }
}

// Maps each of the four edit buttons to its box. The last arm takes every button not named before
// it, so a fifth button connected to this handler needs an arm of its own.
void TfmComponentView::editTextFileClick(TButton* button) {
    TEdit* edit = button == btEditDefaultProjectNotesFile      ? edDefaultNotesFilespec
                  : button == btEditTermsAndConditionsFilespec ? edTermsAndConditionsFilespec
                  : button == btEditCertificateTextFilespec    ? edCertificateTextFilespec
                                                               : edAcceptanceTextFilespec;
    const QString file = edit->text();
    // The ending is compared without regard to case, so "notes.Txt" passes. An empty box passes
    // too, because it gets its own message further down.
    if (!file.isEmpty() && file.right(4).toUpper() != ".TXT") {
        Dialogs::message(MsgKind::Error, "File must be plain text format");
        return;
    }
    if (button == btEditDefaultProjectNotesFile)
        Dialogs::message(
            MsgKind::Information,
            "You can also edit the Default Project Notes file\nby starting a New "
            "Project and editing the Porject Notes\nBEFORE giving the project a name.");
    // The desktop's text editor opens the file; it needs a file to open.
    if (file.isEmpty()) {
        Dialogs::message(MsgKind::Information,
                         "No text file is set here - choose one with Browse first.");
        return;
    }
    executeProgram(TextEditorProgram, textEditorArguments(file), false);
}

// Changes one number by 1 in either direction. The current value comes from the box, and text that
// isn't a number counts as 0. The grid size is read for all buttons because it is the upper limit
// of the offset.
void TfmComponentView::gridStepClick(TButton* button) {
    const int size = edGridSize->text().toInt();
    if (button == btIncGridSize || button == btDecGridSize)
        edGridSize->setText(QString::number(gridSizeStep(size, button == btIncGridSize ? 1 : -1)));
    else if (button == btIncGridOffset || button == btDecGridOffset)
        edGridOffset->setText(QString::number(gridOffsetStep(
            edGridOffset->text().toInt(), button == btIncGridOffset ? 1 : -1, size)));
    else
        edSnapToGridSize->setText(QString::number(snapSizeStep(
            edSnapToGridSize->text().toInt(), button == btIncSnapToGridSize ? 1 : -1)));
}

// Reads size, offset, colour and style from the controls at each paint and keeps nothing, so a
// repaint is enough to show new values.
void TfmComponentView::pbGridSamplePaint(QPainter& canvas) {
    const int size = edGridSize->text().toInt();
    const int offset = edGridOffset->text().toInt();
    // Same order as lineStyleItems, whose item index selects the entry.
    static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                          Qt::DashDotDotLine};
    const int style = cbGridStyle->currentIndex();
    QPen pen(colorFromStored(cbGridColour->Selected()));
    pen.setWidth(1);
    // The index is -1 while nothing is selected; the range test then falls back to a solid line
    // and keeps the array access within its five entries.
    pen.setStyle(style >= 0 && style < 5 ? styles[style] : Qt::SolidLine);
    canvas.setPen(pen);
    const int w = pbGridSample->width();
    const int h = pbGridSample->height();
    if (size <= 0)
        return; // a size of 0 would never end the lines
    // The first line is at the offset and the rest follow at the grid size: in the 301-pixel
    // sample, size 100 and offset 50 give lines at 50, 150 and 250. The end points use h - 1 and w
    // - 1, the last pixel inside.
    for (int x = offset; x < w; x += size)
        canvas.drawLine(x, 0, x, h - 1);
    for (int y = offset; y < h; y += size)
        canvas.drawLine(0, y, w - 1, y);
}

// Sets the backup display to "not present" first and changes it only when a backup is found, so
// every activation shows the present state, also after a restore has used the backup up.
void TfmComponentView::FormActivate() {
    lbComponentBackupFileStatus->setText("Component Backup File not present");
    lbComponentFile->clear();
    lbComponentBackupFile->clear();
    btRestoreComponentsBackupFile->setEnabled(false);
    // The legend button is off while the project details page is the current one.
    btShowLegend->setEnabled(fmMainForm->pcPlans->currentWidget() != fmMainForm->tsProjectDetails);
    const QString suite = edComponentConfigurationFilename->text();
    const QString backup = suiteBackupName(suite);
    // The two labels are more than display: the restore button takes its file names from them, so
    // they must hold the bare paths.
    if (fileExists(backup)) {
        lbComponentBackupFile->setText(backup);
        lbComponentFile->setText(suite);
        btRestoreComponentsBackupFile->setEnabled(true);
        lbComponentBackupFileStatus->setText("Component Backup File able to be restored");
    }
}

void TfmComponentView::FormHide() {
    // The plan's repaint (so grid changes show at once) belongs to the plan pages.
    if (QWidget* page = fmMainForm->pcPlans->currentWidget())
        page->update();
}

// Works on the paths FormActivate put into the labels, not on the edit box, so the files named on
// screen are the ones used.
void TfmComponentView::btRestoreComponentsBackupFileClick() {
    if (restoreComponentsBackup(lbComponentFile->text(), lbComponentBackupFile->text())) {
        lbComponentBackupFileStatus->setText("Component File sucessfully restored");
        // The backup has become the component file, so there is nothing left to restore and a
        // second press could only fail.
        btRestoreComponentsBackupFile->setEnabled(false);
    } else {
        Dialogs::message(MsgKind::Error, "The Component Backup File could not be restored; the "
                                         "Component File is unchanged.");
    }
    Dialogs::message(MsgKind::Warning, "Please close " + fmMainForm->SystemName + " and restart");
}

// Copies the start values back from the labels that keep them. Only the edit boxes change here;
// the settings file gets the values when the settings are next written.
void TfmComponentView::btRestoreDocumentContentClick() {
    if (!AskYesNo("Ok to restiore all Document Content as at program start time ?"))
        return;
    edStripLogoFileFilename->setText(lbStripLogoFileFilename->text());
    edBlockLogoFileFilename->setText(lbBlockLogoFileFilename->text());
    edDefaultNotesFilespec->setText(lbDefaultNotesFilespec->text());
    edTermsAndConditionsFilespec->setText(lbTermsAndConditionsFilespec->text());
    edAcceptanceTextFilespec->setText(lbAcceptanceTextFilespec->text());
    edCertificateTextFilespec->setText(lbCertificateTextFilespec->text());
    edCertificateLogo->setText(lbCertificateLogo->text());
    edCoCSignature->setText(lbCoCSignature->text());
    edDocumentFilesLocation->setText(lbDocumentFilesLocation->text());
}

// Same pattern as the document content, for folders, the component file and the image editor. A
// new setting in this group needs its own label and a line here.
void TfmComponentView::btRestoreFileLocationsClick() {
    if (!AskYesNo("Ok to restiore all File Lcations as at program start time ?"))
        return;
    edLocationOfProjectFiles->setText(lbLocationOfProjectFiles->text());
    edLocationOfQuoteFiles->setText(lbLocationOfQuoteFiles->text());
    edLocationOfTabImageFiles->setText(lbLocationOfTabImageFiles->text());
    edLocationOfComponentImageFiles->setText(lbLocationOfComponentImageFiles->text());
    edComponentConfigurationFilename->setText(lbComponentConfigurationFilename->text());
    edPlanImageEditApplication->setText(lbPlanImageEditApplication->text());
}

// The labels hold text in different forms, so each control needs its own way back: an item number,
// "T" or "F", a plain text or a word.
void TfmComponentView::btRestoreSettingsAndOptionsClick() {
    if (!AskYesNo("Ok to restore all Settings and Options as at program start time ?"))
        return;
    // Text that isn't a number gives 0, which selects the first item.
    cbSaveOptions->setCurrentIndex(lbSaveOptions->text().toInt());
    const struct {
        TCheckBox* box;
        TLabel* label;
    } boxes[] = {{cbConfirmComponentDelete, lbConfirmComponentDelete},
                 {cbRecycleDeletedFiles, lbRecycleDeletedFiles},
                 {cbComponentHints, lbComponentHints},
                 {cbIncludeSpecialPricesInMarkupCalcs, lbIncludeSpecialPricesInMarkupCalcs},
                 {cbSuppressPricing, lbSuppressPricing}};
    // A label with neither "T" nor "F" leaves its box unchanged. setChecked doesn't send clicked,
    // so the handler of cbSuppressPricing doesn't run here.
    for (const auto& b : boxes) {
        if (b.label->text() == "T")
            b.box->setChecked(true);
        else if (b.label->text() == "F")
            b.box->setChecked(false);
    }
    // The last item is stored as 9, and the minimum turns it back into item 3; 0, 1 and 2 pass
    // unchanged.
    rgCursorOverPlans->setItemIndex(qMin(3, lbSquareCursorOverPlans->text().toInt()));
    edKRXResolution->setText(lbKRXResolution->text());
    edAutoSaveTimer->setText(lbAutoSaveTimerInterval->text()); // also sets the timer
    edAutoSaveActivityMeasure->setText(lbAutoSaveActivityMeasure->text());
    // Only the exact word "System" selects the first item; any other text, an empty label
    // included, selects the second. The legend sort below works the same way with "Description".
    rgComponentIconManagement->setItemIndex(lbComponentIconManagement->text() == "System" ? 0 : 1);
    rgLegendSortOption->setItemIndex(lbLegendSortOption->text() == "Description" ? 0 : 1);
}

// Runs on every change of the text, typed or set by code. An emptied box is set to "0", which
// calls this method again from inside; the outer call then goes on with the same 0, so both end in
// the same state.
void TfmComponentView::edAutoSaveTimerChange() {
    if (edAutoSaveTimer->text().isEmpty())
        edAutoSaveTimer->setText("0"); // comes back here with the new text
    // The box counts minutes and the timer milliseconds, so 5 becomes 300000.
    const int minutes = edAutoSaveTimer->text().toInt();
    // An interval of 0 never fires: the timer stops.
    fmMainForm->tiAutoSave->setInterval(minutes * 60000);
    if (minutes == 0)
        fmMainForm->tiAutoSave->stop();
}

// Accepts 100 to 1000, both included. Anything else, an empty box too, becomes 100, so 1001 goes
// to 100 and not to 1000. setText doesn't send editingFinished, so the correction doesn't call
// this again.
void TfmComponentView::checkResolutionBox() {
    bool ok = false;
    const int value = edKRXResolution->text().toInt(&ok);
    if (!ok || value > 1000 || value < 100)
        edKRXResolution->setText("100");
}

void TfmComponentView::taxTextLeft(TEdit* edit) {
    // Leaving the box after typing in it changes the project's tax; only leaving it is no change.
    if (edit->isModified()) {
        // Clearing the flag makes the next visit to the box count as a change only if something is
        // typed again.
        edit->setModified(false);
        fmMainForm->RegisterProjectDataChange(1);
    }
    // The totals are worked out on every leave, whether or not the text was changed.
    fmMainForm->RecalculateProjectTotals();
}

// A click changes the project in either direction, so it is registered first and the totals are
// then worked out with the new state of the box.
void TfmComponentView::cbExemptAdditionalItemsClick() {
    // The main window's tax-exempt panel belongs to the additional items, not built yet.
    fmMainForm->RegisterProjectDataChange(1);
    fmMainForm->RecalculateProjectTotals();
}

// Goes one step further than the additional items: after the totals the project's BOM is
// calculated again as well.
void TfmComponentView::cbExemptTimeFromTaxCalcClick() {
    fmMainForm->RegisterProjectDataChange(1);
    fmMainForm->RecalculateProjectTotals();
    fmMainForm->CalculateProjectBOM();
}

// Brings a page up to date when it is opened, since its source boxes may have changed while
// another page was in front.
void TfmComponentView::pcConfigurationChange() {
    QWidget* page = pcConfiguration->currentWidget();
    if (page == tsGridConfiguration)
        pbGridSample->update();
    else if (page == tsCompanyDetails)
        lbGSTRegNum->setText(edCompanyIDLabel->text());
    else if (page == tsDocumentContent) {
        // All four pictures are loaded from disk on each visit, so paths that were typed or
        // restored, and files changed in the meantime, show up here.
        loadPreview(imStripLogo, edStripLogoFileFilename->text());
        loadPreview(imBlockLogo, edBlockLogoFileFilename->text());
        loadPreview(imCertificateLogo, edCertificateLogo->text());
        loadPreview(imCoCSignature, edCoCSignature->text());
    }
    // Runs for every page change, not just for the title designer's page.
    DrawPlanTitleDesign();
}

// The shared users control is shown and the button's Tag set before the name is checked, so both
// happen even when no shortcut can be made.
void TfmComponentView::btNewMultiUserClick() {
    moSharedUsers->show();
    btNewMultiUser->Tag = 1;
    CreateDeskTopShortCutForNewUser();
}

// Puts a shortcut on the desktop that starts this program with the contact name as its parameter.
// The name must leave a usable file name; otherwise the user is told and nothing is changed.
void TfmComponentView::CreateDeskTopShortCutForNewUser() {
    const QString name = edContactPerson->text();
    const QString shortcut = groupUserShortcutPath(desktopFolder(), name, fmMainForm->SystemName);
    if (shortcut.isEmpty()) {
        Dialogs::message(MsgKind::Error, "Please enter a Contact Name that can be used as a file "
                                         "name before setting a new Group User.");
        return;
    }
    // Set only once the name has been accepted, but before the shortcut is written, so it stays
    // true if the writing fails.
    fmMainForm->RunWithParameter = true;
    // The shortcut starts the executable that is running now, with the current folder as its
    // program folder.
    const QString program = storedPath(QCoreApplication::applicationFilePath());
    // The name goes in as typed, because it becomes the start parameter; only the shortcut's path
    // was built from the cleaned name.
    if (!createGroupUserShortcut(shortcut, name, fmMainForm->SystemName, program, currentFolder()))
        Dialogs::message(MsgKind::Error, "Unable to write to " + nativePath(shortcut));
}
