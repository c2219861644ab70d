// Shared plan pictures and the outside editor; see the header.
#include "plan/plan_picture_copy.h"

#include "common/paths.h"
#include "platform/table/table_pass_scope.h"
#include "platform/table/virtual_table.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>

// Counts the plan rows that share a picture file, gives the current row, and on request its
// sharers, a copied file, and finds the outside editor to start. Rows are matched by the exact
// text of TabSheetImage, so the old name must be read before the current row is pointed elsewhere.
// A failed copy yields a system error number, which pictureCopyFailureText turns into the message
// for the user.
int planPictureUsers(VirtualTable& plans, const QString& image) {
    if (plans.isEmpty())
        return 0;
    const TablePassScope pass(plans);
    int users = 0;
    for (plans.first(); !plans.eof(); plans.next())
        if (plans.asString("TabSheetImage") == image)
            ++users;
    return users;
}

QVector<int> pointPlansAtPictureCopy(VirtualTable& plans, const QString& oldImage,
                                     const QString& copyImage, bool others) {
    QVector<int> weights;
    if (plans.isEmpty())
        return weights;
    plans.edit();
    plans.setValue("TabSheetImage", copyImage);
    plans.setValue("RefreshImage", true);
    plans.post();
    weights << 10;
    if (!others)
        return weights;
    // The current row was posted with copyImage above, so with a different oldImage this pass
    // skips it: three plans sharing a picture give the weights 10, 1, 1.
    const TablePassScope pass(plans);
    for (plans.first(); !plans.eof(); plans.next()) {
        if (plans.asString("TabSheetImage") != oldImage)
            continue;
        plans.edit();
        plans.setValue("TabSheetImage", copyImage);
        plans.setValue("RefreshImage", true);
        plans.post();
        weights << 1;
    }
    return weights;
}

bool copyPlanPicture(const QString& from, const QString& to, int& errorCode) {
    errorCode = 0;
    if (!fileExists(from)) {
        errorCode = ENOENT;
        return false;
    }
    // Cleared first, so an error left by some earlier call is not reported as this copy's; a
    // failure that sets no errno becomes EIO.
    errno = 0;
    if (copyFile(from, to, true))
        return true;
    errorCode = errno != 0 ? errno : EIO;
    return false;
}

QString planPictureEditorProgram(const QString& setting) {
    const QString text = setting.trimmed();
    if (text.isEmpty())
        return QString();
    // The ".exe" form is tried first, so it wins when both files exist; a folder of that name
    // fails isFile.
    for (const QString& candidate : {text + QStringLiteral(".exe"), text}) {
        const QFileInfo info(nativePath(candidate));
        if (info.isFile() && info.isExecutable())
            return candidate;
    }
    // A bare name ("xdg-open", "gimp") is looked up as the shell would, without a shell.
    if (!text.contains(QLatin1Char('\\')) && !text.contains(QLatin1Char('/')))
        return QStandardPaths::findExecutable(text);
    return QString();
}

QString pictureCopyFailureText(int errorCode) {
    return QStringLiteral("Unable to create a New Plan\nError Code = ") +
           QString::number(errorCode) + QStringLiteral("\nPlease re-try ");
}
