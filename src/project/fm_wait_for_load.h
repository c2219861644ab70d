// The fmWaitForLoad window; created once at start, then only shown and hidden.
#pragma once

#include "platform/widgets/form.h"

class TfmWaitForLoad : public TForm {
    Q_OBJECT
public:
    explicit TfmWaitForLoad(QWidget* parent = nullptr);
};

extern TfmWaitForLoad* fmWaitForLoad;
