// The fmWebSite window; created once at start, then only shown and hidden.
#pragma once

#include "platform/widgets/form.h"

class TfmWebSite : public TForm {
    Q_OBJECT
public:
    explicit TfmWebSite(QWidget* parent = nullptr);
};

extern TfmWebSite* fmWebSite;
