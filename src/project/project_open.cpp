// Opening a project file: the whole file is read and checked first; only then is the open
// project replaced, table by table and control by control, under the reading busy flag.
#include "catalogue/fm_edit_component_details.h"
#include "catalogue/fm_sub_component_prices.h"
#include "common/number_text.h"
#include "common/text_file.h"
#include "plan/plan_frame.h"
#include "plan/plan_geometry.h"
#include "platform/dialogs/dialogs.h"
#include "platform/table/virtual_table.h"
#include "project/fm_wait_for_load.h"
#include "project/project_file_reader.h"
#include "project/project_record_controls.h"
#include "shell/fm_component_view.h"
#include "shell/main_form.h"
#include "shell/settings_face.h"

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
    void records(int plans, int items) {
        fmWaitForLoad->lbFileProgress->setText("Plans : " + QString::number(plans) +
                                               "   Components : " + QString::number(items));
        repaintSoon();
    }

private:
    QElapsedTimer clock_;
};

void setMemoLines(TMemo* memo, const QStringList& lines) {
    memo->setPlainText(lines.join(QLatin1Char('\n')));
}

// A value, or no value where the file held the writer's text for none.
void setCurrency(VirtualTable& t, const QString& field, const std::optional<Currency>& value) {
    if (value)
        t.setValue(field, QVariant::fromValue(*value));
    else
        t.fieldByName(field).clear();
}

// Descriptions of component types from the suite, looked up once per type.
class SuiteLookup {
public:
    explicit SuiteLookup(TfmMainForm& f) : f_(f) {}

    bool componentDescription(int typeId, QString& description) {
        auto found = descriptions_.constFind(typeId);
        if (found == descriptions_.constEnd()) {
            QString text;
            bool known = hasFields(f_.vtComponents, {"ComponentTypeID", "ComponentDescription"}) &&
                         f_.vtComponents->locate("ComponentTypeID", typeId);
            if (known)
                text = f_.vtComponents->asString("ComponentDescription");
            found = descriptions_.insert(typeId, known ? std::optional<QString>(text)
                                                       : std::optional<QString>());
        }
        if (!found->has_value())
            return false;
        description = found->value();
        return true;
    }

    static bool hasFields(VirtualTable* table, std::initializer_list<const char*> names) {
        if (!table || !table->active())
            return false;
        for (const char* name : names)
            if (table->fieldIndex(name) < 0)
                return false;
        return true;
    }

private:
    TfmMainForm& f_;
    QHash<int, std::optional<QString>> descriptions_;
};

void appendPlans(TfmMainForm& f, const StagedProject& p) {
    VirtualTable& t = *f.vtPlanDetails;
    for (const StagedPlan& plan : p.plans) {
        t.append();
        t.setValue("PageNumber", plan.PageNumber);
        t.setValue("TabSheetNumber", plan.TabSheetNumber);
        t.setValue("TabSheetCaption", plan.TabSheetCaption);
        t.setValue("TabSheetImage", plan.TabSheetImage);
        t.setValue("ImageWidth", plan.ImageWidth);
        t.setValue("ImageHeight", plan.ImageHeight);
        t.setValue("HorizontalOffset", plan.HorizontalOffset);
        t.setValue("VerticalOffset", plan.VerticalOffset);
        t.setValue("ImageZoom", plan.ImageZoom);
        t.setValue("LegendPosition", plan.LegendPosition);
        t.setValue("LegendColumns", plan.LegendColumns);
        t.setValue("CornerTLX", plan.CornerTLX);
        t.setValue("CornerTLY", plan.CornerTLY);
        t.setValue("CornerBRX", plan.CornerBRX);
        t.setValue("CornerBRY", plan.CornerBRY);
        t.setValue("LegendTLX", plan.LegendTLX);
        t.setValue("LegendTLY", plan.LegendTLY);
        t.setValue("FrameState", plan.FrameState);
        t.setValue("MeasurementMtrs", plan.MeasurementMtrs);
        t.setValue("LegendFontSize", plan.LegendFontSize);
        t.setValue("RefreshImage", false);
        t.post();
    }
}

