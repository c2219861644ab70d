// The fmStartUpWindow window; created once at start, then only shown and hidden.
#pragma once

#include "platform/widgets/form.h"

class TfmStartUpWindow : public TForm {
    Q_OBJECT
public:
    explicit TfmStartUpWindow(QWidget* parent = nullptr);
};

extern TfmStartUpWindow* fmStartUpWindow;
