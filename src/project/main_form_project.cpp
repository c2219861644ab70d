#include "shell/main_form.h"

void TfmMainForm::buildProjectControls() {
    btNewProject = new TButton(plButtons);
    plButtons->layout()->addWidget(btNewProject);
    btNewProject->setObjectName("btNewProject");
    btSaveProject = new TButton(plButtons);
    plButtons->layout()->addWidget(btSaveProject);
    btSaveProject->setObjectName("btSaveProject");
    edProjectName = new TEdit(this);
    edProjectName->hide();
    edProjectName->setObjectName("edProjectName");
    cbProjectReference = new TComboBox(this);
    cbProjectReference->hide();
    cbProjectReference->setObjectName("cbProjectReference");
    lbLastSaveTime = new TLabel(this);
    lbLastSaveTime->hide();
    lbLastSaveTime->setObjectName("lbLastSaveTime");
    lbStartUpProjectName = new TLabel(this);
    lbStartUpProjectName->hide();
    lbStartUpProjectName->setObjectName("lbStartUpProjectName");
    lbAutoSaveStatus = new TLabel(this);
    lbAutoSaveStatus->hide();
    lbAutoSaveStatus->setObjectName("lbAutoSaveStatus");
    lbAutoSaveTally = new TLabel(this);
    lbAutoSaveTally->hide();
    lbAutoSaveTally->setObjectName("lbAutoSaveTally");
    vtPlanDetails = new VirtualTable("vtPlanDetails", this);
    vtPlacedComponents = new VirtualTable("vtPlacedComponents", this);
    vtPlacedLines = new VirtualTable("vtPlacedLines", this);
}
