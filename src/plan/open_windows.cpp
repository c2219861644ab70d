/*
 * Packs a window's title and handle into one text entry and takes it apart again, and words the
 * import question and the saved picture's path.
 */
#include "plan/open_windows.h"

#include "common/text_fields.h"

namespace {
const QString Separator = QStringLiteral("  ~");
}

QString openWindowEntry(const QString& title, quint32 handle) {
    return title.left(WindowTitleReadLength) + Separator + QString::number(handle);
}

bool readOpenWindowEntry(const QString& entry, QString& title, qint64& handle) {
    // The digits written last cannot hold the separator, so searching from the end is exact: "a
    // ~b  ~12" gives "a  ~b" and 12.
    const qsizetype at = entry.lastIndexOf(Separator);
    if (at < 0)
        return false;
    bool ok = false;
    const qint64 number = entry.mid(at + Separator.size()).toLongLong(&ok);
    // An empty or non-numeric tail fails here, before title and handle are assigned, so the
    // caller's values stay untouched.
    if (!ok || number < 0)
        return false;
    title = entry.left(at);
    handle = number;
    return true;
}

QString importWindowQuestion(const QString& title) {
    return "Ok to import from the window ...\n\n" + title + " ?";
}

QString selectedWindowFileName(const QString& planImageFolder, bool groupUser,
                               const QString& contactPerson) {
    QString name = QStringLiteral("SelectedWindow.bmp");
    // The prefix keeps group users' pictures apart in one folder, as in "(Ann)
    // SelectedWindow.bmp"; the same contact name gives the same path again.
    if (groupUser)
        name = "(" + OkFileName(contactPerson).trimmed() + ") " + name;
    return planImageFolder + name;
}
