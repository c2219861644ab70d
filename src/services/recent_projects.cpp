// The recent lists: reading the save history file and listing the automatic saves.
#include "services/recent_projects.h"

#include "common/paths.h"
#include "common/text_file.h"

#include <QFileInfo>
#include <algorithm>

QString saveHistoryFileName(const QString& systemName, bool groupUser,
                            const QString& contactPerson) {
    QString name = systemName + ".HST";
    // Swaps the program name inside the finished name, so ".HST" stays: "Planner.HST" for contact
    // person "Ann" becomes "Ann.HST".
    if (groupUser)
        name.replace(systemName, contactPerson);
    return name;
}

PastProjectSave pastProjectSaveFromLine(const QString& line) {
    PastProjectSave save;
    save.ProjectFileName = line;
    save.ProjectName = projectNameOfFile(line);
    save.LastSavedDate = savedVersionStamp(line);
    return save;
}

SaveHistory readSaveHistory(const QString& historyFile, const QString& projectFolder) {
    SaveHistory history;
    TextLines lines;
    // A file that cannot be read leaves read false; one without a usable line gives read true with
    // both lists empty.
    if (!readTextLines(historyFile, lines, ListFileLimit))
        return history;
    history.read = true;
    for (const QString& line : lines) {
        // The limit counts distinct projects, not saves. Once the eighth is in, the next line ends
        // the loop, even if it is another save of a known project.
        if (history.projects.size() >= RecentProjectLimit)
            break;
        if (!fileExists(projectFolder + line + ".TXT"))
            continue;
        const PastProjectSave save = pastProjectSaveFromLine(line);
        history.saves.append(save);
        const bool known =
            std::any_of(history.projects.cbegin(), history.projects.cend(),
                        [&](const PastProject& p) { return p.ProjectName == save.ProjectName; });
        // The first line of a project supplies its entry and later ones only add to saves, so the
        // file has to list the newest save first.
        if (!known)
            history.projects.append({save.ProjectName, save.ProjectFileName});
    }
    return history;
}

QString saveTimeStamp(const QDateTime& when) {
    // Digits only, so the format does not depend on the locale.
    return when.toString(QStringLiteral("yyyy-MM-dd hh-mm-ss"));
}

QList<AutoSaveProject> listAutoSaveProjects(const QString& projectFolder) {
    QList<AutoSaveProject> list;
    for (const QString& name : listFiles(projectFolder, AutoSaveMask)) {
        if (!isAutoSaveFileName(name))
            continue;
        const QFileInfo info(nativePath(projectFolder + name));
        list.append({autoSaveProjectName(name), name, saveTimeStamp(info.lastModified())});
    }
    // The stamps are year first and zero-padded, so text order is time order: "2025-01-10
    // 08-00-00" comes before "2025-01-09 17-30-00". Files with equal stamps keep the order of the
    // listing.
    std::stable_sort(list.begin(), list.end(),
                     [](const AutoSaveProject& a, const AutoSaveProject& b) {
                         return a.SaveDateAndTime > b.SaveDateAndTime;
                     });
    return list;
}

bool usableFileNamePart(const QString& name) {
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    bool onlyDotsAndBlanks = true;
    for (const QChar ch : name) {
        if (forbidden.contains(ch) || ch.unicode() < 0x20 || ch.unicode() == 0x7f)
            return false;
        if (ch != u'.' && ch != u' ')
            onlyDotsAndBlanks = false;
    }
    // A name like ".." gets through the loop with the flag still set and is refused here; "a..b"
    // passes.
    return !name.isEmpty() && !onlyDotsAndBlanks;
}
