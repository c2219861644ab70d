// The fmExportDocuments window ("Export to PDF or JPG file"): the sections and plans of the job's
// documents and the export to a PDF file, JPEG pictures or the printer. Created once at start,
// then only shown and hidden. The rules it follows are in export_rules.h; the report is
// DocumentReport.
#pragma once

#include "documents/export_rules.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/form.h"

#include <QStringList>
#include <memory>

class DocumentReport;
class ExportCleanup;
struct DocumentSections;
class QTemporaryDir;
class VirtualTable;
class WorkProgress;

class TfmExportDocuments : public TForm {
    Q_OBJECT
public:
    explicit TfmExportDocuments(QWidget* parent = nullptr);
    ~TfmExportDocuments() override;

    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TListBox* cbSelectPages = nullptr; // a check list: the nine sections
    TButton* btCheckAllPages = nullptr;
    TLabel* Label3 = nullptr;
    TListBox* cbSelectPlanTabs = nullptr; // a check list: one item per plan
    TButton* btCheckAllTabs = nullptr;
    TButton* btPlansOnly = nullptr;
    TLabel* lbPageInclusions = nullptr; // hidden: the chosen sections' letters during an export
    TLabel* lbComponentListPrice = nullptr;
    TPanel* plExportToPDF = nullptr;
    TLabel* Label5 = nullptr;
    RadioGroup* rgExportPDFPageSize = nullptr;
    TButton* btExportToPrint = nullptr;
    TButton* btExportToPDF = nullptr;
    TPanel* plExportToJPG = nullptr;
    TLabel* Label4 = nullptr;
    RadioGroup* rgResolution = nullptr;
    RadioGroup* rgFileFormat = nullptr;
    TButton* btExportToJPG = nullptr;
    TCheckBox* cbOpenPDFOnCompletion = nullptr;
    TButton* btHelp = nullptr;
    TButton* btCancel = nullptr;

    VirtualTable* vtPublishedAdditionalItems = nullptr;
    VirtualTable* vtProjectNotesURLs = nullptr;

    void btExportToPDFClick();
    void btExportToJPGClick();
    void btExportToPrintClick();
    void btCancelClick();
    void btHelpClick();
    void btCheckAllPagesClick();
    void btCheckAllTabsClick();
    void btPlansOnlyClick();
    void cbSelectPagesClickCheck();
    void lbComponentListPriceClick();
    void ExportToFile();
    void MakeSureLogosAreBitmaps();
    void RestoreAfterSnapshot();

    // The private folder of the export's working files (the temporary logos, and the plan
    // snapshots while an export runs), in stored form ending with "\". Made on first use.
    QString workFolder();
    QString snapshotFolder();
    // The files the last export wrote (empty when it wrote none).
    QStringList lastOutputFiles() const { return lastOutputFiles_; }

    // The lists' ticks, as the user sees them.
    QVector<bool> sectionTicks() const;
    QVector<bool> planTicks() const;

    // Fills the lists and the price label from the settings and the plans (each activation).
    void FormActivate() override;

protected:
    bool event(QEvent* e) override;

private:
    void buildControls();
    void FormDeactivate();
    void setLists(const ExportListsState& state);
    ExportMode exportMode() const;
    void setExportMode(TButton* pressed);
    void setPlanListEnabled(bool enabled);
    void growToLists();
    struct PlanSnapshots {
        int count = 0;
        QString lastPlanName; // the caption of the last plan taken
    };
    // The snapshots the ticked plans give (their count and the last one's caption), found
    // without taking them.
    PlanSnapshots plannedSnapshots(const QVector<bool>& plans) const;
    bool takePlanSnapshots(ExportCleanup& cleanup, const QVector<bool>& plans, PlanSnapshots& taken,
                           WorkProgress& progress);
    // The file the user chooses for the output (empty when the dialog was cancelled).
    QString askOutputFile(ExportMode mode, const QString& outputName);
    bool mayReplace(const QStringList& files);
    void configureReport(const DocumentSections& chosen, int priceOption);
    bool writeOutput(DocumentReport& report, ExportMode mode, const QString& outputName,
                     const QString& file, WorkProgress& progress);

    std::unique_ptr<QTemporaryDir> work_;
    std::unique_ptr<DocumentReport> report_;
    QStringList lastOutputFiles_;
    bool exporting_ = false;
};

extern TfmExportDocuments* fmExportDocuments;
