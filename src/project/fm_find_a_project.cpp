#include "project/fm_find_a_project.h"

TfmFindAProject* fmFindAProject = nullptr;

TfmFindAProject::TfmFindAProject(QWidget* parent) : TForm(parent) {
    setObjectName("fmFindAProject");
}
