// Editing a plan picture in an outside program: which plans share the picture file, giving the
// plan (and, when asked, the plans sharing it) a copy of its own, and the editor to start.
#pragma once

#include <QString>
#include <QVector>

class VirtualTable;

// The number of vtPlanDetails rows whose TabSheetImage is image; the current row is kept.
int planPictureUsers(VirtualTable& plans, const QString& image);

// Points the current plan row, and with others also every row that used oldImage, at copyImage
// and flags them RefreshImage, posting each. Returns the change weights to count, in order: 10
// for the current row, then 1 for each other row. The current row is kept.
QVector<int> pointPlansAtPictureCopy(VirtualTable& plans, const QString& oldImage,
                                     const QString& copyImage, bool others);

// Copies a picture file (stored paths); the target is replaced only once the copy is complete.
// On failure errorCode is the system's error number of the failure (never 0).
bool copyPlanPicture(const QString& from, const QString& to, int& errorCode);

// The picture editor program a setting names: the path itself or with ".exe" when that file
// exists, or a bare program name found on the search path. Empty when there is none.
QString planPictureEditorProgram(const QString& setting);

// The messages of the picture edit.
inline const QString EditorSettingInvalidText = QStringLiteral(
    "Plan Image Edit Application setting invalid\nSee Tools and Settings - Files and "
    "Locations tab");
inline const QString SharedPictureQuestion =
    QStringLiteral("This image is shared with other plans\n\nOk to use edited image in those plans "
                   "as well ?");
inline const QString EditorStartingText =
    QStringLiteral("Graphics Program Starting\n\nClick \"Refresh Image\" - button after editing");
QString pictureCopyFailureText(int errorCode);
