// The symbol (glyph) files of the component image folder as the editor lists them, the rule that
// decides whether deleting a component type may delete its symbol file, and which component web
// links may be opened.
#pragma once

#include "platform/table/virtual_table.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

// The names of the symbol files of folder (stored form, ending in "\"), without ".bmp": each
// file's name up to its first ".", when that name is not part of a reserved name and the file
// name + ".bmp" exists. A name is listed once.
QStringList symbolImageNames(const QString& folder);

// True for the names of the pictures the program keeps for itself in the image folder
// ("Default Component Image", "CoC Checked", "CoC Unchecked"), in any letters.
bool isReservedSymbolName(const QString& name);

// The name a combo shows for a symbol file name: the file name less its last four characters.
QString symbolImageEntry(const QString& glyphImageFile);

// The positions of the rows of components other than the current one whose symbol file is
// glyphImageFile, compared with cs. The table's cursor does not move.
QList<int> otherRowsWithSymbol(const VirtualTable& components, const QString& glyphImageFile,
                               Qt::CaseSensitivity cs);

// True when deleting the current component type, or giving it another symbol, may delete its
// symbol file glyphImageFile: the file is a real one (not empty, not the default image) and no
// other row of components uses it. The table's cursor does not move.
bool symbolFileFreeAfterDelete(const VirtualTable& components, const QString& glyphImageFile);

// True for the component links the editor opens: http, https and mailto addresses.
bool isOpenableComponentLink(const QString& address);
// The address the editor hands to the desktop for such a link: a mail address without the
// attachments its query may name ("attach", "attachment"), which would send the user's files.
QUrl componentLinkToOpen(const QString& address);
