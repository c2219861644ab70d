// Each test gets its own temporary program folder as the working folder, and a dialog script.
#include "support/program_folder_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString slashed(const QString& name) {
    return QString(name).replace(QLatin1Char('\\'), '/');
}

} // namespace

// A failed assertion returns early and leaves dialogs_ null; TearDown still copes, since resetting
// a null pointer does nothing.
void ProgramFolderFixture::SetUp() {
    previousFolder_ = QDir::currentPath();
    dir_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(dir_->isValid()) << dir_->errorString().toStdString();
    ASSERT_TRUE(QDir::setCurrent(dir_->path()));
    dialogs_ = std::make_unique<ScriptedDialogs>();
}

void ProgramFolderFixture::TearDown() {
    // The script goes first so that answers left unused fail this test.
    dialogs_.reset();
    // The working folder moves back out before the temporary folder under it is deleted.
    QDir::setCurrent(previousFolder_);
    dir_.reset();
}

// Empty before SetUp and after TearDown, so pathOf gives paths in the program folder only between
// the two.
QString ProgramFolderFixture::folder() const {
    return dir_ ? dir_->path() : QString();
}

QString ProgramFolderFixture::pathOf(const QString& name) const {
    return folder() + QLatin1Char('/') + slashed(name);
}

// Copies recursively, hidden entries included. An existing target folder is merged into: files of
// the same name are replaced, others stay. The first failure stops the copy and leaves what was
// already copied.
bool ProgramFolderFixture::copyTree(const QString& from, const QString& to) {
    const QFileInfo source(from);
    if (source.isDir()) {
        if (!QDir().mkpath(to))
            return false;
        const QStringList names =
            QDir(from).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        for (const QString& name : names) {
            if (!copyTree(from + QLatin1Char('/') + name, to + QLatin1Char('/') + name))
                return false;
        }
        return true;
    }
    // A missing source ends here, as it is neither a folder nor a file.
    if (!source.isFile())
        return false;
    QDir().mkpath(QFileInfo(to).absolutePath());
    // QFile::copy does not overwrite, so an earlier copy has to go first.
    QFile::remove(to);
    if (!QFile::copy(from, to))
        return false;
    // Sources may be read-only in the tree; the program must be free to rewrite its copy.
    return QFile::setPermissions(to, QFile::permissions(to) | QFile::WriteOwner | QFile::ReadOwner);
}

// With no target, source "a\b.txt" lands at "a/b.txt" in the program folder. A failure is recorded
// without ending the test, so callers can check the result.
bool ProgramFolderFixture::copyFixture(const QString& source, const QString& target) {
    const QString from = QStringLiteral(QV_FIXTURES_DIR "/") + slashed(source);
    const bool ok = copyTree(from, pathOf(target.isEmpty() ? source : target));
    if (!ok)
        ADD_FAILURE() << "Cannot copy fixture " << from.toStdString();
    return ok;
}

bool ProgramFolderFixture::copyResource(const QString& source, const QString& target) {
    const QString from = QStringLiteral(QV_RESOURCES_DIR "/") + slashed(source);
    const bool ok = copyTree(from, pathOf(target.isEmpty() ? source : target));
    if (!ok)
        ADD_FAILURE() << "Cannot copy resource " << from.toStdString();
    return ok;
}

bool ProgramFolderFixture::writeFile(const QString& name, const QByteArray& bytes) {
    const QString path = pathOf(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // The flush brings out write errors that buffering would otherwise hide until the file closes.
    const bool ok = file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                    file.write(bytes) == bytes.size() && file.flush();
    if (!ok)
        ADD_FAILURE() << "Cannot write " << path.toStdString();
    return ok;
}

// An empty file also gives empty bytes, but records no failure.
QByteArray ProgramFolderFixture::readFile(const QString& name) const {
    QFile file(pathOf(name));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "Cannot read " << file.fileName().toStdString();
        return QByteArray();
    }
    return file.readAll();
}

// True for folders as well as files.
bool ProgramFolderFixture::exists(const QString& name) const {
    return QFileInfo::exists(pathOf(name));
}
