// The rules of a project save that need no window: file names, the previous version, the save
// history's lines and the plan image usage that a save counts.
#pragma once

#include "project/project_file_names.h"
#include "project/project_file_writer.h"
#include "shell/recent_projects.h" // saveTimeStamp, saveHistoryFileName

#include <QString>
#include <QStringList>

class TfmMainForm;
class VirtualTable;

// Orders the history by LastSavedDate, newest first, and gives each row's ProjectFileName.
QStringList saveHistoryLines(VirtualTable& pastProjectSaves);

// The common leading characters of two names followed by "*".
QString sharedProjectName(const QString& a, const QString& b);

// Counts one more use of the current row of the plan image list by a project: an unused row takes
// the project's name, a row of another project the names' common beginning followed by "*".
void addPlanImageUser(VirtualTable& tabImageList, const QString& projectName);

// Counts one use of a plan image by a project in the plan image list.
void countPlanImageUse(VirtualTable& tabImageList, const QString& imageName,
                       const QString& projectName);

// The values the project file stores, read from the main window's controls and settings.
ProjectFileValues projectFileValuesOf(TfmMainForm& form);
