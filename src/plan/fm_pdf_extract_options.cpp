#include "plan/fm_pdf_extract_options.h"

TfmPDFExtractOptions* fmPDFExtractOptions = nullptr;

TfmPDFExtractOptions::TfmPDFExtractOptions(QWidget* parent) : TForm(parent) {
    setObjectName("fmPDFExtractOptions");
}
