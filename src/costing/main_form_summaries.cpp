#include "shell/main_form.h"

void TfmMainForm::buildSummaryControls() {
    pcPriceInformation = new TPageControl(this);
    pcPriceInformation->hide();
    pcPriceInformation->setObjectName("pcPriceInformation");
    lbProductRangeExtra = new TLabel(this);
    lbProductRangeExtra->hide();
    lbProductRangeExtra->setObjectName("lbProductRangeExtra");
    lbTotalIncludingExtra = new TLabel(this);
    lbTotalIncludingExtra->hide();
    lbTotalIncludingExtra->setObjectName("lbTotalIncludingExtra");
    lbProjectDetailsDefaultsProductRange = new TLabel(this);
    lbProjectDetailsDefaultsProductRange->hide();
    lbProjectDetailsDefaultsProductRange->setObjectName("lbProjectDetailsDefaultsProductRange");
    vtSumTotalOnly = new VirtualTable("vtSumTotalOnly", this);
    vtSumByTab = new VirtualTable("vtSumByTab", this);
    vtSumByTabAndTypeAndPrice = new VirtualTable("vtSumByTabAndTypeAndPrice", this);
    vtSumByTypeAndPrice = new VirtualTable("vtSumByTypeAndPrice", this);
    vtSumByType = new VirtualTable("vtSumByType", this);
    vtListByTypeAndComment = new VirtualTable("vtListByTypeAndComment", this);
    vtProjectBOM = new VirtualTable("vtProjectBOM", this);
    vtProjectBOMStrayComponents = new VirtualTable("vtProjectBOMStrayComponents", this);
}
