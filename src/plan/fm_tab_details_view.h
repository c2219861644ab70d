// The fmTabDetailsView window; created once at start, then only shown and hidden.
#pragma once

#include "platform/widgets/form.h"

class TfmTabDetailsView : public TForm {
    Q_OBJECT
public:
    explicit TfmTabDetailsView(QWidget* parent = nullptr);
};

extern TfmTabDetailsView* fmTabDetailsView;
