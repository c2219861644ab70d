// The fmLineOptionsAndHints window: the item chooser shown before line drawing starts, with the
// two ways of selecting components. Created once at start, then only shown and hidden.
#pragma once

#include "platform/widgets/form.h"
#include "platform/widgets/tagged.h"

class RadioGroup;
class TImage;

class TfmLineOptionsAndHints : public TForm {
    Q_OBJECT
public:
    explicit TfmLineOptionsAndHints(QWidget* parent = nullptr);

    RadioGroup* rgItemOptions = nullptr;
    TButton* btOkLineOptions = nullptr;
    TButton* btCancel = nullptr;
    TButton* btHelp = nullptr;
    TCheckBox* cbByPassLineOptionsWindow = nullptr; // kept while the program runs only
    TImage* imSampleLines = nullptr;
    TImage* imSelectMethods = nullptr;
    TLabel* Label1 = nullptr;
    TMemo* Memo1 = nullptr;
    TMemo* Memo2 = nullptr;

    void btOkLineOptionsClick();
    void btCancelClick();
    void btHelpClick();

protected:
    void FormShow() override;

private:
    // Places the controls and sizes the window for the desktop's font.
    void arrange();
};

extern TfmLineOptionsAndHints* fmLineOptionsAndHints;
