// What a design draws from the program: the designated fields of the settings and the open
// project, and the pictures named by the logo keywords or by a file.
#pragma once

#include "documents/designated_fields.h"
#include "documents/document_design_render.h"

// The picture of a source: "STRIPLOGO", "BLOCKLOGO", "CERTIFICATELOGO" (the logo files of the
// settings) or a file path. A source that names no file gives a null picture and no problem; a
// file that cannot be read gives a null picture and the reason.
QImage designSourcePicture(const QString& source, QString* problem);
QString designSourceFile(const QString& source);

// The sources of the drawing in a text mode; the memo rows also go into memoStrings when given.
DesignSources programDesignSources(DesignatedTextMode mode, VirtualTable* memoStrings = nullptr);
