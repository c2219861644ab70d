// The rules of a project save that need no window: file names, the previous version, the save
// history's lines and the plan image usage that a save counts.
#pragma once

#include "project/project_file_writer.h"
#include "shell/recent_projects.h" // saveTimeStamp, saveHistoryFileName

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

class TfmMainForm;
class VirtualTable;

// The time a save takes its stamp from; tests may set a clock (nullptr: the system clock).
QDateTime saveClockNow();
void setSaveClockForTesting(std::function<QDateTime()> clock);

// "AutoSave " + ["(" + contact person + ") " in group-user mode] + project name + ".txt".
QString autoSaveFileName(const QString& projectName, bool groupUser, const QString& contactPerson);

// The saved version a save by the user replaces (name + " as at " + stamp + ".txt"), or empty
// when the option retains it (2) or the project was renamed since it was read or saved. The
// question of option 0 is the caller's.
QString previousVersion(const QString& projectName, const QString& lastSaveTime,
                        const QString& loadOrSaveName, int saveOption);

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
ProjectFileTables projectFileTablesOf(TfmMainForm& form);
