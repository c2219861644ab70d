#include "documents/fm_pdf_document_create.h"

TfmPDFDocumentCreate* fmPDFDocumentCreate = nullptr;

TfmPDFDocumentCreate::TfmPDFDocumentCreate(QWidget* parent) : TForm(parent) {
    setObjectName("fmPDFDocumentCreate");
}
