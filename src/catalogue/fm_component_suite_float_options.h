// The fmComponentSuiteFloatOptions window: names the categories that hold more components than
// the docked palette shows at the window's height, and offers to float the palette. Created once
// at start, then only shown and hidden.
#pragma once

#include "platform/widgets/form.h"
#include "platform/widgets/tagged.h"

class TfmComponentSuiteFloatOptions : public TForm {
    Q_OBJECT
public:
    explicit TfmComponentSuiteFloatOptions(QWidget* parent = nullptr);

    TLabel* lbExplanation = nullptr;
    TLabel* lbCategoryList = nullptr; // filled by the suite's loading
    TButton* btFloatComponents = nullptr;
    TButton* btHelp = nullptr;

    void btFloatComponentsClick();
    void btHelpClick();

protected:
    // Centred on the main window.
    void FormShow() override;
};

extern TfmComponentSuiteFloatOptions* fmComponentSuiteFloatOptions;
