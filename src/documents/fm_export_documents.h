// The fmExportDocuments window; created once at start, then only shown and hidden.
#pragma once

#include "platform/widgets/form.h"

class TfmExportDocuments : public TForm {
    Q_OBJECT
public:
    explicit TfmExportDocuments(QWidget* parent = nullptr);
};

extern TfmExportDocuments* fmExportDocuments;
