// The fmPlacedComponentsDataView window; created once at start, then only shown and hidden.
#pragma once

#include "platform/widgets/form.h"

class TfmPlacedComponentsDataView : public TForm {
    Q_OBJECT
public:
    explicit TfmPlacedComponentsDataView(QWidget* parent = nullptr);
};

extern TfmPlacedComponentsDataView* fmPlacedComponentsDataView;
