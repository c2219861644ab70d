// The program folder's lock and the start's clean-up of left temporary files.
#include "shell/program_folder_lock.h"

#include "common/atomic_file.h"
#include "common/paths.h"
#include "common/text_fields.h"
#include "platform/dialogs/dialogs.h"
#include "services/program_info.h"
#include "services/settings_face.h"
#include "shell/main_form.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSet>

// othersRunning() finds lock files by the leading dot and system name and by the ending ".lock",
// so a change to the form of this name has to be made in its search pattern too.
QString programLockFileName(const QString& systemName, const QString& user) {
    // Hidden, and a group user's name can never lead out of the folder.
    const QString name = OkFileName(user).trimmed();
    // With the system name Demo and the user Ann (unchanged by OkFileName) this gives ".Demo
    // (Ann).lock"; with an empty user it gives ".Demo.lock".
    return "." + systemName + (name.isEmpty() ? QString() : " (" + name + ")") + ".lock";
}

// Names the lock file but does not take the lock; that is left to tryLock(). lock_ is built from
// fileName_, so fileName_ must stay declared before it in the class.
ProgramFolderLock::ProgramFolderLock(const QString& folder, const QString& systemName,
                                     const QString& user)
    : folder_(folder), systemName_(systemName),
      fileName_(QDir(folder).filePath(programLockFileName(systemName, user))),
      lock_(std::make_unique<QLockFile>(fileName_)) {
    // A lock stays valid as long as its copy runs, however long that is.
    lock_->setStaleLockTime(0);
}

// Defined here because the header only forward-declares QLockFile, and unique_ptr needs the whole
// type to delete it. Deleting the QLockFile gives up a lock that is held.
ProgramFolderLock::~ProgramFolderLock() = default;

bool ProgramFolderLock::tryLock() {
    // QLockFile refuses a second tryLock() on an object that already holds its lock, so isLocked()
    // is asked first and a repeated call still gives true. The timeout 0 means no waiting.
    return lock_->isLocked() || lock_->tryLock(0);
}

bool ProgramFolderLock::othersRunning() const {
    // The names start with a dot, so without QDir::Hidden the list would come back empty on Linux.
    const QStringList locks =
        QDir(folder_).entryList({"." + systemName_ + "*.lock"}, QDir::Files | QDir::Hidden);
    for (const QString& name : locks) {
        const QString path = QDir(folder_).filePath(name);
        // While this object holds its own lock, its file is left out, or this copy would count
        // itself as another one.
        if (lock_->isLocked() && QFileInfo(path) == QFileInfo(fileName_))
            continue;
        QLockFile other(path);
        // The probe needs the same setting as the constructor's lock: by Qt's default, a lock
        // older than 30 seconds counts as stale even though its copy still runs.
        other.setStaleLockTime(0);
        // A lock that can be taken belongs to no running copy (one left by a crash is removed).
        if (!other.tryLock(0))
            return true;
        other.unlock();
    }
    return false;
}

int removeLeftTemporaryFiles(const QStringList& nativeFolders) {
    int removed = 0;
    QSet<QString> seen;
    for (const QString& folder : nativeFolders) {
        const QString absolute = QFileInfo(folder).absoluteFilePath();
        // The absolute path is the key in seen, so a folder named twice, once relative and once
        // absolute, is cleaned once.
        if (folder.isEmpty() || seen.contains(absolute) || !QFileInfo(absolute).isDir())
            continue;
        seen.insert(absolute);
        const QDir dir(absolute);
        for (const QFileInfo& entry :
             dir.entryInfoList({".qv*.tmp"}, QDir::Files | QDir::Dirs | QDir::Hidden |
                                                 QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
            // The wildcard just narrows the listing; this test decides what is deleted, so a
            // user's file that happens to fit the pattern stays.
            if (!isAtomicTemporaryName(entry.fileName()))
                continue;
            const bool gone = entry.isDir() ? QDir(entry.absoluteFilePath()).removeRecursively()
                                            : QFile::remove(entry.absoluteFilePath());
            // An entry that cannot be deleted is left out of the count and does not stop the
            // others.
            removed += gone ? 1 : 0;
        }
    }
    return removed;
}

std::unique_ptr<ProgramFolderLock> lockProgramFolder() {
    const QString folder = QDir::currentPath();
    const QString user = fmMainForm->RunWithParameter && !programParameters().isEmpty()
                             ? programParameters().first()
                             : QString();
    auto lock = std::make_unique<ProgramFolderLock>(folder, fmMainForm->SystemName, user);
    // The lock is taken before the clean-up below. The caller must keep the returned object for
    // the whole run, since destroying it frees the folder.
    if (!lock->tryLock()) {
        Dialogs::message(MsgKind::Warning,
                         fmMainForm->SystemName + " is already running in the folder : " +
                             QDir::toNativeSeparators(folder) +
                             (user.isEmpty() ? QString() : "\n\nfor the user : " + user) +
                             "\n\nThis copy ends now, so that the two copies do not overwrite "
                             "each other's files.");
        return nullptr;
    }
    if (!lock->othersRunning()) {
        QStringList folders = {folder};
        for (const QString& stored :
             {projectFolder(), quoteFolder(), planImageFolder(), componentImageFolder(),
              documentFolder(), extractFilePath(componentSuiteFileName())})
            if (!stored.isEmpty())
                folders << nativePath(stored);
        removeLeftTemporaryFiles(folders);
    }
    return lock;
}