void appendComponents(TfmMainForm& f, const StagedProject& p, Progress& progress) {
    VirtualTable& t = *f.vtPlacedComponents;
    SuiteLookup suite(f);
    const int plans = f.vtPlanDetails->recordCount();
    for (const StagedComponent& c : p.components) {
        QString description = c.ComponentDescription;
        suite.componentDescription(c.ComponentTypeID, description);
        t.append();
        t.setValue("TabLocationTag", c.TabLocationTag);
        t.setValue("TabDescription", c.TabDescription);
        t.setValue("ComponentTag", c.ComponentTag);
        t.setValue("ComponentTypeID", c.ComponentTypeID);
        t.setValue("ComponentDescription", description);
        t.setValue("LocationX", c.LocationX);
        t.setValue("LocationY", c.LocationY);
        setCurrency(t, "StandardRate", c.StandardRate);
        setCurrency(t, "SpecialPrice", c.SpecialPrice);
        t.setValue("PriceComment", c.PriceComment);
        t.setValue("IconRotation", c.IconRotation);
        t.setValue("CounterComponentID", c.CounterComponentID);
        t.setValue("CableSubComponentID", c.CableSubComponentID);
        t.setValue("Relocate", false);
        t.setValue("Name", "Comp" + QString::number(c.ComponentTag));
        t.setValue("CounterComponentCount", 0);
        t.post();
        progress.records(plans, t.recordCount());
    }
}

void appendLineEnds(TfmMainForm& f, const StagedProject& p, Progress& progress) {
    VirtualTable& t = *f.vtPlacedLines;
    const int plans = f.vtPlanDetails->recordCount();
    const int components = f.vtPlacedComponents->recordCount();
    for (const StagedLineEnd& l : p.lineEnds) {
        t.append();
        t.setValue("TabLocationTag", l.TabLocationTag);
        t.setValue("TabDescription", l.TabDescription);
        t.setValue("LineTag", l.LineTag);
        t.setValue("OtherEndTag", l.OtherEndTag);
        t.setValue("LocationX", l.LocationX);
        t.setValue("LocationY", l.LocationY);
        t.setValue("LineWidth", l.LineWidth);
        t.setValue("LineColour", l.LineColour);
        t.setValue("LineStyle", l.LineStyle);
        t.setValue("LinePath", l.LinePath);
        t.setValue("Text", l.Text);
        t.setValue("TextFontName", l.TextFontName);
        t.setValue("TextFontSize", l.TextFontSize);
        t.setValue("ComponentLink", l.ComponentLink);
        t.setValue("CablePathID", l.CablePathID);
        t.setValue("CablePathOrder", l.CablePathOrder);
        t.setValue("CableLengthComponent", l.CableLengthComponent);
        t.setValue("CableLengthRun", l.CableLengthRun);
        t.setValue("CableSubComponentID", l.CableSubComponentID);
        t.setValue("Relocate", false);
        t.setValue("Name", "LineEnd" + QString::number(l.LineTag));
        if (l.MemoText)
            t.setValue("MemoText", *l.MemoText);
        t.post();
        progress.records(plans, components + t.recordCount());
    }
}

void appendAdditionalItems(TfmMainForm& f, const StagedProject& p) {
    VirtualTable& t = *f.vtAdditionalItems;
    for (const StagedAdditionalItem& item : p.additionalItems) {
        t.Tag = 1; // append wherever the cursor stands; the insert defaults number the item
        t.append();
        t.setValue("Description", item.Description);
        t.setValue("DescriptionMemo", item.DescriptionMemo);
        setCurrency(t, "Cost", item.Cost);
        if (item.ShowInExportDocument)
            t.setValue("ShowInExportDocument", QStringLiteral("Yes"));
        if (item.ShowValueInDocument)
            t.setValue("ShowValueInDocument", QStringLiteral("Yes"));
        t.setValue("AdditionalItemType", item.AdditionalItemType);
        t.setValue("AdditionalItemSupplier", item.AdditionalItemSupplier);
        t.setValue("AdditionalItemID", item.AdditionalItemID);
        if (item.Quantity)
            t.setValue("Quantity", *item.Quantity);
        else
            t.fieldByName("Quantity").clear();
        setCurrency(t, "UnitCost", item.UnitCost);
        t.post();
        t.Tag = 0;
    }
}

