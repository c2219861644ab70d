// Opening a project file: the whole file is read and checked first; only then is the open
// project replaced, table by table and control by control, under the reading busy flag.
#include "catalogue/fm_edit_component_details.h"
#include "catalogue/fm_sub_component_prices.h"
#include "common/number_text.h"
#include "common/paths.h"
#include "common/shared_numbers.h"
#include "common/text_file.h"
#include "model/project_file_names.h"
#include "plan/component_glyphs.h"
#include "plan/plan_commands.h"
#include "plan/plan_frame.h"
#include "plan/plan_geometry.h"
#include "platform/dialogs/dialogs.h"
#include "platform/table/virtual_table.h"
#include "project/change_tally.h"
#include "project/fm_wait_for_load.h"
#include "project/project_file_reader.h"
#include "project/project_file_writer.h"
#include "project/project_record_controls.h"
#include "project/project_table_fill.h"
#include "services/settings_face.h"
#include "shell/main_form.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QSignalBlocker>
#include <QTextCursor>

namespace {

// Repaints the progress window after a record, at most every few milliseconds, so that a large
// project is not slowed down by painting each of its rows.
class Progress {
public:
    void show() {
        fmWaitForLoad->show();
        fmWaitForLoad->raise();
        fmWaitForLoad->repaint();
        clock_.start();
    }
    void repaintSoon() {
        if (clock_.elapsed() < 40)
            return;
        fmWaitForLoad->repaint();
        clock_.restart();
    }
    // The counts are shown when the window is repainted, and once more by showRecords. Told for
    // every row, the clock is read at every 64th only.
    void records(int plans, int items) {
        told_ = true;
        plans_ = plans;
        items_ = items;
        if ((++records_ & 63) != 0 || clock_.elapsed() < 40)
            return;
        showRecords();
        repaintSoon();
    }
    void showRecords() {
        if (told_)
            fmWaitForLoad->lbFileProgress->setText("Plans : " + QString::number(plans_) +
                                                   "   Components : " + QString::number(items_));
    }

private:
    QElapsedTimer clock_;
    bool told_ = false;
    int plans_ = 0;
    int items_ = 0;
    unsigned records_ = 0;
};

void setMemoLines(TMemo* memo, const QStringList& lines) {
    // Saving takes the memo's lines back with memoLines, so an empty last line stays.
    memo->setPlainText(memoText(lines));
}

void applyProjectControls(TfmMainForm& f, const StagedProject& p) {
    if (p.hasProjectRecord) {
        f.edProjectMarkup->setText(p.projectMarkup);
        f.lbLastSaveTime->setText(p.lastSaveTime);
        f.cbProjectReference->setEditText(p.projectReference);
        f.cbIncludeSpecialPricesInMarginCalculations->setChecked(p.includeSpecialPrices);
    }
    QHash<QString, TEdit*> clientEdits;
    const QVector<TEdit*> edits = clientDetailEdits(f);
    for (int i = 0; i < ClientDetailKeyCount; ++i)
        clientEdits.insert(QLatin1String(ClientDetailKeys[i]), edits.at(i));
    for (const auto& [key, value] : p.clientDetails)
        if (TEdit* edit = clientEdits.value(key))
            edit->setText(value);
    if (p.priceAdjustmentNotice)
        f.lbProjectPriceAdjustmentNotice->setText(*p.priceAdjustmentNotice);
    if (p.additionalItemsTitle)
        f.edAdditionalItemsTitle->setText(*p.additionalItemsTitle);
    if (p.additionalItemsText)
        f.edAdditionalItemsText->setText(*p.additionalItemsText);
    setMemoLines(f.moDescriptionOfWork, p.descriptionOfWork);
    setMemoLines(f.moAdditionalPriceNote, p.additionalPriceNote);
}

void applyCertificate(TfmMainForm& f, const StagedProject& p) {
    const QVector<RecordControl> table = certificateControls(f);
    QHash<QString, QWidget*> controls;
    for (const RecordControl& c : table)
        controls.insert(QLatin1String(c.key), c.control);
    for (const StagedCertificateValue& value : p.certificate) {
        QWidget* control = controls.value(value.key);
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            edit->setText(value.text);
        else if (auto* box = qobject_cast<QCheckBox*>(control))
            box->setChecked(box->isChecked() || value.ticked);
        else if (auto* picker = qobject_cast<QDateEdit*>(control))
            picker->setDate(value.date);
    }
    for (const RecordControl& c : table)
        if (c.kind == RecordKind::Lines)
            setMemoLines(static_cast<TMemo*>(c.control),
                         p.certificateBlocks.value(QLatin1String(c.key)));
}

QString oldFileWarning(const QString& systemName) {
    return QStringList({"This project was last saved with an earlier version",
                        "of " + systemName + " that used the screen dimensions",
                        "to define the plan area to be exported.", "",
                        "The Plan Frame (now used to define the plan export",
                        "area) has been set to the current screen size.", "",
                        "See \"Setting the Plan Frame\" in the Help system."})
        .join(QLatin1Char('\n'));
}

// Replaces the open project by the staged one.
// The staged rows of placed components and line ends are given up to the tables.
void openStagedProject(TfmMainForm& f, const QString& FileSpec, StagedProject& p) {
    for (QWidget* window : {static_cast<QWidget*>(fmEditComponentDetails),
                            static_cast<QWidget*>(fmSubComponentPrices)})
        if (window)
            window->hide();

    f.btFindAProject->Tag = 1;
    f.DeleteAllPlanTabs();
    // The change handlers switch the automatic-save timer on as rows are posted; a message box
    // shown while reading would let it fire on a project only partly built.
    const QSignalBlocker holdAutoSave(f.tiAutoSave);

    for (VirtualTable* table :
         {f.vtPlanDetails, f.vtPlacedComponents, f.vtPlacedLines, f.vtSumByTab,
          f.vtSumByTabAndTypeAndPrice, f.vtSumByType, f.vtSumByTypeAndPrice,
          f.vtListByTypeAndComment, f.vtAdditionalItems, f.vtProjectBOM, f.vtOrderComments})
        if (table)
            table->emptyTable();
    f.vtPlacedComponents->Tag = FirstComponentTag;
    f.vtPlacedLines->Tag = FirstLineEndTag;
    f.dmAddlItemDescription->Tag = 10;

    for (TEdit* edit : clientDetailEdits(f))
        edit->clear();
    for (TMemo* memo :
         {f.moDescriptionOfWork, f.moProjectNotes, f.moProjectNotesURLs, f.moAdditionalPriceNote})
        memo->clear();
    f.pcSummaries->setTabVisible(f.pcSummaries->indexOf(f.tsClientDetails), true);
    f.pcSummaries->setTabVisible(f.pcSummaries->indexOf(f.tsAdditionalItems), true);
    f.BlankCoCFields();

    f.lbLastLoadedOrSavedProjectFileSpec->setText(FileSpec);
    const QString name = projectNameFromFileName(FileSpec);
    f.edProjectName->setText(name);
    f.pcPlans->setTabText(f.pcPlans->indexOf(f.tsProjectDetails), name);
    f.lbProjectLoadOrSaveName->setText(name);

    f.vtPlanDetails->setIndexFieldNames(QString());
    f.pcPlans->Tag = 1;

    fmWaitForLoad->lbFileProgress->clear();
    fmWaitForLoad->lbTabProgress->clear();
    fmWaitForLoad->lbComponentProgress->clear();
    fmWaitForLoad->lbComponentProgress->Tag = 0;
    Progress progress;
    progress.show();

    applyProjectControls(f, p);
    // The placed components of the plans are corrected from the suite as they go in (glyph
    // sizes, lost types), once, so adding the pages posts no row again.
    QHash<int, PlanRowCorrections> corrections;
    for (const PlanRow& plan : p.plans)
        corrections.insert(plan.TabSheetNumber, PlanRowCorrections());
    {
        // The rows read are no change of the user's: they go in uncounted (the tally is set to
        // nothing at the end anyway), and the check for a suite changed by another user, which
        // every counted change makes, follows once for all of them.
        const UncountedCorrections reading;
        ComponentGlyphs glyphs(f);
        fillProjectTablesTakingRows(
            p, f, [&progress](int plans, int items) { progress.records(plans, items); },
            [&corrections, &glyphs](PlacedComponentRow& row) -> std::optional<int> {
                const auto plan = corrections.find(row.TabLocationTag);
                if (plan == corrections.end())
                    return std::nullopt;
                const ComponentGlyphs::Corrected corrected = glyphs.of(row.ComponentTypeID);
                ++plan->rows;
                if (corrected.lost)
                    ++plan->lostTypes;
                if (row.CounterComponentID == CircuitCounterTypeId)
                    ++plan->counters;
                row.ComponentTypeID = corrected.typeId;
                return corrected.glyphSize;
            });
    }
    if ((!p.components.isEmpty() || !p.lineEnds.isEmpty() || !p.additionalItems.isEmpty()) &&
        f.vtComponents && !f.vtComponents->isEmpty())
        f.CheckForComponentUpdates();
    progress.showRecords();
    applyCertificate(f, p);
    if (p.hasNotesSection) {
        setMemoLines(f.moProjectNotes, p.projectNotes);
        setMemoLines(f.moProjectNotesURLs, p.projectNoteUrls);
        f.pcSummaries->setTabText(f.pcSummaries->indexOf(f.tsProjectNotes), "Project Notes");
    }
    if (p.projectNotes.isEmpty())
        f.LoadDefaultNotesFile();

    for (TMemo* memo : {f.moDescriptionOfWork, f.moCertContactDetails, f.moCertDescriptionOfWork,
                        f.moCertHighRisk, f.moProjectNotes, f.moAdditionalPriceNote}) {
        memo->setPlainText(trimWhiteSpace(memo->toPlainText()));
        QTextCursor cursor = memo->textCursor();
        cursor.movePosition(QTextCursor::Start);
        memo->setTextCursor(cursor);
        memo->ensureCursorVisible();
    }

    // One page per plan, in file order; the plan frame follows when it has its own operations.
    if (!p.plans.isEmpty()) {
        fmWaitForLoad->lbCreatingTab->show();
        fmWaitForLoad->lbPlacingComponents->show();
        fmWaitForLoad->lbComponentProgress->show();
        const QString imageFolder = planImageFolder();
        // The components were corrected as they went in, so adding the pages asks no order of
        // them: they take the tag order once, after the last page.
        const RowsCorrectedOnReading corrected(corrections);
        for (const PlanRow& plan : p.plans) {
            fmWaitForLoad->lbTabProgress->setText(plan.TabSheetCaption);
            progress.repaintSoon();
            f.AddPlanTab(plan, planPicturePath(imageFolder, plan.TabSheetImage), false);
            // A frame that follows the screen is set again for this window, then checked.
            if (plan.FrameState == QLatin1String("SCREEN")) {
                f.RunPlanFrameAction(FramePageAtOrigin);
                f.RunPlanFrameAction(FrameCheck);
            }
            fmWaitForLoad->lbComponentProgress->setText(
                QString::number(fmWaitForLoad->lbComponentProgress->Tag));
            progress.repaintSoon();
        }
    }
    f.vtPlacedComponents->setIndexFieldNames("ComponentTag");
    f.vtPlanDetails->setIndexFieldNames("TabSheetNumber");
    f.pcPlans->Tag = p.nextPlanNumber;
    f.setActivePlanPageQuietly(p.plans.isEmpty() ? f.tsProjectDetails : f.pcPlans->widget(1));
    fmWaitForLoad->repaint();
    fmWaitForLoad->hide();

    // Reading counted every row and field as a change; the project as read has none.
    f.ResetChangeTally();
    f.btSaveProject->setEnabled(false);
    f.btNewProject->setEnabled(true);
    // Unless it was read from an automatic save: that is work no save of the user's holds. It
    // stays to be saved, so the closing, a new project and another open ask before dropping it,
    // and the closing deletes the automatic save only once it is saved or given up. The timer
    // waits for the next change: a save now would only write the same file again.
    if (isAutoSaveFile(FileSpec)) {
        f.Tag = 1;
        f.lbAutoSaveTally->setText(QString::number(f.Tag));
        f.btSaveProject->setEnabled(true);
    }
    f.btFindAProject->Tag = 0;

    // The documents can be made with or without plans (a quote of additional items alone).
    setPlanCommandEnabled(f.btExport, true);
    f.btUpdatePrices->show();
    f.pcSummaries->setTabVisible(f.pcSummaries->indexOf(f.tsClientDetails), true);
    f.pcSummaries->setTabVisible(f.pcSummaries->indexOf(f.tsAdditionalItems), true);
    f.pcSummaries->setCurrentWidget(f.tsClientDetails);
    f.vtAdditionalItems->first();
    f.RecalculateProjectTotals();
    f.CalculateProjectBOM();
    if (!p.plans.isEmpty()) {
        f.vtPlanDetails->locate("PageNumber", 1);
        f.SetControlsForPlanTabWithPlan();
    }

    if (p.oldFile)
        Dialogs::message(MsgKind::Warning, oldFileWarning(f.SystemName), mbOK);
    fmWaitForLoad->hide();
}

} // namespace

