// One running copy per program folder and user: a lock file in the program folder, held from the
// start to the end of the program, and the clean-up of the temporary files that a killed copy
// left in the folders the program writes.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class QLockFile;

class ProgramFolderLock {
public:
    // folder: the native program folder; user: the group user's name, empty outside group-user
    // mode (each group user has settings and a history of their own, so each has a lock of their
    // own and only the suite is shared).
    ProgramFolderLock(const QString& folder, const QString& systemName, const QString& user);
    ~ProgramFolderLock();
    ProgramFolderLock(const ProgramFolderLock&) = delete;
    ProgramFolderLock& operator=(const ProgramFolderLock&) = delete;

    // False while another copy holds the lock; a lock left by a copy that crashed or was killed
    // is taken over.
    bool tryLock();
    // Whether another copy, of this user or any other, runs on the program folder now.
    bool othersRunning() const;
    QString fileName() const { return fileName_; }

private:
    QString folder_;
    QString systemName_;
    QString fileName_;
    std::unique_ptr<QLockFile> lock_;
};

// The lock file's name in the program folder for a user ("" outside group-user mode).
QString programLockFileName(const QString& systemName, const QString& user);

// Removes the atomic writer's hidden temporary files (and the hidden folders it keeps links in)
// directly in each of the native folders; returns how many it removed. Only for a start that
// knows no other copy is at work on these folders.
int removeLeftTemporaryFiles(const QStringList& nativeFolders);

// The start's step: takes the lock of the current (program) folder for the user the program was
// started for. When another copy holds it, says so and gives null: this copy ends. Otherwise, when
// no copy of any user runs here, removes what killed copies left in the folders the settings
// name. Needs the windows (the settings) made.
std::unique_ptr<ProgramFolderLock> lockProgramFolder();
