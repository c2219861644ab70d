// The fmDocumentDesign window; created once at start, then only shown and hidden.
#pragma once

#include "platform/widgets/form.h"

class TfmDocumentDesign : public TForm {
    Q_OBJECT
public:
    explicit TfmDocumentDesign(QWidget* parent = nullptr);
};

extern TfmDocumentDesign* fmDocumentDesign;
