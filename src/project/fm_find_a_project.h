// The fmFindAProject window; created once at start, then only shown and hidden. Its lists are
// compiled from the folders; a save by the user keeps them current once they have rows.
#pragma once

#include "platform/table/virtual_table.h"
#include "platform/widgets/form.h"

class TfmFindAProject : public TForm {
    Q_OBJECT
public:
    explicit TfmFindAProject(QWidget* parent = nullptr);

    VirtualTable* vtProjectList = nullptr;  // one row per saved version in the project folder
    VirtualTable* vtArchive = nullptr;      // the same for the archive folder
    VirtualTable* vtTabImageList = nullptr; // one row per plan image file
};

extern TfmFindAProject* fmFindAProject;
