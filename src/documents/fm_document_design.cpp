#include "documents/fm_document_design.h"

TfmDocumentDesign* fmDocumentDesign = nullptr;

TfmDocumentDesign::TfmDocumentDesign(QWidget* parent) : TForm(parent) {
    setObjectName("fmDocumentDesign");
}
