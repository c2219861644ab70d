#include "shell/main_form.h"
#include "shell/windows.h"

QStringList& programParameters() {
    static QStringList parameters;
    return parameters;
}

void TfmMainForm::buildShellControls() {
    plMouseActivatedComponenetSuiteVisibilityLeft = new TPanel(this);
    plMouseActivatedComponenetSuiteVisibilityLeft->hide();
    plMouseActivatedComponenetSuiteVisibilityLeft->setObjectName(
        "plMouseActivatedComponenetSuiteVisibilityLeft");
    plMouseActivatedComponenetSuiteVisibilityRight = new TPanel(this);
    plMouseActivatedComponenetSuiteVisibilityRight->hide();
    plMouseActivatedComponenetSuiteVisibilityRight->setObjectName(
        "plMouseActivatedComponenetSuiteVisibilityRight");
    btExit = new TButton(plButtons);
    plButtons->layout()->addWidget(btExit);
    btExit->setObjectName("btExit");
    btAbout = new TButton(plButtons);
    plButtons->layout()->addWidget(btAbout);
    btAbout->setObjectName("btAbout");
    vtPastProjectSaves = new VirtualTable("vtPastProjectSaves", this);
    vtPastProjects = new VirtualTable("vtPastProjects", this);
    vtAutoSaveProjects = new VirtualTable("vtAutoSaveProjects", this);
}

void TfmMainForm::FormCreate() {
    SystemName = "Quorvantide";
    RunWithParameter = !programParameters().isEmpty();
    setCaption(SystemName);
}
