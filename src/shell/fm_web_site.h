// The browser window: kept with the other windows but never shown by any command; help topics
// open in the default browser instead. Its content area stands where a browser would be.
#pragma once

#include "platform/widgets/form.h"
#include "platform/widgets/tagged.h"

class TfmWebSite : public TForm {
    Q_OBJECT
public:
    explicit TfmWebSite(QWidget* parent = nullptr);

    TPanel* wbWebSite = nullptr;

protected:
    void FormShow() override;
};

extern TfmWebSite* fmWebSite;
