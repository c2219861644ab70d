#include "shell/main_form.h"

void TfmMainForm::buildCostingControls() {
    btUpdatePrices = new TButton(plButtons);
    plButtons->layout()->addWidget(btUpdatePrices);
    btUpdatePrices->setObjectName("btUpdatePrices");
    btGetSupplierProductDetails = new TButton(plButtons);
    plButtons->layout()->addWidget(btGetSupplierProductDetails);
    btGetSupplierProductDetails->setObjectName("btGetSupplierProductDetails");
    edAdditionalItemsTitle = new TEdit(this);
    edAdditionalItemsTitle->hide();
    edAdditionalItemsTitle->setObjectName("edAdditionalItemsTitle");
    edAdditionalItemsText = new TEdit(this);
    edAdditionalItemsText->hide();
    edAdditionalItemsText->setObjectName("edAdditionalItemsText");
    lbProjectPriceAdjustmentNotice = new TLabel(this);
    lbProjectPriceAdjustmentNotice->hide();
    lbProjectPriceAdjustmentNotice->setObjectName("lbProjectPriceAdjustmentNotice");
    cbSupplierID = new TComboBox(this);
    cbSupplierID->hide();
    cbSupplierID->setObjectName("cbSupplierID");
    vtAdditionalItems = new VirtualTable("vtAdditionalItems", this);
    vtOrderComments = new VirtualTable("vtOrderComments", this);
    vtReportParamaters = new VirtualTable("vtReportParamaters", this);
    vtCoCData = new VirtualTable("vtCoCData", this);
}
