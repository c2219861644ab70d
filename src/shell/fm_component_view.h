// The fmComponentView window; created once at start, then only shown and hidden.
#pragma once

#include "platform/widgets/form.h"

class TfmComponentView : public TForm {
    Q_OBJECT
public:
    explicit TfmComponentView(QWidget* parent = nullptr);
};

extern TfmComponentView* fmComponentView;
