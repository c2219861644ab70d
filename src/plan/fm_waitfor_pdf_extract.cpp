#include "plan/fm_waitfor_pdf_extract.h"

TfmWaitforPDFExtract* fmWaitforPDFExtract = nullptr;

TfmWaitforPDFExtract::TfmWaitforPDFExtract(QWidget* parent) : TForm(parent) {
    setObjectName("fmWaitforPDFExtract");
}
