// The fmCableCalculations window ("Cable Specifications"); created once at start, then only shown
// and hidden. It lists the components and segments of one cable path of the active plan with
// their lengths, all the plan's paths, and sets a path's identifier, pen and cost item; the rules
// it applies live in cable_path_details.h.
#pragma once

#include "platform/widgets/controls.h"
#include "platform/widgets/form.h"
#include "platform/widgets/tagged.h"

class VirtualTable;
class TCRDBGrid;
class DbText;

class TfmCableCalculations : public TForm {
    Q_OBJECT
public:
    explicit TfmCableCalculations(QWidget* parent = nullptr);

    // The cable-path lines of the last plan drawn, side by side (refilled by every plan paint and
    // export image); ordered by ComponentIDs.
    VirtualTable* vtCableLines = nullptr;

    // ---- the plan scale and cable lengths (cable_lengths.cpp)
    // Hidden: the marker distance of the plan measured last, in whole pixels ("-1": no markers).
    TLabel* lbMarkerDistance = nullptr;
    // The rows of the path shown: components and segments ("LineEnd" + first end's LineTag).
    VirtualTable* vtCablePathJunctions = nullptr;
    // Measures the distance between plan TabNo's first two measurement markers, publishes it in
    // lbMarkerDistance and warns when the markers are missing or too close.
    void DistanceBetweenMeasurementMarkersOnPlan(int TabNo);
    // lbMarkerDistance read back (-1 when it holds no number).
    int MarkerDistance() const;
    // Writes the metres of each segment of the path into its vtCablePathJunctions row and returns
    // the sum of CableLength over all rows.
    double GetCableRunLength(const QString& CablePathID);

    // ---- the window (fm_cable_calculations.cpp, fm_cable_calculations_edits.cpp)
    // One row per cable path of the active plan; Tag 1 while it is filled.
    VirtualTable* vtCablePathsForPlan = nullptr;
    TPageControl* pcCablePathDetails = nullptr;
    TTabSheet* tsSelectedCablePath = nullptr;
    TTabSheet* tsAllCablePaths = nullptr;
    TTabSheet* tsLines = nullptr;
    TTabSheet* tsBOM = nullptr;
    TCRDBGrid* dgCablePathJunctions = nullptr;
    TCRDBGrid* dgCablePathsForPlan = nullptr;
    TCRDBGrid* dgCableLines = nullptr;
    TCRDBGrid* dgCablePathAndBOM = nullptr;
    TLabel* lbJunctionsTotal = nullptr; // the junction grid's footer: the Length column's sum
    TEdit* edCablePathID = nullptr;
    TLabel* lbCablePathIDInTable = nullptr; // hidden: the path of the junction rows
    TLabel* lbCablePathIDCheck = nullptr;
    TLabel* lbCableRunLength = nullptr; // hidden
    TLabel* lbDetailsApplied = nullptr; // its Tag: 1 while edited details wait to be written
    TTimer* tiChangesTimer = nullptr;
    TButton* btApplyNewID = nullptr;
    TButton* btClose = nullptr; // its Tag: 1 while the details are written to the plan
    TButton* btDeleteCablePath = nullptr;
    TButton* btAllProjectCablePaths = nullptr;
    TButton* btHelp = nullptr;
    TButton* btIncLineWidth = nullptr;
    TButton* btDecLineWidth = nullptr;
    TEdit* edLineWidth = nullptr;
    ColourBox* cbCablePathColour = nullptr;
    TComboBox* cbLineStyle = nullptr;
    TCheckBox* cbSetCostCodeforCableRun = nullptr;
    TPanel* plCostItemDetails = nullptr;
    TComboBox* cbCostItemLookup = nullptr; // the cost items; item data: SubComponentID
    DbText* dtCostItemDescription = nullptr;
    DbText* dtCostItemCategory = nullptr;

    // Rebuilds vtCablePathsForPlan for the current plan.
    void CompileDetailsForAllCablePathsOnPlan();
    // Rebuilds the junction rows for one path and shows its identifier and cost item.
    void GetCablePathDetails(const QString& CablePathID);
    // Writes the junction rows, pen and cost item to the plan.
    void SaveSelectedCablePathDetails();
    // For lines about to change under the shown window (a new path made beside it): what was
    // typed for the path shown is written to the plan first.
    void WritePendingDetails();
    // The window shown once more while it is open: it starts again from the lines, as a
    // showing does.
    void ShowAgain();
    // Opens the window on its all-paths page (the plan's measurement marker menu).
    void ShowAllCablePathsForPlan();
    // Where the openers put it: beside the palette, a fifth down the main window.
    void PlaceBesidePalette();

    void btApplyNewIDClick();
    void btCloseClick();
    void btDeleteCablePathClick();
    void btAllProjectCablePathsClick();
    void btIncLineWidthClick();
    void btDecLineWidthClick();
    void cbCablePathColourClick();
    void cbLineStyleClick();
    void cbCostItemLookupCloseUp();
    void cbSetCostCodeforCableRunClick();
    void cbSetCostCodeforCableRunMouseUp();
    void edCablePathIDChange();
    void edCablePathIDKeyUp();
    void dgCablePathsForPlanDblClick();
    void pcCablePathDetailsChange();
    void tiChangesTimerTimer();

protected:
    void FormActivate() override;
    void FormHide() override;
    bool event(QEvent* e) override;

private:
    void buildScaleControls();
    void buildWindowControls();
    void buildPenControls(QWidget* panel);
    void buildCostItemControls(QWidget* panel);
    void connectHandlers();
    void refillCostItemLookup();
    void vtCablePathsForPlanAfterPost();
    void vtCablePathsForPlanAfterScroll();
    // Writes a value into the current path row and posts it (nothing without path rows).
    void postPathValue(const QString& field, const QVariant& value);
    // Rebuilds the junction rows when they belong to another path than the current path row.
    void rebuildJunctionsIfNeeded();
    // Rebuilds the plan's path rows and the junction rows of the path shown from the lines: the
    // path of lbCablePathIDInTable when the plan has it, else the plan's first path, else none.
    void showPathFromLines();
    void showNote();
    void setPenControls(const QVariant& width, const QVariant& colour, const QVariant& style);
    void showCostItem(const QString& id);
    QString chosenCostItem() const;
    void updateJunctionsTotal();
    void repaintActivePlan();
    bool planHasPaths() const;
    bool renamePath();
    void namePromptAfterFocusLoss();
    bool drawJunctionCell(class QPainter* painter, const class QStyleOptionViewItem& option,
                          const class QModelIndex& index, const QString& field);
    // The placed name of the component a path row's Start cell draws, on the active plan; empty
    // when the plan has no such item and nothing is drawn.
    QString startPictureName(int position) const;
    // What a screen reader reads for that cell: the description of the component drawn.
    QString startCellText(int position) const;
    bool drawPathCell(class QPainter* painter, const class QStyleOptionViewItem& option,
                      const class QModelIndex& index, const QString& field);

    bool activatedSinceShow_ = false;
    bool savedSinceShow_ = false;
    bool namePromptQueued_ = false;
    bool namePromptShowing_ = false;
    QString costItemShown_; // the cost item of the path as it was shown
};

extern TfmCableCalculations* fmCableCalculations;
