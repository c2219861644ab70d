#include "shell/main_form.h"

void TfmMainForm::buildPlanControls() {
    btPlanZoomIn = new TButton(plButtons);
    plButtons->layout()->addWidget(btPlanZoomIn);
    btPlanZoomIn->setObjectName("btPlanZoomIn");
    btPlanZoomOut = new TButton(plButtons);
    plButtons->layout()->addWidget(btPlanZoomOut);
    btPlanZoomOut->setObjectName("btPlanZoomOut");
    btDeletePlanTab = new TButton(plButtons);
    plButtons->layout()->addWidget(btDeletePlanTab);
    btDeletePlanTab->setObjectName("btDeletePlanTab");
    btReplicatePlanTab = new TButton(plButtons);
    plButtons->layout()->addWidget(btReplicatePlanTab);
    btReplicatePlanTab->setObjectName("btReplicatePlanTab");
    btNameTab = new TButton(plButtons);
    plButtons->layout()->addWidget(btNameTab);
    btNameTab->setObjectName("btNameTab");
    btPrintPlanTab = new TButton(plButtons);
    plButtons->layout()->addWidget(btPrintPlanTab);
    btPrintPlanTab->setObjectName("btPrintPlanTab");
    btViewLegend = new TButton(plButtons);
    plButtons->layout()->addWidget(btViewLegend);
    btViewLegend->setObjectName("btViewLegend");
    btPlanFrameMenu = new TButton(plButtons);
    plButtons->layout()->addWidget(btPlanFrameMenu);
    btPlanFrameMenu->setObjectName("btPlanFrameMenu");
    btViewGrid = new TButton(plButtons);
    plButtons->layout()->addWidget(btViewGrid);
    btViewGrid->setObjectName("btViewGrid");
    btLineDraw = new TButton(plButtons);
    plButtons->layout()->addWidget(btLineDraw);
    btLineDraw->setObjectName("btLineDraw");
    tsPrintImage = new TTabSheet;
    tsPrintImage->setObjectName("tsPrintImage");
    plScreenInsert = new TPanel(this);
    plScreenInsert->hide();
    plScreenInsert->setObjectName("plScreenInsert");
    plComponentLegend = new TPanel(this);
    plComponentLegend->hide();
    plComponentLegend->setObjectName("plComponentLegend");
    lbLegendTitle = new TLabel(this);
    lbLegendTitle->hide();
    lbLegendTitle->setObjectName("lbLegendTitle");
    lbLineEndToDelete = new TLabel(this);
    lbLineEndToDelete->hide();
    lbLineEndToDelete->setObjectName("lbLineEndToDelete");
    vtLinesToDelete = new VirtualTable("vtLinesToDelete", this);
}
