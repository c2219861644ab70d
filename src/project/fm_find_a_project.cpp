#include "project/fm_find_a_project.h"

#include "project/project_tables.h"

TfmFindAProject* fmFindAProject = nullptr;

TfmFindAProject::TfmFindAProject(QWidget* parent) : TForm(parent) {
    setObjectName("fmFindAProject");
    vtProjectList = new VirtualTable("vtProjectList", this);
    defineProjectListFields(*vtProjectList);
    vtProjectList->setIndexFieldNames("ProjectName ASC CIS;SaveDateAndTime DESC");
    vtProjectList->open();
    vtArchive = new VirtualTable("vtArchive", this);
    defineProjectListFields(*vtArchive);
    vtArchive->setIndexFieldNames("ProjectName ASC CIS;SaveDateAndTime DESC");
    vtArchive->open();
    vtTabImageList = new VirtualTable("vtTabImageList", this);
    defineTabImageListFields(*vtTabImageList);
    vtTabImageList->setIndexFieldNames("ImageFileName");
    vtTabImageList->open();
}
