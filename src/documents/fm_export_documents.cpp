#include "documents/fm_export_documents.h"

TfmExportDocuments* fmExportDocuments = nullptr;

TfmExportDocuments::TfmExportDocuments(QWidget* parent) : TForm(parent) {
    setObjectName("fmExportDocuments");
}
