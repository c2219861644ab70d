/*
 * Builds the names of saved versions and automatic saves, and takes project names, contact persons
 * and stamps back out of them. It works on text alone and never looks at the disk. Writers and
 * readers share the same prefix and " as at " separator, so a change to either form has to be made
 * on both sides, and files already saved keep the old form.
 */
#include "model/project_file_names.h"

#include "common/paths.h"

#include <QRegularExpression>

namespace {

// The blanks on both sides belong to the separator. The pattern in isAutoSaveFileName spells the
// same text out again and must change with it.
const QString AsAt = QStringLiteral(" as at ");

// The text after the prefix and its blank, less a group user's "(<contact person>) ".
QString withoutContactPerson(const QString& afterPrefix) {
    if (afterPrefix.startsWith(QLatin1Char('('))) {
        const qsizetype close = afterPrefix.indexOf(QLatin1Char(')'));
        // Skips the ")" and the blank after it: in "(Anna) Jones" the ")" is at 5, so the text
        // from 7 on, "Jones", is left.
        if (close >= 0)
            return afterPrefix.mid(close + 2);
    }
    return afterPrefix;
}

QString beforeExtension(const QString& name) {
    const qsizetype point = name.lastIndexOf(QLatin1Char('.'));
    return point >= 0 ? name.left(point) : name;
}

} // namespace

QString savedVersionName(const QString& projectName, const QString& stamp) {
    return projectName + AsAt + stamp;
}

QString savedVersionFileName(const QString& projectName, const QString& stamp) {
    return savedVersionName(projectName, stamp) + ".txt";
}

QString previousVersion(const QString& projectName, const QString& lastSaveTime,
                        const QString& loadOrSaveName, int saveOption) {
    // The comparison is case-sensitive, so a project whose name changed only in case counts as
    // renamed.
    if (saveOption == 2 || loadOrSaveName != projectName)
        return QString();
    return savedVersionFileName(projectName, lastSaveTime);
}

QString autoSaveFileName(const QString& projectName, bool groupUser, const QString& contactPerson) {
    QString name = AutoSavePrefix + " ";
    if (groupUser)
        name += "(" + contactPerson + ") ";
    return name + projectName + ".txt";
}

QString autoSaveFilePath(const QString& projectFolder, const QString& projectName, bool groupUser,
                         const QString& contactPerson) {
    return projectFolder + autoSaveFileName(projectName, groupUser, contactPerson);
}

bool isAutoSaveFileName(const QString& fileName) {
    static const QString start = AutoSavePrefix + QLatin1Char(' ');
    static const QRegularExpression savedVersionEnd(
        QStringLiteral(" as at \\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d\\.txt$"),
        QRegularExpression::CaseInsensitiveOption);
    // The 4 is the length of ".txt", so at least one character must stand between the prefix and
    // the extension: "AutoSave .txt" has 13 characters and is refused.
    return fileName.size() > start.size() + 4 && fileName.startsWith(start, Qt::CaseSensitive) &&
           fileName.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive) &&
           !savedVersionEnd.match(fileName).hasMatch();
}

QString autoSaveProjectName(const QString& fileName) {
    if (!isAutoSaveFileName(fileName))
        return QString();
    return beforeExtension(withoutContactPerson(fileName.mid(AutoSavePrefix.size() + 1)));
}

bool autoSaveContactPerson(const QString& fileName, QString& contactPerson) {
    // On false, contactPerson keeps the value the caller gave it.
    if (!fileName.contains(AutoSavePrefix + " ("))
        return false;
    const qsizetype open = fileName.indexOf(QLatin1Char('('));
    const qsizetype close = fileName.indexOf(QLatin1Char(')'), open);
    // Also covers a missing ")", where close is -1. In "AutoSave (Anna) Jones.txt" open is 9 and
    // close 14, so 4 characters from position 10 are taken.
    if (close <= open)
        return false;
    contactPerson = fileName.mid(open + 1, close - open - 1);
    return true;
}

QString projectNameOfFile(const QString& fileName) {
    const qsizetype asAt = fileName.indexOf(AsAt);
    if (asAt >= 0)
        return fileName.left(asAt);
    const qsizetype point = fileName.indexOf(QLatin1Char('.'));
    return point >= 0 ? fileName.left(point) : fileName;
}

QString savedVersionStamp(const QString& fileName) {
    // The last 19 characters are the stamp only when the name comes without its extension, as
    // savedVersionName builds it.
    return fileName.contains(AsAt) ? fileName.right(19) : QString();
}

QString projectNameFromFileName(const QString& fileSpec) {
    QString name = extractFileName(fileSpec);
    // Tested before the cut at " as at ", so a saved version of a project itself called "AutoSave
    // Smith" keeps that whole name.
    if (isAutoSaveFileName(name))
        name = withoutContactPerson(name.mid(AutoSavePrefix.size() + 1));
    const qsizetype asAt = name.indexOf(AsAt);
    if (asAt >= 0)
        return name.left(asAt);
    return beforeExtension(name);
}

bool isAutoSaveFile(const QString& fileSpec) {
    return isAutoSaveFileName(extractFileName(fileSpec));
}
