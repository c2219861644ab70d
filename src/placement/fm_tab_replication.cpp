#include "placement/fm_tab_replication.h"

TfmTabReplication* fmTabReplication = nullptr;

TfmTabReplication::TfmTabReplication(QWidget* parent) : TForm(parent) {
    setObjectName("fmTabReplication");
}
