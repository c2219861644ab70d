/*
 * Lets the user tick document sections and plans and sends them to a PDF, to JPEG files or to the
 * printer. The export buttons record the mode in their Tag and call ExportToFile, which settles
 * the output file, takes the plan snapshots through the main form, compiles the report data,
 * configures the report and passes it to writeOutput. The run changes the main form's tabs, rows
 * and filters, so an ExportCleanup object puts them back on every way out. Tab 0 of pcPlans is not
 * a plan: entry i of the plan list belongs to tab i + 1. The flag exporting_ bars a second run and
 * keeps the window from hiding during one.
 */
#include "documents/fm_export_documents.h"

#include "catalogue/catalogue_settings.h"
#include "common/colours.h"
#include "common/paths.h"
#include "documents/document_report.h"
#include "documents/export_cleanup.h"
#include "documents/export_links.h"
#include "documents/report_data_sources.h"
#include "plan/picture_editing.h"
#include "plan/plan_page.h"
#include "platform/dialogs/dialogs.h"
#include "platform/report/report.h"
#include "platform/system/memory_release.h"
#include "platform/system/system_services.h"
#include "platform/table/virtual_table.h"
#include "platform/widgets/focus_events.h"
#include "platform/widgets/make_control.h"
#include "platform/widgets/work_progress.h"
#include "services/fm_help.h"
#include "services/settings_face.h"
#include "shell/main_form.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QImageReader>
#include <QTemporaryDir>

TfmExportDocuments* fmExportDocuments = nullptr;

