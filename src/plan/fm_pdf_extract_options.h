// The fmPDFExtractOptions window; created once at start, then only shown and hidden.
#pragma once

#include "platform/widgets/form.h"

class TfmPDFExtractOptions : public TForm {
    Q_OBJECT
public:
    explicit TfmPDFExtractOptions(QWidget* parent = nullptr);
};

extern TfmPDFExtractOptions* fmPDFExtractOptions;
