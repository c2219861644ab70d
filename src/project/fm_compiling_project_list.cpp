#include "project/fm_compiling_project_list.h"

TfmCompilingProjectList* fmCompilingProjectList = nullptr;

TfmCompilingProjectList::TfmCompilingProjectList(QWidget* parent) : TForm(parent) {
    setObjectName("fmCompilingProjectList");
}
