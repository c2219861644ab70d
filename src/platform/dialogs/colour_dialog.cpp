// The colour dialog of the dialog service; a script sees and answers stored colour values.
#include "common/colours.h"
#include "platform/dialogs/dialog_parts.h"
#include "platform/dialogs/dialogs.h"

#include <QColorDialog>

bool Dialogs::chooseColour(QColor& colour) {
    if (Dialogs::script()) {
        const QString answer = scriptedFileAnswer(FileDialogKind::Colour, QString(),
                                                  QString::number(storedFromColor(colour)));
        bool ok = false;
        // The script's answer is a stored colour as a decimal number. The empty answer of a
        // cancelled dialog, like other text that is no whole number, fails the conversion, so
        // colour stays as it was.
        const qint64 stored = answer.trimmed().toLongLong(&ok);
        if (!ok)
            return false;
        colour = colorFromStored(stored);
        return true;
    }
    QColorDialog dialog(colour, dialogParent());
    if (execGivingFocusBack(dialog) != QDialog::Accepted)
        return false;
    // The caller's colour is written only after an accepted, valid choice; a false return leaves
    // it unchanged.
    const QColor chosen = dialog.selectedColor();
    if (!chosen.isValid())
        return false;
    colour = chosen;
    return true;
}
