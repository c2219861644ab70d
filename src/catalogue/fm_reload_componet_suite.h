// The fmReloadComponetSuite window: offers a group user the reload of a component suite that
// another user saved since it was loaded. Its Tag is 1 while the offer is pending.
#pragma once

#include "platform/widgets/form.h"
#include "platform/widgets/tagged.h"

class TfmReloadComponetSuite : public TForm {
    Q_OBJECT
public:
    explicit TfmReloadComponetSuite(QWidget* parent = nullptr);

    TMemo* moReloadMessage = nullptr;
    TButton* btClose = nullptr;
    TButton* btReloadComponentSuite = nullptr;

    void btCloseClick();
    void btReloadComponentSuiteClick();

protected:
    void FormShow() override;
};

extern TfmReloadComponetSuite* fmReloadComponetSuite;

// Before any save of the suite: looks whether another user has saved a newer suite (which then
// offers its reload) and, while that reload is pending, tells the user that the catalogue cannot
// be saved. True when the save must not go on.
bool newerSuiteRefusesSave();
