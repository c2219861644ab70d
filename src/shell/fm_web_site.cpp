#include "shell/fm_web_site.h"

TfmWebSite* fmWebSite = nullptr;

TfmWebSite::TfmWebSite(QWidget* parent) : TForm(parent) {
    setObjectName("fmWebSite");
}
