// The recent lists the start-up window offers: past saves read from the save history file, the
// distinct recent projects among them, and the automatic-save files waiting in the project folder.
// Plain values, so the rules can be checked without windows.
#pragma once

#include "model/project_file_names.h" // the file name rules the lists read

#include <QDateTime>
#include <QList>
#include <QString>

struct PastProjectSave {
    QString ProjectFileName; // file name without folder and extension
    QString ProjectName;
    QString LastSavedDate; // "yyyy-mm-dd hh-mm-ss", empty when the name carries no stamp
};

struct PastProject {
    QString ProjectName;
    QString ProjectFileName; // the newest save of the project
};

struct SaveHistory {
    bool read = false; // the file could be opened
    QList<PastProjectSave> saves;
    QList<PastProject> projects;
};

// How many distinct projects the recent list keeps.
constexpr int RecentProjectLimit = 8;

// The save history file: program name + ".HST", or contact person + ".HST" for a group user.
QString saveHistoryFileName(const QString& systemName, bool groupUser,
                            const QString& contactPerson);

// One history line taken apart: the project name is the text before the first " as at " (or
// before the first "." when there is none), the date the last 19 characters after " as at ".
PastProjectSave pastProjectSaveFromLine(const QString& line);

// Reads the history file. Lines whose project file (projectFolder + line + ".TXT") is missing are
// skipped; reading stops once RecentProjectLimit distinct names (case counts) have been met.
SaveHistory readSaveHistory(const QString& historyFile, const QString& projectFolder);

struct AutoSaveProject {
    QString ProjectName;
    QString ProjectFileName; // with its extension
    QString SaveDateAndTime; // last-write time, "yyyy-mm-dd hh-mm-ss"
};

// Every automatic-save file of the folder (of every group user), newest first.
QList<AutoSaveProject> listAutoSaveProjects(const QString& projectFolder);

// True when name can stand in a file name here and on the systems project files travel to: not
// empty, none of \ / : * ? " < > |, no control character, and not only dots and blanks. A name
// that passes cannot leave its folder.
bool usableFileNamePart(const QString& name);

// The time stamp form of the recent lists.
QString saveTimeStamp(const QDateTime& when);