namespace {

// The index in the result is the row in the list, so the order in which the lists were filled
// gives each tick its meaning.
QVector<bool> ticksOf(const QListWidget* list) {
    QVector<bool> ticks;
    for (int i = 0; i < list->count(); ++i)
        ticks << (list->item(i)->checkState() == Qt::Checked);
    return ticks;
}

void fillCheckList(QListWidget* list, const QStringList& captions, const QVector<bool>& ticks) {
    // setCheckState would fire itemChanged for each row and run cbSelectPagesClickCheck on a
    // half-filled list.
    const QSignalBlocker quiet(list);
    list->clear();
    for (int i = 0; i < captions.size(); ++i) {
        auto* item = new QListWidgetItem(captions[i], list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        // The ticks may be fewer than the captions; rows past their end start unticked. Three
        // captions with one true tick give one ticked row and two unticked ones.
        item->setCheckState(i < ticks.size() && ticks[i] ? Qt::Checked : Qt::Unchecked);
    }
}

// Signals stay on here, so ticking the section list runs cbSelectPagesClickCheck for each row that
// changes.
void tickAll(QListWidget* list) {
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(Qt::Checked);
}

QStringList planCaptions(const TfmMainForm& m) {
    QStringList captions;
    // Starts at 1 to pass over the tab that is not a plan, so caption 0 is the text of tab 1.
    for (int i = 1; i < m.pcPlans->count(); ++i)
        captions << m.pcPlans->tabText(i);
    return captions;
}

// An unset name and a missing file both come back empty, so callers need only one isEmpty test.
QString existingFile(const QString& file) {
    return !file.isEmpty() && fileExists(file) ? file : QString();
}

// Callers append file names directly to the result. An empty folder would turn into a lone
// backslash, so workFolder returns before this call when it has no folder.
QString withSeparator(const QString& folder) {
    return folder.endsWith(QLatin1Char('\\')) ? folder : folder + QLatin1Char('\\');
}

} // namespace

TfmExportDocuments::TfmExportDocuments(QWidget* parent)
    : TForm(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("fmExportDocuments");
    setCaption("Export to PDF or JPG file");
    buildControls();
    // FormCreate: the PDF button's caption and the two export tables.
    btExportToPDF->setText("Export direct\nto PDF File");
    // Both tables are made once and passed by pointer to the data compilation and to each export's
    // DocumentReport.
    vtPublishedAdditionalItems = new VirtualTable("vtPublishedAdditionalItems", this);
    definePublishedAdditionalItemsFields(*vtPublishedAdditionalItems);
    vtPublishedAdditionalItems->open();
    vtProjectNotesURLs = new VirtualTable("vtProjectNotesURLs", this);
    defineProjectNotesURLsFields(*vtProjectNotesURLs);
    vtProjectNotesURLs->open();
}

TfmExportDocuments::~TfmExportDocuments() {
    // The global is cleared only if it points at this window, so destroying another instance
    // leaves it alone.
    if (fmExportDocuments == this)
        fmExportDocuments = nullptr;
}

// Lays out four columns: sections, plans, PDF and print options, JPEG options. The signals are
// connected at the end, so giving the controls their starting values runs none of the handlers.
void TfmExportDocuments::buildControls() {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(10, 8, 10, 8);
    grid->setHorizontalSpacing(12);

    makeControl(NAMED(Label1), this, "Select contents to include");
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    grid->addWidget(Label1, 0, 0, 1, 2);

    makeControl(NAMED(Label2), this, "Document Sections ...");
    grid->addWidget(Label2, 1, 0);
    makeControl(NAMED(cbSelectPages), this);
    grid->addWidget(cbSelectPages, 2, 0);
    makeControl(NAMED(btCheckAllPages), this, "All");
    grid->addWidget(btCheckAllPages, 3, 0, Qt::AlignLeft);

    makeControl(NAMED(Label3), this, "Plans ...");
    grid->addWidget(Label3, 1, 1);
    makeControl(NAMED(cbSelectPlanTabs), this);
    grid->addWidget(cbSelectPlanTabs, 2, 1);
    auto* planButtons = new QHBoxLayout;
    makeControl(NAMED(btCheckAllTabs), this, "All");
    makeControl(NAMED(btPlansOnly), this, "Plans Only");
    planButtons->addWidget(btCheckAllTabs);
    planButtons->addWidget(btPlansOnly);
    planButtons->addStretch(1);
    grid->addLayout(planButtons, 3, 1);

    // Hidden and not placed in the grid; ExportToFile writes the letters of the chosen sections
    // into it.
    makeControl(NAMED(lbPageInclusions), this, "Page Inclusions")->hide();
    makeControl(NAMED(lbComponentListPrice), this);
    lbComponentListPrice->setFont(bold);
    grid->addWidget(lbComponentListPrice, 4, 0, 1, 2);

    makeControl(NAMED(plExportToPDF), this);
    plExportToPDF->setFrameShape(QFrame::StyledPanel);
    auto* pdf = new QVBoxLayout(plExportToPDF);
    makeControl(NAMED(Label5), plExportToPDF, "PDF and Print Options ...");
    pdf->addWidget(Label5);
    makeControl(NAMED(rgExportPDFPageSize), plExportToPDF, "Plan Page Size ...");
    // The order matters: configureReport takes index 1 as A3.
    rgExportPDFPageSize->setItems({"A4", "A3"});
    rgExportPDFPageSize->setItemIndex(0);
    pdf->addWidget(rgExportPDFPageSize);
    pdf->addStretch(1);
    makeControl(NAMED(btExportToPrint), plExportToPDF, "Export to Printer Includes PDF Option");
    makeControl(NAMED(btExportToPDF), plExportToPDF);
    for (TButton* b : {btExportToPrint, btExportToPDF}) {
        b->setMinimumHeight(44);
        pdf->addWidget(b);
    }
    grid->addWidget(plExportToPDF, 1, 2, 3, 1);

    makeControl(NAMED(plExportToJPG), this);
    plExportToJPG->setFrameShape(QFrame::StyledPanel);
    auto* jpg = new QVBoxLayout(plExportToJPG);
    makeControl(NAMED(Label4), plExportToJPG, "JPG Options ...");
    jpg->addWidget(Label4);
    makeControl(NAMED(rgResolution), plExportToJPG, "Resolution ...");
    // writeOutput reads the index, not the caption: 1 means 600 dpi, anything else 200.
    rgResolution->setItems({"Screen (200 dpi)", "Print (600 dpi)"});
    rgResolution->setItemIndex(0);
    jpg->addWidget(rgResolution);
    makeControl(NAMED(rgFileFormat), plExportToJPG, "File Format ...");
    // Index 1 makes writeOutput ask for a file per page.
    rgFileFormat->setItems({"All Pages in One File", "Sepratae file per Page"});
    rgFileFormat->setItemIndex(0);
    jpg->addWidget(rgFileFormat);
    jpg->addStretch(1);
    makeControl(NAMED(btExportToJPG), plExportToJPG, "Export to JPG File");
    btExportToJPG->setMinimumHeight(44);
    jpg->addWidget(btExportToJPG);
    grid->addWidget(plExportToJPG, 1, 3, 3, 1);

    auto* bottom = new QHBoxLayout;
    makeControl(NAMED(cbOpenPDFOnCompletion), this, "Open Export file on completion");
    cbOpenPDFOnCompletion->setChecked(true);
    makeControl(NAMED(btHelp), this, "Help");
    btHelp->setToolTip("Help");
    makeControl(NAMED(btCancel), this, "Cancel");
    bottom->addWidget(cbOpenPDFOnCompletion);
    bottom->addStretch(1);
    bottom->addWidget(btHelp);
    bottom->addWidget(btCancel);
    grid->addLayout(bottom, 4, 2, 1, 2);

    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    // Row 2 holds both check lists and is the only stretching row, so height added by growToLists
    // goes to the lists.
    grid->setRowStretch(2, 1);
    resize(868, 315);

    connect(btExportToPDF, &QPushButton::clicked, this, [this] { btExportToPDFClick(); });
    connect(btExportToJPG, &QPushButton::clicked, this, [this] { btExportToJPGClick(); });
    connect(btExportToPrint, &QPushButton::clicked, this, [this] { btExportToPrintClick(); });
    connect(btCancel, &QPushButton::clicked, this, [this] { btCancelClick(); });
    connect(btHelp, &QPushButton::clicked, this, [this] { btHelpClick(); });
    connect(btCheckAllPages, &QPushButton::clicked, this, [this] { btCheckAllPagesClick(); });
    connect(btCheckAllTabs, &QPushButton::clicked, this, [this] { btCheckAllTabsClick(); });
    connect(btPlansOnly, &QPushButton::clicked, this, [this] { btPlansOnlyClick(); });
    // itemChanged fires for changes made by code as well as by the user, which is why code that
    // sets these ticks blocks signals when the handler must not run.
    connect(cbSelectPages, &QListWidget::itemChanged, this, [this] { cbSelectPagesClickCheck(); });
    pressableLabel(lbComponentListPrice, [this] { lbComponentListPriceClick(); });
}

// The window hides when it loses activation, except during an export, when its own dialogs and
// progress display may take the activation away. The base class still receives the event.
bool TfmExportDocuments::event(QEvent* e) {
    if (e->type() == QEvent::WindowDeactivate && isVisible() && !exporting_)
        FormDeactivate();
    return TForm::event(e);
}

// Only hides; unlike btCancelClick it does not ask the main form to restore itself.
void TfmExportDocuments::FormDeactivate() {
    hide();
}

QVector<bool> TfmExportDocuments::sectionTicks() const {
    return ticksOf(cbSelectPages);
}

QVector<bool> TfmExportDocuments::planTicks() const {
    return ticksOf(cbSelectPlanTabs);
}

// Changes only the enabled state and the text colour. The ticks stay as they are, so a list that
// is enabled again shows the earlier choice.
void TfmExportDocuments::setPlanListEnabled(bool enabled) {
    cbSelectPlanTabs->setEnabled(enabled);
    QPalette palette = cbSelectPlanTabs->palette();
    // Setting the colour without naming a group applies it to the active, inactive and disabled
    // states alike.
    palette.setColor(QPalette::Text, enabled ? QApplication::palette().color(QPalette::WindowText)
                                             : QColor(0x80, 0x80, 0x80));
    cbSelectPlanTabs->setPalette(palette);
}

// fillCheckList blocks the signals that would normally switch the plan list, so its enabled state
// is set here by hand. With planListEnabled false the plan list is emptied as well as greyed, and
// planTicks then returns an empty vector.
void TfmExportDocuments::setLists(const ExportListsState& state) {
    fillCheckList(cbSelectPages, documentSectionCaptions(), state.sections);
    QStringList plans = fmMainForm ? planCaptions(*fmMainForm) : QStringList();
    fillCheckList(cbSelectPlanTabs, state.planListEnabled ? plans : QStringList(), state.plans);
    setPlanListEnabled(state.planListEnabled);
    btCheckAllTabs->setEnabled(state.planListEnabled);
}

// Rebuilds the window's choices from the settings and the main form, replacing ticks left from an
// earlier showing. Without a main form or settings it leaves everything unchanged.
void TfmExportDocuments::FormActivate() {
    if (!fmMainForm || !settingsAvailable())
        return;
    TfmMainForm& m = *fmMainForm;
    const int planCount = m.pcPlans->count() - 1;

    // Set back to A4 before the group may be disabled; otherwise a greyed-out A3 from an earlier
    // showing would still reach configureReport.
    rgExportPDFPageSize->setItemIndex(0);
    rgExportPDFPageSize->setEnabled(planLayoutOption() == 0);
    lbComponentListPrice->setText(componentListPriceLabel(m.rgPriceInCompList->ItemIndex(),
                                                          m.cbExtendedinCompList->isChecked()));

    // A main form button with Tag 1 requests a preset choice. The first match wins, in the order
    // of the tests, so an order request goes before a component list request.
    QuickExport quick = QuickExport::None;
    if (m.btSaveOrderToPDF && m.btSaveOrderToPDF->Tag == 1)
        quick = QuickExport::Order;
    else if (m.btSaveComponentListToPDF && m.btSaveComponentListToPDF->Tag == 1)
        quick = QuickExport::ComponentList;
    else if (m.btSaveCoCtoPDF && m.btSaveCoCtoPDF->Tag == 1)
        quick = QuickExport::Certificate;
    // All the tags are cleared, not just the matching one, so a request counts for one activation
    // only.
    for (TButton* b : {m.btSaveOrderToPDF, m.btSaveComponentListToPDF, m.btSaveCoCtoPDF})
        if (b)
            b->Tag = 0;

    const ExportListsState state =
        exportListsOnActivation(documentSectionDefaults(), planCount, quick);
    if (state.tickSettingsPlans)
        setPlansSectionDefault(true);
    setLists(state);
    growToLists();
    MakeSureLogosAreBitmaps();
}

// Enlarges the window until the longer list shows all its rows without scrolling.
void TfmExportDocuments::growToLists() {
    const int n = qMax(cbSelectPages->count(), cbSelectPlanTabs->count());
    // sizeHintForRow gives -1 for an empty list; the floor of 1 keeps the division below from
    // failing.
    const int itemHeight = qMax(1, cbSelectPages->sizeHintForRow(0));
    // Applies any pending layout first, so that height() below is the real height of the list and
    // not an outdated one.
    if (layout())
        layout()->activate();
    // The lists grow with the window; the window never gets smaller again.
    const int wanted = itemHeight * n + 2 * cbSelectPages->frameWidth();
    if (wanted > cbSelectPages->height()) {
        // Rounds up to whole rows. With rows of 18 pixels, a list 150 high and 200 wanted, (50 +
        // 17) / 18 gives 3 steps, so the window grows by 54.
        const int steps = (wanted - cbSelectPages->height() + itemHeight - 1) / itemHeight;
        resize(width(), height() + steps * itemHeight);
    }
}

// Runs for a change to any section row but looks only at the plans row, whose tick decides whether
// the plan list can be used.
void TfmExportDocuments::cbSelectPagesClickCheck() {
    if (cbSelectPages->count() <= plansSection || !fmMainForm)
        return;
    QListWidgetItem* plans = cbSelectPages->item(plansSection);
    const bool anyPlan = fmMainForm->pcPlans->count() > 1;
    if (plans->checkState() == Qt::Checked) {
        if (anyPlan) {
            setPlanListEnabled(true);
        } else {
            // With no plan to export the tick is taken back; without the blocker this change would
            // enter the handler again.
            const QSignalBlocker quiet(cbSelectPages);
            plans->setCheckState(Qt::Unchecked);
        }
    } else {
        setPlanListEnabled(false);
    }
}

void TfmExportDocuments::btCheckAllPagesClick() {
    // The handler runs during this, so in a project without plans the tick on the plans row comes
    // off again at once.
    tickAll(cbSelectPages);
}

void TfmExportDocuments::btCheckAllTabsClick() {
    tickAll(cbSelectPlanTabs);
}

// Copies the current choices into a state, lets exportPlansOnly change it, and writes the section
// ticks back. The plan ticks in the state are not written back, since every plan is ticked at the
// end.
void TfmExportDocuments::btPlansOnlyClick() {
    const int planCount = fmMainForm ? fmMainForm->pcPlans->count() - 1 : 0;
    ExportListsState state;
    state.sections = sectionTicks();
    state.plans = planTicks();
    state.planListEnabled = cbSelectPlanTabs->isEnabled();
    exportPlansOnly(state, planCount);
    {
        // Blocked so that the handler does not switch the plan list row by row; the list is
        // enabled below instead.
        const QSignalBlocker quiet(cbSelectPages);
        for (int i = 0; i < cbSelectPages->count(); ++i)
            cbSelectPages->item(i)->setCheckState(state.sections.value(i) ? Qt::Checked
                                                                          : Qt::Unchecked);
    }
    if (state.planListEnabled && planCount > 0)
        setPlanListEnabled(true);
    tickAll(cbSelectPlanTabs);
}

void TfmExportDocuments::lbComponentListPriceClick() {
    TfmMainForm* m = fmMainForm;
    if (!m)
        return;
    m->pcPlans->setCurrentWidget(m->tsProjectDetails);
    m->pcSummaries->setCurrentWidget(m->tsPriceInformation);
    m->pcPriceInformation->setCurrentWidget(m->tsSumByPrice);
    m->pcPriceInformation->setFocus();
}

void TfmExportDocuments::btCancelClick() {
    hide();
    RestoreAfterSnapshot();
}

void TfmExportDocuments::btHelpClick() {
    if (fmHelp)
        fmHelp->OpenWebsiteWindow("insights/#project-export");
}

void TfmExportDocuments::RestoreAfterSnapshot() {
    if (fmMainForm)
        fmMainForm->RestoreAfterSnapshot();
}

// Leaves at most one button with Tag 1, which is what exportMode relies on.
void TfmExportDocuments::setExportMode(TButton* pressed) {
    for (TButton* b : {btExportToPDF, btExportToJPG, btExportToPrint})
        b->Tag = b == pressed ? 1 : 0;
}

// PDF is the fallback, so it also applies before any button has been pressed.
ExportMode TfmExportDocuments::exportMode() const {
    if (btExportToJPG->Tag == 1)
        return ExportMode::Jpeg;
    if (btExportToPrint->Tag == 1)
        return ExportMode::Print;
    return ExportMode::Pdf;
}

void TfmExportDocuments::btExportToPDFClick() {
    setExportMode(btExportToPDF);
    ExportToFile();
}

void TfmExportDocuments::btExportToJPGClick() {
    setExportMode(btExportToJPG);
    ExportToFile();
}

void TfmExportDocuments::btExportToPrintClick() {
    setExportMode(btExportToPrint);
    ExportToFile();
}

// The folder is made at first need and kept in work_, so the logos converted at activation and the
// files of later exports share it. QTemporaryDir deletes it with its contents when work_ is
// destroyed. An empty result means it could not be made.
QString TfmExportDocuments::workFolder() {
    if (!work_) {
        work_ = std::make_unique<QTemporaryDir>(QDir::tempPath() +
                                                QStringLiteral("/Quorvantide-export-XXXXXX"));
        if (!work_->isValid()) {
            // Dropping the failed object lets the next call try again instead of returning a path
            // that does not exist.
            work_.reset();
            return QString();
        }
    }
    return withSeparator(storedPath(work_->path()));
}

// Only forms the path, with its closing backslash; the folder is not created here.
QString TfmExportDocuments::snapshotFolder() {
    const QString folder = workFolder();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("Snapshots\\");
}

// Puts a bitmap copy of each logo into the work folder under a fixed name. It runs at every
// activation, so logos changed in the settings are picked up the next time the window is used.
void TfmExportDocuments::MakeSureLogosAreBitmaps() {
    if (!settingsAvailable())
        return;
    const QString folder = workFolder();
    if (folder.isEmpty())
        return;
    // Paired by position with temporaryLogoNames(), so the order here must match the order of
    // those names.
    const QString logos[] = {stripLogoFile(), blockLogoFile(), leftTitleLogoFile(),
                             rightTitleLogoFile()};
    const QStringList& names = temporaryLogoNames();
    for (int i = 0; i < names.size(); ++i) {
        const QString target = folder + names[i];
        // Deleted before the source is even looked at, so a logo since removed or no longer
        // readable leaves no old copy behind.
        deleteFile(target);
        // A name beyond the end of the logo array gets no source: its old file is deleted and
        // nothing is written.
        const QString source = i < int(std::size(logos)) ? logos[i] : QString();
        if (source.isEmpty() || !fileExists(source))
            continue;
        QImageReader reader(nativePath(source));
        if (source.endsWith(QLatin1String("gif")))
            reader.setFormat("gif");
        // Applies the orientation stored in the picture, which the bitmap would otherwise lose.
        reader.setAutoTransform(true);
        const QImage picture = reader.read();
        // Checked and whole or not at all: a logo cut short by a full disk is left out instead.
        if (!picture.isNull())
            picture_editing::saveBitmap(picture.convertToFormat(QImage::Format_RGB32), target,
                                        nullptr);
    }
}

// The snapshots of the ticked plans, in tab order, each written into the work folder and named
// in its plan row with its page number; false when one could not be made (the reason was told).
bool TfmExportDocuments::takePlanSnapshots(ExportCleanup& cleanup, const QVector<bool>& plans,
                                           PlanSnapshots& taken, WorkProgress& progress) {
    // Relies on ExportToFile having checked that the main form exists and that there is at least
    // one plan.
    TfmMainForm& m = *fmMainForm;
    const QString projectName = m.edProjectName->text();
    const int planCount = m.pcPlans->count() - 1;
    VirtualTable& planRows = *m.vtPlanDetails;
    // setCurrentIndex does nothing for the tab already shown; going through tab 0 makes the move
    // to tab 1 a real change.
    m.pcPlans->setCurrentIndex(0);
    m.pcPlans->setCurrentIndex(1);
    // The loop below steps by record number while posting changes. Ordering by a field it does not
    // write keeps the rows from moving under it.
    planRows.setIndexFieldNames(QStringLiteral("TabSheetNumber"));
    for (int row = 1; row <= planRows.recordCount(); ++row) {
        planRows.setRecNo(row);
        planRows.edit();
        // Cleared on every row because ExportToFile later picks the plan pages by a filled
        // snapshot name; a leftover from before would add a page.
        planRows.setValue("TabSheetSnapshot", QString());
        planRows.setValue("PageNumber", 0);
        planRows.post();
    }
    for (int i = 1; i <= planCount; ++i) {
        progress.update(
            QStringLiteral("Taking the snapshot of plan %1 of %2 ...").arg(i).arg(planCount), i - 1,
            planCount);
        // The legend and the picture are composed without being told which plan is meant, so the
        // plan has to be the current tab first.
        m.pcPlans->setCurrentIndex(i);
        PlanPage* page = m.ActivePlanPage();
        // The order of the tests matters: locate moves to the plan's row, and the edit below
        // writes to that row. Plan 3 is checked against plans.value(2). A ticked plan without a
        // row is passed over.
        if (page && plans.value(i - 1) && planRows.locate("TabSheetNumber", page->Tag)) {
            m.CompileTabLegend();
            page->update();
            QImage snapshot;
            if (!m.CompileExportImage(snapshot))
                return false; // the composition told why
            // The picture keeps this snapshot until the next one replaces it; the last is freed
            // when the export ends.
            m.imPrintImage->setPicture(snapshot);
            const QString file = cleanup.snapshotFile(projectName, i);
            QString reason;
            if (!picture_editing::saveBitmap(snapshot, file, &reason)) {
                Dialogs::message(MsgKind::Error,
                                 "The plan picture could not be written:\n\n" + nativePath(file) +
                                     "\n\n" + reason,
                                 mbOK);
                return false;
            }
            planRows.edit();
            planRows.setValue("TabSheetSnapshot", file);
            // The tab number serves as page number, so plans left out leave gaps: ticking plans 1
            // and 3 gives pages 1 and 3, while the other rows keep 0.
            planRows.setValue("PageNumber", i);
            planRows.post();
            ++taken.count;
            taken.lastPlanName = planRows.asString("TabSheetCaption");
        }
        m.plComponentLegend->lower();
    }
    m.pcPlans->setCurrentIndex(cleanup.rememberedPage());
    // Switched only after all page numbers are written, so that the taken plans follow one another
    // in tab order.
    planRows.setIndexFieldNames(QStringLiteral("PageNumber"));
    // Record numbers start at 1, so 0 means there is no row to return to, and a number past the
    // last row is ignored.
    if (cleanup.rememberedRow() > 0 && cleanup.rememberedRow() <= planRows.recordCount())
        planRows.setRecNo(cleanup.rememberedRow());
    return true;
}

// The report's datasets, its section and logo choices and the plan pages' title block, from the
// settings and the project's rows.
void TfmExportDocuments::configureReport(const DocumentSections& chosen, int priceOption) {
    TfmMainForm& m = *fmMainForm;
    // Each export frees the report as it ends, so this builds a new one for the current run.
    if (!report_)
        report_ =
            std::make_unique<DocumentReport>(m, vtPublishedAdditionalItems, vtProjectNotesURLs);
    VirtualTable& parameters = *m.vtReportParamaters;
    // The logo names are read from the current row, so the table is placed on its first row
    // beforehand.
    parameters.first();
    DocumentChoices choices;
    choices.sections = chosen;
    choices.priceInCompList = priceOption;
    choices.extendedInCompList = m.cbExtendedinCompList->isChecked();
    choices.classicPlanLayout = planLayoutOption() == 1;
    // A logo or signature whose file has gone missing is treated like one never set.
    choices.blockLogo = existingFile(parameters.asString("CompanyBlockLogoFile"));
    choices.stripLogo = existingFile(parameters.asString("CompanyStripLogoFile"));
    choices.certificateLogo = existingFile(certificateLogo());
    choices.signature = existingFile(cocSignature());
    choices.tickFolder = componentImageFolder();

    TitledPlanInput titled;
    titled.lineWidthText = titleLineWidthText();
    titled.lineColour = colorFromStored(titleLineColour());
    titled.titleBlockHeightText = titleBlockHeightText();
    titled.a3 = rgExportPDFPageSize->ItemIndex() == 1;
    // A title logo needs both its setting switched on and a file that exists; failing either, it
    // is empty and its flag below is false.
    const QString leftLogo = leftTitleLogoActive()
                                 ? existingFile(parameters.asString("PlanTitleLeftHandLogo"))
                                 : QString();
    const QString rightLogo = rightTitleLogoActive()
                                  ? existingFile(parameters.asString("PlanTitleRightHandLogo"))
                                  : QString();
    titled.leftLogo = !leftLogo.isEmpty();
    titled.rightLogo = !rightLogo.isEmpty();
    // A logo that is not set has no size; a reader of no file would only warn about it.
    const auto logoSize = [](const QString& logo) {
        return logo.isEmpty() ? QSize() : QImageReader(nativePath(logo)).size();
    };
    titled.leftLogoSize = logoSize(leftLogo);
    titled.rightLogoSize = logoSize(rightLogo);
    titled.titlesPosition = titlesPosition();
    titled.titles = titleItemSettings(*planTitleSettings());
    report_->configure(choices, titled, leftLogo, rightLogo);
}

void TfmExportDocuments::ExportToFile() {
    // The dialogs and the progress display can let further clicks through while an export runs;
    // the flag turns those away.
    if (exporting_ || !fmMainForm || !settingsAvailable())
        return;
    exporting_ = true;
    // Resets the flag on every return. Declared ahead of freeAtEnd and cleanup, it is destroyed
    // after them, so no new export can start before everything is restored.
    struct Running {
        bool& flag;
        ~Running() { flag = false; }
    } running{exporting_};
    TfmMainForm& m = *fmMainForm;
    const ExportMode mode = exportMode();
    // The ticks are copied once at the start, so the whole run works from the same choice.
    const QVector<bool> sections = sectionTicks();
    const QVector<bool> plans = planTicks();
    lastOutputFiles_.clear();
    const QString snapshotsAt = snapshotFolder();
    if (snapshotsAt.isEmpty()) {
        Dialogs::message(MsgKind::Error,
                         "The documents cannot be exported: no folder for their working files "
                         "could be made in the temporary folder " +
                             QDir::tempPath(),
                         mbOK);
        return;
    }

    // The snapshots and the pages are large (a snapshot of a plan of 3000 x 2000 is 24 MB): the
    // report's copies and the last snapshot the print picture holds are freed once the export
    // has ended, and with them the memory the export used, which the heap would otherwise keep.
    // Declared first, so it runs last.
    struct FreeAtEnd {
        // Refers to the member itself, which is still empty at this point, so the report
        // configureReport creates later is the one freed.
        std::unique_ptr<DocumentReport>& report;
        TImage* snapshot = nullptr;
        ~FreeAtEnd() {
            report.reset();
            if (snapshot)
                snapshot->clearPicture();
            returnFreedMemory();
        }
    } freeAtEnd{report_};
    // Everything changed from here on is put back when this function ends, however it ends.
    ExportCleanup cleanup(
        m, *m.pcPlans,
        [&m] {
            // Taking snapshots compiles the legend for other plans, so it is compiled again for
            // the plan on show, if there is one and btViewLegend has Tag 1.
            if (m.ActivePlanPage() && m.btViewLegend->Tag == 1)
                m.CompileTabLegend();
        },
        *this, snapshotsAt);
    const QString projectName = m.edProjectName->text();
    const int planCount = m.pcPlans->count() - 1;
    const bool withPlans = sections.value(plansSection) && planCount > 0;

    // The output name and the file are asked for before any work, so that a cancelled dialog
    // costs nothing and writes nothing.
    const PlanSnapshots planned = withPlans ? plannedSnapshots(plans) : PlanSnapshots{};
    const QString outputName =
        exportOutputName(projectName, planCount, planned.count, planned.lastPlanName);
    QString file;
    if (mode != ExportMode::Print) {
        file = askOutputFile(mode, outputName);
        if (file.isEmpty())
            return;
        // A PDF is one file, known now: whether it may be replaced is asked before the work too.
        if (mode == ExportMode::Pdf && !mayReplace({file}))
            return;
    }
    // Created only after the questions are answered, so it does not appear over them, and
    // destroyed before the cleanup runs.
    WorkProgress progress(&m, QStringLiteral("Exporting documents ..."));

    // The snapshots of the chosen plans.
    PlanSnapshots snapshots;
    // Set before the first snapshot, so the picture is cleared even when a later plan fails.
    if (withPlans)
        freeAtEnd.snapshot = m.imPrintImage;
    if (withPlans && !takePlanSnapshots(cleanup, plans, snapshots, progress))
        return;
    // The grid put back and the busy cursor shown while the documents are made.
    cleanup.restoreGrid();
    cleanup.showBusyCursor();

    // The report data, and the component lists in the order the settings give.
    const QString letters = exportSectionLetters(sections);
    lbPageInclusions->setText(letters);
    // From here on the sections are known by their letters instead of their list positions; 'L'
    // governs the component lists below.
    const DocumentSections chosen{letters};
    compileDocumentReportData(m, chosen, vtPublishedAdditionalItems, vtProjectNotesURLs,
                              workFolder());
    // The option decides which table carries the component list, and only that one is sorted: 0
    // takes vtListByTypeAndComment, 1 or more takes vtSumByTypeAndPrice.
    const int priceOption = m.rgPriceInCompList->ItemIndex();
    if (chosen.has('L')) {
        if (priceOption > 0)
            m.vtSumByTypeAndPrice->setIndexFieldNames(
                componentListWithPriceOrder(legendSortOption()));
        else
            m.vtListByTypeAndComment->setIndexFieldNames(componentListOrder(legendSortOption()));
    }

    // Pages, bands and pictures.
    configureReport(chosen, priceOption);

    // The links of a PDF.
    QHash<int, QString> addresses;
    if (mode == ExportMode::Pdf) {
        addresses = componentLinkAddresses(*m.vtComponents);
        // Set only after configureReport, which creates the report. The callback holds the local
        // address table by reference, so it is removed again once the output is written.
        report_->beforePrint = [&m, &addresses, this](ReportView& view) {
            applyExportLink(view, m, vtProjectNotesURLs, addresses);
        };
    } else {
        report_->beforePrint = nullptr;
    }

    // The plan pages list exactly the plans taken.
    VirtualTable& planRows = *m.vtPlanDetails;
    // takePlanSnapshots empties this field on every row and fills it only for the plans it took,
    // so those rows alone pass.
    planRows.setFilterPredicate(
        [](const VirtualTable& t) { return !t.asString("TabSheetSnapshot").isEmpty(); });
    planRows.setFiltered(true);

    writeOutput(*report_, mode, outputName, file, progress);
    report_->beforePrint = nullptr;
    // cleanup puts the rest back as it goes.
}

// Works out in advance what takePlanSnapshots will count, because the output name is needed before
// any snapshot exists. It reads rows by number, so neither the current tab nor the current row
// moves. Both must choose plans by the same rules, or the name would not fit the contents. With
// plans 1 and 3 ticked, the count is 2 and the name is that of plan 3.
TfmExportDocuments::PlanSnapshots
TfmExportDocuments::plannedSnapshots(const QVector<bool>& plans) const {
    const TfmMainForm& m = *fmMainForm;
    const VirtualTable& planRows = *m.vtPlanDetails;
    const int numberField = planRows.fieldIndex("TabSheetNumber");
    const int captionField = planRows.fieldIndex("TabSheetCaption");
    PlanSnapshots planned;
    for (int i = 1; i < m.pcPlans->count(); ++i) {
        // A tab that is not a plan page gives null here and is left out.
        const auto* page = qobject_cast<const PlanPage*>(m.pcPlans->widget(i));
        if (!page || !plans.value(i - 1))
            continue;
        // The first row of the plan's number, as the snapshots locate it.
        for (int row = 0; row < planRows.recordCount(); ++row)
            if (planRows.valueAt(row, numberField).toInt() == page->Tag) {
                ++planned.count;
                planned.lastPlanName = planRows.textAt(row, captionField);
                break;
            }
    }
    return planned;
}

// An empty result means the dialog was cancelled. The extension is settled here, so the question
// about replacing files is asked about the final name.
QString TfmExportDocuments::askOutputFile(ExportMode mode, const QString& outputName) {
    const ExportFileProposal proposal = exportFileProposal(outputName, mode, quoteFolder());
    const QString file =
        Dialogs::saveFile(Caption(), proposal.file, proposal.filter, SaveFilePrompt::Program);
    return file.isEmpty() ? QString() : withDefaultExtension(file, proposal.extension);
}

// One question, before anything is written, for every file the export replaces (the save
// dialog itself does not ask).
bool TfmExportDocuments::mayReplace(const QStringList& files) {
    // With nothing to replace, the answer is yes without a question. Any reply other than Yes
    // counts as a refusal.
    const QStringList existing = existingFiles(files);
    return existing.isEmpty() ||
           Dialogs::message(MsgKind::Confirmation, replaceFilesQuestion(existing), mbYes | mbNo) ==
               mbYes;
}

// Lays out the pages, then prints them or writes the file. A false result means that nothing more
// is opened and that lastOutputFiles_ stays empty, as ExportToFile left it.
bool TfmExportDocuments::writeOutput(DocumentReport& report, ExportMode mode,
                                     const QString& outputName, const QString& file,
                                     WorkProgress& progress) {
    Report& r = report.frxProjectExport;
    r.title = outputName;
    r.creator = QStringLiteral("Quorvantide");
    r.author = companyName();
    r.subject = QStringLiteral("Quorvantide document export");
    // The pages are laid out once; printing and each file format write these same pages.
    progress.update(QStringLiteral("Laying out the pages ..."), 0, 1);
    const PreparedReport prepared = report.prepare();
    const PageProgress pageDone = [&progress, mode](int done, int pages) {
        progress.update(QStringLiteral("%1 page %2 of %3 ...")
                            .arg(mode == ExportMode::Print ? QStringLiteral("Printing")
                                                           : QStringLiteral("Writing"))
                            .arg(done)
                            .arg(pages),
                        done, pages);
    };

    // Printing asks for no file name.
    if (mode == ExportMode::Print) {
        QString error;
        // A failure that comes with no error text is not reported and counts as finished.
        if (!printReport(prepared, Caption(), &error, nullptr, pageDone) && !error.isEmpty()) {
            Dialogs::message(MsgKind::Error, "The document could not be printed:\n\n" + error,
                             mbOK);
            return false;
        }
        return true;
    }
    JpegOptions options;
    options.dpi = rgResolution->ItemIndex() == 1 ? 600 : 200;
    options.filePerPage = rgFileFormat->ItemIndex() == 1;
    // A JPEG too tall for one picture writes a file per page too, so its files are known once
    // the pages are.
    const bool filePerPage =
        mode == ExportMode::Jpeg && jpegWritesFilePerPage(prepared.pages, options);
    // For a PDF this was asked before the work began; for JPEG the list of files depends on the
    // page count. It still comes before the first file is written.
    if (mode == ExportMode::Jpeg &&
        !mayReplace(exportOutputFiles(file, mode, prepared.pages, options)))
        return false;

    if (mode == ExportMode::Pdf) {
        if (!saveReportAsPdf(prepared, file, pageDone))
            return false;
        // Recorded only after the writing has succeeded, so the list never names files of a failed
        // export.
        lastOutputFiles_ = {file};
    } else {
        const JpegResult result = saveReportAsJpeg(prepared, file, options, pageDone);
        if (!result.ok)
            return false;
        lastOutputFiles_ = result.files;
    }

    if (cbOpenPDFOnCompletion->isChecked()) {
        // With a file per page the chosen name need not exist as a file, so the folder is opened
        // instead. This holds even for a single page when a file per page applies.
        if (mode == ExportMode::Jpeg && (filePerPage || lastOutputFiles_.size() > 1))
            openDocument(extractFilePath(file), WhenUnopened::SayWhereWritten);
        else if (fileExists(file))
            openDocument(file, WhenUnopened::SayWhereWritten);
        else
            Dialogs::message(MsgKind::Error, "Export file : " + nativePath(file) + " not found",
                             mbOK);
    }
    return true;
}
