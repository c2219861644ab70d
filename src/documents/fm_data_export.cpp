#include "documents/fm_data_export.h"

TfmDataExport* fmDataExport = nullptr;

TfmDataExport::TfmDataExport(QWidget* parent) : TForm(parent) {
    setObjectName("fmDataExport");
}
