// The project list and archive without a window: compiling the lists from the folders, the plan
// image list and its usage, and the deletions and moves the project list window offers. Folders
// are in stored form and end in "\".
#pragma once

#include "model/project_file_names.h"

#include <QString>
#include <QStringList>
#include <functional>

class VirtualTable;

// Called after each file with the count done (from 1) and the total.
using ListProgress = std::function<void(int done, int total)>;

// The header fields a project file gives the lists, read up to its first PLAN record.
struct ProjectHeader {
    QString reference;
    QString clientName;
    QString clientContact;
    QString clientNumbers; // phone, then the mobile after one blank (or the mobile alone)
};
ProjectHeader projectHeaderOf(const QStringList& lines);
// False when the file cannot be opened (the header stays empty).
bool readProjectHeader(const QString& path, ProjectHeader& header);

// Empties list and appends one row per "*.txt" file directly in folder.
void compileProjectList(VirtualTable& list, const QString& folder,
                        const ListProgress& progress = {});

// Empties images and appends one row per picture file in the plan image folder.
void compileTabImageList(VirtualTable& images, const QString& imageFolder,
                         const ListProgress& progress = {});

// The plan pictures (names without folder) named by the PLAN records of a project file, read up
// to its first COMPONENT or PROJECTNOTES record. False when the file cannot be opened.
bool readPlanImages(const QString& path, QStringList& images);

// The common leading characters of two names followed by "*": a picture several projects use.
QString sharedProjectName(const QString& a, const QString& b);

// Counts one more use of the current row of the plan image list by a project: an unused row takes
// the project's name, a row of another project the names' common beginning followed by "*".
void addPlanImageUser(VirtualTable& tabImageList, const QString& projectName);

// Counts one use of a picture by a project in the plan image list; a picture not in the list is
// added first, unused, with missingMark in MissingFile (the compiled usage marks it "*", a save
// leaves it empty).
void countPlanImageUse(VirtualTable& images, const QString& imageName, const QString& projectName,
                       const QString& missingMark = QString());

// Counts the uses of every picture over the rows of the project list and then of the archive.
void tabulateTabFileUsage(VirtualTable& images, VirtualTable& projects,
                          const QString& projectFolder, VirtualTable& archive,
                          const QString& archiveFolder, const ListProgress& progress = {});

// The archive folder of a project folder.
QString archiveFolderOf(const QString& projectFolder);

// Removes one file: to the trash when recycle is set, else outright.
bool removeUserFile(const QString& path, bool recycle);

// The versions "Delete All But Latest" works on: the current row's name, the newest version's
// file and how many rows carry exactly that name. Reorders list by name and newest first.
struct LatestVersion {
    QString projectName;
    QString latestFile;
    int count = 0;
};
LatestVersion latestVersionOfCurrent(VirtualTable& list);
// Removes every version of name other than latestFile; a file that stays keeps its row. Returns
// how many were removed and leaves the latest version's row current.
int removeOlderVersions(VirtualTable& list, const QString& folder, const LatestVersion& latest,
                        bool recycle);

// Moves the files of the rows of from that pass the test into toFolder and their rows into to.
// A move stops at the first file that cannot be moved: one whose name is already taken in
// toFolder is refused (nothing is overwritten). error then holds the message.
struct MoveResult {
    int moved = 0;
    QString error;
};
MoveResult moveProjectRows(VirtualTable& from, const QString& fromFolder, VirtualTable& to,
                           const QString& toFolder,
                           const std::function<bool(const VirtualTable&)>& test);

// A search box's test: the row's field contains the text (case counts); an empty text passes
// every row. The text is plain text, never part of a filter expression.
std::function<bool(const VirtualTable&)> containsTest(const QString& field, const QString& text);
std::function<bool(const VirtualTable&)> startsWithTest(const QString& field, const QString& text);
