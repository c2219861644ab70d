#include "cabling/fm_line_configuration.h"

TfmLineConfiguration* fmLineConfiguration = nullptr;

TfmLineConfiguration::TfmLineConfiguration(QWidget* parent) : TForm(parent) {
    setObjectName("fmLineConfiguration");
}
