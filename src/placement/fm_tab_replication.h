// The fmTabReplication window ("COPY Plan Image and MOVE Components"); created once at start,
// then only shown and hidden by the plan replication button. It lists the component types and
// free line kinds of the active plan and makes a new plan with the same picture, moving the
// ticked ones to it (the rules are in plan_replication.h).
#pragma once

#include "platform/widgets/form.h"
#include "platform/widgets/tagged.h"

class QListWidget;
class QProgressBar;
class WorkProgress;
class VirtualTable;

class TfmTabReplication : public TForm {
    Q_OBJECT
public:
    explicit TfmTabReplication(QWidget* parent = nullptr);

    // One row per entry offered (Category, Description, Checked, ComponentTypeID, LineTypeID).
    VirtualTable* vtReplicateControl = nullptr;
    // The check list: a disabled heading per category, then its entries (a component entry's
    // text is its type number, a line entry's its description).
    QListWidget* cbSelectTabItems = nullptr;
    TPanel* plReplicationControl = nullptr;
    TLabel* lbMessage = nullptr;
    TButton* btSelectAll = nullptr;
    TButton* btCreateNewTab = nullptr;
    TButton* btHelp = nullptr;
    TButton* btCancel = nullptr;
    TPanel* plProgressLabels = nullptr;
    TLabel* lbReplicating = nullptr;
    TLabel* lbAnalysing = nullptr;
    TLabel* lbSelecting = nullptr;
    TLabel* lbRedrawingCurrent = nullptr;
    TLabel* lbRedrawingNew = nullptr;
    // How far the replication has come, under its steps.
    QProgressBar* pbReplication = nullptr;

    // Builds the list from the active plan.
    void BuildList();
    void btSelectAllClick();
    void btCreateNewTabClick();
    void btHelpClick();
    void btCancelClick();

protected:
    void FormActivate() override;
    void FormShow() override;

private:
    void setStep(TLabel* step, WorkProgress* progress);
};

extern TfmTabReplication* fmTabReplication;
