// The fmPDFDocumentCreate window; created once at start, then only shown and hidden.
#pragma once

#include "platform/widgets/form.h"

class TfmPDFDocumentCreate : public TForm {
    Q_OBJECT
public:
    explicit TfmPDFDocumentCreate(QWidget* parent = nullptr);
};

extern TfmPDFDocumentCreate* fmPDFDocumentCreate;
