// The about window: the program's name, picture and version and the maker's contact details.
// Created once at start, then only shown and hidden.
#pragma once

#include "platform/widgets/form.h"
#include "platform/widgets/tagged.h"

class TfmSystemInformation : public TForm {
    Q_OBJECT
public:
    explicit TfmSystemInformation(QWidget* parent = nullptr);

    TLabel* imPicture = nullptr;
    TLabel* lbVersion = nullptr;
    TLabel* lbEmail = nullptr;
    TLabel* lbWebSite = nullptr;
    TButton* btCancel = nullptr;

    void btCancelClick();
    void lbWebSiteClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

extern TfmSystemInformation* fmSystemInformation;