void TfmMainForm::OpenNominatedProject(const QString& FileSpec) {
    TextLines lines;
    QString tooLarge;
    if (!readTextLines(FileSpec, lines, ProjectFileLimit, &tooLarge)) {
        Dialogs::message(
            MsgKind::Information,
            tooLarge.isEmpty() ? "Cannot Open the file : " + nativePath(FileSpec) : tooLarge, mbOK);
        return;
    }
    ProjectReadGeometry geometry;
    geometry.legendPanelWidth = plComponentLegend ? plComponentLegend->width() : 0;
    geometry.legendRightmost = width() - geometry.legendPanelWidth;
    if (QWidget* page = pcPlans->currentWidget()) {
        geometry.planAreaWidth = page->width();
        geometry.planAreaHeight = page->height();
    }
    // The file is read with the progress window's Cancel offered: until the open project is
    // replaced, stopping leaves it as it was.
    fmWaitForLoad->lbFileProgress->clear();
    fmWaitForLoad->allowCancel(true);
    fmWaitForLoad->show();
    QElapsedTimer sinceEvents; // started at the first check, which hands out events at once
    const auto keepGoing = [&sinceEvents](int) {
        if (!sinceEvents.isValid() || sinceEvents.elapsed() >= 20) {
            QCoreApplication::processEvents();
            sinceEvents.start();
        }
        return !fmWaitForLoad->cancelRequested();
    };
    StagedProject staged;
    ProjectReadError error;
    const bool read = parseProjectFile(lines, geometry, staged, error, keepGoing);
    fmWaitForLoad->allowCancel(false);
    if (!read && error.cancelled) {
        fmWaitForLoad->hide();
        return;
    }
    if (!read) {
        fmWaitForLoad->hide();
        Dialogs::message(MsgKind::Error, projectReadErrorMessage(FileSpec, error), mbOK);
        return;
    }
    openStagedProject(*this, FileSpec, staged);
}
