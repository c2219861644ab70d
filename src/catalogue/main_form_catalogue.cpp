#include "shell/main_form.h"

void TfmMainForm::buildCatalogueControls() {
    btEditComponent = new TButton(plButtons);
    plButtons->layout()->addWidget(btEditComponent);
    btEditComponent->setObjectName("btEditComponent");
    btComponentCalculator = new TButton(plButtons);
    plButtons->layout()->addWidget(btComponentCalculator);
    btComponentCalculator->setObjectName("btComponentCalculator");
    btUnSelectComponent = new TButton(plButtons);
    plButtons->layout()->addWidget(btUnSelectComponent);
    btUnSelectComponent->setObjectName("btUnSelectComponent");
    btSelectHelp = new TButton(plButtons);
    plButtons->layout()->addWidget(btSelectHelp);
    btSelectHelp->setObjectName("btSelectHelp");
    plSelectedComponent = new TPanel(this);
    plSelectedComponent->hide();
    plSelectedComponent->setObjectName("plSelectedComponent");
    vtComponents = new VirtualTable("vtComponents", this);
    vtComponentSearch = new VirtualTable("vtComponentSearch", this);
    vtSubComponents = new VirtualTable("vtSubComponents", this);
    vtSubComponentsBOM = new VirtualTable("vtSubComponentsBOM", this);
    vtSubComponentCategories = new VirtualTable("vtSubComponentCategories", this);
    vtSubComponentProductRanges = new VirtualTable("vtSubComponentProductRanges", this);
}
