// The rules of a project save that need no window: file names, the previous version, the save
// history's lines and the plan image usage that a save counts.
#pragma once

#include "model/project_file_names.h"
#include "project/project_file_writer.h"
#include "project/project_list.h"     // countPlanImageUse
#include "services/recent_projects.h" // saveTimeStamp, saveHistoryFileName

#include <QString>
#include <QStringList>

class TfmMainForm;
class VirtualTable;

// Orders the history by LastSavedDate, newest first, and gives each row's ProjectFileName.
QStringList saveHistoryLines(VirtualTable& pastProjectSaves);

// The values the project file stores, read from the main window's controls and settings.
ProjectFileValues projectFileValuesOf(TfmMainForm& form);