void appendOrderComments(TfmMainForm& f, const StagedProject& p) {
    VirtualTable& t = *f.vtOrderComments;
    const bool costItems =
        SuiteLookup::hasFields(f.vtSubComponents, {"SubComponentID", "SubComponentDesc",
                                                   "SubComponentCategory", "SubComponentUnit"});
    const bool types = SuiteLookup::hasFields(
        f.vtComponents, {"ComponentTypeID", "ComponentDescription", "TabName"});
    for (const StagedOrderComment& order : p.orderComments) {
        t.append();
        t.setValue("OrderItemType", order.OrderItemType);
        t.setValue("OrderItemID", order.OrderItemID);
        t.setValue("PriceFlag", order.PriceFlag);
        t.setValue("OrderComments", order.OrderComments);
        int typeId = 0;
        if (order.OrderItemType == "C" && costItems &&
            f.vtSubComponents->locate("SubComponentID", order.OrderItemID)) {
            t.setValue("Description", f.vtSubComponents->asString("SubComponentDesc"));
            t.setValue("Category", f.vtSubComponents->asString("SubComponentCategory"));
            t.setValue("TotalQty", 0.0);
            t.setValue("Unit", f.vtSubComponents->asString("SubComponentUnit"));
            t.setValue("OrderListItemID", order.OrderItemID);
        } else if (order.OrderItemType == "P" && types && TryStrToInt(order.OrderItemID, typeId) &&
                   f.vtComponents->locate("ComponentTypeID", typeId)) {
            t.setValue("Description", f.vtComponents->asString("ComponentDescription") +
                                          (order.PriceFlag == 1 ? "*" : ""));
            t.setValue("Category", f.vtComponents->asString("TabName"));
            t.setValue("TotalQty", 0.0);
            t.setValue("Unit", QStringLiteral("each"));
        }
        t.post();
    }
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
void openStagedProject(TfmMainForm& f, const QString& FileSpec, const StagedProject& p) {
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
    appendPlans(f, p);
    // Rows go in in file order; the table takes its usual order once all are in.
    f.vtPlacedComponents->setIndexFieldNames(QString());
    appendComponents(f, p, progress);
    f.vtPlacedComponents->Tag = p.nextComponentTag;
    appendLineEnds(f, p, progress);
    f.vtPlacedLines->Tag = p.nextLineTag;
    appendAdditionalItems(f, p);
    applyCertificate(f, p);
    appendOrderComments(f, p);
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
        for (const StagedPlan& plan : p.plans) {
            fmWaitForLoad->lbTabProgress->setText(plan.TabSheetCaption);
            progress.repaintSoon();
            f.AddPlanTab(plan.TabSheetCaption, planPicturePath(imageFolder, plan.TabSheetImage),
                         plan.ImageWidth, plan.ImageHeight, plan.HorizontalOffset,
                         plan.VerticalOffset, plan.ImageZoom, false, plan.TabSheetNumber);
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
    f.btFindAProject->Tag = 0;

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
    QStringList lines;
    if (!readTextLines(FileSpec, lines)) {
        Dialogs::message(MsgKind::Information, "Cannot Open the file : " + FileSpec, mbOK);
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
        Dialogs::message(MsgKind::Error,
                         "Cannot read the project file : " + FileSpec + "\n\nLine " +
                             QString::number(error.line) + " : " + error.reason +
                             "\n\nThe project that was open has not been changed.",
                         mbOK);
        return;
    }
    openStagedProject(*this, FileSpec, staged);
}
