// The fmDataExport window; created once at start, then only shown and hidden.
#pragma once

#include "platform/widgets/form.h"

class TfmDataExport : public TForm {
    Q_OBJECT
public:
    explicit TfmDataExport(QWidget* parent = nullptr);
};

extern TfmDataExport* fmDataExport;
